#include "plyx/audio/sound_server_warning.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstring>

namespace plyx::audio {

namespace {

// The handler that was installed before the filter, and whether the filter drops repeats now: it stays
// installed, passing everything on, when another handler was installed over it (that one may call it).
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<int> filters{0};
std::atomic<bool> warned{false};

bool isSoundServerWarning(const QMessageLogContext& context, const QString& message) {
    return context.category && std::strcmp(context.category, "qt.multimedia.player") == 0 &&
           message.startsWith(QLatin1String("Warning: \"Failed to connect: "));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && filters.load() > 0 && isSoundServerWarning(context, message) &&
        warned.exchange(true))
        return;
    if (const QtMessageHandler previous = previousHandler.load())
        previous(type, context, message);
}

} // namespace

SoundServerWarningFilter::SoundServerWarningFilter() {
    if (filters.fetch_add(1) == 0) {
        warned = false;
        if (!previousHandler.load())
            previousHandler = qInstallMessageHandler(filter);
    }
}

SoundServerWarningFilter::~SoundServerWarningFilter() {
    if (filters.fetch_sub(1) != 1)
        return;
    // Taken out of the chain when it is still its head; otherwise it stays, passing everything on.
    const QtMessageHandler current = qInstallMessageHandler(previousHandler.load());
    if (current == filter)
        previousHandler = nullptr;
    else
        qInstallMessageHandler(current);
}

} // namespace plyx::audio
