#pragma once

#include "services/video_controller.h"

#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>

namespace plyx::assessment_inputs {

// The video of a video-slider input, owned by it: looked up in the shared file cache (the local file when it
// is there, otherwise the network address, downloaded into the cache in the background once the video is
// initialised), held paused on its first frame, and moved only by the slider. `loading` lasts until the first
// frame can be shown; a video that cannot be initialised ends in `error` and never shows. The controller is
// released with the model, or when the address changes.
class VideoSliderModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    // The controller once it is initialised; null before and after a failure.
    Q_PROPERTY(plyx::VideoController* controller READ controller NOTIFY controllerChanged)
    // The slider's maximum: the video's whole seconds, taken again whenever its length becomes known.
    Q_PROPERTY(int maximum READ maximum NOTIFY maximumChanged)
    // The slider's position in seconds: 0 until the first move.
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
public:
    using ViewModel::ViewModel;
    ~VideoSliderModel() override;

    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString& address) { setKey(m_address, address, &VideoSliderModel::addressChanged); }
    [[nodiscard]] VideoController* controller() const { return m_ready ? m_controller.get() : nullptr; }
    [[nodiscard]] int maximum() const { return m_maximum; }
    [[nodiscard]] double value() const { return m_value; }

    // The slider was let go at `position`: keeps it, seeks the video to its whole seconds and answers them
    // as text. Answers an empty text while there is no video to move.
    Q_INVOKABLE QString moveTo(double position);

signals:
    void addressChanged();
    void controllerChanged();
    void maximumChanged();
    void valueChanged();

protected:
    void attached() override;

private:
    QCoro::Task<> prepare(QString address, quint64 generation);
    void dropController();
    void updateMaximum();

    QString m_address;
    std::shared_ptr<VideoController> m_controller;
    bool m_ready = false;
    int m_maximum = 0;
    double m_value = 0.0;
    // Counts the preparations; one that finds a later count on resuming belongs to a video that has gone.
    quint64 m_generation = 0;
};

} // namespace plyx::assessment_inputs
