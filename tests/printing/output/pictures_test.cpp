// Pictures on the recording printer: the PDF printers' size, the printer's scale after a
// failure, and the edited-page mark that is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "platform/ui.h"
#include "printing/output/pictures.h"
#include "printing/printing.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// Paints on canvases made for the purpose, so that the printer's name and resolution can be chosen
// for each case.
class PicturesTest : public testing::SampleEditionTest {
protected:
    // The painted picture's width on a printer of that name.
    double paintedWidth(const std::string& printerName) {
        RecordingCanvas printer(engine().fonts(), {printerName, 11400, 16550, 4.8, 4.8});
        engine().surfaces().SetOutputDevice(&printer);
        // The picture gets a fixed size, so the printer's name is the one thing that differs
        // between two widths.
        engine().surfaces().recordedPrintBMP().setPictureSize(200, 100);
        PrintLogoBitmap(engine(), 100, 100, 0, "logo.bmp");
        engine().surfaces().SetOutputDevice(nullptr);
        const std::vector<CanvasCall> pictures = printer.callsOf(CanvasCall::Kind::Picture);
        // In a picture call x2 carries the width. If there is not exactly one picture the result
        // is -1, which the check on the paper width catches.
        return pictures.size() == 1 ? pictures[0].x2 : -1;
    }
};

TEST_F(PicturesTest, APdfPrinterPrintsPicturesAtNineTenthsOfTheirPaperSize) {
    const double paper = paintedWidth("Office Laser");
    ASSERT_GT(paper, 0);
    // The names have PDF at the end, at the start and in the middle of a word; each counts as a
    // PDF printer.
    for (const char* pdf : {"PrimoPDF", "Adobe PDF", "My PDFWriter"})
        EXPECT_DOUBLE_EQ(paintedWidth(pdf), paper * 0.9) << pdf;
}

TEST_F(PicturesTest, ThePrintersScaleIsAsBefore) {
    RecordingCanvas printer(engine().fonts(), {"Office Laser", 11400, 16550, 4.8, 4.8});
    // Setting a width and height of its own puts the printer on a user scale. Painting switches to
    // pixels for a while, and the mode and both sizes have to be back afterwards.
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
    engine().surfaces().SetOutputDevice(&printer);
    engine().surfaces().recordedPrintBMP().setPictureSize(200, 100);
    PrintLogoBitmap(engine(), 100, 100, 1, "");
    engine().surfaces().SetOutputDevice(nullptr);
    EXPECT_EQ(printer.GetScaleMode(), ScaleMode::User);
    EXPECT_EQ(printer.ScaleWidth(), 11400);
    EXPECT_EQ(printer.ScaleHeight(), 16550);
    const std::vector<CanvasCall> pictures = printer.callsOf(CanvasCall::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // The height of 16550 twips is about 3448 pixels at 4.8 twips each, and 0.8 of that is about
    // 2758.
    EXPECT_DOUBLE_EQ(pictures[0].scaleHeight, 0.8 * 16550 / 4.8);  // painted in pixels, 0.8 of the height
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(PicturesTest, AMissingEditedMarkIsReportedAndThePageGoesOn) {
    // The picture for the mark is not there; the call shows one message and returns normally, so
    // the rest of the page can still print.
    PrintEditedImage(engine());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Print Error");
    EXPECT_EQ(ui().shown[0].prompt, "Failed to print Edited Image");
}

}  // namespace
}  // namespace torvaline
