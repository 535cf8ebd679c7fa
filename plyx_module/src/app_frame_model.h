#pragma once

#include <view_model.h>

#include <QColor>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace plyx {

// What the application frame watches: six module keys. A new starting page gives the frame a new key,
// and with it a new navigation stack.
class AppFrameModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString frameKey READ frameKey NOTIFY frameKeyChanged)
    Q_PROPERTY(QString startingPage READ startingPage NOTIFY changed)
    Q_PROPERTY(bool isAppBarTransparent READ isAppBarTransparent NOTIFY changed)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
    Q_PROPERTY(QColor appBarColor READ appBarColor NOTIFY changed)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString frameKey() const { return QStringLiteral("key-") + m_frameStartingPage; }
    [[nodiscard]] QString startingPage() const { return m_startingPage; }
    [[nodiscard]] bool isAppBarTransparent() const { return m_isAppBarTransparent; }
    [[nodiscard]] QColor primaryColor() const { return m_primaryColor; }
    [[nodiscard]] QString fontFamily() const { return m_fontFamily; }
    [[nodiscard]] QColor appBarColor() const;
    [[nodiscard]] QColor appBarForeground() const;

    // The route factory's answer for the keys as last seen: the route name and its parameters.
    Q_INVOKABLE QVariantMap firstRoute() const;

    // The primary colour text as a colour; a text that is not a hexadecimal colour gives the default.
    [[nodiscard]] static QColor parsePrimaryColor(const QString& text);

signals:
    void changed();
    // Only when the starting page really changes: the frame then starts a new navigation stack. Sent on the
    // next pass of the event loop, never inside the keys' notification, so that every holder built on the
    // keys has been invalidated before the new first page reads it.
    void frameKeyChanged();

protected:
    void attached() override;

private:
    void refresh();
    void publishFrameKey();

    QString m_startingPage;
    // The starting page of the frame as built; it follows m_startingPage one event-loop pass later.
    QString m_frameStartingPage;
    bool m_frameKeyPending = false;
    bool m_attachedOnce = false;
    std::optional<qint64> m_assessmentId;
    std::optional<qint64> m_reliefId;
    bool m_isAppBarTransparent = false;
    QColor m_primaryColor;
    QString m_fontFamily;
};

} // namespace plyx
