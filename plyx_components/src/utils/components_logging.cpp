/*
 * Defines the library's logging category, with warnings and above enabled by default.
 */
#include "utils/components_logging.h"

Q_LOGGING_CATEGORY(lcComponents, "plyx.components", QtWarningMsg)
