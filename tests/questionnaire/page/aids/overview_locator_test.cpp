// The overview/locator: its list built from the "sects" member or, under "AUTO", from the
// sections and the questions' "OVL" texts; the selection by keys and mouse; Goto and Cancel.
#include "questionnaire/page/aids/overview_locator.h"

#include <gmock/gmock.h>

#include "foundation/system/main_commands.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;

// The part of a question's text after "OVL" is what the automatic list shows for it. IN2 has none
// and so gives no line of its own. GF30 carries one wording for each choice, so the stored answer
// A yields "Gifts made" and B would yield "No gifts".
const std::string Questions =
    "question IN2\n variable ANSIN11\n text \"Sex of the client?\"\n item A \"Male\" CL12\n item B \"Female\" CL12\n"
    " goto CL12\n default ?\n"
    "question CL12\n variable ANSIN12\n text \"Full names?OVLClient: $ANSIN12\"\n item * \"*x40\" MS20\n mark \"* \"\n"
    " goto MS20\n default ?\n"
    "question MS20\n variable ANSIN22\n text \"Name of the spouse?OVLSpouse: $ANSIN22\"\n item * \"*x40\" GF30\n"
    " mark \"* \"\n goto GF30\n default ?\n"
    "question GF30\n variable ANSIN30\n text \"Any gifts?OVLANSIN30 :AGifts made);:BNo gifts);\"\n"
    " item A \"Yes\" END\n item B \"No\" END\n goto END\n default ?\n";

// IN and CL share one heading text, which lets the automatic test show that the same heading in a
// row is listed once and not once for each prefix.
const std::string Sections = "IN 110 Client Details\nCL 110 Client Details\nMS 011 Marital Status\nGF 001 Gifts\n";

class OverviewLocatorTest : public FlowTest {
protected:
    // Builds the interview, then the window over it. The answers go in before rebuild(), because
    // the question list follows from them, and the window sizes are set before Load(), which lays
    // out the list. ANSIN22 is left unanswered on all paths, so the tests can see how a point
    // without an answer is treated.
    void open(const std::string& sects) {
        useQuestions(Questions, {{"zzsects.txt", sects}, {"zzsect.sec", Sections}});
        answer("ANSIN11", "A");
        answer("ANSIN12", ">*John Smith");
        answer("ANSIN30", "A");
        rebuild();
        engine().sessions().QuestionnaireOpen = true;
        MainCommands& commands = engine().commands();
        commands.MainWindow = {0, 0, 12000, 9000};
        commands.ScreenWorkWidth = 19200;
        commands.ScreenWorkHeight = 14000;
        window = std::make_unique<OverviewLocatorWindow>(engine());
        window->Load();
    }
    // Gives the shown texts from top to bottom, the closing "End of Questionnaire" line included.
    std::vector<std::string> texts() {
        std::vector<std::string> shown;
        for (const LocatorLine& line : window->Lines) shown.push_back(line.text);
        return shown;
    }
    // Null until open() has run, so a test calls open() before it touches the window or texts().
    std::unique_ptr<OverviewLocatorWindow> window;
};

// The first mark after the label decides the line: "^" gives a banner, ">" a sub-heading and "[" a
// point. A plain point whose answer is missing is dropped, as "Spouse: $ANSIN22" shows, while "[!"
// keeps it with the unanswered mark. A trailing condition filters too: ANSIN30 is A, so the "= A"
// point stays and the "= B" point goes.
TEST_F(OverviewLocatorTest, TheSectionFileGivesBannersAndTheAnsweredPoints) {
    open(
        "ANSIN11  ^020The client\n"
        "ANSIN11  >Personal details\n"
        "ANSIN12  [Client: $ANSIN12\n"
        "ANSIN12  ^002Family\n"
        "ANSIN22  [Spouse: $ANSIN22\n"
        "ANSIN22  [!Spouse's name: $ANSIN22\n"
        "ANSIN30  [Gifts made $ANSIN30 = A\n"
        "ANSIN30  [No gifts $ANSIN30 = B\n");
    EXPECT_FALSE(window->Automatic);
    EXPECT_THAT(texts(), ElementsAre("The client", "Personal details", "Client: John Smith", "Family",
                                     "Spouse's name: ?........?", "Gifts made", "End of Questionnaire"));
    // Headings point at the question before their own, sub-headings at their own.
    EXPECT_THAT(window->LocatorTargets, ElementsAre(0, 1, 1, 1, 2, 3));
    EXPECT_EQ(window->Lines[0].kind, LocatorLine::Kind::Banner);
    EXPECT_EQ(window->Lines[1].kind, LocatorLine::Kind::SubHeading);
    // The list starts 150 down and each line takes 240, so the third line stands at 630.
    EXPECT_EQ(window->Lines[2].y, 150 + 2 * 240);
    EXPECT_EQ(window->Lines.back().kind, LocatorLine::Kind::EndBanner);
    EXPECT_FALSE(window->ScrollVisible) << "a short list hides the scroll bar";
    // The result already reads "Cancel" once the window is loaded, so leaving without a choice
    // counts as a cancel.
    EXPECT_EQ(engine().page().DialogResult, "Cancel");
}

// Here the single word AUTO replaces the list of points. "Client Details" comes once for both IN
// and CL, and the spouse's text is missing because ANSIN22 has no answer, although its section
// banner still appears.
TEST_F(OverviewLocatorTest, AutomaticModeTakesTheSectionsAndTheOverviewTexts) {
    open("AUTO\n");
    EXPECT_TRUE(window->Automatic);
    EXPECT_THAT(texts(), ElementsAre("Client Details", "Client: John Smith", "Marital Status", "Gifts", "Gifts made",
                                     "End of Questionnaire"));
    // In this mode the targets are the questions' own numbers, not one less as with a section
    // file. The Gifts banner and its point both lead to question 4.
    EXPECT_THAT(window->LocatorTargets, ElementsAre(1, 2, 3, 4, 4));
}

TEST_F(OverviewLocatorTest, KeysMouseAndTheButtonsChooseTheQuestion) {
    open("AUTO\n");
    EXPECT_EQ(window->SelectedLine, 0);
    window->GotoClick();
    EXPECT_EQ(engine().page().DialogResult, "1") << "line 0 goes to the first question";
    // KeyDown takes the key by reference and sets it to 0 once used, so the code has to be
    // assigned again before each further press. 40 and 38 are the down and up arrows, 13 is Enter
    // and 27 is Esc.
    int key = 40;
    window->KeyDown(key);
    window->KeyDown(key = 40);
    EXPECT_EQ(key, 0) << "a key that moves the selection is consumed";
    EXPECT_EQ(window->SelectedLine, 2);
    // The marker stands at the selected line's own top: two lines of 240 below the 150 margin,
    // which is 630.
    EXPECT_EQ(window->MarkerTop, 2 * 240 + 150);
    window->KeyDown(key = 38);
    EXPECT_EQ(window->SelectedLine, 1);
    window->MouseDown(150 + 4 * 240 + 100);
    EXPECT_EQ(window->SelectedLine, 4);
    window->MouseDown(150 + 9 * 240);
    EXPECT_EQ(window->SelectedLine, 4) << "below the last line nothing changes";
    window->KeyDown(key = 13);
    EXPECT_EQ(engine().page().DialogResult, "4");
    EXPECT_TRUE(window->Closed);
    // Esc still overwrites the result after Enter has set it, so the last key pressed decides what
    // the caller reads.
    window->KeyDown(key = 27);
    EXPECT_EQ(engine().page().DialogResult, "Cancel");
}

TEST_F(OverviewLocatorTest, TheMarkerSwingsToAndFro) {
    open("AUTO\n");
    std::vector<double> places;
    // Seven ticks cover a whole swing and the first step of the next: the marker moves by 30,
    // turns at 90 and turns again at 0.
    for (int tick = 0; tick < 7; ++tick) {
        window->TimerTick();
        places.push_back(window->MarkerLeft);
    }
    EXPECT_THAT(places, ElementsAre(30, 60, 90, 60, 30, 0, 30));
    EXPECT_EQ(window->WindowWidth, 10000);
    EXPECT_EQ(window->ButtonHeight, 300) << "a main window 9000 high";
}

// Each question here has an overview text and an answer, so 140 points compete for 132 lines. The
// last line that stands carries the warning instead of a point.
TEST_F(OverviewLocatorTest, AnAutomaticListStopsAtItsLineLimit) {
    std::string questions;
    for (int k = 1; k <= 140; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == 140 ? "END" : "Q" + std::to_string(k + 1);
        // Each question leads to the next and the last to END, so the rebuild can reach all 140 in
        // one chain.
        questions += "question " + label + "\n variable V" + std::to_string(k) + "\n text \"Point?OVLPoint " +
                     std::to_string(k) + ": $V" + std::to_string(k) + "\"\n item * \"*x10\" " + next +
                     "\n mark \"* \"\n goto " + next + "\n default ?\n";
    }
    useQuestions(questions, {{"zzsects.txt", "AUTO\n"}});
    // All of them need an answer, because the automatic list leaves out a text whose answer is
    // missing and the limit would then not be reached.
    for (int k = 1; k <= 140; ++k) answer("V" + std::to_string(k), ">*yes");
    rebuild();
    engine().commands().MainWindow = {0, 0, 12000, 9000};
    // This window is built without open(), so the main window's size is set by hand first.
    OverviewLocatorWindow locator(engine());
    locator.Load();
    EXPECT_TRUE(locator.CutShort);
    // LastLine counts from 0, so 131 stands for the 132nd line.
    EXPECT_EQ(locator.LastLine, 131) << "132 lines stand";
    EXPECT_EQ(locator.Lines.back().text,
              "Too many items!! Not all items displayed. Please print the overview report to get all items.");
    EXPECT_TRUE(locator.ScrollVisible);
}

TEST_F(OverviewLocatorTest, ShortOrEmptySectionLinesAreHarmless) {
    // The four lines are a label that is too short, an empty line, a label with nothing after it
    // and a point with no text. Together they leave one blank entry before the end banner.
    open("AB\n\nANSIN12\nANSIN12  [\n");
    EXPECT_THAT(texts(), ElementsAre("", "End of Questionnaire"));
}

}  // namespace
}  // namespace torvaline::testing
