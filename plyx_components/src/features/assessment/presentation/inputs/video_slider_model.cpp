/*
 * Owns the video behind a video-slider input and keeps the slider's maximum and position in step
 * with it. attached drops any earlier controller and starts prepare under a new generation number.
 * prepare builds a file or network controller from the media cache and awaits its initialisation.
 * Only if the model still exists and no later generation has begun does it show the first frame,
 * follow duration changes and mark the model ready. updateMaximum and moveTo check m_ready and
 * m_controller, so they report or seek nothing until preparation finishes.
 */
#include "video_slider_model.h"

#include "assessment_input_rules.h"
#include "services/cached_video_player_service.h"
#include "services/media_cache_provider.h"
#include "utils/components_logging.h"

#include <QPointer>

#include <optional>
#include <stdexcept>

namespace plyx::assessment_inputs {

VideoSliderModel::~VideoSliderModel() {
    // A preparation still waiting for the video resumes inside release(): the new count tells it to stop.
    ++m_generation;
    if (m_controller)
        m_controller->release();
}

void VideoSliderModel::attached() {
    // The old controller is released and the outputs are zeroed before the new address is
    // prepared, so a view never keeps the old video's maximum.
    dropController();
    setAsyncState(true, false);
    // The raised generation is the one this preparation compares on resuming, and a later attach
    // raises it again so that this preparation stands down.
    prepare(m_address, ++m_generation);
}

void VideoSliderModel::dropController() {
    // Read before clearing, so controllerChanged fires only when the getter actually goes from a
    // controller to null.
    const bool hadVideo = m_ready;
    m_ready = false;
    if (m_controller) {
        // Disconnected first, so the released controller's valueChanged can no longer reach
        // updateMaximum.
        disconnect(m_controller.get(), nullptr, this, nullptr);
        m_controller->release();
        m_controller.reset();
    }
    if (hadVideo)
        emit controllerChanged();
    if (m_maximum != 0) {
        m_maximum = 0;
        emit maximumChanged();
    }
    if (m_value != 0.0) {
        m_value = 0.0;
        emit valueChanged();
    }
}

QCoro::Task<> VideoSliderModel::prepare(QString address, quint64 generation) {
    // The QPointer turns null if the model is destroyed while suspended; the checks after each
    // await depend on that.
    QPointer<VideoSliderModel> self(this);
    std::shared_ptr<VideoController> controller;
    QUrl url;
    bool cached = false;
    try {
        media_cache::MediaCache* cache = read(mediaCacheProvider);
        url = parseMediaAddress(address);
        if (!url.isValid())
            throw std::invalid_argument("not a media address");
        const std::optional<media_cache::CachedFile> found = cache ? cache->lookup(url) : std::nullopt;
        cached = found.has_value();
        const VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
        controller = cached ? VideoController::file(found->localPath, options)
                            : VideoController::network(url, options);
        // Stored before awaiting, so the destructor or dropController can release a controller
        // that is still initialising.
        m_controller = controller;
        co_await controller->initialize();
    } catch (const std::exception& e) {
        // A stale preparation's failure leaves the current state untouched.
        if (!self || generation != m_generation)
            co_return;
        qCDebug(lcComponents) << "the slider's video did not initialise:" << e.what();
        dropController();
        setAsyncState(false, true);
        co_return;
    }
    if (!self || generation != m_generation)
        co_return;
    // A cached file needs no download; a network video is fetched into the cache, and a failed
    // fetch is only logged while the network controller stays in use.
    if (!cached) {
        try {
            if (media_cache::MediaCache* cache = read(mediaCacheProvider))
                cache->fetch(url);
        } catch (const std::exception& e) {
            qCDebug(lcComponents) << "the slider's video is not downloaded:" << e.what();
        }
    }
    // The video is not played: it holds its first frame and moves only when the slider seeks it.
    controller->showFirstFrame();
    connect(controller.get(), &VideoController::valueChanged, this, &VideoSliderModel::updateMaximum);
    m_ready = true;
    updateMaximum();
    emit controllerChanged();
    setAsyncState(false, false);
}

void VideoSliderModel::updateMaximum() {
    // The maximum stays 0 until the model is ready; a 12345 ms video gives 12.
    const int maximum = m_ready && m_controller ? sliderMaximumSeconds(m_controller->duration()) : 0;
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    emit maximumChanged();
}

QString VideoSliderModel::moveTo(double position) {
    QString answer;
    safely("moving the video slider", [&] {
        if (!m_ready || !m_controller)
            return;
        if (position != m_value) {
            m_value = position;
            emit valueChanged();
        }
        const int seconds = wholeSeconds(position);
        // Seeks to the whole second rather than to the raw position: 7.8 seeks to 7000 ms and
        // answers "7".
        m_controller->seekTo(static_cast<qint64>(seconds) * 1000);
        answer = QString::number(seconds);
    });
    return answer;
}

} // namespace plyx::assessment_inputs
