#pragma once

#include "services/cached_video_player_service.h"

#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>

namespace plyx {

// A view model of one media address: it follows the holder of the address it is given, and a new address
// moves it over to that address's holder. Its `loading` and `error` are the holder's, as the base shows
// them; what the holder gives is announced by `resultChanged`.
class MediaAddressModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString& address) {
        setKey(m_address, address, &MediaAddressModel::addressChanged);
    }

signals:
    void addressChanged();
    void resultChanged();

protected:
    void attached() override { followAddress(m_address); }
    // Drops what the previous address gave, then watches the holder of `address`.
    virtual void followAddress(const QString& address) = 0;

private:
    QString m_address;
};

// The cached file of one media address, for QML: `CachedFileModel { address: ... }`. Follows
// cachedFileProvider for the address; loading, error, or data with or without a file.
class CachedFileModel : public plyx::MediaAddressModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY resultChanged)
    // The cached file's path; empty when there is none.
    Q_PROPERTY(QString localFile READ localFile NOTIFY resultChanged)
    // The cached file as a URL for QML sources; empty when there is none.
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY resultChanged)
public:
    using MediaAddressModel::MediaAddressModel;

    [[nodiscard]] bool hasFile() const { return !m_localFile.isEmpty(); }
    [[nodiscard]] QString localFile() const { return m_localFile; }
    [[nodiscard]] QUrl fileUrl() const;

protected:
    void followAddress(const QString& address) override;

private:
    void setLocalFile(const QString& localFile);

    QString m_localFile;
};

// The shared looping, muted controller of one video address, for QML: `VideoPlayerModel { address: ... }`.
// Watches videoPlayerNotifierProvider for the address while it lives; every model of one address shows the
// same controller.
class VideoPlayerModel : public plyx::MediaAddressModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::VideoController* controller READ controller NOTIFY resultChanged)
public:
    using MediaAddressModel::MediaAddressModel;

    [[nodiscard]] VideoController* controller() const { return m_controller.get(); }

protected:
    void followAddress(const QString& address) override;

private:
    void setController(VideoControllerPtr controller);

    VideoControllerPtr m_controller;
};

// The controller of one PlyxVideoPlayer, owned by it: made when the player is first shown, from the cached
// file when one is given and otherwise from the network address; looping, with sound, playing; released with
// the player. A new address releases it and makes the next one (from the file given by then); a change of the
// file alone keeps the controller that plays.
class OwnedVideoController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString localFile READ localFile WRITE setLocalFile NOTIFY localFileChanged)
    Q_PROPERTY(plyx::VideoController* controller READ controller NOTIFY controllerChanged)
public:
    explicit OwnedVideoController(QObject* parent = nullptr)
        : QObject(parent) {}
    ~OwnedVideoController() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString& address);
    [[nodiscard]] QString localFile() const { return m_localFile; }
    void setLocalFile(const QString& localFile);
    [[nodiscard]] VideoController* controller() const { return m_controller.get(); }

signals:
    void addressChanged();
    void localFileChanged();
    void controllerChanged();

private:
    QString m_address;
    QString m_localFile;
    void make();
    void scheduleRemake();

    VideoControllerPtr m_controller;
    // The address the controller was made for.
    QString m_madeFor;
    bool m_remakeScheduled = false;
};

} // namespace plyx
