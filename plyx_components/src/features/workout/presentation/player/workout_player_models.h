#pragma once

#include "features/workout/domain/audio_settings.h"

#include <view_model.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace plyx::workout {

// The workout player's three audio switches for its settings sheet; each toggle inverts its switch.
class WorkoutAudioSettingsModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool audioName READ audioName NOTIFY settingsChanged)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY settingsChanged)
    Q_PROPERTY(bool formTips READ formTips NOTIFY settingsChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] bool audioName() const { return m_settings.audioName(); }
    [[nodiscard]] bool timingCues() const { return m_settings.timingCues(); }
    [[nodiscard]] bool formTips() const { return m_settings.formTips(); }

    Q_INVOKABLE void toggleAudioName();
    Q_INVOKABLE void toggleTimingCues();
    Q_INVOKABLE void toggleFormTips();

signals:
    void settingsChanged();

protected:
    void attached() override;

private:
    AudioSettings m_settings{true, true, true};
};

} // namespace plyx::workout
