/*
 * Clicks entries of the Activity list in a main window on the sample edition and checks what each
 * choice leaves behind: the selection, the product, the caption, the questionnaire, the messages
 * and the script started. The first fixture begins with entry 0 selected and the product "wq", so
 * a return to both means the earlier activity is in force again. Tests add entries or change the
 * company code as they need, and queue a reply before the click that asks for it. The second
 * fixture chooses products by code, drafts answers and reads the result as plain text, printed
 * text or form fields.
 */
#include "app/commands/activity_click.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/edition_report.h"
#include "app/main_window_fixture.h"
#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

class ActivityClickTest : public testing::MainWindowTest {
protected:
    // The product code is set before the tables are read, and entry 0 is selected before the list
    // gets the focus. Tests click entry 2, hence the check for three entries; if an assertion
    // fails here, the test body does not run.
    void SetUp() override {
        MainWindowTest::SetUp();
        // The sample edition set up as the program starts it, so that each product's
        // knowledge base is read when it is chosen.
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        session().ProductCode = "wq";
        engine().kbTables().InitProductTables();
        engine().catalogue().LoadProductTable();
        activity().LoadActivityList();
        ASSERT_GE(activity().entries.size(), 3u);
        activity().ListIndex = 0;
        form().ActivityGotFocus();
    }
    ActivityList& activity() { return engine().activity(); }
    // Returns the new entry's index. Only `entries` grows, so a test whose click depends on the
    // entry's row must write that row itself.
    int add(const std::string& entry) {
        activity().entries.push_back(entry);
        return static_cast<int>(activity().entries.size()) - 1;
    }
};

TEST_F(ActivityClickTest, ASeparatorOrAnEmptyDocumentListPutsTheListBack) {
    for (const std::string& entry : {std::string(30, '-'), std::string("No Documents Listed")}) {
        const int index = add(entry);
        // The selection moves first, as it does under a user's click, so the 0 expected below
        // shows that the click's handling moved it back.
        activity().ListIndex = index;
        form().ActivityClick(index);
        EXPECT_EQ(activity().ListIndex, 0) << entry;
    }
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
}

TEST_F(ActivityClickTest, AProductActivitySwitchesTheProductAndOpensANewQuestionnaire) {
    // ListIndex is still 0 when 2 is passed, so the 2 expected afterwards comes from the handling
    // of the click.
    form().ActivityClick(2);
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(activity().ListIndex, 2);
    // The activity's " New ..." caption gives way to the new client's file identification
    // once the questionnaire opens.
    EXPECT_EQ(commands().CurrentCaption, ComposeFileIdText(engine(), 0) + " ");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_TRUE(commands().IsCommandChecked("viewq"));
}

TEST_F(ActivityClickTest, TheStartUpSelectionSwitchesTheProductButOpensNoQuestionnaire) {
    // The click must use this word up. If it stayed, later clicks would still find the start-up
    // action pending.
    session().PendingAction = "initactivity";
    form().ActivityClick(2);
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(session().PendingAction, "");
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
}

TEST_F(ActivityClickTest, RebuildFilingSystemEndsOnTheFirstEntryChosenAfresh) {
    const int index = add("Rebuild Filing System");
    // Set by hand so that "wq" at the end proves entry 0 was applied again; ListIndex alone would
    // not show it, being 0 from the start.
    session().ProductCode = "pa";
    form().ActivityClick(index);
    EXPECT_EQ(activity().ListIndex, 0);
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_EQ(commands().CurrentCaption, ComposeFileIdText(engine(), 0) + " ") << "the new questionnaire's client";
}

TEST_F(ActivityClickTest, CustomParagraphMaintenanceOpensItsWindowAndKeepsTheCaption) {
    const int index = add("Custom Paragraph Maintenance");
    commands().CurrentCaption = " Smith";
    std::string panel, product;
    // The handler runs while the window is up. Caption and product must be caught here, because
    // both are back to their old values once the click returns.
    ui().onWindow("WQpmq", [&](ModalWindow& window) {
        panel = commands().CurrentCaption;
        product = session().ProductCode;
        window.closeBox();
    });
    form().ActivityClick(index);
    ASSERT_FALSE(ui().windowsShown.empty());
    EXPECT_EQ(ui().windowsShown.back(), "WQpmq");
    EXPECT_EQ(panel, " Custom Paragraph Maintenence");
    EXPECT_EQ(product, "cp");
    EXPECT_EQ(commands().CurrentCaption, " Smith");
    EXPECT_EQ(activity().ListIndex, 0) << "the list goes back to the activity in force";
    EXPECT_EQ(session().ProductCode, "wq") << "which is applied again";
}

TEST_F(ActivityClickTest, ACancelledSaveQuestionChangesNothing) {
    // Unsaved changes and an enabled save command set the scene for the question. That it was
    // asked is asserted first, as an unchanged product would otherwise say nothing about Cancel.
    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    ui().queueReply(ButtonCancel);
    form().ActivityClick(2);
    ASSERT_FALSE(ui().shown.empty()) << "the save question was asked";
    EXPECT_EQ(activity().ListIndex, 0);
    EXPECT_EQ(session().ProductCode, "wq");
}

TEST_F(ActivityClickTest, A5DiscardsItsDefaultProductsChangesWithoutAsking) {
    // The same unsaved changes as in the test before, but under a company code that drops them. No
    // reply is queued, because no question may come.
    session().CompanyCode = "a5";
    commands().UnsavedChanges = true;
    commands().ribbon("P_Save").enabled = true;
    form().ActivityClick(1);
    // No save question; the sample holds no knowledge base of edition a5, which is said.
    for (const MessageBoxRequest& shown : ui().shown) EXPECT_EQ(shown.title, "No Questions") << "nothing was asked";
    EXPECT_FALSE(commands().UnsavedChanges);
    EXPECT_FALSE(commands().ribbon("P_Save").enabled);
}

TEST_F(ActivityClickTest, ClicksWhileCodeChangesTheListDoNothing) {
    commands().SuppressUiEvents = true;
    // Counting starts just before the click, so 0 means the click did not even reach the end of a
    // command.
    armCommandEnds();
    form().ActivityClick(2);
    commands().SuppressUiEvents = false;
    EXPECT_EQ(session().ProductCode, "wq");
    EXPECT_EQ(commandEnds(), 0);
}

TEST_F(ActivityClickTest, DocumentEntriesOfferTheirScannedImage) {
    // The \xA0 at the end is what FillActivityDocumentList puts behind each document, so the entry
    // looks like one of its own.
    const int none = add("WILL 0001 Smith O\xA0");
    form().ActivityClick(none);
    ASSERT_NE(box("Image"), nullptr);
    EXPECT_EQ(box("Image")->prompt, "There is not a scanned image available.");
    EXPECT_EQ(box("Image")->buttons, 64);
    EXPECT_EQ(activity().ListIndex, 0);

    // The scan request is built from the client reference and the entry: "W-LTR" loses its dash,
    // the ten digits stay, and the "C" behind them is left out, which gives C1|WLTR|0000000042.
    const int scanned = add("W-LTR 0000000042C\xA0");
    engine().sessions().ClientReference = "C1";
    ui().queueReply(ButtonYes);
    form().ActivityClick(scanned);
    EXPECT_EQ(ui().shown.back().buttons, 36);
    EXPECT_EQ(form().commandValues.ScanRequest, "C1|WLTR|0000000042");
    EXPECT_EQ(engine().scripts().ScriptName, "GTSCAN");
}

TEST_F(ActivityClickTest, AnInterviewDocumentBelowTheSeparatorOpensItsPartInA3) {
    session().CompanyCode = "a3";
    // The documents must be in the store before the list is loaded, or they would not appear below
    // the separator.
    engine().store().Write("-DOCC01", ">*WILL");
    engine().store().Write("-DOCC02", ">*LETTER");
    activity().LoadActivityList();
    const auto& entries = activity().entries;
    const auto separator = std::find(entries.begin(), entries.end(), std::string(30, '-'));
    ASSERT_NE(separator, entries.end());
    // The part number is the distance from the separator. With the separator at 5 the documents
    // stand at 6 and 7, and the click on 7 chooses part 2.
    const int first = static_cast<int>(separator - entries.begin()) + 1;
    ASSERT_GT(static_cast<int>(entries.size()), first + 1) << "both documents are listed";
    const std::string product = session().ProductCode;
    form().ActivityClick(first + 1);
    EXPECT_EQ(activity().InterviewPartChosen, 2);
    EXPECT_EQ(engine().scripts().ScriptName, "GOINT");
    EXPECT_EQ(session().ProductCode, product) << "no product is chosen";
    EXPECT_FALSE(commands().SuppressUiEvents);

    // Reset by hand, since the 2 from the first click would otherwise hide whether this one sets a
    // part.
    activity().InterviewPartChosen = 0;
    form().ActivityClick(0);  // a product above the separator
    EXPECT_EQ(activity().InterviewPartChosen, 0);
}

TEST_F(ActivityClickTest, A3sClientManagementOfAKnownClientRunsAutoldAndReloadsTheList) {
    session().CompanyCode = "a3";
    const int index = add("Client Management");
    // Rows are numbered one higher than entries, and a row begins with the two-letter product
    // code, here "cm". This handmade entry is not in the product table, so its absence after the
    // click shows that the list was loaded again.
    activity().ActivityRows[static_cast<std::size_t>(index + 1)] = "cmClient Management";
    engine().store().Write("-CLNTREF", ">*SMI001");
    form().ActivityClick(index);
    EXPECT_EQ(session().ProductCode, "cm");
    EXPECT_EQ(engine().scripts().ScriptName, "AUTOLD");
    EXPECT_EQ(std::count(activity().entries.begin(), activity().entries.end(), "Client Management"), 0)
        << "the list is loaded again from the product table";
    EXPECT_FALSE(commands().SuppressUiEvents);
}

TEST_F(ActivityClickTest, ChoosingAProductClearsTheRecordBufferOfItsEditions) {
    for (const char* edition : {"b9", "zz"}) {
        session().CompanyCode = edition;
        // Filled anew on each pass, because the "b9" pass empties it and the "zz" pass must find
        // something to keep.
        form().values.RecordBuffer = "NODATA";
        form().ActivityClick(2);
        EXPECT_EQ(form().values.RecordBuffer, std::string(edition) == "b9" ? "" : "NODATA") << edition;
    }
}

TEST_F(ActivityClickTest, TheClientsDocumentsFollowALineOfDashes) {
    activity().entries.clear();
    // Blank lines are skipped and the others keep their order, each gaining a final \xA0. With no
    // documents the notice stands alone, without that mark, in the same wording the separator test
    // clicks.
    engine().activity().ActivityDocumentLines = {"", "Will 1C", "", "Letter 3I", "", ""};
    FillActivityDocumentList(engine());
    EXPECT_EQ(activity().entries, (std::vector<std::string>{std::string(30, '-'), "Will 1C\xA0", "Letter 3I\xA0"}));
    activity().entries.clear();
    engine().activity().ActivityDocumentLines = {};
    FillActivityDocumentList(engine());
    EXPECT_EQ(activity().entries, (std::vector<std::string>{std::string(30, '-'), "No Documents Listed"}));
}

// SWITCH ACTIVITY and the callers that make a product current through the list: the entry
// is selected and clicked as a user's choice of it is.
TEST_F(ActivityClickTest, SwitchingTheActivityClicksTheProductsEntry) {
    SwitchActivity(engine(), "pa");
    EXPECT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(activity().ListIndex, 2);
    // The activity's " New ..." caption gives way to the new client's file identification
    // once the questionnaire opens.
    EXPECT_EQ(commands().CurrentCaption, ComposeFileIdText(engine(), 0) + " ");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    // A marker: choosing the entry again would replace it with the client's file identification.
    commands().CurrentCaption = " Smith";
    SwitchActivity(engine(), "pa");
    EXPECT_EQ(commands().CurrentCaption, " Smith") << "the entry shown already is not chosen again";

    commands().UnsavedChanges = true;
    commands().SetCommandEnabled("save", true);
    ui().queueReply(ButtonCancel);
    SwitchActivity(engine(), "wq");
    EXPECT_EQ(activity().ListIndex, 2) << "a cancelled save question leaves the list on the entry it showed";
    EXPECT_EQ(session().ProductCode, "pa");

    // Selecting and clicking are separate steps. With events held only the first takes effect, so
    // list and product differ on purpose here.
    commands().SuppressUiEvents = true;
    SwitchActivity(engine(), "wq");
    commands().SuppressUiEvents = false;
    EXPECT_EQ(activity().ListIndex, 0) << "selected while events are held";
    EXPECT_EQ(session().ProductCode, "pa") << "but not clicked";
}

TEST_F(ActivityClickTest, AScriptsMessageBringsTheWindowToTheFront) {
    int raised = 0;
    form().onBringToFront = [&] { ++raised; };
    form().visible = false;
    ShowMainWindow(engine());
    EXPECT_TRUE(form().visible);
    EXPECT_EQ(raised, 1);
    // This launch line puts the form in hosted mode, where the call must neither show the window
    // nor raise it again.
    form().TakeLaunchLine("Iserver,zz,wq,uvra");
    form().visible = false;
    ShowMainWindow(engine());
    EXPECT_FALSE(form().visible) << "the browser-hosted shell's page shows it";
    EXPECT_EQ(raised, 1);
    // Comes last because form() has no window to give after this; the counter is a local and
    // outlives it.
    form_.reset();
    ShowMainWindow(engine());
    EXPECT_EQ(raised, 1) << "nothing without a main window";
}

// The sample edition's products as its Activity list offers them: each entry chosen as a
// user chooses it opens the product's own questions, and the answers given land in the
// document or the form the product drafts.
class SampleProductsTest : public ActivityClickTest {
protected:
    void SetUp() override {
        ActivityClickTest::SetUp();
        // Set before any product is chosen, so that it already holds when choose() opens a
        // questionnaire.
        engine().sessions().CorporateMode = true;  // the knowledge base's scripts run
    }
    // A click on the product's entry of the list.
    void choose(const std::string& code) {
        // Looks for the code in the first two letters of the entry's row, not in the label shown,
        // and takes the first match. FAIL leaves only this helper and the test goes on, which is
        // why the callers assert the product code next.
        ActivityList& list = engine().activity();
        for (int k = 0; k < static_cast<int>(list.entries.size()); ++k)
            if (Left(list.RowOfEntry(k), 2) == code) {
                list.ListIndex = k;
                form().ActivityClick(k);
                return;
            }
        FAIL() << "no entry for " << code;
    }
    // The labels of the questions the page now asks.
    std::vector<std::string> asked() {
        // Questions count from 1. The list is read afresh on each call, so calls before and after
        // DraftWill show which questions the answers brought in.
        std::vector<std::string> labels;
        for (int k = 1; k <= session().QuestionCount; ++k)
            labels.push_back(Trim(EntryLabel(engine().flow().QuestionEntries, k)));
        return labels;
    }
    // The texts of the document's pages printed on the recording printer, page by page.
    std::string printedText() {
        RecordingCanvas& device = engine().surfaces().recordedOutputDevice();
        // Printing is switched on before the layout runs, so the line and page counts used below
        // come from the printed layout.
        engine().printing().SetPrintingActive(1);
        engine().layout().Printing = true;
        engine().layout().LayoutDocument();
        PrintOutput output(engine());
        PrintedPage painter(engine(), output);
        const int lines = std::max(engine().layout().LinesPerPage(), 1);
        std::string text;
        // The page count is rounded up: 130 lines at 60 a page give 189 / 60 = 3 pages. The
        // recorded calls are cleared for each page, or earlier pages would be collected again.
        // Texts are joined without blanks, so a phrase is found even when drawn in pieces.
        for (int page = 1; page <= (engine().layout().LastPageLine() + lines - 1) / lines; ++page) {
            device.calls.clear();
            painter.PrintDocumentPage(page);
            for (const std::string& drawn : device.texts()) text += drawn;
            text += "\n";
        }
        engine().printing().SetPrintingActive(0);
        return text;
    }
};

TEST_F(SampleProductsTest, TheCodicilAsksItsQuestionsAndDraftsTheCodicil) {
    choose("cq");
    ASSERT_EQ(session().ProductCode, "cq");
    EXPECT_EQ(box("No Questions"), nullptr);
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    // A superset is asked for, so the product may have further questions without breaking the
    // test.
    EXPECT_THAT(asked(), ::testing::IsSupersetOf({"CL12", "WL20", "RV30", "GF40", "EX50"}));
    EXPECT_THAT(asked(), ::testing::Not(::testing::Contains("RV31"))) << "asked only when a clause is revoked";

    // Typed answers begin with ">*", which does not appear in the document; single letters are
    // choices. RV30 answered "A" brings in RV31, which was not asked before, and its 4 becomes the
    // clause revoked.
    DraftWill(engine(), {{"CL11", "B"},
                         {"CL12", ">*Jane Mary Doe"},
                         {"CL14", ">*Doe"},
                         {"CL16", ">*1 High Street"},
                         {"CL16T", ">*Ashford"},
                         {"CL16P", ">*TN23 1AB"},
                         {"WL20", ">*01/02/2020"},
                         {"WL21", "B"},
                         {"RV30", "A"},
                         {"RV31", ">*4"},
                         {"GF40", "A"},
                         {"GF41", ">*Tom Doe"},
                         {"GF42", ">*my piano"},
                         {"EX50", "B"},
                         {"SG80", ">*Ann Lee"},
                         {"SG81", ">*Bob Ray"}});
    EXPECT_THAT(asked(), ::testing::IsSupersetOf({"RV31", "GF41", "GF42"}));
    const std::string codicil = DocumentAsPlainText(engine());
    for (const char* expected : {"THIS IS THE SECOND CODICIL", "to the will dated 01/02/2020 of Jane Mary Doe",
                                 "1 High Street", "I REVOKE clause 4 of my will",
                                 "I GIVE my piano to Tom Doe absolutely", "I CONFIRM my will", "Ann Lee", "Bob Ray"})
        EXPECT_THAT(codicil, ::testing::HasSubstr(expected)) << codicil;
    EXPECT_THAT(codicil, ::testing::Not(::testing::HasSubstr("APPOINT"))) << "no further executor was named";
}

TEST_F(SampleProductsTest, ThePowerOfAttorneysFormsWriteTheDonorTheAttorneysAndTheReference) {
    choose("pa");
    ASSERT_EQ(session().ProductCode, "pa");
    EXPECT_EQ(box("No Questions"), nullptr);
    EXPECT_THAT(asked(), ::testing::IsSupersetOf({"DN11", "DN12", "AT21", "AT22", "AT23"}));
    DraftWill(engine(), {{"DN11", ">*Margaret Jones"},
                         {"DN12", ">*POA20260042"},
                         {"AT21", ">*Peter Jones"},
                         {"AT22", ">*Ruth Jones"},
                         {"AT23", "A"}});
    // The forms are checked through the text drawn on the recording printer, so this covers layout
    // and painting as well as the answers.
    const std::string forms = printedText();
    for (const char* expected : {"Margaret Jones", "Peter Jones", "Ruth Jones", "Reference: POA20260042"})
        EXPECT_THAT(forms, ::testing::HasSubstr(expected)) << forms;
}

TEST_F(SampleProductsTest, TheLastingPowersFormIsFilledFromItsQuestions) {
    choose("pw");
    ASSERT_EQ(session().ProductCode, "pw");
    EXPECT_EQ(box("No Questions"), nullptr);
    DraftWill(engine(), {{"DN11", "B"},
                         {"DN12", ">*Mary Jones"},
                         {"DN15", ">*12/03/1946"},
                         {"DN16", ">*3 Mill Lane"},
                         {"DN16T", ">*York"},
                         {"DN16P", ">*YO1 7HH"},
                         {"AT21", ">*Peter Jones"}});
    PdfForms& forms = engine().printing().pdfForms();
    // The template must be named before the form scripts run, as they fill the entries read below.
    forms.PdfTemplatePath = "data\\zz_LPA_PW.pdf";
    forms.RunPdfFormScripts();
    std::map<std::string, std::string> filled;
    const auto& entries = forms.OverlayEntries();
    // The first list holds field names and the second their values at the same positions; unnamed
    // fields and those called "X" are left out. Looking up a field that was never filled gives an
    // empty string, so the comparison fails instead of crashing.
    for (std::size_t k = 0; k < entries[0].size(); ++k)
        if (!entries[0][k].empty() && entries[0][k] != "X") filled[entries[0][k]] = entries[1][k];
    EXPECT_EQ(filled["DONOR"], "Mary Jones");
    EXPECT_EQ(filled["DONORDOB"], "12/03/1946");
    EXPECT_THAT(filled["DONORADDR"],
                ::testing::AllOf(::testing::HasSubstr("3 Mill Lane"), ::testing::HasSubstr("York")));
    EXPECT_EQ(filled["ATTORNEY1"], "Peter Jones");
    EXPECT_EQ(filled["SIGNNAME"], "Mary Jones");
}

TEST_F(SampleProductsTest, AProductWithoutQuestionsSaysSoAndLeavesNoOldDocumentInView) {
    // A catalogue entry whose knowledge base is not installed.
    IniFile products(engine().paths().toHost(engine().company().ProductIniPath));
    EXPECT_TRUE(products.write("Products", "Product5", "tq Trust Deed"));
    EXPECT_TRUE(products.write("Products", "Type5", "Document"));
    EXPECT_TRUE(products.write("Products", "Product Title5", "Trust Deed"));
    EXPECT_TRUE(products.write("Products", "Access Level5", "1"));
    EXPECT_TRUE(products.write("Products", "Binary File Required5", "Yes"));
    // The new code is added behind those already allowed, so the other products stay open at each
    // level.
    for (const char* level : {"Access1", "Access3", "Access5", "Access9"})
        EXPECT_TRUE(products.write("Product Access", level, products.read("Product Access", level) + "TQ:"));
    engine().catalogue().LoadProductTable();
    engine().activity().LoadActivityList();
    // A drafted will gives the document more than three paragraphs, so that the count of at most
    // one after the choice shows it was cleared.
    DraftWill(engine(), SampleWillAnswers(engine()));
    ASSERT_GT(engine().document().tables().ParagraphCount, 3);
    commands().SetCommandEnabled("save", false);  // nothing left to save

    choose("tq");
    ASSERT_EQ(session().ProductCode, "tq");
    const MessageBoxRequest* said = box("No Questions");
    ASSERT_NE(said, nullptr);
    EXPECT_THAT(said->prompt, ::testing::HasSubstr("holds no questions"));
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen) << "no empty page is shown";
    EXPECT_FALSE(engine().sessions().DocumentOpen);
    EXPECT_LE(engine().document().tables().ParagraphCount, 1) << "the will is not kept in view";

    // Without this, box() could still find the message of the previous choice.
    ui().shown.clear();
    choose("wq");
    EXPECT_EQ(box("No Questions"), nullptr) << "the will has its questions";
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
}

}  // namespace
}  // namespace torvaline
