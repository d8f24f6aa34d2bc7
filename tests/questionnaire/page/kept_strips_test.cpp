// The redraw after an answer builds again only the strips that would change: a strip whose
// answer, question state or place changed is built, any other is kept, and the page then
// stands exactly as a build of every strip leaves it.
#include "questionnaire/page/kept_strips.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/answers/rich_answers.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/session_state.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// Twenty text and choice questions; question 5's text shows question 2's answer.
std::string questionSet() {
    std::string set;
    for (int k = 1; k <= 20; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const std::string next = k == 20 ? "END" : "Q" + std::to_string(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n";
        if (k % 3 == 0) {
            set += " text \"Is question " + std::to_string(k) + " answered?\"\n item A \"Yes\" " + next +
                   "\n item B \"No\" " + next + "\n";
        } else {
            set += " text \"Question " + std::to_string(k) + (k == 5 ? " about $V2 today" : "") +
                   "?\"\n item * \"Name *x30\" " + next + "\n mark \"* \"\n";
        }
        set += " goto " + next + "\n default ?\n";
    }
    return set;
}

// A change made before a redraw and the questions whose strips the redraw then builds.
struct StripChange {
    const char* what;
    std::function<void()> change;
    std::vector<int> built;
};

class KeptStripsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useQuestions(questionSet());
        engine().sessions().QuestionnaireOpen = true;
        rebuild();
        page().VScroll1.Max = session().QuestionCount - 1;
    }
    PageModel& page() { return engine().page(); }

    // The redraw after an answer to question `answered`.
    void rebuildAfterAnswer(int answered) {
        session().CurrentQuestion = answered;
        RebuildQuestionList(engine(), "PART");
    }
    // The questions whose strips the last redraw built.
    std::vector<int> builtQuestions(const std::array<int, StripCount>& before) {
        std::vector<int> built;
        for (int strip = 0; strip < StripCount; ++strip)
            if (page().Quest(strip).Drawings != before[static_cast<std::size_t>(strip)])
                built.push_back(page().StripQuestionTable[static_cast<std::size_t>(strip)]);
        std::sort(built.begin(), built.end());
        return built;
    }
    std::array<int, StripCount> drawings() {
        std::array<int, StripCount> counts{};
        for (int strip = 0; strip < StripCount; ++strip)
            counts[static_cast<std::size_t>(strip)] = page().Quest(strip).Drawings;
        return counts;
    }
    void write(int question, const std::string& value) {
        std::string slot = EntrySlotCode(flow().QuestionEntries, question);
        std::string op = "PLACE";
        std::string option = value;
        engine().store().AccessStore(slot, op, option);
    }

    // Everything the page shows and keeps for its handlers, as text.
    std::string pageState() {
        std::ostringstream out;
        for (int strip = 0; strip < StripCount; ++strip) {
            const QuestStrip& quest = page().Quest(strip);
            out << "strip " << strip << " q" << page().StripQuestionTable[static_cast<std::size_t>(strip)] << " top "
                << quest.Top << " height " << quest.Height << " recorded " << quest.RecordedHeight << " visible "
                << quest.Visible << " tag " << quest.Tag << " marker " << quest.MarkerText << "\n";
            for (const CanvasCall& call : quest.picture->calls)
                out << "  call " << static_cast<int>(call.kind) << " " << call.x << "," << call.y << " " << call.x2
                    << "," << call.y2 << " '" << call.text << "' " << call.colour << " " << call.font.name
                    << call.font.size << call.font.bold << "\n";
            for (int code = strip * 10; code < strip * 10 + 10; ++code) {
                const AnswerBox& box = page().Qtxt(code);
                const StripButton& button = page().StripButtonTable[static_cast<std::size_t>(code)];
                const AnswerPosition& position = page().AnswerPositionTable[static_cast<std::size_t>(code)];
                out << "  box " << code << " " << box.Loaded << box.Visible << " " << box.Left << "," << box.Top << " "
                    << box.Width << "x" << box.Height << " '" << box.Text << "' " << box.Tag << " " << box.Mask << " "
                    << box.TabIndex << " button " << button.Present << " " << button.ListCode << " " << button.Left
                    << " position " << position.Field[0] << " " << position.Field[1] << " " << position.Text << "\n";
            }
        }
        const QuestionPresentation& p = engine().presentation();
        out << "register " << page().AnswerBoxRegister << "\nstops " << page().FocusStopCount;
        for (int stop = 0; stop < page().FocusStopCount; ++stop)
            out << " " << page().FocusStopList[static_cast<std::size_t>(stop)];
        out << "\ndefinition " << p.Definition.OverlayText << " " << p.Definition.ItemCount << " focus "
            << p.FocusElement << " section " << p.LastSectionTitle << " printed " << p.PrintedSectionTitle
            << " current " << session().CurrentQuestion << "\n";
        return out.str();
    }
    // The page as it stands against the page after a build of every strip.
    void expectAsBuiltAnew() {
        const std::string kept = pageState();
        page().Kept().Enabled = false;
        DrawQuestionStrips(engine(), 0);
        page().Kept().Enabled = true;
        session().CurrentQuestion = session().FirstQuestion;
        EXPECT_EQ(kept, pageState());
    }
    // Each change made between two redraws after an answer: the strips the second builds,
    // and the page it leaves.
    void expectChangesBuild(const std::vector<StripChange>& cases) {
        for (const StripChange& test : cases) {
            SCOPED_TRACE(test.what);
            rebuildAfterAnswer(18);
            const auto before = drawings();
            test.change();
            rebuildAfterAnswer(18);
            EXPECT_EQ(builtQuestions(before), test.built);
            expectAsBuiltAnew();
        }
    }
};

TEST_F(KeptStripsTest, AnUnchangedPageBuildsOnlyItsLastStrip) {
    rebuildAfterAnswer(18);
    const auto before = drawings();
    rebuildAfterAnswer(18);
    EXPECT_THAT(builtQuestions(before), ::testing::ElementsAre(15)) << "the last strip of the run is always built";
    expectAsBuiltAnew();
}

TEST_F(KeptStripsTest, TheStripsOfAChangedAnswerStateOrPlaceAreBuiltAndNoOther) {
    const std::vector<StripChange> cases = {
        {"an answer", [this] { write(3, "B"); }, {3, 15}},
        {"a text answer", [this] { write(7, ">*Jones"); }, {7, 15}},
        {"an answer another question's text shows", [this] { write(2, ">*Smith"); }, {2, 5, 15}},
        {"a question's state",
         [this] { SetMid(flow().QuestionEntries, (4 - 1) * QuestionFlow::EntryWidth + 14, "B"); },
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    expectChangesBuild(cases);
}

TEST_F(KeptStripsTest, StripsThatMoveAreBuiltAndTheOthersKept) {
    rebuildAfterAnswer(18);
    // Strips below the screen's work area share one top: a smaller work area moves them.
    page().ScreenWorkHeight = page().Quest(page().FirstStrip).Top + 1800;
    std::vector<int> moved;
    double top = 0;
    for (int k = 0; k < StripCount; ++k) {
        const QuestStrip& quest = page().Quest((page().FirstStrip + k) % StripCount);
        if (quest.Top != top || k == StripCount - 1) moved.push_back(k + 1);
        if (top < page().ScreenWorkHeight) top += quest.RecordedHeight;
    }
    ASSERT_GT(moved.size(), 1u);
    ASSERT_LT(moved.size(), static_cast<std::size_t>(StripCount));
    const auto before = drawings();
    rebuildAfterAnswer(18);
    EXPECT_EQ(builtQuestions(before), moved);
    expectAsBuiltAnew();
}

TEST_F(KeptStripsTest, AStripTypedIntoOrDrawnOnIsBuiltAgain) {
    rebuildAfterAnswer(18);
    const int strip = StripShowing(engine(), 2);
    ASSERT_GE(strip, 0);
    page().Qtxt(strip * 10).Text = "typed, not committed";
    const int other = StripShowing(engine(), 6);
    page().Quest(other).canvas().Line(0, 0, 100, 100, ColourBlack);
    const auto before = drawings();
    rebuildAfterAnswer(18);
    EXPECT_THAT(builtQuestions(before), ::testing::ElementsAre(2, 6, 15));
    expectAsBuiltAnew();
}

TEST_F(KeptStripsTest, AStripWhoseButtonsOrDrawnAnswersWereTouchedIsBuiltAgain) {
    // The last of a strip's ten entries, which a build of these questions leaves empty, and
    // the first, which a choice question's build fills.
    const auto lastEntry = [this](int question) { return StripShowing(engine(), question) * 10 + 9; };
    const auto firstEntry = [this](int question) { return StripShowing(engine(), question) * 10; };
    const std::vector<StripChange> cases = {
        {"a button's caption", [&] { page().StripButtonTable.at(lastEntry(4)).Caption = "X"; }, {4, 15}},
        {"a button's place", [&] { page().StripButtonTable.at(lastEntry(7)).Top = 120; }, {7, 15}},
        {"a drawn answer's place", [&] { page().AnswerPositionTable.at(firstEntry(6)).Field[2] += 15; }, {6, 15}},
        {"a drawn answer's text", [&] { page().AnswerPositionTable.at(lastEntry(9)).Text = "Yes"; }, {9, 15}},
    };
    expectChangesBuild(cases);
}

TEST_F(KeptStripsTest, SettingsTheBuildReadsBuildEveryStrip) {
    rebuildAfterAnswer(18);
    const auto before = drawings();
    engine().presentation().QuestionnaireStyle = 2;
    rebuildAfterAnswer(18);
    EXPECT_EQ(builtQuestions(before).size(), static_cast<std::size_t>(StripCount));
}

// In the first group of editions every strip build reads the system answer ANSYST, which no
// cell holds, from the knowledge base's cross-reference settings: the strips are kept while
// those stand, and built again once they are read anew.
class CrossReferencedKeptStripsTest : public KeptStripsTest {
protected:
    void SetUp() override {
        KeptStripsTest::SetUp();
        useQuestions(questionSet(), {}, "c2");
        engine().sessions().QuestionnaireOpen = true;
        rebuild();
        page().VScroll1.Max = session().QuestionCount - 1;
    }
};

TEST_F(CrossReferencedKeptStripsTest, TheStripsAreKeptUntilTheCrossReferenceSettingsAreReadAgain) {
    rebuildAfterAnswer(18);
    auto before = drawings();
    rebuildAfterAnswer(18);
    EXPECT_THAT(builtQuestions(before), ::testing::ElementsAre(15));
    expectAsBuiltAnew();

    rebuildAfterAnswer(18);
    before = drawings();
    engine().crossReference().AccessCrossReference(2, "comp.ini");
    rebuildAfterAnswer(18);
    EXPECT_EQ(builtQuestions(before).size(), static_cast<std::size_t>(StripCount));
    expectAsBuiltAnew();
}

// In the rich-answer edition a strip build hides the rich box unless it sets the box up over
// the focused question's field: a kept strip hides it again, and the strips of the questions
// the focus leaves and reaches are built.
class RichKeptStripsTest : public KeptStripsTest {
protected:
    void SetUp() override {
        KeptStripsTest::SetUp();
        useFixture("");
        BuildKbDataFile(home() / "data", "a3DATA.epB", {{"a3.qst", questionSet()}});
        UseProduct(engine(), "a3", "ep");
        engine().kbTables().InitProductTables();
        ASSERT_TRUE(RichAnswerEdition(engine()));
        engine().sessions().QuestionnaireOpen = true;
        rebuild();
        page().VScroll1.Max = session().QuestionCount - 1;
    }
};

TEST_F(RichKeptStripsTest, AnAnswerOrAFocusMoveBuildsTheStripsItChangesAndHidesTheRichBoxAsBefore) {
    const std::vector<StripChange> cases = {
        {"an answer", [this] { write(3, "B"); }, {3, 15}},
        {"the focus moved on", [this] { page().FocusedQuestion = 10; }, {9, 10, 15}},
    };
    for (const StripChange& test : cases) {
        SCOPED_TRACE(test.what);
        page().FocusedQuestion = 9;
        rebuildAfterAnswer(18);
        const auto before = drawings();
        test.change();
        page().Entry.Rich.Visible = true;
        rebuildAfterAnswer(18);
        EXPECT_EQ(builtQuestions(before), test.built);
        const bool richShown = page().Entry.Rich.Visible;
        expectAsBuiltAnew();
        EXPECT_FALSE(richShown);
        EXPECT_EQ(richShown, page().Entry.Rich.Visible);
    }
}

}  // namespace
}  // namespace torvaline::testing
