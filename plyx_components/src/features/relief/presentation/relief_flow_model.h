#pragma once

// The view model of the relief flow page.

#include "features/relief/provider/relief_flow_controller.h"
#include "utils/qml_id.h"

#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace plyx::relief {

// The flow of one relief id (its decimal text), as the flow page shows it:
//   ReliefFlowModel { reliefId: "4" }
// `loading` during the first request and every next-page request; `error` for a failed request, for an
// answer that names a node but no page, and for a key that is not an id; otherwise `step` says what to show:
// "success" (the flow has ended), "assessment", "prescription" or "infographic", with `pageId` the id text of
// the assessment or exercise to show.
// `stepNumber` grows with every answer shown, so that each step is drawn afresh, even a step that shows the
// same assessment again.
//
// A step moves the flow on once: `confirmAnswers` and `finishStep` take the number of the step that asks,
// and a step that has already asked, or is no longer shown, is ignored. The request starts on the next pass
// of the event loop, after the caller has returned: the step (a player whose count-down has just ended, say)
// is torn down only once it is out of its own handler.
class ReliefFlowModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString reliefId READ reliefId WRITE setReliefId NOTIFY reliefIdChanged)
    Q_PROPERTY(QString step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString pageId READ pageId NOTIFY stepChanged)
    Q_PROPERTY(int stepNumber READ stepNumber NOTIFY stepChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString reliefId() const { return idKeyText(m_reliefId); }
    void setReliefId(const QString& id) {
        setKey(m_reliefId, idKeyFromQml(id, "reliefId"), &ReliefFlowModel::reliefIdChanged);
    }
    [[nodiscard]] QString step() const { return m_step; }
    [[nodiscard]] QString pageId() const { return m_pageId; }
    [[nodiscard]] int stepNumber() const { return m_stepNumber; }

    // An assessment step's answers, as the assessment value map ({"<id>": "<answer>"}, or both sides as
    // {"left_value", "right_value"}).
    Q_INVOKABLE void confirmAnswers(int stepNumber, const QVariantMap& values);
    // A prescription step has ended (its count-down, or its next button).
    Q_INVOKABLE void finishStep(int stepNumber);

signals:
    void reliefIdChanged();
    void stepChanged();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<api::ReliefResponse>& value);
    void moveOn(int stepNumber, std::optional<api::AssessmentValueMap> answers);

    std::optional<qint64> m_reliefId;
    QString m_step;
    QString m_pageId;
    int m_stepNumber = 0;
    // The last step that asked to move on.
    int m_askedStep = 0;
};

} // namespace plyx::relief
