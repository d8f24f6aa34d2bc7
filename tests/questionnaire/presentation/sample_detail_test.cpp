// The sample will's assets grid, documents column question and signed declaration, asked
// when the practice keeps the original will.
#include <gmock/gmock.h>

#include "platform/printing/recording_canvas.h"
#include "presentation_fixture.h"

namespace torvaline::testing {
namespace {

// Two answers set up the route on which the tested questions are asked. Each step then builds one
// question on strip 1 and reads the page or presentation state it left, so the checks must come
// before the next build.
class SampleDetailQuestions : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useSampleWill({{instanced("WISHPLC", 0), "A"}, {instanced("GIFTS", 0), "B"}});
    }
    int build(const std::string& label) {
        const int question = questionNumber(label);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns int.
        EXPECT_GT(question, 0) << label;
        // The canvas keeps adding calls, so those of the previous question are dropped first.
        page().Quest(1).picture->calls.clear();
        buildDrawn(question);
        return question;
    }
};

TEST_F(SampleDetailQuestions, TheAssetsDocumentsAndDeclarationAreAskedAndLaidOut) {
    const std::vector<std::string> asked = labels();
    for (const char* label : {"WPAS1", "WPDH0", "WPDH1", "WPDH2", "WPDH3", "WPDEC"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), label), asked.end()) << label;

    build("WPAS1");
    const GridCells& grid = page().GridCellTable[1];
    EXPECT_EQ(grid.Kind, "Standard Table");
    EXPECT_EQ(grid.Heading, "The client's assets");
    // The first index is the column and the second the row, so [3][5] below is column 3 of the
    // total's row.
    EXPECT_EQ(grid.CellMaxLength[1][2], 30);
    EXPECT_EQ(grid.CellMaxLength[2][4], 10);
    EXPECT_EQ(grid.CellKind[3][2], "DCHECKYN");
    EXPECT_EQ(grid.CellKind[3][4], "DCHECKYN");
    EXPECT_NE(grid.CellKind[3][5], "DCHECKYN") << "the total's row has no Yes/No pair of its own";

    buildNoDraw(questionNumber("WPAS1"));
    EXPECT_EQ(exported().ExportQuestionText, "TABLE");
    EXPECT_THAT(presentation().Grid.Cells[2][5], ::testing::HasSubstr("CTOTAL2"));

    build("WPDH1");
    bool threeColumns = false;
    for (const CanvasCall& call : page().Quest(1).picture->callsOf(CanvasCall::Kind::FilledBox))
        threeColumns |= call.x2 == 3400 + 3 * 1200;
    EXPECT_TRUE(threeColumns);

    build("WPDEC");
    EXPECT_EQ(presentation().StripContentHeight, 3900);
    EXPECT_TRUE(page().SignatureWindow.Loaded);
}

}  // namespace
}  // namespace torvaline::testing
