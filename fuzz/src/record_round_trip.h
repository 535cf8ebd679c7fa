#pragma once

// The check every record reader gets: read the value (succeed or fail with one of the reader's error kinds);
// when it reads, the writer's output must read again and write the very same JSON.

#include "fuzz_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plyx::fuzz {

// A reader and writer pair over JSON; `read` gives the written form of what it read.
struct RecordCheck {
    const char* name;
    std::function<json::Json(const json::Json&)> readAndWrite;
};

template <class Record> RecordCheck recordCheck(const char* name) {
    return {name, [](const json::Json& value) {
                return Record::fromJson(value, QStringLiteral("value")).toJson();
            }};
}

template <class... Expected> void checkRoundTrip(const RecordCheck& check, const json::Json& value) {
    json::Json written;
    if (!succeedsOrThrows<Expected...>(check.name, [&] { written = check.readAndWrite(value); })) {
        return;
    }
    json::Json again;
    mustSucceed(check.name, [&] { again = check.readAndWrite(written); });
    if (again != written) {
        finding(std::string(check.name) + ": the written form does not read back the same: " +
                shown(written) + " then " + shown(again));
    }
}

// Input: a selector byte picking the check, then a JSON text. `Expected` are the error kinds the readers may
// throw.
template <class... Expected>
int runRecordChecks(const std::vector<RecordCheck>& checks, const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    Input input(data, size);
    const RecordCheck& check = checks[input.byte() % checks.size()];
    json::Json value;
    if (succeedsOrThrows<json::JsonError>("json::parse", [&] { value = json::parse(input.rest()); })) {
        checkRoundTrip<Expected...>(check, value);
    }
    return 0;
}

} // namespace plyx::fuzz
