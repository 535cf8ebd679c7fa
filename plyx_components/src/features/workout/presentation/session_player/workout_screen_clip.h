#pragma once

#include <plyx/audio/audio_player.h>
#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>

namespace plyx::workout {

// The spoken clip of one screen of the workout player, with its own audio player, and the screen's
// registration for the application's lifecycle: `WorkoutScreenClip { asset: "assets/audio/x.mp3" }`. The
// clip plays once from its start as soon as the screen is made; with `stopsInBackground` it stops when the
// application goes to the background (nothing else of the screen stops). A clip that cannot be played is
// skipped silently.
//
// `release()` silences the clip, lets the audio player go and ends the lifecycle registration at once, for a
// screen that has been replaced but lives on until the event loop deletes it; nothing plays afterwards.
class WorkoutScreenClip : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The asset path of the clip in the module's resources, e.g. "assets/audio/audio-welcome.mp3".
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(bool stopsInBackground READ stopsInBackground WRITE setStopsInBackground NOTIFY
                   stopsInBackgroundChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool released READ released NOTIFY releasedChanged)
public:
    using ViewModel::ViewModel;
    ~WorkoutScreenClip() override;

    [[nodiscard]] QString asset() const { return m_asset; }
    void setAsset(const QString& asset);
    [[nodiscard]] bool stopsInBackground() const { return m_stopsInBackground; }
    void setStopsInBackground(bool stops);
    [[nodiscard]] bool playing() const { return m_player && m_player->isPlaying(); }
    [[nodiscard]] bool released() const { return m_released; }

    Q_INVOKABLE void release();

signals:
    void assetChanged();
    void stopsInBackgroundChanged();
    void playingChanged();
    void releasedChanged();

protected:
    void attached() override;

private:
    void stop();
    void dropPlayer();

    QString m_asset;
    bool m_stopsInBackground = false;
    bool m_released = false;
    audio::Playlist m_playlist;
    std::unique_ptr<audio::AudioPlayer> m_player;
};

} // namespace plyx::workout
