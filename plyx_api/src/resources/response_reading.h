#pragma once

// How every resource operation reads its response: exact status check, then the "result" member of the JSON
// body.

#include "api_client_error.h"
#include "api_http.h"

#include <plyx/json/reader.h>

#include <QCoroTask>
#include <QList>

#include <exception>
#include <optional>
#include <type_traits>

namespace plyx::api {

enum class NotFound { IsAnError, MeansNone };

// True on 200. False on 404 where that means "none". Any other status is a failed request: it is logged once
// (method, path, status and time taken, as the transport gave them in the response) and throws
// ApiClientError in the status form.
bool checkStatus(const Response& response, const QString& operation, NotFound notFound = NotFound::IsAnError);

// The one warning of an answer with an accepted status that cannot be read (method, path, time taken and the
// reader's reason, never the body), under "plyx.api".
void logUnreadableAnswer(const Response& response, const std::exception& error);

// Decodes the body, parses it and hands its "result" member (null when absent) to `convert`. A decoding
// failure throws DecodingError; any failure after it throws ApiClientError in the invalid-response form,
// whose text gives the body's length only. Either is logged once (logUnreadableAnswer).
template <typename Convert>
auto readResult(const Response& response, const QString& operation, Convert&& convert) {
    QString text;
    try {
        text = decodeBodyText(response);
    } catch (const DecodingError& error) {
        logUnreadableAnswer(response, error);
        throw;
    }
    try {
        const json::Json document = json::parse(text.toUtf8());
        const json::Json& top = json::requireObject(document);
        static const json::Json absent;
        const auto result = top.find("result");
        return convert(result == top.end() ? absent : *result);
    } catch (const std::exception& error) {
        logUnreadableAnswer(response, error);
        throw ApiClientError::invalidResponse(operation, response.body.size());
    }
}

// Converters of "result" for the record readers: an array whose elements are all objects of the record, or
// one object of the record. Error paths start at "result".
template <typename Record> QList<Record> resultList(const json::Json& result) {
    QList<Record> records;
    for (const json::ObjectReader& element : json::objectList(result, QStringLiteral("result"))) {
        records.append(Record::fromJson(element.json(), element.path()));
    }
    return records;
}

template <typename Record> Record resultRecord(const json::Json& result) {
    return Record::fromJson(result, QStringLiteral("result"));
}

// The shapes of resource operations. Each takes the request already started and keeps only its own arguments,
// so the resource and its client may go away while the request runs.

// A submission: only 200 is accepted and the body is not read.
QCoro::Task<void> expectOk(QCoro::Task<Response> request, QString operation);

// A read that yields a result on 200; every other status is an error.
template <typename Convert>
QCoro::Task<std::invoke_result_t<Convert&, const json::Json&>>
readRequired(QCoro::Task<Response> request, QString operation, Convert convert) {
    const Response response = co_await request;
    checkStatus(response, operation);
    co_return readResult(response, operation, convert);
}

// A single-record read where 404 means none.
template <typename Convert>
QCoro::Task<std::optional<std::invoke_result_t<Convert&, const json::Json&>>>
readOptional(QCoro::Task<Response> request, QString operation, Convert convert) {
    const Response response = co_await request;
    if (!checkStatus(response, operation, NotFound::MeansNone)) {
        co_return std::nullopt;
    }
    co_return readResult(response, operation, convert);
}

} // namespace plyx::api
