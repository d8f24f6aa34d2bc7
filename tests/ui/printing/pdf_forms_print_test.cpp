// The sample power of attorney's generated templates filled for real: the overlay drawn on
// the PDF writer's sheets and laid over the pages by qpdf, read back by pdftotext; the form
// printed to the services' PDF queue as one job; the PDF form window rendering page 1 with
// poppler; and the sample interview printed as a questionnaire to the queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThread>

#include "app/sample_will.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "platform/printing/printers.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "support/services.h"
#include "ui/pdf_form_window.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;
using ::testing::HasSubstr;

// The printers layer that sends to the real CUPS server and keeps its jobs' ids.
class FormJobs final : public Printers {
public:
    FormJobs() : cups_(MakeCupsPrinters()) {}
    std::vector<std::string> names() override { return cups_->names(); }
    std::string defaultPrinter() override { return cups_->defaultPrinter(); }
    std::vector<PaperBin> bins(const std::string& printer) override { return cups_->bins(printer); }
    int send(const PaperJobPart& part, std::string& error) override {
        const int id = cups_->send(part, error);
        if (id > 0) ids.push_back(id);
        return id;
    }
    std::vector<int> ids;

private:
    std::unique_ptr<Printers> cups_;
};

std::filesystem::path QueuedPdf(int id) {
    const std::filesystem::path out = ServiceValue("TORVALINE_PRINT_OUT");
    const std::string end = "job_" + std::to_string(id) + ".pdf";
    for (int wait = 0; wait < 600; ++wait) {
        for (const std::filesystem::path& pdf : PdfsIn(out)) {
            const std::string name = pdf.filename().string();
            if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0 &&
                !PdfInfo(pdf).empty())
                return pdf;
        }
        QThread::msleep(100);
    }
    return {};
}

class PdfFormsPrintTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        writers_ = std::make_unique<PdfPageWriters>(engine().fonts());
        engine().printing().SetPageWriters(writers_.get());
        engine().session().ProductCode = "pw";
        engine().kbTables().InitProductTables();
    }
    void TearDown() override {
        engine().printing().SetPageWriters(nullptr);
        engine().printing().SetPrinters(nullptr);
        EngineTest::TearDown();
    }
    PdfForms& forms() { return engine().printing().pdfForms(); }
    void fill() {
        forms().Load_PDF_Form();
        ASSERT_TRUE(forms().form().IsOpen());
        auto& table = forms().OverlayEntries();
        const std::vector<std::array<const char*, 3>> entries = {{"X", "1", "SET"},
                                                                 {"DONOR", "BLDMary Jones", "TEXT"},
                                                                 {"DONORDOB", "12/03/46", "TEXT"},
                                                                 {"X", "2", "SET"},
                                                                 {"ATTORNEY1", "Peter Jones", "TEXT"}};
        for (auto& column : table) std::fill(column.begin(), column.end(), std::string());
        for (std::size_t k = 0; k < entries.size(); ++k)
            for (std::size_t c = 0; c < 3; ++c) table[c][k] = entries[k][c];
        ASSERT_TRUE(forms().OverlayPDFForm());
    }
    // Whether the word lies inside the box (twips of the page) on that page.
    static bool inside(const std::vector<PdfWord>& words, const std::string& text, int page, double left, double top,
                       double right, double bottom) {
        for (const PdfWord& word : words)
            if (word.text == text && word.page == page && word.xMin >= left / 20 - 1 && word.xMax <= right / 20 + 1 &&
                word.yMin >= top / 20 - 1 && word.yMax <= bottom / 20 + 1)
                return true;
        return false;
    }
    void expectFilled(const std::filesystem::path& pdf) {
        const std::vector<PdfWord> words = PdfWords(pdf);
        EXPECT_TRUE(inside(words, "Mary", 1, 1400, 2600, 10400, 3200));
        EXPECT_TRUE(inside(words, "Jones", 1, 1400, 2600, 10400, 3200));
        EXPECT_TRUE(inside(words, "Peter", 2, 1400, 2600, 10400, 3200));
        // The date's six characters, one in each of the first six cells.
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(inside(words, std::string(1, "120346"[k]), 1, 1400 + k * 500, 3800, 1900 + k * 500, 4400)) << k;
        // The template's own text is still there.
        EXPECT_THAT(PdfText(pdf), HasSubstr("Section 1: The donor"));
    }

    std::unique_ptr<PdfPageWriters> writers_;
};

TEST_F(PdfFormsPrintTest, TheFilledFormShowsEachEntryInsideItsBox) {
    fill();
    const std::filesystem::path pdf = home() / "filled.pdf";
    std::string error;
    ASSERT_TRUE(forms().WriteFilledForm(pdf, error)) << error;
    EXPECT_THAT(PdfInfo(pdf), ::testing::ContainsRegex("Pages: +3\n"));
    expectFilled(pdf);
}

TEST_F(PdfFormsPrintTest, TheWindowRendersPageOneOfTheFilledForm) {
    fill();
    PdfFormWindow window(engine());
    ASSERT_TRUE(window.showForm());
    EXPECT_EQ(window.pageCount(), 3);
    ASSERT_FALSE(window.pageImage().isNull());
    EXPECT_GT(window.pageImage().height(), window.pageImage().width()) << "an upright A4 page";
    // Some ink on the white page.
    bool dark = false;
    for (int y = 0; y < window.pageImage().height() && !dark; y += 2)
        for (int x = 0; x < window.pageImage().width() && !dark; x += 2)
            dark = qGray(window.pageImage().pixel(x, y)) < 128;
    EXPECT_TRUE(dark);
}

TEST_F(PdfFormsPrintTest, TheFormRowPrintedOnThePdfQueueIsOneFilledJob) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    FormJobs jobs;
    engine().printing().SetPrinters(&jobs);
    ASSERT_TRUE(engine().printing().ChoosePrinter(ServiceValue("TORVALINE_PDF_QUEUE")));
    engine().printing().SetPrintingActive(1);
    forms().PdfTemplatePath = "data\\zz_LPA_PW.pdf";
    engine().printing().SetPrintingActive(0);
    fill();
    // The row fills the form itself from the populate script; the entries above are the
    // script's, so print the form as filled through the row's own steps.
    PrintListRow row;
    row.Code = "LPA_F";
    row.FromPage = "1";
    row.ToPage = "3";
    engine().printing().SetPrintingActive(1);
    ASSERT_TRUE(forms().PrintPdfFormRow(row));
    engine().printing().SetPrintingActive(0);
    ASSERT_EQ(jobs.ids.size(), 1u) << engine().printing().lastSendError;
    const std::filesystem::path pdf = QueuedPdf(jobs.ids[0]);
    ASSERT_FALSE(pdf.empty());
    EXPECT_THAT(PdfInfo(pdf), ::testing::ContainsRegex("Pages: +3\n"));
    EXPECT_THAT(PdfText(pdf), HasSubstr("Section 3: Signing"));
}

class PrintedQuestionnairePdfTest : public SampleEditionTest {
protected:
    void TearDown() override {
        engine().printing().SetPageWriters(nullptr);
        engine().printing().SetPrinters(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(PrintedQuestionnairePdfTest, TheSampleInterviewOnThePdfQueueShowsEveryQuestionWithItsAnswer) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    PdfPageWriters writers(engine().fonts());
    FormJobs jobs;
    engine().printing().SetPageWriters(&writers);
    engine().printing().SetPrinters(&jobs);
    DraftWill(engine(), SampleWillAnswers(engine()));
    // The heading names the client by the edition's file IDs: surname, then forenames.
    engine().store().Write("SURNAME", ">*Smith");
    engine().store().Write("GNAMES", ">*John");
    engine().sessions().QuestionnaireOpen = true;
    ASSERT_TRUE(engine().printing().ChoosePrinter(ServiceValue("TORVALINE_PDF_QUEUE")));
    PrintList& list = engine().printing().list();
    list.BuildPrintList();
    list.PrintCopies = 1;
    for (int n = 1; n <= list.PrintListCount; ++n)
        if (list.row(n).Code == "QUEST") list.row(n).Status = "1";
    engine().printing().printthelist();
    ASSERT_EQ(jobs.ids.size(), 1u) << engine().printing().lastSendError;
    const std::filesystem::path pdf = QueuedPdf(jobs.ids[0]);
    ASSERT_FALSE(pdf.empty());
    // The words of each line, one blank apart (the strip places its words where the page
    // shows them, so the layout's gaps vary).
    std::string text;
    bool blank = false;
    for (const char c : PdfText(pdf)) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !text.empty() && text.back() != '\n' && c != '\n') text += ' ';
        blank = false;
        text += c;
    }
    for (const char* shown :
         {"Questionnaire for the Will for Smith, John", "Sex of the client?", "Male",
          "Full names of the client?\nJohn Smith", "Marital status of the client?",
          "Full names of the client's spouse or civil partner?\nMary Smith", "Full names of the child?\nLucy Smith",
          "Date of birth of the child? 01/01/2016", "Full names of the guardian?\nPeter Jones", "Finish"})
        EXPECT_THAT(text, HasSubstr(shown));
}

}  // namespace
}  // namespace torvaline
