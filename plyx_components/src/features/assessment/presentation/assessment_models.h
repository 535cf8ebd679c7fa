#pragma once

// The view models of the assessment screen and its completion dialog.

#include "features/assessment/provider/assessment_input_provider.h"
#include "utils/qml_id.h"

#include <view_model.h>

#include <models/assessment.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace plyx::assessment {

// One assessment by id (its decimal text): `AssessmentPageModel { assessmentId: "12" }`, loading, error,
// then `assessment`. A key that is not an id is an error.
class AssessmentPageModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(plyx::api::Assessment assessment READ assessment NOTIFY assessmentChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString assessmentId() const { return idKeyText(m_assessmentId); }
    void setAssessmentId(const QString& id) {
        setKey(m_assessmentId, idKeyFromQml(id, "assessmentId"), &AssessmentPageModel::assessmentIdChanged);
    }
    [[nodiscard]] api::Assessment assessment() const { return m_assessment; }

signals:
    void assessmentIdChanged();
    void assessmentChanged();

protected:
    void attached() override;

private:
    std::optional<qint64> m_assessmentId;
    api::Assessment m_assessment;
};

// The answer state of one assessment for its screen. `succeeded()` comes each time the submission's status
// turns to success.
class AssessmentInputModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::api::Assessment assessment READ assessment WRITE setAssessment NOTIFY assessmentChanged)
    // The assessment's id, as its decimal text.
    Q_PROPERTY(QString assessmentId READ assessmentId NOTIFY assessmentChanged)
    Q_PROPERTY(QStringList answers READ answers NOTIFY stateChanged)
    Q_PROPERTY(QString answer READ answer NOTIFY stateChanged)
    // A FormSubmissionStatus value.
    Q_PROPERTY(int status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY stateChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY stateChanged)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY stateChanged)
    Q_PROPERTY(QString sideLabel READ sideLabel NOTIFY stateChanged)
    // The answers as an assessment value map: {"<id>": "<answer>"} or {"<id>": {"left_value",
    // "right_value"}}.
    Q_PROPERTY(QVariantMap mapValues READ mapValues NOTIFY stateChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] api::Assessment assessment() const { return m_assessment; }
    void setAssessment(const api::Assessment& assessment) {
        setKey(m_assessment, assessment, &AssessmentInputModel::assessmentChanged);
    }
    [[nodiscard]] QString assessmentId() const { return api::idText(m_assessment.id); }
    [[nodiscard]] QStringList answers() const { return m_state.answers; }
    [[nodiscard]] QString answer() const { return m_state.answer; }
    [[nodiscard]] int status() const { return static_cast<int>(m_state.status); }
    [[nodiscard]] bool valid() const { return m_state.isValid(); }
    [[nodiscard]] QString caption() const { return m_step.caption; }
    [[nodiscard]] QString inputKey() const { return m_step.inputKey; }
    [[nodiscard]] QString sideLabel() const { return m_step.sideLabel; }
    [[nodiscard]] QVariantMap mapValues() const;

    // An answer the input emitted; null or undefined is no answer.
    Q_INVOKABLE void addAnswer(const QVariant& value);
    Q_INVOKABLE void confirmAnswer();

signals:
    void assessmentChanged();
    void stateChanged();
    void succeeded();

protected:
    void attached() override;

private:
    void apply(const AssessmentInputState& next);

    api::Assessment m_assessment;
    AssessmentInputState m_state;
    AnswerStep m_step = answerStep(m_state);
    bool m_following = false;
};

// The next assessment of the list after a finished one: `NextAssessmentModel { assessmentId: "9" }`;
// `nextId` is the next id's text, or undefined when there is none.
class NextAssessmentModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(QVariant nextId READ nextId NOTIFY nextIdChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString assessmentId() const { return idKeyText(m_assessmentId); }
    void setAssessmentId(const QString& id) {
        setKey(m_assessmentId, idKeyFromQml(id, "assessmentId"), &NextAssessmentModel::assessmentIdChanged);
    }
    [[nodiscard]] QVariant nextId() const { return api::idTextOrNone(m_nextId); }

signals:
    void assessmentIdChanged();
    void nextIdChanged();

protected:
    void attached() override;

private:
    std::optional<qint64> m_assessmentId;
    std::optional<qint64> m_nextId;
};

// The module's starting page, for the completion dialog's choice of buttons.
class StartingPageModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString startingPage READ startingPage NOTIFY startingPageChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString startingPage() const { return m_startingPage; }

signals:
    void startingPageChanged();

protected:
    void attached() override;

private:
    QString m_startingPage;
};

} // namespace plyx::assessment
