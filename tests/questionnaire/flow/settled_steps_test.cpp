// The walk after an answer takes the steps of the last walks that still hold as done: the
// question table, the overview list and the store must come out exactly as a walk of every
// step leaves them. Two engines answer the same random answers, one taking kept steps and one
// walking every step, in editions with windows of 15, 405 and 1,000 positions.
#include "questionnaire/flow/settled_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/flow/rebuild_walk.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// The sample will's member sources with their file names moved to `edition` ("zz.qst" becomes
// "a3.qst"), so that the edition's own rules walk the same interview.
std::vector<KbSource> sampleWillSources(const std::string& edition) {
    const auto folder = std::filesystem::path(TORVALINE_KB_SOURCE_DIR) / "zz" / "data" / "zzDATA.wqB";
    std::vector<KbSource> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string name = entry.path().filename().string();
        if (name.starts_with("zz")) name = edition + name.substr(2);
        sources.emplace_back(name, text);
    }
    return sources;
}

// A long questionnaire whose route turns on its answers: every fifth question branches on its
// answer letter (B jumps two locations on), every seventh location is passed by when the
// question ten before it was answered B, every third asks for text.
std::string branchingQuestionSet(int locations) {
    std::string set;
    for (int k = 1; k <= locations; ++k) {
        const std::string label = k == 1 ? "IN2" : "Q" + std::to_string(k);
        const auto labelOf = [locations](int n) {
            return n >= locations ? std::string("END") : "Q" + std::to_string(n);
        };
        const std::string next = labelOf(k + 1);
        set += "question " + label + "\n variable V" + std::to_string(k) + "\n";
        if (k % 5 == 0)
            set += " item A \"Yes\" " + next + "\n item B \"No\" " + labelOf(k + 3) + "\n";
        else if (k % 3 == 0)
            set += " item * \"Name *x30\" " + next + "\n";
        else
            set += " item A \"Yes\" " + next + "\n item B \"No\" " + next + "\n";
        set += " goto " + next + "\n default ?\n";
        if (k % 7 == 0 && k > 10) set += " cond * V" + std::to_string(k - 10) + " = B\n";
    }
    return set;
}

struct WalkCase {
    std::string edition;
    bool sampleWill;  // else the long branching questionnaire
    std::vector<unsigned> seeds;
};

std::string describe(const WalkCase& c) { return c.edition + (c.sampleWill ? "SampleWill" : "LongBranching"); }

class SettledStepsTest : public EngineTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const WalkCase& c = GetParam();
        useFixture(c.sampleWill ? "kb:zz" : "");
        const std::string product = c.sampleWill ? "wq" : "tq";
        const std::vector<KbSource> sources =
            c.sampleWill ? sampleWillSources(c.edition)
                         : std::vector<KbSource>{{c.edition + ".qst", branchingQuestionSet(160)}};
        BuildKbDataFile(home() / "data", c.edition + "DATA." + product + "B", sources);

        EngineOptions options;
        options.home = home();
        options.configFolder = home().parent_path() / "reference-config";
        options.clock = &referenceClock_;
        reference_ = std::make_unique<Engine>(options);
        reference_->flow().Steps.Enabled = false;
        for (Engine* e : {&engine(), reference_.get()}) {
            UseProduct(*e, c.edition, product);
            e->sessions().CorporateMode = c.sampleWill;  // the sample's condition scripts run
            e->kbTables().InitProductTables();
            e->sessions().QuestionnaireOpen = true;
            e->page().PageDrawSuspended = -1;  // the walk is compared, not the page
        }
        clock().set({2024, 6, 15, 10, 0, 0, 0});
        referenceClock_.set({2024, 6, 15, 10, 0, 0, 0});
    }

    Engine& reference() { return *reference_; }

    // What a walk leaves that the two engines must agree on.
    static std::string walkResult(Engine& e) {
        const QuestionFlow& flow = e.flow();
        const Session& session = e.session();
        std::ostringstream out;
        out << "count " << session.QuestionCount << " first " << session.FirstQuestion << " resume "
            << flow.SectionStartQuestion << " current " << session.CurrentQuestion << " route end " << session.RouteEnd
            << " count id " << flow.CurrentCountId << " person " << e.store().PersonView << " location "
            << e.questionLocations().CurrentLocationNumber << " lock " << flow.LockForwardQuestion << " bad data "
            << flow.BadDataQuestion << "\n";
        for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k)
            out << "overview " << flow.OverviewList[static_cast<std::size_t>(k)] << "\n";
        return out.str();
    }
    static std::string storeText(Engine& e) {
        const StoreCells& cells = e.store().cells();
        std::string text = cells.StoreNames();
        for (int slot = 1; slot <= cells.StoreSize(); ++slot) text += cells.Value(slot) + '\x01';
        return text;
    }
    void expectSame(const std::string& where) {
        ASSERT_EQ(walkResult(engine()), walkResult(reference())) << where;
        ASSERT_TRUE(engine().flow().QuestionEntries == reference().flow().QuestionEntries) << where << ": entries";
        ASSERT_TRUE(engine().flow().QuestionExtras == reference().flow().QuestionExtras) << where << ": extras";
        ASSERT_TRUE(storeText(engine()) == storeText(reference())) << where << ": store";
    }

    // Both engines: `step` with the engine.
    template <class Step>
    void both(Step step) {
        step(engine());
        step(reference());
    }

private:
    ManualClock referenceClock_;
    std::unique_ptr<Engine> reference_;
};

// A random answer for the question at `position`: a letter, a name or a date.
std::string randomAnswer(std::mt19937& random, int step) {
    const int kind = static_cast<int>(random() % 20);
    if (kind < 12) return std::string(1, static_cast<char>('A' + random() % 3));
    if (kind < 17) return ">*Answer " + std::to_string(step);
    return ">*" + std::to_string(10 + random() % 18) + "/0" + std::to_string(1 + random() % 9) + "/" +
           std::to_string(1930 + random() % 94);
}

TEST_P(SettledStepsTest, TheWalkAfterEachRandomAnswerLeavesWhatAWalkOfEveryStepLeaves) {
    for (const unsigned seed : GetParam().seeds) {
        std::mt19937 random(seed);
        both([](Engine& e) {
            e.store().cells().FreeAll();
            e.flow().QuestionEntries.clear();
            e.session().CurrentQuestion = 1;
            RebuildQuestionList(e, "FULL");
        });
        expectSame("seed " + std::to_string(seed) + " first walk");
        for (int step = 1; step <= 60; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " answer " + std::to_string(step);
            const int questions = engine().session().QuestionCount;
            ASSERT_GT(questions, 0) << where;
            const int position = 1 + static_cast<int>(random() % static_cast<unsigned>(questions));
            const std::string value = randomAnswer(random, step);
            const bool full = random() % 10 == 0;
            both([&](Engine& e) {
                const std::string cell = CellNameOfSlot(e, EntrySlotCode(e.flow().QuestionEntries, position));
                if (!IsAllNul(cell)) e.store().Write(cell, value);
                e.session().CurrentQuestion = position;
                RebuildQuestionList(e, full ? "FULL" : "PART");
            });
            expectSame(where + (full ? " (full rebuild)" : ""));
            // The windows left to walk, as the end of each user action walks them.
            for (int window = 0; window < 100 && engine().flow().SectionStartQuestion != 0; ++window)
                both([](Engine& e) { ContinueQuestionRebuild(e); });
            expectSame(where + " and the windows after it");
        }
    }
}

// Between answers other values change, fewer or more than the store keeps as its latest
// changes: those of questions long before the answered one, which the steps after it do not
// read, and now and then one they do.
TEST_P(SettledStepsTest, TheWalkAfterAnswersAmongOtherChangedValuesLeavesWhatAWalkOfEveryStepLeaves) {
    std::mt19937 random(GetParam().seeds.front() + 2000);
    both([](Engine& e) {
        e.store().cells().FreeAll();
        e.flow().QuestionEntries.clear();
        e.session().CurrentQuestion = 1;
        RebuildQuestionList(e, "FULL");
    });
    for (int step = 1; step <= 30; ++step) {
        const std::string where = "answer " + std::to_string(step);
        const int questions = engine().session().QuestionCount;
        ASSERT_GT(questions, 0) << where;
        const int position = 1 + static_cast<int>(random() % static_cast<unsigned>(questions));
        const std::string value = randomAnswer(random, step);
        const int others = static_cast<int>(random() % 40);
        std::vector<std::pair<int, std::string>> writes;
        for (int k = 0; k < others; ++k) {
            const bool read = random() % 8 == 0;
            const int earlier = position > 13 ? position - 12 : 1;
            const int at = read ? 1 + static_cast<int>(random() % static_cast<unsigned>(questions))
                                : 1 + static_cast<int>(random() % static_cast<unsigned>(earlier));
            writes.emplace_back(at, ">*other " + std::to_string(step * 100 + k));
        }
        writes.emplace_back(position, value);
        both([&](Engine& e) {
            for (const auto& [at, text] : writes) {
                const std::string cell = CellNameOfSlot(e, EntrySlotCode(e.flow().QuestionEntries, at));
                if (!IsAllNul(cell)) e.store().Write(cell, text);
            }
            e.session().CurrentQuestion = position;
            RebuildQuestionList(e, "PART");
            for (int window = 0; window < 100 && e.flow().SectionStartQuestion != 0; ++window)
                ContinueQuestionRebuild(e);
        });
        expectSame(where);
    }
}

TEST_P(SettledStepsTest, ARunOfStepsIsTakenWholeOnlyWhileNoneOfItsStepsCouldWalkOtherwise) {
    for (int walk = 1; walk <= 3; ++walk) both([](Engine& e) { RebuildQuestionList(e, "FULL"); });
    const int middle = engine().session().QuestionCount / 3 | 1;
    // The same question answered again and again, as on the page, between answers to early
    // questions whose answers later conditions read, or that take the walk another way.
    struct Given {
        int position;
        std::string value;
    };
    const std::vector<Given> answers = {
        {middle, ">*one"},  {middle, ">*two"}, {middle, ">*three"}, {4, "B"}, {middle, ">*four"}, {11, "B"},
        {middle, ">*five"}, {5, "B"},          {middle, ">*six"},   {4, "A"}, {5, "A"},           {middle, ">*seven"}};
    for (const Given& given : answers) {
        const std::string where = std::to_string(given.position) + " " + given.value;
        both([&](Engine& e) {
            const std::string cell = CellNameOfSlot(e, EntrySlotCode(e.flow().QuestionEntries, given.position));
            if (!IsAllNul(cell)) e.store().Write(cell, given.value);
            e.session().CurrentQuestion = given.position;
            RebuildQuestionList(e, "PART");
        });
        expectSame(where);
        for (int window = 0; window < 100 && engine().flow().SectionStartQuestion != 0; ++window)
            both([](Engine& e) { ContinueQuestionRebuild(e); });
        expectSame(where + " and the windows after it");
    }
    // In the wide windows the steps after the answered question are taken as one run.
    if (!GetParam().sampleWill && RebuildWindowSize(engine()) > 100) {
        EXPECT_GT(engine().flow().Steps.RunsTaken, 0u);
    }
    EXPECT_EQ(reference().flow().Steps.RunsTaken, 0u);
}

TEST_P(SettledStepsTest, AWalkOverAnUnchangedInterviewTakesItsStepsAsDone) {
    // The first walk makes the entries and the second gives them the status letters of the
    // values the first stored: the third finds every entry as it leaves it.
    for (int walk = 1; walk <= 3; ++walk) both([](Engine& e) { RebuildQuestionList(e, "FULL"); });
    const std::uint64_t taken = engine().flow().Steps.StepsTaken;
    both([](Engine& e) { RebuildQuestionList(e, "FULL"); });
    expectSame("fourth walk");
    EXPECT_EQ(reference().flow().Steps.StepsTaken, 0u);
    // The sample's condition scripts keep its steps walked; a questionnaire without them is
    // taken whole but for the first step of each window.
    if (!GetParam().sampleWill) {
        EXPECT_GT(engine().flow().Steps.StepsTaken - taken,
                  static_cast<std::uint64_t>(engine().session().QuestionCount) / 2);
    }
}

// The web service keeps one interview in memory and switches between sessions: a session
// taken back, from memory or from its file, walks as its own answers say, never by the steps
// another session's answers settled.
TEST_P(SettledStepsTest, SessionsSwitchedInAndOutWalkAsTheirOwnAnswersSay) {
    const std::vector<std::string> keys = {"ALPHA1", "BETA2", "GAMMA3"};
    std::mt19937 random(GetParam().seeds.front() + 1000);
    // Each engine's sessions have files of their own.
    const auto keyOf = [&](Engine& e, int session) { return (&e == &reference() ? "R" : "E") + keys[session]; };
    both([](Engine& e) {
        e.store().cells().FreeAll();
        e.flow().QuestionEntries.clear();
        e.session().CurrentQuestion = 1;
        RebuildQuestionList(e, "FULL");
    });
    int served = 0;
    for (int step = 1; step <= 45; ++step) {
        const std::string where = "answer " + std::to_string(step) + " in session " + keys[served];
        if (step % 3 == 0) {
            const int next = (served + 1 + static_cast<int>(random() % 2)) % 3;
            // Every third switch reads the session from its file, as after another process.
            const bool fromFile = random() % 3 == 0;
            both([&](Engine& e) {
                if (fromFile) {
                    ASSERT_TRUE(WriteSessionBinaryFile(e, keyOf(e, served), served + 1));
                    ReadSessionBinaryFile(e, keyOf(e, next), next + 1);
                } else {
                    SwitchWebSession(e, keyOf(e, served), served + 1, keyOf(e, next), next + 1);
                }
                // A session never saved starts empty, and walks from its first question.
                if (e.session().QuestionCount == 0) {
                    e.flow().QuestionEntries.clear();
                    e.session().CurrentQuestion = 1;
                    RebuildQuestionList(e, "FULL");
                }
            });
            served = next;
            expectSame(where + ": switched");
        }
        const int questions = engine().session().QuestionCount;
        ASSERT_GT(questions, 0) << where;
        const int position = 1 + static_cast<int>(random() % static_cast<unsigned>(questions));
        const std::string value = randomAnswer(random, step);
        const bool full = random() % 2 == 0;
        both([&](Engine& e) {
            const std::string cell = CellNameOfSlot(e, EntrySlotCode(e.flow().QuestionEntries, position));
            if (!IsAllNul(cell)) e.store().Write(cell, value);
            e.session().CurrentQuestion = position;
            RebuildQuestionList(e, full ? "FULL" : "PART");
            for (int window = 0; window < 100 && e.flow().SectionStartQuestion != 0; ++window)
                ContinueQuestionRebuild(e);
        });
        expectSame(where);
    }
}

const WalkCase walkCases[] = {
    {"zz", true, {1, 2}}, {"k7", true, {3, 4}},    {"a3", true, {5, 6}}, {"b2", true, {7}},
    {"a7", true, {8}},    {"c2", true, {9}},       {"b4", true, {10}},   {"zz", false, {11, 12}},
    {"k7", false, {13}},  {"a3", false, {14, 15}}, {"b4", false, {16}},
};

INSTANTIATE_TEST_SUITE_P(Editions, SettledStepsTest, ::testing::ValuesIn(walkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& param) { return describe(param.param); });

}  // namespace
}  // namespace torvaline::testing
