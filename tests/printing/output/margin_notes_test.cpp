// Margin notes: the page and page-line tables with their limits, and the margin text with
// its bullets, breaks and codes on the recording printer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "printing/output/margin_notes.h"
#include "printing/printing.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

// Runs the notes of the engine's printing object against its recording output device. The expected
// positions are in that device's units.
class MarginNotesTest : public testing::SampleEditionTest {
protected:
    MarginNotes& notes() { return engine().printing().marginNotes(); }
    RecordingCanvas& printer() { return engine().surfaces().recordedOutputDevice(); }
    struct Drawn {
        std::string text;
        double x, y, size;
        bool bold;
        std::string font;
    };
    // Returns the printed texts in drawing order, without the empty ones, so an index counts
    // visible pieces: a bullet is one piece and each word another.
    std::vector<Drawn> drawn() {
        std::vector<Drawn> found;
        for (const CanvasCall& call : printer().callsOf(CanvasCall::Kind::Text))
            if (!call.text.empty())
                found.push_back({call.text, call.x, call.y, call.font.size, call.font.bold, call.font.name});
        return found;
    }
};

TEST_F(MarginNotesTest, PageNotesCarryOnForFourPagesWithinTheTable) {
    // A note set on page 3 also fills pages 4 to 7, with its sixth character changed to 1:
    // ZZQEF4001.wq becomes ZZQEF1001.wq. Page 8 stays empty.
    ASSERT_TRUE(notes().SetMarginNote(3, "ZZQEF4001.wq"));
    EXPECT_EQ(notes().GetMarginNote(3), "ZZQEF4001.wq");
    for (int page = 4; page <= 7; ++page) EXPECT_EQ(notes().GetMarginNote(page), "ZZQEF1001.wq") << page;
    EXPECT_EQ(notes().GetMarginNote(8), "");
    // Near the end the carrying on is cut short: from page 28 it reaches page 30, the last one of
    // the table. Setting page 31 is refused, and asking for page 0 gives no value, which differs
    // from the empty text of an unused page.
    ASSERT_TRUE(notes().SetMarginNote(28, "ABCDE9"));
    EXPECT_EQ(notes().GetMarginNote(30), "ABCDE1");
    EXPECT_FALSE(notes().SetMarginNote(31, "x"));
    EXPECT_EQ(notes().GetMarginNote(0), std::nullopt);
}

TEST_F(MarginNotesTest, PageLineNotesOnlyInEditionD7AndInsideTheirCells) {
    // In other editions the call reports success but stores nothing, so the result alone does not
    // show that a note was kept.
    EXPECT_TRUE(notes().SetPageMarginNote(1, 0, "kept out"));
    EXPECT_EQ(notes().GetPageMarginNote(1, 0), "");
    engine().session().CompanyCode = "d7";
    // The first line of page 1 has a cell of its own; the 2,001st cell is refused.
    ASSERT_TRUE(notes().SetPageMarginNote(1, 0, "first"));
    EXPECT_EQ(notes().PageLineNotes[1], "first");
    EXPECT_TRUE(notes().SetPageMarginNote(31, 19, "last"));
    EXPECT_EQ(notes().PageLineNotes[2000], "last");
    EXPECT_FALSE(notes().SetPageMarginNote(31, 20, "beyond"));
    EXPECT_EQ(notes().GetPageMarginNote(31, 20), std::nullopt);
    EXPECT_EQ(notes().GetPageMarginNote(1, 0), "first");
}

TEST_F(MarginNotesTest, BulletsBreaksAndCodes) {
    // The size is set to a known value because the text below changes it and must put it back.
    printer().SetFontSize(10);
    EXPECT_EQ(notes().PrintMarginText(1000, "", 2), 0);
    // The result is the number of lines, here 2: && ends the first. The star becomes a Wingdings
    // "n" and the words after it start 300 further in.
    EXPECT_EQ(notes().PrintMarginText(1000, "* two words && * one", 2), 2);
    const std::vector<Drawn> lines = drawn();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "n");
    EXPECT_EQ(lines[0].font, "Wingdings");
    EXPECT_EQ(lines[0].x, 350);
    EXPECT_EQ(lines[1].text, " two");
    EXPECT_EQ(lines[1].x, 650);
    EXPECT_EQ(lines[3].text, "n");
    EXPECT_EQ(lines[3].x, 650);  // the hanging indent stays once set
    EXPECT_GT(lines[3].y, lines[0].y);
    EXPECT_EQ(lines[4].text, " one");
    EXPECT_EQ(lines[4].x, 650);

    printer().calls.clear();
    // FS=12 prints nothing itself and sets the size. BLD makes just its own word bold, and the
    // underscore keeps two words together as one piece, printed with a blank.
    notes().PrintMarginText(1000, "FS=12 Large BLDbold plain_words", 2);
    const std::vector<Drawn> words = drawn();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].text, " Large");
    EXPECT_EQ(words[0].size, 12);
    EXPECT_EQ(words[1].text, " bold");
    EXPECT_TRUE(words[1].bold);
    EXPECT_EQ(words[2].text, " plain words");
    EXPECT_FALSE(words[2].bold);
    EXPECT_EQ(printer().FontSize(), 10);

    // A word that reaches the right limit starts a new line at the left.
    printer().calls.clear();
    EXPECT_EQ(notes().PrintMarginText(0, "alpha beta gamma delta epsilon zeta", 2), 2);
    const std::vector<Drawn> wrapped = drawn();
    // The first piece lower than the opening one begins the second line. It cannot be the first
    // piece itself, so there is a piece before it to measure: the last word of line one, which
    // must end short of 2150.
    const auto second =
        std::find_if(wrapped.begin(), wrapped.end(), [&](const Drawn& d) { return d.y > wrapped[0].y; });
    ASSERT_NE(second, wrapped.end());
    EXPECT_EQ(second->x, 350);
    EXPECT_LT(std::prev(second)->x + printer().TextWidth(std::prev(second)->text), 2150);
}

}  // namespace
}  // namespace torvaline
