// The print run over the sample will's print list on the headless printers and recording
// documents: copies, extra copies, jobs, the refused job and what the run puts back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/edition_report.h"
#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/editing/edit_state.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// Each test starts from the drafted, laid out sample will with a headless printer chosen. A test
// builds the print list, marks rows with choose(), runs printthelist() and reads the result from
// three places: the paper jobs in printers().sent, the documents in recordingWriters()->opened and
// the message boxes in headlessUi()->shown.
class PrintRunTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        // Laying out follows drafting because pages() works from the layout's last line and lines
        // per page, and many expected figures rest on it.
        engine().layout().LayoutDocument();
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with some
        // other printer as the current one.
        ASSERT_TRUE(printing().ChoosePrinter("TorvalinePDF"));
    }
    Printing& printing() { return engine().printing(); }
    HeadlessPrinters& printers() { return *printing().headlessPrinters(); }
    // Rounds up, so a partly filled last page counts. With 61 lines to a page and a last line of
    // 130 this gives (130 + 60) / 61 = 3, while a last line of 122 gives exactly 2.
    int pages() {
        DocumentLayout& layout = engine().layout();
        return (layout.LastPageLine() + layout.LinesPerPage() - 1) / layout.LinesPerPage();
    }
    // Marks the first row with this code for printing and returns the list's own row, so a test
    // can change its code, kind or range in place before the run and read back what the run wrote
    // into it.
    PrintListRow& choose(const std::string& code) {
        PrintList& list = printing().list();
        // Rows are numbered from 1 up to and including PrintListCount; row 0 is used below just as
        // something to return.
        for (int n = 1; n <= list.PrintListCount; ++n)
            if (list.row(n).Code == code) {
                list.row(n).Status = "1";
                return list.row(n);
            }
        // ADD_FAILURE marks the test as failed but does not stop it, so a reference still has to
        // be returned when the code is not on the list.
        ADD_FAILURE() << code;
        return list.row(0);
    }
    // Puts the copy count back to 1 after each build. A test that wants more copies has to set
    // PrintCopies after calling this, or its figure is lost.
    void build() {
        printing().list().BuildPrintList();
        printing().list().PrintCopies = 1;
    }
    // Page images `first` to `last` of `edition` in the data folder: drawn forms that print
    // "image" and their number.
    void writeImages(const std::string& edition, int first, int last) {
        const Session& session = engine().session();
        for (int n = first; n <= last; ++n) {
            // The number in the file name is padded to three digits. Edition "f7", number 901 and
            // a product code of "wq" give f7qef901.wqf, and number 1 would give 001 in the same
            // place.
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03d", n);
            std::ofstream out(engine().paths().toHostForWriting(session.NewDataPath + edition + "qef" + digits + "." +
                                                                session.ProductCode + "f"),
                              std::ios::binary);
            // The printed word carries the number without padding, so file 001 prints "image1".
            // The stream closes at the end of each turn of the loop, which leaves every image
            // complete on disk before a run reads it.
            out << "TextFrame 1,1,10,1,Arial,10,L,,6,0,#000000,#000000,,image" << n;
        }
    }
    // The documents the run opened so far, to read what the next run prints.
    std::size_t openedSoFar() { return printing().recordingWriters()->opened.size(); }
    // The words printed on the documents opened after `opened` that start with `start`, in
    // order.
    std::vector<std::string> printedSince(std::size_t opened, const std::string& start) {
        std::vector<std::string> found;
        const auto& documents = printing().recordingWriters()->opened;
        // Starts at the count taken before the run, because documents of earlier runs in the same
        // test stay in the list. Matches come back in document order and, within a document, in
        // the order they were drawn.
        for (std::size_t k = opened; k < documents.size(); ++k)
            for (const CanvasCall& call : *documents[k].calls)
                if (call.kind == CanvasCall::Kind::Text && call.text.starts_with(start)) found.push_back(call.text);
        return found;
    }
    // Every call made on the documents the run opened.
    std::vector<CanvasCall> documentCalls() {
        // Gathers calls from all documents still in the list, earlier runs included. A test that
        // compares a second run with a first one has to clear `opened` in between.
        std::vector<CanvasCall> found;
        for (const RecordingPageWriters::Opened& opened : printing().recordingWriters()->opened)
            found.insert(found.end(), opened.calls->begin(), opened.calls->end());
        return found;
    }
};

TEST_F(PrintRunTest, TwoCopiesPrintCollatedEachItemItsOwnJob) {
    build();
    choose("WILL");
    choose("WILL-C");
    // Set after build(), which would put it back to 1. Two items in two copies make the four jobs
    // expected below, each starting again at page 1 and ending at the will's last page.
    printing().list().PrintCopies = 2;
    printing().printthelist();
    ASSERT_EQ(printers().sent.size(), 4u);
    for (const PaperJobPart& part : printers().sent) {
        EXPECT_EQ(part.firstPage, 1);
        EXPECT_EQ(part.lastPage, pages());
        EXPECT_EQ(part.printer, "TorvalinePDF");
    }
    EXPECT_EQ(printing().PrintingActive(), 0);
    EXPECT_FALSE(printing().IsPrintRunActive());
}

TEST_F(PrintRunTest, AnOffCountPrintsTheItemThatManyTimesInOneJob) {
    build();
    // The count is taken from the row's description, not from PrintCopies, which stays 1. For a
    // will of 4 pages, "(3 Off)" gives a single job whose last page is 12.
    choose("WILL").Description = "Will Document (3 Off)";
    printing().printthelist();
    ASSERT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(printers().sent[0].lastPage, 3 * pages());
}

TEST_F(PrintRunTest, ThePageRangeOfAComposedDocumentBecomesTheLayoutsPageCount) {
    build();
    PrintListRow& row = choose("WILL");
    // A last page far beyond the will's end. The run writes the real page count into the row, and
    // the reference kept from choose() shows it afterwards.
    row.ToPage = "99";
    printing().printthelist();
    EXPECT_EQ(row.ToPage, std::to_string(pages()));
}

TEST_F(PrintRunTest, ARefusedJobAsksPrinterErrorYesSendsAgainNoStops) {
    build();
    choose("WILL");
    choose("WILL-C");
    // While this text is set the headless printers turn jobs down, and the same text comes back as
    // the reason in the message box.
    printers().refusal = "printer offline";
    HeadlessUi& ui = *engine().headlessUi();
    ui.queueReply(ButtonYes);  // once more: refused again, then nobody answers: No
    // Taken before the run as the value the document font has to return to, even though the run is
    // stopped halfway.
    const std::string font = engine().systemOptions().DocumentFontName;
    printing().printthelist();
    std::vector<std::string> titles;
    for (const MessageBoxRequest& box : ui.shown) titles.push_back(box.title);
    // Exactly two boxes: the first refusal, answered Yes, and the refusal of the second try,
    // answered No. A third would mean that the run had gone on to WILL-C after the No.
    EXPECT_THAT(titles, ::testing::ElementsAre("Printer Error", "Printer Error"));
    EXPECT_EQ(ui.shown[0].prompt,
              "There was a problem printing this document.\r\nError:482\r\nin printthelist\r\nprinter offline\r\n"
              "Try to print again?")
        << "the printer's own reason is told";
    EXPECT_TRUE(printing().PrintAborted());
    EXPECT_TRUE(printers().sent.empty());
    // Stopped, yet put back as before the run.
    EXPECT_EQ(printing().PrintingActive(), 0);
    EXPECT_EQ(engine().systemOptions().DocumentFontName, font);
    // Compares addresses, not contents: the output device has to be the very same recorded object
    // again, not another canvas that happens to look alike.
    EXPECT_EQ(&engine().surfaces().OutputDevice(), &engine().surfaces().recordedOutputDevice());
}

TEST_F(PrintRunTest, APdfThroughAPdfPrinterThatIsNotInstalledPutsNothingOnPaper) {
    build();
    choose("WILL");
    // Asks for the PDF by way of a printer driver, so the run needs the printer named on the next
    // line. The headless printers have none of that name.
    printing().list().PdfViaPrinterDriver = true;
    printing().PdfPrinterName = "Adobe PDF";
    printing().printthelist();
    EXPECT_TRUE(printers().sent.empty());
    std::vector<std::string> prompts;
    for (const MessageBoxRequest& box : engine().headlessUi()->shown) prompts.push_back(box.prompt);
    // Contains() looks for this one prompt and leaves room for other boxes the run may show.
    EXPECT_THAT(prompts, ::testing::Contains("The PDF printer \"Adobe PDF\" is not installed."));
    // The printer chosen in SetUp is still the current one, so the failed switch has left nothing
    // for a later run to stumble over.
    EXPECT_EQ(printing().printer().DeviceName, "TorvalinePDF");
    EXPECT_EQ(printing().PrintingActive(), 0);
    EXPECT_FALSE(printing().IsPrintRunActive());
}

TEST_F(PrintRunTest, APdfExportWritesOneDocumentAndSendsNoJob) {
    build();
    choose("WILL");
    choose("WILL-C");
    // Sends the run down the PDF route. The two chosen items then share one document instead of
    // making a job each, which is why exactly one opened document is expected.
    printing().output().PdfExportActive = true;
    printing().PDFPath = "out\\smith_wq1.pdf";
    printing().printthelist();
    EXPECT_TRUE(printers().sent.empty());
    const RecordingPageWriters& writers = *printing().recordingWriters();
    ASSERT_EQ(writers.opened.size(), 1u);
    // The document is opened under the requested name with ".part" added, so the recorded file
    // name differs from the one in PDFPath.
    EXPECT_EQ(writers.opened[0].file.filename(), "smith_wq1.pdf.part");
}

TEST_F(PrintRunTest, TheFileCopyIsNotNeededWhenThePracticeKeepsTheOriginal) {
    // The sample's condition member: the copy's condition is where the original is kept.
    const std::vector<std::pair<std::string, bool>> cases = {{"", false}, {"A", true}, {"B", false}};
    for (const auto& [place, notNeeded] : cases) {
        // The answer has to be in the store before build(), since the test reads the mark from the
        // description in the freshly built list. Answer "A" adds "(No Print Needed)" to the copy's
        // row; an empty answer and "B" do not, and the will's own row stays plain each time.
        engine().store().Write("WISHPLC", place);
        build();
        const std::string description = choose("WILL-C").Description;
        EXPECT_EQ(description.find("(No Print Needed)") != std::string::npos, notNeeded) << place;
        EXPECT_EQ(choose("WILL").Description, "Will Document");
    }
}

TEST_F(PrintRunTest, AComposedDocumentPrintsFromTheInterviewAsSaved) {
    Session& session = engine().session();
    session.CurrentFileName = "Smith.wq1";
    // Saves the interview while the store still holds John Smith. The name is changed only after
    // this, so the saved file and the store disagree when the run starts.
    std::string name = "SAVE", file = session.SourcePath + session.CurrentFileName, option;
    engine().store().AccessStore(name, file, option);
    // Changed after the save: the print takes the saved names.
    engine().store().Write("ANSIN12", ">*Peter Changed");
    build();
    choose("WILL");
    printing().printthelist();
    // The texts of all calls are joined with spaces, so the search does not depend on how the run
    // splits a line into separate drawing calls.
    std::string text;
    for (const CanvasCall& call : documentCalls())
        if (call.kind == CanvasCall::Kind::Text) text += call.text + " ";
    EXPECT_NE(text.find("Smith"), std::string::npos);
    EXPECT_EQ(text.find("Changed"), std::string::npos);
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*John Smith") << "the saved answers are current";
}

TEST_F(PrintRunTest, EditionA5ReloadsFromTheInterviewsOwnFolderAndA9KeepsAnEditedDocument) {
    Session& session = engine().session();
    session.CurrentFileName = "Smith.wq1";
    const std::string own = session.SourcePath + "own\\";
    std::filesystem::create_directories(engine().paths().toHost(own));
    // Saves whatever the store holds at that moment under the same file name in the given folder.
    // Called twice with different names in the store, it leaves two files that differ only by
    // folder and content.
    const auto saveIn = [&](const std::string& folder) {
        std::string name = "SAVE", file = folder + session.CurrentFileName, option;
        engine().store().AccessStore(name, file, option);
    };
    saveIn(own);
    engine().store().Write("ANSIN12", ">*Peter Other");
    saveIn(session.SourcePath);  // the data folder holds another client of the same name
    // Puts John Smith back in the store before the run. If the run reloaded the data folder's file
    // instead of the one in `own`, the check after the a5 run would find Peter Other.
    engine().store().Write("ANSIN12", ">*John Smith");
    engine().store().InterviewFolder = own;

    // The list is the sample edition's; the run is the edition's.
    const auto printAs = [&](const std::string& edition) {
        // The list is built under "zz" and the run made under the edition being tested, so the
        // edition's own rules touch the run and not the contents of the list.
        session.CompanyCode = "zz";
        build();
        choose("WILL");
        session.CompanyCode = edition;
        printing().printthelist();
    };
    printAs("a5");
    session.CompanyCode = "zz";
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*John Smith") << "read from the interview's own folder";

    // Edition a9 with an edited status builds the document afresh and saves the interview.
    session.StatusString = "E";
    // This is the file in the data folder, not the one in the interview's own folder, so its time
    // shows whether the a9 run saved there.
    const std::filesystem::path file = engine().paths().toHost(session.SourcePath + session.CurrentFileName);
    const auto before = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    // Moves the file's time back by an hour. Without that, a save in the same clock step as the
    // earlier one could carry an equal time and the comparison would fail.
    std::filesystem::last_write_time(file, before);
    printAs("a9");
    EXPECT_GT(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(session.PendingAction, "");
}

TEST_F(PrintRunTest, TheEditionsPageImagesGoAheadOfItsDocuments) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"SL1", {"image901", "image902", "image903", "image904", "image905", "image906"}},
        {"SV1-D1", {"image901", "image902", "image903", "image904", "image905", "image906"}},
        {"AL2-D2", {"image911"}},
        {"SL3", {}},
    };
    // Writes far more images than any case needs, so a wrong number would find its file, be
    // printed and break the exact comparison instead of going unnoticed.
    writeImages("f7", 900, 999);
    for (const auto& [code, images] : cases) {
        engine().session().CompanyCode = "zz";
        build();
        // Only the code of the sample's will row is replaced. The run picks the images by that
        // code: "SL1" brings 901 to 906, "AL2-D2" just 911, and "SL3" none.
        choose("WILL").Code = code;
        engine().session().CompanyCode = "f7";
        const std::size_t opened = openedSoFar();
        printing().printthelist();
        EXPECT_EQ(printedSince(opened, "image"), images) << code;
    }
}

TEST_F(PrintRunTest, AnImagePageEndsWithANewPageOrItsOwnJob) {
    RecordingCanvas& printer = engine().surfaces().recordedOutputDevice();
    // Counts every call of a kind recorded since the device was made, so the expected figures are
    // running totals and not the calls of the last step.
    const auto count = [&](CanvasCall::Kind kind) { return printer.callsOf(kind).size(); };
    printer.SetCurrentX(0);
    printer.SetCurrentY(0);
    printing().FinishImagePage();
    EXPECT_EQ(count(CanvasCall::Kind::NewPage), 0u) << "nothing moved: no page";
    // Moving down the page is enough to count as something printed: the same call that added no
    // page at position 0,0 now adds one.
    printer.SetCurrentY(500);
    printing().FinishImagePage();
    EXPECT_EQ(count(CanvasCall::Kind::NewPage), 1u);
    // With continuous pages off, finishing a page closes the document with EndDoc instead of going
    // on to a new page in the same job.
    engine().systemOptions().ContinuousPages = false;
    printing().FinishImagePage();
    EXPECT_EQ(count(CanvasCall::Kind::EndDoc), 1u) << "each page its own job";
    EXPECT_TRUE(printer.FontTransparent());
}

TEST_F(PrintRunTest, ADrawnFormPrintsItsPagesFromTheFormImagesAndKeepsItsRange) {
    build();
    PrintListRow& row = choose("WILL");
    row.Code = "WQQEF1";
    row.FromPage = "1";
    row.ToPage = "2";
    // The form's precedents start at its own label, not the will's "WP1".
    engine().document().paragraphs().DocumentStartLabel = "QEF1";
    // Three images exist although the row asks for pages 1 to 2, so the range comes from the row
    // and not from the number of files.
    writeImages("zz", 1, 3);
    const std::size_t opened = openedSoFar();
    printing().printthelist();
    EXPECT_THAT(printedSince(opened, "image"), ::testing::IsSupersetOf({"image1", "image2"}));
    // The row's range is kept here, unlike that of a composed document, whose last page is
    // overwritten with the layout's page count.
    EXPECT_EQ(row.ToPage, "2");
    EXPECT_EQ(printing().DocumentViewMode(), 1) << "the text view is back after the form pages";
    EXPECT_EQ(engine().printing().formPages().FormDefinitionName, "");
}

TEST_F(PrintRunTest, TheViewModeOfTheRowsKindChoosesTextOrFormPages) {
    // Editions that take the view from the row: kind 7 is a drawn form, kind 1 text.
    const std::vector<std::pair<std::string, bool>> cases = {{"7", true}, {"2", true}, {"1", false}};
    engine().document().paragraphs().DocumentStartLabel = "QEF1";
    writeImages("a9", 0, 30);
    for (const auto& [kind, formPages] : cases) {
        // Each round starts in the text view, so the outcome comes from the row's kind and not
        // from a view left behind by the round before.
        printing().SetDocumentViewMode(1);
        engine().session().CompanyCode = "zz";
        build();
        PrintListRow& row = choose("WILL");
        row.Kind = kind;
        row.FromPage = row.ToPage = "1";
        engine().session().CompanyCode = "a9";
        const std::size_t opened = openedSoFar();
        printing().printthelist();
        // A run counts as form pages when at least one image text was printed. Kinds "7" and "2"
        // have to print some and kind "1" none.
        EXPECT_EQ(!printedSince(opened, "image").empty(), formPages) << kind;
    }
}

TEST_F(PrintRunTest, APrintedDocumentIsWrittenToTheCaseHistoryWhereTheEditionKeepsOne) {
    // The history values the history script reads hold the last document printed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zz", "H Printed - WILL-C"},
        {"b1", " "},
        {"a4", " "},
    };
    for (const auto& [edition, last] : cases) {
        engine().session().CompanyCode = "zz";
        // Both values are emptied before each round. Otherwise an edition that writes no history
        // would still show the entry left by "zz", and its expected " ", two empty strings joined
        // by a space, would not match.
        engine().sessions().LogonStatusCode.clear();
        engine().sessions().LogonStatusText.clear();
        build();
        choose("WILL");
        choose("WILL-C");
        engine().session().CompanyCode = edition;
        printing().printthelist();
        EXPECT_EQ(engine().sessions().LogonStatusCode + " " + engine().sessions().LogonStatusText, last) << edition;
    }
}

TEST_F(PrintRunTest, ADocumentWithTheUsersEditsIsOnlyLaidOutAgain) {
    // The rebuild shows its steps while the assembly's trace is on.
    engine().printing().PrintTestTrace = true;
    // Looks for the first step of the rebuild among the boxes shown so far. It can tell only
    // whether a rebuild has happened since the list of boxes was last cleared.
    const auto rebuilt = [&] {
        for (const MessageBoxRequest& box : engine().headlessUi()->shown)
            if (box.prompt == "Redodoc - 1") return true;
        return false;
    };
    build();
    choose("WILL");
    printing().printthelist();
    EXPECT_TRUE(rebuilt()) << "an unedited document is rebuilt";

    // The first run left its trace boxes here. Unless they are cleared, rebuilt() would still
    // answer true after the second run.
    engine().headlessUi()->shown.clear();
    std::string& key = engine().document().tables().Row(1)[1];
    // Overwrites the first two characters of the row's key with "UE", so "WP1" becomes "UE1". The
    // min() keeps substr() from throwing on a key shorter than two characters, which simply
    // becomes "UE".
    key = "UE" + key.substr(std::min<std::size_t>(2, key.size()));
    // Confirms that the changed key really counts as an edited document before the second run
    // relies on it.
    ASSERT_EQ(DocumentEditState(engine()), 2);
    build();
    choose("WILL");
    printing().printthelist();
    EXPECT_FALSE(rebuilt());
    EXPECT_EQ(DocumentEditState(engine()), 2) << "the edits stay";
}

TEST_F(PrintRunTest, DirectlyBuiltDocumentsPrintTheirRangeAndKindFiveAFileCopy) {
    // Kind 5 honours the range and adds a copy of every page; kind 6 prints every page.
    struct Case {
        std::string kind, from, to;
        int printedPages;
    };
    const int all = pages();
    // The cases ask for page 2, so the sample will has to fill at least two pages for their
    // figures to hold.
    ASSERT_GE(all, 2);
    // For a will of 4 pages, kind 5 with the range 2 to 2 prints 1 + 4 = 5 pages, kind 6 ignores
    // the range and prints 4, and kind 5 with "-" prints 4 + 4 = 8.
    const std::vector<Case> cases = {{"5", "2", "2", 1 + all}, {"6", "2", "2", all}, {"5", "-", "", 2 * all}};
    const int footLines = engine().layout().FootReserveLines, footFixed = engine().layout().FootReserveFixed;
    for (const Case& c : cases) {
        printing().recordingWriters()->opened.clear();
        build();
        PrintListRow& row = choose("WILL");
        row.Code = "LETTER";
        row.Kind = c.kind;
        row.FromPage = c.from;
        row.ToPage = c.to;
        printing().printthelist();
        // The job's pages: its parts follow one another through the spooled file.
        int sheets = 0;
        // Parts are numbered through the whole job, so the highest last page is the job's length:
        // parts 1-1 and 2-5 make 5 pages.
        for (const PaperJobPart& part : printers().sent) sheets = std::max(sheets, part.lastPage);
        EXPECT_EQ(sheets, c.printedPages) << c.kind << " " << c.from;
        // A "-" stands for no range given; the run fills in the full range and writes it back to
        // the row.
        if (c.from == "-") {
            EXPECT_EQ(row.FromPage + "-" + row.ToPage, "1-" + std::to_string(all));
        }
        EXPECT_EQ(printing().DocumentViewMode(), 1);
        EXPECT_EQ(engine().layout().FootReserveLines, footLines) << "the signing values are put back";
        EXPECT_EQ(engine().layout().FootReserveFixed, footFixed);
        // Needed for the next round, which takes the highest page of all parts present. The first
        // case leaves 1 + all pages, more than the second case expects.
        printers().sent.clear();
    }
}

// Opens the run's documents on the recording writers; the first one fails every text of its
// second page `failures` times, as a printer that refuses a call.
class FailingPageWriters final : public PageWriters {
public:
    // Holds a reference to the recording writers and does not own them, so they have to outlive
    // this object. The documents still appear in their `opened` list.
    FailingPageWriters(RecordingPageWriters& writers, int failures) : inner_(writers), failures_(failures) {}
    std::unique_ptr<Canvas> openPdf(const std::filesystem::path& file, const std::string& title) override {
        std::unique_ptr<Canvas> canvas = inner_.openPdf(file, title);
        if (auto* recording = dynamic_cast<RecordingCanvas*>(canvas.get())) {
            recording->failOnPage = 2;
            recording->failures = failures_;
        }
        // Only the first document opened gets the failures; later ones are opened with a count of
        // 0.
        failures_ = 0;
        return canvas;
    }

private:
    RecordingPageWriters& inner_;
    int failures_;
};

TEST_F(PrintRunTest, APageThatFailsAsksPrinterErrorYesRepeatsNoStopsAndPutsAllBack) {
    ASSERT_GE(pages(), 2);
    const auto texts = [&] {
        std::vector<std::string> found;
        for (const CanvasCall& call : documentCalls())
            if (call.kind == CanvasCall::Kind::Text) found.push_back(call.text);
        return found;
    };
    build();
    choose("WILL");
    printing().printthelist();
    // The texts of an undisturbed run, kept as the measure for both cases below.
    const std::vector<std::string> whole = texts();
    ASSERT_FALSE(whole.empty());

    struct Case {
        int failures;
        int reply;
        bool aborted;
    };
    // One failure answered Yes lets the repeated step succeed. A thousand failures outlast the
    // run, so the No is what ends it after a single box.
    const std::vector<Case> cases = {{1, ButtonYes, false}, {1000, ButtonNo, true}};
    for (const Case& c : cases) {
        HeadlessUi& ui = *engine().headlessUi();
        ui.shown.clear();
        ui.queueReply(c.reply);
        // Drops the documents of the earlier runs, because texts() reads all that are listed and
        // would otherwise count them again.
        printing().recordingWriters()->opened.clear();
        const std::string font = engine().systemOptions().DocumentFontName;
        const std::string device = printing().printer().DeviceName;
        const std::string folder = engine().paths().homeFolder().string();
        const double fontSize = engine().surfaces().OutputDevice().FontSize();
        build();
        choose("WILL");
        FailingPageWriters failing(*printing().recordingWriters(), c.failures);
        printing().SetPageWriters(&failing);
        printing().printthelist();
        // `failing` lives only for this turn of the loop, so the printing object must let go of it
        // first. This stands ahead of the ASSERT below, which can leave the test early.
        printing().SetPageWriters(nullptr);
        ASSERT_EQ(ui.shown.size(), 1u) << c.failures;
        EXPECT_EQ(ui.shown[0].title, "Printer Error");
        EXPECT_EQ(ui.shown[0].buttons, 52);
        EXPECT_EQ(printing().PrintAborted(), c.aborted);
        if (c.aborted) {
            EXPECT_LT(texts().size(), whole.size()) << "page 2 stopped";
        } else {
            // Full equality shows that the repeat neither lost text from page 2 nor printed any of
            // it twice.
            EXPECT_EQ(texts(), whole) << "the repeated step printed the page whole";
        }
        EXPECT_EQ(printing().PrintingActive(), 0);
        EXPECT_EQ(engine().systemOptions().DocumentFontName, font);
        EXPECT_EQ(engine().surfaces().OutputDevice().FontSize(), fontSize);
        EXPECT_EQ(printing().printer().DeviceName, device);
        EXPECT_EQ(engine().paths().homeFolder().string(), folder);
        EXPECT_EQ(&engine().surfaces().OutputDevice(), &engine().surfaces().recordedOutputDevice());
    }
}

}  // namespace
}  // namespace torvaline
