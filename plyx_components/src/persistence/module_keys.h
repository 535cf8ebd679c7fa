#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace plyx {

// A JSON object or array as the host sent it. Every message supplies a new one, so two of them are equal
// only when they are the very same value (a kept one), never merely by content.
using SharedJson = std::shared_ptr<const nlohmann::ordered_json>;
using SharedStringList = std::shared_ptr<const QStringList>;

// The five dashboard cards shown when the host names none.
[[nodiscard]] SharedStringList defaultDashboardItems();

// The module's configuration: who the user is, how to reach the backend, which page to start on and how
// the module looks.
struct ModuleKeys {
    QString apiKey;
    QString userId;
    std::optional<qint64> assessmentId;
    bool isAppBarTransparent = false;
    QString fontFamily = QStringLiteral("Montserrat");
    QString primaryColor = QStringLiteral("#3E66B9");
    QString startingPage = QStringLiteral("splash-page");
    QString apiBaseUrl;
    SharedJson textStyles;
    SharedJson colors;
    SharedJson workoutCategories;
    std::optional<qint64> reliefId;
    SharedStringList dashboardItems = defaultDashboardItems();

    // What a configuration message gives; an absent value keeps the old one, except where noted.
    struct Changes {
        QString apiKey; // always replaces
        QString userId; // always replaces
        std::optional<qint64> assessmentId;
        std::optional<bool> isAppBarTransparent;
        std::optional<QString> fontFamily;
        std::optional<QString> primaryColor;
        std::optional<QString> startingPage;
        std::optional<QString> apiBaseUrl;
        SharedJson textStyles;
        SharedJson colors;
        SharedJson workoutCategories; // always replaces
        std::optional<qint64> reliefId;
        SharedStringList dashboardItems; // always replaces
    };
    [[nodiscard]] ModuleKeys copyWith(const Changes& changes) const;

    friend bool operator==(const ModuleKeys&, const ModuleKeys&) = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ModuleKeys"); }
};

// Whom the module's requests are for and where they go: the backend's address, its key and the user. Every
// configuration message brings one, also a message whose settings were to come from the backend and never
// came. Of the three only the user id ends work (see ConfigurationGeneration): a new key or address reaches
// the next request of either client.
struct RequestIdentity {
    QString apiBaseUrl;
    QString apiKey;
    QString userId;
    friend bool operator==(const RequestIdentity&, const RequestIdentity&) = default;
};

} // namespace plyx

template <> struct std::hash<plyx::ModuleKeys> {
    std::size_t operator()(const plyx::ModuleKeys& k) const noexcept;
};
