/*
 * Follows the overview window from its page to the user's answer. FillOverviewPage puts rows,
 * sizes and the pointer into a template text; BuildOverviewPage adds the reading of the template
 * file and the placing on the screen. OpenOverviewLocator shows the result as a window and acts on
 * what is answered. The first tests use a short template of their own, and the later ones run the
 * locator on a drafted sample will with a headless printer.
 */
#include "webservice/shell/overview_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands/locator_commands.h"
#include "app/sample_will.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "support/engine_fixture.h"
#include "support/sample_edition.h"
#include "webservice/pages/popups/overview_list.h"

namespace torvaline {
namespace {

// The parts of the template that the page builder replaces.
constexpr const char* Template =
    "<TABLE width=600><SCRIPT>list1.style.width=590;list1.style.width=574;scrl1.style.left=583;maxScroll=266;"
    "numtoshow=20 x=PassValue1.value-14;y=Unit*20;</SCRIPT><DIV style='TOP: 305px;'>"
    "<TR id=entry><TD>a</TD></TR><TR><TD>b</TD></TR><TR>kept</TR>"
    "<INPUT name=PassValue1 value=99></TABLE>";

class ShellOverviewPageTest : public testing::EngineTest {
protected:
    // Texts and question numbers go into two lists that belong together by position, and the count
    // is kept apart from both, so all three must be filled in step.
    OverviewLineList list(const std::vector<std::pair<std::string, int>>& entries) {
        OverviewLineList lines;
        for (const auto& [text, question] : entries) {
            lines.OverviewLines.push_back(text);
            lines.OverviewLineQuestions.push_back(question);
        }
        lines.OverviewLineCount = static_cast<int>(entries.size());
        return lines;
    }
    // The size of 700 by 500 is fixed here, and the expected numbers in the tests depend on it.
    // Question 40 is set as the first question because the closing Finish row carries that number.
    std::string fill(const OverviewLineList& lines, int current) {
        engine().session().CurrentQuestion = current;
        engine().session().FirstQuestion = 40;
        return FillOverviewPage(engine(), Template, lines, 700, 500);
    }
};

TEST_F(ShellOverviewPageTest, RowsSizesAndTheCurrentEntry) {
    // The leading marks steer the row and are not shown: "+210" makes a heading, and "[" makes an
    // entry.
    const OverviewLineList lines =
        list({{"+210Your details", 1}, {"[Name: Ann", 2}, {"[Selection required!", 5}, {"", 6}});
    const std::string page = fill(lines, 3);
    EXPECT_NE(
        page.find("<TD width=9 id=curve bgcolor=#FF8001><IMG src='img/muqovlcurve.gif' ></TD><TD class=Heading id=Op "
                  "name= 1 bgcolor=#FF8001><B>Your details</B></TD></TR>"),
        std::string::npos);
    // No entry has question 3. The pointer goes to the last one that does not lie beyond it, here
    // question 2, as the next entry starts at 5.
    EXPECT_NE(
        page.find("src='img/muqpointer.gif' ></TD><TD width=9 id=curve><IMG src='img/muqblank.gif' ><TD class=Entry "
                  "id=Op name= 2>Name: Ann</TD></TR>"),
        std::string::npos);
    EXPECT_NE(page.find("<font color=#7f0000>Selection required!</font>"), std::string::npos);
    EXPECT_NE(page.find("name= 40 bgcolor=#FF8001><B>Finish</B>"), std::string::npos) << "the closing row";
    // The template's sample entry and the row after it must both be gone, while the third row
    // stays.
    EXPECT_EQ(page.find("<TR id=entry>"), std::string::npos);
    EXPECT_EQ(page.find("<TD>b</TD>"), std::string::npos);
    EXPECT_NE(page.find("<TR>kept</TR>"), std::string::npos);
    // The widths keep their distance from the page width as in the template: 700 less 10, 26 and
    // 17 gives 690, 674 and 683. The heights do the same with 500: less 78 is 422 and less 39 is
    // 461.
    for (const char* part : {"<TABLE width= 700>", "list1.style.width= 690;", "list1.style.width= 674;",
                             "scrl1.style.left= 683;", "maxScroll= 422;", "TOP:  461px;", "numtoshow= 30;",
                             "PassValue1.value- 25;", "name=PassValue1 value= 8>", "Unit* 0;"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

TEST_F(ShellOverviewPageTest, TheFirstRowShownFollowsTheCurrentEntry) {
    std::vector<std::pair<std::string, int>> entries;
    // Entry k gets question 2k, which leaves the odd numbers between two entries.
    for (int k = 1; k <= 30; ++k) entries.push_back({"[Point " + std::to_string(k), k * 2});
    // Before the first entry: no pointer, the list starts at its first row.
    std::string page = fill(list(entries), 1);
    EXPECT_EQ(page.find("muqpointer.gif"), std::string::npos);
    EXPECT_NE(page.find("Unit* 0;"), std::string::npos);
    // Row 20 current: shown from row 19, at most rows - 16.
    page = fill(list(entries), 41);
    EXPECT_NE(page.find("Unit* 14;"), std::string::npos);
    // Question 17 falls to entry 8, so the list starts at 7, which is below the limit of 14 and is
    // used as it is.
    page = fill(list(entries), 17);
    EXPECT_NE(page.find("Unit* 7;"), std::string::npos);
    // Ten rows with row 8 current: 8 - 1 capped by 10 - 16 and raised to 0.
    entries.resize(10);
    page = fill(list(entries), 16);
    EXPECT_NE(page.find("Unit* 0;"), std::string::npos);
}

TEST_F(ShellOverviewPageTest, ThePopupIsCentredOnTheUsableScreen) {
    const std::filesystem::path file = engine().paths().toHostForWriting("muqdata\\MUQOverView_1-00.htm");
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before the page builder opens it.
    std::ofstream(file) << Template;
    const OverviewPage page = BuildOverviewPage(engine(), {0, 30, 1280, 994});
    // The window keeps 150 pixels from each edge of the usable area: the top is 30 + 150, the
    // width 1280 - 300 and the height 994 - 300.
    EXPECT_EQ(page.geometry, (ShellPopupGeometry{150, 180, 980, 694}));
    EXPECT_NE(page.html.find("<TABLE width= 980>"), std::string::npos);
    // The file has to go before the next call, which expects an empty page when there is no
    // template.
    std::filesystem::remove(file);
    EXPECT_TRUE(BuildOverviewPage(engine(), {0, 0, 1024, 768}).html.empty()) << "no template, no page";
}

// The locator of the company type "council" on the drafted sample will: the overview window
// answers as the test's hand on it does.
class CouncilOverviewTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        // The Print answer needs a chosen printer, so the set-up stops if this one cannot be had.
        ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalinePDF"));
        engine().session().CompanyType = "council";
        engine().sessions().QuestionnaireOpen = true;
        // The scroll bar counts from 0 and questions from 1, so a maximum of 20 makes 21 the last
        // question that can be reached.
        engine().page().VScroll1.Max = 20;
        // The screen size is held in units of 15 to the pixel. This is a screen of 1280 by 1024,
        // from which the expected window of 980 by 724 follows.
        engine().commands().ScreenWorkWidth = 1280 * 15;
        engine().commands().ScreenWorkHeight = 1024 * 15;
        engine().session().CurrentQuestion = 3;
    }
    // Opens the locator; the window gets `answers` in turn.
    void locate(std::vector<std::string> answers) {
        // A test may call this more than once, and each call should show its own results only.
        opened.clear();
        // The answers are captured by copy because the handler stays registered after this
        // function has returned, when the parameter is gone.
        ui().onWindow("fMUQ2", [this, answers](ModalWindow& shown) {
            auto& window = dynamic_cast<OverviewWindow&>(shown);
            geometry = window.page.geometry;
            html = window.page.html;
            // answer() tells whether the window has closed, so the value is turned round. Later
            // answers are still sent after a close, which lets a test check that they are ignored.
            for (const std::string& answer : answers) opened.push_back(!window.answer(answer));
        });
        OpenOverviewLocator(engine(), 3);
    }
    std::size_t printed() { return engine().printing().headlessPrinters()->sent.size(); }

    ShellPopupGeometry geometry;
    std::string html;
    std::vector<bool> opened;  // after each answer: the window stayed open
};

TEST_F(CouncilOverviewTest, PrintKeepsTheWindowOpenAndTheChosenQuestionIsShown) {
    // The blank before 12 matches the page, where row numbers are written with a leading blank. It
    // stays in DialogResult but does not disturb the reading of the number.
    locate({"Print", " 12"});
    EXPECT_EQ(ui().windowsShown, std::vector<std::string>{"fMUQ2"});
    EXPECT_EQ(geometry, (ShellPopupGeometry{150, 150, 980, 724})) << "centred, 300 pixels smaller each way";
    EXPECT_NE(html.find("class=Heading id=Op"), std::string::npos) << "the sample's sections are its rows";
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
    EXPECT_EQ(printed(), 1u) << "the overview report";
    EXPECT_EQ(engine().page().DialogResult, " 12");
    EXPECT_EQ(engine().session().CurrentQuestion, 12);
    // One less than the question, as the scroll bar starts at 0.
    EXPECT_EQ(engine().page().VScroll1.Value, 11);
    EXPECT_EQ(engine().sessions().SecondPersonQuestion, 12);
}

TEST_F(CouncilOverviewTest, CancelNothingAndBeyondTheListAnswers) {
    struct Case {
        std::vector<std::string> answers;  // none: the window is closed by its close box
        int question;
    };
    // Question 3 stays for Cancel, for the close box and for 0. With 90 the move stops at question
    // 21, the scroll bar's maximum of 20 plus 1.
    for (const Case& c : {Case{{"Cancel"}, 3}, Case{{}, 3}, Case{{" 0"}, 3}, Case{{"90"}, 21}}) {
        SCOPED_TRACE(c.answers.empty() ? std::string("close box") : c.answers.front());
        // Put back for each case, so that a move made by one cannot pass for the result of the
        // next.
        engine().session().CurrentQuestion = 3;
        if (c.answers.empty()) {
            // The handler of the previous case would otherwise still answer the window with its
            // own text.
            ui().windowHandlers.erase("fMUQ2");
            OpenOverviewLocator(engine(), 3);
        } else {
            locate(c.answers);
        }
        EXPECT_EQ(engine().session().CurrentQuestion, c.question);
    }
    EXPECT_EQ(printed(), 0u);
    // A second answer after the window closed is not taken.
    locate({" 5", "Print"});
    // The first answer closes the window, and the Print after it must change nothing: no report is
    // sent and question 5 stays current.
    EXPECT_EQ(opened, (std::vector<bool>{false, false}));
    EXPECT_EQ(printed(), 0u);
    EXPECT_EQ(engine().session().CurrentQuestion, 5);
}

TEST_F(CouncilOverviewTest, WithoutItsTemplateTheUserIsTold) {
    // The set-up leaves the template in place for the other tests, so it is removed here before
    // the locator opens.
    std::filesystem::remove(engine().paths().toHost("muqdata\\MUQOverView_1-00.htm"));
    locate({" 12"});
    // The window must not open at all, so the handler's answer 12 is never given and question 3
    // stays current. The message is found in the list of boxes, which is kept apart from the
    // windows.
    EXPECT_TRUE(ui().windowsShown.empty());
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().prompt, "The overview page cannot be read: muqdata\\MUQOverView_1-00.htm");
    EXPECT_EQ(engine().session().CurrentQuestion, 3);
}

}  // namespace
}  // namespace torvaline
