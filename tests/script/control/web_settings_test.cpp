// The web questionnaire settings commands: kinds of value, per-product slots and the
// program-wide values.
#include "script/control/web_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline::testing {
namespace {

class WebSettingsCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ServiceSettings& settings = engine().service().Settings;
        // Four empty profiles with the third one current: a value written to the wrong slot lands
        // in a neighbour that should still be empty.
        settings.profiles.assign(4, ServiceProfile{});
        settings.currentProfile = 3;
    }
    // Slots count from 1 and the list from 0, so slot 3 reads profiles[2]. The slot must lie
    // between 1 and the number of profiles; 0 would wrap to a huge index.
    std::string slotValue(int slot, ProfileKey key) {
        return engine().service().Settings.profiles[static_cast<std::size_t>(slot - 1)].Text(key);
    }
};

TEST_F(WebSettingsCommandTest, ProductSettingsTakeTheirKindOfValue) {
    struct Case {
        const char* statement;
        ProfileKey key;
        const char* value;
    };
    // The cases run in order on the same slot, so a later row can build on an earlier one. A
    // switch is "True" only for the word true in either case, and a second blank after the equals
    // sign already makes it "False". Numbers keep their leading whole part: "800px" gives 800,
    // "12.5" gives 12 and "wide" gives 0. The font name changes its double quotes to single ones,
    // while the suffix loses them.
    for (const Case& c : std::vector<Case>{
             {"NAVIGATION = TRUE", ProfileKey::NavRqd, "True"},
             {"NAVIGATION = yes", ProfileKey::NavRqd, "False"},
             {"NAVIGATION =  true", ProfileKey::NavRqd, "False"},
             {"NAVIGATION COLUMN WIDTH = 800px", ProfileKey::NavColWidth, "800"},
             {"NAVIGATION COLUMN WIDTH = wide", ProfileKey::NavColWidth, "0"},
             {"NAVIGATION IMAGE HEIGHT = 12.5", ProfileKey::NavImgHeight, "12"},
             {"QUESTION TEXT FONT = \"Times New Roman\"", ProfileKey::QFontName, "'Times New Roman'"},
             {"GRAPHICS SUFFIX = \"m7\"", ProfileKey::Suffix, "m7"},
             {"BACKGROUND COLOUR = #FFFFFF", ProfileKey::BackColour, "#FFFFFF"},
             {"QUESTION TEXT SIZE = 12pt", ProfileKey::QFontSize, "12pt"},
             {"OVERVIEW LOCATOR = true", ProfileKey::OverviewButton, "True"},
             {"EXIT ALLOWED = TRUE", ProfileKey::ExitButton, "True"},
             {"NAVIGATION SIDE = Left", ProfileKey::NavSide, "1"},
             {"NAVIGATION SIDE = middle", ProfileKey::NavSide, "1"},  // unchanged
             {"NAVIGATION BUTTON SIDE = Left", ProfileKey::MenuButtonSide, "0"},
             {"NAVIGATION BUTTON SIDE = RIGHT", ProfileKey::MenuButtonSide, "1"},
             {"NAVIGATION SECTIONS = 1,2,3", ProfileKey::NavSections, "1,2,3"},
             {"QUESTION REF COLOUR =  Blue ", ProfileKey::QRefColour, "Blue"},
             {"SET COLOURCONVERT1 red,blue", ProfileKey::QColConvert2, "red,blue"},
         }) {
        run(c.statement);
        EXPECT_EQ(slotValue(3, c.key), c.value) << c.statement;
        // Slot 4 has the list index 3, the same number as the current slot, so forgetting to
        // subtract one would show up here.
        EXPECT_EQ(slotValue(4, c.key), "") << c.statement << ": slot 4 keeps its own value";
    }
}

TEST_F(WebSettingsCommandTest, ProgramSettingsAreOneForAllProducts) {
    ServiceSession& service = engine().service();
    // These values live on the service session itself and not in a profile, so no slot is looked
    // at. Widths and heights convert as the numbers of a profile do: "800px" gives 800 and "tall"
    // gives 0.
    run("INTERVIEW WIDTH = 800px");
    run("INTERVIEW HEIGHT = tall");
    // The selection type is stored in lower case whatever the script wrote.
    run("SELECTION TYPE = CHECK");
    run("BACKGROUND IMAGE = \"back.jpg\"");
    run("QUESTION GRAPHICS = false");
    run("OPTION FEEDBACK = TRUE");
    run("LANGUAGE ALLOWED = true");
    run("AUTOSAVE = no");
    EXPECT_EQ(service.InterviewWidth, 800);
    EXPECT_EQ(service.InterviewHeight, 0);
    EXPECT_EQ(service.SelectionType, "check");
    EXPECT_EQ(service.BackgroundImage, "back.jpg");
    EXPECT_FALSE(service.QuestionGraphics);
    EXPECT_TRUE(service.OptionFeedback);
    EXPECT_TRUE(service.Pages.LanguageAllowed);
    EXPECT_FALSE(service.AutoSave);
}

TEST_F(WebSettingsCommandTest, SaveAllowedIsAWebSettingOnlyInTheHostedModes) {
    // With BrowserMode at 1 the word writes the current slot, and both values are tried so that
    // the slot is seen to follow.
    engine().session().BrowserMode = 1;
    run("SAVE ALLOWED = TRUE");
    EXPECT_EQ(slotValue(3, ProfileKey::SaveButton), "True");
    // Remembered so that the check below can show that the hosted form of the word leaves the
    // desktop setting alone.
    const bool desktopBefore = scripts().Settings.SaveAllowed;
    run("SAVE ALLOWED = FALSE");
    EXPECT_EQ(slotValue(3, ProfileKey::SaveButton), "False");
    EXPECT_EQ(scripts().Settings.SaveAllowed, desktopBefore);
    // With BrowserMode back at 0 the same statement goes to the scripts' own settings instead of
    // the profile.
    engine().session().BrowserMode = 0;
    run("SAVE ALLOWED = FALSE");
    EXPECT_FALSE(scripts().Settings.SaveAllowed);
    EXPECT_EQ(slotValue(3, ProfileKey::SaveButton), "False");
}

TEST_F(WebSettingsCommandTest, ASlotWithoutAProfileChangesNothing) {
    // Slot 9 lies beyond the four profiles, so the value has nowhere to go; the command must drop
    // it without a box and without touching another slot.
    engine().service().Settings.currentProfile = 9;
    run("NAVIGATION = true");
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(slotValue(slot, ProfileKey::NavRqd), "");
    EXPECT_TRUE(ui().shown.empty());
}

// The service's start: the will's slot runs the will's settings script from the settings it
// starts from; the power of attorney has no such script and keeps what the settings file
// gave it.
class WebSettingsScriptTest : public KbProductTest {};

TEST_F(WebSettingsScriptTest, EachProductsSettingsScriptSetsItsOwnSlot) {
    // The script mixes two values that belong to a slot with INTERVIEW WIDTH, which belongs to the
    // whole program, so one run shows that each reaches its own place.
    build("zzDATA.wqB", {{"zzAction.scr",
                          "SCRIPT WEBSET\n    NAVIGATION COLUMN WIDTH = 250\n"
                          "    EXIT ALLOWED = TRUE\n    INTERVIEW WIDTH = 800px\n"}});
    ServiceSettings& settings = engine().service().Settings;
    settings.profiles.assign(2, ServiceProfile{});
    // The entries begin with the product codes that are asked for below, wq and pa; only wq has a
    // script in the build.
    settings.profiles[0].entry = "wqWill";
    settings.profiles[1].entry = "paPower of Attorney";
    // Both slots get the same values, so a difference afterwards comes from the run: Arial and 600
    // mean untouched, and anything else means reset or set by the script.
    for (ServiceProfile& profile : settings.profiles) {
        profile.values[static_cast<std::size_t>(ProfileKey::QFontName)] = "Arial";
        profile.values[static_cast<std::size_t>(ProfileKey::NavColWidth)] = "600";
    }
    // The current slot is the power of attorney's, so the run has to work on slot 1 without
    // leaving it selected; the check near the end expects 2 again.
    settings.currentProfile = 2;
    WebQuestionnaireSettings web(engine());
    EXPECT_TRUE(web.HasSettingsScript("wq"));
    EXPECT_FALSE(web.HasSettingsScript("pa"));
    // CorporateMode has not been set yet, so this call must leave the will's values as they are,
    // and the reset must not happen without the script that follows it.
    web.RunSettingsScripts();
    EXPECT_EQ(settings.profiles[0].Text(ProfileKey::QFontName), "Arial")
        << "where scripts do not run, nothing is reset";
    engine().sessions().CorporateMode = true;
    web.RunSettingsScripts();
    const ServiceProfile& will = settings.profiles[0];
    // The script's 250 replaces the 600, while the font and the question background, which the
    // script does not name, come from the initial values and not from the Arial set above.
    EXPECT_EQ(will.Text(ProfileKey::NavColWidth), "250");
    EXPECT_EQ(will.Text(ProfileKey::ExitButton), "True");
    EXPECT_EQ(will.Text(ProfileKey::QFontName), "Tahoma") << "the slot starts from the initial values";
    EXPECT_EQ(will.Text(ProfileKey::QBackColour), "#C0C0C0");
    const ServiceProfile& power = settings.profiles[1];
    // The two values are joined with a bar so that one comparison covers both, and a failure
    // prints them together.
    EXPECT_EQ(power.Text(ProfileKey::NavColWidth) + "|" + power.Text(ProfileKey::QFontName), "600|Arial");
    EXPECT_EQ(engine().service().InterviewWidth, 800);
    EXPECT_EQ(settings.currentProfile, 2);
    // The product override must be empty again after the run, or later scripts would still be
    // looked up for the will.
    EXPECT_TRUE(engine().scripts().ScriptProductOverride.empty());
    EXPECT_TRUE(ui().shown.empty());
}

// The sample's service start: the will's settings script runs once the settings are read,
// and gives the pages the look of the sample's settings file.
class WebSettingsAtServiceStartTest : public HostTest {};

TEST_F(WebSettingsAtServiceStartTest, TheSampleWillsSettingsScriptRunsWhenTheServiceStarts) {
    // Has to come before start(), because the settings scripts run during the start and only where
    // scripts are allowed to run.
    engine().sessions().CorporateMode = true;
    start();
    EXPECT_EQ(engine().service().SelectionType, "radio") << "set by the script, in lower case";
    const ServiceProfile& will = engine().service().Settings.Current();
    EXPECT_EQ(will.Text(ProfileKey::NavColWidth) + "|" + will.Text(ProfileKey::QBackColour) + "|" +
                  will.Text(ProfileKey::ExitButton) + "|" + will.Text(ProfileKey::BackColour),
              "180|#E0E0E0|True|#FFFFFF");
    // Only boxes titled "Script Error" fail the test; the prompt is printed to show which
    // statement caused it.
    for (const MessageBoxRequest& box : ui().shown) EXPECT_NE(box.title, "Script Error") << box.prompt;
}

}  // namespace
}  // namespace torvaline::testing
