#pragma once

// The rules of the assessment input kinds, apart from their layout: which kind an assessment shows, what
// each kind answers for a choice or a slider position, and the sizes that depend on the window's height.
// Every index that comes from the data or from the screen is checked against the answer values first.

#include <models/assessment.h>

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace plyx::assessment_inputs {

// The input kinds, in the order of the assessment types; any type index other than the first three shows the
// discrete slider.
enum class InputKind { dropDown = 0, videoSlider = 1, multipleChoice = 2, discreteSlider = 3 };
[[nodiscard]] InputKind inputKindFor(int assessmentTypeIndex);

// The video slider's maximum: the video's length in whole seconds, the part-second dropped; 0 while the
// length is unknown (0 or less).
[[nodiscard]] int sliderMaximumSeconds(qint64 durationMs);

// The video slider's answer for a released position: the whole seconds (the fraction dropped toward zero),
// in decimal.
[[nodiscard]] int wholeSeconds(double position);
[[nodiscard]] QString videoSliderAnswer(double position);

// The 0-based answer value that discrete-slider position `position` (1 to `count`) shows, or none when the
// position falls outside the values.
[[nodiscard]] std::optional<int> discreteIndex(double position, qsizetype count);

// The answer text of value `index`, or none outside the values.
[[nodiscard]] std::optional<QString> answerAt(const QList<api::AvailableAssessmentValue>& values,
                                              qsizetype index);

// The answer of a discrete slider released at `position`: the value of answer value number `position` (its
// fraction dropped), counted from 1.
[[nodiscard]] std::optional<QString> discreteAnswer(const QList<api::AvailableAssessmentValue>& values,
                                                    double position);

// Multiple-choice columns: two under a video, one without.
[[nodiscard]] int choiceColumns(bool hasVideo);

// The sizes that follow the window: a window less than 670 high is a small screen.
struct InputLayout {
    bool smallScreen = false;
    int topGap = 32;
    int inputGap = 36;
    int pictureWidth = 430;
    int pictureHeight = 280;
    int descriptionPadding = 60;
    friend bool operator==(const InputLayout&, const InputLayout&) = default;
};
[[nodiscard]] InputLayout inputLayout(double windowHeight);

// The rules for QML: `AssessmentInputRules.inputKind(assessment)`. Answers are texts, or null for none.
class AssessmentInputRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE int inputKind(const plyx::api::Assessment& assessment) const {
        return static_cast<int>(inputKindFor(assessment.assessmentTypeIndex()));
    }
    Q_INVOKABLE int sliderMaximum(qint64 durationMs) const { return sliderMaximumSeconds(durationMs); }
    Q_INVOKABLE QString videoSliderAnswer(double position) const {
        return assessment_inputs::videoSliderAnswer(position);
    }
    // -1 when the position shows no value.
    Q_INVOKABLE int discreteIndex(const plyx::api::Assessment& assessment, double position) const;
    Q_INVOKABLE QVariant discreteAnswer(const plyx::api::Assessment& assessment, double position) const;
    Q_INVOKABLE QVariant answerAt(const plyx::api::Assessment& assessment, int index) const;
    // The answer values as {index, id, description, value, image}, in order.
    Q_INVOKABLE QVariantList choices(const plyx::api::Assessment& assessment) const;
    Q_INVOKABLE int choiceColumns(bool hasVideo) const { return assessment_inputs::choiceColumns(hasVideo); }
    // {smallScreen, topGap, inputGap, pictureWidth, pictureHeight, descriptionPadding}
    Q_INVOKABLE QVariantMap layout(double windowHeight) const;
};

} // namespace plyx::assessment_inputs
