#include "store/files/questionnaire_reconcile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using Cells = std::vector<std::pair<std::string, int>>;

std::string namesOf(const Cells& cells) {
    std::string names;
    for (const auto& [code, instance] : cells) {
        std::string cell = code;
        cell.resize(8, ' ');
        names += cell + (instance < 0 ? std::string("  ") : EncodeNumber2(instance));
    }
    return names;
}

std::vector<int> instancesOf(const std::string& names) {
    std::vector<int> instances;
    for (std::size_t at = 0; at < names.size(); at += 10) instances.push_back(DecodeNumber2(names.substr(at + 8, 2)));
    return instances;
}

class ReconcileTest : public testing::EngineTest {
protected:
    std::string reconcile(const std::string& edition, const Cells& cells, int stepBefore = 10) {
        engine().session().CompanyCode = edition;
        step() = stepBefore;
        return ReconcileQuestionnaire(engine(), namesOf(cells));
    }
    int& step() { return engine().session().InstanceStep; }
};

TEST_F(ReconcileTest, BlankCellsBecomeFreeCells) {
    const std::string names = reconcile("zz", {{"ANSIN12", -1}});
    EXPECT_EQ(ReconcileQuestionnaire(engine(), names + std::string(10, ' ')), names + std::string(10, '\0'));
}

TEST_F(ReconcileTest, StepComesFromTheFirstPairOfItemsOneStepApart) {
    struct Case {
        std::string edition;
        Cells cells;
        int stepBefore;
        int step;
    };
    const std::vector<Case> cases = {
        {"zz", {{"ANSIN12", -1}}, 20, 20},                              // no group cells: as the edition set it
        {"a1", {{"_G103", 20}, {"_G103", 40}}, 20, 10},                 // always 10
        {"c3", {{"_G103", 20}, {"_G103", 40}}, 10, 20},                 // step 20 allowed
        {"d9", {{"_G103", 20}, {"_G103", 40}}, 10, 20},                 // the second group too
        {"zz", {{"_G103", 20}, {"_G103", 40}}, 10, 10},                 // elsewhere it stays
        {"c3", {{"_G103", 40}, {"_G103", 10}, {"_G103", 20}}, 20, 10},  // sorted: 10 and 20 decide
        {"zz", {{"_COUNT", 10}, {"_COUNT", 20}}, 20, 20},               // "_COUNT" is no group cell
    };
    for (const Case& c : cases) {
        reconcile(c.edition, c.cells, c.stepBefore);
        EXPECT_EQ(step(), c.step) << c.edition << " " << c.cells.size();
    }
}

TEST_F(ReconcileTest, EditionA5TakesItsStepFromTheHeaderWord) {
    engine().interviewFiles().HeaderWord = "HD4";
    reconcile("a5", {{"_G103", 10}, {"_G103", 20}});
    EXPECT_EQ(step(), 20);
    engine().interviewFiles().HeaderWord = "HD3";
    reconcile("a5", {{"_G103", 20}, {"_G103", 40}});
    EXPECT_EQ(step(), 10);
}

TEST_F(ReconcileTest, MoreItemsOfOneCodeThanTheStepAllowsAreReported) {
    Cells eleven;
    for (int item = 0; item < 11; ++item) eleven.push_back({"_G103", 10 + 10 * item});
    reconcile("zz", eleven);
    EXPECT_TRUE(ui().shown.empty());
    Cells twelve = eleven;
    twelve.push_back({"_G103", 120});
    reconcile("zz", twelve);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Important Note: Distribution");
    EXPECT_EQ(ui().shown[0].buttons, 64);
    engine().scripts().ScriptAbort = true;
    reconcile("zz", twelve);
    EXPECT_EQ(ui().shown.size(), 1u);
}

TEST_F(ReconcileTest, EditionE6MovesAFileOfStepTwentyToStepTen) {
    const std::string names = reconcile("e6", {{"_G103", 20}, {"_G104", 40}, {"_COUNT", 425}, {"ANSIN12", -1}}, 20);
    EXPECT_EQ(step(), 10);
    const std::vector<int> instances = instancesOf(names);
    EXPECT_EQ(instances[0], 10);
    EXPECT_EQ(instances[1], 20);
    EXPECT_EQ(instances[2], 415);
    EXPECT_EQ(names.substr(38, 2), "  ");  // cells that are no group cells keep their instance
}

TEST_F(ReconcileTest, EditionE6LeavesTheWholeFileWhenOneCellIsOffTheStep) {
    const Cells cells = {{"_G103", 20}, {"_G104", 30}};
    const std::string names = reconcile("e6", cells, 20);
    EXPECT_EQ(names, namesOf(cells));
    EXPECT_EQ(step(), 20);
}

TEST_F(ReconcileTest, EditionE6RoundsALoneInstanceEndingIn32DownToItsHundred) {
    const std::string names = reconcile("e6", {{"_G103", 132}}, 20);
    EXPECT_EQ(instancesOf(names)[0], 50);
}

}  // namespace
}  // namespace torvaline
