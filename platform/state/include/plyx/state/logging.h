#pragma once

#include <QLoggingCategory>

// The state library, the container and the view-model bridge alike, logs under "plyx.state".
Q_DECLARE_LOGGING_CATEGORY(lcState)
