#include "app_frame_model.h"

#include "route_factory.h"

#include <persistence/module_keys_manager.h>
#include <theme/color_theme.h>
#include <theme/text_theme.h>

#include <QTimer>

namespace plyx {

QColor AppFrameModel::parsePrimaryColor(const QString& text) {
    return QColor::fromRgba(primaryColorOf(text));
}

QColor AppFrameModel::appBarColor() const {
    return m_isAppBarTransparent ? QColor(Qt::transparent) : m_primaryColor;
}

QColor AppFrameModel::appBarForeground() const {
    return m_isAppBarTransparent ? m_primaryColor : QColor(Qt::white);
}

void AppFrameModel::attached() {
    const auto keys = moduleKeysManagerProvider;
    auto onChange = [this](const auto&) { refresh(); };
    watch(keys.select(&ModuleKeys::startingPage), onChange);
    watch(keys.select(&ModuleKeys::assessmentId), onChange);
    watch(keys.select(&ModuleKeys::reliefId), onChange);
    watch(keys.select(&ModuleKeys::isAppBarTransparent), onChange);
    watch(keys.select(&ModuleKeys::primaryColor), onChange);
    watch(keys.select(&ModuleKeys::fontFamily), onChange);
    // The frame also follows the whole colour theme and text theme (through the Theme singleton).
    watch(colorThemeNotifierProvider, onChange);
    watch(textThemeNotifierProvider, onChange);
    refresh();
}

void AppFrameModel::refresh() {
    const ModuleKeys keys = read(moduleKeysManagerProvider);
    const bool firstRead = !m_attachedOnce;
    m_attachedOnce = true;
    m_startingPage = keys.startingPage;
    m_assessmentId = keys.assessmentId;
    m_reliefId = keys.reliefId;
    m_isAppBarTransparent = keys.isAppBarTransparent;
    m_primaryColor = parsePrimaryColor(keys.primaryColor);
    m_fontFamily = keys.fontFamily;
    emit changed();
    if (firstRead) {
        // Attaching is not inside a notification of the keys: the frame may follow at once.
        m_frameStartingPage = m_startingPage;
        emit frameKeyChanged();
        return;
    }
    if (m_startingPage != m_frameStartingPage && !m_frameKeyPending) {
        m_frameKeyPending = true;
        QTimer::singleShot(0, this, &AppFrameModel::publishFrameKey);
    }
}

void AppFrameModel::publishFrameKey() {
    m_frameKeyPending = false;
    // Several messages in one pass give one rebuild, and none when the page ends where it started.
    if (m_startingPage == m_frameStartingPage)
        return;
    m_frameStartingPage = m_startingPage;
    emit frameKeyChanged();
}

QVariantMap AppFrameModel::firstRoute() const {
    const FirstRoute route = firstRouteFor(m_startingPage, m_assessmentId, m_reliefId);
    return {{QStringLiteral("routeName"), route.routeName}, {QStringLiteral("properties"), route.properties}};
}

} // namespace plyx
