// Drawn forms on the sample edition: the item language's read pass and its item errors,
// the file's names, sections and cache, field substitution, and the text frames and shapes
// as the recording canvases receive them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/number_codes.h"
#include "platform/ui.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_items.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Draws form files inside an engine on the sample edition. A test writes a file, draws it, and
// then looks at the item table, the message boxes shown or the calls a canvas recorded.
class DrawnFormsTest : public testing::SampleEditionTest {
protected:
    DrawnForms& forms() { return engine().printing().forms(); }
    // Writes a form file into the data folder, lines joined by CR LF.
    void writeForm(const std::string& name, const std::string& content) {
        // Binary mode keeps the line ends as given, including the bytes some forms use in their
        // place. The stream closes on return, so a draw that follows reads the whole file.
        std::ofstream out(engine().paths().toHostForWriting(engine().session().NewDataPath + name), std::ios::binary);
        out << content;
    }
    // Each section in a file of its own: the cache keeps the file read last.
    void drawSection(const std::string& lines) {
        // The first section becomes zzqef101.wqf. Starting above 100 keeps the number at three
        // digits, and the zzqef start matters because names with other letters there are refused.
        const std::string name = "zzqef" + std::to_string(100 + ++sections_) + ".wqf";
        writeForm(name, lines);
        forms().DrawFormFile(name, "");
    }
    // Starts at 0 in each test, since every test gets a fixture object of its own.
    int sections_ = 0;
    // Boxes stay in shown until cleared, so a test that draws several times must clear it to see
    // only the last draw's prompts.
    std::vector<std::string> prompts() {
        std::vector<std::string> found;
        for (const auto& shown : ui().shown) found.push_back(shown.prompt);
        return found;
    }
    // Calls pile up over several draws; clear them before a draw that is to be looked at alone.
    RecordingCanvas& screen() { return engine().surfaces().recordeddarea(); }
    // Writes the value as it stands, so the caller supplies the ">*" that the answers here begin
    // with.
    void answer(const std::string& name, const std::string& value) { engine().store().Write(name, value); }
    // A frame at left 1, top 1 and 10 wide; size is its height. The text is the last field and may
    // hold commas.
    static std::string frame(const std::string& text, const std::string& justification = "L",
                             const std::string& size = "1") {
        return "TextFrame 1,1,10," + size + ",Arial,10," + justification + ",,6,0,#000000,#000000,," + text;
    }
};

TEST_F(DrawnFormsTest, ReadPassReportsItemErrorsTwiceAndKeepsTheItemsBeforeThem) {
    // Stops just before the format codes, so each case supplies those and the remaining fields.
    const std::string tick = "Tick 1,2,1,1,Arial,10,L,";
    struct Case {
        std::string line;
        std::string prompt;  // "" for a line that reads
    };
    // An X in first or second place is an error, yet BIUX reads, with the X after all three codes.
    // An empty code field reads too. The last case lacks only the closing comma: with it, the
    // final field is present though empty.
    const Case cases[] = {
        {"TextFrame 1,2", "Invalid Number of Parameters\r\nExpected Item Width"},
        {"TextFrame 1", "Invalid Number of Parameters\r\nExpected Top Position\r\nTextFrame 1"},
        {"Bogus 1,2", "Invalid Item Type Description\r\nBogus"},
        {tick + "BIU,0,0,#000000,#000000,ANSIN7,", ""},
        {tick + "biu,0,0,#000000,#000000,ANSIN7,", ""},
        {tick + "Bi,0,0,#000000,#000000,ANSIN7,", ""},
        {tick + ",0,0,#000000,#000000,ANSIN7,", ""},
        {tick + "BIUX,0,0,#000000,#000000,ANSIN7,", ""},
        {tick + "BX,0,0,#000000,#000000,ANSIN7,", "Invalid Format Code\r\nValid Codes: B,U,I,b,u or i"},
        {tick + "XBI,0,0,#000000,#000000,ANSIN7,", "Invalid Format Code\r\nValid Codes: B,U,I,b,u or i"},
        {tick + "B,0,0,#000000,#000000,ANSIN7", "Invalid Number of Parameters\r\nExpected Image Spec"},
    };
    // The tested line stands between two good ones. If it reads, all three items are there; if
    // not, only the one before it is kept and the one after is never added.
    for (const Case& c : cases) {
        ui().shown.clear();
        drawSection("<KEY\r\n" + frame("Before") + "\r\n" + c.line + "\r\n" + frame("After"));
        if (c.prompt.empty()) {
            EXPECT_TRUE(ui().shown.empty()) << c.line;
            EXPECT_EQ(forms().FormItemCount, 3) << c.line;
        } else {
            // One draw of one bad line shows the same box twice.
            EXPECT_THAT(prompts(), ElementsAre(c.prompt, c.prompt)) << c.line;
            EXPECT_EQ(ui().shown[0].title, "Item Error");
            EXPECT_EQ(forms().FormItemCount, 1) << c.line;
        }
    }
}

TEST_F(DrawnFormsTest, ItemFieldsReadAsNumbersTextsAndTheRestOfTheLine) {
    drawSection(
        "RectangleFrame  2.5x,x3, 4,1.5,Times New Roman,12,C,B,0.5,7,&HFF8040,#000080,pic.bmp,Hello, world, again");
    // The table counts from 1.
    ASSERT_EQ(forms().FormItemCount, 1);
    const FormItem& item = forms().FormItemTable[1];
    // The leading number is used and the letter after it ignored.
    EXPECT_EQ(item.left, 2.5);
    EXPECT_EQ(item.top, 0);  // a field that does not start with a number
    EXPECT_EQ(item.width, 4);
    EXPECT_EQ(item.fontName, "Times New Roman");
    EXPECT_EQ(item.justification, "C");
    EXPECT_FLOAT_EQ(item.radius, 0.5f);
    EXPECT_FLOAT_EQ(item.reserved, 7);
    EXPECT_EQ(item.imageName, "pic.bmp");
    // Only the first thirteen commas separate fields; whatever follows is text, commas included.
    EXPECT_EQ(item.text, "Hello, world, again");
    // The first two digits are red and go into the low byte: 255 + 32768 + 4194304 = 4227327.
    EXPECT_EQ(ParseFormColour(item.drawColour), 0xFF + 256 * 0x80 + 65536 * 0x40);
    // The pair 0Z counts as 0 and does not spoil the pairs after it: 10 is 16, giving 16 x 256 =
    // 4096.
    EXPECT_EQ(ParseFormColour("&H0Z1000"), 0 + 256 * 0x10);
}

TEST_F(DrawnFormsTest, FileNamesSectionsAndTheCache) {
    // The bytes DC DD end a line here as CR LF does elsewhere, and DE inside a text is read as a
    // comma. A hex escape takes every hex digit that follows it, so a letter from a to f directly
    // after one would change the byte.
    const std::string body = "<S1\xDC\xDD" + frame("One\xDE two") + "\xDC\xDD<S2\xDC\xDD" + frame("Three") +
                             "\xDC\xDD" + frame("Four") + "\xDC\xDD";
    writeForm("zzqef002.wqf", body);
    // The files to be refused exist with the same contents, so a refusal below comes from the name
    // and not from a missing file.
    writeForm("zzabc002.wqf", body);
    writeForm("zzqef002.wqx", body);
    forms().DrawFormFile("zzqef002.wqf", "<S1");
    EXPECT_EQ(forms().FormItemCount, 1);
    EXPECT_EQ(forms().FormItemTable[1].text, "One, two");
    forms().DrawFormFile("zzqef002.wqf", "<S2");  // the same file, from the cache
    EXPECT_EQ(forms().FormItemCount, 2);
    // Both sections came from one read; the second draw used the kept file.
    EXPECT_EQ(forms().FormFileReads, 1);
    // A section that is not in the file empties the table, unlike a refused name, which leaves it
    // alone.
    forms().DrawFormFile("zzqef002.wqf", "<S9");
    EXPECT_EQ(forms().FormItemCount, 0);
    for (const char* rejected : {"zzabc002.wqf", "zzqef002.wqx", "..\\zzqef002.wqf"}) {
        // No section of this file has five items, so a 5 that survives shows the name was turned
        // away before the count was touched.
        forms().FormItemCount = 5;
        forms().DrawFormFile(rejected, "<S1");
        EXPECT_EQ(forms().FormItemCount, 5) << rejected;
    }
    // A stop line ends the read.
    engine().printing().FormStopLine = "<S2";
    forms().DrawFormFile("zzqef002.wqf", "");
    // The item before <S2 is read; the two after it are not reached.
    EXPECT_EQ(forms().FormItemCount, 1);
}

TEST_F(DrawnFormsTest, EditionA9ShiftsDraftAndCopyForms) {
    engine().session().CompanyCode = "a9";
    Printing& printing = engine().printing();
    struct Case {
        const char* name;
        bool draft, copy;
        const char* drawn;
    };
    // As a copy, 123 with draft on becomes 153, 30 higher, and 051 without draft becomes 061, 10
    // higher. 600 stays although both are on, and so does 050 with draft alone.
    for (const Case& c :
         {Case{"a9qef123.paf", true, true, "a9qef153.paf"}, Case{"a9qef600.paf", true, true, "a9qef600.paf"},
          Case{"a9qef051.paf", false, true, "a9qef061.paf"}, Case{"a9qef050.paf", true, false, "a9qef050.paf"}}) {
        printing.PrintAsDraft = c.draft;
        printing.PrintAsCopy = c.copy;
        forms().DrawFormFile(c.name, "");
        // The test writes none of these files; only the name chosen is checked.
        EXPECT_EQ(forms().FormFileName, c.drawn);
    }
}

TEST_F(DrawnFormsTest, SectionsAboveTheCapacityAreRefused) {
    std::string lines;
    // The <= makes one line more than the table holds. Landscape has no fields but still takes a
    // place in it.
    for (int n = 0; n <= DrawnForms::FormItemCapacity; ++n) lines += "Landscape\r\n";
    drawSection(lines);
    EXPECT_EQ(forms().FormItemCount, DrawnForms::FormItemCapacity);
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown[0].title, "Item Error");
}

TEST_F(DrawnFormsTest, FieldSubstitution) {
    // Scratch answers: the route does not hide them.
    answer("TMPSTSN", ">*Smith");
    answer("TMPSTCO", ">*Yorkshire");
    struct Case {
        const char* text;
        const char* result;
    };
    // One blank before a comma is dropped, but two are kept. Two numbers after a field cut the
    // value, start then length, so :1:3 gives "Yor", while a single number cuts nothing. A lone $
    // and square brackets vanish, and && becomes a line break. A comma list maps the value to the
    // entry after it: Yorkshire gives Dales, and with no match the value itself stays.
    const Case cases[] = {
        {"Dear $TMPSTSN ,", "Dear Smith,"},
        {"$TMPSTCO:1:3", "Yor"},
        {"$TMPSTCO:2", "Yorkshire"},
        {"[Note]", "Note"},
        {"100$", "100"},
        {"Line one&&Line two", "Line one\r\nLine two"},
        {"A  , B", "A  , B"},
        {"A , B", "A, B"},
        {"Status: $TMPSTCO,Yorkshire,Dales", "Status: Dales"},
        {"Status: $TMPSTCO,Kent,Downs", "Status: Yorkshire"},
        {"Status: $TMPSTCO,Kent,Yorkshire", "Status: "},
    };
    for (const Case& c : cases) EXPECT_EQ(forms().SubstituteFormFields(c.text), c.result) << c.text;
    answer("TMPSTSN", "?........?");
    // The field gives no text, so the blanks on either side of it meet. Two blanks before a comma
    // are kept, as in "A  , B" above.
    EXPECT_EQ(forms().SubstituteFormFields("Dear $TMPSTSN ,"), "Dear  ,");
    // An answer that holds its own field ends.
    answer("TMPSTSN", ">*$TMPSTSN");
    // The inserted value is not searched again; replacing it anew would never end.
    EXPECT_EQ(forms().SubstituteFormFields("x $TMPSTSN"), "x $TMPSTSN");
    // Edition d6 marks each answer cell's field for its hot spot, but not a calculation's,
    // and a code that is no number never empties the text.
    engine().session().CompanyCode = "d6";
    answer("TMPSTSN", ">*Smith");
    // The mark goes in front of the value and holds the field's name and a coded number, 0 for
    // this field without an index.
    EXPECT_EQ(forms().SubstituteFormFields("Dear $TMPSTSN"), "Dear <<TMPSTSN " + EncodeNumber2(0) + ">>Smith");
    // The calculated value itself is left open; only the words around it and the absence of a mark
    // are checked.
    const std::string total = forms().SubstituteFormFields("Total $MATH12 due");
    EXPECT_THAT(total, ::testing::StartsWith("Total "));
    EXPECT_THAT(total, ::testing::EndsWith(" due"));
    EXPECT_EQ(total.find("<<"), std::string::npos);
    engine().session().CompanyCode = "zz";
    EXPECT_EQ(MapFieldValue("B", "A,Single,B,Married"), "Married");
    EXPECT_EQ(MapFieldValue("C", "A,Single,B,Married"), "C");
    // The value is looked for in every place of the list, results included. Married is found as a
    // result, and the entry after it is the empty one behind the last comma.
    EXPECT_EQ(MapFieldValue("Married", "A,Single,B,Married,"), "");
}

TEST_F(DrawnFormsTest, TextFramesWrapJustifyAndStopAtTheirHeight) {
    // Pitch 241 (density 6): a 570-twip frame draws lines 0, 1 and 2.
    const std::string many =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
        "sixteen seventeen eighteen nineteen twenty twentyone twentytwo twentythree twentyfour";
    drawSection("TextFrame 1,1,2,1,Arial,10,L,,6,0,#000000,#000000,," + many);
    std::vector<double> rows;
    // Pieces of one line share their y, so a row is added only when y changes.
    for (const CanvasCall& call : screen().callsOf(CanvasCall::Kind::Text))
        if (rows.empty() || rows.back() != call.y) rows.push_back(call.y);
    EXPECT_THAT(rows, ElementsAre(570, 570 + 241, 570 + 482));

    screen().calls.clear();
    drawSection(
        frame("Aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv "
              "www xxx yyy zzz end",
              "J", "3"));
    // Later pieces overwrite earlier ones with the same y, so each entry ends as the x where the
    // line's last piece starts, not where it stops. The map's order puts the lowest line last.
    std::map<double, double> rightEdge;
    for (const CanvasCall& call : screen().callsOf(CanvasCall::Kind::Text)) rightEdge[call.y] = call.x;
    // The loop below looks one entry ahead, so it must not run on an empty map.
    ASSERT_GE(rightEdge.size(), 2u);
    // Left 1 and width 10 put the right edge at 6270. The 900 taken off leaves room for the last
    // piece itself, as its starting x is compared.
    const double frameRight = 570 + 5700;
    for (auto it = rightEdge.begin(); std::next(it) != rightEdge.end(); ++it)
        EXPECT_GT(it->second, frameRight - 900) << "line " << it->first << " is spread";
    EXPECT_LT(rightEdge.rbegin()->second, frameRight - 900) << "the last line is not";

    screen().calls.clear();
    // With a blank in front, L is not taken as a justification, and nothing is drawn.
    drawSection(frame("Nothing shows", " L"));
    EXPECT_TRUE(screen().callsOf(CanvasCall::Kind::Text).empty());
}

TEST_F(DrawnFormsTest, PrintedFramesLeadDotsAndDrawShapes) {
    Printing& printing = engine().printing();
    // Must be on before the draw, so that the calls go to the output device and not to the screen
    // canvas.
    printing.SetPrintingActive(1);
    RecordingCanvas& device = engine().surfaces().recordedOutputDevice();
    drawSection(
        "TextFrame 1,1,15,1,Arial,10,L,,6,0,#000000,#000000,,Contents ->> 7\r\n"
        "RectangleFrame 2,3,4,2,,0,,,0.5,0,#000000,#000000,,\r\n"
        "RectangleFrame 2,3,4,2,,0,,,0,0,#000000,#000000,,");
    printing.SetPrintingActive(0);
    std::vector<CanvasCall> texts = device.callsOf(CanvasCall::Kind::Text);
    std::vector<double> dots;
    for (const CanvasCall& call : texts)
        if (call.text == ".") dots.push_back(call.x);
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front(), 9800);
    // The -1 makes the check fail when the last text is not the 7 that follows the dots.
    EXPECT_EQ(texts.back().text == "7" ? texts.back().x : -1, 9990);
    const std::vector<CanvasCall> boxes = device.callsOf(CanvasCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    // The pen factor is worked out from the device, so the expected width follows its resolution.
    const double pen = device.TwipsPerPixelX() / 4.8;
    // Radius 0.5 mm: pen 7 x factor, the box 14.25 twips outside the item's edges.
    EXPECT_EQ(boxes[0].drawWidth, static_cast<int>(7 * pen));
    // On paper the item sits half a unit further left: left 2 becomes 1.5 x 570 = 855, less 14.25
    // gives 840.75. The right edge is 2 + 4 - 0.5 = 5.5 units, 3135 + 14.25 = 3149.25.
    EXPECT_DOUBLE_EQ(boxes[0].x, 570 * 1.5 - 14.25);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 570 * 5.5 + 14.25);
    // Radius 0 draws with a one-pixel pen, no printer error.
    EXPECT_EQ(boxes[1].drawWidth, 1);
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(DrawnFormsTest, CirclesTicksAndMeasureMode) {
    // The half axes come from units of 570: 4 x 570 / 2 = 1140 and 2 x 570 / 2 = 570. The aspect
    // is height over width, and the radius is the larger half axis, so both shapes have 1140.
    const EllipseGeometry wide = EllipseOf(4, 2), tall = EllipseOf(2, 4);
    EXPECT_EQ(wide.rx, 1140);
    EXPECT_EQ(wide.ry, 570);
    EXPECT_DOUBLE_EQ(wide.aspect, 0.5);
    EXPECT_EQ(wide.radius, 1140);
    EXPECT_DOUBLE_EQ(tall.aspect, 2);
    EXPECT_EQ(tall.radius, 1140);

    const std::string tick = "Tick 2,2,1,1,,0,,,0,0,#000000,#000000,TMPSTTK(2),";
    // A tick is four lines. The value without the leading ">*" draws none.
    for (const auto& [stored, ticks] : {std::pair{">*A", true}, std::pair{"AA", false}}) {
        // The form writes the cell as TMPSTTK(2), but the store knows it by the name, a blank and
        // the coded index.
        answer("TMPSTTK " + EncodeNumber2(2), stored);
        screen().calls.clear();
        drawSection(tick);
        EXPECT_EQ(screen().callsOf(CanvasCall::Kind::Line).size(), ticks ? 4u : 0u) << stored;
    }

    // Measure mode draws nothing and leaves the extents.
    forms().FormMeasureMode = -1;
    screen().calls.clear();
    drawSection(
        "RectangleFrame 2,3,4,2,,0,,,0.5,0,#000000,#000000,,\r\nCircleFrame 2,8,4,2,,0,,,0.5,0,#000000,#000000,,");
    // Switched back at once, since later draws would otherwise go on measuring.
    forms().FormMeasureMode = 0;
    EXPECT_TRUE(screen().calls.empty() || screen().callsOf(CanvasCall::Kind::Line).empty());
    // Both extents come from the rectangle: top 3 x 570 = 1710, bottom (3 + 2) x 570 = 2850. The
    // circle lower down, at top 8, does not move them.
    EXPECT_EQ(forms().FormTop, 1710);
    EXPECT_EQ(forms().FormBottom, 2850);
}

TEST_F(DrawnFormsTest, EditionD6RatesInTheCellsOfItsRatingBox) {
    engine().session().CompanyCode = "d6";
    answer("TMPSTRT", ">*B");
    const std::string section =
        "TextFrame 1,1,5,1,Arial,10,L,,6,0,#000000,#000000,,VSM xTMPSTRT\r\n"
        "RectangleFrame 2,3,2.6,1.5,,0,,,0.3,0,#000000,#000000,,";
    drawSection(section);  // version 1 or less: four cells; edition d6 draws on the page picture
    RecordingCanvas& part = engine().surfaces().recordedPart(engine().documentView().ColumnParity);
    // The word may be drawn in several pieces, so they are joined before comparing.
    std::string word;
    for (const CanvasCall& call : part.callsOf(CanvasCall::Kind::Text)) word += call.text;
    EXPECT_EQ(word, "AVERAGE");
    EXPECT_EQ(part.callsOf(CanvasCall::Kind::Box).size(), 1u + 3u);
    // A cell is 370.5 twips wide. With the box starting at 1140, the second cell runs from 1510.5
    // to 1881, and the word for rating B must start inside it.
    const double cell = 570 * 2.6 / 4;
    const CanvasCall first = part.callsOf(CanvasCall::Kind::Text)[0];
    EXPECT_GT(first.x, 570 * 2 + cell);
    EXPECT_LT(first.x, 570 * 2 + 2 * cell);
}

}  // namespace
}  // namespace torvaline
