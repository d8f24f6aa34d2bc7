// Bar codes on the recording printer: the document's bar code and its settings, the bars'
// sizes by the printer's resolution, edition a4's will number and the settings window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "printing/output/barcodes.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// Each test starts with a bar code asked for and a reference to encode; a test then changes one
// setting or answer to see the effect.
class BarcodesTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // ANSYBCC holds the name of another cell, TMPSTRF, and the text to encode is read from
        // there.
        for (const auto& [name, value] :
             {std::pair{"ANSYBCR", ">*A"}, std::pair{"ANSYBCC", ">*TMPSTRF"}, std::pair{"ANSYBCX", ">*0.25"},
              std::pair{"ANSYBCY", ">*0.25"}, std::pair{"TMPSTRF", ">*REF12345"}})
            engine().store().Write(name, value);
    }
    // The narrowest bar and how many bars a printer of that resolution draws.
    std::pair<double, std::size_t> bars(double twipsPerPixel) {
        RecordingCanvas printer(engine().fonts(), {"printer", 11400, 16550, twipsPerPixel, twipsPerPixel});
        engine().surfaces().SetOutputDevice(&printer);
        engine().printing().SetPrintingActive(1);
        PrintDocumentBarcode(engine());
        engine().printing().SetPrintingActive(0);
        // The canvas is local to this helper, so the engine must let go of it before the function
        // returns.
        engine().surfaces().SetOutputDevice(nullptr);
        // With no bars drawn this start value comes back unchanged, and the count of 0 tells the
        // caller so.
        double narrowest = 1e9;
        const std::vector<CanvasCall> boxes = printer.callsOf(CanvasCall::Kind::FilledBox);
        for (const CanvasCall& box : boxes) narrowest = std::min(narrowest, box.x2 - box.x);
        return {narrowest, boxes.size()};
    }
};

TEST_F(BarcodesTest, BarsDoubleOnASixHundredDotPrinter) {
    // 1440 twips an inch divided by 4.8 is 300 dots, and by 2.4 is 600. Three dots at 4.8 twips
    // and six at 2.4 both make 14.4 twips, so the bar code keeps its size on paper and its number
    // of bars.
    const auto [at300, count300] = bars(4.8);
    const auto [at600, count600] = bars(2.4);
    ASSERT_GT(count300, 10u);
    EXPECT_EQ(count300, count600);
    EXPECT_DOUBLE_EQ(at300, 3);
    EXPECT_DOUBLE_EQ(at600, 6);
}

TEST_F(BarcodesTest, NothingPrintsUnansweredOrUnasked) {
    for (const auto& [name, value] : {std::pair{"TMPSTRF", "?........?"}, std::pair{"ANSYBCR", ">*B"}}) {
        // Setting up again restores the answers, so the second case fails to print through its own
        // answer and not through the blank reference left by the first.
        SetUp();
        engine().store().Write(name, value);
        EXPECT_EQ(bars(4.8).second, 0u) << name;
    }
}

TEST_F(BarcodesTest, EditionA4PrintsTheWillNumberInstead) {
    engine().session().CompanyCode = "a4";
    RecordingCanvas& printer = engine().surfaces().recordedOutputDevice();
    // The same reference prints as one line of text at a fixed place, with no bars beside it.
    PrintDocumentBarcode(engine());
    const std::vector<CanvasCall> texts = printer.callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Will Number: REF12345");
    EXPECT_EQ(texts[0].x, 8700);
    EXPECT_EQ(texts[0].y, 2000);
    EXPECT_EQ(texts[0].font.size, 11);
    EXPECT_TRUE(printer.callsOf(CanvasCall::Kind::FilledBox).empty());
}

TEST_F(BarcodesTest, KindsAndTheSettingsWindow) {
    EXPECT_NE(BarcodeSymbology(5), BarcodeSymbology(19));
    LabelBarcodeSettings settings{"Code128", "40", "100", "200"};
    // The window works on the caller's settings, so these must outlive it. Load fills the fields
    // from them; Ok writes the fields back and closes the window.
    BarcodeWindowModel window(settings);
    window.Load();
    EXPECT_EQ(window.bcfont, "Code128");
    window.bcheight = "55";
    window.Ok();
    EXPECT_EQ(settings.LabelBarcodeHeight, "55");
    EXPECT_TRUE(window.closed);
}

}  // namespace
}  // namespace torvaline
