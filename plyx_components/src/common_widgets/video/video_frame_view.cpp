#include "video_frame_view.h"

#include <QImage>
#include <QPainter>
#include <QVideoSink>

namespace plyx {

VideoFrameView::VideoFrameView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_sink(new QVideoSink(this)) {
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoFrameView::onFrame);
}

void VideoFrameView::onFrame(const QVideoFrame& frame) {
    if (!frame.isValid())
        return;
    // Turned into a picture only when it is painted, so a hidden view converts nothing.
    m_frame = frame;
    update();
}

void VideoFrameView::paint(QPainter* painter) {
    if (!m_frame.isValid())
        return;
    const QImage picture = m_frame.toImage();
    if (picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), picture);
}

} // namespace plyx
