// The sample will in the document view with the edit tools open, offscreen: the first two
// pages are shown, a click in the margin selects a paragraph, an edit stamps the pages
// "Edited", and the edit survives a save and a load of the interview file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/libraries/custom_library.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/libraries/precedent_library.h"
#include "document/editing/paragraph_editor.h"
#include "document/editing/paragraph_edits.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/session.h"
#include "store/files/interview_file.h"
#include "support/sample_edition.h"
#include "ui/document/document_view_window.h"
#include "ui/document/editing_windows.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

// Drives the document view and the editing forms offscreen and checks what a user's actions do to
// the engine behind them. The first fixture finds a marked paragraph, and its test follows that
// row through selection, edit, stamping, saving and loading. The second sets up session fields and
// small data files, builds a model object and then a form over it, and checks both directions:
// model state shows in the widgets, and widget actions reach the model. Files and session fields
// are in place before the model that uses them is built.
class DocumentEditingWindowTest : public SampleEditionTest {
protected:
    // The first line of the first page carrying a paragraph marker, and its row.
    std::pair<int, int> firstMarkedLine() {
        DocumentLayout& layout = engine().layout();
        for (int line = 6; line < layout.LinesPerPage(); ++line) {
            const std::string& text = layout.buffer().Line(line);
            const std::size_t at = text.find("Pn0");
            if (at != std::string::npos) return {line, std::stoi(text.substr(at + 2, 3))};
        }
        return {0, 0};
    }
};

TEST_F(DocumentEditingWindowTest, AMarginClickSelectsAParagraphWhoseEditIsStampedAndKept) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    DocumentViewWindow view(engine());
    view.resize(605, 816);
    view.show();
    EditToolsWindow tools(engine());
    // Layout must come before the refresh, because the view's shown lines are taken from a
    // laid-out document.
    engine().layout().LayoutDocument();
    view.refresh();
    EXPECT_GE(view.shownLines().size(), 10) << "the first two pages are shown";

    const auto [line, row] = firstMarkedLine();
    ASSERT_GT(line, 0);
    ASSERT_GT(row, 0);
    const double y = 150 + (line - 1) * engine().layout().LinePitch + engine().layout().LinePitch / 2.0;
    // Puts the selection on a known row first, so that a marked row other than 1 can only appear
    // through the click.
    engine().editing().CurrentRow = 1;
    view.clickAt(view.pointOf(0, 800, y));
    EXPECT_EQ(engine().editing().CurrentRow, row);
    tools.showModel();
    EXPECT_TRUE(tools.button(Tool::Edit)->isEnabled());

    // The answer is registered before EditParagraph runs, since that call opens the window and
    // needs someone to fill it in. The cast to a reference throws if the window is of another
    // type, so a wrong window fails the test.
    ui().onWindow("ParaEdit", [](ModalWindow& window) {
        auto& editor = dynamic_cast<ParagraphEditor&>(window);
        editor.editText = "This paragraph was rewritten by hand.";
        editor.Accept();
    });
    EditParagraph(engine());
    ASSERT_EQ(DocumentEditState(engine()), 2);
    view.refresh();
    const DocumentView& pictures = engine().documentView();
    // Stamps are counted by name, so other stamps on the pages do not disturb the result.
    EXPECT_EQ(std::count_if(pictures.Stamps.begin(), pictures.Stamps.end(),
                            [](const DocumentView::Stamp& s) { return s.name == "Edited"; }),
              2);
    // Makes sure the sampled point at x 520 lies inside the picture before a pixel is read there.
    ASSERT_GT(view.pageImage(0).width(), 584);
    const QRgb stamp = view.pageImage(0).pixel(520, 40);
    EXPECT_NE(stamp, qRgb(255, 255, 255)) << "the stamp is drawn on the page";

    std::string path = (home() / "edited.wq1").string();
    EXPECT_TRUE(SaveInterviewFile(engine(), path));
    // Empties the table between save and load, so the text and code checked below must come from
    // the file.
    ClearDocumentTable(engine());
    LoadInterviewFile(engine(), path);
    EXPECT_EQ(engine().document().tables().Row(row)[7], "This paragraph was rewritten by hand.");
    EXPECT_EQ(engine().document().tables().Row(row)[1].substr(0, 2), "UE");
}

class EditingFormsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        // This code is the prefix of the files the tests write, such as zzprod.ini and
        // zzCustomB.txt.
        engine().session().CompanyCode = "zz";
        // Matches the data folder in which the tests place pdbase1.dat and zzBrindlowGifts.txt.
        engine().session().NewDataPath = "data\\";
    }
};

TEST_F(EditingFormsTest, TheFormsShowTheirModelsAndForwardTheUsersActions) {
    DocumentTables& tables = engine().document().tables();
    // The table is reset to its size before any row is filled.
    tables.Reset(100);
    tables.Row(1)[1] = "WPGIFT1    ";
    tables.Row(1)[2] = tables.Row(1)[7] = "One line &&two";
    tables.ParagraphCount = 2;
    engine().editing().CurrentRow = 1;

    // The pending action is both input and output here: the dialog is built with "paste" waiting,
    // and OK replaces it with the chosen placement.
    engine().session().PendingAction = "paste";
    PlacementDialog placement(engine());
    PlacementWindow placementForm(placement, nullptr);
    EXPECT_TRUE(placementForm.box(PlacementDialog::Replacing)->isEnabled());
    EXPECT_TRUE(placementForm.box(PlacementDialog::Main)->isChecked());
    placementForm.box(PlacementDialog::After)->click();
    // The click goes to the form, but this looks at the model, which proves the tick was passed
    // on. The next check looks at the form again, where the earlier choice must have given way.
    EXPECT_TRUE(placement.boxes[PlacementDialog::After].ticked);
    EXPECT_FALSE(placementForm.box(PlacementDialog::Prior)->isChecked());
    placementForm.okButton()->click();
    EXPECT_EQ(engine().session().PendingAction, "21");

    engine().session().PendingAction.clear();
    ParagraphEditor editor(engine());
    ParagraphEditWindow editForm(editor, nullptr);
    // The mark "&&" is a line break in stored text. On the way in the blank before it is dropped
    // and the text ends with a blank; on the way out "Changed line\nand more" becomes "Changed
    // line &&and more".
    EXPECT_EQ(editForm.editArea()->toPlainText(), "One line\ntwo ");
    editForm.editArea()->setPlainText("Changed line\nand more");
    editForm.acceptButton()->click();
    EXPECT_EQ(tables.Row(1)[7], "Changed line &&and more");

    writeFile("data/pdbase1.dat", EncodeParagraphText("Clause text") + "\r\nA clause\r\nCL1\r\n");
    ParagraphFileWindow file(engine());
    ParagraphFileForm fileForm(file, nullptr);
    // The entry is selected on the model, not through the form, so showModel has to bring the form
    // up to date.
    file.SelectEntry(0);
    fileForm.showModel();
    EXPECT_EQ(file.text, "Clause text");
    EXPECT_TRUE(file.boxesEnabled);
}

// The reference and description boxes take letters, digits, blanks and Backspace only; the
// caret keys still move in them.
TEST_F(EditingFormsTest, TheParagraphFilesKeyBoxesDropEveryOtherKey) {
    writeFile("data/pdbase1.dat", EncodeParagraphText("Clause text") + "\r\nA clause\r\nCL1\r\n");
    ParagraphFileWindow file(engine());
    ParagraphFileForm form(file, nullptr);
    form.show();
    file.SelectEntry(0);
    form.showModel();
    for (QLineEdit* box : {form.referenceBox(), form.descriptionBox()}) {
        // Names the box in a failure message, as both boxes run through the same checks.
        SCOPED_TRACE(box == form.referenceBox() ? "reference" : "description");
        box->setFocus();
        box->clear();
        // The hyphen, comma and exclamation mark are dropped and the blank stays: "Ab-1,x!2 z"
        // leaves "Ab1x2 z".
        QTest::keyClicks(box, "Ab-1,x!2 z");
        EXPECT_EQ(box->text(), "Ab1x2 z");
        // Home and Delete remove the leading "A", End and Backspace the final "z", which leaves
        // "b1x2 " with its blank at the end.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "b1x2 ");
    }
    // The model must hold the filtered text too, trailing blank included.
    EXPECT_EQ(file.reference, "b1x2 ");
    EXPECT_EQ(file.description, "b1x2 ");
}

TEST_F(EditingFormsTest, TheLibraryFormsShowTheirModelsAndForwardTheUsersActions) {
    engine().session().DatabasePath = "db\\";
    // Each key of this section becomes one entry of the category menu, in order, so index 1 is
    // CustomB.
    writeFile("zzprod.ini", "[Custom Catagories]\r\nCustomA=Guardianship Clauses\r\nCustomB=Funeral Wishes\r\n");
    // The byte C0 stands for a comma inside the quoted text and is shown as one. The blank after
    // it also ends the hex escape in the C++ literal.
    writeFile("db/zzCustomB.txt", "\"Ashes\"\r\n\"Scatter my ashes\xC0 please\"\r\n");
    CustomParagraphWindow custom(engine());
    CustomParagraphForm customForm(custom, nullptr);
    EXPECT_EQ(customForm.categoryMenu()->count(), 2);
    customForm.categoryMenu()->setCurrentIndex(1);
    ASSERT_EQ(customForm.itemList()->count(), 1);
    EXPECT_EQ(customForm.itemList()->item(0)->text(), "CP-B01");
    EXPECT_EQ(customForm.textBox()->toPlainText(), "Scatter my ashes, please");
    EXPECT_FALSE(customForm.button("&Save")->isEnabled());
    customForm.descriptionBox()->setFocus();
    customForm.descriptionBox()->setText("Ashes and urn");
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand to make the form notice the change.
    emit customForm.descriptionBox()->textEdited("Ashes and urn");
    EXPECT_TRUE(customForm.button("&Save")->isEnabled());
    customForm.button("&Save")->click();
    // Items count from 1 in the model, while the form's list counts from 0.
    EXPECT_EQ(custom.items[1].description, "Ashes and urn");
    EXPECT_FALSE(customForm.button("&Save")->isEnabled());

    writeFile("data/zzBrindlowGifts.txt", "B1\r\nGift of chattels\r\nI give my chattels.\r\n");
    PrecedentLibraryWindow library(engine());
    PrecedentLibraryForm libraryForm(library, nullptr);
    EXPECT_TRUE(
        libraryForm.helpBox()->toPlainText().startsWith("Considerations when introducing Brindlow paragraphs\n"));
    ASSERT_EQ(libraryForm.sectionList()->topLevelItemCount(), 1);
    ASSERT_EQ(libraryForm.itemList()->topLevelItemCount(), 1);
    EXPECT_FALSE(libraryForm.acceptButton()->isEnabled());
    libraryForm.itemList()->setCurrentItem(libraryForm.itemList()->topLevelItem(0));
    EXPECT_EQ(libraryForm.textBox()->toPlainText(), "Gift of chattels\n \nI give my chattels.");
    // A search without a hit empties the section list and leaves nothing to accept.
    libraryForm.searchBox()->setText("nothing like it");
    libraryForm.searchButton()->click();
    EXPECT_EQ(libraryForm.sectionList()->topLevelItemCount(), 0);
    EXPECT_FALSE(libraryForm.acceptButton()->isEnabled());
    // The stored text has "chattels" in small letters, so a hit shows that the search ignores
    // case.
    libraryForm.searchBox()->setText("CHATTELS");
    libraryForm.searchButton()->click();
    libraryForm.itemList()->setCurrentItem(libraryForm.itemList()->topLevelItem(0));
    // Clicking a disabled Qt button does nothing, so the action below also proves that picking the
    // item enabled it. The two line breaks in the shown text come out as two "&&" marks.
    libraryForm.acceptButton()->click();
    EXPECT_EQ(engine().session().PendingAction, "Gift of chattels && && I give my chattels.");
}

}  // namespace
}  // namespace torvaline
