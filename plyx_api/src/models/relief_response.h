#pragma once

// The relief flow's answer: the node reached and the page to show there.

#include "models/record_id.h"
#include "models/record_support.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace plyx::api {

enum class PageType { assessment, prescription, infographic };

// "Assessment", "Prescription" or "Infographic", matched exactly. Throws std::invalid_argument for any other
// text, and json::JsonError for none or another JSON kind.
[[nodiscard]] PageType pageTypeFromJson(const json::Json& value, const QString& path);
[[nodiscard]] QString pageTypeText(PageType type);

// The page of the relief flow to show next.
struct Page {
    Q_GADGET
    // The index of the page type (0 assessment, 1 prescription, 2 infographic).
    Q_PROPERTY(int type READ typeIndex CONSTANT)
    Q_PROPERTY(QString id READ idText CONSTANT)

public:
    PageType type = PageType::assessment;
    qint64 id = 0; // the assessment or prescribed exercise to show

    [[nodiscard]] static Page fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("Page"); }
    [[nodiscard]] int typeIndex() const { return static_cast<int>(type); }
    [[nodiscard]] QString idText() const { return api::idText(id); }

    friend bool operator==(const Page&, const Page&) = default;
};

[[nodiscard]] size_t qHash(const Page& page, size_t seed = 0);

// The answer of the next-page request. The flow has ended when there is no node.
struct ReliefResponse {
    Q_GADGET
    Q_PROPERTY(QVariant nodeId READ nodeIdValue CONSTANT)
    Q_PROPERTY(bool hasPage READ hasPage CONSTANT)
    Q_PROPERTY(plyx::api::Page page READ pageOrDefault CONSTANT)

public:
    std::optional<qint64> nodeId;
    std::optional<Page> page;

    [[nodiscard]] static ReliefResponse fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("ReliefResponse"); }

    [[nodiscard]] QVariant nodeIdValue() const { return idTextOrNone(nodeId); }
    [[nodiscard]] bool hasPage() const { return page.has_value(); }
    [[nodiscard]] Page pageOrDefault() const { return page.value_or(Page{}); }

    friend bool operator==(const ReliefResponse&, const ReliefResponse&) = default;
};

[[nodiscard]] size_t qHash(const ReliefResponse& response, size_t seed = 0);

} // namespace plyx::api

PLYX_API_STD_HASH(plyx::api::Page);
PLYX_API_STD_HASH(plyx::api::ReliefResponse);
