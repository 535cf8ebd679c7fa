#include "plyx/audio/player_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>

namespace plyx::audio {

namespace {

class MediaPlayerBackend final : public PlayerBackend {
public:
    explicit MediaPlayerBackend(std::chrono::milliseconds loadTimeout) {
        m_loadTimer.setSingleShot(true);
        m_loadTimer.setInterval(loadTimeout);
        connect(&m_loadTimer, &QTimer::timeout, this, [this] { report(m_generation, false); });
        makePlayer();
    }

    ~MediaPlayerBackend() override { dropPlayer(); }

    void load(const QUrl& source) override {
        m_loadTimer.stop();
        if (m_playerBroken) {
            // After a failed clip the GStreamer pipeline of Qt 6.4 may refuse the next one; start over with a
            // new player rather than let one bad address fail the clips after it.
            dropPlayer();
            makePlayer();
        } else {
            // Whatever the player reports while the old clip is taken down still carries the old generation.
            // Unloading first also makes a repeated address load afresh (setting the same source is ignored).
            m_player->stop();
            m_player->setSource(QUrl());
        }
        ++m_generation;
        m_reported = source.isEmpty();
        if (!source.isEmpty()) {
            m_loadTimer.start();
            m_player->setSource(source);
        }
    }

    void play() override {
        if (!m_player->source().isEmpty()) {
            m_player->play();
        }
    }

    void pause() override {
        if (m_player->playbackState() == QMediaPlayer::PlayingState) {
            m_player->pause();
        }
    }

    void rewind() override { m_player->setPosition(0); }

private:
    void makePlayer() {
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(new QAudioOutput(m_player));
        m_playerBroken = false;
        // QMediaPlayer reports an error and then InvalidMedia from inside its own calls; both are handed on
        // later, tagged with the clip they belong to, so a handler can load the next clip without re-entering
        // the player and stale reports of an earlier clip are dropped.
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::BufferedMedia:
                m_loadTimer.stop();
                break;
            case QMediaPlayer::EndOfMedia:
                report(m_generation, true);
                break;
            case QMediaPlayer::InvalidMedia:
                report(m_generation, false);
                break;
            default:
                break;
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError) {
                report(m_generation, false);
            }
        });
    }

    void dropPlayer() {
        if (!m_player) {
            return;
        }
        m_player->disconnect(this);
        m_player->stop();
        // Not deleted on the spot: this may run while the old player is still on the call stack.
        m_player->deleteLater();
        m_player = nullptr;
    }

    void report(quint64 generation, bool finishedNormally) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, finishedNormally] {
                if (generation != m_generation || m_reported) {
                    return;
                }
                m_reported = true;
                m_loadTimer.stop();
                if (finishedNormally) {
                    emit finished();
                } else {
                    m_playerBroken = true;
                    emit failed();
                }
            },
            Qt::QueuedConnection);
    }

    QPointer<QMediaPlayer> m_player;
    QTimer m_loadTimer;
    quint64 m_generation = 0;
    bool m_reported = true;
    bool m_playerBroken = false;
};

} // namespace

std::unique_ptr<PlayerBackend> makeMediaPlayerBackend(std::chrono::milliseconds loadTimeout) {
    return std::make_unique<MediaPlayerBackend>(loadTimeout);
}

} // namespace plyx::audio
