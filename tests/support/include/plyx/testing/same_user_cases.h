#pragma once

// The messages that keep the user, as rows of a parameterised GoogleTest suite.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace plyx::testing {

// A configuration message for the user already in force: with the key the test started with, with another
// key, or with the same backend at another address (its base URL with `addressEnd` appended).
struct SameUserCase {
    const char* name;
    const char* apiKey;
    const char* addressEnd;
    friend void PrintTo(const SameUserCase& c, std::ostream* out) { *out << c.name; }
};

// The three rows, for a test whose backend starts with `startingKey`.
inline auto sameUserCases(const char* startingKey) {
    return ::testing::Values(SameUserCase{"TheSameKeys", startingKey, ""},
                             SameUserCase{"AnotherKey", "refreshed-key", ""},
                             SameUserCase{"AnotherAddress", startingKey, "/"});
}

// Names a row's test after the row.
inline std::string sameUserCaseName(const ::testing::TestParamInfo<SameUserCase>& info) {
    return info.param.name;
}

} // namespace plyx::testing
