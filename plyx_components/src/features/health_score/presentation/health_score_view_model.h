#pragma once

#include "features/health_score/provider/health_score_controller.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QVariantList>

namespace plyx::health {

// What the health score page shows of its controller: loading, error, the score (its text as given, and held
// within 0..100 for the ring) and the listed body flags as {label, status, color} rows. A new user shows the
// loading view until that user's score and flags are in.
class HealthScoreViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY stateChanged)
    Q_PROPERTY(double ringValue READ ringValue NOTIFY stateChanged)
    Q_PROPERTY(bool offersAllFlags READ offersAllFlags NOTIFY stateChanged)
    Q_PROPERTY(QVariantList flags READ flags NOTIFY stateChanged)
public:
    explicit HealthScoreViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString scoreText() const { return QString::number(m_state.score()); }
    [[nodiscard]] double ringValue() const { return health::ringValue(m_state.score()); }
    [[nodiscard]] bool offersAllFlags() const { return health::offersAllFlags(m_state.totalBodyFlags()); }
    [[nodiscard]] QVariantList flags() const;

    // Lists every flag (true) or the short list (false).
    Q_INVOKABLE void setList(bool showAll);

signals:
    void stateChanged();

protected:
    void attached() override;

private:
    HealthScoreState m_state;
};

} // namespace plyx::health
