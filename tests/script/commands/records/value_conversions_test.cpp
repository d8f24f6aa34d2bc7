// CONVERT VALUES on answers, and the numeric part and share fraction it uses.
#include "script/commands/records/value_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

TEST(NumericPart, DigitsAndPointsReadAsAWholeNumber) {
    // Signs and grouping commas are skipped and reading stops at the first point, so the first
    // case gives 1234 and "1.2.3" gives 1. A minus is kept, and text without digits gives 0
    // instead of an empty string.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"\xA3"
         "1,234.56",
         "1234"},
        {"-5", "-5"},
        {"", "0"},
        {"abc", "0"},
        {"0.00", "0"},
        {"12", "12"},
        {"1.2.3", "1"},
    };
    for (const auto& [text, part] : cases) EXPECT_EQ(NumericPart(text), part) << text;
}

TEST(PercentAsShare, NumeratorAndDenominatorOfEachForm) {
    struct Case {
        const char* text;
        const char* numerator;
        const char* denominator;
    };
    // Index 0 asks for the numerator and 1 for the denominator. The pairs are not always in lowest
    // terms: 100/40 is 2.5 and appears as 10 over 25, and 66 2/3 gives 1.5 as 10 over 15. Zero
    // gives 1 over 0, and text that is no number gives 0 over 0.
    const std::vector<Case> cases = {
        {"25", "1", "4"},       {"40", "10", "25"}, {"33 1/3", "1", "3"}, {"12 1/2", "1", "8"}, {"16 2/3", "1", "6"},
        {"66 2/3", "10", "15"}, {"3/8", "3", "8"},  {"0", "1", "0"},      {"0 0/0", "0", "0"},  {"x/y", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentAsShare(c.text, 0), c.numerator) << c.text;
        EXPECT_EQ(PercentAsShare(c.text, 1), c.denominator) << c.text;
    }
}

class ConvertValuesTest : public CommandTest {
protected:
    void SetUp() override { CommandTest::SetUp(); }
    // The target holds the source's name; the source is answered `value`.
    std::string convert(const std::string& source, const std::string& value, const std::string& items) {
        // The conversion overwrites -F1 with its result, so the source name has to be put back
        // before every run, also between the cases of one loop.
        store("-F1", ">*" + source);
        if (!value.empty()) answer(source, ">*" + value);
        run("CONVERT VALUES -F1," + items);
        return sessionValue("-F1");
    }
};

TEST_F(ConvertValuesTest, TheCommonForm) {
    struct Case {
        const char* source;
        const char* value;
        const char* items;
        const char* result;
    };
    // A value that matches no item comes back unchanged, as X does. Division rounds to the nearest
    // whole number: 1,234/100 gives 12 and 1,250/100 gives 13. A zero percentage has the
    // denominator 0, which is written as an empty value. The comparisons work on numbers, so 0.00
    // counts as equal to 0.
    const std::vector<Case> cases = {
        {"SEX", "M", "M,1,F,2", "1"},
        {"SEX", "F", "M,1,F,2", "2"},
        {"SEX", "X", "M,1,F,2", "X"},
        {"AMOUNT", "1,234", "*,/100", "12"},
        {"AMOUNT", "1,250", "*,/100", "13"},
        {"PCT", "25", "x,PTG AS SHARE NU", "1"},
        {"PCT", "25", "x,PTG AS SHARE DE", "4"},
        {"PCT", "40", "x,PTG AS SHARE NU", "10"},
        {"PCT", "40", "x,PTG AS SHARE DE", "25"},
        {"PCT", "0", "x,PTG AS SHARE DE", ""},
        {"SUM", "0.00", "<>0,Y,=0,N", "N"},
        {"SUM", "12", "<>0,Y,=0,N", "Y"},
        {"SUM",
         "\xA3"
         "1,5",
         "x,VAL OR NULL", "15"},
        {"NAME", "O'Brien", "x,y", "O'Brien"},
        {"NAME", "Ann?........?", "x,y", "Ann"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert(c.source, c.value, c.items), c.result) << c.source << "=" << c.value << " " << c.items;
}

TEST_F(ConvertValuesTest, DashFirstItemConvertsButWritesNothing) {
    // A written result would read 100; the target still holding the source's name shows that it
    // was left alone.
    EXPECT_EQ(convert("AMOUNT", "1000", "-,/10"), "AMOUNT");
}

TEST_F(ConvertValuesTest, TheCountAndLiteralForms) {
    answer("A", ">*x");
    answer("B", ">*y");
    store("-F1", ">*-");
    // With "-" in the target there is no source name, and the items are pairs of a question and
    // the answer expected of it. Both pairs match here, yet the result is 1, so it is not a plain
    // tally of matches.
    run("CONVERT VALUES -F1,A,x,B,y");
    EXPECT_EQ(sessionValue("-F1"), "1") << "the first pair equal";
    store("-F1", ">*-");
    run("CONVERT VALUES -F1,A,q,B,y");
    EXPECT_EQ(sessionValue("-F1"), "1") << "one pair of two";
    store("-F1", ">*-");
    run("CONVERT VALUES -F1,A,q,B,q");
    EXPECT_EQ(sessionValue("-F1"), "0");
    store("-F1", ">*-");
    run("CONVERT VALUES -F1,\"O'Brien\"");
    EXPECT_EQ(sessionValue("-F1"), "O'Brien");
}

TEST_F(ConvertValuesTest, TooManyItemsOrNoCommaChangeNothing) {
    store("-F1", ">*SEX");
    run("CONVERT VALUES -F1");
    EXPECT_EQ(sessionValue("-F1"), "SEX");
    std::string items;
    // Builds 101 items, each with its leading comma, which is more than the command takes. The
    // single message box expected below covers both runs of this test.
    for (int i = 0; i < 101; ++i) items += ",k" + std::to_string(i);
    run("CONVERT VALUES -F1" + items);
    EXPECT_EQ(sessionValue("-F1"), "SEX");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
}

TEST_F(ConvertValuesTest, TheSourceIsReadAtNextNumberAndTheCaretGroupsInstance) {
    engine().database().NextNumber = 23;
    scripts().ScriptOffset = 100;  // not part of this instance
    // The answer sits at instance 23, the value of NextNumber. Adding ScriptOffset would read at
    // 123 and find no F to convert.
    answer("SEX", ">*F", 23);
    store("-F1", ">*SEX");
    run("CONVERT VALUES -F1,M,1,F,2");
    EXPECT_EQ(sessionValue("-F1"), "2");
    // The answer F at 23 is still there, so a result of 1 can come only from the M at instance 20,
    // which the caret selects.
    answer("SEX", ">*M", 20);
    store("-F1", ">*SEX^");
    run("CONVERT VALUES -F1,M,1,F,2");
    EXPECT_EQ(sessionValue("-F1"), "1");
}

}  // namespace

}  // namespace torvaline::testing
