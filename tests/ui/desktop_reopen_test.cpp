// An interview opened again after work on another part of it, walked as a user walks the
// real main window: what was typed before the open leaves nothing behind that changes what
// is typed after it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/records/matrix_lists.h"
#include "ui/desktop_road.h"

namespace torvaline {
namespace {

using testing::OpenListedFile;
using testing::Press;
using testing::TypeFileName;
using testing::WithModals;

class DesktopReopenTest : public testing::DesktopRoad {
protected:
    // The will's assets table brought on the page (the original will kept at the practice),
    // the text cell of that column and row clicked, the text typed and entered.
    void typeIntoAssetsCell(int column, int row, const QString& text) {
        scrollToFromTheEnd("WP95");
        ASSERT_TRUE(clickChoiceOnStrip(stripOf("WP95"), "A"));
        // The declaration's signature window comes up beside the page; the user goes back.
        window().activateWindow();
        settle();
        for (int down = 0; down < 5 && stripOf("WPAS1") < 0; ++down) press(Qt::Key_PageDown);
        const int strip = stripOf("WPAS1");
        ASSERT_GE(strip, 0) << "the assets table is not on the page";
        const GridCells& grid = engine().page().GridCellTable[static_cast<std::size_t>(strip)];
        ASSERT_EQ(grid.Kind, "Standard Table");
        const int line = engine().presentation().StripLineHeight;
        double left = 360;
        for (int before = 1; before < column; ++before) left += grid.ColumnWidth[static_cast<std::size_t>(before)];
        const double top = grid.Top + (grid.Heading.empty() ? 0 : 300) + (row - 1) * (line + 105);
        const double width = grid.ColumnWidth[static_cast<std::size_t>(column)];
        QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier,
                          QPoint(static_cast<int>((left + width / 2) / 15), static_cast<int>((top + line / 2.0) / 15)));
        settle();
        keys(text);
        press(Qt::Key_Return);
        settle();
        ASSERT_EQ(GetCellInList(answerOf("ASST"), column, row), text.toStdString()) << answerOf("ASST");
    }
};

// A key typed into a cell of the assets table left the page believing typing had begun: the
// next strip drawn with its box focused moved that box's caret on by one at its next key, so
// that the client's title typed over its old one after the interview was opened again kept
// the old title's first letter ("MDr" for "Dr").
TEST_F(DesktopReopenTest, ATitleTypedOverAfterATableCellAndAnOpenIsStoredAsTyped) {
    const QString files = QString::fromStdString((home_ / "files").string());
    menu("MnuNew");
    answer({{"CL11", "A"}, {"CL1T", "Mr"}, {"CL12", "John Albert Smith"}});
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Reopened Will")}));
    typeIntoAssetsCell(1, 3, "House");
    bool listed = false;
    ASSERT_TRUE(
        WithModals([&] { menu("MnuOpen"); }, {Press("No"), OpenListedFile(files, "Reopened Will.wq1", listed)}));
    settle();
    ASSERT_EQ(given("ANSIN13"), "Mr");
    ASSERT_EQ(currentLabel(), "CL11");
    press(Qt::Key_Return);
    settle();
    ASSERT_EQ(currentLabel(), "CL1T");
    typeOver("Dr");
    EXPECT_EQ(given("ANSIN13"), "Dr") << answerOf("ANSIN13");
    EXPECT_EQ(currentLabel(), "CL12");
}

// An interview made longer (the original will kept at the practice asks for the assets
// table) is shown, then a shorter one opened: no row of the longer interview's question table
// stays past the shorter one's end, where a question looked for by its label was found on a
// hidden strip.
TEST_F(DesktopReopenTest, OpeningAShorterInterviewLeavesNoRowOfTheLongerPastItsEnd) {
    const QString files = QString::fromStdString((home_ / "files").string());
    menu("MnuNew");
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Short Will")}));
    const int shortCount = engine().session().QuestionCount;
    menu("MnuNew");
    scrollToFromTheEnd("WP95");
    ASSERT_TRUE(clickChoiceOnStrip(stripOf("WP95"), "A"));
    window().activateWindow();
    settle();
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Long Will")}));
    const int longCount = engine().session().QuestionCount;
    ASSERT_GT(longCount, shortCount);
    QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ControlModifier);
    settle();
    bool listed = false;
    ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, "Short Will.wq1", listed)}));
    settle();
    ASSERT_EQ(engine().session().CurrentFileName, "Short Will.wq1");
    ASSERT_EQ(engine().session().QuestionCount, shortCount);
    QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ControlModifier);
    settle();
    const std::string& entries = engine().flow().QuestionEntries;
    for (int question = shortCount + 1; question <= longCount + 1; ++question)
        EXPECT_TRUE(IsAllNul(EntryLabel(entries, question)))
            << "row " << question << " past the end holds " << EntryLabel(entries, question);
    // Each question of the shorter interview is on one strip only, and that strip is shown.
    const PageModel& page = engine().page();
    for (int strip = 0; strip < StripCount; ++strip) {
        const int question = page.StripQuestionTable[static_cast<std::size_t>(strip)];
        const std::string label = question > 0 ? EntryLabel(entries, question) : std::string();
        if (!IsAllNul(label)) {
            EXPECT_TRUE(window().paperView()->strip(strip)->isVisible()) << label << " on a hidden strip";
        }
    }
}

}  // namespace
}  // namespace torvaline
