// The editor's model: the INI keys read into fields and written back, the profile rows moved
// between the array and the dialog, and the changed flags that decide what Update writes.
#include "webservice/host/console/settings_editor.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/browser/hidden_browser.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/service_host.h"

namespace torvaline {

namespace {

// Holds the state of the settings dialog between the running service and the product INI file.
// Load fills the fields from the session, the company paths, the INI keys and the service
// settings; the edit methods change fields and raise the changed flags; PressUpdate copies the
// fields back to the live objects and then to the INI file. The selected profile is edited as a
// copy in Fields, which must be written back before another profile is loaded over it. While
// Loading is set, field changes do not count as edits.
constexpr int InformationIcon = 64;
// Windows message box styles: 4 shows Yes and No, and 256 makes the second button, No, the
// default. With the icon's 64 added, askToSave passes 324.
constexpr int YesNoDefaultNo = 4 + 256;
constexpr std::size_t at(ProfileKey key) { return static_cast<std::size_t>(key); }
// The position here is the frame number used by SetFrame and FrameFieldsEnabled, so SetFrame(1,
// true) sets LF to "True".
constexpr ProfileKey frameChecks[SettingsEditor::FrameCount] = {ProfileKey::HF, ProfileKey::LF, ProfileKey::RF,
                                                                ProfileKey::FF};
// The order must match GlobalPaths as Initialise_Values fills it and PressUpdate reads it by
// index; the session's ExplorerPath is the one kept under "Destination Path".
constexpr const char* globalPathKeys[] = {"Source Path", "Destination Path", "Data Path", "Database Path",
                                          "Charity Path"};
constexpr const char* productPathKeys[] = {"Source Path", "Destination Path", "Database Path"};

// The field's text as the key's stored value.
std::string storedValue(ProfileKey key, const std::string& field) {
    // These keys show a choice but store a digit, and the two side keys count in opposite ways:
    // left is "1" for NavSide, while right is "1" for MenuButtonSide. A change here needs its
    // counterpart in fieldValue, or a saved profile comes back with another option.
    switch (key) {
        case ProfileKey::NavSide: return field == OptionLeft ? "1" : "0";
        case ProfileKey::MenuButtonSide: return field == OptionRight ? "1" : "0";
        case ProfileKey::MenuButtonJustify: return field == OptionLeft ? "1" : field == OptionRight ? "2" : "0";
        case ProfileKey::PickListStyle:
        case ProfileKey::PrintMode: return field == "1" ? "1" : "0";
        default: break;
    }
    const ProfileKeyRow& row = ProfileKeyRowOf(key);
    if (row.kind == ProfileValueKind::Flag) return field == "True" ? "True" : "False";
    // Rounds as the loaded settings do, so "12.5" is stored as "12" and an empty field as "0".
    if (row.kind == ProfileValueKind::Integer) return std::to_string(ProfileInteger(field));
    return field;
}

// The key's loaded value as its field shows it.
std::string fieldValue(ProfileKey key, const std::string& value) {
    // The reverse of storedValue. Values outside the expected digits still select an option:
    // NavSide shows right for all but "1", and MenuButtonJustify shows centre for all but 1 and 2.
    switch (key) {
        case ProfileKey::NavSide: return value == "1" ? OptionLeft : OptionRight;
        case ProfileKey::MenuButtonSide: return ProfileInteger(value) == 1 ? OptionRight : OptionLeft;
        case ProfileKey::MenuButtonJustify: {
            const int n = ProfileInteger(value);
            return n == 1 ? OptionLeft : n == 2 ? OptionRight : OptionCentre;
        }
        case ProfileKey::PickListStyle:
        case ProfileKey::PrintMode: return value == "1" ? "1" : "0";
        default: break;
    }
    // Only the exact text "True" counts as on; "true" or "Yes" shows as "False" and is stored so
    // at the next write.
    if (ProfileKeyRowOf(key).kind == ProfileValueKind::Flag) return value == "True" ? "True" : "False";
    return value;
}

void RemoveFileQuietly(const std::string& hostPath) {
    // With an error code passed, remove reports a missing or locked file there instead of
    // throwing.
    std::error_code ignored;
    std::filesystem::remove(hostPath, ignored);
}

}  // namespace

std::string SettingsEditor::readIni(const std::string& section, const std::string& key) const {
    return host_.engine().company().ReadProductIni(section, key);
}

void SettingsEditor::writeIni(const std::string& section, const std::string& key, const std::string& value) {
    // The file name starts with the company code: "AB" gives "ABprod.ini". The result of the write
    // is dropped, so callers go on to their next key whatever it was.
    Engine& engine = host_.engine();
    (void)IniFile(engine.paths().toHost(engine.session().CompanyCode + "prod.ini")).write(section, key, value);
}

// Finds the first catalogue row whose first two characters equal the product code. Rows count from
// 1, which leaves 0 free to mean that none matched; callers must test for it, because entry 0 of
// the company path arrays holds the global paths.
int SettingsEditor::productRow() const {
    Engine& engine = host_.engine();
    for (int k = 1; k <= ProductCatalogue::RowCount; ++k)
        if (Left(engine.catalogue().ProductRows[static_cast<std::size_t>(k)], 2) == engine.session().ProductCode)
            return k;
    return 0;
}

void SettingsEditor::Load() {
    Loading = true;
    GlobalPaths = {};
    ProductPaths = {};
    First = Second = {};
    MsmqMachine = MqSendQueue = MqReceiveQueue = {};
    MqSeries = BarCode = false;
    BarCodeDocument = BarCodeStore = BarCodeX = BarCodeY = BarCodeRotation = {};
    Fields = {};
    FrameFieldsEnabled = {};
    Engine& engine = host_.engine();
    const ServiceSettingsValues& values = host_.settings().values;
    // SetDebugSwitch indexes this array by the switch's number, so the order must follow the
    // DebugSwitch values: references, TIIS log, UVRA log, event log, script names, SQL, returned
    // data.
    Debug = {values.showReferences,
             values.writeTiisLog,
             values.writeUvraTiisLog,
             values.eventLog,
             engine.scripts().ShowScriptTrace,
             engine.database().settings.ShowSqlTrace == 1,
             values.showReturnedData};
    Loading = false;
    // A service started under an instance name gets no queue buttons, and CreateQueue and
    // ResetQueue then do nothing.
    QueueButtonsEnabled = host_.launch().instanceName.empty();
    // The order matters: the settings are read first, Initialise_Values copies from them and
    // selects the first profile, and Pop_Array_To_Current_Dialog shows that profile. The flags are
    // cleared last, so the dialog opens with nothing to save.
    host_.settings().LoadServiceSettings();
    Initialise_Values();
    Pop_Array_To_Current_Dialog();
    GlobalChanged = ProfileChanged = UpdateEnabled = false;
    Open = true;
}

void SettingsEditor::Initialise_Values() {
    Engine& engine = host_.engine();
    const Session& session = engine.session();
    GlobalPaths = {session.SourcePath, session.ExplorerPath, session.NewDataPath, session.DatabasePath,
                   session.CharityPath};
    const CompanyConfig& company = engine.company();
    // Without a matching row the product paths stay empty, as Load left them.
    if (const int row = productRow(); row > 0)
        ProductPaths = {company.ProductSourcePaths[static_cast<std::size_t>(row)],
                        company.ProductDestinationPaths[static_cast<std::size_t>(row)],
                        company.ProductDatabasePaths[static_cast<std::size_t>(row)]};
    const std::string product = session.ProductCode;
    // Builds one connection from keys made of product code, name and suffix: for product "AB" the
    // data source is "ABODBCDSN", and "ABODBCDSN2" for the second connection. The password goes
    // through EncodeStoredText with 1 here and with 0 in PressUpdate; the two calls are a pair and
    // must change together.
    auto connection = [&](const std::string& suffix) {
        return DatabaseConnection{
            readIni("TIIS Settings", product + "ODBCDSN" + suffix),
            readIni("TIIS Settings", product + "DBName" + suffix),
            readIni("TIIS Settings", product + "UserID" + suffix),
            EncodeStoredText(session, readIni("TIIS Settings", product + "Password" + suffix), 1, 0)};
    };
    First = connection("");
    Second = connection("2");
    const ServiceSettingsValues& values = host_.settings().values;
    MsmqMachine = values.queuePrefix;
    MqSendQueue = values.mqSendQueue;
    MqReceiveQueue = values.mqReceiveQueue;
    MqSeries = values.mqSeries;
    BarCode = values.barCode;
    BarCodeDocument = values.barCodeDocument;
    BarCodeStore = values.barCodeStore;
    BarCodeX = values.barCodeX;
    BarCodeY = values.barCodeY;
    BarCodeRotation = values.barCodeRotation;
    ProfileNames.clear();
    for (const ServiceProfile& profile : host_.settings().profiles)
        if (!profile.entry.empty()) ProfileNames.push_back(profile.entry);
    SelectedProfile = 0;
    ShownProfile = ProfileNames.empty() ? std::string() : ProfileNames.front();
}

void SettingsEditor::Pop_Array_To_Current_Dialog() {
    // Set while the fields are replaced, so that markChanged and ChooseProfile ignore calls made
    // meanwhile.
    Loading = true;
    const std::vector<ServiceProfile>& profiles = host_.settings().profiles;
    // An index outside the table leaves Fields as they are.
    if (SelectedProfile >= 0 && SelectedProfile < static_cast<int>(profiles.size())) {
        const ServiceProfile& profile = profiles[static_cast<std::size_t>(SelectedProfile)];
        for (int k = 0; k < ProfileKeyCount; ++k) {
            const auto key = static_cast<ProfileKey>(k);
            Fields[static_cast<std::size_t>(k)] = fieldValue(key, profile.Text(key));
        }
    }
    // A frame's detail fields can be edited only while its own check is on, so this is worked out
    // again from the new values.
    for (int frame = 0; frame < FrameCount; ++frame)
        FrameFieldsEnabled[static_cast<std::size_t>(frame)] = Fields[at(frameChecks[frame])] == "True";
    Loading = false;
}

// Stores the fields as the named profile, in the table and in the INI file together, so the
// service uses them without a reload. It takes whatever Fields holds, so it must run while they
// still belong to that profile. The profile is found by its full entry text, and its first two
// characters become the prefix of all its keys.
void SettingsEditor::writeProfile(const std::string& name) {
    for (ServiceProfile& profile : host_.settings().profiles) {
        if (profile.entry != name) continue;
        const std::string prefix = Left(name, 2);
        for (int k = 0; k < ProfileKeyCount; ++k) {
            const auto key = static_cast<ProfileKey>(k);
            const std::string value = storedValue(key, Fields[static_cast<std::size_t>(k)]);
            profile.values[static_cast<std::size_t>(k)] = value;
            writeIni("TIIS Settings", prefix + std::string(ProfileKeyRowOf(key).name), value);
        }
    }
}

void SettingsEditor::Write_Alternate_to_INI() { writeProfile(ShownProfile); }

void SettingsEditor::PressUpdate() {
    Engine& engine = host_.engine();
    // The paths, the queue and the profile that pages are made with change.
    host_.keptPages.ForgetAll();
    // The live objects are changed first and the INI file after them. Nothing here tests the
    // changed flags: the global values and the shown profile are written in full each time. The
    // debug switches are absent because SetDebugSwitch applies them at once.
    Session& session = engine.session();
    CompanyConfig& company = engine.company();
    session.SourcePath = GlobalPaths[0];
    session.ExplorerPath = GlobalPaths[1];
    session.NewDataPath = GlobalPaths[2];
    session.DatabasePath = GlobalPaths[3];
    session.CharityPath = GlobalPaths[4];
    // Entry 0 of the company arrays repeats the global paths and must follow the session's;
    // product rows start at 1.
    company.ProductSourcePaths[0] = GlobalPaths[0];
    company.ProductDestinationPaths[0] = GlobalPaths[1];
    company.ProductDatabasePaths[0] = GlobalPaths[3];
    if (const int row = productRow(); row > 0) {
        company.ProductSourcePaths[static_cast<std::size_t>(row)] = ProductPaths[0];
        company.ProductDestinationPaths[static_cast<std::size_t>(row)] = ProductPaths[1];
        company.ProductDatabasePaths[static_cast<std::size_t>(row)] = ProductPaths[2];
    }
    ServiceSettingsValues& values = host_.settings().values;
    values.first = First;
    values.second = Second;
    // The same three parts that RereadFirstConnection reads again; the saved database name is not
    // touched.
    values.firstSaved.dataSource = First.dataSource;
    values.firstSaved.userId = First.userId;
    values.firstSaved.password = First.password;
    values.queuePrefix = MsmqMachine;
    values.mqSendQueue = MqSendQueue;
    values.mqReceiveQueue = MqReceiveQueue;
    values.mqSeries = MqSeries;
    values.barCode = BarCode;
    values.barCodeDocument = BarCodeDocument;
    values.barCodeStore = BarCodeStore;
    values.barCodeX = BarCodeX;
    values.barCodeY = BarCodeY;
    values.barCodeRotation = BarCodeRotation;

    for (int k = 0; k < 5; ++k) writeIni("Default Paths", globalPathKeys[k], GlobalPaths[static_cast<std::size_t>(k)]);
    // The product code is appended to the key without a space, so product "AB" uses "Source
    // PathAB".
    for (int k = 0; k < 3; ++k)
        writeIni("Default Paths", std::string(productPathKeys[k]) + session.ProductCode,
                 ProductPaths[static_cast<std::size_t>(k)]);
    const std::string product = session.ProductCode;
    auto connection = [&](const DatabaseConnection& c, const std::string& suffix) {
        writeIni("TIIS Settings", product + "ODBCDSN" + suffix, c.dataSource);
        writeIni("TIIS Settings", product + "DBName" + suffix, c.databaseName);
        writeIni("TIIS Settings", product + "UserID" + suffix, c.userId);
        writeIni("TIIS Settings", product + "Password" + suffix, EncodeStoredText(session, c.password, 0, 0));
    };
    connection(First, "");
    connection(Second, "2");
    writeIni("TIIS Settings", "ASPQ", MsmqMachine);
    writeIni("TIIS Settings", "MQSendQ", MqSendQueue);
    writeIni("TIIS Settings", "MQReceiveQ", MqReceiveQueue);
    writeIni("TIIS Settings", "MQSeries", MqSeries ? "True" : "False");
    writeIni("TIIS Settings", "Bar Code Required", BarCode ? "True" : "False");
    writeIni("TIIS Settings", "Bar Code Document", BarCodeDocument);
    writeIni("TIIS Settings", "Bar Code Store", BarCodeStore);
    writeIni("TIIS Settings", "Bar Code X Pos", BarCodeX);
    writeIni("TIIS Settings", "Bar Code Y Pos", BarCodeY);
    writeIni("TIIS Settings", "Bar Code Rotation", BarCodeRotation);
    // Runs before the flags are cleared, so that they drop only once the profile has been stored
    // too.
    Write_Alternate_to_INI();
    GlobalChanged = ProfileChanged = UpdateEnabled = false;
    host_.console().mainCaption.clear();
}

bool SettingsEditor::askToSave(const std::string& profile) {
    const MessageBoxRequest request{
        "Save Changes",
        "You have changed some settings for " + profile + "\r\nDo you want to save changes?",
        YesNoDefaultNo + InformationIcon,
        {},
        0};
    // Only Yes saves; another answer counts as No.
    return host_.engine().ui().messageBox(request) == ButtonYes;
}

void SettingsEditor::ChooseProfile(int index) {
    if (Loading || index < 0 || index >= static_cast<int>(ProfileNames.size())) return;
    // The question and the write come before the selection moves, because Fields and ShownProfile
    // still describe the old profile. If the user declines, Pop_Array_To_Current_Dialog overwrites
    // the edits with the stored values of the new one.
    if (ProfileChanged && askToSave(ShownProfile)) writeProfile(ShownProfile);
    ProfileChanged = false;
    // Edits to the global fields are still waiting after a change of profile, so Update stays
    // enabled for them alone.
    UpdateEnabled = GlobalChanged;
    SelectedProfile = index;
    Pop_Array_To_Current_Dialog();
    ShownProfile = ProfileNames[static_cast<std::size_t>(index)];
}

void SettingsEditor::Close() {
    // Saving here covers the shown profile; if declined, its table row and INI keys stay as they
    // were.
    if (UpdateEnabled && askToSave(ShownProfile)) Write_Alternate_to_INI();
    GlobalChanged = ProfileChanged = UpdateEnabled = false;
    Open = false;
}

void SettingsEditor::markChanged(bool global) {
    // Fields set by loading are not the user's edits and must not enable Update.
    if (Loading) return;
    (global ? GlobalChanged : ProfileChanged) = true;
    UpdateEnabled = true;
}

// The reference is to the field being edited, which takes the value even while loading; only the
// flags are held back then.
void SettingsEditor::EditGlobal(std::string& field, const std::string& value) {
    field = value;
    markChanged(true);
}

void SettingsEditor::EditProfile(ProfileKey key, const std::string& value) {
    Fields[at(key)] = value;
    // When the edited key is a frame's check, the frame's fields are enabled or disabled with it;
    // for other keys nothing matches.
    for (int frame = 0; frame < FrameCount; ++frame)
        if (frameChecks[frame] == key) FrameFieldsEnabled[static_cast<std::size_t>(frame)] = value == "True";
    markChanged(false);
}

void SettingsEditor::SetFrame(int frame, bool on) {
    if (frame < 0 || frame >= FrameCount) return;
    EditProfile(frameChecks[frame], on ? "True" : "False");
}

void SettingsEditor::SetMqSeries(bool on) {
    MqSeries = on;
    // The running service follows the switch at once, while the INI file changes only with
    // PressUpdate.
    host_.settings().values.mqSeries = on;
    markChanged(false);
}

void SettingsEditor::SetBarCode(bool on) {
    BarCode = on;
    host_.settings().values.barCode = on;
    markChanged(true);
}

// Called when the user leaves the field; it warns but keeps the typed width. 349 brings up the
// note, while 350 and an empty field pass.
void SettingsEditor::LeaveQuestionnaireWidth() {
    const std::string& width = Fields[at(ProfileKey::QWidth)];
    if (width.empty() || Val(width) >= 350) return;
    Note = "Questionnaire width MUST be a minimum of 350";
    host_.engine().ui().messageBox({"Note", Note, InformationIcon, {}, 0});
}

void SettingsEditor::SetDebugSwitch(DebugSwitch which, bool on) {
    Debug[static_cast<std::size_t>(which)] = on;
    // While loading, only the shown state changes; the service and the INI file are left alone.
    if (Loading) return;
    ServiceSettingsValues& values = host_.settings().values;
    Engine& engine = host_.engine();
    const char* yesNo = on ? "Yes" : "No";
    switch (which) {
        case DebugSwitch::ShowReferences:
            values.showReferences = on;
            writeIni("Debug Default", "Show References", yesNo);
            break;
        case DebugSwitch::TiisLog:
            values.writeTiisLog = on;
            writeIni("Debug Default", "Write TIIS Log", yesNo);
            break;
        case DebugSwitch::UvraTiisLog:
            values.writeUvraTiisLog = on;
            writeIni("Debug Default", "Write UVRA TIIS Log", yesNo);
            break;
        case DebugSwitch::EventLog:
            values.eventLog = on;
            // This switch is kept in another section than the other logs and as "On" or "Off", not
            // "Yes" or "No".
            writeIni("TIIS Settings", "Event Log", on ? "On" : "Off");
            break;
        // The last three cases write no INI key here; they act on the running objects.
        case DebugSwitch::ScriptNames: engine.scripts().SetScriptNameTrace(on); break;
        case DebugSwitch::Sql: engine.database().settings.ShowSqlTrace = on ? 1 : 0; break;
        case DebugSwitch::ReturnedData: values.showReturnedData = on; break;
    }
}

// The name follows the current session: company "AB" and product "CD" give "AB_CD_TIISLog.txt" in
// the home folder, so DeleteTiisLog removes the log of that pair only.
std::string SettingsEditor::TiisLogPath() const {
    const Session& session = host_.engine().session();
    return (host_.engine().paths().homeFolder() / (session.CompanyCode + "_" + session.ProductCode + "_TIISLog.txt"))
        .string();
}

std::string SettingsEditor::UvraTiisLogPath() const {
    return (host_.engine().paths().homeFolder() / "TIIS_log.tmp").string();
}

void SettingsEditor::DeleteTiisLog() { RemoveFileQuietly(TiisLogPath()); }

void SettingsEditor::DeleteUvraTiisLog() { RemoveFileQuietly(UvraTiisLogPath()); }

std::string SettingsEditor::EventLogText() const {
    // A missing file gives an empty text, and binary mode keeps the line ends as they were
    // written.
    std::ifstream in(host_.engine().paths().homeFolder() / "EventLog.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<SettingsEditor::BrowserPage> SettingsEditor::InternalBrowserPage() const {
    const std::shared_ptr<HiddenBrowser>& browser = OutsideStateOf(host_.engine()).Browser;
    // Without an internal browser there is no page to show; with one, a failed read of the
    // document still returns the address, with empty HTML.
    if (!browser) return std::nullopt;
    BrowserPage page;
    page.address = browser->currentUrl(0);
    page.html = browser->evaluate(0, "document.documentElement.outerHTML").value_or("");
    return page;
}

void SettingsEditor::CreateQueue() {
    if (!QueueButtonsEnabled) return;
    // The message goes out before the queue is cleared; the other way round, the clear would run
    // before it had been sent.
    host_.SendReplyMessage("Server", "Null", "Null", false);
    host_.console().DrawLed(3, "Queue Created");
    host_.ClearServiceQueue();
}

void SettingsEditor::ResetQueue() {
    if (!QueueButtonsEnabled) return;
    host_.ClearServiceQueue();
}

}  // namespace torvaline
