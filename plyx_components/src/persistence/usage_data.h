#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace plyx {

// What the user did while the module was open; handed to the host when the user leaves.
struct UsageData {
    qint64 assessmentsStarted = 0;
    qint64 assessmentsSubmitted = 0;
    qint64 exercisesViewed = 0; // never counted: always reported as 0
    qint64 workoutsStarted = 0;
    qint64 workoutsCompleted = 0;

    struct Changes {
        std::optional<qint64> assessmentsStarted = std::nullopt;
        std::optional<qint64> assessmentsSubmitted = std::nullopt;
        std::optional<qint64> workoutsStarted = std::nullopt;
        std::optional<qint64> workoutsCompleted = std::nullopt;
    };
    [[nodiscard]] UsageData copyWith(const Changes& c) const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    // The text sent to the host with "receiveResult".
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const UsageData&, const UsageData&) = default;
};

} // namespace plyx

template <> struct std::hash<plyx::UsageData> {
    std::size_t operator()(const plyx::UsageData& u) const noexcept;
};
