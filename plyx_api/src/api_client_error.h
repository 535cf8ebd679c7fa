#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

namespace plyx::api {

// The one error of the backend client's resources: a status the operation does not accept, or a body that
// cannot be read. Its text is `message`, which what() also returns.
//
// The text never quotes the response body, only its length: backends echo what they were sent, the API key
// and credentials included, and the text goes into logs.
class ApiClientError : public std::runtime_error {
public:
    explicit ApiClientError(const QString& message);

    // `<operation> returned status <status> with the following response: (<n> bytes)`
    [[nodiscard]] static ApiClientError statusError(const QString& operation, int status,
                                                    qsizetype bodyBytes);
    // `<operation> returned invalid response (<n> bytes)`
    [[nodiscard]] static ApiClientError invalidResponse(const QString& operation, qsizetype bodyBytes);

    // The error prints as its type name alone; its text is `message`.
    [[nodiscard]] QString toString() const { return QStringLiteral("ApiClientError"); }

    // The refused status for the status form (a failed request, which has been logged already); none for
    // the invalid-response form.
    [[nodiscard]] std::optional<int> status() const { return m_status; }

    QString message;

private:
    std::optional<int> m_status;
};

} // namespace plyx::api
