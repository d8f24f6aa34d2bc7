// The web service's PDF script MAKPDF on the sample interview: the will printed through the
// PDF writer into the export folder's file named after the client, read back with poppler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/sample_will.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

class MakPdfScriptTest : public testing::SampleEditionTest {};

TEST_F(MakPdfScriptTest, TheWillIsPrintedIntoTheClientsPdfFile) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    PdfPageWriters writers(engine().fonts());
    engine().printing().SetPageWriters(&writers);
    engine().scripts().RunScript("MAKPDF", "NO MESSAGE");
    engine().printing().SetPageWriters(nullptr);
    EXPECT_TRUE(ui().shown.empty());

    const std::filesystem::path pdf = home() / "pdf" / "web" / "John Smith Will.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf))
        << engine().scripts().PdfFiles.ExportFolder << engine().printing().PdfFileName;
    const std::string text = testing::PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("John Smith"));
    EXPECT_THAT(text, HasSubstr("IN WITNESS whereof I have signed this my will"));
    const std::string pages = Mid(engine().store().Look("-DOCPGS", "ANY"), 3);
    EXPECT_THAT(testing::PdfInfo(pdf), ContainsRegex("Pages: +" + pages + "\n"));
}

}  // namespace
}  // namespace torvaline
