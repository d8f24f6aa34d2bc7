#include "questionnaire/page/page_model.h"

#include <gtest/gtest.h>

#include "platform/printing/font_metrics.h"

namespace torvaline {
namespace {

TEST(PageModel, RegisterCellsOfAQuestionOrStripAreRemoved) {
    FontMetrics fonts;
    PageModel page(fonts);
    page.RegisterField('T', 30, 5, 1);
    page.RegisterField('C', 31, 6, 1);
    page.RegisterField('C', 21, 7, 1);
    page.RegisterField('P', 22, 8, 2);
    page.RemoveRegisterCells(7, 3);
    ASSERT_EQ(page.AnswerBoxRegister.size(), 5u);
    EXPECT_EQ(page.AnswerBoxRegister[0], 'P');
}

TEST(PageModel, FocusStopsStopAtTheirCapacity) {
    FontMetrics fonts;
    PageModel page(fonts);
    for (int k = 0; k < 200; ++k) page.AddFocusStop(900 + k);
    EXPECT_EQ(page.FocusStopCount, FocusStopCapacity);
    page.ClearFocusStops();
    EXPECT_EQ(page.FocusStopList[0], -1);
    EXPECT_FALSE(page.LoadAnswerBox(150));
    EXPECT_TRUE(page.LoadAnswerBox(149));
}

}  // namespace
}  // namespace torvaline
