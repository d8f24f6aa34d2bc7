// The hatched document mark: the word rendered into a real picture and sampled, its
// letters drawn as grey diagonal strokes across the middle of the printed page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "support/engine_fixture.h"
#include "ui/platform/page_picture_canvas.h"

namespace torvaline {
namespace {

// Draws a document mark through the printed page onto a recording output device and checks the
// recorded line calls. The word is first rendered into the overlay picture, so that canvas has to
// be registered with the surfaces before the mark is drawn. The surfaces hold a plain pointer to
// it, which TearDown clears before the base class goes.
class DocumentMarksTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().session().CompanyCode = "c7";
        picture_ = std::make_unique<PagePictureCanvas>(engine().fonts(), "OverlayImage", 756, 200);
        engine().surfaces().SetOverlayImage(picture_.get());
        output_ = std::make_unique<PrintOutput>(engine());
        output_->PrintingActive = 1;
        // The page is built on the output object, so it is declared after it and destroyed first.
        page_ = std::make_unique<PrintedPage>(engine(), *output_);
    }
    void TearDown() override {
        engine().surfaces().SetOverlayImage(nullptr);
        EngineTest::TearDown();
    }
    std::unique_ptr<PagePictureCanvas> picture_;
    std::unique_ptr<PrintOutput> output_;
    std::unique_ptr<PrintedPage> page_;
};

TEST_F(DocumentMarksTest, ADraftMarkIsTheUpperCasedWordHatchedInGreyAcrossTheMiddle) {
    RecordingCanvas& device = engine().surfaces().recordedOutputDevice();
    device.SetScaleWidth(11400);
    device.SetScaleHeight(16550);
    // A named string is needed because the call changes it to upper case in place.
    std::string word = "Draft";
    page_->DrawDocumentMark(word);
    EXPECT_EQ(word, "DRAFT");
    const std::vector<CanvasCall> lines = device.callsOf(CanvasCall::Kind::Line);
    // Stops here if few strokes were drawn, since the loop below would pass on an empty list.
    ASSERT_GT(lines.size(), 50u);
    double left = 1e9, right = 0;
    for (const CanvasCall& line : lines) {
        EXPECT_EQ(line.colour, Rgb(128, 128, 128));
        // Half of 16550 is 8275, so strokes must lie between 5275 and 11275.
        EXPECT_GT(line.y, 16550 / 2 - 3000);
        EXPECT_LT(line.y2, 16550 / 2 + 3000);
        left = std::min({left, line.x, line.x2});
        right = std::max({right, line.x, line.x2});
    }
    // Centred on the picture's middle, 5670, moved 100 right.
    EXPECT_NEAR((left + right) / 2, 5770, 400);
}

}  // namespace
}  // namespace torvaline
