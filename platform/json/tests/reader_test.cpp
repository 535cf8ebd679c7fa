/*
 * Tests the strict reader against one parsed sample document through a table of cases: each case's
 * read is turned into text, or into the JsonError text when it throws, and compared with one
 * expected string. Separate tests cover non-object list elements and roots, malformed input whose
 * error must not quote it, numbers too large for a double, the nesting limit, key order and UTF-8
 * in output, and whether the module's document builder yields the same document as the library's
 * parser.
 */
#include "plyx/json/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

using plyx::json::Json;
using plyx::json::JsonError;
using plyx::json::ObjectReader;

// The document every read below looks into.
const Json& sample() {
    // Parsed once and shared by every case. "big" is 2^64-1, just past the signed range, while
    // "max" and "min" are the signed limits themselves, and "whole" is a floating-point value with
    // no fraction.
    static const Json document = plyx::json::parse(R"({
        "name": "Zoë", "count": 12, "ratio": 0.5, "whole": 12.0, "flag": true, "nothing": null,
        "id": "42", "big": 18446744073709551615, "max": 9223372036854775807, "min": -9223372036854775808,
        "theme": {"colors": "red", "radius": 8, "inner": {"size": "large"}},
        "tags": ["a", "b"], "mixed": ["a", 1], "nums": [1, 2.5], "items": [{"x": 1}, {"x": "one"}], "loose": [{"x": 1}, 3]
    })");
    return document;
}

// The case name also becomes the test name, through the generator given to
// INSTANTIATE_TEST_SUITE_P.
struct ReadCase {
    const char* name;
    std::function<QString(const ObjectReader&)> read; // the value read, as text
    const char* expected;                             // that text, or the exact error text
};

// QString needs its own overload, since QString::number takes only numbers.
QString show(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("<none>");
}
template <typename T> QString show(const std::optional<T>& value) {
    return value ? QString::number(*value) : QStringLiteral("<none>");
}

// An error case passes only when the read throws with exactly the expected text, so each one also
// pins down the path format and the kind names.
const ReadCase kReadCases[] = {
    {"text", [](auto& r) { return r.text("name"); }, "Zoë"},
    {"absent optional text", [](auto& r) { return show(r.optText("missing")); }, "<none>"},
    {"null optional text", [](auto& r) { return show(r.optText("nothing")); }, "<none>"},
    {"null required text", [](auto& r) { return r.text("nothing"); }, "nothing: required value is missing"},
    {"absent required text", [](auto& r) { return r.text("missing"); }, "missing: required value is missing"},
    {"integer is not text", [](auto& r) { return show(r.optText("count")); },
     "count: expected a string, got an integer"},
    {"integer", [](auto& r) { return QString::number(r.integer("count")); }, "12"},
    {"id sent as text is not an integer", [](auto& r) { return show(r.optInt("id")); },
     "id: expected an integer, got a string"},
    {"12.0 is not an integer", [](auto& r) { return show(r.optInt("whole")); },
     "whole: expected an integer, got a floating-point number"},
    {"unsigned beyond 64 signed bits", [](auto& r) { return show(r.optInt("big")); },
     "big: integer out of range"},
    {"largest integer", [](auto& r) { return show(r.optInt("max")); }, "9223372036854775807"},
    {"smallest integer", [](auto& r) { return show(r.optInt("min")); }, "-9223372036854775808"},
    {"number takes a fraction", [](auto& r) { return show(r.optNumber("ratio")); }, "0.5"},
    {"number takes an integer", [](auto& r) { return show(r.optNumber("count")); }, "12"},
    {"text is not a number", [](auto& r) { return show(r.optNumber("id")); },
     "id: expected a number, got a string"},
    {"boolean", [](auto& r) { return r.boolean("flag") ? QStringLiteral("true") : QStringLiteral("false"); },
     "true"},
    {"integer is not a boolean", [](auto& r) { return show(r.optBool("count")); },
     "count: expected a boolean, got an integer"},
    {"nested path in errors", [](auto& r) { return show(r.object("theme").optInt("colors")); },
     "theme.colors: expected an integer, got a string"},
    {"two levels deep", [](auto& r) { return show(r.object("theme").object("inner").optInt("size")); },
     "theme.inner.size: expected an integer, got a string"},
    {"text is not an object", [](auto& r) { return r.object("theme").object("colors").text("x"); },
     "theme.colors: expected an object, got a string"},
    {"optional object absent", [](auto& r) { return r.optObject("nothing") ? "object" : "<none>"; },
     "<none>"},
    {"array is not an object", [](auto& r) { return r.optObject("tags") ? "object" : "<none>"; },
     "tags: expected an object, got an array"},
    {"object is not an array", [](auto& r) { return r.optArray("theme") ? "array" : "<none>"; },
     "theme: expected an array, got an object"},
    {"text list", [](auto& r) { return r.optTextList("tags")->join(QLatin1Char(',')); }, "a,b"},
    {"text list element of another kind",
     [](auto& r) { return r.optTextList("mixed")->join(QLatin1Char(',')); },
     "mixed[1]: expected a string, got an integer"},
    {"integer list element with a fraction",
     [](auto& r) { return show(std::optional(r.optIntList("nums")->size())); },
     "nums[1]: expected an integer, got a floating-point number"},
    {"object list element errors carry the index",
     [](auto& r) {
         // The loop stops at the first element whose "x" is not an integer, so the case expects
         // the error text rather than a joined list.
         QStringList xs;
         for (const auto& item : r.objectList("items")) {
             xs << QString::number(item.integer("x"));
         }
         return xs.join(QLatin1Char(','));
     },
     "items[1].x: expected an integer, got a string"},
};

// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadTable : public testing::TestWithParam<ReadCase> {};

// A result and an error are compared the same way, as one string.
TEST_P(ReadTable, readsOrFailsWithThePathInTheText) {
    const ReadCase& c = GetParam();
    const ObjectReader reader(sample());
    QString outcome;
    try {
        outcome = c.read(reader);
    } catch (const JsonError& error) {
        outcome = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(outcome.toStdString(), std::string(c.expected));
}

// Test names may only hold letters, digits and underscores, so "12.0 is not an integer" becomes
// "12_0_is_not_an_integer".
INSTANTIATE_TEST_SUITE_P(Reader, ReadTable, testing::ValuesIn(kReadCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

// Reaching FAIL means a non-object element was accepted; the expected text shows the element index
// in the path.
TEST(Reader, objectListRejectsNonObjectElement) {
    const ObjectReader reader(sample());
    try {
        (void)reader.optObjectList("loose");
        FAIL() << "a number element was accepted";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "loose[1]: expected an object, got an integer");
    }
}

// With no path the error starts with "value"; with "result" it starts with that path.
TEST(Reader, rootThatIsNotAnObjectIsRefused) {
    EXPECT_THROW(ObjectReader(Json::array()), JsonError);
    try {
        ObjectReader(Json(3), QStringLiteral("result"));
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "result: expected an object, got an integer");
    }
}

// The inputs cover a missing value, empty input, trailing content, an invalid UTF-8 byte and an
// unterminated string; each must fail with a position only, never quoting the input.
TEST(Parse, malformedInputIsAJsonError) {
    for (const QByteArray& input : {QByteArray("{\"a\": }"), QByteArray(""), QByteArray("{\"a\": 1} x"),
                                    QByteArray("\"\xff\""), QByteArray("{\"apiKey\": \"s3cret")}) {
        try {
            (void)plyx::json::parse(input);
            ADD_FAILURE() << "accepted " << input.toStdString();
        } catch (const JsonError& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.starts_with("malformed JSON at byte ")) << text;
            // The input never shows in the error: it may hold a secret.
            EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
            EXPECT_EQ(text.find("apiKey"), std::string::npos) << text;
        }
    }
}

// A positive and a negative overflow both map to the same text, with no number quoted.
TEST(Parse, numberBeyondDoubleIsAJsonError) {
    for (const QByteArray& input : {QByteArray(R"({"a": 1e400})"), QByteArray("[-1E+999]")}) {
        try {
            (void)plyx::json::parse(input);
            ADD_FAILURE() << "accepted " << input.toStdString();
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), "malformed JSON: number out of range");
        }
    }
}

TEST(Parse, nestingIsLimited) {
    // Even levels open an array and odd levels an object with key "k", closed in reverse order:
    // depth 3 gives [{"k":[ followed by the inner text and then ]}].
    const auto nested = [](int depth, const char* inner = "") {
        QByteArray text;
        for (int i = 0; i < depth; ++i)
            text += (i % 2 ? "{\"k\":" : "[");
        text += inner;
        for (int i = depth - 1; i >= 0; --i)
            text += (i % 2 ? "}" : "]");
        return text;
    };
    // The limit itself parses, one more level does not; brackets inside strings do not count.
    EXPECT_NO_THROW((void)plyx::json::parse(nested(plyx::json::kMaxDepth, "1")));
    // The brackets inside the string literal do not count toward the depth.
    EXPECT_NO_THROW((void)plyx::json::parse(nested(plyx::json::kMaxDepth, R"("[[[{{{\"[[[")")));
    for (const QByteArray& input :
         {nested(plyx::json::kMaxDepth + 1, "1"), QByteArray(100000, '['), nested(100000)}) {
        try {
            (void)plyx::json::parse(input);
            ADD_FAILURE() << "accepted " << input.size() << " bytes of nesting";
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), "malformed JSON: nested deeper than 64 levels");
        }
    }
}

// The output keeps "b" before "a" and writes "é" as UTF-8 rather than as an escape.
TEST(Parse, keepsKeyOrderAndUtf8) {
    const Json value = plyx::json::parse(QByteArray(R"({"b": 1, "a": "é"})"));
    EXPECT_EQ(plyx::json::dump(value), QByteArray(R"({"b":1,"a":"é"})"));
    EXPECT_EQ(ObjectReader(value).text("a"), QStringLiteral("é"));
}

} // namespace

namespace {

// The module builds parsed documents itself; each must come out as the library's own parser makes it, with
// keys in the order of their first appearance and a repeated key holding its last value.
TEST(Parse, buildsTheSameDocumentAsTheLibrary) {
    // The documents cover nested empty containers, a repeated key, both integer extremes,
    // floating-point values, scalar roots and string escapes including a surrogate pair.
    const std::vector<QByteArray> documents{
        R"({"b": {"x": [1, {"y": null}], "w": {}}, "a": [], "c": [[], [{}], "t"], "d": -3})",
        R"({"k": 1, "j": {"deep": [true]}, "k": {"again": 2}, "z": false})",
        R"([{"id": 18446744073709551615}, {"id": -9223372036854775808}, {"n": 1.5e-3, "m": 12.0}])",
        R"("text")",
        R"(42)",
        R"(null)",
        R"({"s": "line\nbreak \u00e9 \ud83d\ude00", "e": ""})",
    };
    for (const QByteArray& text : documents) {
        const Json ours = plyx::json::parse(text);
        const Json theirs = Json::parse(text.cbegin(), text.cend());
        // Comparing the dumped text as well as the values also checks the key order of the two
        // documents.
        EXPECT_EQ(ours, theirs) << text.toStdString();
        EXPECT_EQ(plyx::json::dump(ours), plyx::json::dump(theirs)) << text.toStdString();
    }
    // The repeated key keeps its first position and takes its later value.
    const Json repeated = plyx::json::parse(R"({"k": 1, "j": 2, "k": 3})");
    EXPECT_EQ(plyx::json::dump(repeated), QByteArray(R"({"k":3,"j":2})"));
}

} // namespace
