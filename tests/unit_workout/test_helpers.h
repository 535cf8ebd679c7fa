#pragma once

#include <plyx/json/reader.h>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

namespace plyx::workout::testing {

using json::Json;

// The text of the error `f` throws, or "<no error>".
template <class F> std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no error>";
}

// One change to a valid fixture and what reading the result gives: an exact error text, or the value the
// writer gives back at `pointer` (for defaults and conversions).
struct Mutation {
    std::string pointer{};       // JSON pointer of the changed member, e.g. "/exercises/0/reps"
    std::optional<Json> value{}; // the new value; nothing removes the member
    std::string error{};         // the exact error text; empty when the reading succeeds
    Json written = nullptr;      // on success: what the writer gives at `pointer`
};

inline Json mutated(Json input, const Mutation& row) {
    const Json::json_pointer pointer(row.pointer);
    if (row.value) {
        input[pointer] = *row.value;
    } else {
        input[pointer.parent_pointer()].erase(pointer.back());
    }
    return input;
}

template <class Record> void checkMutations(const Json& fixture, const std::vector<Mutation>& rows) {
    // The fixture itself must read, or every row proves nothing.
    ASSERT_EQ(errorOf([&] { (void)Record::fromJson(fixture); }), "<no error>");
    for (const Mutation& row : rows) {
        SCOPED_TRACE(row.pointer + " = " + (row.value ? row.value->dump() : std::string("<absent>")));
        const Json input = mutated(fixture, row);
        if (!row.error.empty()) {
            EXPECT_EQ(errorOf([&] { (void)Record::fromJson(input); }), row.error);
        } else {
            Json written;
            EXPECT_EQ(errorOf([&] { written = Record::fromJson(input).toJson(); }), "<no error>");
            EXPECT_EQ(written.value(Json::json_pointer(row.pointer), Json("<missing>")), row.written);
        }
    }
}

} // namespace plyx::workout::testing
