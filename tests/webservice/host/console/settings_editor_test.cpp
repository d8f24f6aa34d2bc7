/*
 * Drives the settings editor through its fields and methods and checks what reaches zzprod.ini and
 * the running service. A test prepares the ini file, then opens the editor with the console's
 * settings button. Edits stay in the editor, marked as changed in the profile or the global part,
 * until PressUpdate or a confirmed change of profile writes them. Replies to the editor's
 * questions are queued before the call that asks.
 */
#include "webservice/host/console/settings_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "platform/browser/hidden_browser.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_state.h"
#include "webservice/host/host_fixture.h"

namespace torvaline {
namespace {

class SettingsEditorTest : public testing::HostTest {
protected:
    // Made anew for each use, so a check reads the file as the editor has just left it.
    IniFile ini() { return IniFile(engine().paths().toHost("zzprod.ini")); }
    std::string setting(const std::string& key) { return ini().read("TIIS Settings", key); }
    // Starts the host and opens the editor, so changes to the ini file that a test relies on come
    // before this call. The last launch value names the instance, empty for the ordinary service.
    SettingsEditor& open(ServiceLaunch launch = {"zz", "wq", "uvra", ""}) {
        start(std::move(launch));
        host().console().PressSettings();
        return host().settingsEditor();
    }
};

TEST_F(SettingsEditorTest, MissingKeysShowTheirDefaults) {
    // Asserted, because a key that was not there to remove would mean the sample no longer sets it
    // and the test would show less than it claims.
    ASSERT_TRUE(ini().removeKey("TIIS Settings", "wqMenuButtonWidth"));
    ASSERT_TRUE(ini().removeKey("TIIS Settings", "wqTextNext"));
    ASSERT_TRUE(ini().removeKey("TIIS Settings", "ASPQ"));
    SettingsEditor& editor = open();
    EXPECT_TRUE(editor.Open);
    // Fields is indexed by the value of ProfileKey, one text for each key.
    EXPECT_EQ(editor.Fields[static_cast<std::size_t>(ProfileKey::MenuButtonWidth)], "50");
    EXPECT_EQ(editor.Fields[static_cast<std::size_t>(ProfileKey::TextNext)], "Next");
    EXPECT_EQ(editor.MsmqMachine, ".\\PRIVATE$");
    EXPECT_FALSE(editor.UpdateEnabled) << "filling the fields is no edit";
    EXPECT_TRUE(editor.QueueButtonsEnabled);
}

TEST_F(SettingsEditorTest, OptionsAndNumbersAreWrittenInTheirKeysForm) {
    SettingsEditor& editor = open();
    editor.EditProfile(ProfileKey::NavSide, OptionLeft);
    editor.EditProfile(ProfileKey::MenuButtonSide, OptionLeft);
    editor.EditProfile(ProfileKey::MenuButtonJustify, OptionRight);
    editor.EditProfile(ProfileKey::NavColWidth, "12.5");
    // An emptied number is written as 0, not as an empty value.
    editor.EditProfile(ProfileKey::NavImgHeight, "");
    editor.SetFrame(0, true);
    EXPECT_TRUE(editor.ProfileChanged);
    EXPECT_TRUE(editor.UpdateEnabled);
    EXPECT_TRUE(editor.FrameFieldsEnabled[0]);
    editor.PressUpdate();
    // The same choice is stored differently from key to key: OptionLeft becomes 1 for NavSide but
    // 0 for MenuButtonSide, and OptionRight becomes 2 for MenuButtonJustify.
    EXPECT_EQ(setting("wqNavSide"), "1");
    EXPECT_EQ(setting("wqMenuButtonSide"), "0");
    EXPECT_EQ(setting("wqMenuButtonJustify"), "2");
    EXPECT_EQ(setting("wqNavColWidth"), "12") << "halves to even";
    EXPECT_EQ(setting("wqNavImgHeight"), "0");
    EXPECT_EQ(setting("wqHF"), "True");
    EXPECT_EQ(host().settings().Current().Integer(ProfileKey::NavColWidth), 12) << "the running service has it";
    EXPECT_FALSE(editor.UpdateEnabled);
}

TEST_F(SettingsEditorTest, PasswordsAreStoredOnlyInTheCodecsForm) {
    SettingsEditor& editor = open();
    // EditGlobal is given the field itself along with its new text, and marks the global part as
    // changed.
    editor.EditGlobal(editor.First.password, "S3cret pass");
    editor.EditGlobal(editor.Second.password, "Other0ne");
    EXPECT_TRUE(editor.GlobalChanged);
    editor.PressUpdate();
    std::ifstream in(engine().paths().toHost("zzprod.ini"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("S3cret pass"), std::string::npos);
    EXPECT_EQ(text.find("Other0ne"), std::string::npos);
    // Without this, a password that was not written at all would pass the two searches above.
    EXPECT_FALSE(setting("wqPassword").empty());
    // Reads the ini file again, so the password shown next has gone through the codec both ways.
    editor.Load();
    EXPECT_EQ(editor.First.password, "S3cret pass") << "shown in clear again";
    EXPECT_EQ(host().settings().values.first.password, "S3cret pass");
}

TEST_F(SettingsEditorTest, SwitchingProfileAsksAboutTheEditsOfTheShownOne) {
    // Ties product 2 to wq, which makes cq a second profile; it must be written before the editor
    // lists the profiles.
    ASSERT_TRUE(ini().write("Products", "AltProduct2", "wq"));
    ASSERT_TRUE(ini().write("TIIS Settings", "cqTextSave", "Keep"));
    SettingsEditor& editor = open();
    ASSERT_EQ(editor.ProfileNames.size(), 2u);
    EXPECT_EQ(editor.ProfileNames[1], "cq Create/Modify Codicil") << "an AltProduct entry is a profile of its own";
    EXPECT_EQ(editor.ShownProfile, "wq Create/Modify Will");

    editor.EditProfile(ProfileKey::TextSave, "Store");
    // The question is asked inside ChooseProfile, so the answer has to be waiting already.
    ui().queueReply(ButtonYes);
    editor.ChooseProfile(1);
    EXPECT_EQ(setting("wqTextSave"), "Store") << "saved under the profile shown when edited";
    EXPECT_EQ(editor.Fields[static_cast<std::size_t>(ProfileKey::TextSave)], "Keep");
    EXPECT_EQ(editor.ShownProfile, "cq Create/Modify Codicil");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Save Changes");
    EXPECT_EQ(ui().shown.back().prompt,
              "You have changed some settings for wq Create/Modify Will\r\nDo you want to save changes?");

    editor.EditProfile(ProfileKey::TextSave, "Lost");
    // With No the edit is dropped: cq keeps "Keep" in the file, and returning to wq shows the
    // "Store" saved before.
    ui().queueReply(ButtonNo);
    editor.ChooseProfile(0);
    EXPECT_EQ(setting("cqTextSave"), "Keep");
    EXPECT_EQ(editor.Fields[static_cast<std::size_t>(ProfileKey::TextSave)], "Store");
    EXPECT_FALSE(editor.UpdateEnabled);
}

TEST_F(SettingsEditorTest, TheDebugTabLogsAndQueues) {
    SettingsEditor& editor = open({"zz", "wq", "uvra", "INST01"});
    EXPECT_FALSE(editor.QueueButtonsEnabled) << "an instance shares its queue";
    editor.SetDebugSwitch(SettingsEditor::DebugSwitch::TiisLog, true);
    EXPECT_EQ(ini().read("Debug Default", "Write TIIS Log"), "Yes");
    editor.SetDebugSwitch(SettingsEditor::DebugSwitch::EventLog, true);
    EXPECT_EQ(setting("Event Log"), "On");
    // The log files the service writes are the ones deleted.
    host().settings().WriteTiisLog("OK");
    ASSERT_TRUE(std::filesystem::exists(editor.TiisLogPath()));
    editor.DeleteTiisLog();
    EXPECT_FALSE(std::filesystem::exists(editor.TiisLogPath()));
    editor.DeleteUvraTiisLog();  // none there: nothing happens
    host().settings().WriteEventLog("Seen", false);
    EXPECT_NE(editor.EventLogText().find("Seen"), std::string::npos);

    editor.EditProfile(ProfileKey::QWidth, "300");
    // The minimum is checked on leaving the field, not while typing: 300 is below 350 and gives
    // the note.
    editor.LeaveQuestionnaireWidth();
    EXPECT_EQ(editor.Note, "Questionnaire width MUST be a minimum of 350");
}

TEST_F(SettingsEditorTest, TheInternalBrowserIsShownOnlyWhileItRuns) {
    SettingsEditor& editor = open();
    EXPECT_FALSE(editor.InternalBrowserPage().has_value()) << "none is started to be shown";
    auto browser = std::make_shared<ScriptedBrowser>();
    // Answers just one script on page 0 and gives an empty text for others, so the page's HTML
    // arrives only if the editor asks for exactly this.
    browser->answer = [](int page, const std::string& script) {
        return page == 0 && script == "document.documentElement.outerHTML" ? "<HTML>quote form</HTML>" : "";
    };
    ASSERT_EQ(browser->navigate(0, "https://quotes.example/form"), "");
    OutsideStateOf(engine()).Browser = browser;
    const auto page = editor.InternalBrowserPage();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->address, "https://quotes.example/form");
    EXPECT_EQ(page->html, "<HTML>quote form</HTML>");
    // Drops the engine's share of the browser, returning to the state in which the test began.
    OutsideStateOf(engine()).Browser.reset();
}

}  // namespace
}  // namespace torvaline
