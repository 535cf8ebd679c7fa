/*
 * Filters one window's events and turns Escape or Back key presses, and releases of the mouse's
 * back button, into triggered. It swallows the matching presses, releases and double clicks so
 * that nothing else in the window receives them.
 */
#include "back_gesture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace plyx {

void BackGesture::setWindow(QQuickWindow* window) {
    if (window == m_window)
        return;
    // The old window's filter is removed first, so a replaced window stops routing its events
    // here.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

bool BackGesture::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back)
            return false;
        // Holding the key emits only once, because auto-repeated presses and all releases are
        // consumed silently.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            emit triggered();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::BackButton)
            return false;
        // The mouse triggers on release only; press and double click are swallowed so that nothing
        // else acts on them.
        if (event->type() == QEvent::MouseButtonRelease)
            emit triggered();
        return true;
    }
    default:
        return false;
    }
}

} // namespace plyx
