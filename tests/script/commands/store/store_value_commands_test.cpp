/*
 * Checks the commands that convert, swap, copy, compare, rename, count and format store values.
 * Most tests write a value, run one statement as script text and read back the value or the
 * outcome. A value may begin with a two-character prefix such as ">*" or ">A", and much of what is
 * checked is whether that prefix stays in place while the text behind it changes. COPY DATA has to
 * run before COMPARE DATA and PUSH DATA, which work against the copy it takes. Some tests go below
 * the commands to the raw cells, where an eight-character name is followed by a two-character
 * instance number.
 */
#include "script/commands/store/store_value_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "script/command_test_support.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

class StoreValueCommands : public CommandTest {
protected:
    // Gives the tests the raw cells, for what the commands do not show: a name's position, its
    // instance number, or a cell freed by hand.
    StoreCells& cells() { return engine().store().cells(); }
};

TEST(WithThousandsCommas, GroupsOfThreeFromTheRight) {
    EXPECT_EQ(WithThousandsCommas("1234567"), "1,234,567");
    EXPECT_EQ(WithThousandsCommas("1234"), "1,234");
    EXPECT_EQ(WithThousandsCommas("123"), "123");
    // A length that divides by three must not produce a comma in front of the first group.
    EXPECT_EQ(WithThousandsCommas("123456"), "123,456");
    EXPECT_EQ(WithThousandsCommas(""), "");
}

TEST_F(StoreValueCommands, ConvertToCommaAndToWords) {
    store("AMOUNT", ">*1234567");
    run("CONVERT TO COMMA AMOUNT");
    EXPECT_EQ(stored("AMOUNT"), ">*1,234,567");
    // The blanks around the number are dropped, so they neither count in the grouping nor come
    // back in the result.
    store("AMOUNT", ">* 1234 ");
    run("CONVERT TO COMMA AMOUNT");
    EXPECT_EQ(stored("AMOUNT"), ">*1,234");

    store("HEADCNT", ">*21");
    run("CONVERT TO WORDS HEADCNT");
    EXPECT_EQ(stored("HEADCNT"), ">*Twenty one");
    // Text that is no number leaves an empty answer with its prefix, not the old text.
    store("HEADCNT", ">*lots");
    run("CONVERT TO WORDS HEADCNT");
    EXPECT_EQ(stored("HEADCNT"), ">*");
}

TEST_F(StoreValueCommands, ConversionsSeeTheWholeQuestionTableAndGiveTheQuestionBack) {
    store("AMOUNT", ">*1000");
    // The amount is the ninth and last question, beyond the current one.
    AccessQuestionTable(engine(), 100, "");
    // Entries are 14 characters long, so the ninth begins at 8 * 14 + 1 = 113. Cells are ten
    // characters long, so a position of 21 gives 21 / 10 + 1 = slot 3, which is written as a
    // three-character code.
    SetMid(engine().flow().QuestionEntries, 8 * 14 + 1, *EncodeNumber3(cells().Find("AMOUNT") / 10 + 1));
    engine().session().QuestionCount = 9;
    engine().session().CurrentQuestion = 2;
    run("CONVERT TO COMMA AMOUNT");
    EXPECT_EQ(engine().store().Look("AMOUNT", "ANY"), ">*1,000");
    // The conversion has to reach question nine, yet the current question must still be 2
    // afterwards, or the script would go on from another place.
    EXPECT_EQ(engine().session().CurrentQuestion, 2);
}

TEST_F(StoreValueCommands, SwapDataExchangesTextsOrWholeValues) {
    store("FIRST", ">*Ann");
    store("SECOND", ">ABob");
    // Both values carry a prefix, so only the texts behind them change places: ">*" stays with
    // FIRST and ">A" with SECOND.
    run("SWAP DATA FIRST,SECOND");
    EXPECT_EQ(stored("FIRST"), ">*Bob");
    EXPECT_EQ(stored("SECOND"), ">AAnn");

    store("LETTER", "A");
    // "A" has no prefix to keep, so the two values are exchanged whole, ">*" included. With a
    // missing name nothing moves at all.
    run("SWAP DATA FIRST,LETTER");
    EXPECT_EQ(stored("FIRST"), "A");
    EXPECT_EQ(stored("LETTER"), ">*Bob");

    run("SWAP DATA FIRST,MISSING");
    EXPECT_EQ(stored("FIRST"), "A");
}

TEST_F(StoreValueCommands, CopyPushAndCompareData) {
    store("NAME", ">*Ann");
    store("TOWN", ">*Leeds");
    store("AGE", ">*40");
    run("COPY DATA");
    // The comma parts two lists that are compared pair by pair, by position: the same names in
    // another order fail, and so does a statement without the comma.
    run("COMPARE DATA NAME TOWN AGE,NAME TOWN AGE");
    EXPECT_EQ(outcome(), "SUCCESS");

    store("TOWN", ">*York");
    run("COMPARE DATA NAME TOWN AGE,NAME TOWN AGE");
    EXPECT_EQ(outcome(), "FAILED");
    run("COMPARE DATA NAME TOWN AGE,NAME AGE TOWN");
    EXPECT_EQ(outcome(), "FAILED");
    run("COMPARE DATA NAME TOWN AGE NAME TOWN AGE");
    EXPECT_EQ(outcome(), "FAILED");

    // PUSH DATA brings the copied value back over the changed one, so ">*York" becomes ">*Leeds"
    // and the comparison succeeds again.
    run("PUSH DATA TOWN");
    EXPECT_EQ(stored("TOWN"), ">*Leeds");
    run("COMPARE DATA NAME TOWN AGE,NAME TOWN AGE");
    EXPECT_EQ(outcome(), "SUCCESS");
}

TEST_F(StoreValueCommands, PushDataNeedsTheNameInBothStores) {
    store("ONLYOLD", ">*old");
    run("COPY DATA");
    run("PUSH DATA ONLYOLD");
    EXPECT_EQ(stored("ONLYOLD"), ">*old");
    // The name is padded to the eight characters of a cell. Once its cell is freed, the name is
    // left only in the copy, and PUSH DATA does not create it again.
    cells().FreeCell(StoreCells::SlotOfPosition(cells().Find("ONLYOLD ")));
    run("PUSH DATA ONLYOLD");
    EXPECT_EQ(stored("ONLYOLD"), "");
}

TEST_F(StoreValueCommands, PushDataKeepsTheInstanceOfAGroupMember) {
    answer("_GIFT", ">*Ring", 3);
    run("COPY DATA");
    answer("_GIFT", ">*Watch", 3);
    run("PUSH DATA _GIFT");
    EXPECT_EQ(answerOf("_GIFT", 3), ">*Ring");
    // Characters 9 and 10 of the cell hold the instance number; if the push lost it, the ring
    // would no longer be the answer of gift 3.
    EXPECT_EQ(Mid(cells().Cell(StoreCells::SlotOfPosition(cells().Find("_GIFT   "))), 9, 2), EncodeNumber2(3));
}

TEST_F(StoreValueCommands, NamesAreFoundOnlyAtACellStart) {
    store("ANSIN12", ">*inner");
    // "NSIN12" occurs inside the cell of ANSIN12, one character in. A plain text search would
    // match there and rename the wrong answer.
    run("CHANGE STORE NSIN12,RENAMED");
    EXPECT_EQ(stored("ANSIN12"), ">*inner");
    EXPECT_EQ(stored("RENAMED"), "");

    run("CHANGE STORE ANSIN12,RENAMED");
    EXPECT_EQ(stored("RENAMED"), ">*inner");
    EXPECT_EQ(stored("ANSIN12"), "");

    store("NSIN12", ">*outer");
    run("SWAP DATA NSIN1,RENAMED");  // "NSIN1" is no whole code: nothing is swapped
    EXPECT_EQ(stored("RENAMED"), ">*inner");
}

TEST_F(StoreValueCommands, CountExistsTestsTheInstanceNumber) {
    answer("_GIFT", ">*Ring", 4);
    store("N", ">*4");
    run("COUNT EXISTS N");
    EXPECT_EQ(outcome(), "SUCCESS");
    // Only instance 4 was written, so 5 fails, while 0 succeeds although no gift was written under
    // that number.
    store("N", ">*5");
    run("COUNT EXISTS N");
    EXPECT_EQ(outcome(), "FAILED");
    store("N", ">*0");
    run("COUNT EXISTS N");
    EXPECT_EQ(outcome(), "SUCCESS");
}

TEST_F(StoreValueCommands, FormatStoreAlignsTheAmount) {
    store("FEE", ">*1500");
    // Only the first comma parts the name from the mask; the others belong to the mask. "1,500.00"
    // has 8 characters and the mask 12, so four blanks go in front. Without a mask the value stays
    // as it is.
    run("FORMAT STORE FEE,9,999,999.99");
    EXPECT_EQ(stored("FEE"), ">*    1,500.00");
    run("FORMAT STORE FEE");
    EXPECT_EQ(stored("FEE"), ">*    1,500.00");

    store("FEE", ">*123456");
    // 123456 has more digits than "999.99" can take. The value is kept, not cut, and this is the
    // only statement of the test that shows a box.
    run("FORMAT STORE FEE,999.99");
    EXPECT_EQ(stored("FEE"), ">*123456");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
}

}  // namespace
}  // namespace torvaline::testing
