// The sample will printed for real through the print list and the print run: to a PDF file
// through the PDF writer, to the services' PDF queue, and to the tray printer, whose jobs
// are read back from CUPS (their tray and sides) and from the PDFs they land as.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <array>

#include "app/edition_report.h"
#include "app/sample_will.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/kb/kb_tables.h"
#include "platform/printing/printers.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
#include "support/sample_edition.h"
#include "support/services.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using namespace torvaline::testing;

// The printers layer that sends to the real CUPS server and keeps the ids of its jobs.
class KeptJobs final : public Printers {
public:
    KeptJobs() : cups_(MakeCupsPrinters()) {}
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

// An attribute of a job as the server reports it ("Tray1", "two-sided-long-edge").
std::string JobAttribute(int id, const std::string& name) {
    const std::string server = ServiceValue("CUPS_SERVER");
    const std::string out = RunTool(
        "ipptool",
        {"-tv", QString::fromStdString("ipp://" + server + "/jobs/" + std::to_string(id)), "get-job-attributes.test"});
    const std::string key = name + " (";
    const std::size_t at = out.find(key);
    if (at == std::string::npos) return {};
    const std::size_t value = out.find("= ", at);
    return out.substr(value + 2, out.find('\n', value) - value - 2);
}

// The PDF that cups-pdf wrote for the job, waited for as the job is processed.
std::filesystem::path JobPdf(int id) {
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

class PrintedWillTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        writers_ = std::make_unique<PdfPageWriters>(engine().fonts());
        printing().SetPageWriters(writers_.get());
        printing().SetPrinters(&jobs_);
        DraftWill(engine(), SampleWillAnswers(engine()));
        engine().layout().LayoutDocument();
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
    }
    void TearDown() override {
        printing().SetPageWriters(nullptr);
        printing().SetPrinters(nullptr);
        EngineTest::TearDown();
    }
    Printing& printing() { return engine().printing(); }
    int pages() {
        DocumentLayout& layout = engine().layout();
        return static_cast<int>((layout.LastPageLine() + layout.LinesPerPage() - 1) / layout.LinesPerPage());
    }
    // Builds the list and chooses the rows of `codes`.
    void choose(const std::vector<std::string>& codes) {
        PrintList& list = printing().list();
        list.BuildPrintList();
        for (const std::string& code : codes) {
            bool found = false;
            for (int n = 1; n <= list.PrintListCount; ++n)
                if (list.row(n).Code == code) {
                    list.row(n).Status = "1";
                    found = true;
                }
            ASSERT_TRUE(found) << code;
        }
        list.PrintCopies = 1;
    }
    void expectTheWill(const std::filesystem::path& pdf) {
        const std::string text = PdfText(pdf);
        ExpectInOrder(text, {"THIS IS THE LAST WILL AND TESTAMENT", "of John Smith", "I REVOKE all former wills",
                             "IN WITNESS", "John Smith"});
    }

    KeptJobs jobs_;
    std::unique_ptr<PdfPageWriters> writers_;
};

TEST_F(PrintedWillTest, TheWillExportedToPdfIsTheLaidOutWillAndNoPaperJob) {
    choose({"WILL"});
    printing().output().PdfExportActive = true;
    printing().PDFPath = "out\\smith_wq1.pdf";
    const int expected = pages();
    printing().printthelist();
    const std::filesystem::path pdf = home() / "out" / "smith_wq1.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(home() / "out" / "smith_wq1.pdf.part"));
    EXPECT_THAT(PdfInfo(pdf), ContainsRegex("Pages: +" + std::to_string(expected) + "\n"));
    expectTheWill(pdf);
    EXPECT_TRUE(jobs_.ids.empty());
    EXPECT_EQ(printing().PrintingActive(), 0);
}

TEST_F(PrintedWillTest, TheWillPrintedOnThePdfQueueIsOneJobOfTheLayoutsPages) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    ASSERT_TRUE(printing().ChoosePrinter(ServiceValue("TORVALINE_PDF_QUEUE")));
    choose({"WILL"});
    const int expected = pages();
    printing().printthelist();
    ASSERT_EQ(jobs_.ids.size(), 1u) << printing().lastSendError;
    const std::filesystem::path pdf = JobPdf(jobs_.ids[0]);
    ASSERT_FALSE(pdf.empty());
    EXPECT_THAT(PdfInfo(pdf), ContainsRegex("Pages: +" + std::to_string(expected) + "\n"));
    expectTheWill(pdf);
}

TEST_F(PrintedWillTest, OnTheTrayPrinterTheWillTakesTheLetterheadTrayAndItsCopyTheCopyTray) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    ASSERT_TRUE(printing().ChoosePrinter(ServiceValue("TORVALINE_TRAYS_QUEUE")));
    // The will's paper is "24", its copy's "4"; two-sided as the dialog's Duplex asks.
    choose({"WILL", "WILL-C"});
    printing().DuplexPrinting = true;
    printing().printthelist();
    // The will's first page is one job on the letterhead tray, the tray change splits off the
    // rest on the copy tray, and the copy is a job of its own.
    const int n = pages();
    ASSERT_GE(n, 2) << "the sample will runs to more than one page";
    ASSERT_EQ(jobs_.ids.size(), 3u) << printing().lastSendError;
    // "Letterhead Paper" names "Tray 1", "Copy Paper" the third tray.
    EXPECT_EQ(JobAttribute(jobs_.ids[0], "InputSlot"), "Tray1");
    EXPECT_EQ(JobAttribute(jobs_.ids[1], "InputSlot"), "Tray3");
    EXPECT_EQ(JobAttribute(jobs_.ids[2], "InputSlot"), "Tray3");
    const std::array<int, 3> expectedPages{1, n - 1, n};
    for (std::size_t job = 0; job < jobs_.ids.size(); ++job) {
        SCOPED_TRACE("job " + std::to_string(job));
        EXPECT_EQ(JobAttribute(jobs_.ids[job], "sides"), "two-sided-long-edge");
        const std::filesystem::path spooled = JobPdf(jobs_.ids[job]);
        ASSERT_FALSE(spooled.empty());
        EXPECT_THAT(PdfInfo(spooled), ContainsRegex("Pages: +" + std::to_string(expectedPages[job]) + "\n"));
    }
    expectTheWill(JobPdf(jobs_.ids[2]));
}

TEST_F(PrintedWillTest, TwoCopiesPrintCollatedEachItemItsOwnJob) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    ASSERT_TRUE(printing().ChoosePrinter(ServiceValue("TORVALINE_PDF_QUEUE")));
    choose({"WILL", "WILL-C"});
    printing().list().PrintCopies = 2;
    printing().printthelist();
    ASSERT_EQ(jobs_.ids.size(), 4u) << printing().lastSendError;
    for (int id : jobs_.ids) {
        const std::filesystem::path pdf = JobPdf(id);
        ASSERT_FALSE(pdf.empty()) << id;
        expectTheWill(pdf);
    }
}

TEST_F(PrintedWillTest, ASeveralPageExportWritesItsFileOnlyWhenTheDocumentEnds) {
    PrintOutput& output = printing().output();
    output.PdfExportActive = true;
    printing().SetPrintingActive(1);
    printing().PDFPath = "out\\pages.pdf";
    printing().PlaceOutput();
    const std::filesystem::path pdf = home() / "out" / "pages.pdf";
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            ASSERT_TRUE(output.NewPrintPage(2));
        }
        output.PrintTextOut(2, "Export page " + std::to_string(page), false);
        // Target 1 is no target: nothing of it reaches the file.
        output.PrintTextOut(1, "Not on any page", false);
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "page " << page;
    }
    ASSERT_TRUE(output.EndPrintDocument(2));
    printing().SetPrintingActive(0);
    printing().ReleaseOutput();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_THAT(PdfInfo(pdf), ContainsRegex("Pages: +3\n"));
    const std::string text = PdfText(pdf);
    ExpectInOrder(text, {"Export page 1", "Export page 2", "Export page 3"});
    EXPECT_EQ(text.find("Not on any page"), std::string::npos);
    EXPECT_TRUE(jobs_.ids.empty()) << "no paper job";
}

}  // namespace
}  // namespace torvaline
