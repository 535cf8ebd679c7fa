#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace plyx::state {

// Why a holder that already had a result is loading again.
enum class Reload {
    // Loading for the first time: there is nothing earlier.
    none,
    // Started again on purpose: an `invalidate`, or a notifier moving its own state to loading.
    refresh,
    // Rebuilt because something it watches changed.
    reload,
};

// What a screen keeps showing while its holder loads again. A screen that keeps nothing shows its loading
// view every time; the default keeps the earlier content through a refresh but not through a reload.
struct Keep {
    bool onRefresh = true;
    bool onReload = false;
};

// The one shape of asynchronous state: loading, error or data.
//
// A result survives every reload: while a holder loads again it keeps its previous data or error, flagged
// with the reason (`reloadReason`), and an error keeps the data that came before it. What a screen shows in
// each case is its own choice (`Keep`).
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

    // Loading again for `reason`, keeping this value's data and error.
    [[nodiscard]] AsyncValue reloading(Reload reason) const {
        AsyncValue v = *this;
        v.m_loading = true;
        v.m_reason = (m_value || m_error) ? reason : Reload::none;
        return v;
    }
    // Loading again after an invalidation, keeping this value's data and error.
    [[nodiscard]] AsyncValue refreshing() const { return reloading(Reload::refresh); }

    // This error, keeping the data of `previous` when it had some.
    [[nodiscard]] AsyncValue withPreviousData(const AsyncValue& previous) const {
        AsyncValue v = *this;
        if (!v.m_value && previous.m_value)
            v.m_value = previous.m_value;
        return v;
    }

    [[nodiscard]] bool isLoading() const { return m_loading; }
    // Loading again with an earlier result kept, and why.
    [[nodiscard]] Reload reloadReason() const { return m_loading ? m_reason : Reload::none; }
    [[nodiscard]] bool isRefreshing() const { return reloadReason() == Reload::refresh; }
    [[nodiscard]] bool isReloading() const { return reloadReason() == Reload::reload; }
    [[nodiscard]] bool hasValue() const { return m_value.has_value(); }
    [[nodiscard]] bool hasError() const { return m_error != nullptr; }
    [[nodiscard]] const std::optional<T>& value() const { return m_value; }
    [[nodiscard]] const std::exception_ptr& errorPointer() const { return m_error; }

    // What a screen shows: its loading view unless it keeps the earlier result for this kind of reload; its
    // error view for an error it does not hide behind the loading view; otherwise the data.
    [[nodiscard]] bool showsLoading(Keep keep = {}) const {
        switch (reloadReason()) {
        case Reload::none:
            return m_loading;
        case Reload::refresh:
            return !keep.onRefresh;
        case Reload::reload:
            return !keep.onReload;
        }
        return m_loading;
    }
    [[nodiscard]] bool showsError(Keep keep = {}) const { return m_error != nullptr && !showsLoading(keep); }
    [[nodiscard]] bool showsData(Keep keep = {}) const {
        return m_value.has_value() && !m_error && !showsLoading(keep);
    }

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
        return a.m_loading == b.m_loading && a.m_reason == b.m_reason && a.m_value == b.m_value &&
               a.m_error == b.m_error;
    }

private:
    AsyncValue() = default;
    bool m_loading = true;
    Reload m_reason = Reload::none;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace plyx::state
