/*
 * Checks the helpers that give question strips their colours, tab stops and blank columns, by
 * calling each one directly instead of building a strip. The helpers take part of their input from
 * the engine, so a test first sets the session codes, the page's back colour or the printing flag,
 * and then compares the returned value.
 */
#include "questionnaire/presentation/strips/strip_colours.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class StripColours : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
};

struct D7Case {
    Colour given;
    bool alternate;
    Colour strip;
};

TEST_F(StripColours, EditionD7HasItsOwnColours) {
    engine().session().CompanyCode = "d7";
    // The first two rows give the same red: with the alternate flag each channel of the strip
    // colour is 32 lower, 255 to 223, 56 to 24 and 49 to 17. White stays white, and the last row's
    // colour gives 0.
    const D7Case cases[] = {
        {Rgb(254, 0, 0), false, Rgb(255, 56, 49)},      {Rgb(254, 0, 0), true, Rgb(223, 24, 17)},
        {Rgb(255, 255, 255), true, Rgb(255, 255, 255)}, {Rgb(127, 0, 127), true, Rgb(1, 216, 124)},
        {Rgb(0, 0, 254), true, Rgb(201, 90, 1)},        {Rgb(10, 0, 0), true, 0},
    };
    for (const D7Case& c : cases) EXPECT_EQ(GetStripColour(engine(), c.given, c.alternate), c.strip) << c.given;
}

TEST_F(StripColours, OtherEditionsKeepTheColourUnlessShiftedOrByProduct) {
    engine().session().CompanyCode = "zz";
    EXPECT_EQ(GetStripColour(engine(), Rgb(200, 1, 2), false), Rgb(200, 1, 2));
    engine().session().CompanyCode = "d1";
    engine().session().ProductCode = "wq";
    EXPECT_EQ(GetStripColour(engine(), Rgb(200, 1, 2), false), Rgb(70, 22, 107));
}

TEST_F(StripColours, LockedBoxesAreLighterThanThePage) {
    engine().page().BackRed = 100;
    engine().page().BackGreen = 200;
    engine().page().BackBlue = 0;
    // The first and last channels rise by 64, 100 to 164 and 0 to 64, but 200 ends at 240 and not
    // at 264.
    EXPECT_EQ(LightenStripColour(engine()), Rgb(164, 240, 64));
    EXPECT_EQ(SectionColour("102"), Rgb(127, 0, 254));
}

TEST_F(StripColours, ColonRunsSetTabStops) {
    std::string item = "Amount::::";
    bool mark = false;
    // The item is rewritten in place: its four colons shrink to one.
    EXPECT_EQ(ParseItemTabStop(engine(), item, &mark), "2800");
    EXPECT_EQ(item, "Amount:");
    EXPECT_TRUE(mark);
    item = "Label TAB(3000)rest";
    EXPECT_EQ(ParseItemTabStop(engine(), item), "3000");
    // The blank before the TAB code goes with it.
    EXPECT_EQ(item, "Labelrest");
    item = "Plain";
    EXPECT_EQ(ParseItemTabStop(engine(), item), "");
}

TEST_F(StripColours, BlankColumnsOnScreenAndInPrint) {
    EXPECT_EQ(PlaceBlankColumn(engine(), 3), 6300);
    EXPECT_EQ(engine().presentation().Definition.AnswerChoices[3], "Blank");
    engine().printing().SetPrintingActive(1);
    // The printed column stands 1000 further right than on screen.
    EXPECT_EQ(PlaceBlankColumn(engine(), 3), 7300);
    EXPECT_EQ(PlaceBlankColumn(engine(), 6), 0);
}

}  // namespace
}  // namespace torvaline::testing
