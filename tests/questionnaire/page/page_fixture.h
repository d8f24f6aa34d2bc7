// The questionnaire page on an engine of its own, with a strip builder that stands in for
// the strip build: each strip gets the height the test gives its question (600 unless
// said), the question's tag, and, for the current question, its answer fields and the
// field focus as the build gives it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

// The question table's two sections "Client details" from question 1 and "Gifts" from 12;
// an entry: first question 1-5, colour digits 6-8, level 9-10, titles 11-40 and 42-71.
inline void UseTwoOverviewSections(QuestionFlow& flow) {
    const auto entry = [](const std::string& first, const std::string& title) {
        return Right(Space(5) + first, 5) + "020" + "01" + Left(title + Space(30), 30) + Space(31);
    };
    flow.OverviewList[1] = entry("1", "Client details");
    flow.OverviewList[2] = entry("12", "Gifts");
    flow.OverviewCount = 3;
}

struct StripBuildCall {
    int strip = 0, question = 0, focusMode = 0, current = 0;
};

class PageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        // The page's questions are the test's own: with the page closed the question list
        // and the outstanding count leave them alone.
        FillQuestionTable(engine());
        page().BuildStrip = [this](int strip, int question, int, int focusMode, int current, int, int, int) {
            fakeBuild(strip, question, focusMode, current);
        };
    }

    // A questionnaire of `count` questions, the page at its top.
    void questions(int count) {
        engine().session().QuestionCount = count;
        page().VScroll1.Max = count - 1;
        page().VScroll1.Value = 0;
    }

    PageModel& page() { return engine().page(); }
    Session& session() { return engine().session(); }
    int shownBy(int strip) { return page().StripQuestionTable[static_cast<std::size_t>(strip)]; }
    double topOf(int strip) { return page().Quest(strip).Top; }

    // The builds since the last clear, and those of strips drawn plainly (the ring's).
    std::vector<StripBuildCall> builds;
    std::vector<int> plainlyBuilt() {
        std::vector<int> questions;
        for (const StripBuildCall& call : builds)
            if (call.focusMode == 0 && call.current == 0) questions.push_back(call.question);
        return questions;
    }

    std::map<int, double> heights;  // question -> strip height
    std::map<int, int> fields;      // question -> number of answer fields (choices)
    std::map<int, bool> headings;   // question -> a heading alone

private:
    void fakeBuild(int strip, int question, int focusMode, int current) {
        builds.push_back({strip, question, focusMode, current});
        engine().presentation().BuiltStrip = strip;
        PageModel& p = page();
        QuestStrip& quest = p.Quest(strip);
        const bool beyond = question > engine().session().QuestionCount;
        const auto height = heights.find(question);
        quest.Height = beyond ? 1 : (height == heights.end() ? 600 : height->second);
        quest.HeadingOnly = headings.contains(question);
        quest.Tag = std::string(3 - std::min<std::size_t>(3, std::to_string(question).size()), '0') +
                    std::to_string(question) + "AB";
        p.StripQuestionTable[static_cast<std::size_t>(strip)] = question;
        if (current == 0) return;
        p.ClearFocusStops();
        const auto count = fields.find(question);
        for (int k = 0; k < (count == fields.end() ? 2 : count->second); ++k) p.AddFocusStop(strip * 10 + k);
        if (focusMode == 0 || p.FocusEntryMode == 98) return;
        int field = 1;
        if (p.FocusEntryMode == 1) field = p.FocusStopCount;
        if (p.FocusEntryMode == 99) p.FocusEntryMode = 2;
        DrawCurrentQuestionStrip(engine(), field);
    }
};

}  // namespace torvaline::testing
