#pragma once

#include "persistence/usage_data.h"

#include <plyx/state/state.h>

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace plyx {

// The usage counters. Each increment counts at once and posts a usage event to the backend without
// waiting; a failed post changes nothing.
class UsageDataManager : public state::Notifier<UsageData> {
public:
    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();

protected:
    UsageData build(state::Ref&) override { return {}; }

private:
    void count(qint64 UsageData::*counter, const char* eventName);
};

inline const state::NotifierProvider<UsageDataManager> usageDataManagerProvider("usageDataManagerProvider");

// The usage counters' increments for the screens, as the QML singleton `UsageDataManager`: each call reads
// the notifier of the engine's container at that moment and counts there. Without a container nothing is
// counted.
class UsageDataManagerQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(UsageDataManager)
    QML_SINGLETON
public:
    explicit UsageDataManagerQml(QQmlEngine* engine)
        : QObject(engine)
        , m_engine(engine) {}
    static UsageDataManagerQml* create(QQmlEngine* engine, QJSEngine*) {
        return new UsageDataManagerQml(engine);
    }

    Q_INVOKABLE void incrementAssessmentsStarted();
    Q_INVOKABLE void incrementAssessmentsSubmitted();
    Q_INVOKABLE void incrementWorkoutsStarted();
    Q_INVOKABLE void incrementWorkoutsCompleted();

private:
    void count(void (UsageDataManager::*increment)(), const char* what);

    QPointer<QQmlEngine> m_engine;
};

} // namespace plyx
