/*
 * Turns media addresses into video controllers, playing a cached local file when there is one and
 * otherwise streaming the address while a download into the cache starts. videoPlayerNotifier
 * takes an uninitialised controller from the service, initialises it and starts it looping and
 * muted. It releases the controller on failure, or when its holder was disposed during
 * initialisation, and otherwise when the holder is disposed. cachedFile makes the same
 * lookup-or-fetch choice but answers only the cached entry.
 */
#include "cached_video_player_service.h"

#include "utils/components_logging.h"

#include <stdexcept>

namespace plyx {

QUrl parseMediaAddress(const QString& address) {
    // The text is trimmed and parsed strictly. A relative text such as "videos/a.mp4" can parse as
    // valid but has no scheme or host, so it is refused as an invalid URL.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    return url;
}

QCoro::Task<std::shared_ptr<VideoController>>
CachedVideoPlayerService::getControllerForVideo(QString address) {
    // Every failure in here is logged at debug level and replaced by one runtime_error, "Failed to
    // load video". This includes the missing cache and the refused address.
    try {
        if (!m_cache)
            throw std::logic_error("no file cache");
        const QUrl url = parseMediaAddress(address);
        if (!url.isValid())
            throw std::invalid_argument("not a media address");
        const std::optional<media_cache::CachedFile> found = m_cache->lookup(url);
        if (!found) {
            // On a miss this call streams from the network, while the download is started for a
            // later call with the same address.
            m_cache->fetch(url);
            co_return VideoController::network(url, m_options);
        }
        co_return VideoController::file(found->localPath, m_options);
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "no controller for a video:" << e.what();
        throw std::runtime_error("Failed to load video");
    }
}

std::shared_ptr<VideoPlayerService> videoPlayerRepository(state::Ref& ref) {
    return std::make_shared<CachedVideoPlayerService>(ref.read(mediaCacheProvider), VideoPlayerOptions{});
}

QCoro::Task<CachedFileResult> cachedFile(state::Ref ref, QString address) {
    media_cache::MediaCache* cache = ref.read(mediaCacheProvider);
    if (!cache)
        throw std::logic_error("no file cache");
    const QUrl url = parseMediaAddress(address);
    CachedFileResult found;
    // An invalid address answers none and starts no download; only a valid miss fetches.
    if (url.isValid())
        found = cache->lookup(url);
    if (!found && url.isValid())
        cache->fetch(url);
    co_return found;
}

QCoro::Task<VideoControllerPtr> videoPlayerNotifier(state::Ref ref, QString address) {
    const std::shared_ptr<VideoPlayerService> service = ref.read(videoPlayerRepositoryProvider);
    VideoControllerPtr controller = co_await service->getControllerForVideo(address);

    // The error is kept rather than propagated at once, so both the failure path and the disposed
    // path release the controller in one place before leaving.
    std::exception_ptr failure;
    try {
        co_await controller->initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    // The holder may have gone (its last watcher left, or it was rebuilt) while the video initialised: nobody
    // will ever release this controller but us.
    if (failure || !ref.mounted()) {
        controller->release();
        if (failure)
            std::rethrow_exception(failure);
        throw state::DisposedRefError();
    }
    controller->setLooping(true);
    controller->setVolume(0);
    controller->play();
    // The lambda holds its own shared_ptr, so the controller lives until the holder is disposed
    // and released.
    ref.onDispose([controller] { controller->release(); });
    co_return controller;
}

} // namespace plyx
