/*
 * Lays out small documents and reads back what stands above the first clause: the title, an
 * edition's own title words or a cover sheet. Each test picks an edition and product, supplies
 * texts and perhaps answers, runs LayoutDocument, and then inspects the runs of the first lines.
 * Several tests lay out more than once in one fixture, so settings and texts from the earlier run
 * carry over unless they are set again.
 */
#include <gtest/gtest.h>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/commentary.h"
#include "document/layout/page_furniture_fixture.h"
#include "foundation/config/product_catalogue.h"
#include "platform/printing/canvas.h"

namespace torvaline {
namespace {

class CommentaryOnly : public LayoutExtensions {
public:
    int GetCommentaryMode(DocumentLayout&) override { return 2; }
};

class CoverPageTest : public testing::PageFurnitureTest {
protected:
    // Row and title share index 3, and the row's text begins with the product code wq that the
    // tests select.
    void titled(const std::string& title) {
        engine().catalogue().ProductRows[3] = "wq Create/Modify Will (Document)";
        engine().catalogue().ProductTitles[3] = title;
    }
    // The words written on the first page's first lines.
    std::string topWords() {
        // A bar follows each run that has words, so an expected "WILL|" also pins the end of the
        // run and does not match "-WILL-|".
        std::string out;
        for (int line = 0; line <= 6; ++line)
            for (const PageRun& run : runsOf(line))
                if (!run.words.empty()) out += run.words + "|";
        return out;
    }
};

TEST_F(CoverPageTest, TheProductTitleIsCentredLargeAndBoldAboveTheFirstClause) {
    edition("zz", "wq");
    titled("Last Will and Testament");
    setTexts({"THIS IS THE LAST WILL"});
    layout().LayoutDocument();
    const auto title = runsOf(2);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].words, "Last Will and Testament");
    EXPECT_EQ(title[0].bold, 1);
    Canvas& printer = engine().surfaces().OutputDevice();
    // Measured at the normal size and multiplied by four below: a width of 1000 on a page 12000
    // wide would start at (12000 - 4000) / 2 = 4000. The tolerance of 2 allows for rounding.
    const int width = printerWidth("Last Will and Testament", true);
    EXPECT_NEAR(title[0].printerX, (printer.ScaleWidth() - 4.0 * width) / 2, 2) << "centred for four times the size";
    EXPECT_EQ(title[0].printerX, title[0].viewX);
    EXPECT_EQ(textLines().at(1), 8) << "the first clause on slot 8";
}

TEST_F(CoverPageTest, SomeEditionsHaveNoTitle) {
    for (const char* code : {"b5", "b4"}) {
        SCOPED_TRACE(code);
        edition(code, "wq");
        setTexts({"first clause"});
        layout().LayoutDocument();
        EXPECT_EQ(topWords().find("WILL"), std::string::npos) << topWords();
    }
    edition("zz", "wq");
    layout().LayoutDocument();
    EXPECT_EQ(topWords(), "-WILL-|") << "the plain edition's title without a product title";
}

TEST_F(CoverPageTest, EachEditionWritesItsOwnTitleWords) {
    const struct {
        const char* edition;
        const char* words;
    } cases[] = {{"c9", "WILL|"},
                 {"a5", "Will|"},
                 {"a6", "This is the Last Will of|"},
                 {"e5", "Last Will and Testament"},
                 {"d2", "Will|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        edition(c.edition, "wq");
        setTexts({"first clause"});
        layout().LayoutDocument();
        EXPECT_NE(topWords().find(c.words), std::string::npos) << topWords();
        // The edition's words must replace the plain title, not stand beside it.
        EXPECT_EQ(topWords().find("-WILL-"), std::string::npos) << topWords();
    }
}

TEST_F(CoverPageTest, TheCoverSheetBreaksALongNameAtTheLastBlankWithin55) {
    edition("a9", "wq");
    // The edition composes the name from the given names and the surname: 62 characters.
    answers({{"GNAMES", ">*Alexander Maximilian Bartholomew Fitzwilliam Montgomery"}, {"SURNAME", ">*Smythe"}});
    setTexts({"first clause"});
    layout().LayoutDocument();
    EXPECT_EQ(words(4), "WILL|" + std::string(64, '='));
    // The given names alone fill 55 characters, so the blank after MONTGOMERY is the 56th and
    // comes too late. The break falls on the blank before it, giving 44 characters here and 17 on
    // the next line.
    EXPECT_EQ(words(6), "MADE BY:|ALEXANDER MAXIMILIAN BARTHOLOMEW FITZWILLIAM");
    ASSERT_EQ(runsOf(7).size(), 1u);
    EXPECT_EQ(runsOf(7)[0].words, "MONTGOMERY SMYTHE");
    EXPECT_EQ(runsOf(7)[0].printerX, 3000);
    EXPECT_EQ(words(11), "DATED:") << "the address, the other line and the date move down";
}

TEST_F(CoverPageTest, CommentaryOnlyWithoutItsHeadingHasNoTitle) {
    edition("zz", "wq");
    layout().SetExtensions(std::make_unique<CommentaryOnly>());
    engine().systemOptions().CommentaryIncludeHeading = "No";
    setTexts({"COMMENTARY some advice"});
    layout().LayoutDocument();
    EXPECT_EQ(topWords().find("COMMENTARY"), std::string::npos) << topWords();
    engine().systemOptions().CommentaryIncludeHeading = "Yes";
    answers({{"ANSEC42", "A"}});
    layout().LayoutDocument();
    EXPECT_NE(topWords().find("COMMENTARY_AND_DIRECTIONS_FOR_EXECUTING_YOUR_WILL"), std::string::npos) << topWords();
    layout().SetExtensions(nullptr);
}

}  // namespace
}  // namespace torvaline
