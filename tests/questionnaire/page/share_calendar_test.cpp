// The share window's captions, limits and pie, and the date window's chart, steps and masks.
#include <gtest/gtest.h>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/answers/calendar_dialog.h"
#include "questionnaire/page/answers/share_dialog.h"
#include "questionnaire/page/page_model.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

TEST(ShareFormatTest, CaptionsOfPercentages) {
    struct Case {
        double percentage;
        const char* fraction;
        const char* decimal;
    };
    const Case cases[] = {
        {50, "50%", "50 "},
        {100.0 / 3, "33 1/3%", "33.3333333333333 "},
        {12.5, "12 1/2%", "12.5 "},
        {200.0 / 3, "66 2/3%", "66.6666666666667 "},
        {0.5, "1/2%", ".5 "},
        {12.3456, "12.3456%", "12.3456 "},
        {0, "0%", "0 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShareAsFraction(c.percentage), c.fraction) << c.percentage;
        EXPECT_EQ(FormatShareAsDecimal(c.percentage), c.decimal) << c.percentage;
    }
}

class ShareDialogTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    std::string result() { return engine().page().DialogResult; }
};

TEST_F(ShareDialogTest, AHundredOpensAtOneHalf) {
    ShareDialog dialog(engine(), 100, "RESSHR1 ", false);
    EXPECT_EQ(dialog.MaxCaption, "Enter a percentage up to 100%");
    EXPECT_EQ(dialog.Percentage, "50");
    EXPECT_EQ(dialog.Numerator, "1");
    EXPECT_EQ(dialog.Denominator, "2");
    EXPECT_EQ(dialog.Scroll, 50);
    EXPECT_EQ(dialog.Caption, "50%");
    EXPECT_EQ(result(), "Cancel");
    ASSERT_EQ(dialog.Fractions.size(), 78u);
    EXPECT_EQ(dialog.Fractions.front(), "1/2");
    EXPECT_EQ(dialog.Fractions.back(), "12/13");
}

TEST_F(ShareDialogTest, OneThirdPickedIsTheAnswerWithoutItsSign) {
    ShareDialog dialog(engine(), 100, "RESSHR1 ", false);
    dialog.PickFraction(1);  // 1/3
    EXPECT_EQ(dialog.Numerator, "1");
    EXPECT_EQ(dialog.Denominator, "3");
    EXPECT_EQ(dialog.Scroll, 33);
    EXPECT_EQ(dialog.Caption, "33 1/3%");
    dialog.Ok();
    EXPECT_EQ(result(), "33 1/3");
}

TEST_F(ShareDialogTest, DecimalModeShowsTheTypedNumber) {
    ShareDialog dialog(engine(), 100, "RESSHR1 ", false);
    dialog.ChooseDecimal();
    ASSERT_TRUE(dialog.PercentageKey('2'));
    EXPECT_TRUE(dialog.Numerator.empty());
    dialog.PercentageChanged("12.5");
    EXPECT_EQ(dialog.Caption, "12.5 ");
    dialog.Ok();
    EXPECT_EQ(result(), "12.5");
}

TEST_F(ShareDialogTest, ATotalBelowAHundredIsTheLimit) {
    ShareDialog dialog(engine(), 40, "_D286   ", false);
    EXPECT_EQ(dialog.MaxCaption, "Enter a percentage up to 40%");
    EXPECT_EQ(dialog.Percentage, "40");
    EXPECT_TRUE(dialog.OkEnabled);
    dialog.PercentageChanged("41");
    EXPECT_FALSE(dialog.OkEnabled);
    dialog.Ok();
    EXPECT_FALSE(dialog.Closed);
}

TEST_F(ShareDialogTest, KeysAndValuesTheBoxRefuses) {
    ShareDialog dialog(engine(), 100, "RESSHR1 ", false);
    EXPECT_FALSE(dialog.PercentageKey('a'));
    EXPECT_FALSE(ShareDialog::NumberKey('.'));
    ASSERT_TRUE(dialog.PercentageKey('1'));
    dialog.PercentageChanged("150");
    EXPECT_EQ(dialog.Percentage, "50");
    EXPECT_EQ(ui().beeps, 1);
    dialog.NumeratorChanged("0");
    EXPECT_EQ(dialog.Percentage, "50");
    dialog.PercentageChanged("0");
    dialog.Ok();
    EXPECT_EQ(result(), "?........?");
}

TEST_F(ShareDialogTest, EditionsAndStoreNamesChooseTheMode) {
    ShareDialog aq(engine(), 100, "_AQ1    ", false);
    EXPECT_FALSE(aq.FractionsOn);
    EXPECT_FALSE(aq.OptionsVisible);
    ShareDialog decimalOnly(engine(), 100, "RESSHR1 ", true);
    EXPECT_FALSE(decimalOnly.FractionsEnabled);
    decimalOnly.ChooseFractions();
    EXPECT_FALSE(decimalOnly.FractionsOn);
    engine().session().CompanyCode = "a9";
    ShareDialog a9(engine(), 100, "RESSHR1 ", false);
    a9.PercentageChanged("12.345");
    EXPECT_EQ(a9.Percentage, "12.35");
    EXPECT_EQ(ui().beeps, 1);
    a9.PercentageChanged("100");
    EXPECT_EQ(ui().beeps, 1);
}

TEST_F(ShareDialogTest, TheScrollBarSetsTheShareAndThePie) {
    ShareDialog dialog(engine(), 100, "RESSHR1 ", false);
    dialog.Scrolled(25);
    EXPECT_EQ(dialog.Percentage, "25");
    EXPECT_TRUE(dialog.Denominator.empty());
    EXPECT_EQ(dialog.Caption, "25%");
    RecordingCanvas cake(engine().fonts(), {"cake", ShareDialog::CakeWidth, ShareDialog::CakeHeight, 15, 15});
    DrawShareCake(cake, 25);
    const auto lines = cake.callsOf(CanvasCall::Kind::Line);
    ASSERT_FALSE(lines.empty());
    // A quarter: red first, then blue over it, whose last fill line ends at 90 degrees.
    EXPECT_EQ(lines.front().colour, Rgb(128, 0, 0));
    EXPECT_EQ(lines.back().colour, Rgb(0, 0, 255));
    EXPECT_NEAR(lines.back().x2, ShareDialog::CakeWidth / 2 + 600, 1);
}

class CalendarDialogTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        clock().set({2009, 3, 5, 10, 0, 0, 0});
    }
};

TEST_F(CalendarDialogTest, TheChartStartsOnMonday) {
    CalendarDialog dialog(engine(), "DD/MM/CCYY");
    EXPECT_EQ(dialog.MonthText, "March, 2009");
    EXPECT_EQ(dialog.SelectedText, "Thursday, Mar 5 2009");
    // 1 March 2009 was a Sunday.
    EXPECT_EQ(dialog.Grid[0][6], 1);
    EXPECT_EQ(dialog.CellFill(0, 0), Rgb(128, 128, 128));
    EXPECT_EQ(dialog.CellFill(1, 3), Rgb(255, 0, 0));  // the 5th, today
    // June 2009 began on a Monday; May 2010 has 31 days from a Saturday.
    dialog.BarChanged(5501);
    dialog.BarChanged(5502);
    dialog.BarChanged(5503);
    EXPECT_EQ(dialog.MonthText, "June, 2009");
    EXPECT_EQ(dialog.Grid[0][0], 1);
    CalendarDialog may(engine(), "DD/MM/CCYY");
    may.Shown = {1, 5, 2010};
    may.displaymonth(false);
    EXPECT_EQ(may.Grid[0][5], 1);
    EXPECT_EQ(may.Grid[5][0], 31);
}

TEST_F(CalendarDialogTest, ClicksSelectOrBeep) {
    CalendarDialog dialog(engine(), "DD/MM/CCYY");
    dialog.ChartClick(5 * CalendarDialog::CellWidth + 10, 5 * CalendarDialog::CellHeight + 10);  // after the 31st
    dialog.ChartClick(7 * CalendarDialog::CellWidth + 10, 10);                                   // right of the chart
    EXPECT_EQ(ui().beeps, 2);
    dialog.ChartClick(2 * CalendarDialog::CellWidth + 10, 3 * CalendarDialog::CellHeight + 10);  // the 18th
    EXPECT_EQ(dialog.Selected.day, 18);
    EXPECT_EQ(dialog.CellFill(3, 2), Rgb(127, 255, 255));
    dialog.TodayClick();
    EXPECT_EQ(dialog.CellFill(3, 2), ColourWhite);
    EXPECT_EQ(dialog.Selected.day, 5);
}

TEST_F(CalendarDialogTest, StepsRunOverTheYear) {
    CalendarDialog dialog(engine(), "DD/MM/CCYY");
    dialog.BarChanged(5501);
    dialog.BarChanged(5502);
    dialog.BarChanged(5501);
    EXPECT_EQ(dialog.MonthText, "April, 2009");
    dialog.Shown = {1, 12, 2009};
    dialog.BarChanged(5502);
    EXPECT_EQ(dialog.MonthText, "January, 2010");
    EXPECT_EQ(dialog.Bar, CalendarDialog::BarMiddle);
    EXPECT_EQ(dialog.PreviousBar, CalendarDialog::BarMiddle);
    dialog.BarChanged(5499);
    EXPECT_EQ(dialog.MonthText, "December, 2009");
}

TEST_F(CalendarDialogTest, AcceptWritesTheDateByMask) {
    const std::pair<const char*, const char*> cases[] = {
        {"CCYY-MM-DD", "2009-03-05"}, {"CCYY/MM/DD", "2009/03/05"}, {"CCYY-DD-MM", "2009-05-03"},
        {"CCYY/DD/MM", "2009/05/03"}, {"DD-MM-CCYY", "05-03-2009"}, {"DD/MM/CCYY", "05/03/2009"},
        {"unknown", "05/03/2009"},
    };
    for (const auto& [mask, date] : cases) {
        CalendarDialog dialog(engine(), mask);
        dialog.Accept();
        EXPECT_EQ(engine().page().DialogResult, date) << mask;
    }
    CalendarDialog cancelled(engine(), "DD/MM/CCYY");
    cancelled.Cancel();
    EXPECT_EQ(engine().page().DialogResult, "Cancel");
}

}  // namespace
}  // namespace torvaline
