#include "services/configuration_intake.h"

#include <plyx/json/reader.h>

namespace plyx {

namespace {

using json::Json;
using json::ObjectReader;

SharedJson shared(Json value) {
    return std::make_shared<const Json>(std::move(value));
}

// No "theme" sets colours and text styles back to their defaults; inside a present "theme" a missing
// "colors" or "text_styles" keeps the previous one.
void readTheme(const ObjectReader& source, ModuleKeys::Changes& keys) {
    const auto theme = source.optObjectReader("theme");
    if (!theme) {
        keys.colors = shared(Json::object());
        keys.textStyles = shared(Json::object());
        return;
    }
    if (auto styles = theme->optObject("text_styles"))
        keys.textStyles = shared(std::move(*styles));
    if (auto colors = theme->optObject("colors"))
        keys.colors = shared(std::move(*colors));
}

// The key goes into a header line verbatim, where a line break would end it. Refused the same way on both
// paths, without quoting the key.
QString checkedKey(QString key) {
    if (key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r')))
        throw json::JsonError("apiKey: must not contain a line break");
    return key;
}

} // namespace

ConfigurationMessage readConfigurationMessage(const QString& text) {
    const Json message = json::parse(text.toUtf8());
    const ObjectReader reader(message);
    if (reader.optBool("fetchConfiguration").value_or(false)) {
        EndpointRequest request;
        request.apiBaseUrl = reader.text("apiBaseUrl");
        request.apiKey = checkedKey(reader.text("apiKey"));
        request.userId = reader.optText("userId").value_or(QString());
        return request;
    }
    // Read in the host's documented order, so the first wrong key is the one reported.
    ModuleKeysUpdate update;
    ModuleKeys::Changes& keys = update.keys;
    readTheme(reader, keys);
    keys.apiKey = checkedKey(reader.optText("apiKey").value_or(QString()));
    keys.userId = reader.optText("userId").value_or(QString());
    keys.assessmentId = reader.optInt("assessmentId");
    keys.primaryColor = reader.optText("primaryColor");
    keys.isAppBarTransparent = reader.optBool("isAppBarTransparent");
    keys.fontFamily = reader.optText("fontFamily");
    keys.startingPage = reader.optText("startingPage");
    keys.apiBaseUrl = reader.optText("apiBaseUrl");
    keys.workoutCategories = shared(reader.optArray("workout_categories").value_or(Json::array()));
    keys.reliefId = reader.optInt("reliefId");
    update.dashboardItems = reader.optArray("dashboard_items");
    update.workoutId = reader.optInt("workoutId");
    return update;
}

ModuleKeysUpdate readEndpointConfiguration(const Json& answer, const EndpointRequest& request) {
    const ObjectReader settings(answer, QStringLiteral("result"));
    ModuleKeysUpdate update;
    ModuleKeys::Changes& keys = update.keys;
    readTheme(settings, keys);
    keys.apiBaseUrl = request.apiBaseUrl;
    keys.apiKey = request.apiKey;
    keys.userId = request.userId;
    keys.assessmentId = settings.optInt("assessmentId");
    keys.primaryColor = settings.optText("primaryColor");
    keys.fontFamily = settings.optText("fontFamily");
    keys.startingPage = settings.optText("startingPage");
    keys.workoutCategories = shared(settings.optArray("workout_categories").value_or(Json::array()));
    keys.reliefId = settings.optInt("reliefId");
    // Every item must be a text; refused here, where the answer is read, rather than when the keys merge.
    (void)settings.optTextList("dashboard_items");
    update.dashboardItems = settings.optArray("dashboard_items").value_or(Json::array());
    update.workoutId = settings.optInt("workoutId");
    return update;
}

} // namespace plyx
