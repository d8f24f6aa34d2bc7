// The web questionnaire's settings as product scripts set them while the web service loads
// each product: per product in the service profile of the product being loaded (its slot,
// `WebProductSlot`, is the profile's number), or program-wide in the service's values.
#pragma once

#include <string>
#include <string_view>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
struct ServiceProfile;

// The script of a product that sets its web pages' look and actions.
inline constexpr const char* WebSettingsScript = "WEBSET";

// One handler for every setting word; the statement's word decides the setting, its kind
// and its scope. A word that is no setting, or a slot with no profile, changes nothing.
void SetWebSetting(ScriptContext& context, const std::string& argument);

// The web questionnaire settings: a view of the service profiles and the service's values.
class WebQuestionnaireSettings {
public:
    static constexpr int ProductSlots = 20;
    explicit WebQuestionnaireSettings(Engine& engine) : engine_(engine) {}

    // The slot of the product being loaded (1 to 20; 0 when none).
    int WebProductSlot() const;
    // The profile of a slot; null when the slot holds none.
    ServiceProfile* Slot(int slot);
    // Sets the setting of `word` ("NAVIGATION = " and the like) from `argument`; false when
    // the word is no setting or the slot holds no profile.
    [[nodiscard]] bool Set(std::string_view word, const std::string& argument);

    // The product settings of a slot back to the values a settings script starts from.
    void ResetSlot(int slot);
    // Whether the knowledge base holds the settings script of a product.
    [[nodiscard]] bool HasSettingsScript(const std::string& productCode);
    // While the service starts: each slot whose product has a settings script is reset and
    // the script is run with that slot as WebProductSlot ("NO MESSAGE"). A product without
    // the script keeps the settings of the settings file.
    void RunSettingsScripts();

private:
    Engine& engine_;
};

}  // namespace torvaline
