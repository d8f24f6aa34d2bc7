// The web settings table by name, each row saying how it takes its argument and whether it is
// kept per product slot or program-wide, and the settings scripts run per product.
#include "script/control/web_settings.h"

#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/text.h"
#include "script/commands/records/script_records.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// How a setting takes its argument.
enum class Kind {
    Text,  // as given
    Trimmed,
    Unquoted,      // every double quote removed
    SingleQuoted,  // every double quote becomes "'"
    Lower,         // in lower case
    Number,        // the leading number, rounded to 16 bits
    Switch,        // on only for exactly "true" in any case
    RightIsOne,    // 1 for "right...", 0 for "left...", else unchanged
    LeftIsOne,     // 0 for "right...", 1 for "left...", else unchanged
};

// The program-wide values, by name.
enum class Program {
    None,
    BackgroundImage,
    InterviewHeight,
    InterviewWidth,
    QuestionGraphics,
    SelectionType,
    OptionFeedback,
    LanguageAllowed,
    AutoSave
};

struct SettingRow {
    std::string_view word;
    Kind kind;
    std::optional<ProfileKey> product;  // the profile's key, or program-wide
    Program program = Program::None;
};

// The product settings a product's settings script starts from, as the profile keeps them.
struct InitialValue {
    ProfileKey key;
    std::string_view value;
};
constexpr InitialValue initialValues[] = {
    {ProfileKey::BackColour, "#000000"},  {ProfileKey::Suffix, "m6"},           {ProfileKey::NavRqd, "True"},
    {ProfileKey::NavColWidth, "400"},     {ProfileKey::NavImgHeight, "195"},    {ProfileKey::NavTextColour, "#000000"},
    {ProfileKey::QBackColour, "#C0C0C0"}, {ProfileKey::QTextColour, "#000000"}, {ProfileKey::QFontName, "Tahoma"},
    {ProfileKey::QFontSize, "10pt"},      {ProfileKey::SectHeadings, "True"},   {ProfileKey::SectImages, "True"},
    {ProfileKey::OverviewButton, "True"}, {ProfileKey::NewButton, "True"},      {ProfileKey::ExitButton, "False"},
    {ProfileKey::SaveButton, "True"},
};

using P = ProfileKey;
constexpr SettingRow settingRows[] = {
    {"BACKGROUND COLOUR = ", Kind::Text, P::BackColour},
    {"BACKGROUND IMAGE = ", Kind::Unquoted, std::nullopt, Program::BackgroundImage},
    {"GRAPHICS SUFFIX = ", Kind::Unquoted, P::Suffix},
    {"INTERVIEW HEIGHT = ", Kind::Number, std::nullopt, Program::InterviewHeight},
    {"INTERVIEW WIDTH = ", Kind::Number, std::nullopt, Program::InterviewWidth},
    {"NAVIGATION = ", Kind::Switch, P::NavRqd},
    {"NAVIGATION COLUMN WIDTH = ", Kind::Number, P::NavColWidth},
    {"NAVIGATION IMAGE HEIGHT = ", Kind::Number, P::NavImgHeight},
    {"NAVIGATION TEXT COLOUR = ", Kind::Text, P::NavTextColour},
    {"QUESTION BACKGROUND COLOUR = ", Kind::Text, P::QBackColour},
    {"QUESTION GRAPHICS = ", Kind::Switch, std::nullopt, Program::QuestionGraphics},
    {"QUESTION TEXT COLOUR = ", Kind::Text, P::QTextColour},
    {"QUESTION TEXT FONT = ", Kind::SingleQuoted, P::QFontName},
    {"QUESTION TEXT SIZE = ", Kind::Text, P::QFontSize},
    {"SECTION HEADINGS = ", Kind::Switch, P::SectHeadings},
    {"SECTION IMAGES = ", Kind::Switch, P::SectImages},
    {"SELECTION TYPE = ", Kind::Lower, std::nullopt, Program::SelectionType},
    {"OPTION FEEDBACK = ", Kind::Switch, std::nullopt, Program::OptionFeedback},
    {"OVERVIEW LOCATOR = ", Kind::Switch, P::OverviewButton},
    {"LANGUAGE ALLOWED = ", Kind::Switch, std::nullopt, Program::LanguageAllowed},
    {"NEW ALLOWED = ", Kind::Switch, P::NewButton},
    {"EXIT ALLOWED = ", Kind::Switch, P::ExitButton},
    {"SAVE ALLOWED = ", Kind::Switch, P::SaveButton},
    {"AUTOSAVE = ", Kind::Switch, std::nullopt, Program::AutoSave},
    // The per-product words the statement loop keeps as they are given.
    {"NAVIGATION BUTTON HEIGHT = ", Kind::Text, P::MenuButtonHeight},
    {"NAVIGATION BUTTON WIDTH = ", Kind::Text, P::MenuButtonWidth},
    {"NAVIGATION FOOTER HEIGHT = ", Kind::Text, P::NavFootHeight},
    {"NAVIGATION HEADER HEIGHT = ", Kind::Text, P::NavHeadHeight},
    {"NAVIGATION LOGO HEIGHT = ", Kind::Text, P::NavLogoHeight},
    {"NAVIGATION SECTION COUNT = ", Kind::Text, P::NavCount},
    {"NAVIGATION SECTION HEIGHT = ", Kind::Text, P::NavSectHeight},
    {"NAVIGATION SECTIONS = ", Kind::Text, P::NavSections},
    {"NAVIGATION TYPE = ", Kind::Text, P::MenuType},
    {"NAVIGATION BUTTON SIDE = ", Kind::RightIsOne, P::MenuButtonSide},
    {"NAVIGATION SIDE = ", Kind::LeftIsOne, P::NavSide},
    {"QUESTION REF COLOUR = ", Kind::Trimmed, P::QRefColour},
    {"SET COLOURCONVERT ", Kind::Text, P::QColConvert1},
    {"SET COLOURCONVERT1 ", Kind::Text, P::QColConvert2},
    {"SET COLOURCONVERT2 ", Kind::Text, P::QColConvert3},
};

const SettingRow* rowOf(std::string_view word) {
    for (const SettingRow& row : settingRows)
        if (row.word == word) return &row;
    return nullptr;
}

// The value as the profile keeps it ("True"/"False" for switches, decimals for numbers);
// nothing when the argument leaves the setting unchanged.
std::optional<std::string> profileValue(Kind kind, const std::string& argument) {
    const std::string lower = LCase(argument);
    switch (kind) {
        case Kind::Text: return argument;
        case Kind::Trimmed: return Trim(argument);
        case Kind::Unquoted: return Replace(argument, "\"", "");
        case Kind::SingleQuoted: return Replace(argument, "\"", "'");
        case Kind::Lower: return lower;
        case Kind::Number: return std::to_string(ProfileInteger(argument));
        case Kind::Switch: return lower == "true" ? "True" : "False";
        case Kind::RightIsOne:
        case Kind::LeftIsOne: {
            const bool rightIsOne = kind == Kind::RightIsOne;
            if (lower.starts_with("right")) return rightIsOne ? "1" : "0";
            if (lower.starts_with("left")) return rightIsOne ? "0" : "1";
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void setProgramValue(Engine& engine, Program program, const std::string& value) {
    ServiceSession& service = engine.service();
    const bool on = value == "True";
    switch (program) {
        case Program::BackgroundImage: service.BackgroundImage = value; break;
        case Program::InterviewHeight: service.InterviewHeight = ProfileInteger(value); break;
        case Program::InterviewWidth: service.InterviewWidth = ProfileInteger(value); break;
        case Program::QuestionGraphics: service.QuestionGraphics = on; break;
        case Program::SelectionType: service.SelectionType = value; break;
        case Program::OptionFeedback: service.OptionFeedback = on; break;
        case Program::LanguageAllowed: service.Pages.LanguageAllowed = on; break;
        case Program::AutoSave: service.AutoSave = on; break;
        case Program::None: break;
    }
}

}  // namespace

int WebQuestionnaireSettings::WebProductSlot() const { return engine_.service().Settings.currentProfile; }

ServiceProfile* WebQuestionnaireSettings::Slot(int slot) {
    std::vector<ServiceProfile>& profiles = engine_.service().Settings.profiles;
    if (slot < 1 || slot > ProductSlots || slot > static_cast<int>(profiles.size())) return nullptr;
    return &profiles[static_cast<std::size_t>(slot - 1)];
}

bool WebQuestionnaireSettings::Set(std::string_view word, const std::string& argument) {
    const SettingRow* row = rowOf(word);
    if (!row) return false;
    const std::optional<std::string> value = profileValue(row->kind, argument);
    if (!value) return true;
    if (!row->product) {
        setProgramValue(engine_, row->program, *value);
        return true;
    }
    ServiceProfile* profile = Slot(WebProductSlot());
    if (!profile) return false;
    profile->values[static_cast<std::size_t>(*row->product)] = *value;
    return true;
}

void WebQuestionnaireSettings::ResetSlot(int slot) {
    ServiceProfile* profile = Slot(slot);
    if (!profile) return;
    for (const InitialValue& initial : initialValues)
        profile->values[static_cast<std::size_t>(initial.key)] = std::string(initial.value);
}

bool WebQuestionnaireSettings::HasSettingsScript(const std::string& productCode) {
    const std::optional<std::string> section =
        engine_.kbFile().ReadKbMember(ScriptSectionName(engine_.session().CompanyCode, productCode));
    return section && FindScriptBody(*section, WebSettingsScript);
}

void WebQuestionnaireSettings::RunSettingsScripts() {
    ServiceSettings& settings = engine_.service().Settings;
    ScriptInterpreter& scripts = engine_.scripts();
    // Where no script runs (neither the corporate mode nor a council), the settings file's
    // values stay as they are: a slot is reset only for a script that then sets it.
    if (scripts.ScriptsSuppressed || (!engine_.sessions().CorporateMode && engine_.session().CompanyType != "council"))
        return;
    const int keptProfile = settings.currentProfile;
    const std::string keptProduct = scripts.ScriptProductOverride;
    for (int slot = 1; slot <= ProductSlots && slot <= static_cast<int>(settings.profiles.size()); ++slot) {
        const std::string product = settings.profiles[static_cast<std::size_t>(slot - 1)].Prefix();
        if (product.empty() || !HasSettingsScript(product)) continue;
        settings.currentProfile = slot;
        ResetSlot(slot);
        scripts.ScriptProductOverride = product;
        scripts.RunScript(WebSettingsScript, "NO MESSAGE", 0);
    }
    scripts.ScriptProductOverride = keptProduct;
    settings.currentProfile = keptProfile;
}

void SetWebSetting(ScriptContext& context, const std::string& argument) {
    const std::string_view word = context.row.word;
    // Two words take their argument straight after the word.
    const std::string value =
        context.row.argumentFrom > 0 ? argument : Mid(context.statement, static_cast<int>(word.size()) + 1);
    if (!WebQuestionnaireSettings(context.engine).Set(word, value)) context.Fail();
}

}  // namespace torvaline
