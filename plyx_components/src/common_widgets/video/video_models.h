#pragma once

#include "services/cached_video_player_service.h"

#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>

namespace plyx {

// A view model of one media address: it follows the holder of the address it is given, and a new
// address moves it over to that address's holder. Within QML the holder is watched once the address is
// set, not before.
class MediaAddressModel : public plyx::state::ViewModel {
    Q_OBJECT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY resultChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY resultChanged)
public:
    using ViewModel::ViewModel;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString& address);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasError() const { return m_error; }

signals:
    void addressChanged();
    void resultChanged();

protected:
    void attached() override { follow(); }
    // Watches the holder of `address`, applying its value now and after every change.
    virtual void followAddress(const QString& address) = 0;

    template <class P, class F> void followHolder(const P& provider, F apply) {
        m_subscription = container()->listen(provider, apply);
        apply(read(provider));
    }
    // Takes the loading and error state of a value; returns whether it has data to show.
    template <class T> bool takeState(const state::AsyncValue<T>& value) {
        m_loading = value.showsLoading();
        m_error = value.showsError();
        return !m_loading && value.hasValue();
    }

private:
    void follow();

    QString m_address;
    bool m_settingUp = false;
    state::Subscription m_subscription;
    bool m_loading = true;
    bool m_error = false;
};

// The cached file of one media address, for QML: `CachedFileModel { address: ... }`. Follows
// cachedFileProvider for the address; loading, error, or data with or without a file.
class CachedFileModel : public MediaAddressModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY resultChanged)
    // The cached file's path; empty when there is none.
    Q_PROPERTY(QString localFile READ localFile NOTIFY resultChanged)
public:
    using MediaAddressModel::MediaAddressModel;

    [[nodiscard]] bool hasFile() const { return !m_localFile.isEmpty(); }
    [[nodiscard]] QString localFile() const { return m_localFile; }

protected:
    void followAddress(const QString& address) override;

private:
    QString m_localFile;
};

// The shared looping, muted controller of one video address, for QML: `VideoPlayerModel { address: ... }`.
// Watches videoPlayerNotifierProvider for the address while it lives; every model of one address shows the
// same controller.
class VideoPlayerModel : public MediaAddressModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::VideoController* controller READ controller NOTIFY resultChanged)
public:
    using MediaAddressModel::MediaAddressModel;

    [[nodiscard]] VideoController* controller() const { return m_controller.get(); }

protected:
    void followAddress(const QString& address) override;

private:
    VideoControllerPtr m_controller;
};

// The controller of one PlyxVideoPlayer, owned by it: made once, when the player is first shown, from the
// cached file when one is given and otherwise from the network address; looping, with sound, playing;
// released with the player. Later changes of the address or the file do not make another controller.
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
    VideoControllerPtr m_controller;
};

} // namespace plyx
