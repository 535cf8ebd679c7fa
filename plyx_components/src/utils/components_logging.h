#pragma once

#include <QLoggingCategory>

// The components library logs under one category, "plyx.components"; turn it on with
// QT_LOGGING_RULES="plyx.components.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcComponents)
