#pragma once

#include <QLoggingCategory>

// The state library, the container and the view-model bridge alike, logs under "plyx.state": warnings by
// default; turn on its debug and info lines with QT_LOGGING_RULES="plyx.state.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcState)
