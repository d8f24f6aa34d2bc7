/*
 * Runs comparison statements through the command fixture and checks the outcome word they leave,
 * SUCCESS or FAILED. A test first puts cells or engine state in place, then runs a statement, then
 * reads the outcome, so the order of those steps matters. The table test builds the fixture again
 * for each row, while the smaller tests change state between statements on purpose. Some
 * statements also write to the store or to a session value, and those results are read back.
 * CompareVersions is called directly as well, and the last test runs a whole script that branches
 * on its comparisons.
 */
#include "script/interpreter/compare_conditions.h"
#include "foundation/system/main_commands.h"

#include <gtest/gtest.h>

#include "database/database_access.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/system/messages.h"
#include "foundation/text/text_codec.h"
#include "script/command_test_support.h"
#include "script/script_fixture.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

// One table row: the cells to put in place, the statement to run and the outcome word expected.
// The what text is printed when the row fails.
struct CompareCase {
    const char* what;
    // Variable code and value; a code written "=NAME" is stored under the name as written
    // (the forms that read a name, not a cell).
    std::vector<std::pair<std::string, std::string>> answers;
    const char* statement;
    const char* outcome;
};

class CompareConditions : public CommandTest {
protected:
    // Stores the answers before running the statement, since the statement reads them. A row
    // without answers tests literals or unanswered names.
    std::string compare(const CompareCase& c) {
        for (const auto& [code, value] : c.answers) {
            // front() needs at least one character, so a row must not give an empty code. With
            // "=OTHER" the equals sign is cut off and the value is stored under OTHER.
            if (code.front() == '=')
                store(code.substr(1), value);
            else
                answer(code, value);
        }
        run(c.statement);
        return outcome();
    }
};

// Stored texts carry the prefix ">*", which is not compared: ">*Smith" equals Smith. The text
// "?........?" counts as unanswered, with or without that prefix.
TEST_F(CompareConditions, TextNumberAndDateComparisons) {
    // Some rows turn on their numbers. COMPARE# succeeds when the left number is at most the right
    // one: 4 and 5 succeed against 5, 6 fails. In 02/03/2000 the day comes first, giving 2 March,
    // which is before 1 April; read month first, it would be the later date and the row would
    // fail. With ?(OTHER),LEN(n) the text after the match counts: "def" follows "c" in "abcdef",
    // so LEN(3) fails and LEN(4) succeeds. PASSWORD rejects "abcabca" for its three a's but takes
    // "aabbcc".
    const std::vector<CompareCase> cases = {
        {"no comma", {{"NAME", ">*Ann"}}, "COMPARE NAME", "FAILED"},
        {"answered name against <>", {{"NAME", ">*Ann"}}, "COMPARE NAME,<>", "SUCCESS"},
        {"unanswered name against <>", {{"NAME", "?........?"}}, "COMPARE NAME,<>", "FAILED"},
        {"unanswered text answer against <>", {{"NAME", ">*?........?"}}, "COMPARE NAME,<>", "FAILED"},
        {"equal texts", {{"NAME", ">*Smith"}}, "COMPARE NAME,Smith", "SUCCESS"},
        {"case matters", {{"NAME", ">*Smith"}}, "COMPARE NAME,smith", "FAILED"},
        {"lower-case compare", {{"NAME", ">*SMITH"}}, "COMPARE_LCASE NAME,smith", "SUCCESS"},
        {"range cuts the left value", {{"NAME", ">*Smith"}}, "COMPARE NAME,Smith,1:3", "FAILED"},
        {"range matches its part", {{"NAME", ">*Smith"}}, "COMPARE NAME,Smi,1:3", "SUCCESS"},
        {"COMPAREC keeps commas", {{"NAME", ">*a,b"}}, "COMPAREC NAME,a,b", "SUCCESS"},
        {"quoted left operand", {}, "COMPARE \"abc\",abc", "SUCCESS"},
        {"quoted right operand", {{"NAME", ">*a b"}}, "COMPARE NAME,\"a b\"", "SUCCESS"},
        {"right operand from the store", {{"A", ">*x"}, {"B", ">*x"}}, "COMPARE A,?B", "SUCCESS"},
        {"instance in parentheses", {}, "COMPARE G(2),X", "FAILED"},
        {"number: equal", {{"A", ">*5"}}, "COMPARE# A,5", "SUCCESS"},
        {"number: left greater", {{"A", ">*6"}}, "COMPARE# A,5", "FAILED"},
        {"number: left less", {{"A", ">*4"}}, "COMPARE# A,5", "SUCCESS"},
        {"greater number", {{"A", ">*12"}}, "COMPAREG A,9", "SUCCESS"},
        {"less number", {{"A", ">*12"}}, "COMPAREL A,9", "FAILED"},
        {"later date", {{"D", ">*02/01/2000"}}, "COMPAREG D,01/01/2000", "SUCCESS"},
        {"date read day first", {{"D", ">*02/03/2000"}}, "COMPAREL D,01/04/2000", "SUCCESS"},
        {"no later date", {{"D", ">*31/12/1999"}}, "COMPAREG D,01/01/2000", "FAILED"},
        {"unreadable date", {{"D", ">*31/12"}}, "COMPAREG D,01/01/2000", "FAILED"},
        {"length at least", {{"NAME", ">*Ann"}}, "COMPARE NAME,LEN(3)", "SUCCESS"},
        {"length short", {{"NAME", ">*An"}}, "COMPARE NAME,LEN(3)", "FAILED"},
        {"text in the left value", {{"NAME", ">*abcdef"}, {"=OTHER", ">*cd"}}, "COMPARE NAME,?(OTHER)", "SUCCESS"},
        {"text not in the left value", {{"NAME", ">*abcdef"}, {"=OTHER", ">*x"}}, "COMPARE NAME,?(OTHER)", "FAILED"},
        {"unanswered other in an answer", {{"NAME", ">*abc"}}, "COMPARE NAME,?(OTHER)", "SUCCESS"},
        {"unanswered other, answer excludes it", {{"NAME", ">*abc"}}, "COMPARE NAME,!(OTHER)", "FAILED"},
        {"both empty", {}, "COMPARE NAME,?(OTHER)", "FAILED"},
        {"both empty, excluded", {}, "COMPARE NAME,!(OTHER)", "SUCCESS"},
        {"tail long enough", {{"NAME", ">*abcdef"}, {"=OTHER", ">*c"}}, "COMPARE NAME,?(OTHER),LEN(3)", "FAILED"},
        {"tail short", {{"NAME", ">*abcdef"}, {"=OTHER", ">*c"}}, "COMPARE NAME,?(OTHER),LEN(4)", "SUCCESS"},
        {"password with a character three times", {{"PIN", ">*abcabca"}}, "COMPARE PIN,PASSWORD", "FAILED"},
        {"password with pairs", {{"PIN", ">*aabbcc"}}, "COMPARE PIN,PASSWORD", "SUCCESS"},
        {"valid date", {{"DOB", "01/02/2020"}}, "COMPARE DOB,BADDATE", "SUCCESS"},
        {"invalid date", {{"DOB", "45/13/2020"}}, "COMPARE DOB,BADDATE", "FAILED"},
        {"date in the future", {{"DOB", "01/02/2099"}}, "COMPARE DOB,CHKDATE", "FAILED"},
        {"past date", {{"DOB", "01/02/2020"}}, "COMPARE DOB,CHKDATE", "SUCCESS"},
    };
    for (const CompareCase& c : cases) {
        // Starts each row from a new fixture. Without it NAME or OTHER from an earlier row would
        // still be stored, and the rows for unanswered names would compare leftovers. The
        // framework has already called SetUp() once, so it must bear being called repeatedly.
        SetUp();
        EXPECT_EQ(compare(c), c.outcome) << c.what << ": " << c.statement;
    }
}

// The third argument of answer() is the instance. X in cell 2 and Y in cell 3 differ, so reading
// the wrong cell changes the outcome.
TEST_F(CompareConditions, InstancedNamesReadTheirGroupCell) {
    answer("G", ">*X", 2);
    run("COMPARE G(2),X");
    EXPECT_EQ(outcome(), "SUCCESS");

    answer("G", ">*Y", 3);
    // A name without parentheses takes its instance from ScriptOffset plus NextNumber: 1 + 2 = 3,
    // the cell that holds Y.
    scripts().ScriptOffset = 1;
    engine().database().NextNumber = 2;
    run("COMPARE G,Y");
    EXPECT_EQ(outcome(), "SUCCESS");
}

// The plus sign joins the two texts with one space between them, so ">*John" and ">*Smith" compare
// as "John Smith".
TEST_F(CompareConditions, JoinedNamesCompareBothAnswers) {
    store("FIRST", ">*John");
    store("LAST", ">*Smith");
    run("COMPARE FIRST+LAST,John Smith");
    EXPECT_EQ(outcome(), "SUCCESS");
}

// COMPAREI succeeds when the right text occurs anywhere in the left one, and case counts: "John"
// contains "oh" but not "OH".
TEST_F(CompareConditions, InStringLooksForTheRightText) {
    store("NAME", ">*John");
    run("COMPAREI NAME,oh");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("COMPAREI NAME,OH");
    EXPECT_EQ(outcome(), "FAILED");
}

// Both status strings contain a capital B, so its mere presence does not decide. In "aBcb" the
// first b of either case is the capital; in "abcB" a small b comes first and the comparison fails.
TEST_F(CompareConditions, StatusLetterMustHaveTheCaseWritten) {
    engine().session().StatusString = "aBcb";
    run("COMPARE STATUS,B");
    EXPECT_EQ(outcome(), "SUCCESS");
    engine().session().StatusString = "abcB";
    run("COMPARE STATUS,B");
    EXPECT_EQ(outcome(), "FAILED");
}

// These left words are not read as cell names. STATUSKEY looks for the letter in UserStatusKeys,
// MODULUS checks the number held in the cell named on the right, JET looks at the database
// settings, and SAVEREQUIRED looks at UnsavedChanges.
TEST_F(CompareConditions, SpecialLeftWords) {
    engine().status().UserStatusKeys = "ABC";
    run("COMPARE STATUSKEY,B");
    EXPECT_EQ(outcome(), "SUCCESS");
    run("COMPARE STATUSKEY,X");
    EXPECT_EQ(outcome(), "FAILED");

    store("IDNO", ">*8001015009087");
    run("COMPARE MODULUS,IDNO");
    EXPECT_EQ(outcome(), "SUCCESS");
    // Differs from the number before it in the last digit alone, so that digit turns the outcome.
    store("IDNO", ">*8001015009088");
    run("COMPARE MODULUS,IDNO");
    EXPECT_EQ(outcome(), "FAILED");

    engine().database().settings.Environment = DatabaseEnvironment::Odbc;
    run("COMPARE JET,1");
    EXPECT_EQ(outcome(), "FAILED");
    // Environment is still Odbc here, so JetOnly is enough by itself to make the comparison
    // succeed.
    engine().database().settings.JetOnly = true;
    run("COMPARE JET,1");
    EXPECT_EQ(outcome(), "SUCCESS");

    engine().commands().UnsavedChanges = true;
    run("COMPARE SAVEREQUIRED,1");
    EXPECT_EQ(outcome(), "SUCCESS");
}

// A holds the encoded text and B the plain one. They compare equal because DECRYPTED(B) brings
// both to the same form before the comparison.
TEST_F(CompareConditions, DecryptedOperandIsTheStoredTextEncoded) {
    store("B", ">*secret");
    answer("A", ">*" + EncodeStoredText(engine().session(), "secret", 1, 0));
    run("COMPARE A,DECRYPTED(B)");
    EXPECT_EQ(outcome(), "SUCCESS");
}

TEST_F(CompareConditions, CouncilTakesAZeroAmountAsUnanswered) {
    answer("AMT", ">*0.00");
    run("COMPARE AMT,<>");
    EXPECT_EQ(outcome(), "SUCCESS");
    // The cell stays as it was, so the company type alone makes 0.00 count as unanswered.
    engine().session().CompanyType = "council";
    run("COMPARE AMT,<>");
    EXPECT_EQ(outcome(), "FAILED");
}

// This comparison also writes: for this company and product the answer A is replaced by ">B" in
// the store, and the test against <> then fails. A caller cannot assume that COMPARE leaves its
// operand alone.
TEST_F(CompareConditions, OldWillNumberLetterBecomesNotApplicable) {
    engine().session().CompanyCode = "b1";
    engine().session().ProductCode = "sw";
    answer("WILLNO", "A");
    run("COMPARE WILLNO,<>");
    EXPECT_EQ(outcome(), "FAILED");
    EXPECT_EQ(stored("WILLNO"), ">B");
}

// The current question, 3, is unlike FirstQuestion, 7, so a position that was moved and not put
// back would show. The second statement has no comma and fails, which covers the failing way out
// too.
TEST_F(CompareConditions, CurrentQuestionIsGivenBack) {
    engine().session().CurrentQuestion = 3;
    engine().session().QuestionCount = 10;
    engine().session().FirstQuestion = 7;
    answer("NAME", ">*Ann");
    run("COMPARE NAME,Ann");
    EXPECT_EQ(engine().session().CurrentQuestion, 3);
    run("COMPARE NAME");
    EXPECT_EQ(engine().session().CurrentQuestion, 3);
}

// Each dotted part is compared as a number: 3 is less than 10, although as text "3" would sort
// after "10". A missing part counts as zero, so 1.0 equals 1. Extra spaces between the versions
// are accepted, while a single version, a version of 0 and one of 40000 give ERROR.
TEST(CompareVersions, VersionsCompareNumberByNumber) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1.2.3 1.2.10", "LESSTHAN"},
        {"1.10 2.0", "LESSTHAN"},
        {"2.0 1.10", "GREATERTHAN"},
        {"1.2 1.2", "EQUALS"},
        {"1.0 1", "EQUALS"},
        {"3 2", "GREATERTHAN"},
        {"1.2", "ERROR"},
        {"0 1", "ERROR"},
        {"40000 1", "ERROR"},
        {"1.2  1.3", "LESSTHAN"},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(CompareVersions(text), result) << text;
}

// The result word goes to the session value -vResult, which a later statement can read.
TEST_F(CompareConditions, VersionCompareWritesTheResultToASessionValue) {
    run("VERSION COMPARE 1.2.3 1.2.10");
    EXPECT_EQ(sessionValue("-vResult"), "LESSTHAN");
}

// The number is padded with zeros to the width after the comma and written back with its prefix:
// 42 at width 6 becomes 000042.
TEST_F(CompareConditions, CheckValidReferencePadsShortNumbers) {
    store("REF", ">*42");
    run("CHECK VALID REFERENCE REF,6");
    EXPECT_EQ(stored("REF"), ">*000042");
    EXPECT_EQ(outcome(), "SUCCESS");
    EXPECT_TRUE(scripts().PopulationDone) << "the record data were taken into the store again";

    // An empty reference is padded and stored as well, yet the outcome is FAILED. FAILED therefore
    // does not mean that the cell was left unchanged.
    store("EMPTY", "");
    run("CHECK VALID REFERENCE $EMPTY,6");
    EXPECT_EQ(stored("EMPTY"), ">*000000");
    EXPECT_EQ(outcome(), "FAILED");

    // Without a width after the name, nine digits are refused.
    store("BIG", ">*123456789");
    run("CHECK VALID REFERENCE BIG");
    EXPECT_EQ(outcome(), "FAILED");
}

// Built on ScriptTest, because whole scripts are run here by their id instead of single
// statements.
class CompareScripts : public ScriptTest {};

TEST_F(CompareScripts, AScriptBranchesOnItsConditions) {
    // The pair "><" separates statements, so the body needs no brackets at its two ends. The "{"
    // marks enclose a quoted value and are not stored.
    writeScripts({{"BRANCH",
                   "POP STORE NAME,Ann><COMPARE NAME,Ann><IF SUCCESS><POP STORE MATCHED,yes><END IF"
                   "><COMPARE NAME,Bob><IF SUCCESS><POP STORE WRONG,yes><END IF"
                   "><COMPARE# AGE,17><IF NOT FAILED><POP STORE MINOR,{Y{><POP STORE NOTE,{a minor{><END IF"}});
    // The script reads its names from the cells of instance 0, so AGE must be stored there before
    // the run. With 16 against 17, COMPARE# succeeds and the IF NOT FAILED block runs.
    store(StoreCellName("AGE", 0), ">*16");
    run("BRANCH");
    EXPECT_EQ(stored(StoreCellName("MATCHED", 0)), ">*yes");
    // The first comparison succeeded, so an outcome carried over into the second IF would have
    // stored yes here.
    EXPECT_EQ(stored(StoreCellName("WRONG", 0)), "");
    EXPECT_EQ(stored(StoreCellName("MINOR", 0)), "Y");  // one character: stored bare, quoted or not
    EXPECT_EQ(stored(StoreCellName("NOTE", 0)), ">*a minor");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvaline::testing
