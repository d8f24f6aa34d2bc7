/*
 * Checks the conditions that decide whether a question is asked. The first group tests single
 * entries: each takes the test value so far and gives a new one, leaves it alone, or is void. The
 * second group loads whole questions and asks for their location, where the entries are joined
 * into one verdict: ask, go to another label, or skip, which is an empty text. Answers come from
 * the store, and some entries also change the flow or the save command, so the tests look at that
 * state too.
 */
#include "questionnaire/flow/conditions.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/flow/question_locations.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_caches.h"

namespace torvaline {
namespace {

// Name and value are padded or cut to eight characters, so with the kind and the operator an entry
// has 1 + 8 + 1 + 8 = 18 characters. A longer value would lose its end, closing quote included.
ConditionEntry entry(char kind, const std::string& name, char op, const std::string& value) {
    return {kind, Left(name + Space(8), 8), op, Left(value + Space(8), 8)};
}
// The 18 characters of an entry in a condition text.
std::string text(char kind, const std::string& name, char op, const std::string& value) {
    const ConditionEntry e = entry(kind, name, op, value);
    return std::string(1, e.kind) + e.name + std::string(1, e.op) + e.value;
}

class ConditionsTest : public testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        askEverySlot();
    }
    // Gives the value alone and drops the void mark, so the test of a void entry calls
    // TestConditionEntry itself.
    long test(const ConditionEntry& e, long previous = 0) { return TestConditionEntry(engine(), e, previous).value; }
};

struct EqualsCase {
    const char* description;
    std::vector<std::pair<std::string, std::string>> answers;
    std::string value;
    long expected;
};

// The value's form decides how it is read: "Y" is one character and so a literal, "YES" is longer
// and names a variable, "12" starts with a digit and is a literal again. Quotes make a longer word
// a literal. A match gives -1 and a mismatch 0.
TEST_F(ConditionsTest, EqualityComparesTheStoredTextWithALiteralOrAnotherAnswer) {
    const std::vector<EqualsCase> cases = {
        {"a one-character value is a literal", {{"ANSIN12", "Y"}}, "Y", -1},
        {"a literal that differs", {{"ANSIN12", "N"}}, "Y", 0},
        {"a longer value names a variable", {{"ANSIN12", "x"}, {"YES", "x"}}, "YES", -1},
        {"...whose answer differs", {{"ANSIN12", "Y"}, {"YES", "x"}}, "YES", 0},
        {"two empty texts of a variable do not match", {}, "YES", 0},
        {"an empty literal matches an empty answer", {}, "", -1},
        {"a status prefix is taken off", {{"ANSIN12", ">*Jones"}}, "\"Jones\"", -1},
        {"a letter answer with a prefix reads empty", {{"ANSIN12", ">B"}}, "B", 0},
        {"an underscore stands for a blank", {{"ANSIN12", ">*A B"}}, "\"A_B\"", -1},
        {"...in the stored text too", {{"ANSIN12", ">*A_B"}}, "\"A B\"", -1},
        {"a quoted question mark matches an unanswered value", {{"ANSIN12", ">*?........?"}}, "\"?\"", -1},
        {"a digit starts a literal", {{"ANSIN12", "12"}}, "12", -1},
        {"MIN30 holds for a short answer", {{"ANSIN12", ">*short"}}, "MIN30", -1},
        {"case counts", {{"ANSIN12", "y"}}, "Y", 0},
    };
    for (const EqualsCase& c : cases) {
        // Drops the answers of the row before, such as the one stored for YES, which would
        // otherwise decide later rows. The slots are then asked again, because the call in SetUp
        // came before the cells were freed.
        engine().store().cells().FreeAll();
        askEverySlot();
        for (const auto& [name, value] : c.answers) answer(name, value);
        EXPECT_EQ(test(entry('*', "ANSIN12", '=', c.value)), c.expected) << c.description;
    }
}

struct OperatorCase {
    std::string stored;
    char op;
    std::string value;
    long expected;
};

// The date rows fix the order of day and month. 02/01/2000 has to come before 1/2/2000, which
// holds for 2 January and 1 February but not when the month is read first. 12 is above 9 as a
// number, though not as text.
TEST_F(ConditionsTest, OtherOperatorsCompareNumbersDatesAndParts) {
    const std::vector<OperatorCase> cases = {
        {"B", 'N', "A", -1},
        {"A", 'N', "A", 0},
        {">*12", '>', "9", -1},
        {">*12", '<', "9", 0},
        {">*abc", '>', "1", 0},
        {">*02/01/2000", '>', "1/1/2000", -1},
        {">*02/01/2000", '<', "1/2/2000", -1},
        {">*02/01/2000", '>', "1/2/2000", 0},
        {">*my house", '?', "\"hous\"", -1},
        {">*my house", '!', "\"hous\"", 0},
        {">*my house", '!', "\"flat\"", -1},
        {"A", 'X', "A", 7},  // an unknown operator leaves the test value as it was
    };
    for (const OperatorCase& c : cases) {
        answer("AMOUNT", c.stored);
        // The value before is 7, which no comparison gives, so a result of 7 can only mean that
        // the entry left it alone.
        EXPECT_EQ(test(entry('*', "AMOUNT", c.op, c.value), 7), c.expected)
            << c.stored << " " << c.op << " " << c.value;
    }
}

TEST_F(ConditionsTest, StoreSearchOperatorsGiveTheSearchResult) {
    answer("ANSIN40", "A");
    // These operators hand on the result of the search, so a hit is 1 here and not the -1 of a
    // comparison.
    EXPECT_EQ(test(entry('*', "ANSIN40", 'E', "A")), 1);
    EXPECT_EQ(test(entry('*', "ANSIN40", 'E', "B")), 0);
    EXPECT_EQ(test(entry('*', "ANSIN40", 'D', "A")), 0);
}

TEST_F(ConditionsTest, SaidWithNothingStoredIsVoid) {
    // The value 5 comes back unchanged, and the void mark tells the caller that this is not a
    // result.
    const ConditionTest outcome = TestConditionEntry(engine(), entry('&', "ANSIN12", '=', "said"), 5);
    EXPECT_TRUE(outcome.isVoid);
    EXPECT_EQ(outcome.value, 5);
}

TEST_F(ConditionsTest, ModMainDropsTheMembersSubNumber) {
    // Members are ten apart, so 35 is member 30 with sub-number 5. The entry moves the current
    // count to 30 as well as giving a test value.
    flow().CurrentCountId = 35;
    EXPECT_EQ(test(entry('*', "MOD", '=', "MAIN"), 1), 0);
    EXPECT_EQ(flow().CurrentCountId, 30);
}

TEST_F(ConditionsTest, ConditionsReadTheCurrentMembersAnswer) {
    // The answer is stored for the member at 20, while the condition names only "_G103". The
    // current count picks the cell, so the same entry fails at 10, where nothing is stored.
    answer(instanced("_G103", 20), ">*Ann");
    flow().CurrentCountId = 20;
    EXPECT_EQ(test(entry('*', "_G103", '=', "\"Ann\"")), -1);
    flow().CurrentCountId = 10;
    EXPECT_EQ(test(entry('*', "_G103", '=', "\"Ann\"")), 0);
}

struct CheckCase {
    const char* name;
    std::string stored;
    const char* value;
    long expected;  // with 9 as the test value before
};

// The sense of 1 depends on the word. For BADCASE and BADEMAIL it means a poor answer, such as a
// name all in capitals, all in small letters or in digits. For SHARES it means that the parts add
// up: 50 + 50 = 100 gives 1, and 50 + 40 = 90 gives 0. An empty or unanswered name is not judged
// and keeps the 9.
TEST_F(ConditionsTest, CheckWordsJudgeTheAnswer) {
    const CheckCase cases[] = {
        {"SURNAME", ">*SMITH", "BADCASE", 1},
        {"SURNAME", ">*smith", "BADCASE", 1},
        {"SURNAME", ">*12345", "BADCASE", 1},
        {"SURNAME", ">*Smith", "BADCASE", 0},
        {"SURNAME", "", "BADCASE", 9},
        {"SURNAME", ">*?........?", "BADCASE", 9},
        {"EMAIL", ">*ann@example.com", "BADEMAIL", 0},
        {"EMAIL", ">*ann.example.com", "BADEMAIL", 1},
        {"SHARES", ">*Ann ~50% Bob ~50%", "SHARES", 1},
        {"SHARES", ">*Ann ~50% Bob ~40%", "SHARES", 0},
    };
    for (const CheckCase& c : cases) {
        answer(c.name, c.stored);
        // For SHARES the entry tests "TTLPTG", and its value names the variable that holds the
        // shares. The other words judge the variable named in the entry.
        const std::string name = std::string(c.value) == "SHARES" ? "TTLPTG" : c.name;
        EXPECT_EQ(test(entry('*', name, '=', c.value), 9), c.expected) << c.name << " " << c.stored;
    }
}

TEST_F(ConditionsTest, AFailedDateCheckBlocksSavingButKeepsTheEditsUnsaved) {
    // Saving starts enabled, so that the failing check below can be seen to turn it off. A passing
    // check must leave it on.
    engine().commands().SetCommandEnabled("save", true);
    session().CurrentQuestion = 1001;
    answer("DOB1", ">*01/02/2000");
    EXPECT_EQ(test(entry('*', "DOB1", '=', "BADDATE")), 0);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));

    answer("DOB1", ">*1/2/2000");  // a short date: always taken as failing
    EXPECT_NE(test(entry('*', "DOB1", '=', "BADDATE")), 0);
    EXPECT_FALSE(engine().commands().IsCommandEnabled("save"));
    EXPECT_EQ(flow().BadDataQuestion, 1001);
    EXPECT_TRUE(engine().commands().UnsavedChanges) << "the edits are not taken for saved";

    answer("DOB1", ">*01/01/2031");
    EXPECT_NE(test(entry('*', "DOB1", '=', "FUTURE")), 0) << "the clock stands at 2026";
    answer("DOB1", "");
    EXPECT_EQ(test(entry('*', "DOB1", '=', "FUTURE")), 0) << "an empty answer never fails a check";
}

TEST_F(ConditionsTest, EditionB1KeepsSavingForItsWillProducts) {
    session().CompanyCode = "b1";
    session().ProductCode = "sw";
    engine().commands().SetCommandEnabled("save", true);
    answer("DOB1", ">*1/2/2000");
    // The same short date still fails the check here. Only the blocking of the save command is
    // left out.
    EXPECT_NE(test(entry('*', "DOB1", '=', "BADDATE")), 0);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
}

TEST_F(ConditionsTest, AScriptEntryRunsItsScriptUnlessConditionScriptsAreOff) {
    useQuestions("question IN2\n", {{"zzAction.scr",
                                     "SCRIPT SETFLG\n    POP STORE FLAG,Y\n"
                                     "SCRIPT TESTAD\n    POP STORE TESTED,Y\n"}});
    engine().sessions().CorporateMode = true;
    session().CurrentQuestion = 7;
    // The script shows its work through the cell it writes. The value 3 passed in must come back,
    // and the current question must be as it was before the script ran.
    const long value = test(entry('*', "SCRIPT", '=', "SETFLG"), 3);
    EXPECT_NE(engine().store().Look("FLAG", "ANY"), "");
    EXPECT_EQ(value, 3) << "the entry sets no test value of its own";
    EXPECT_EQ(session().CurrentQuestion, 7);

    // The flag from the first run is emptied, so a script that ran in spite of the switch would
    // show up below.
    engine().store().Write("FLAG", "");
    engine().scripts().ConditionScriptsOff = true;
    test(entry('*', "SCRIPT", '=', "SETFLG"));
    test(entry('*', "SCRIPT", '=', "TESTAD"));
    EXPECT_EQ(engine().store().Look("FLAG", "ANY"), "");
    EXPECT_NE(engine().store().Look("TESTED", "ANY"), "") << "TESTAD runs even then";
}

TEST(ConditionEntries, AnIncompleteTailIsReadWithItsMissingCharactersEmpty) {
    // The index counts from 0, so 1 is the entry after the first 18 characters. Only four
    // characters are left there, and the name is not padded to make up for it.
    const ConditionEntry tail = ReadConditionEntry(std::string(18, 'x') + "&ANS", 1);
    EXPECT_EQ(tail.kind, '&');
    EXPECT_EQ(tail.name, "ANS");
    EXPECT_EQ(tail.op, '\0');
    EXPECT_EQ(tail.value, "");
}

// Here the tests load their questions first and ask every slot afterwards, so this fixture needs
// no set-up of its own.
class LocationVerdictTest : public testing::FlowTest {
protected:
    std::string locate(const std::string& label) { return engine().questionLocations().LocateQuestion(label, 0); }
};

// A condition that holds skips its question, and one that fails lets it be asked. With ANSIN12
// alone at Y, BOTH is still asked because its second test fails, while EITHER is skipped because
// one is enough. A G line after a true test gives a jump to its label in place of the skip. The
// label in a verdict is padded to eight characters.
TEST_F(LocationVerdictTest, ConditionLinesAreSkipConditions) {
    useQuestions(
        "question EMPTY\n"
        "question JUMPS\n cond * ANSIN12 = Y\n cond G OTHER\n"
        "question BOTH\n cond * ANSIN12 = Y\n cond & ANSIN13 = Y\n"
        "question EITHER\n cond * ANSIN12 = Y\n cond o ANSIN13 = Y\n");
    askEverySlot();
    EXPECT_EQ(locate("EMPTY"), "ASKEMPTY   ");
    EXPECT_EQ(engine().questionLocations().CurrentLocationNumber, 1);
    EXPECT_EQ(locate("JUMPS"), "ASKJUMPS   ");
    EXPECT_EQ(locate("NOWHERE"), "No Question Location");

    answer("ANSIN12", "Y");
    EXPECT_EQ(locate("JUMPS"), "GOTOOTHER   ");
    EXPECT_EQ(engine().questionLocations().GotoCount, 1);
    EXPECT_EQ(locate("BOTH"), "ASKBOTH    ");
    EXPECT_EQ(locate("EITHER"), "");
    answer("ANSIN13", "Y");
    EXPECT_EQ(locate("BOTH"), "");
    // The mark set while a question is being located must be cleared again when the verdict is
    // out.
    EXPECT_EQ(flow().LocatingQuestion, 0);
}

TEST_F(LocationVerdictTest, AVoidEntryLeavesItsConnectiveToTheNextTest) {
    // "said" with nothing stored is void: the AND waits for the plain test after it.
    useQuestions("question VOID\n cond * ANSIN12 = Y\n cond & ANSIN14 = said\n cond x ANSIN13 = Y\n");
    askEverySlot();
    answer("ANSIN12", "Y");
    EXPECT_EQ(locate("VOID"), "ASKVOID    ") << "Y AND (ANSIN13 = Y) is false";
    answer("ANSIN13", "Y");
    EXPECT_EQ(locate("VOID"), "");
}

// The L line turns what would be a skip into a question with a ready answer. It gives the code
// SPS, and the preset is the wording of that list entry. When the test before it fails, the
// question is asked with no preset.
TEST_F(LocationVerdictTest, AListPresetAfterATrueTestIsAskedWithThatAnswer) {
    useQuestions("question EXREL1\n cond * ANSIN40 = A\n cond L SPS\n",
                 {{"zzlists.lst", "list RELSHIP 0 Relationships\n    Spouse {SPS}\n    Son {SON}\n"}});
    askEverySlot();
    EXPECT_EQ(locate("EXREL1"), "ASKEXREL1  ");
    EXPECT_EQ(engine().questionLocations().PresetListAnswer, "");
    answer("ANSIN40", "A");
    EXPECT_EQ(locate("EXREL1"), "ASKEXREL1  ") << "the preset resets the running value";
    EXPECT_EQ(engine().questionLocations().PresetListAnswer, "Spouse");
}

TEST_F(LocationVerdictTest, ConditionTextsAreReadOncePerLabel) {
    useQuestions("question ONE\n cond * ANSIN12 = Y\n");
    askEverySlot();
    locate("ONE");
    // The cache key is the label padded to eight characters, so the blanks are part of it.
    EXPECT_EQ(engine().answerCaches().FindLocationCacheText("ONE     "), text('*', "ANSIN12", '=', "Y"));
    EXPECT_EQ(engine().answerCaches().FindLocationCacheNumber("ONE     "), 4) << "the label's position in the index";
    answer("ANSIN12", "Y");
    EXPECT_EQ(locate("ONE"), "") << "the cached condition holds";
    // A cached entry answers in place of the member: its text is walked and its position
    // (the third entry's here) gives the location number.
    engine().answerCaches().ClearLocationCache();
    // ANSIN12 is still Y and would skip the question by its own condition. The empty cached text
    // has no condition, so it is asked. Entries lie 11 apart from position 4, so 26 is the third:
    // (26 - 4) / 11 + 1 = 3.
    engine().answerCaches().AddLocationCacheEntry("ONE     ", "", 4 + 2 * 11);
    EXPECT_EQ(locate("ONE"), "ASKONE     ");
    EXPECT_EQ(engine().questionLocations().CurrentLocationNumber, 3);
}

}  // namespace
}  // namespace torvaline
