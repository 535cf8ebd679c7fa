#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace plyx::media_cache {

// A complete file in the cache.
struct CachedFile {
    QUrl address;
    QString localPath;
};

// The shared file cache for remote media (videos, clips).
//
// - Files are named by the SHA-256 (hex) of the address, plus the address's file extension when it is 1 to 5
//   letters or digits; no other part of the address reaches the file system.
// - A download is written under ".partial/" in the cache directory and renamed into place only when complete,
// so
//   lookup() never finds a partial file. A failed download leaves nothing behind and reports nothing but
//   fetchFailed(); the next fetch() tries again. There is one download per address at a time.
// - Least-recently-used files (by modification time, renewed on every hit) are removed once the files
// together
//   are larger than maxBytes(); the file just completed is always kept.
// - Only http and https addresses are fetched or found.
// Everything runs on the thread's event loop; nothing blocks on the network.
class MediaCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultMaxBytes = 500LL * 1024 * 1024;

    // `directory` empty: "media" under QStandardPaths::CacheLocation.
    explicit MediaCache(QString directory = {}, QObject* parent = nullptr);
    ~MediaCache() override;

    // The module's one cache in the default directory, made on first use and owned by the application object.
    static MediaCache& shared();

    [[nodiscard]] const QString& directory() const { return m_directory; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }
    // Removes least-recently-used files at once when the cache is over the new limit.
    void setMaxBytes(qint64 bytes);
    // A download that receives nothing for this long fails (default 30 s).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

    // The complete local file of `address`, or nothing. A hit counts as a use.
    [[nodiscard]] std::optional<CachedFile> lookup(const QUrl& address);
    // Starts downloading `address` into the cache without waiting, unless its file is already there or its
    // download is running.
    void fetch(const QUrl& address);
    [[nodiscard]] bool isFetching(const QUrl& address) const;

    // The name of the file that holds `address`.
    [[nodiscard]] static QString fileNameFor(const QUrl& address);

signals:
    void fileCached(const QUrl& address, const QString& localPath);
    void fetchFailed(const QUrl& address);

private:
    class Download;
    void finishDownload(const QString& key, const QUrl& address, const QString& localPath);
    void evict(const QString& keep = {});
    void removeStalePartialFiles();

    QString m_directory;
    qint64 m_maxBytes = kDefaultMaxBytes;
    std::chrono::milliseconds m_transferTimeout = std::chrono::seconds(30);
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<QString, Download*> m_downloads;
    // The size of the cache's files as the last look at the directory found it, plus the files completed
    // here since; unknown until the first look. While it stays within the limit a completed file adds to it
    // and the directory is not listed again: a page of a thousand pictures would otherwise list it a thousand
    // times. Files another process adds are counted at the next look.
    std::optional<qint64> m_knownBytes;
};

} // namespace plyx::media_cache
