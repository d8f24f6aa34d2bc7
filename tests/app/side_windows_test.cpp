/*
 * Exercises the windows and panels around the main window: languages, commentary, help, about,
 * welcome, locator, previous responses, client view and build information. Most tests call the
 * command or build the window directly, then compare session values, menu ticks, ribbon buttons
 * and window sizes. Drawn text is checked through recorded canvas calls rather than pixels.
 * Settings are read back from the edition's ini file, which shows that they reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/commands/help_commands.h"
#include "app/commands/language_commands.h"
#include "app/commands/locator_commands.h"
#include "app/help_topics.h"
#include "app/windows/about_window.h"
#include "app/windows/build_window.h"
#include "app/windows/client_view.h"
#include "app/windows/help_note_window.h"
#include "app/windows/welcome_panel.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "main_window_fixture.h"
#include "platform/devices/clipboard.h"
#include "platform/printing/page_writers.h"
#include "platform/printing/recording_canvas.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class SideWindowsTest : public testing::MainWindowTest {
protected:
    // Fixed sizes for the window and the work area let the placement tests expect exact numbers,
    // such as 19200 for the right edge of the work area.
    void SetUp() override {
        MainWindowTest::SetUp();
        session().NewDataPath = "data\\";
        commands().MainWindow = {1000, 1000, 12000, 9000};
        commands().ScreenWorkWidth = 19200;
        commands().ScreenWorkHeight = 14000;
    }
    // A new IniFile is made for each read, so the result does not depend on an object the test has
    // kept.
    std::string ini(const std::string& section, const std::string& key) {
        return IniFile(home() / "zzprod.ini").read(section, key);
    }
    // The texts a recorded picture printed, with their x and y.
    static std::vector<CanvasCall> texts(const RecordingCanvas& canvas) {
        std::vector<CanvasCall> shown;
        // Leaves out lines, other drawing calls and blank texts, so that tests can index the
        // visible words by position.
        for (const CanvasCall& call : canvas.calls)
            if (call.kind == CanvasCall::Kind::Text && !Trim(call.text).empty()) shown.push_back(call);
        return shown;
    }
};

// The item number counts from 0 and the menu names from 1: item 0 is language 1 and item 3 is
// MnuLanguage4. Item 3 also shows that two settings can differ, with CurrentLanguage at 3 and
// TermLanguage at 4.
TEST_F(SideWindowsTest, LanguageItemsChooseTheLanguageAndTheCouncilScriptFonts) {
    session().CompanyType = "council";
    session().ProductCode = "hb";
    for (int item = 3; item <= 5; ++item) commands().SetMenuItemVisible("MnuLanguage" + std::to_string(item), true);
    SelectQuestionnaireLanguage(engine(), 3);
    EXPECT_EQ(session().CurrentLanguage, 3) << "language 4 keeps 3 selected";
    EXPECT_EQ(engine().systemOptions().QuestionFontName, "Vakil_01");
    EXPECT_EQ(engine().listNames().TermLanguage, 4);
    EXPECT_TRUE(commands().IsMenuTicked("MnuLanguage4"));
    EXPECT_FALSE(commands().IsMenuTicked("MnuLanguage1"));
    SelectQuestionnaireLanguage(engine(), 2);
    EXPECT_EQ(engine().systemOptions().QuestionFontName, "GurmukhiLys 010");
    EXPECT_EQ(engine().systemOptions().QuestionFontSize, 11);
    SelectQuestionnaireLanguage(engine(), 0);
    EXPECT_EQ(engine().systemOptions().QuestionFontName, "Arial");
    // 8.25 has an exact binary form, so plain equality works here.
    EXPECT_EQ(engine().systemOptions().QuestionFontSize, 8.25);
    EXPECT_EQ(session().CurrentLanguage, 1);
}

// Unlike the item number of SelectQuestionnaireLanguage, the number passed here is the language
// itself: 2 gives language 2 and ticks MnuLanguage2.
TEST_F(SideWindowsTest, LanguageRibbonsActOnlyWhenPressed) {
    LanguageButtonClick(engine(), 2, false);
    EXPECT_EQ(session().CurrentLanguage, 1) << "a released button does nothing";
    EXPECT_FALSE(commands().IsMenuTicked("MnuLanguage2"));
    LanguageButtonClick(engine(), 2, true);
    EXPECT_EQ(session().CurrentLanguage, 2);
    EXPECT_TRUE(commands().IsMenuTicked("MnuLanguage2"));
    EXPECT_FALSE(commands().IsMenuTicked("MnuLanguage1"));
    // Checked at the end because a flag left set by the switch would still be in force after the
    // click is over.
    EXPECT_FALSE(commands().SuppressUiEvents);
}

TEST_F(SideWindowsTest, CommentaryChoicesSetTheModeAndRefreshOnlyOnAChange) {
    engine().sessions().DocumentOpen = true;
    ChooseCommentary(engine(), CommentaryChoice::Only, false);
    EXPECT_EQ(engine().layout().Commentary.Mode, 2);
    EXPECT_TRUE(commands().IsMenuTicked("mnuCommentaryOnly"));
    EXPECT_TRUE(commands().ribbon("P_ComOnly").pressed);
    // The script name is the sign of a refresh. It has to be emptied before each choice, or a name
    // left by the choice before would look like a new run.
    engine().scripts().ScriptName.clear();
    ChooseCommentary(engine(), CommentaryChoice::Off, false);
    EXPECT_EQ(engine().scripts().ScriptName, "TESTAD") << "the view is refreshed";
    EXPECT_TRUE(commands().ribbon("p_ComOff").pressed);
    EXPECT_FALSE(commands().ribbon("P_ComOnly").pressed);
    engine().scripts().ScriptName.clear();
    // The mode is already Off, so choosing it again leaves the mode at 0 and starts no script.
    ChooseCommentary(engine(), CommentaryChoice::Off, true);
    EXPECT_EQ(engine().scripts().ScriptName, "") << "Off chosen again refreshes nothing";
    EXPECT_EQ(engine().layout().Commentary.Mode, 0);
}

TEST_F(SideWindowsTest, HelpFileChoiceFollowsTheEditionAndTheFilesPresent) {
    struct Case {
        const char* edition;
        const char* present;  // a file written in the data folder first
        const char* chosen;
    };
    const Case cases[] = {
        {"f8", "", "data\\torvaline1.hlp"},       {"h5", "", "data\\torvaline1.hlp"},
        {"f9", "", "data\\torvaline2.hlp"},       {"f2", "", "data\\gorvane.hlp"},
        {"zz", "zztorv.chm", "data\\zztorv.chm"}, {"zz", "zztorv.hlp", "data\\zztorv.hlp"},
        {"zz", "", "data\\torvaline.hlp"},
    };
    // The data folder is emptied for each row, so a help file written for one row cannot decide
    // the next. For zz, a file named after the edition wins when present; without one the choice
    // falls back to torvaline.hlp.
    for (const Case& c : cases) {
        std::filesystem::remove_all(home() / "data");
        std::filesystem::create_directories(home() / "data");
        // Tests the first character, so a row with an empty name writes no file.
        if (*c.present) writeFile(std::string("data/") + c.present, "help");
        session().CompanyCode = c.edition;
        EXPECT_EQ(ChooseHelpFile(engine()), c.chosen) << c.edition << " " << c.present;
    }
}

TEST_F(SideWindowsTest, HelpPagesShowInTheHelpWindowAndAMissingFileIsReported) {
    writeFile("data/zztorv/4000.html", "<h1>Contents</h1>");
    writeFile("data/zztorv/4010.html", "<h1>Getting Started</h1>");
    // The pages are looked up in a folder named like the help file without its extension: topic
    // 4010 of zztorv.chm is data/zztorv/4010.html.
    ShowHelp(engine(), "data\\zztorv.chm", 4010);
    // Stops the test here if no page was shown, because the next line indexes the list.
    ASSERT_EQ(ui().helpPages.size(), 1u);
    EXPECT_EQ(std::filesystem::path(ui().helpPages[0]).filename(), "4010.html");
    ShowHelp(engine(), "data\\zztorv.chm", 4999);
    EXPECT_EQ(std::filesystem::path(ui().helpPages.back()).filename(), "4000.html") << "the entry page stands in";
    ShowHelp(engine(), "data\\missing.hlp", 4000);
    ASSERT_NE(box("Help File Error"), nullptr);
    EXPECT_EQ(box("Help File Error")->prompt, "Could not locate help file data\\missing.hlp");
}

// Each click has to keep three things in step: the flag in memory, the Yes or No in the ini file
// and the tick on the menu item.
TEST_F(SideWindowsTest, ShowGettingStartedFlipsTheSettingAndTheCheckMark) {
    form().values.ShowGettingStarted = true;
    EXPECT_TRUE(form().MenuClick("mnuShowGettingStarted"));
    EXPECT_EQ(ini("Help File", "Show Getting Started"), "No");
    EXPECT_FALSE(form().values.ShowGettingStarted);
    EXPECT_FALSE(commands().IsMenuTicked("mnuShowGettingStarted"));
    EXPECT_TRUE(form().MenuClick("mnuShowGettingStarted"));
    EXPECT_EQ(ini("Help File", "Show Getting Started"), "Yes");
    EXPECT_TRUE(commands().IsMenuTicked("mnuShowGettingStarted"));
}

TEST_F(SideWindowsTest, AboutWindowLaysOutItsTextsOrTakesThePicturesSize) {
    IniFile company(home() / "zzprod.ini");
    // The company texts are removed so that the first window has nothing to show. The results of
    // the removals are deliberately ignored.
    for (const char* key : {"Upper", "Middle", "Lower"}) (void)company.removeKey("Company", key);
    {
        AboutWindow plain(engine());
        EXPECT_EQ(plain.upper, "");
        EXPECT_EQ(plain.middle, "");
        EXPECT_EQ(plain.lower, "");
        EXPECT_EQ(plain.window.width, 5500);
        // The height follows from the layout: the lower edge of the OK button plus 535.
        EXPECT_EQ(plain.window.height, plain.okButton.top + plain.okButton.height + 535);
        EXPECT_EQ(plain.upperLabel.top, 540);
        EXPECT_FALSE(plain.buildShown);
    }
    // The ini file holds the text scrambled. UnscrambleText is its own inverse, as the last
    // expectation of this test checks, so it can also produce the stored form.
    ASSERT_TRUE(IniFile(home() / "zzprod.ini").write("Company", "Upper", UnscrambleText("Torvaline Wills Ltd")));
    commands().startup.BuildVersion = "7.2";
    // A 100 x 60 pixel bitmap's header is all the window reads.
    std::string bitmap(54, '\0');
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    // Bytes 18 and 22 are the low bytes of the width and height in a bitmap header. The higher
    // bytes stay 0, which is enough for values below 256.
    bitmap[18] = 100;
    bitmap[22] = 60;
    writeFile("data/zzabout.bmp", bitmap);
    AboutWindow pictured(engine());
    EXPECT_EQ(pictured.upper, "Torvaline Wills Ltd");
    EXPECT_TRUE(pictured.buildShown);
    EXPECT_EQ(pictured.buildNo, "Build: 7.2");
    // One pixel counts as 15 units: 100 pixels give a width of 1500, and 60 give 900, to which the
    // window adds 250 below the picture.
    EXPECT_EQ(pictured.window.width, 1500);
    EXPECT_EQ(pictured.window.height, 900 + 250);
    EXPECT_EQ(UnscrambleText(UnscrambleText("Any text 123")), "Any text 123");
}

TEST_F(SideWindowsTest, HelpNoteRendersTitleAndBodyLinesAndRecordsItsTopicOnce) {
    // The first && ends the title and later ones start a new line. An underscore prints as a
    // space, BLD makes its word bold and ~100 colours a word. HREF names a help topic and is not
    // printed, which leaves four texts in the body: "Those who", "act", "carry" and "out".
    const std::string note = "<<Executors && Those_who BLDact && carry~100 out HREFexecutors HREF_NOSHOW >>";
    // The same note is opened twice, so that a topic added on each showing would appear twice in
    // the list checked below.
    for (int shown = 0; shown < 2; ++shown) {
        HelpNoteWindow window(engine(), note);
        const std::vector<CanvasCall> title = texts(window.title());
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(Trim(title[0].text), "Executors");
        const std::vector<CanvasCall> body = texts(window.body());
        ASSERT_EQ(body.size(), 4u);
        EXPECT_EQ(body[0].text, "Those who");
        EXPECT_TRUE(body[1].font.bold);
        EXPECT_EQ(body[1].y, body[0].y);
        EXPECT_GT(body[2].y, body[1].y) << "&& starts the second body line";
        EXPECT_EQ(body[2].colour, Rgb(192, 0, 0));
        EXPECT_FALSE(window.helpSheetsShown);
    }
    // Called before the list is indexed, so that places 0 and 1 can be read.
    EnsureHelpTopicList(engine());
    const std::vector<std::string>& topics = commands().startup.HelpTopicList;
    EXPECT_EQ(topics[0], "executors");
    EXPECT_EQ(topics[1], "") << "once however often shown, and no NOSHOW topic";
    EXPECT_EQ(commands().IsCommandEnabled("toolbar"), false) << "the toolbar waits for the window";
}

TEST_F(SideWindowsTest, HelpNoteSheetReferenceCopyAndPrint) {
    writeFile("data/sheet.pdf", "%PDF-1.4");
    // The text after ADOBE is split at the comma: the first part goes into the sentence on the
    // label, the second is the sheet's file.
    HelpNoteWindow window(engine(), "<<Gifts && TAB(100)Cash HREFgifts and goods ADOBE Gift guide, sheet.pdf>>");
    EXPECT_EQ(window.sheetLabel, "For more information on this topic please see Gift guide.");
    EXPECT_TRUE(window.helpSheetsShown);
    window.copy();
    EXPECT_EQ(engine().clipboard().GetText(), "and goods");
    // For copying, && becomes a line break, the TAB group a tab character, and ~111 disappears
    // while its word stays.
    EXPECT_EQ(HelpNoteCopyText("A && TAB(100)Cash ~111red"), "A\r\n \tCash red");
    EXPECT_EQ(HelpNoteCopyText("TAB(100 open"), "TAB(100 open") << "a group without its ) is kept";
    // The stray >< at the end is taken off and the rest of the note is kept.
    const PreparedHelpNote plain = PrepareHelpNote("Just a note><");
    EXPECT_EQ(plain.note, "Just a note");
    // A note without any text still gets a title, the word "No".
    HelpNoteWindow empty(engine(), "");
    EXPECT_EQ(Trim(texts(empty.title()).at(0).text), "No");
}

TEST_F(SideWindowsTest, PrintedHelpNoteRepeatsItsHeaderWithPageNumbers) {
    std::string note = "<<Title BLDHeading &&";
    // 120 lines are more than one printed page holds, so the header has to be repeated on a second
    // page.
    for (int line = 0; line < 120; ++line) note += " &&Line" + std::to_string(line);
    HelpNoteWindow window(engine(), note + ">>");
    window.print();
    const auto* writers = engine().printing().recordingWriters();
    ASSERT_NE(writers, nullptr);
    std::vector<std::string> pages;
    // A job's drawing calls are in its own list when it has one and otherwise on its canvas, so
    // the search has to take whichever is there.
    for (const RecordingPageWriters::Opened& job : writers->opened)
        for (const CanvasCall& call : job.calls ? *job.calls : job.canvas->calls)
            if (call.kind == CanvasCall::Kind::Text && Left(call.text, 5) == "Page ") pages.push_back(call.text);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0], "Page 1");
    EXPECT_EQ(pages[1], "Page 2");
}

TEST_F(SideWindowsTest, WelcomePanelRendersItsMarkUp) {
    writeFile("data/zzintro.dat",
              "Welcome to PRODUCT /now/ here\r\n\r\n>> first point that runs on and on and on "
              "and on and on and on and on and on and on and on until it wraps\r\n.o0o.\r\nend x");
    // The panel changes this variable later, when its box is clicked. It is declared first so that
    // it outlives the panel.
    bool show = true;
    WelcomePanel panel(engine(), show);
    const std::vector<CanvasCall> words = texts(panel.text());
    ASSERT_FALSE(words.empty());
    // Words are drawn one by one, and those after the first carry their leading space. Index 2 is
    // where PRODUCT stood in the text, now replaced by the program's name.
    EXPECT_EQ(words[2].text, " Torvaline");
    int bold = 0;
    for (const CanvasCall& word : words) bold += word.font.bold ? 1 : 0;
    EXPECT_EQ(bold, 1) << "only the word framed by / is bold";
    const double t = panel.lineHeight;
    const auto bullet = std::find_if(words.begin(), words.end(),
                                     [](const CanvasCall& w) { return w.text == std::string(" ") + char(164); });
    ASSERT_NE(bullet, words.end());
    EXPECT_DOUBLE_EQ(bullet->y, 4 * t) << "an empty line puts paragraphs three lines apart";
    // Searching from the bullet onwards for the first word further down finds the start of the
    // wrapped line, wherever the wrap happens to fall.
    const auto wrapped = std::find_if(bullet + 1, words.end(), [&](const CanvasCall& w) { return w.y > bullet->y; });
    ASSERT_NE(wrapped, words.end());
    EXPECT_DOUBLE_EQ(wrapped->x, 400) << "wrapped lines of a >> paragraph start at 400";
    // The .o0o. line of the text is drawn as a single rule and not as words.
    EXPECT_EQ(panel.text().callsOf(CanvasCall::Kind::Line).size(), 1u);
    EXPECT_EQ(words.back().text, " end") << "a single character at the very end is not shown";
    // Ticking the box has to reach both the caller's variable, which turns false, and the ini
    // file, where the setting becomes "No".
    panel.showMeClick(true);
    EXPECT_FALSE(show);
    EXPECT_EQ(ini("Help File", "Show Getting Started"), "No");
    panel.exit();
    EXPECT_EQ(session().PendingAction, "EXIT");
}

TEST_F(SideWindowsTest, WelcomePanelWithoutItsTextSaysSoAndStillWorks) {
    // No text file is written in this test. The panel must report that and leave nothing to
    // scroll, yet its Continue button still has to work.
    bool show = true;
    WelcomePanel panel(engine(), show);
    ASSERT_NE(box("Help File Error"), nullptr);
    EXPECT_EQ(panel.scrollMax, 0);
    panel.continueOn();
    EXPECT_TRUE(panel.continued);
}

TEST_F(SideWindowsTest, OutstandingQuestionNote) {
    ShowOutstandingQuestionNote(engine(), 1, "");
    EXPECT_EQ(commands().status.NumRMQ, "0") << "the sample's open store has none outstanding";
    EXPECT_EQ(box("Important Note"), nullptr) << "no box for none outstanding";
    // The count is passed as text, and "1" selects the singular wording throughout, down to
    // "locate on this". The second argument adds the hint about 'Required Data' mode, and the
    // third is put after an empty line.
    EXPECT_EQ(OutstandingQuestionText("1", false, "Print stopped"),
              "There is 1 outstanding question which requires to be answered.\r\n\r\nPrint stopped");
    EXPECT_EQ(OutstandingQuestionText("4", true, ""),
              "There are 4 outstanding Questions which require to be answered.\r\nTo help locate on these use "
              "'Required Data' mode.");
    EXPECT_EQ(OutstandingQuestionText("1", true, ""),
              "There is 1 outstanding question which requires to be answered.\r\nTo help locate on this use "
              "'Required Data' mode.");
}

TEST_F(SideWindowsTest, OverviewChoiceBeyondTheListGoesToTheLastPosition) {
    engine().sessions().QuestionnaireOpen = true;
    engine().page().VScroll1.Max = 20;
    // The handler plays the user's part and has to be in place before the locator opens. It
    // answers 90, far beyond the scroll range of 20.
    ui().onWindow("wqwhere", [&](ModalWindow&) { engine().page().DialogResult = "90"; });
    OpenOverviewLocator(engine(), 1);
    EXPECT_TRUE(ui().windowsShown.empty()) << "only button 3 opens the locator";
    OpenOverviewLocator(engine(), 3);
    EXPECT_EQ(engine().page().VScroll1.Value, 20);
    // The scroll position counts from 0 and questions from 1, so the clamped position 20 is
    // question 21.
    EXPECT_EQ(session().CurrentQuestion, 21);
    EXPECT_EQ(engine().sessions().SecondPersonQuestion, 21);
}

TEST_F(SideWindowsTest, PreviousResponsesBesideAFullWidthWindowNarrowIt) {
    // The window fills the whole work area, so the panel finds room only if the window gives up
    // exactly the panel's width.
    commands().MainWindow = {0, 0, 19200, 14000};
    PreviousResponsesClick(engine());
    EXPECT_EQ(commands().PreviousResponsesOpen, -1);
    EXPECT_TRUE(ui().toolWindows["PreviousResponses"]);
    EXPECT_EQ(commands().MainWindow.width, 19200 - commands().PreviousResponses.width);
    EXPECT_TRUE(commands().ribbon("p_PreviousResponses").pressed);
    // The same call closes the panel again, and the tick on the menu item has to go with it.
    PreviousResponsesClick(engine());
    EXPECT_FALSE(ui().toolWindows["PreviousResponses"]);
    EXPECT_FALSE(commands().IsMenuTicked("mnuPreviousresponses"));
}

TEST_F(SideWindowsTest, ClientViewIsPlacedBeyondTheWorkAreaOnlyWhenItMoves) {
    commands().ClientView = {0, 0, 10575, 6255};
    PlaceClientView(engine());
    EXPECT_EQ(commands().ClientView.left, 19200);
    EXPECT_EQ(commands().captionDraws, 1);
    // The view is already at 19200, so the second call must leave the drawing count at 1.
    PlaceClientView(engine());
    EXPECT_EQ(commands().captionDraws, 1) << "a view already in place is not redrawn";
    // A view larger than the work area is cut to 19200 by 14000 but keeps its centre. Horizontally
    // that gives 19200 + 15000 - 9600 = 24600, and vertically 10000 - 7000 = 3000.
    commands().ClientView = {0, 0, 30000, 20000};
    PlaceClientView(engine());
    EXPECT_EQ(commands().ClientView.width, 19200);
    EXPECT_EQ(commands().ClientView.height, 14000);
    EXPECT_EQ(commands().ClientView.left, 19200 + 15000 - 9600) << "centred on the span it would have covered";
    EXPECT_EQ(commands().ClientView.top, 10000 - 7000);
}

TEST_F(SideWindowsTest, BuildWindowLooksUpStoresAndShowsItsList) {
    ShowBuildWindow(engine(), true);
    // This pointer is good only while the window is open. After ShowBuildWindow is called with
    // false, OpenBuildWindow returns null and the old pointer must not be used.
    BuildWindow* window = OpenBuildWindow(engine());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(commands().BuildInfoOn);
    engine().store().Write("SURNAME", ">*Smith");
    // Setting the name looks nothing up; the Enter handler on the next line does that.
    window->showVariable = "SURNAME";
    window->showVariableEnter();
    EXPECT_EQ(window->showData, ">*Smith") << "an empty Count ID reads instance 0";
    const int shortHeight = window->window.height;
    window->showListClick();
    EXPECT_TRUE(commands().BuildInfoListShown);
    // The second click hides the list again, and the window returns to its short height of InfoTop
    // + 500.
    window->showListClick();
    EXPECT_EQ(window->window.height, BuildWindow::InfoTop + 500);
    EXPECT_LE(shortHeight, window->window.height);
    window->commentaryClick();
    EXPECT_EQ(engine().layout().Commentary.Marker, "NOCOMMENTARY");
    ShowBuildWindow(engine(), false);
    EXPECT_FALSE(commands().BuildInfoOn);
    EXPECT_EQ(OpenBuildWindow(engine()), nullptr);
}

}  // namespace
}  // namespace torvaline
