// Opening the document view on the sample edition: the newer-wording question, the
// document it picks, the form-page menu and the entry into editing.
#include "session/files/document_view_opening.h"

#include <gtest/gtest.h>

#include <chrono>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_tools.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "platform/printing/recording_canvas.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

// Sets up the two things these tests vary: the age of the knowledge base file against that of the
// saved interview, and the closing and reopening of the view, which is when the wording question
// may come up.
class DocumentViewOpeningTest : public testing::SessionTest {
protected:
    // The data path is held in the program's own form and has to be mapped before the host's file
    // functions can use it.
    std::filesystem::path dataFile() { return engine().paths().toHost(session().NewDataPath + "zzDATA.wqB"); }
    // The interview saved at 10:00:05 and the knowledge base changed `later` seconds on.
    void stamp(int later) {
        // Two days back keeps both stamps in the past for the offsets used here.
        const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
        // Rounding down to the minute and adding 5 seconds makes the result independent of when
        // the test runs: 50 seconds later is second 55 of the same minute, 60 seconds later is
        // second 5 of the next. An unrounded time could cross the minute within 50 seconds.
        const auto minute = std::chrono::floor<std::chrono::minutes>(base) + std::chrono::seconds(5);
        std::filesystem::last_write_time(file("smith.wq1"), minute);
        std::filesystem::last_write_time(dataFile(), minute + std::chrono::seconds(later));
    }
    // Counts over all boxes shown since the test began, so the checks compare running totals (0,
    // 1, 2, 2) and not the questions of one opening.
    int updateQuestions() {
        int asked = 0;
        for (const MessageBoxRequest& box : ui().shown) asked += box.title == "Document Update";
        return asked;
    }
    void reopen() {
        CloseDocumentView(engine());
        OpenDocumentView(engine());
    }
};

TEST_F(DocumentViewOpeningTest, NewerWordingIsAskedAboutFromTheNextMinuteOn) {
    saveNewClient();
    // stamp() sets the time of this file, and last_write_time throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::exists(dataFile()));
    stamp(50);
    OpenDocumentView(engine());
    EXPECT_EQ(updateQuestions(), 0) << "changed within the same minute";

    stamp(60);
    ui().queueReply(ButtonNo);
    reopen();
    EXPECT_EQ(updateQuestions(), 1);
    EXPECT_EQ(engine().page().UpdateRequired, 0) << "No clears the request";
    ui().queueReply(ButtonYes);
    reopen();
    EXPECT_EQ(updateQuestions(), 2) << "after No it asks again";
    EXPECT_EQ(engine().page().UpdateRequired, 1);
    // No reply is queued because no question is expected: the request left at 1 by the Yes keeps
    // the view from asking, although the file times still differ.
    reopen();
    EXPECT_EQ(updateQuestions(), 2) << "after Yes the request stands and is not asked again";
}

TEST_F(DocumentViewOpeningTest, TheDefaultDocumentIsAListedOneNeverACopy) {
    saveNewClient();
    OpenDocumentView(engine());
    EXPECT_TRUE(sessions().DocumentOpen);
    EXPECT_TRUE(sessions().DocumentListSet);
    EXPECT_EQ(sessions().DocumentCount, 0) << "the sample lists no document to choose from";
    for (const std::string& entry : sessions().DocumentList) EXPECT_EQ(entry.find("(Copy)"), std::string::npos);
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuPage1")) << "a text document has no form pages";
    CloseDocumentView(engine());
    EXPECT_FALSE(commands().IsMenuItemEnabled("MnuPage1"));
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuPage2"));
}

TEST_F(DocumentViewOpeningTest, FormPagesAreListedInTheMenuWithTheCurrentOneTicked) {
    saveNewClient();
    OpenDocumentView(engine());
    // The sample opens a text document, so the form view, the page count and the current page are
    // set by hand before the menu is refreshed.
    engine().printing().SetDocumentViewMode(2);
    FormPages& forms = engine().printing().formPages();
    forms.FormPageCount = 3;
    forms.ImageIndex = 2;
    // With 3 pages and index 2, items 1 to 3 are shown and enabled, only item 2 is ticked, and
    // item 4 stays hidden. Page numbers and the index both start at 1.
    UpdateFormPageMenu(engine());
    for (int page = 1; page <= 3; ++page) {
        const std::string item = "MnuPage" + std::to_string(page);
        EXPECT_TRUE(commands().IsMenuItemVisible(item)) << item;
        EXPECT_TRUE(commands().IsMenuItemEnabled(item)) << item;
        // The & makes the page digit the item's access key in the menu.
        EXPECT_EQ(commands().MenuCaption(item), "Form Page &" + std::to_string(page));
        EXPECT_EQ(commands().IsMenuTicked(item), page == 2) << item;
    }
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuPage4"));
    EXPECT_FALSE(commands().SuppressUiEvents);
}

TEST_F(DocumentViewOpeningTest, EditDocumentTwiceOpensAndClosesTheTools) {
    saveNewClient();
    // Set so that the end of editing can be told apart by command: viewd comes back, while cut
    // must stay off because there is no questionnaire to cut from.
    sessions().QuestionnaireOpen = false;
    // Above every level that the refusal test below asks for, so the tools open without a Function
    // Locked box.
    session().AccessLevel = "9";
    OpenDocumentView(engine());
    EditTools& tools = engine().editing().tools();
    StartDocumentEditing(engine());
    EXPECT_TRUE(tools.IsOpen());
    EXPECT_TRUE(ui().toolWindows["DeTools"]);
    EXPECT_FALSE(commands().IsCommandEnabled("viewd"));
    // The same command closes the tools when they are open, which is why it is called twice with
    // nothing in between but checks.
    StartDocumentEditing(engine());
    EXPECT_FALSE(tools.IsOpen());
    EXPECT_FALSE(ui().toolWindows["DeTools"]);
    EXPECT_TRUE(commands().IsCommandEnabled("viewd"));
    EXPECT_FALSE(commands().IsCommandEnabled("cut")) << "the questionnaire is not open";
    EXPECT_FALSE(commands().SuppressUiEvents);
}

TEST_F(DocumentViewOpeningTest, EditingIsRefusedBelowTheEditionsLevel) {
    struct Case {
        const char* edition;
        const char* level;
        bool corporate;
        const char* refusal;  // nullptr: editing starts
    };
    // The level needed depends on the edition: 6 in c2, 3 in b4 and 4 in a8, each tried one below
    // it, and c2 also exactly at it. Corporate mode leaves the c2 refusal in place and changes
    // only its wording.
    const Case cases[] = {
        {"c2", "5", false, "This function requires Level 6 access or above!"},
        {"c2", "5", true, "This function requires Standard User access or above!"},
        {"c2", "6", false, nullptr},
        {"b4", "2", false, "This function requires Level 3 access or above!"},
        {"a8", "3", false, "This function requires Administrator (Level 4) access"},
    };
    for (const Case& c : cases) {
        session().CompanyCode = c.edition;
        session().AccessLevel = c.level;
        sessions().CorporateMode = c.corporate;
        // Editing is a toggle, so tools left open by the row that succeeds would be closed by the
        // next row's call instead of being refused.
        engine().editing().tools().Unload();
        // A refusal from an earlier row would otherwise still be found by its title.
        ui().shown.clear();
        StartDocumentEditing(engine());
        const MessageBoxRequest* locked = box("Function Locked");
        if (c.refusal) {
            ASSERT_TRUE(locked) << c.edition << c.level;
            EXPECT_EQ(locked->prompt, c.refusal);
            EXPECT_FALSE(engine().editing().tools().IsOpen());
        } else {
            // The pointer is null when editing starts, so the prompt is read only if a box was
            // found.
            EXPECT_FALSE(locked) << (locked ? locked->prompt : "");
            EXPECT_TRUE(engine().editing().tools().IsOpen());
        }
    }
}

TEST_F(DocumentViewOpeningTest, PagesOfAnotherProductAreClearedBeforeTheViewShows) {
    saveNewClient();
    session().TestingMode = true;
    OpenDocumentView(engine());
    // The recording canvas keeps every call, so this is a running total, and the test works with
    // differences between two readings.
    const auto clears = [&] { return engine().surfaces().recordedPart(0).callsOf(CanvasCall::Kind::Clear).size(); };
    std::size_t before = clears();
    reopen();
    EXPECT_EQ(commands().status.InfoText, "Document Displayed - Kept");
    // Showing the view may clear the first part for reasons of its own. This number is the
    // baseline; a change of product must add exactly one clear to it.
    const std::size_t sameProduct = clears() - before;

    CloseDocumentView(engine());
    // No product here has this code, so the kept pages count as belonging to another product.
    sessions().PreviousDocumentProduct = "xx";
    engine().documentView().ScrollSync = true;
    before = clears();
    OpenDocumentView(engine());
    EXPECT_EQ(commands().status.InfoText, "Document Displayed - Cleared") << "whatever the scroll link";
    EXPECT_EQ(clears() - before, sameProduct + 1);
}

}  // namespace
}  // namespace torvaline
