#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVideoFrame>
#include <QVideoSink>

namespace plyx {

// The frames of a video drawn on the CPU, for the software scene graph, where Qt Multimedia's VideoOutput
// draws nothing: the latest frame that reached `videoSink` is turned into a picture when the item is painted,
// stretched over the item. `VideoFrameView { id: frames }` and `controller.addVideoSink(frames.videoSink)`.
class VideoFrameView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QVideoSink (as a QObject: the QML tools know no QVideoSink type).
    Q_PROPERTY(QObject* videoSink READ videoSink CONSTANT)
public:
    explicit VideoFrameView(QQuickItem* parent = nullptr);

    [[nodiscard]] QObject* videoSink() const { return m_sink; }

    void paint(QPainter* painter) override;

private:
    void onFrame(const QVideoFrame& frame);

    QVideoSink* m_sink;
    QVideoFrame m_frame;
};

} // namespace plyx
