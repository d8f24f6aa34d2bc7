/*
 * Checks when RedoDocument builds the document afresh and when it keeps the built text and only
 * lays it out again. The fixture builds a two-precedent script, and its redo() helper plants marks
 * in a finished document before making the call under test. Tests then read which marks survived:
 * a lost row text means a rebuild, a lost page count means a new layout. The last two tests call
 * the engine directly, without the marks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/kb/activity_list.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class DocumentRedoTest : public KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        // WP1 leads to WP2 through its "next" line, so a full walk gives the two paragraphs the
        // tests count on.
        build("zzDATA.wqB", {{"zz.prc", "precedent WP1\n  next WP2\n  text \"One\"\nprecedent WP2\n  text \"Two\"\n"}});
        LocatePrecedent(engine(), "INIT", 0, 0);
    }
    DocumentView& view() { return engine().documentView(); }
    // The page image the view shows: 0 until one is drawn.
    int shownImage() { return engine().printing().formPages().CurrentImageNumber; }
    // The layout's page count set to a mark that a layout of the document replaces.
    void markLayout() { engine().layout().LastPageLine() = -1; }
    bool laidOut() { return engine().layout().LastPageLine() != -1; }
    // A built document, then the redo under test with its calls counted afresh.
    void redo(bool edited, const std::string& action) {
        // Building with this action first gives each case a fresh document, even when the case
        // before left an edited row behind.
        engine().session().PendingAction = "CreateandLose";
        RedoDocument(engine());
        if (edited) engine().document().tables().Row(2)[1].replace(0, 2, "UE");
        engine().document().tables().Row(1)[7] = "kept";
        // Zeroed after the first build, so an image number seen later can only come from the
        // second call.
        engine().printing().formPages().CurrentImageNumber = 0;
        markLayout();
        engine().session().PendingAction = action;
        RedoDocument(engine());
    }
    // Meaningful only after redo(): a rebuild writes row 1's text again, while a layout leaves
    // "kept" in place.
    bool rebuilt() { return engine().document().tables().Row(1)[7] != "kept"; }
};

TEST_F(DocumentRedoTest, TheTextViewLaysOutOrRebuildsByEditStateAndAction) {
    struct Case {
        bool edited;
        const char* action;
        bool rebuilt;
    };
    const Case cases[] = {
        {false, "", false},              // built, no changes, no Create: laid out again
        {false, "CreateandKeep", true},  // "Update Document": rebuilt
        {true, "CreateandLose", true},
        {true, "", false},        // user changes, no Create: layout only
        {false, "create", true},  // the script's "create" counts as "Create"
    };
    // For {true, "", false}, row 2 is edited and no action is pending: row 1 must still read
    // "kept", while the page count must no longer be -1.
    for (const Case& c : cases) {
        redo(c.edited, c.action);
        EXPECT_EQ(rebuilt(), c.rebuilt) << c.action << (c.edited ? " edited" : "");
        EXPECT_TRUE(laidOut()) << c.action;
    }
}

TEST_F(DocumentRedoTest, PageImageViewsRebuildOnlyForAnotherStartLabelOrCreate) {
    view().ProductOutputKind = 2;
    redo(false, "");
    EXPECT_FALSE(rebuilt());
    EXPECT_EQ(shownImage(), 0);
    // Set before redo()'s own opening build, yet the plain call after it is still expected to
    // rebuild and draw image 1.
    engine().document().paragraphs().DocumentStartLabel = "WP2";
    redo(false, "");
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(shownImage(), 1);
}

TEST_F(DocumentRedoTest, APendingAnswerEditIsCommittedFirst) {
    engine().page().PendingAnswerEdit = "T\x01";
    engine().session().PendingAction = "Create";
    RedoDocument(engine());
    EXPECT_TRUE(engine().page().PendingAnswerEdit.empty()) << "committed (an area off the page writes nothing)";
    EXPECT_EQ(engine().document().paragraphs().ListParagraphCount, 2) << "the walk was not stopped by the edit";
}

TEST_F(DocumentRedoTest, ContentAndActivityTests) {
    EXPECT_FALSE(HasDocumentContent(engine())) << "an empty table of a will product";
    // Nothing has been built here, so the company code alone turns the answer to true.
    engine().session().CompanyCode = "c1";
    EXPECT_TRUE(HasDocumentContent(engine()));
    // The first element names its type so that the list's type can be deduced; "LPA" without a
    // further word must not match.
    for (const auto& [activity, expected] :
         {std::pair{"Powers of attorney", true}, {"LPA health", true}, {"LPA", false}}) {
        engine().activity().ActivityText = activity;
        EXPECT_EQ(IsPowerOfAttorneyActivity(engine()), expected) << activity;
    }
    EXPECT_EQ(PassParagraphText(engine(), "as it is"), "as it is");
}

}  // namespace
}  // namespace torvaline::testing
