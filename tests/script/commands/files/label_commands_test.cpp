// Label printer commands: Datamax fields on a pseudo-terminal standing for the serial line,
// Zebra fields as ZPL text, and the content expressions of both.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "document/imaging/drawing_surfaces.h"
#include "engine/session.h"
#include "platform/printing/page_writers.h"
#include "platform/printing/printers.h"
#include "platform/printing/recording_canvas.h"
#include "printing/output/barcodes.h"
#include "printing/printing.h"
#include "script/command_test_support.h"
#include "script/commands/files/label_commands.h"

namespace torvaline {
namespace {

// The test holds the master end of a pseudo-terminal and the label commands open the other end as
// their serial device, so the bytes they write can be read back without hardware.
class ScriptLabelCommandsTest : public testing::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // grantpt and unlockpt must come before the other end is opened, and ptsname gives the
        // path to open. O_NOCTTY keeps the terminal from becoming the test process's controlling
        // one.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        scripts().Labels.SerialDevice = ::ptsname(master_);
    }
    void TearDown() override {
        // The port is closed before the master end, and both before the base class is torn down.
        // The descriptor is still -1 if it was never opened, and negative if opening failed, so
        // neither is closed.
        scripts().Labels.Port.close();
        if (master_ >= 0) ::close(master_);
        CommandTest::TearDown();
    }
    // What the printer's end of the line has received so far.
    std::string received() {
        std::string bytes;
        pollfd ready{master_, POLLIN, 0};
        // Reads until the line has been quiet for 200 ms, so a call with nothing waiting takes
        // that long. Reading uses the bytes up: each call returns only what arrived since the one
        // before.
        while (::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    int master_ = -1;
};

TEST_F(ScriptLabelCommandsTest, ADatamaxFieldGoesOnTheLineAsOneRecord) {
    run("START LABEL");
    // The literal is split before f270 because the letter f and the digits after it would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(received(),
              "\x02O220\r\x02"
              "f270\r\x02L\rD11\r");
    // The first three values are written as they are, the next is padded to three digits and the
    // last two to four: 1, 2, 11, 010, 0050 and 0100 join to 121101000500100, followed by the
    // content and a carriage return.
    run("LABEL PRINT 1,2,11,10,50,100 ABC");
    EXPECT_EQ(received(), "121101000500100ABC\r");
    // The answer holds the control character that begins the commands sent by START LABEL. It is
    // dropped from the content, so a stored value cannot start a command of its own.
    store("SURNAME", ">*Sm\x02ith");
    run("LABEL PRINT 1,2,11,10,50,100 $SURNAME");
    EXPECT_EQ(received(), "121101000500100Smith\r");
    run("END LABEL");
    EXPECT_EQ(received(), "E");
    EXPECT_FALSE(scripts().Labels.SerialLabelOpen);
}

TEST_F(ScriptLabelCommandsTest, ContentExpressions) {
    store("SURNAME", ">*Smith");
    // RJ and RZ fill on the left with spaces or zeros, LJ and LZ on the right, which is why
    // LZ(7,3) gives 700. SPLIT takes a start counted from 1 and a length: 3:2 of ABCDEFG is CD.
    // The last case shows expressions replaced inside plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"RJ(42,5)", "   42"},
        {"RZ(42,5)", "00042"},
        {"LJ(AB,4)", "AB  "},
        {"LZ(7,3)", "700"},
        {"SPLIT(ABCDEFG:3:2)", "CD"},
        {"$SURNAME", "Smith"},
        {"No. RZ(42,5) of SPLIT(ABCDEFG:1:3)", "No. 00042 of ABC"},
    };
    for (const auto& [content, expected] : cases) {
        const std::optional<std::string> value = EvaluateLabelContent(engine(), content);
        ASSERT_TRUE(value) << content;
        EXPECT_EQ(*value, expected) << content;
    }
    // An unclosed bracket, an empty value and a missing third part each give no value at all, not
    // a partly evaluated text.
    for (const char* malformed : {"RJ(42", "RJ(,5)", "SPLIT(ABC:1)"})
        EXPECT_FALSE(EvaluateLabelContent(engine(), malformed)) << malformed;
    // The definition has five values where the working ones above have six, and the message
    // repeats it together with the content.
    run("LABEL PRINT 1,2,11,10,50 ABC");
    EXPECT_EQ(boxes(), "Error: Syntax error in BarCode definition.\rdefinition: 1,2,11,10,50 ABC\n");
}

TEST_F(ScriptLabelCommandsTest, ZebraFieldsAreZplAndAValueCannotEndTheLabel) {
    // In an F field the position comes first and the font sizes second: 50,100 goes to ^FO and
    // 30,20 to ^A0N. The B field below has it the other way round: 2,3 goes to ^BY and 40,60 to
    // ^FO.
    run("ZEBRA PRINT 0,F,50,100,30,20 ABC");
    EXPECT_NE(scripts().Labels.ZebraStream.find("^FO50,100^A0N,30,20^FDABC^FS\r\n"), std::string::npos);
    run("ZEBRA PRINT 0,B,2,3,40,60 123");
    EXPECT_NE(scripts().Labels.ZebraStream.find("^BY2,3^FO40,60^BCN,128,N,Y,N^FD>:123^FS\r\n"), std::string::npos);
    // In ZPL ^ and ~ begin commands, and ^XZ ends the label. ^FH turns on hexadecimal escapes for
    // the field, so the two characters are written as _5E and _7E and print as text.
    store("TMPSTLBL", ">*A^XZ~JA");
    run("ZEBRA PRINT 0,F,50,100,30,20 $TMPSTLBL");
    EXPECT_NE(scripts().Labels.ZebraStream.find("^FH^FDA_5EXZ_7EJA^FS\r\n"), std::string::npos);
    // With ^FH on, the underscore is itself the escape sign, so a plain one in the content has to
    // become _5F.
    run("ZEBRA PRINT 0,F,1,1,1,1 A_B");
    EXPECT_NE(scripts().Labels.ZebraStream.find("^FH^FDA_5FB^FS\r\n"), std::string::npos);
    EXPECT_EQ(scripts().Labels.ZebraStream.find("^XZ"), std::string::npos);
    run("END ZEBRA");
    // No START ZEBRA ran in this test. END ZEBRA still adds the copy count and the end mark to the
    // stream, but reports a problem.
    EXPECT_TRUE(scripts().Labels.ZebraStream.ends_with("^PQ2^FS\r\n^XZ"));
    EXPECT_EQ(boxes(), "LABEL ERROR: Problem Ending Label Print\n");
}

TEST_F(ScriptLabelCommandsTest, AZebraLabelGoesToTheThermalPrinterAsARawJobAndThePrinterReturns) {
    // The printer chosen first differs from the thermal one in the settings, so both the switch at
    // START ZEBRA and the return at END ZEBRA can be seen.
    ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalinePDF"));
    writeFile(engine().session().CompanyCode + "comp.ini",
              "[System Parameters]\r\n<0,0>Thermal Printer=TorvalineTrays\r\n");
    run("START ZEBRA");
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalineTrays");
    run("ZEBRA PRINT 0,F,50,100,30,20 ABC");
    run("END ZEBRA");
    HeadlessPrinters& printers = *engine().printing().headlessPrinters();
    ASSERT_EQ(printers.rawSent.size(), 1u);
    EXPECT_EQ(printers.sent.back().printer, "TorvalineTrays");
    EXPECT_TRUE(printers.sent.back().raw);
    EXPECT_TRUE(printers.rawSent[0].starts_with("^XA\r\n"));
    EXPECT_NE(printers.rawSent[0].find("^FO50,100^A0N,30,20^FDABC^FS\r\n"), std::string::npos);
    EXPECT_TRUE(printers.rawSent[0].ends_with("^PQ2^FS\r\n^XZ"));
    EXPECT_EQ(engine().printing().printer().DeviceName, "TorvalinePDF");
    EXPECT_EQ(boxes(), "");

    // From here the headless printers refuse jobs, and the refusal must reach the user as a
    // message box.
    printers.refusal = "offline";
    run("START ZEBRA");
    run("END ZEBRA");
    EXPECT_EQ(boxes(), "LABEL ERROR: Problem Ending Label Print\n") << "a refused label is said";
}

TEST_F(ScriptLabelCommandsTest, ADatamaxLabelIsDrawnInItsFontsOnTheThermalPrintersPage) {
    Printing& printing = engine().printing();
    ASSERT_TRUE(printing.ChoosePrinter("TorvalinePDF"));
    writeFile(engine().session().CompanyCode + "comp.ini",
              "[System Parameters]\r\n<0,0>Thermal Printer=TorvalineTrays\r\n");
    run("START LABEL");
    EXPECT_EQ(printing.printer().DeviceName, "TorvalineTrays");
    // The page size of the label printer; the height, 3405, is the base for the row positions
    // checked further down.
    EXPECT_EQ(engine().surfaces().OutputDevice().ScaleWidth(), 4469);
    EXPECT_EQ(engine().surfaces().OutputDevice().ScaleHeight(), 3405);
    run("LABEL PRINT 1,2,11,10,50,100 ABC");
    run("LABEL PRINT 1,9,11,10,50,100 Big");
    run("LABEL PRINT 1,e,1,30,20,40 RZ(42,5)");
    run("END LABEL");
    EXPECT_EQ(received(), "") << "nothing on the serial line";
    HeadlessPrinters& printers = *printing.headlessPrinters();
    ASSERT_EQ(printers.sent.size(), 1u) << boxes();
    EXPECT_EQ(printers.sent.back().printer, "TorvalineTrays");
    EXPECT_FALSE(printers.sent.back().raw);
    std::vector<CanvasCall> texts, bars;
    for (const RecordingPageWriters::Opened& job : printing.recordingWriters()->opened)
        for (const CanvasCall& call : *job.calls) {
            if (call.kind == CanvasCall::Kind::Text) texts.push_back(call);
            if (call.kind == CanvasCall::Kind::FilledBox) bars.push_back(call);
        }
    ASSERT_EQ(texts.size(), 2u) << "the bar code is drawn as bars, not text";
    EXPECT_EQ(texts[0].text, "ABC");
    EXPECT_EQ(texts[0].font.name, "Courier New") << "this printer lacks the Datamax fonts";
    EXPECT_EQ(texts[0].font.size, 10);
    EXPECT_EQ(texts[1].font.size, 30);
    // Code 128 of "00042": three bars a symbol, start and check and stop among them.
    ASSERT_GT(bars.size(), 12u);
    // A column or row is 12 page units, with 100 taken off on the left: column 40 lies at 40 * 12
    // - 100 = 380, and row 20 at 3405 - 240 = 3165, measured up from the foot.
    const double left = 40 * 12.0 - 100, foot = 3405 - 20 * 12.0;
    EXPECT_NEAR(bars.front().x, left, 1e-6);
    for (const CanvasCall& bar : bars) {
        // y grows downwards, so the larger of a bar's two y values is its lower edge.
        EXPECT_NEAR(std::max(bar.y, bar.y2), foot, 1e-6) << "the bars stand on row 20";
        EXPECT_GT(bar.x, texts[0].x / 3) << "column 40";
    }
    EXPECT_LT(texts[0].y, foot) << "row 50 lies above row 20: rows count from the foot";
    EXPECT_EQ(printing.printer().DeviceName, "TorvalinePDF") << "the printer before the label again";
    EXPECT_EQ(engine().surfaces().OutputDevice().ScaleWidth(), 11400);
    EXPECT_EQ(boxes(), "");

    // In testing mode the window `wqbarcode` shows the field's height, column and row, and
    // the label prints with what it was left holding.
    engine().session().TestingMode = true;
    std::vector<std::string> shown;
    ui().onWindow("wqbarcode", [&](ModalWindow& window) {
        auto& form = dynamic_cast<BarcodeWindowModel&>(window);
        // The fields are noted before one is changed. From 1,e,1,30,20,40 the window gets height
        // 30, column 40 and row 20, so the definition gives the row before the column.
        shown = {form.bcfont, form.bcheight, form.bcx, form.bcy};
        form.bcx = "200";
        form.Ok();
    });
    run("START LABEL");
    run("LABEL PRINT 1,e,1,30,20,40 W123");
    run("END LABEL");
    EXPECT_EQ(shown, (std::vector<std::string>{"Datamax-Oxlo Code 128", "30", "40", "20"}));
    // -1 means no bar found yet. Only the job with the last sent file is searched, because the
    // recorded writers still hold the first label's bars.
    double firstBar = -1;
    for (const RecordingPageWriters::Opened& job : printing.recordingWriters()->opened)
        if (job.file == printers.sent.back().file)
            for (const CanvasCall& call : *job.calls)
                if (call.kind == CanvasCall::Kind::FilledBox && firstBar < 0) firstBar = call.x;
    // The typed column replaces the 40 of the definition: 200 * 12 - 100 = 2300.
    EXPECT_NEAR(firstBar, 200 * 12.0 - 100, 1e-6) << "the column typed in the window";
    engine().session().TestingMode = false;

    // "dynamic": the user is asked to choose; the choice holds for the run's later labels.
    writeFile(engine().session().CompanyCode + "comp.ini", "[System Parameters]\r\n<0,0>Thermal Printer=Dynamic\r\n");
    // The settings file was rewritten while the engine was running, so this START LABEL has to go
    // by the new text and not by the printer found earlier.
    run("START LABEL");
    EXPECT_NE(
        boxes().find(": Please select the Thermal printer you wish to use, from the following printer dialog      \n"),
        std::string::npos);
    run("END LABEL");
}

}  // namespace
}  // namespace torvaline
