/*
 * Names each FormSubmissionStatus value as "FormSubmissionStatus.<value>", for example
 * "FormSubmissionStatus.success".
 */
#include "utils/form_submission_status.h"

namespace plyx {

QString toString(FormSubmissionStatus status) {
    // A value outside the enum matches no case and prints as "initial".
    const char* name = "initial";
    switch (status) {
    case FormSubmissionStatus::initial:
        name = "initial";
        break;
    case FormSubmissionStatus::inProgress:
        name = "inProgress";
        break;
    case FormSubmissionStatus::success:
        name = "success";
        break;
    case FormSubmissionStatus::failure:
        name = "failure";
        break;
    }
    return QStringLiteral("FormSubmissionStatus.") + QLatin1String(name);
}

} // namespace plyx
