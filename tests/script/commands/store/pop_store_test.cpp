/*
 * Runs POP STORE statements through the command runner and reads back what they leave behind. The
 * text before the first comma names the target and the rest is an expression, which may be a
 * literal, a part of a text, a copy of another answer or a cross-reference value. The kind of
 * target decides whether the result goes to an answer, a session value or a grid cell. Expressions
 * that find nothing leave the target as it was, so several tests fill it beforehand.
 */
#include "script/commands/store/pop_store.h"
#include "database/database_access.h"
#include "explorer/status/document_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class PopStoreTest : public CommandTest {
protected:
    std::string pop(const std::string& expression, const std::string& target = "T") {
        run("POP STORE " + target + "," + expression);
        return answerOf(target);
    }
};

TEST_F(PopStoreTest, ExpressionsAndTheValuesTheyStore) {
    struct Case {
        const char* expression;
        const char* stored;
    };
    // Text gets the prefix >*, but a single character is stored bare as a choice letter, and N/A
    // becomes >B. A substring counts from 1, so :3:2 takes CD from ABCDEFGH. A time or a date
    // keeps its colons, and NOSUBSTRING switches cutting off. FormatAsValue cuts to two decimals
    // without rounding, 3.456 to 3.45, and writes no zero before the point.
    const std::vector<Case> cases = {
        {"COMBINE Ann, Bob and Ann, Carl", ">*Ann, Bob and Carl"},
        {"COMBINE Ann", ">*Ann"},
        {"COMBINE Ann and Bob", ">*Ann and Bob"},
        {"\"Yes\"", ">*Yes"},
        {"Y", "Y"},
        {"", ""},
        {"N/A", ">B"},
        {"n/a", ">B"},
        {"Smith", ">*Smith"},
        {"ABCDEFGH:3:2", ">*CD"},
        {"ABCDEFGH:RIGHT:3", ">*FGH"},
        {"12:30", ">*12:30"},
        {"01-02-2003:1:2", ">*01-02-2003:1:2"},
        {"10:30 NOSUBSTRING:1:2", ">*10:30 :1:2"},
        {"7FormatAsValue", ">*7.00"},
        {"12FormatAsValue", ">*12.00"},
        {"0.5FormatAsValue", ">*.50"},
        {"3.456FormatAsValue", ">*3.45"},
        {"-5FormatAsValue", ">*-5.00"},
        {"TRANSLATED(\"Hello\")", ">*Hello"},
        {"TRANSLATED2(Goodbye)", ">*Goodbye"},
        {"\"open", ">*ope"},
    };
    for (const Case& c : cases) {
        // The cases share the target T, so the set-up is repeated to keep one case's answer out of
        // the next.
        SetUp();
        EXPECT_EQ(pop(c.expression), c.stored) << c.expression;
    }
}

TEST_F(PopStoreTest, NameParts) {
    store("FULLNAME", ">*John Paul Smith");
    EXPECT_EQ(pop("(F) FULLNAME"), ">*John");
    EXPECT_EQ(pop("(M) FULLNAME"), ">*Paul");
    EXPECT_EQ(pop("(L) FULLNAME"), ">*Smith");

    store("FULLNAME", ">*John Smith");
    // A name of two words has no middle part and a name of one word no last part. The old answer
    // shows that nothing is written then, not even an empty text.
    answer("T", ">*old");
    EXPECT_EQ(pop("(M) FULLNAME"), ">*old");
    store("FULLNAME", ">*John");
    EXPECT_EQ(pop("(L) FULLNAME"), ">*old");
}

TEST_F(PopStoreTest, CopiesOfOtherAnswers) {
    store("FULLNAME", ">*John Paul Smith");
    // After the A5 byte, ^ takes the first name and & the first name of the second person; without
    // either sign the answer is copied as it is.
    EXPECT_EQ(pop("\xA5^FULLNAME"), ">*John");
    store("COUPLE", ">*John & Mary Smith");
    EXPECT_EQ(pop("\xA5&COUPLE"), ">*Mary");
    store("OTHER", ">*X");
    EXPECT_EQ(pop("\xA5OTHER"), ">*X");  // a one-character copy stays a text answer
    // The copy keeps the form of its source: a bare letter stays bare, while the text X above
    // keeps its prefix despite its length.
    store("LETTER", "A");
    EXPECT_EQ(pop("\xA5LETTER"), "A");

    // The current instance is NextNumber plus ScriptOffset, 2 + 1 = 3. The source is read there
    // and the target G is written at the same instance.
    answer("_GIFT", ">*Ring", 3);
    scripts().ScriptOffset = 1;
    engine().database().NextNumber = 2;
    pop("\xA5_GIFT", "G");
    EXPECT_EQ(answerOf("G", 3), ">*Ring");
}

TEST_F(PopStoreTest, SessionTargetsTakeTheExpressionAsItStands) {
    run("POP STORE -FLAG,1");
    EXPECT_EQ(sessionValue("-FLAG"), "1");
    // Quotes are removed even when they enclose just a part of the value.
    run("POP STORE -NAME,\"Ann\" Smith");
    EXPECT_EQ(sessionValue("-NAME"), "Ann Smith");
    run("POP STORE KSTORE07,seven");
    EXPECT_EQ(sessionValue("KSTORE07"), "seven");

    // In edition d8 this price is written with two decimals, so 12.5 becomes 12.50.
    engine().session().CompanyCode = "d8";
    run("POP STORE -ZPRICE,12.5");
    EXPECT_EQ(sessionValue("-ZPRICE"), "12.50");
}

TEST_F(PopStoreTest, GridTargetsSetOneCell) {
    // The number after the point is 100 times the first index plus the second: 203 is cell 2,3 and
    // 104 is cell 1,4. Setting another cell appends it and keeps those already there.
    pop("x", "GRID.203");
    EXPECT_EQ(answerOf("GRID"), "*>[2,3=x]");
    pop("\"y z\"", "GRID.104");
    EXPECT_EQ(answerOf("GRID"), "*>[2,3=x][1,4=y z]");
}

TEST_F(PopStoreTest, CrossReferenceValues) {
    writeFile("zzcomp.ini", "[System Parameters]\r\n<0,0>Firm Name=Acme & Co\r\n");
    // The file has to be written before this call reads it. The values stay loaded when the
    // edition changes below, where b1 gives the same value in capitals.
    engine().crossReference().AccessCrossReference(2, "zzcomp.ini");
    EXPECT_EQ(pop("<0,0>Firm Name"), ">*Acme & Co");
    answer("T", ">*kept");
    EXPECT_EQ(pop("<0,0>Missing"), ">*kept");
    engine().session().CompanyCode = "b1";
    EXPECT_EQ(pop("<0,0>Firm Name"), ">*ACME & CO");
}

TEST_F(PopStoreTest, StatusKeyLetterAndPresentationParameters) {
    // The keys get the letters a to d, so position 3 with length 1 yields c, stored as the bare
    // capital C.
    for (int key = 1; key <= 4; ++key)
        engine().status().Keys[static_cast<std::size_t>(key)].Letter = std::string(1, static_cast<char>('a' + key - 1));
    EXPECT_EQ(pop("STATKEY:3:1"), "C");
    run("POP STORE UVRAPAR2,blue");
    // The numbers in the names start at 1 and the array at 0, so UVRAPAR2 lands in element 1. The
    // value is kept as an ordinary answer as well.
    EXPECT_EQ(scripts().Settings.PresentationParameters[1], "blue");
    EXPECT_EQ(answerOf("UVRAPAR2"), ">*blue");
}

TEST_F(PopStoreTest, AStatementWithoutACommaIsReported) {
    run("POP STORE NOTHING");
    EXPECT_EQ(boxes(),
              "Script Error: POP STORE needs a store name, a comma and a value.\r\nScript Line: POP STORE NOTHING\n");
    // Called directly, the function also tells its caller of the fault through its result.
    EXPECT_FALSE(PopStore(engine(), "NOTHING"));
}

TEST_F(PopStoreTest, MissingStatusAnswersAreFilledInEditionA4) {
    store("ANSIN26M", ">*x");
    // The first call, made before the edition is a4, must write nothing; the same call under a4
    // fills both answers with B.
    FillMissingStatusAnswers(engine());
    EXPECT_EQ(answerOf("ANSIN24"), "");
    engine().session().CompanyCode = "a4";
    FillMissingStatusAnswers(engine());
    EXPECT_EQ(answerOf("ANSIN24"), "B");
    EXPECT_EQ(answerOf("ANSIN24A"), "B");
}

}  // namespace
}  // namespace torvaline::testing
