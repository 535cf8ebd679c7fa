#pragma once

#include "media_cache_provider.h"
#include "video_controller.h"

#include <plyx/media_cache/media_cache.h>
#include <plyx/state/state.h>

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace plyx {

// Makes the video controller for an address.
class VideoPlayerService {
public:
    virtual ~VideoPlayerService() = default;
    // An uninitialised controller for `address`; fails with "Failed to load video" (std::runtime_error).
    virtual QCoro::Task<std::shared_ptr<VideoController>> getControllerForVideo(QString address) = 0;
};

// Plays the cached file when the cache has one; otherwise streams the address and downloads it into the cache
// in the background, for the next time.
class CachedVideoPlayerService : public VideoPlayerService {
public:
    explicit CachedVideoPlayerService(media_cache::MediaCache* cache, VideoPlayerOptions options = {})
        : m_cache(cache)
        , m_options(options) {}

    QCoro::Task<std::shared_ptr<VideoController>> getControllerForVideo(QString address) override;

    [[nodiscard]] media_cache::MediaCache* cache() const { return m_cache; }
    [[nodiscard]] const VideoPlayerOptions& options() const { return m_options; }

private:
    media_cache::MediaCache* m_cache;
    VideoPlayerOptions m_options;
};

// The address as a network URL; an empty or malformed address gives an invalid URL.
[[nodiscard]] QUrl parseMediaAddress(const QString& address);

std::shared_ptr<VideoPlayerService> videoPlayerRepository(state::Ref& ref);

// The one video service of the module.
inline const state::Provider<std::shared_ptr<VideoPlayerService>>
    videoPlayerRepositoryProvider([](state::Ref& ref) { return videoPlayerRepository(ref); },
                                  "videoPlayerRepositoryProvider");

using CachedFileResult = std::optional<media_cache::CachedFile>;

// Looks the address up in the file cache; on a miss starts the download and answers none (the caller streams
// this time). A new holder, once every watcher of the old one has gone, looks the cache up again.
QCoro::Task<CachedFileResult> cachedFile(state::Ref ref, QString address);

inline const state::Family<state::FutureProvider<CachedFileResult>, QString> cachedFileProvider =
    state::family<state::FutureProvider<CachedFileResult>, QString>(
        [](state::Ref ref, const QString& address) { return cachedFile(std::move(ref), address); },
        "cachedFileProvider", true);

using VideoControllerPtr = std::shared_ptr<VideoController>;

// One ready controller per address, initialised, looping, muted and playing; shared by every watcher and
// released when the last one goes. A controller whose holder goes while it initialises is released as soon as
// initialisation ends.
QCoro::Task<VideoControllerPtr> videoPlayerNotifier(state::Ref ref, QString address);

inline const state::Family<state::FutureProvider<VideoControllerPtr>, QString> videoPlayerNotifierProvider =
    state::family<state::FutureProvider<VideoControllerPtr>, QString>(
        [](state::Ref ref, const QString& address) { return videoPlayerNotifier(std::move(ref), address); },
        "videoPlayerNotifierProvider", true);

} // namespace plyx
