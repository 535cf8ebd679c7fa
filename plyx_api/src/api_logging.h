#pragma once

#include <QLoggingCategory>

namespace plyx::api {

// The backend client library logs under one category, "plyx.api": warnings (failed requests) by default;
// turn on its debug lines with QT_LOGGING_RULES="plyx.api.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApi)

} // namespace plyx::api
