#pragma once

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace plyx::api {

class PlyxApi;

class ConfigurationResource {
public:
    explicit ConfigurationResource(PlyxApi& client)
        : m_client(client) {}

    // GET /api/v1/sdk_configuration: the "result" object itself, or none when the backend answers 404.
    [[nodiscard]] QCoro::Task<std::optional<nlohmann::ordered_json>> getConfiguration();

    // The same, with the "result" object read by `read` as a part of reading the answer: an object that
    // `read` refuses (it throws) makes the answer unreadable, which is logged once, as every unreadable
    // answer is ("unreadable answer: " and the reason), and throws ApiClientError in the invalid-response
    // form. None when the backend answers 404.
    template <typename Read>
    [[nodiscard]] QCoro::Task<std::optional<std::invoke_result_t<Read&, const nlohmann::ordered_json&>>>
    getConfiguration(Read read) {
        std::optional<std::invoke_result_t<Read&, const nlohmann::ordered_json&>> value;
        const bool found = co_await readObject(
            [&read, &value](const nlohmann::ordered_json& result) { value.emplace(read(result)); });
        if (!found)
            co_return std::nullopt;
        co_return value;
    }

private:
    // Sends the request and hands the "result" object to `read` while the answer is read; false on 404.
    [[nodiscard]] QCoro::Task<bool> readObject(std::function<void(const nlohmann::ordered_json&)> read);

    PlyxApi& m_client;
};

} // namespace plyx::api
