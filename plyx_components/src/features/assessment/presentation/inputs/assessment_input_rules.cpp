/*
 * Holds the rules behind the assessment inputs, together with their QML singleton. Free functions
 * turn type indexes, video durations, slider positions and window heights into input kinds,
 * seconds, answer indexes and layout sizes. Positions are truncated toward zero and checked for
 * NaN, infinity and range before any cast. The AssessmentInputRules methods pass the assessment's
 * answer values to those functions. They turn an absent result into -1 or a QVariant null, so QML
 * receives a plain value either way.
 */
#include "assessment_input_rules.h"

#include "answer_choices.h"

#include <cmath>
#include <limits>

namespace plyx::assessment_inputs {

namespace {
QVariant textOrNull(const std::optional<QString>& text) {
    // An empty optional becomes a QVariant holding nullptr, which QML reads as null rather than as
    // an empty string.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}
} // namespace

InputKind inputKindFor(int assessmentTypeIndex) {
    // Indexes 0 to 2 map to the first three kinds, and negatives or 3 and above fall to the
    // discrete slider.
    switch (assessmentTypeIndex) {
    case 0:
        return InputKind::dropDown;
    case 1:
        return InputKind::videoSlider;
    case 2:
        return InputKind::multipleChoice;
    default:
        return InputKind::discreteSlider;
    }
}

int sliderMaximumSeconds(qint64 durationMs) {
    if (durationMs <= 0)
        return 0;
    // Integer division drops the part-second, so 90500 ms gives 90; a count beyond int's range is
    // capped at its maximum.
    const qint64 seconds = durationMs / 1000;
    return seconds > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(seconds);
}

int wholeSeconds(double position) {
    // NaN and infinities have no whole-second value, so they answer 0 instead of reaching the
    // cast.
    if (!std::isfinite(position))
        return 0;
    const double whole = std::trunc(position);
    // Clamped before the cast because converting an out-of-range double to int is undefined; in
    // range, 3.9 gives 3 and -3.9 gives -3.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

QString videoSliderAnswer(double position) {
    return QString::number(wholeSeconds(position));
}

std::optional<int> discreteIndex(double position, qsizetype count) {
    if (!std::isfinite(position) || count <= 0)
        return std::nullopt;
    // Slider positions count from 1: position 2.7 truncates to 2 and gives index 1, while 0.5
    // gives -1 and therefore no value.
    const double index = std::trunc(position) - 1;
    // The bounds are compared as doubles, so a huge position is rejected before it is narrowed to
    // int.
    if (index < 0 || index >= static_cast<double>(count))
        return std::nullopt;
    return static_cast<int>(index);
}

std::optional<QString> answerAt(const QList<api::AvailableAssessmentValue>& values, qsizetype index) {
    if (index < 0 || index >= values.size())
        return std::nullopt;
    return values.at(index).value;
}

std::optional<QString> discreteAnswer(const QList<api::AvailableAssessmentValue>& values, double position) {
    const std::optional<int> index = discreteIndex(position, values.size());
    return index ? answerAt(values, *index) : std::nullopt;
}

int choiceColumns(bool hasVideo) {
    return hasVideo ? 2 : 1;
}

InputLayout inputLayout(double windowHeight) {
    // Below 670 every size comes from the smaller set; at 670 or more the struct's defaults apply.
    if (windowHeight < 670)
        return {.smallScreen = true,
                .topGap = 8,
                .inputGap = 24,
                .pictureWidth = 375,
                .pictureHeight = 235,
                .descriptionPadding = 24};
    return {};
}

int AssessmentInputRules::discreteIndex(const plyx::api::Assessment& assessment, double position) const {
    return assessment_inputs::discreteIndex(position, assessment.availableAssessmentValues.size())
        .value_or(-1);
}

QVariant AssessmentInputRules::discreteAnswer(const plyx::api::Assessment& assessment,
                                              double position) const {
    return textOrNull(assessment_inputs::discreteAnswer(assessment.availableAssessmentValues, position));
}

QVariant AssessmentInputRules::answerAt(const plyx::api::Assessment& assessment, int index) const {
    return textOrNull(assessment_inputs::answerAt(assessment.availableAssessmentValues, index));
}

QVariantList AssessmentInputRules::choices(const plyx::api::Assessment& assessment) const {
    const QList<api::AvailableAssessmentValue>& values = assessment.availableAssessmentValues;
    QVariantList choices;
    // One entry per value, so the list is sized once.
    choices.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        choices.append(choiceMap(values, i));
    return choices;
}

QVariantMap AssessmentInputRules::layout(double windowHeight) const {
    const InputLayout layout = inputLayout(windowHeight);
    return {{QStringLiteral("smallScreen"), layout.smallScreen},
            {QStringLiteral("topGap"), layout.topGap},
            {QStringLiteral("inputGap"), layout.inputGap},
            {QStringLiteral("pictureWidth"), layout.pictureWidth},
            {QStringLiteral("pictureHeight"), layout.pictureHeight},
            {QStringLiteral("descriptionPadding"), layout.descriptionPadding}};
}

} // namespace plyx::assessment_inputs
