// Power-of-attorney PDF forms on the sample edition's generated templates: the overlay
// entries placed from the definitions, the page operations on the template (qpdf), the
// populate scripts and the print run's form rows on the headless printers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "platform/ui.h"
#include "printing/forms/pdf_form.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// Runs the forms of product pw on the headless printer TorvalinePDF. The helpers load a template,
// fill the overlay table directly in place of a populate script, and look up what the overlay
// placed on the form.
class PdfFormsTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        engine().session().ProductCode = "pw";
        engine().kbTables().InitProductTables();
        // A fatal failure here in SetUp keeps the test body from running without a printer.
        ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalinePDF"));
    }
    PdfForms& forms() { return engine().printing().pdfForms(); }
    PdfForm& form() { return forms().form(); }
    // Takes the end of a template's name: "_LPA_PW.pdf" loads data\zz_LPA_PW.pdf. A failed
    // assertion leaves this helper but not the calling test, which carries on with its next
    // statement.
    void load(const std::string& name) {
        forms().PdfTemplatePath = "data\\zz" + name;
        // Printing counts as active just for the load. It is switched off before the assertion, so
        // a failed load does not leave it on.
        engine().printing().SetPrintingActive(1);
        forms().Load_PDF_Form();
        engine().printing().SetPrintingActive(0);
        ASSERT_TRUE(form().IsOpen()) << name;
    }
    // Fills the overlay table, which is addressed column first, then row: column 0 takes the
    // field, column 1 the value and column 2 the action. Each text needs two commas.
    void entries(const std::vector<std::string>& texts) {
        auto& table = forms().OverlayEntries();
        // The table outlives a call, so the old rows are blanked first. Otherwise a shorter list
        // would leave the tail of a longer one to be carried out again.
        for (auto& column : table) std::fill(column.begin(), column.end(), std::string());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::string& text = texts[k];
            // The split is at the first and the last comma, so a value may hold commas of its own.
            // "DONORDOB,12/03/46,TEXT" gives DONORDOB, 12/03/46 and TEXT; "STRIKE,,DIAGLINE" gives
            // an empty value.
            const std::size_t first = text.find(','), last = text.rfind(',');
            table[0][k] = text.substr(0, first);
            table[1][k] = text.substr(first + 1, last - first - 1);
            table[2][k] = text.substr(last + 1);
        }
    }
    // Gives the first object of that name, or null. The pointer leads into the form's own list, so
    // look the object up again after a change to the form.
    const PdfForm::FormObject* object(const std::string& name) {
        for (const PdfForm::FormObject& o : form().Objects())
            if (o.name == name) return &o;
        return nullptr;
    }
    HeadlessPrinters& printers() { return *engine().printing().headlessPrinters(); }
};

TEST_F(PdfFormsTest, ASplitFieldGivesOneBoxACharacterWithoutTheSlashes) {
    load("_LPA_PW.pdf");
    // The SET entry picks page 1 for the entries after it; its first column is just a filler here.
    entries({"X,1,SET", "DONORDOB,12/03/46,TEXT"});
    ASSERT_TRUE(forms().OverlayPDFForm());
    // DONORDOB is 1400 to 5400 twips, eight cells of 500.
    for (int k = 1; k <= 6; ++k) {
        const PdfForm::FormObject* box = object("DONORDOB" + std::to_string(k));
        ASSERT_NE(box, nullptr) << k;
        // The slashes of 12/03/46 take no box, so box 1 holds "1", box 3 holds "0" and box 6 holds
        // "6".
        EXPECT_EQ(box->attribute("Text"), std::string(1, "120346"[k - 1]));
        // Box 1 runs from 1400 to 1900 and box 6 from 3900 to 4400; neighbours share an edge.
        EXPECT_DOUBLE_EQ(box->number("Left"), 1400 + (k - 1) * 500);
        EXPECT_DOUBLE_EQ(box->number("Right"), 1400 + k * 500);
    }
    // Six characters fill six of the eight cells. The two left over get no empty object, so page 1
    // carries exactly six.
    EXPECT_EQ(object("DONORDOB7"), nullptr);
    EXPECT_EQ(form().ObjectsOn(1).size(), 6u);
}

TEST_F(PdfFormsTest, TickBoldAndStrikeEntriesTakeTheirFontsAndLines) {
    load("_LPA_PW.pdf");
    // The entries run in order. DONOR comes twice, before and after the first SET, so that the
    // count further down shows which of the two was placed. BLD and <TICK> are codes inside the
    // value; an underscore stands for a blank and && for a line break.
    entries({"DONOR,Before any page,TEXT", "X,1,SET", "DONOR,BLDMary Jones,TEXT", "TICKHEALTH,<TICK>,TEXT",
             "DONORADDR,1 High_Street&&Ashford,TEXT", "X,2,SET", "STRIKE,,DIAGLINE"});
    ASSERT_TRUE(forms().OverlayPDFForm());
    const PdfForm::FormObject* donor = object("DONOR");
    ASSERT_NE(donor, nullptr);
    EXPECT_EQ(donor->attribute("Text"), "Mary Jones");
    // The BLD prefix chooses the heavy font and is taken off the text.
    EXPECT_EQ(donor->attribute("TextFont"), "Arial Black, 10, 200, 0, 0");
    EXPECT_EQ(std::count_if(form().Objects().begin(), form().Objects().end(),
                            [](const PdfForm::FormObject& o) { return o.name == "DONOR"; }),
              1)
        << "an entry before the first SET looks on page 0";
    EXPECT_EQ(object("TICKHEALTH")->attribute("TextFont"), "Wingdings, 14, 200, 0, 0");
    // The tick is a single character that shows as a tick only in the Wingdings font, so the font
    // and the text have to change together.
    EXPECT_EQ(object("TICKHEALTH")->attribute("Text"), "\xFC");
    EXPECT_EQ(object("DONORADDR")->attribute("Text"), "1 High Street\r\nAshford");
    EXPECT_EQ(object("DONORADDR")->attribute("VertAlign"), "") << "a multi-line box";
    const PdfForm::FormObject* strike = object("STRIKE");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->kind, PdfForm::LineObject);
    EXPECT_DOUBLE_EQ(strike->number("Left"), 1500);
    // Top is greater than Bottom: the line keeps its two ends as defined and they are not sorted,
    // since swapping them would turn the diagonal the other way.
    EXPECT_DOUBLE_EQ(strike->number("Top"), 8500);
    EXPECT_DOUBLE_EQ(strike->number("Right"), 10300);
    EXPECT_DOUBLE_EQ(strike->number("Bottom"), 6300);
    // The strike alone is on page 2, so the second SET moved the entries after it away from page
    // 1.
    EXPECT_EQ(form().ObjectsOn(2).size(), 1u);
}

TEST_F(PdfFormsTest, PageEntriesDeleteDuplicateAndOffsetThePages) {
    load("_LPA_PW.pdf");
    ASSERT_EQ(form().PageCount(), 3);
    // The count goes from 3 to 4 with the duplicate and back to 3 with the deletion. The offset
    // returns to 0 before the DELETE entry, and it is this last value that remains after the run.
    entries({"X,1,DUPLICATE", "X,2,OFFSET", "X,0,OFFSET", "X,3,DELETE"});
    form().SetCurrentPage(1);
    ASSERT_TRUE(forms().OverlayPDFForm());
    EXPECT_EQ(form().PageCount(), 3) << "one page more, one less";
    EXPECT_EQ(forms().PdfPageOffset(), 0);

    load("_LPA_PW.pdf");
    entries({"X,2,SET", "X,0,OFFSET"});
    // The start page agrees with the page chosen by SET, so an offset of 0 has to end on page 2.
    forms().PdfFormStartPage = 2;
    ASSERT_TRUE(forms().OverlayPDFForm());
    EXPECT_EQ(form().CurrentPage(), 2) << "offset 0 leaves the page";
}

TEST_F(PdfFormsTest, MissingDefinitionsAndABadPageAreReported) {
    load("_LPA_PW.pdf");
    // A real template is loaded first, so the form is open and just the definitions are missing.
    // Loading them fails the script; the overlay afterwards fails too and shows a message.
    forms().PdfTemplatePath = "data\\zz_NONE.pdf";
    forms().LoadOverlayDefinitions();
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    entries({"DONOR,x,TEXT"});
    EXPECT_FALSE(forms().OverlayPDFForm());
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Error in PDF Overlay");

    // Loading again puts the template path back, so the next failure comes from page 9 of a
    // three-page form. The message gives the offset in force, here 0.
    load("_LPA_PW.pdf");
    entries({"X,9,DELETE"});
    EXPECT_FALSE(forms().OverlayPDFForm());
    EXPECT_THAT(ui().shown.back().prompt, ::testing::HasSubstr("Offset:0"));
}

TEST_F(PdfFormsTest, TheFiveHundredAndFirstEntryIsReportedNotDropped) {
    for (int k = 1; k <= 500; ++k) testing::RunStatement(engine(), "POP ARRAY F" + std::to_string(k) + ",x,TEXT");
    // Rows count from 0, so the 500th entry stands in row 499, the last one that takes an entry.
    // Up to here no message may appear.
    EXPECT_EQ(forms().OverlayEntries()[0][499], "F500");
    EXPECT_TRUE(ui().shown.empty());
    testing::RunStatement(engine(), "POP ARRAY F501,x,TEXT");
    // The entry that finds no row gives one message naming its field and sets the script's failed
    // flag.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_THAT(ui().shown[0].prompt, ::testing::HasSubstr("F501"));
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

TEST_F(PdfFormsTest, ADoctypeInTheDefinitionsIsRefused) {
    writeFile(
        "data/zzevil.xml",
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<MUQOverlayDefinitions><Page Number=\"1\"><F ID=\"A\" LeftTwips=\"&e;\"/></Page></MUQOverlayDefinitions>");
    // The definitions are looked for beside the template, under the same name with the ending xml,
    // so no PDF of this name is needed. The refusal leaves the definitions unloaded and raises the
    // same flag as a missing file.
    forms().PdfTemplatePath = "data\\zzevil.pdf";
    forms().LoadOverlayDefinitions();
    EXPECT_FALSE(forms().DefinitionsLoaded());
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
}

TEST_F(PdfFormsTest, ThePopulateScriptFillsTheEntriesAndALoadChoosesTheProductsTemplate) {
    engine().store().Write("ANSIN12", ">*Mary Jones");
    // This calls the load directly and sets no path beforehand: the template is chosen from the
    // product code, here pw.
    forms().Load_PDF_Form();
    EXPECT_EQ(forms().PdfTemplatePath, "data\\zz_LPA_PW.pdf");
    EXPECT_EQ(forms().PdfFormProduct, "pw");
    EXPECT_EQ(forms().PdfFormLoaded, -1);
    forms().RunPdfFormScripts();
    const auto& table = forms().OverlayEntries();
    // The row is searched for by field name, because the populate script decides where it lands.
    // The same row of column 1 then holds the value.
    const auto tick = std::find(table[0].begin(), table[0].end(), "TICKPROPERTY");
    ASSERT_NE(tick, table[0].end());
    EXPECT_EQ(table[1][static_cast<std::size_t>(tick - table[0].begin())], "<TICK>");
    ASSERT_TRUE(forms().OverlayPDFForm());
    EXPECT_EQ(object("TICKPROPERTY")->attribute("TextFont"), "Wingdings, 14, 200, 0, 0");
    EXPECT_EQ(object("STRIKE")->kind, PdfForm::LineObject);
}

TEST_F(PdfFormsTest, TheFormRowsPrintOneJobOfTheirRange) {
    PrintList& list = engine().printing().list();
    // The two row pointers lead into the list built here and serve both print runs, so the list
    // must not be built again in between.
    list.BuildPrintList();
    PrintListRow* form = nullptr;
    PrintListRow* info = nullptr;
    for (int n = 1; n <= list.PrintListCount; ++n) {
        if (list.row(n).Code == "LPA_F") form = &list.row(n);
        if (list.row(n).Code == "LPA_INFO") info = &list.row(n);
    }
    ASSERT_NE(form, nullptr);
    ASSERT_NE(info, nullptr);
    form->Status = "1";
    // Only the form row is given a range. It has to print pages 2 to 3, while the information
    // sheet, left without one, prints from page 1 to its last page.
    form->FromPage = "2";
    form->ToPage = "3";
    info->Status = "1";
    list.PrintCopies = 1;
    engine().printing().printthelist();
    // Each ticked row makes one job for its whole range, not one for each page.
    ASSERT_EQ(printers().sent.size(), 2u) << engine().printing().lastSendError;
    for (const PaperJobPart& job : printers().sent) {
        EXPECT_EQ(job.printer, "TorvalinePDF");
        if (job.title == "LPA_F") {
            EXPECT_EQ(job.firstPage, 2);
            EXPECT_EQ(job.lastPage, 3);
        } else {
            EXPECT_EQ(job.firstPage, 1);
            EXPECT_EQ(job.lastPage, 2) << "the information sheet's two pages";
        }
    }

    // An empty range sends nothing.
    printers().sent.clear();
    // From 3 to 2 holds no page. The information row is switched off as well, so that any job sent
    // could come only from the form row.
    form->FromPage = "3";
    form->ToPage = "2";
    info->Status = "0";
    engine().printing().printthelist();
    EXPECT_TRUE(printers().sent.empty());
}

TEST_F(PdfFormsTest, AnEnduringLongRowAlwaysPrintsTheLongFormAndAnotherProductsLastingFormIsRefused) {
    PrintListRow row;
    row.Code = "EPA_LONG";
    // The row's code decides: EPA_LONG takes the long template even though the LONGFORM cell holds
    // B.
    engine().store().Write("LONGFORM", "B");
    engine().printing().SetPrintingActive(1);
    EXPECT_TRUE(forms().PrintPdfFormRow(row));
    EXPECT_EQ(forms().PdfTemplatePath, "data\\zz_EPA_LNG.pdf");
    ASSERT_EQ(printers().sent.size(), 1u);

    // Under product wq the LPA_F row is refused with a message naming it. The call still returns
    // true, the job count stays at 1 and the template path keeps its earlier value, so the refusal
    // comes before a template is chosen.
    engine().session().ProductCode = "wq";
    row.Code = "LPA_F";
    row.FromPage = "1";
    row.ToPage = "3";
    EXPECT_TRUE(forms().PrintPdfFormRow(row));
    EXPECT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(forms().PdfTemplatePath, "data\\zz_EPA_LNG.pdf");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_THAT(ui().shown.back().prompt, ::testing::HasSubstr("LPA_F"));
    engine().printing().SetPrintingActive(0);
}

TEST_F(PdfFormsTest, DuplicateAndAppendAddPagesToTheWindowsForm) {
    load("_LPA_PW.pdf");
    const int pages = form().PageCount();
    testing::RunStatement(engine(), "DUPLICATE_PDF_PAGE 1");
    // The page counts are compared with the count at loading: one more after the duplicate, two
    // more after the append, since the appended file has one page.
    EXPECT_EQ(form().PageCount(), pages + 1);
    std::filesystem::create_directories(home() / "vktzelb" / "data");
    // The append command finds "extra" in this folder and adds the ending pdf itself.
    std::filesystem::copy_file(home() / "data" / "zz_LPA_REG.pdf", home() / "vktzelb" / "data" / "extra.pdf");
    testing::RunStatement(engine(), "APPEND PAGE extra");
    EXPECT_EQ(form().PageCount(), pages + 2);
    // A name that leads out of the folder to a file that does not exist adds nothing.
    testing::RunStatement(engine(), "APPEND PAGE ..\\missing");
    EXPECT_EQ(form().PageCount(), pages + 2);
}

TEST_F(PdfFormsTest, LpaSaveJoinsTheFormsTheAnswersAskFor) {
    engine().session().ProductCode = "lp";
    engine().session().NewDataPath = "data\\";
    // Product lp uses the template ending in PA, which is made here from the pw one. The
    // definitions are copied under the matching name because they are found through the template's
    // name.
    std::filesystem::copy_file(home() / "data" / "zz_LPA_PW.pdf", home() / "data" / "zz_LPA_PA.pdf");
    std::filesystem::copy_file(home() / "data" / "zz_LPA_PW.xml", home() / "data" / "zz_LPA_PA.xml");
    load("_LPA_PA.pdf");
    const int firstForm = form().PageCount();
    std::filesystem::create_directories(home() / "out");
    // Opens the saved file in a form of its own, so the form in the window is not touched. A file
    // that cannot be opened counts as -1 pages, which matches no expected count.
    const auto pagesOf = [&](const std::string& name) {
        PdfForm saved;
        std::string error;
        return saved.Open(home() / "out" / name, error) ? saved.PageCount() : -1;
    };
    testing::RunStatement(engine(), "LPA SAVE out\\alone.pdf");
    EXPECT_EQ(pagesOf("alone.pdf"), firstForm);
    // With this answer the saved file gains one page; without it the save holds just the first
    // form.
    engine().store().Write("RG1", ">*A");
    testing::RunStatement(engine(), "LPA SAVE out\\registered.pdf");
    EXPECT_EQ(pagesOf("registered.pdf"), firstForm + 1);
    // Joining must leave no temporary file behind in the output folder.
    for (const auto& entry : std::filesystem::directory_iterator(home() / "out"))
        EXPECT_EQ(entry.path().filename().string().find("_Temp"), std::string::npos) << entry.path();
    // The window shows the first form again.
    EXPECT_EQ(form().PageCount(), firstForm);
    EXPECT_EQ(engine().printing().PrintingActive(), 0);
}

}  // namespace
}  // namespace torvaline
