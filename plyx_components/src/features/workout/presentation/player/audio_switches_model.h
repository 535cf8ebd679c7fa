/*
 * Exposes a player's three audio switches to QML as read-only properties plus three toggle calls.
 * The base class keeps a reference to a settings holder, mirrors its value into m_settings once
 * attached, and announces every change through settingsChanged. The QML-creatable subclass only
 * picks the workout player's holder.
 */
#pragma once

#include "features/workout/domain/audio_settings.h"
#include "features/workout/provider/audio_settings_controller.h"

#include <view_model.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace plyx::workout {

// A player's three audio switches for its settings sheet, from the holder the player keeps them in; each
// toggle inverts its switch.
class AudioSwitchesModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool audioName READ audioName NOTIFY settingsChanged)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY settingsChanged)
    Q_PROPERTY(bool formTips READ formTips NOTIFY settingsChanged)
public:
    [[nodiscard]] bool audioName() const { return m_settings.audioName(); }
    [[nodiscard]] bool timingCues() const { return m_settings.timingCues(); }
    [[nodiscard]] bool formTips() const { return m_settings.formTips(); }

    Q_INVOKABLE void toggleAudioName();
    Q_INVOKABLE void toggleTimingCues();
    Q_INVOKABLE void toggleFormTips();

signals:
    void settingsChanged();

protected:
    AudioSwitchesModel(const state::NotifierProvider<AudioSettingsController>& switches, QObject* parent)
        : ViewModel(parent)
        , m_switches(switches) {}

    void attached() override;

private:
    // This is a reference, so the provider object must outlive the model.
    const state::NotifierProvider<AudioSettingsController>& m_switches;
    // These values are shown until attached binds the holder's value: all three switches on, the
    // same fallback ExerciseStepPlayer uses once its container is gone.
    AudioSettings m_settings{true, true, true};
};

// The workout player's switches.
class WorkoutAudioSettingsModel : public plyx::workout::AudioSwitchesModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit WorkoutAudioSettingsModel(QObject* parent = nullptr)
        : AudioSwitchesModel(audioSettingsControllerProvider, parent) {}
};

} // namespace plyx::workout
