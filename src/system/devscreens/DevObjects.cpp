/*
 * Helpers for the developer screens: they turn a missing object, the scene stack or a view into
 * something that can be logged, and read the analytics key from the environment. Failures are
 * logged here, so callers only handle the empty result.
 */
#include "system/devscreens/DevObjects.h"

#include <cstdlib>

#include "host/Tavu/SceneUtil.h"
#include "prepare_require/bind_log.h"

namespace layer {

void DevObjects::Missing(std::string_view caller, std::string_view object) {
    LogError(std::string(caller) + ": the " + std::string(object) + " is not in this build");
}

std::string SceneStackText() {
    std::string text;
    for (const std::string& s : Tavu::SceneUtil::Stack()) text += (text.empty() ? "" : ",") + s;
    return text;
}

// Builds a record of two entries, "class" and "object"; a view without an object gets the text
// "nil" as its name.
Value SelfRecord(const Object& view, const Tavu::Ref<Tavu::GameObject>& object) {
    auto self = std::make_shared<ValueRecord>();
    self->entries.emplace_back(Value("class"), Value(view.ClassName()));
    self->entries.emplace_back(Value("object"), Value(object ? object->name() : std::string("nil")));
    return Value(self);
}

std::optional<std::string> AnalyticsAppKey() {
    const char* value = std::getenv("VELTARA_ANALYTICS_APP_KEY");
    // An empty variable counts as unset.
    if (!value || !*value) {
        LogError("AnalyticsAppKey: the setting VELTARA_ANALYTICS_APP_KEY is not set");
        return std::nullopt;
    }
    std::string key(value);
    bool wellFormed = key.size() == 32;
    // Once false, the flag stays false, so one wrong character or a wrong length rejects the key;
    // lower-case a to f fail too.
    for (char c : key) wellFormed = wellFormed && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (!wellFormed) {
        LogError("AnalyticsAppKey: VELTARA_ANALYTICS_APP_KEY is not 32 upper-case hexadecimal digits (" +
                 std::to_string(key.size()) + " bytes)");
        return std::nullopt;
    }
    return key;
}

}  // namespace layer
