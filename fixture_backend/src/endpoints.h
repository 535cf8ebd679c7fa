#pragma once

#include "router.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <vector>

namespace plyx::fixture {

// What the backend knows and remembers; shared by its endpoints.
struct BackendState {
  QDir dataDir;
  std::vector<nlohmann::ordered_json> events;  // bodies of POST /api/v1/events, in order

  // Reads `name` from the data directory; throws std::runtime_error when it is missing or not JSON.
  nlohmann::ordered_json loadJson(const QString& name) const;
};

// A request body as JSON when it parses, otherwise as its raw text (null when empty).
nlohmann::ordered_json bodyAsJson(const QByteArray& body);

// The REST endpoints under /api/v1/ (the caller checks the API key before routing).
void addApiEndpoints(Router& router, BackendState& state);

// GET /media/:file, served from <data>/media without authorization.
void addMediaEndpoints(Router& router, const BackendState& state);

}  // namespace plyx::fixture
