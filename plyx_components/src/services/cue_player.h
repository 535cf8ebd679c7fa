#pragma once

#include <plyx/audio/audio_player.h>

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

#include <memory>

namespace plyx {

// Spoken cues for a screen, played one after the other on the module's audio backend holder:
// `CuePlayer { sources: [...] }`. A change of the sources starts again at the first one, keeping the play
// request; a clip that cannot be played is skipped.
class CuePlayer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QList<QUrl> sources READ sources WRITE setSources NOTIFY sourcesChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // The cue being played; equal to the number of sources once all were played.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
public:
    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QList<QUrl> sources() const { return m_sources; }
    void setSources(const QList<QUrl>& sources);
    [[nodiscard]] bool playing() const { return m_player && m_player->isPlaying(); }
    [[nodiscard]] int currentIndex() const { return m_player ? m_player->currentIndex() : 0; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();

signals:
    void sourcesChanged();
    void playingChanged();
    void currentIndexChanged();
    // Every cue was played (or skipped).
    void finished();

private:
    void fillPlaylist();
    void onItemDone(int index);

    QList<QUrl> m_sources;
    audio::Playlist m_playlist;
    std::unique_ptr<audio::AudioPlayer> m_player;
};

} // namespace plyx
