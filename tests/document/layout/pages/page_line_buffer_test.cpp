/*
 * Writes text runs into the numbered lines of a page buffer and reads them back with the decoder.
 * A run is the mark ">>>", seven bytes of positions and codes, a format between "<" and ">", the
 * words and a closing blank; a justification request may stand in front of the runs. Mode 1 starts
 * a line anew, mode 0 appends to it and mode 999 empties the page. Beside the text the buffer
 * keeps a list of run places, which must match what decoding the text gives after every change.
 * Position bytes can look like marks, so many cases are built from bytes 60 and 62.
 */
#include "document/layout/pages/page_line_buffer.h"

#include <gtest/gtest.h>

#include "foundation/text/number_codes.h"

namespace torvaline {
namespace {

TEST(PageLineBuffer, WritesRunsInTheFormatThePaintersRead) {
    struct Case {
        const char* what;
        int bold, italic, line;
        bool boldOn, italicOn, enlarged, struck, underlined;
    };
    const Case cases[] = {
        {"bold code 2 is still bold", 2, 0, 0, true, false, false, false, false},
        {"italic code 11 is italic and enlarged", 0, 11, 0, false, true, true, false, false},
        {"line code 10 is struck, not underlined", 0, 0, 10, false, false, false, true, false},
        {"line code 11 is both", 0, 0, 11, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageLineBuffer buffer;
        // The positions are passed as variables because the call writes back the values it stored.
        std::int32_t px = 1500, vx = 1400;
        buffer.WritePageLine(3, 1, px, vx, c.bold, c.italic, c.line, "", "word", 0);
        const auto runs = DecodePageRuns(buffer.Line(3));
        // Fatal on purpose: the checks below index runs[0], which must exist.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].bold != 0, c.boldOn);
        EXPECT_EQ(runs[0].italic / 10 >= 1, c.italicOn);
        EXPECT_EQ(runs[0].italic % 10 == 1, c.enlarged);
        EXPECT_EQ(runs[0].line / 10 >= 1, c.struck);
        EXPECT_EQ(runs[0].line % 10 >= 1, c.underlined);
        EXPECT_EQ(runs[0].printerX, 1500);
        EXPECT_EQ(runs[0].viewX, 1400);
        EXPECT_EQ(runs[0].words, "word");
    }
}

TEST(PageLineBuffer, EdgeCasesOfTheLineFormat) {
    PageLineBuffer buffer;
    std::int32_t px = 0, vx = 0;
    // An empty run is 13 bytes.
    buffer.WritePageLine(1, 1, px, vx, 0, 0, 0, "", "", 0);
    // The explicit length is needed because the literal holds NUL bytes; without it the string
    // would end after ">>>". The sum is 3 bytes of mark, 7 zero bytes and the 3 bytes of "<> ".
    EXPECT_EQ(buffer.Line(1), std::string(">>>\0\0\0\0\0\0\0<> ", 13));
    // Mode 999 empties the page slots and keeps slot 0.
    buffer.WritePageLine(0, 1, px, vx, 0, 0, 0, "", "slot zero", 0);
    buffer.WritePageLine(0, 999, px, vx, 0, 0, 0, "", "", 0);
    EXPECT_EQ(buffer.Line(1), "");
    EXPECT_NE(buffer.Line(0).find("slot zero"), std::string::npos);
    // Line -1 changes nothing.
    buffer.WritePageLine(-1, 1, px, vx, 0, 0, 0, "", "x", 0);
    EXPECT_EQ(buffer.Line(1), "");
    // x -5 is stored as 0 and given back as 0.
    std::int32_t negative = -5, view = -5;
    buffer.WritePageLine(2, 1, negative, view, 0, 0, 0, "", "a", 0);
    EXPECT_EQ(negative, 0);
    EXPECT_EQ(view, 0);
    EXPECT_EQ(DecodePageRuns(buffer.Line(2))[0].printerX, 0);
    // Mode 1 then mode 0: one line of two runs in call order; mode 1 again drops both.
    std::int32_t a = 100, b = 200;
    buffer.WritePageLine(4, 1, a, a, 0, 0, 0, "", "first", 0);
    buffer.WritePageLine(4, 0, b, b, 0, 0, 0, "", "second", 0);
    auto runs = DecodePageRuns(buffer.Line(4));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].words, "first");
    EXPECT_EQ(runs[1].words, "second");
    EXPECT_EQ(runs[1].printerX, 200);
    buffer.WritePageLine(4, 1, a, a, 0, 0, 0, "", "third", 0);
    ASSERT_EQ(DecodePageRuns(buffer.Line(4)).size(), 1u);
    // A deleted row's run carries the mark straight after ">".
    buffer.WritePageLine(5, 1, a, a, 0, 0, 0, "", "gone", 1);
    EXPECT_NE(buffer.Line(5).find("<>//Deleted//gone "), std::string::npos);
    EXPECT_TRUE(DecodePageRuns(buffer.Line(5))[0].deleted);
    EXPECT_EQ(DecodePageRuns(buffer.Line(5))[0].words, "gone");
    // The justification request.
    const auto request = ReadJustificationRequest("FJUSTIFIED1070000825" + buffer.Line(4));
    ASSERT_TRUE(request.has_value());
    // The digits are two fields of five: "10700" is the right edge and "00825" the left, padded
    // with zeros.
    EXPECT_EQ(request->right, 10700);
    EXPECT_EQ(request->left, 825);
    EXPECT_EQ(JustificationPrefix(10700, 825), "FJUSTIFIED1070000825");
    // A letter inside the digits rejects the whole request; no partly read number comes back.
    EXPECT_FALSE(ReadJustificationRequest("FJUSTIFIED10x0000825").has_value());
}

TEST(PageLineBuffer, RunsDecodeFromTheirMarksWhateverThePositionBytesHold) {
    // Positions whose bytes are ">" (62), NUL (0) and blank (32), and a ">>>" made of them.
    const std::int32_t positions[] = {62 * 256 + 62, 0, 32 * 256 + 32, 62, 62 * 256, 32};
    PageLineBuffer buffer;
    for (std::int32_t p : positions) {
        std::int32_t px = p, vx = p;
        buffer.WritePageLine(7, 0, px, vx, 1, 0, 0, "", "w" + std::to_string(p), 0);
    }
    const auto runs = DecodePageRuns(buffer.Line(7));
    ASSERT_EQ(runs.size(), std::size(positions));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The first run has 15934 in both positions, which puts four ">" bytes straight after its
        // ">>>" mark. A reader that merely searched for ">>>" would start a run in the wrong
        // place.
        EXPECT_EQ(runs[i].printerX, positions[i]);
        EXPECT_EQ(runs[i].viewX, positions[i]);
        EXPECT_EQ(runs[i].words, "w" + std::to_string(positions[i]));
    }
    // Behind a justification request too.
    const auto behind = DecodePageRuns(JustificationPrefix(10700, 825) + buffer.Line(7));
    // The request's 20 bytes must be skipped without becoming a run or shifting the first one.
    ASSERT_EQ(behind.size(), runs.size());
    EXPECT_EQ(behind[0].printerX, positions[0]);
}

// A run between others: where it stands, its bold code, format and words.
struct RunCase {
    const char* what;
    // Used for the printer position and the view position alike, so its bytes occur twice in the
    // run.
    std::int32_t x;
    int bold;
    // The raw bytes between "<" and ">", which can themselves contain either character.
    std::string format;
    std::string words;
    // Defaults to false, so that only the deleted cases have to name it.
    bool deleted = false;
};

TEST(PageLineBuffer, FormatTextsDecodeWhateverBytesTheirCodesAndPositionsHold) {
    // Each run stands between two plain ones; ">" is byte 62 and "<" byte 60.
    const std::string name = "ANSIN12 ";
    // A two-byte code is 256 times its high byte plus its low byte: 830 is 3 * 256 + 62, so its
    // low byte is ">". Codes stand before the name in the field and heading cases but after it in
    // the table heading cases, so the decoder can't find the end of the format by looking for the
    // first ">".
    const RunCase cases[] = {
        {"field code low byte >", 1480, 0, EncodeNumber2(830) + name, "John"},
        {"field code high byte >", 1480, 0, EncodeNumber2(62 * 256) + name, "John"},
        {"field code both bytes >", 1480, 0, EncodeNumber2(62 * 256 + 62) + name, "John"},
        {"field code low byte <", 1480, 0, EncodeNumber2(60) + name, "John"},
        {"field code both bytes <", 1480, 0, EncodeNumber2(60 * 256 + 60) + name, "John"},
        {"field code < then >", 1480, 0, EncodeNumber2(60 * 256 + 62) + name, "John"},
        {"field code > then <", 1480, 0, EncodeNumber2(62 * 256 + 60) + name, "John"},
        {"bold field, code >", 1480, 1, EncodeNumber2(62 * 256 + 62) + name, "John"},
        {"deleted field, code >", 1480, 0, EncodeNumber2(830) + name, "John", true},
        {"field whose name fills 8 bytes", 1480, 0, EncodeNumber2(830) + "_D7NAMES", "seven"},
        {"x bytes > and field code >", 62 * 256 + 62, 0, EncodeNumber2(830) + name, "John"},
        {"x bytes < and field code <", 60 * 256 + 60, 0, EncodeNumber2(60) + name, "John"},
        {"x byte > and no format", 62, 0, "", "plain"},
        {"x bytes <> and no format", 60 * 256 + 62, 0, "", "plain"},
        {"x byte < and no format", 60, 0, "", "plain"},
        {"heading link, code low byte >", 1480, 1, EncodeNumber2(830) + "_D777AB", "Heading"},
        {"heading link, code high byte >", 1480, 1, EncodeNumber2(62 * 256 + 5) + "PLAIN", "Heading"},
        {"heading link, code both bytes >", 1480, 1, EncodeNumber2(62 * 256 + 62) + "PLAIN", "Heading"},
        {"table heading link, code after, low byte >", 0, 1, "SCHED" + EncodeNumber2(62), "Assets"},
        {"table heading link, code after, high byte >", 0, 1, "SCHED" + EncodeNumber2(62 * 256 + 5), "Assets"},
        {"table heading link, code after, both bytes >", 0, 1, "SCHED" + EncodeNumber2(62 * 256 + 62), "Assets"},
        {"table cell", 0, 0, "0", "TABLE<100,2000>cell"},
        {"plain format text", 1480, 0, "F12", "x"},
        {"no format, words beginning with >", 1480, 0, "", ">18"},
        {"no format, words holding >", 1480, 0, "", "ab>c"},
        {"bold, no format, eight-letter word", 1480, 1, "", "Smithson"},
        {"no format, eight-letter word", 1480, 0, "", "Smithson"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The run under test has neighbours with known words. If its end is misread, it swallows
        // "after" or adds a run, and the count of three fails.
        const std::string line = EncodePageRun(1000, 1000, 0, 0, 0, "", "SIGNED", false) +
                                 EncodePageRun(c.x, c.x, c.bold, 10, 1, c.format, c.words, c.deleted) +
                                 EncodePageRun(4000, 4000, 0, 0, 0, "", "after", false);
        // Each line is read bare and behind a request, and must give the same runs both times.
        for (const std::string& text : {line, JustificationPrefix(10700, 825) + line}) {
            const auto runs = DecodePageRuns(text);
            ASSERT_EQ(runs.size(), 3u);
            EXPECT_EQ(runs[0].words, "SIGNED");
            EXPECT_EQ(runs[1].printerX, c.x);
            EXPECT_EQ(runs[1].viewX, c.x);
            EXPECT_EQ(runs[1].bold, c.bold);
            EXPECT_EQ(runs[1].italic, 10);
            EXPECT_EQ(runs[1].line, 1);
            EXPECT_EQ(runs[1].format, c.format);
            EXPECT_EQ(runs[1].deleted, c.deleted);
            EXPECT_EQ(runs[1].words, c.words);
            EXPECT_EQ(runs[2].words, "after");
            EXPECT_EQ(runs[2].printerX, 4000);
        }
        // A run at the line's end decodes the same.
        const auto last = DecodePageRuns(EncodePageRun(c.x, c.x, c.bold, 0, 0, c.format, c.words, c.deleted));
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].format, c.format);
        EXPECT_EQ(last[0].words, c.words);
    }
}

// The runs the buffer keeps must be the runs its text decodes to, whatever was done to the line.
void ExpectRunsAsDecoded(const PageLineBuffer& buffer, int line) {
    // The kept list is taken by reference and so belongs to the buffer; the decoded list is worked
    // out here from the text alone.
    const std::vector<RunPlace>& kept = buffer.Runs(line);
    const std::vector<RunPlace> decoded = DecodeRunPlaces(buffer.Line(line));
    // A fatal failure leaves only this helper. The calling test goes on, so its own later indexing
    // needs its own check.
    ASSERT_EQ(kept.size(), decoded.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        // Measured widths are not compared, because they can't be recovered from the text.
        EXPECT_EQ(kept[i].start, decoded[i].start);
        EXPECT_EQ(kept[i].printerX, decoded[i].printerX);
        EXPECT_EQ(kept[i].viewX, decoded[i].viewX);
        EXPECT_EQ(kept[i].bold, decoded[i].bold);
        EXPECT_EQ(kept[i].italic, decoded[i].italic);
        EXPECT_EQ(kept[i].line, decoded[i].line);
        EXPECT_EQ(kept[i].deleted, decoded[i].deleted);
        // A run place doesn't stand alone: format and words are read through it from the line, so
        // a kept place is of use only with the text it describes.
        EXPECT_EQ(RunFormat(buffer.Line(line), kept[i]), RunFormat(buffer.Line(line), decoded[i]));
        EXPECT_EQ(RunWords(buffer.Line(line), kept[i]), RunWords(buffer.Line(line), decoded[i]));
    }
}

TEST(PageLineBuffer, KeepsEachLinesRunsAsItsTextDecodes) {
    const std::string name = "ANSIN12 ";
    // Plain runs, and runs whose bytes the decoding reads in its own way.
    const RunCase cases[] = {
        {"plain word", 1480, 0, "", "word"},
        {"field", 1480, 0, EncodeNumber2(830) + name, "John"},
        {"field code >", 1480, 0, EncodeNumber2(62 * 256 + 62) + name, "John"},
        {"bold field code >", 1480, 1, EncodeNumber2(62 * 256 + 62) + name, "John"},
        {"heading link code >", 1480, 1, EncodeNumber2(62 * 256 + 5) + "PLAIN", "Heading"},
        {"table heading link", 0, 1, "SCHED" + EncodeNumber2(62), "Assets"},
        {"table cell", 0, 0, "0", "TABLE<100,2000>cell"},
        {"one-byte code", 1480, 0, "\x05", "x"},
        {"words beginning with >", 1480, 0, "", ">18"},
        {"words holding a mark", 1480, 0, "", "a >>>b"},
        {"words ending with a blank", 1480, 0, "", "two  "},
        {"words like the deleted mark", 1480, 0, "", "//Deleted//not"},
        {"deleted", 1480, 0, "", "gone", true},
        {"x bytes > and <", 62 * 256 + 60, 0, "", "plain"},
        {"x past two bytes", 70000, 0, "", "far"},
        {"empty words", 1480, 0, "", ""},
        {"long words", 1480, 0, "", std::string(300, 'w')},
        {"long deleted field", 1480, 0, EncodeNumber2(830) + name, std::string(120, 'f'), true},
    };
    // Every case is followed by every case, itself included, because the bytes of a later run can
    // change how an earlier one reads, for example when words end in a blank or hold ">>>".
    for (const RunCase& before : cases)
        for (const RunCase& after : cases) {
            SCOPED_TRACE(std::string(before.what) + ", then " + after.what);
            PageLineBuffer buffer;
            // Each write gets its own variable, since the call may change the position passed to
            // it. 70000 does not fit into two bytes; here it only matters that the kept runs and
            // the text agree on what was stored.
            std::int32_t a = 1000, b = before.x, c = after.x;
            buffer.WritePageLine(9, 1, a, a, 0, 0, 0, "", "SIGNED", 0);
            buffer.WritePageLine(9, 0, b, b, before.bold, 10, 1, before.format, before.words, before.deleted);
            ExpectRunsAsDecoded(buffer, 9);
            buffer.WritePageLine(9, 0, c, c, after.bold, 0, 0, after.format, after.words, after.deleted);
            ExpectRunsAsDecoded(buffer, 9);
            // The request goes in front of runs already recorded, so their kept starts have to
            // keep in step with the longer text.
            buffer.RequestJustification(9, 10700, 825);
            ExpectRunsAsDecoded(buffer, 9);
            // Positions whose bytes are the ones the decoding looks for.
            for (std::size_t run = 0; run < buffer.Runs(9).size(); ++run)
                buffer.SetRunPositions(9, run, 62 * 256 + 32, 60 * 256 + 62);
            // The positions just written consist of the bytes "> " and "<>". They were changed
            // inside existing runs, so neither the text's boundaries nor the kept places may
            // shift.
            ExpectRunsAsDecoded(buffer, 9);
            // One more append shows that the list can still be extended after a request and after
            // changed positions.
            std::int32_t d = 5000;
            buffer.WritePageLine(9, 0, d, d, 0, 0, 0, "", "later", 0);
            ExpectRunsAsDecoded(buffer, 9);
            buffer.DropJustificationRequest(9);
            ExpectRunsAsDecoded(buffer, 9);
            // With the request gone the line must begin with a run mark again, with no leftover
            // digits in front of it.
            EXPECT_EQ(buffer.Line(9).substr(0, 3), ">>>");
        }
}

TEST(PageLineBuffer, RunsFollowTheLinesTextThroughEveryChange) {
    PageLineBuffer buffer;
    std::int32_t x = 1480;
    // A line set whole, then written on.
    buffer.SetLine(3, EncodePageRun(100, 100, 0, 0, 0, "", "set", false));
    // SetLine received bare text, so the first run has to be worked out from it before this append
    // can add the second.
    buffer.WritePageLine(3, 0, x, x, 0, 0, 0, "", "written", 0);
    ExpectRunsAsDecoded(buffer, 3);
    ASSERT_EQ(buffer.Runs(3).size(), 2u);
    // Words taken from the line itself.
    const std::string_view own = RunWords(buffer.Line(3), buffer.Runs(3)[0]);
    buffer.WritePageLine(3, 0, x, x, 0, 0, 0, "", own, 0);
    ExpectRunsAsDecoded(buffer, 3);
    EXPECT_EQ(RunWords(buffer.Line(3), buffer.Runs(3)[2]), "set");
    // A request on an empty line, then runs behind it.
    buffer.RequestJustification(4, 10700, 825);
    // Mode 0 appends, so the request stays at the front and the run follows it.
    buffer.WritePageLine(4, 0, x, x, 0, 0, 0, "", "behind", 0);
    ExpectRunsAsDecoded(buffer, 4);
    // A second request behind the first, dropped one at a time.
    buffer.SetLine(5, JustificationPrefix(10700, 825) + JustificationPrefix(9000, 825) +
                          EncodePageRun(100, 100, 0, 0, 0, "", "twice", false));
    // One call takes off one request. The second then leads the line and needs a call of its own.
    buffer.DropJustificationRequest(5);
    ExpectRunsAsDecoded(buffer, 5);
    buffer.DropJustificationRequest(5);
    ExpectRunsAsDecoded(buffer, 5);
    // A request with nothing behind it leaves an empty line.
    buffer.SetLine(6, JustificationPrefix(10700, 825));
    buffer.DropJustificationRequest(6);
    EXPECT_EQ(buffer.Line(6), "");
    EXPECT_TRUE(buffer.Runs(6).empty());
    // Emptied, grown past the slots, and cleared by mode 999.
    buffer.SetLine(3, "");
    EXPECT_TRUE(buffer.Runs(3).empty());
    buffer.WritePageLine(3, 0, x, x, 0, 0, 0, "", "again", 0);
    ExpectRunsAsDecoded(buffer, 3);
    buffer.WritePageLine(PageLineSlots + 5, 0, x, x, 0, 0, 0, "", "late", 0);
    ExpectRunsAsDecoded(buffer, PageLineSlots + 5);
    buffer.WritePageLine(0, 999, x, x, 0, 0, 0, "", "", 0);
    EXPECT_TRUE(buffer.Runs(3).empty());
    // Mode 999 shrinks the buffer back, so this line number lies past its end by now. Asking for
    // its runs, or for those of line -1, gives an empty list and not an access out of range.
    EXPECT_TRUE(buffer.Runs(PageLineSlots + 5).empty());
    EXPECT_TRUE(buffer.Runs(-1).empty());
    // The run kept for a painter is the run decoded.
    buffer.WritePageLine(7, 1, x, x, 1, 11, 10, EncodePageRun(0, 0, 0, 0, 0, "", "", false).substr(3, 2), "x", 1);
    const std::vector<PageRun> made = MakePageRuns(buffer.Line(7), buffer.Runs(7));
    const std::vector<PageRun> decoded = DecodePageRuns(buffer.Line(7));
    ASSERT_EQ(made.size(), decoded.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].format, decoded[i].format);
        EXPECT_EQ(made[i].words, decoded[i].words);
        EXPECT_EQ(made[i].deleted, decoded[i].deleted);
        EXPECT_EQ(made[i].start, decoded[i].start);
    }
}

TEST(PageLineBuffer, MeasuredWidthsStayOnlyWithTheRunTheyWereMeasuredFor) {
    PageLineBuffer buffer;
    std::int32_t x = 1480;
    const auto noted = [&](int line, std::size_t run) { return buffer.Runs(line)[run].measuredFonts; };
    buffer.WritePageLine(2, 0, x, x, 0, 0, 0, "", "one", 0);
    // The arguments are the line, the fonts measured, the length of the words, and the printer and
    // view widths. "one" has 3 letters, so the length fits the last run and the widths are taken.
    buffer.NoteLastRunWidths(2, 7, 3, 500, 400);
    EXPECT_EQ(noted(2, 0), 7u);
    EXPECT_EQ(buffer.Runs(2)[0].printerWidth, 500);
    EXPECT_EQ(buffer.Runs(2)[0].viewWidth, 400);
    // Kept as the line grows and behind a request.
    buffer.WritePageLine(2, 0, x, x, 0, 0, 0, "", "two", 0);
    buffer.RequestJustification(2, 10700, 825);
    EXPECT_EQ(noted(2, 0), 7u);
    EXPECT_EQ(noted(2, 1), 0u) << "the second run was never measured";
    // Words of another length than the last run's are not its words.
    buffer.NoteLastRunWidths(2, 9, 5, 1, 1);
    EXPECT_EQ(noted(2, 1), 0u);
    // A run the decoding reads otherwise than it was written takes no widths.
    buffer.WritePageLine(8, 0, x, x, 0, 0, 0, "", "a >>>b", 0);
    buffer.NoteLastRunWidths(8, 7, 6, 500, 400);
    // The length of 6 is right for the words as written, but the ">>>" inside them makes the
    // decoder see other runs. Widths kept there would belong to words that no run holds, so every
    // run is checked.
    for (const RunPlace& run : buffer.Runs(8)) EXPECT_EQ(run.measuredFonts, 0u);
    // A line set anew forgets them.
    buffer.SetLine(2, std::string(buffer.Line(2)));
    EXPECT_EQ(noted(2, 0), 0u);
}

TEST(PageLineBuffer, ALineIsItsRunsInCallOrderWhateverTheirLength) {
    // Words of a blank, of a run that just fits the room a short run is made in, one byte past
    // it, and longer than the usual line; with a format and the deleted mark.
    const std::string field = EncodeNumber2(830) + "ANSIN12 ";
    struct Case {
        std::size_t words;
        std::string format;
        bool deleted;
    };
    // A run without a format has 13 bytes around its words, so 115 letters make 128 bytes and 116
    // make 129. The field format adds 10 bytes and the deleted mark 11 more: 96 letters with both
    // come to 130.
    const Case cases[] = {{0, "", false},   {1, "", false},     {115, "", false},  {116, "", false},
                          {400, "", false}, {95, field, false}, {96, field, true}, {500, field, true}};
    PageLineBuffer buffer;
    std::string expected;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("words of " + std::to_string(c.words));
        // Each run repeats a letter of its own, so bytes left over from an earlier run would be
        // seen.
        const std::string words(c.words, static_cast<char>('a' + n % 26));
        std::int32_t x = 1000 + 100 * n++;
        buffer.WritePageLine(4, 0, x, x, 1, 10, 1, c.format, words, c.deleted ? 1 : 0);
        expected += EncodePageRun(x, x, 1, 10, 1, c.format, words, c.deleted);
        // The whole line is compared after every append, so a short run following a long one, or
        // the reverse, can't disturb what stands before it.
        EXPECT_EQ(buffer.Line(4), expected);
        ExpectRunsAsDecoded(buffer, 4);
    }
    // A line written anew after a long one holds only the new run.
    std::int32_t x = 700;
    buffer.WritePageLine(4, 1, x, x, 0, 0, 0, "", "fresh", 0);
    EXPECT_EQ(buffer.Line(4), EncodePageRun(700, 700, 0, 0, 0, "", "fresh", false));
    ExpectRunsAsDecoded(buffer, 4);
}

TEST(PageLineBuffer, GrowsPastItsSlotsInsteadOfCuttingTheDocument) {
    PageLineBuffer buffer;
    std::int32_t px = 0, vx = 0;
    buffer.WritePageLine(PageLineSlots + 40, 1, px, vx, 0, 0, 0, "", "late", 0);
    // The buffer grows exactly as far as the line asked for, with no spare slots beyond it.
    EXPECT_EQ(buffer.Size(), PageLineSlots + 40);
    EXPECT_EQ(DecodePageRuns(buffer.Line(PageLineSlots + 40))[0].words, "late");
    buffer.WritePageLine(0, 999, px, vx, 0, 0, 0, "", "", 0);
    // Emptying the page also gives up the extra lines, so the next page starts at the usual size.
    EXPECT_EQ(buffer.Size(), PageLineSlots);
}

TEST(PageLineBuffer, ParagraphMarkersArePnAndThreeDigits) {
    EXPECT_EQ(ParagraphMarkerWords(7), "Pn007");
    EXPECT_EQ(ParagraphMarkerWords(312), "Pn312");
    EXPECT_TRUE(IsParagraphMarker("Pn312"));
    EXPECT_TRUE(IsParagraphMarker("Pn007"));
    // "Pnx12" has the right length and start but a letter among its digits. Ordinary words
    // beginning with "P" must not be taken for markers either, since markers share the lines with
    // the document's words.
    EXPECT_FALSE(IsParagraphMarker("Pnx12"));
    EXPECT_FALSE(IsParagraphMarker("Pn"));
    EXPECT_FALSE(IsParagraphMarker("Pennies"));
}

}  // namespace
}  // namespace torvaline
