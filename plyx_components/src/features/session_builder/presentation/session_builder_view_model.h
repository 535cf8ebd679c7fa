#pragma once

#include "features/session_builder/provider/quorix_session_input_controller.h"

#include <view_model.h>

#include <QList>
#include <QQmlEngine>

namespace plyx::workout {

// What the session builder page shows of the question holder: loading (also while the questions load again
// after an invalidation, so that fresh questions replace the old ones), error, the questions, and whether
// "BUILD SESSION" may be pressed. Answers are tapped by position, so QML never hands a record back.
class SessionBuilderViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<plyx::workout::WorkoutQuestion> questions READ questions NOTIFY questionsChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
public:
    explicit SessionBuilderViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<WorkoutQuestion>& questions() const { return m_questions; }
    [[nodiscard]] bool valid() const { return m_valid; }

    // Taps answer `answerIndex` of question `questionIndex`; positions outside the lists are ignored.
    Q_INVOKABLE void toggleAnswer(int questionIndex, int answerIndex);
    // Forgets the selected workout, so the loading step builds one from the answers, and makes the loading
    // step start afresh. The page pushes the loading page right after.
    Q_INVOKABLE void prepareSessionLoading();

signals:
    void questionsChanged();
    void validChanged();

protected:
    void attached() override;

private:
    QList<WorkoutQuestion> m_questions;
    bool m_valid = false;
};

} // namespace plyx::workout
