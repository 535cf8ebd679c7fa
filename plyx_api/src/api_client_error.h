#pragma once

#include <QString>

#include <stdexcept>

namespace plyx::api {

// The one error of the backend client's resources: a status the operation does not accept, or a body that
// cannot be read. Its text is `message`, which what() also returns.
class ApiClientError : public std::runtime_error {
public:
    explicit ApiClientError(const QString& message);

    // `<operation> returned status <status> with the following response: "<body>"`
    [[nodiscard]] static ApiClientError statusError(const QString& operation, int status,
                                                    const QString& bodyText);
    // `<operation> returned invalid response "<body>"`
    [[nodiscard]] static ApiClientError invalidResponse(const QString& operation, const QString& bodyText);

    // The error prints as its type name alone; its text is `message`.
    [[nodiscard]] QString toString() const { return QStringLiteral("ApiClientError"); }

    QString message;
};

} // namespace plyx::api
