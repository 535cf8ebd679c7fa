/*
 * Keeps a directory of downloaded http(s) files named from a hash of the address without its
 * fragment. fetch() creates a Download that the cache owns and lists in m_downloads under that
 * key. The Download streams the reply into a uniquely named file under ".partial" and, when the
 * reply ends, renames the file into place and calls finishDownload(). finishDownload() drops the
 * Download from the list, adds to the size tally or evicts, and emits the result on a later
 * event-loop turn. lookup() checks only the final file name, and evict() and markUsed() both use
 * the modification time as the record of use.
 */
#include "plyx/media_cache/media_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace plyx::media_cache {

namespace {

// The partial files live in a subdirectory, so evict(), which lists only plain files in the cache
// directory itself, never sees a file that is still being written.
const QString kPartialDirectory = QStringLiteral(".partial");

// An address with no host is refused, even when its scheme is http or https.
bool isFetchable(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The text that identifies an address; the fragment never reaches the server, so it does not count.
QString keyOf(const QUrl& address) {
    // m_downloads and fileNameFor() both use this text, so "a.mp4#t=5" and "a.mp4" share one
    // download and one file.
    return address.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

// Names of the files this cache writes; anything else in the directory is left alone.
bool isCacheFileName(const QString& name) {
    // The pattern matches the shape fileNameFor() produces: 64 hex digits and an optional suffix
    // of 1 to 5 letters or digits. evict() counts and removes only files of this shape.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}(\\.[A-Za-z0-9]{1,5})?$"));
    return pattern.match(name).hasMatch();
}

// Strictly increasing use times within the process, so two uses in the same millisecond still have an order.
QDateTime nextUseTime() {
    static qint64 last = 0;
    // Example: two calls while the clock reads 1000 give 1000 and 1001, and a third call at 1000
    // gives 1002.
    last = std::max(QDateTime::currentMSecsSinceEpoch(), last + 1);
    return QDateTime::fromMSecsSinceEpoch(last, Qt::UTC);
}

void markUsed(const QString& path) {
    QFile file(path);
    // When the file can't be opened, its time is left as it was, and evict() sees it as older than
    // it is.
    if (file.open(QIODevice::ReadOnly)) {
        file.setFileTime(nextUseTime(), QFileDevice::FileModificationTime);
    }
}

} // namespace

// One running download: the reply and the partial file it streams into. Destroying it aborts the transfer and
// removes the partial file.
class MediaCache::Download : public QObject {
public:
    // The partial name is the final name plus a random 64-bit hex number, and NewOnly refuses a
    // file that already exists. So two downloads of one address never write to the same partial
    // file.
    Download(MediaCache& cache, QString key, const QUrl& address)
        : QObject(&cache)
        , m_cache(cache)
        , m_key(std::move(key))
        , m_address(address)
        , m_file(QDir(cache.m_directory)
                     .filePath(kPartialDirectory + QLatin1Char('/') + fileNameFor(address) +
                               QLatin1Char('.') +
                               QString::number(QRandomGenerator::global()->generate64(), 16))) {
        if (!QDir(cache.m_directory).mkpath(kPartialDirectory) ||
            !m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // The failure is reported on a later turn because fetch() inserts this object into
            // m_downloads only after the constructor returns. Called now, finishDownload() would
            // find nothing to remove, and the entry would stay and block every later fetch of the
            // address.
            QMetaObject::invokeMethod(
                this, [this] { finish(false); }, Qt::QueuedConnection);
            return;
        }
        QNetworkRequest request(address);
        // Redirects are followed, except from https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(static_cast<int>(cache.m_transferTimeout.count()));
        m_reply = cache.m_network->get(request);
        connect(m_reply, &QNetworkReply::readyRead, this, &Download::write);
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(true); });
    }

    ~Download() override {
        if (m_reply) {
            // Disconnecting first keeps the finished signal that abort() emits from calling
            // finish() on an object that is being destroyed.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
        // m_committed becomes true only after a successful rename, so a failed, aborted or
        // cut-short download removes its partial file here.
        if (!m_committed) {
            m_file.remove();
        }
    }

private:
    void write() {
        const QByteArray chunk = m_reply->readAll();
        // After one short write, the rest of the body is dropped. Aborting makes the reply end
        // with an error, so finish() does not commit.
        if (!m_writeFailed && m_file.write(chunk) != chunk.size()) {
            m_writeFailed = true;
            m_reply->abort();
        }
    }

    void finish(bool transferred) {
        QString localPath;
        if (transferred) {
            // Reads any data that arrived with the finished signal but was not read yet.
            write();
            const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // An empty body counts as a failure, which matches lookup() and fetch(): both treat an
            // empty file as absent.
            const bool complete = m_reply->error() == QNetworkReply::NoError && status >= 200 &&
                                  status < 300 && !m_writeFailed && m_file.flush() && m_file.size() > 0;
            m_reply->disconnect(this);
            m_reply->deleteLater();
            m_reply = nullptr;
            if (complete) {
                localPath = commit();
            }
        }
        // Hands over to the cache, which deletes this object later.
        m_cache.finishDownload(m_key, m_address, localPath);
    }

    // Moves the finished file into place; the empty text when that fails.
    QString commit() {
        const QString target = QDir(m_cache.m_directory).filePath(fileNameFor(m_address));
        m_file.close();
        std::error_code error;
        // The rename replaces a file that is already at the target, so a second completed download
        // of the same address overwrites the first instead of failing.
        std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
        if (error) {
            return {};
        }
        m_committed = true;
        // Marks the new file as just used, so evict() removes older files before it.
        markUsed(target);
        return target;
    }

    MediaCache& m_cache;
    QString m_key;
    QUrl m_address;
    QFile m_file;
    QNetworkReply* m_reply = nullptr;
    bool m_writeFailed = false;
    bool m_committed = false;
};

MediaCache::MediaCache(QString directory, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_network(std::make_unique<QNetworkAccessManager>()) {
    if (m_directory.isEmpty()) {
        m_directory = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                          .filePath(QStringLiteral("media"));
    }
    QDir().mkpath(m_directory);
    // Runs once per cache object, so leftovers are cleaned up only when a cache is created.
    removeStalePartialFiles();
}

MediaCache::~MediaCache() {
    // The downloads go first: they abort their replies, which belong to the network manager.
    const auto downloads = m_downloads;
    // The hash is emptied before any download is deleted, so it never holds a pointer to a deleted
    // object.
    m_downloads.clear();
    qDeleteAll(downloads);
}

MediaCache& MediaCache::shared() {
    static QPointer<MediaCache> instance;
    // The QPointer becomes null when the application object deletes the cache, so a later call
    // creates a new one.
    if (!instance) {
        instance = new MediaCache({}, QCoreApplication::instance());
    }
    return *instance;
}

void MediaCache::setMaxBytes(qint64 bytes) {
    // A negative limit becomes 0, which evicts every cache file.
    m_maxBytes = std::max<qint64>(bytes, 0);
    evict();
}

std::optional<CachedFile> MediaCache::lookup(const QUrl& address) {
    if (!isFetchable(address)) {
        return std::nullopt;
    }
    const QString path = QDir(m_directory).filePath(fileNameFor(address));
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    markUsed(path);
    return CachedFile{address, path};
}

void MediaCache::fetch(const QUrl& address) {
    // The running-download check comes before the disk check, so repeated fetches while a download
    // runs start nothing.
    if (!isFetchable(address) || isFetching(address)) {
        return;
    }
    const QFileInfo existing(QDir(m_directory).filePath(fileNameFor(address)));
    if (existing.isFile() && existing.size() > 0) {
        return;
    }
    const QString key = keyOf(address);
    m_downloads.insert(key, new Download(*this, key, address));
}

bool MediaCache::isFetching(const QUrl& address) const {
    return m_downloads.contains(keyOf(address));
}

QString MediaCache::fileNameFor(const QUrl& address) {
    const QString key = keyOf(address);
    QString name =
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
    static const QRegularExpression extension(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(address.path()).suffix();
    if (extension.match(suffix).hasMatch()) {
        name += QLatin1Char('.') + suffix.toLower();
    }
    return name;
}

void MediaCache::finishDownload(const QString& key, const QUrl& address, const QString& localPath) {
    if (Download* download = m_downloads.take(key)) {
        // deleteLater is used because this call comes from inside Download::finish(); deleting the
        // object now would destroy it in the middle of that call.
        download->deleteLater();
    }
    if (!localPath.isEmpty()) {
        const qint64 size = QFileInfo(localPath).size();
        // Example: with 200 bytes known, a limit of 250 and a 100-byte file completing, 300 is
        // over the limit, so evict() lists the directory and keeps the new file. With a limit of
        // 300, the tally would simply become 300. The first completion always lists, because the
        // tally starts unknown.
        if (m_knownBytes && *m_knownBytes + size <= m_maxBytes) {
            *m_knownBytes += size;
        } else {
            evict(localPath);
        }
    }
    // Reported on a later turn, away from the network stack, so a handler may do anything, deleting the cache
    // too.
    QMetaObject::invokeMethod(
        this,
        [this, address, localPath] {
            if (localPath.isEmpty()) {
                emit fetchFailed(address);
            } else {
                emit fileCached(address, localPath);
            }
        },
        Qt::QueuedConnection);
}

void MediaCache::evict(const QString& keep) {
    // Oldest use first.
    const QFileInfoList files =
        QDir(m_directory).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    QFileInfoList ours;
    for (const QFileInfo& file : files) {
        // Only cache-named files count toward the total, so foreign files never cause eviction and
        // are never removed.
        if (isCacheFileName(file.fileName())) {
            total += file.size();
            ours.append(file);
        }
    }
    for (const QFileInfo& file : std::as_const(ours)) {
        if (total <= m_maxBytes) {
            break;
        }
        // The kept file stays in the total. With a limit of 50 and a kept 100-byte file,
        // m_knownBytes ends at 100, so the next completion lists the directory again.
        if (file.absoluteFilePath() != QFileInfo(keep).absoluteFilePath() &&
            QFile::remove(file.absoluteFilePath())) {
            // A file whose removal fails stays in the total.
            total -= file.size();
        }
    }
    m_knownBytes = total;
}

void MediaCache::removeStalePartialFiles() {
    // Left behind by a process that ended mid-download; a live download of another process touches its file
    // far more often than this.
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList files =
        QDir(QDir(m_directory).filePath(kPartialDirectory)).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        // Only old files are removed, so a partial file that a live cache is still writing
        // survives.
        if (file.lastModified() < staleBefore) {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

} // namespace plyx::media_cache
