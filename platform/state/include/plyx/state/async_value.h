#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace plyx::state {

// The one shape of asynchronous state: loading, error or data.
//
// While a holder reloads after an invalidation it is loading *and* keeps the previous data or error
// (`isRefreshing`), so screens can keep showing what they had. When it loads because something it watches
// changed, the previous result is dropped and the holder is plainly loading.
template <class T> class AsyncValue {
public:
    static AsyncValue loading() { return AsyncValue{}; }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.m_loading = false;
        v.m_value.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue v;
        v.m_loading = false;
        v.m_error = std::move(error);
        return v;
    }

    // Loading again, keeping this value's data or error visible.
    [[nodiscard]] AsyncValue refreshing() const {
        AsyncValue v = *this;
        v.m_loading = true;
        return v;
    }

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isRefreshing() const {
        return m_loading && (m_value.has_value() || m_error != nullptr);
    }
    [[nodiscard]] bool hasValue() const { return m_value.has_value(); }
    [[nodiscard]] bool hasError() const { return m_error != nullptr; }
    [[nodiscard]] const std::optional<T>& value() const { return m_value; }
    [[nodiscard]] const std::exception_ptr& errorPointer() const { return m_error; }

    // What a screen shows: the loading view only when there is nothing earlier to keep showing.
    [[nodiscard]] bool showsLoading() const { return m_loading && !isRefreshing(); }
    [[nodiscard]] bool showsError() const { return m_error != nullptr && !showsLoading(); }

    // Text of the error, for logs; screens never show it.
    [[nodiscard]] std::string errorText() const {
        if (!m_error)
            return {};
        try {
            std::rethrow_exception(m_error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }

    friend bool operator==(const AsyncValue& a, const AsyncValue& b) {
        return a.m_loading == b.m_loading && a.m_value == b.m_value && a.m_error == b.m_error;
    }

private:
    AsyncValue() = default;
    bool m_loading = true;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace plyx::state
