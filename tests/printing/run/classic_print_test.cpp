// The printer set-up, the classic print options with their print, and the preview's zoom.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/sample_will.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "printing/printing.h"
#include "printing/run/classic_print.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// Each test starts with "TorvalinePDF" as the chosen printer, so a test that expects a change
// picks the other one, "TorvalineTrays".
class ClassicPrintTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // The base set-up runs first, because engine() comes from the base fixture. A fatal
        // assertion here also keeps GoogleTest from running the test body, so no test goes on with
        // another printer.
        ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalinePDF"));
    }
};

TEST_F(ClassicPrintTest, TheSetUpSwitchesALetterPrinterToA4AndListsThePrinters) {
    // Paper size 1 is Letter and 9 is A4 in the Windows paper numbers. The size is checked before
    // Ok is called, so loading the window is enough to change it.
    engine().printing().printer().PaperSize = 1;
    PrinterSelect dialog(engine());
    dialog.Load();
    EXPECT_EQ(engine().printing().printer().PaperSize, 9);
    EXPECT_EQ(dialog.PrinterPaper, "A4");
    EXPECT_EQ(dialog.PrinterOrient, "Portrait");
    EXPECT_THAT(dialog.PrinterName, ::testing::ElementsAre("TorvalinePDF", "TorvalineTrays"));
    EXPECT_EQ(dialog.Selected, 0);
    // The index counts from 0 in the list of names, so 1 is "TorvalineTrays". The device name is
    // read after Ok, which also leaves "Changed" as the pending action.
    dialog.Choose(1);
    dialog.Ok();
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalineTrays");
    EXPECT_EQ(engine().session().PendingAction, "Changed");
    EXPECT_EQ(PaperSizeName(15), "Quarto");
    EXPECT_EQ(PaperSizeName(16), "Unknown");
}

TEST_F(ClassicPrintTest, PrinterSetupFromTheMenuChoosesThePrinterOrChangesNothing) {
    // No handler is registered for the window yet, so nobody presses a button in it. That has to
    // count as a cancel and leave the fixture's printer in place.
    ShowPrinterSelect(engine());
    EXPECT_EQ(engine().session().PendingAction, "Cancel") << "closed by nobody";
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalinePDF");
    // The handler plays the user. The cast to a reference throws std::bad_cast if a window of
    // another type arrives under this name, so the test cannot go on with the wrong object.
    ui().onWindow("PrinterSelect", [](ModalWindow& window) {
        auto& dialog = dynamic_cast<PrinterSelect&>(window);
        dialog.Choose(1);
        dialog.Ok();
    });
    ShowPrinterSelect(engine());
    EXPECT_EQ(engine().session().PendingAction, "Changed");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalineTrays");
}

#ifndef NDEBUG
// Compiled only when NDEBUG is not defined. Each 'S' flips the trace and shows one message, while
// 'Q' is refused and shows none, so three keys leave two messages.
TEST_F(ClassicPrintTest, CtrlSTwiceTurnsTheSqlTraceOnAndOff) {
    PrinterSelect dialog(engine());
    dialog.Load();
    EXPECT_TRUE(dialog.ControlKey('S'));
    EXPECT_TRUE(dialog.ControlKey('S'));
    EXPECT_FALSE(dialog.ControlKey('Q'));
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[0].prompt, "SQL is ON");
    EXPECT_EQ(ui().shown[1].prompt, "SQL is OFF");
    EXPECT_EQ(ui().shown[1].title, "Note");
}
#endif

TEST_F(ClassicPrintTest, OutstandingQuestionsShowNoDocumentPrint) {
    // OSQUEST counts the required questions still unanswered: an empty interview has many.
    engine().sessions().DocumentOpen = true;
    // The expected line is built from the count itself, so the test still holds when the edition
    // gains or loses required questions, as long as more than one is outstanding.
    const std::string outstanding = engine().store().Look("OSQUEST");
    ASSERT_GT(std::stoi(outstanding), 1);
    PrintSetup dialog(engine());
    dialog.Load();
    EXPECT_TRUE(dialog.NoDocumentShown);
    EXPECT_EQ(dialog.OutstandingLine, outstanding + " Required Questions Outstanding");
    EXPECT_FALSE(dialog.options.IncludeDocument);
    EXPECT_FALSE(dialog.CoverShown);
}

TEST_F(ClassicPrintTest, APrintForCheckingRecordsCheckAndAPlainOneOriginal) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    engine().layout().LayoutDocument();
    engine().sessions().DocumentOpen = true;
    // A fixed clock makes the recorded date predictable: 7 April has to come out as 07/04/2026,
    // day first and padded to two digits.
    clock().set({2026, 4, 7, 10, 0, 0, 0});
    ClassicPrintOptions options;
    options.IncludeDocument = true;
    options.PrintForChecking = true;
    options.LastPage = 1;
    PrintFromSetup(engine(), options);
    EXPECT_EQ(engine().fileDetails().GetFileDetail("Check"), "07/04/2026");
    // The same options are used again, so the document is still included. The second print adds a
    // cover sheet, yet the count below stays at one job for each print.
    options.PrintForChecking = false;
    options.CoverSheet = true;
    PrintFromSetup(engine(), options);
    EXPECT_EQ(engine().fileDetails().GetFileDetail("Original"), "07/04/2026");
    EXPECT_EQ(engine().printing().headlessPrinters()->sent.size(), 2u);
    EXPECT_EQ(engine().printing().PrintingActive(), 0);
}

TEST_F(ClassicPrintTest, PrintOptionsFromTheMenuPrintOnOkOnly) {
    // With no document open the user gets a message and the options window is not shown at all.
    ShowPrintSetup(engine());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "No Document or Questionnaire being Viewed");
    EXPECT_TRUE(ui().windowsShown.empty());

    DraftWill(engine(), SampleWillAnswers(engine()));
    engine().layout().LayoutDocument();
    engine().sessions().DocumentOpen = true;
    // The list of sent jobs grows over the whole test, so each case compares the count before and
    // after its own window.
    const auto sent = [&] { return engine().printing().headlessPrinters()->sent.size(); };
    struct Case {
        const char* name;
        std::function<void(PrintSetup&)> user;  // empty: the window is closed by its close box
        std::size_t jobs;
        const char* pending;
    };
    // The OK case runs first and leaves "Print" as the pending action, so the Cancel case after it
    // shows that the old value is replaced.
    const Case cases[] = {
        {"OK",
         [](PrintSetup& dialog) {
             dialog.TickDocument(true);
             dialog.options.LastPage = 1;
             dialog.Ok();
         },
         1, "Print"},
        {"Cancel", [](PrintSetup& dialog) { dialog.Cancel(); }, 0, "Cancel"},
        {"close box", nullptr, 0, "Cancel"},
    };
    for (const Case& c : cases) {
        const std::size_t before = sent();
        // A handler stays registered until it is erased. Without this the close box case would run
        // the handler of the case before it.
        ui().windowHandlers.erase("PrintSetup");
        if (c.user)
            ui().onWindow("PrintSetup", [&](ModalWindow& window) { c.user(dynamic_cast<PrintSetup&>(window)); });
        ShowPrintSetup(engine());
        EXPECT_EQ(sent() - before, c.jobs) << c.name;
        EXPECT_EQ(engine().session().PendingAction, c.pending) << c.name;
    }
}

TEST_F(ClassicPrintTest, FitInAWindow6045TwipsHighDrawsThePage4945High) {
    PrintPreview preview(engine());
    preview.Load();
    // The zoom is left as loaded, which fits the page to the window: 6045 - 1100 = 4945. The
    // picture is lower than the window, so no scroll bar is needed.
    preview.WindowHeight = 6045;
    RecordingCanvas picture(engine().fonts(), {"preview", 8000, 6000, 15, 15});
    preview.DrawPreviewImage(picture);
    EXPECT_DOUBLE_EQ(preview.PictureHeight, 4945);
    EXPECT_FALSE(preview.VerticalBar);
    EXPECT_EQ(picture.callsOf(CanvasCall::Kind::FilledBox).size(),
              static_cast<std::size_t>(engine().layout().LinesPerPage()));
    // At this zoom the page is 30000 high in the same window of 6045, so the vertical bar has to
    // appear.
    preview.ZoomIndex = 5;
    preview.DrawPreviewImage(picture);
    EXPECT_DOUBLE_EQ(preview.PictureHeight, 30000);
    EXPECT_TRUE(preview.VerticalBar);
}

}  // namespace
}  // namespace torvaline
