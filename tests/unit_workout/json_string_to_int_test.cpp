/*
 * Checks jsonStringToInt, which reads an integer from a JSON number or a JSON string and writes it
 * back as decimal text. Numbers are cut toward zero. Strings are trimmed and may carry a sign and
 * a 0x prefix. Text that is not a whole number, or that overflows qint64, reads as 0. Null,
 * booleans, arrays, objects and numbers beyond qint64 raise an error instead, prefixed with the
 * key name passed in.
 */
#include "utils/json_string_to_int.h"

#include "test_helpers.h"

#include <gtest/gtest.h>

namespace plyx {
namespace {

using json::Json;
using workout::testing::errorOf;

TEST(JsonStringToIntTest, ReadsNumbersAndTexts) {
    struct Row {
        Json input;
        qint64 expected;
    };
    // Text out of range gives 0 rather than an error, unlike an out-of-range number in the next
    // test. For example, "9223372036854775808" is one past the qint64 maximum and reads as 0,
    // while "-9223372036854775808" is exactly the minimum and is kept.
    const std::vector<Row> rows = {
        {42, 42},
        {42.0, 42},
        {7.9, 7},
        {-7.9, -7},
        {0, 0},
        {"42", 42},
        {" 42 ", 42},
        {"\t\n42\r\n", 42},
        {"+42", 42},
        {"-42", -42},
        {"0x2A", 42},
        {"0X2a", 42},
        {"-0x2A", -42},
        {"+0x2a", 42},
        {"012", 12}, // decimal, never octal
        {"0x", 0},
        {"0x-1", 0},
        {"x2A", 0},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"12a", 0},
        {"4.2", 0},
        {"1e3", 0},
        {"4 2", 0},
        {"+-4", 0},
        {"--4", 0},
        {"+", 0},
        {"٤٢", 0}, // digits of another script are not digits here
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 0},
        {"0x7fffffffffffffff", 9223372036854775807LL},
        {"0x8000000000000000", 0},
        {"-0x8000000000000000", std::numeric_limits<qint64>::min()},
        {"99999999999999999999", 0},
        {-9223372036854775807LL - 1, std::numeric_limits<qint64>::min()},
    };
    for (const Row& row : rows) {
        // The dump of the input tags any failure, so the failing row can be told apart inside the
        // loop.
        SCOPED_TRACE(row.input.dump());
        EXPECT_EQ(jsonStringToInt.fromJson(row.input), row.expected);
    }
}

TEST(JsonStringToIntTest, RefusesOtherKinds) {
    struct Row {
        Json input;
        std::string error;
    };
    // A string gives no error here, so these rows are the kinds that do: non-numbers, and numbers
    // beyond qint64 such as 1e19 or 2^64 - 1 held as unsigned.
    const std::vector<Row> rows = {
        {nullptr, "exercise_id: expected a number or a string, got null"},
        {true, "exercise_id: expected a number or a string, got a boolean"},
        {Json::array({42}), "exercise_id: expected a number or a string, got an array"},
        {Json::object(), "exercise_id: expected a number or a string, got an object"},
        {1e19, "exercise_id: integer out of range"},
        {18446744073709551615ULL, "exercise_id: integer out of range"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.dump());
        // The second argument becomes the prefix of the message, which is how the error names its
        // field.
        EXPECT_EQ(errorOf([&] { (void)jsonStringToInt.fromJson(row.input, QStringLiteral("exercise_id")); }),
                  row.error);
    }
}

TEST(JsonStringToIntTest, WritesDecimalText) {
    // The result is a JSON string, not a JSON number, for every value down to the qint64 minimum.
    EXPECT_EQ(jsonStringToInt.toJson(42), Json("42"));
    EXPECT_EQ(jsonStringToInt.toJson(-7), Json("-7"));
    EXPECT_EQ(jsonStringToInt.toJson(0), Json("0"));
    EXPECT_EQ(jsonStringToInt.toJson(std::numeric_limits<qint64>::min()), Json("-9223372036854775808"));
}

} // namespace
} // namespace plyx
