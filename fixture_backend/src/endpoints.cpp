#include "endpoints.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace plyx::fixture {

using nlohmann::ordered_json;

ordered_json BackendState::loadJson(const QString& name) const {
  QFile file(dataDir.filePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("data file missing: " + name.toStdString());
  }
  ordered_json value = ordered_json::parse(file.readAll().toStdString(), nullptr, false);
  if (value.is_discarded()) throw std::runtime_error("data file is not JSON: " + name.toStdString());
  return value;
}

ordered_json bodyAsJson(const QByteArray& body) {
  if (body.isEmpty()) return nullptr;
  ordered_json value = ordered_json::parse(body.toStdString(), nullptr, false);
  if (value.is_discarded()) return body.toStdString();
  return value;
}

void addApiEndpoints(Router& router, BackendState& state) {
  router.add("GET", "/api/v1/sdk_configuration", [&state](const Request&) {
    return Reply::result(state.loadJson("sdk_configuration.json"));
  });

  router.add("POST", "/api/v1/events", [&state](const Request& request) {
    state.events.push_back(bodyAsJson(request.body));
    return Reply::result(nullptr);
  });
}

namespace {

QByteArray mediaType(const QString& fileName) {
  static const QHash<QString, QByteArray> types = {
      {"svg", "image/svg+xml"}, {"png", "image/png"},       {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},   {"gif", "image/gif"},       {"webp", "image/webp"},
      {"mp4", "video/mp4"},     {"mp3", "audio/mpeg"},      {"json", "application/json"},
      {"txt", "text/plain; charset=utf-8"},
  };
  return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

}  // namespace

void addMediaEndpoints(Router& router, const BackendState& state) {
  router.add("GET", "/media/:file", [&state](const Request& request) {
    const QString name = request.params.value("file");
    if (name.contains("..") || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) {
      return Reply::error(400, "invalid media path");
    }
    const QDir mediaDir(state.dataDir.filePath("media"));
    QFile file(mediaDir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return Reply::error(404, "not found");
    Reply reply;
    reply.contentType = mediaType(name);
    reply.body = file.readAll();
    return reply;
  });
}

}  // namespace plyx::fixture
