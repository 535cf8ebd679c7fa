#pragma once

#include "features/assessment_series/provider/assessment_series_provider.h"
#include "utils/qml_id.h"

#include <shown_text.h>
#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace plyx::assessments {

// The series screen's view of its series state: `AssessmentSeriesViewModel { seriesId: "1" }` (the id's
// decimal text). It watches the series holder while it lives, so leaving the screen discards every answer.
// `error` is set when the state cannot be made (a series the list does not have, a series without
// questions, a list that failed) and for a key that is not an id.
class AssessmentSeriesViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString seriesId READ seriesId WRITE setSeriesId NOTIFY seriesIdChanged)
    // The series row of the list.
    Q_PROPERTY(QString seriesName READ seriesName NOTIFY seriesChanged)
    Q_PROPERTY(QString seriesThumbnail READ seriesThumbnail NOTIFY seriesChanged)
    Q_PROPERTY(plyx::api::Assessment currentAssessment READ currentAssessment NOTIFY seriesChanged)
    // The question's key, the assessment id in decimal and the series' start: a new one (another question,
    // or the series started afresh for a new user) starts the answer input afresh. It is announced after
    // every other property, so the input made for a new question sees that question and its stored answer.
    Q_PROPERTY(QString currentAssessmentKey READ currentAssessmentKey NOTIFY currentAssessmentKeyChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions NOTIFY seriesChanged)
    Q_PROPERTY(int currentNumberQuestion READ currentNumberQuestion NOTIFY seriesChanged)
    Q_PROPERTY(QString currentAnswerQuestion READ currentAnswerQuestion NOTIFY seriesChanged)
    Q_PROPERTY(int answerCount READ answerCount NOTIFY seriesChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY seriesChanged)
    // A FormSubmissionStatus value.
    Q_PROPERTY(int status READ status NOTIFY seriesChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString seriesId() const { return idKeyText(m_seriesId); }
    void setSeriesId(const QString& id) {
        setKey(m_seriesId, idKeyFromQml(id, "seriesId"), &AssessmentSeriesViewModel::seriesIdChanged);
    }

    [[nodiscard]] QString seriesName() const { return shownText(m_state.seriesInfo.name); }
    [[nodiscard]] QString seriesThumbnail() const { return m_state.seriesInfo.thumbnail; }
    [[nodiscard]] api::Assessment currentAssessment() const { return m_state.currentAssessment; }
    [[nodiscard]] QString currentAssessmentKey() const {
        return QString::number(m_state.currentAssessment.id) + QLatin1Char('/') + QString::number(m_starts);
    }
    [[nodiscard]] int totalQuestions() const { return m_state.totalQuestions; }
    [[nodiscard]] int currentNumberQuestion() const { return m_state.currentNumberQuestion; }
    [[nodiscard]] QString currentAnswerQuestion() const { return m_state.currentAnswerQuestion; }
    [[nodiscard]] int answerCount() const { return static_cast<int>(m_state.answers.size()); }
    [[nodiscard]] bool isValid() const { return m_state.isValid(); }
    [[nodiscard]] int status() const { return static_cast<int>(m_state.status); }

    // A text answer for the question on screen; anything else (undefined, null) is no answer.
    Q_INVOKABLE void addAnswer(const QVariant& value);
    Q_INVOKABLE void setNextAssessment();
    Q_INVOKABLE void setPreviousAssessment();
    // Starts the submission; its outcome arrives through `status`.
    Q_INVOKABLE void submitAnswers();
    // Stops watching the series, keeping what is shown: a page that starts to leave lets its answers go at
    // once rather than when it is destroyed, so the series opened again straight away starts afresh.
    Q_INVOKABLE void release();

signals:
    void seriesIdChanged();
    void seriesChanged();
    void currentAssessmentKeyChanged();
    // The submission has just succeeded.
    void submissionSucceeded();

protected:
    void attached() override;

private:
    // Shows the holder's state, or the error page when the state cannot be made (an expected case, so it is
    // not logged as a warning).
    void follow(const state::NotifierProvider<AssessmentSeries>& provider);
    void apply(const AssessmentSeriesState& next, int starts);
    // The series' notifier while the view model follows it, else null.
    AssessmentSeries* notifier();

    std::optional<qint64> m_seriesId;
    AssessmentSeriesState m_state;
    // The series' start that m_state belongs to.
    int m_starts = 0;
    state::Subscription m_subscription;
    bool m_released = false;
};

} // namespace plyx::assessments
