/*
 * Reads, writes and hashes the relief flow's answer and the page it points to. The page type
 * travels as one of the texts in kTypeTexts, and both pageTypeFromJson and pageTypeText search
 * that table, so a new PageType needs a row there before it can be read or written. ReliefResponse
 * reads the node and the page as optional, and its toJson writes null for each one that is absent.
 */
#include "models/relief_response.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace plyx::api {

namespace {

using records::Json;

constexpr std::array<std::pair<PageType, const char*>, 3> kTypeTexts = {{
    {PageType::assessment, "Assessment"},
    {PageType::prescription, "Prescription"},
    {PageType::infographic, "Infographic"},
}};

} // namespace

PageType pageTypeFromJson(const Json& value, const QString& path) {
    const QString text = json::readText(value, path);
    for (const auto& [type, typeText] : kTypeTexts) {
        if (text == QLatin1String(typeText)) {
            return type;
        }
    }
    // The text itself stays out: error texts go into logs, and a backend may echo anything it was sent.
    throw std::invalid_argument((path + QStringLiteral(": unknown page type")).toStdString());
}

QString pageTypeText(PageType type) {
    for (const auto& [candidate, typeText] : kTypeTexts) {
        if (candidate == type) {
            return QLatin1String(typeText);
        }
    }
    // Reached only for a PageType that has no row in kTypeTexts; pageTypeFromJson would reject the
    // empty text if it were read back.
    return {};
}

Page Page::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    // A missing "type" is passed on as a null Json, so pageTypeFromJson reports it under the key's
    // own path.
    static const Json absent;
    const Json* type = r.find("type");
    Page page;
    page.type = pageTypeFromJson(type ? *type : absent, r.pathOf("type"));
    page.id = r.integer("id");
    return page;
}

Json Page::toJson() const {
    Json object = Json::object();
    object["type"] = records::text(pageTypeText(type));
    object["id"] = id;
    return object;
}

size_t qHash(const Page& page, size_t seed) {
    return qHashMulti(seed, static_cast<int>(page.type), page.id);
}

ReliefResponse ReliefResponse::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    ReliefResponse response;
    response.nodeId = r.optInt("node_id");
    if (const std::optional<json::ObjectReader> page = r.optObjectReader("page")) {
        response.page = Page::fromJson(page->json(), page->path());
    }
    return response;
}

Json ReliefResponse::toJson() const {
    Json object = Json::object();
    object["node_id"] = records::orNull(nodeId);
    object["page"] = page ? page->toJson() : Json(nullptr);
    return object;
}

size_t qHash(const ReliefResponse& response, size_t seed) {
    // Both the has-value flag and the page's hash go in, so no page and a default page hash
    // differently; an absent page adds 0.
    return qHashMulti(seed, records::hashable(response.nodeId), response.page.has_value(),
                      response.page ? qHash(*response.page) : size_t{0});
}

} // namespace plyx::api
