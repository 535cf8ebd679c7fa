#pragma once

#include <QString>

namespace plyx {

// Where a form submission stands. Every fresh answer state starts at `initial`.
enum class FormSubmissionStatus { initial, inProgress, success, failure };

// "FormSubmissionStatus.success"
[[nodiscard]] QString toString(FormSubmissionStatus status);

} // namespace plyx
