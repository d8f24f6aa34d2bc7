// The sample will exported through the Export window as RTF and HTML, read back; where
// LibreOffice is installed, the RTF converted to text by it holds the same words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/sample_will.h"
#include "engine/session.h"
#include "exchange/windows/word_export_window.h"
#include "exchange/word/rtf_reader.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;

// Opened as binary so that line ends arrive unchanged. A file that can't be opened gives an empty
// string, which the callers' text checks then report.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words of a text in lower case (the operative words are printed in capitals), blanks,
// tabs and line ends between them.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(LCase(word));
    return out;
}

class SampleWillWordExportTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // The will has to be drafted before any export, as the Export window works on the engine's
        // open document.
        DraftWill(engine(), SampleWillAnswers(engine()));
        engine().session().CurrentFileName = "SMITH.wq1";
        // The Windows path "C:\export\" stands for the export folder under the test's home, which
        // is created on the next line.
        engine().systemOptions().ExportPath = "C:\\export\\";
        std::filesystem::create_directories(home() / "export");
    }
    // Exports the open will in the file type at this index of the window's list and returns the
    // path of the result. The name is read from the window afterwards. EXPECT is used because
    // ASSERT can't be used in a function that returns a value.
    std::filesystem::path exportAs(std::size_t type) {
        ExportWindow window(engine());
        window.Load();
        window.FileTypeClick(type);
        window.ExportButtonClick();
        EXPECT_TRUE(window.Closed);
        return home() / "export" / window.FileName;
    }
};

TEST_F(SampleWillWordExportTest, TheRtfHoldsTheWillsWordsInOrderWithItsBoldCentredTitleTabsAndHeader) {
    const testing::RtfDocument doc = testing::ReadRtf(readAll(exportAs(0)));
    // Every word of the document's plain text comes in the same order in the export.
    const std::vector<std::string> expected = wordsOf(DocumentAsPlainText(engine()));
    const std::vector<std::string> exported = wordsOf(doc.bodyText());
    // A nearly empty draft would make the share of words found below meaningless.
    ASSERT_GT(expected.size(), 50u);
    // (The plain text also holds the numbers and references that the layout resolves.)
    std::size_t found = 0;
    // The search resumes just after the last match, which enforces the order. A word that isn't
    // found leaves the position alone: with "a b c" expected and "a c" exported, a and c are
    // counted and b is passed over, giving 2 of 3.
    auto from = exported.begin();
    for (const std::string& word : expected)
        if (const auto at = std::find(from, exported.end(), word); at != exported.end()) {
            ++found;
            from = at + 1;
        }
    // More than nine tenths must be found. The division drops the remainder: for 57 words the
    // limit is 51, so at least 52 are needed.
    EXPECT_GT(found, expected.size() * 9 / 10) << "words found in order: " << found << " of " << expected.size() << "\n"
                                               << doc.bodyText();
    bool centredTitle = false, boldRun = false;
    int tabs = 0;
    for (const testing::RtfParagraph& paragraph : doc.paragraphs) {
        // "qc" is the RTF control word for a centred paragraph. The text must not be blank, since
        // an empty centred line would otherwise count as the title.
        if (paragraph.alignment == "qc" && !paragraph.runs.empty() && paragraph.runs[0].bold &&
            !Trim(paragraph.text()).empty())
            centredTitle = true;
        for (const testing::RtfRun& run : paragraph.runs) boldRun = boldRun || (run.bold && !Trim(run.text).empty());
        tabs += paragraph.tabs;
    }
    EXPECT_TRUE(centredTitle) << "the cover title";
    EXPECT_TRUE(boldRun);
    EXPECT_GT(tabs, 0) << "the clause numbers' tabs";
    // The left margin's control word carries its value, so only its beginning is compared.
    EXPECT_THAT(doc.words, ::testing::Contains(::testing::StartsWith("margl")));
    // Page number and page count must be live fields that the word processor fills in, not digits
    // fixed at export time.
    EXPECT_THAT(doc.destinations, ::testing::Contains("fldinst:PAGE"));
    EXPECT_THAT(doc.destinations, ::testing::Contains("fldinst:NUMPAGES"));
}

TEST_F(SampleWillWordExportTest, TheHtmlEscapesTheTextAndLibreOfficeReadsTheRtf) {
    const std::string html = readAll(exportAs(6));
    EXPECT_THAT(html, HasSubstr("<!DOCTYPE html>"));
    EXPECT_THAT(html, HasSubstr("LAST WILL AND TESTAMENT"));
    const QString office = QStandardPaths::findExecutable("soffice");
    // The skip ends the test at this point, after the HTML checks have already run.
    if (office.isEmpty()) GTEST_SKIP() << "libreoffice-writer-nogui is not installed";
    const std::filesystem::path rtf = exportAs(1);
    QProcess convert;
    convert.start(office,
                  {"--headless", "--convert-to", "txt:Text", "--outdir",
                   QString::fromStdString((home() / "converted").string()), QString::fromStdString(rtf.string())});
    // Allows up to two minutes. This only shows that the process ended; a conversion that wrote
    // nothing gives an empty text and fails the checks below.
    ASSERT_TRUE(convert.waitForFinished(120000));
    // LibreOffice keeps the base name and changes the extension, so the result is looked up by the
    // RTF file's stem.
    const std::string text = readAll(home() / "converted" / (rtf.stem().string() + ".txt"));
    EXPECT_THAT(text, HasSubstr("LAST WILL AND TESTAMENT"));
    EXPECT_THAT(text, HasSubstr("all former wills"));
}

}  // namespace
}  // namespace torvaline
