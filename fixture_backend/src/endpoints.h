#pragma once

#include "router.h"

#include <QByteArray>
#include <QDir>

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace plyx::fixture {

// What the backend knows and remembers; shared by its endpoints.
struct BackendState {
    QDir dataDir;
    std::vector<nlohmann::ordered_json> events; // bodies of POST /api/v1/events, in order
    // "http://127.0.0.1:<port>/media", set once the server listens; it replaces "{{MEDIA}}" in the data.
    QString mediaBase;
    // Stored assessment values made from POST /api/v1/assessment_values, in order.
    std::vector<nlohmann::ordered_json> assessmentValues;

    // Reads `name` from the data directory, with every "{{MEDIA}}" replaced by mediaBase; throws
    // std::runtime_error when it is missing or not JSON. The file is read on every call, so a test may
    // change it at any time; it is parsed again only when its bytes differ from the last read.
    const nlohmann::ordered_json& loadJson(const QString& name) const;

private:
    struct Parsed {
        QByteArray text;
        nlohmann::ordered_json value;
    };
    // A map, so a value handed out stays where it is while other files are added.
    mutable std::map<QString, Parsed> parsed_;
};

// A request body as JSON when it parses, otherwise as its raw text (null when empty).
nlohmann::ordered_json bodyAsJson(const QByteArray& body);

// The REST endpoints under /api/v1/ (the caller checks the API key before routing).
void addApiEndpoints(Router& router, BackendState& state);

// GET /media/:file without authorization: the file from mediaDir (the generated media; skipped
// when empty), else from <data>/media.
void addMediaEndpoints(Router& router, const BackendState& state, const QString& mediaDir);

} // namespace plyx::fixture
