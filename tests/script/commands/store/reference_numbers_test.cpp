/*
 * Covers the numbers that identify a client: check digits, date codes, running numbers and the
 * references built from them. The first tests call the pure functions with fixed input, and the
 * later ones run script commands that use the same rules on the store, the record and the session.
 * The edition code selects the format, so most cases set it just before the call. Time comes from
 * a settable clock, which makes dated references repeatable.
 */
#include "script/commands/store/reference_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "platform/clock.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/command_test_support.h"
#include "script/script_fixture.h"
#include "session/files/session_state.h"
#include "support/edition_session.h"

namespace torvaline::testing {
namespace {

TEST(CheckDigit, SumsPositionsTimesSetBits) {
    // Positions count from 1 and the bits are those of the character code: 0 is hex 30 with two
    // bits set and 1 is hex 31 with three. The last digit of the sum is the result.
    EXPECT_EQ(CheckDigit("0000001"), "3");  // 2 x (1 + ... + 6) + 3 x 7 = 63
    EXPECT_EQ(CheckDigit("0012346"), "3");  // 93
    EXPECT_EQ(CheckDigit(""), "0");
    // The byte must be read as unsigned. It has eight bits set at position 1, giving 8;
    // sign-extended to 32 bits it would count 32 and give 2.
    EXPECT_EQ(CheckDigit(std::string("\xFF", 1)), "8");
}

TEST(ReferenceDateCode, YearAndMonthLetters) {
    // From 2010 on the first letter stands for the decade, the second for the year within it and
    // the third for the month, each starting at A. March 2024 is B for the second decade, E for
    // year 4 and C for the third month.
    const std::vector<std::pair<DateTime, const char*>> cases = {
        {{2005, 1, 1}, "ZEA"},
        {{2010, 6, 1}, "AAF"},
        {{2019, 12, 1}, "AJL"},
        {{2024, 3, 20}, "BEC"},
    };
    for (const auto& [when, code] : cases) EXPECT_EQ(ReferenceDateCode(when), code) << when.year;
}

TEST(ScrambleReferenceCode, EightCharactersWhateverTheLength) {
    EXPECT_EQ(ScrambleReferenceCode("jsmith").size(), 8u);
    // Short ids are filled up with blanks to eight characters, so an empty id equals eight blanks.
    // Longer ones are cut there, which is why the last check finds two ids with the same code.
    EXPECT_EQ(ScrambleReferenceCode(""), ScrambleReferenceCode("        "));
    EXPECT_EQ(ScrambleReferenceCode("jsmith"), ScrambleReferenceCode("JSMITH"));
    EXPECT_NE(ScrambleReferenceCode("JSMITH"), ScrambleReferenceCode("JSMITI"));
    EXPECT_EQ(ScrambleReferenceCode("ABCDEFGHIJ"), ScrambleReferenceCode("ABCDEFGH"));
}

TEST(RaiseRunningNumber, FormsByEdition) {
    struct Case {
        const char* edition;
        const char* argument;
        const char* value;
        const char* script;
        const char* field;
        const char* reference;  // null: the client reference is left as it is
    };
    // Editions differ in which number becomes the client reference. For zz it is the number before
    // the raise, 41 as 00041, while the field moves on to 42. For b1 the last digit is a check
    // digit: 00123450 loses it, 0012345 rises to 0012346, and the new digit 3 makes 00123463 for
    // both. For e9 the script name sets the width, eight digits in INVN and five otherwise.
    const std::vector<Case> cases = {
        {"zz", "NUM", "41", "", "42", "00041"},
        {"b1", "NUM", "00123450", "", "00123463", "00123463"},
        {"d8", "NUM", "0000000", "", "00000013", "00000013"},
        {"e5", "NUM", "123", "", "124", "W00123001"},
        {"c9", "WILLNUM", "00123458", "", "00123463", "00123463"},
        {"c9", "WILLNUM", "0", "", "00000013", "00000013"},
        {"c9", "OTHER", "99", "", "00000100", "00000100"},
        {"a2", "INTREF", "", "", "0001", nullptr},
        {"a4", "INTREF", "41", "", "0042", nullptr},
        {"b6", "WILLNO", "00123458", "", "00123463", "00123463"},
        {"e9", "INV", "7", "INVN", "8", "00000007"},
        {"e9", "INV", "7", "OTHER", "8", "00007"},
    };
    for (const Case& c : cases) {
        const RaisedNumber raised = RaiseRunningNumber(EditionSession(c.edition), c.argument, c.value, c.script);
        EXPECT_EQ(raised.fieldValue, c.field) << c.edition << " " << c.value;
        EXPECT_EQ(raised.setsClientReference, c.reference != nullptr) << c.edition;
        // A null expectation must not reach the comparison, because comparing a std::string with a
        // null pointer is undefined.
        if (c.reference) {
            EXPECT_EQ(raised.clientReference, c.reference) << c.edition << " " << c.value;
        }
    }
}

class ReferenceCommands : public CommandTest {
protected:
    void atTime(int year, int month, int day, int hour, int minute) { clock().set({year, month, day, hour, minute}); }
};

TEST_F(ReferenceCommands, CreateReferenceFormsByEdition) {
    // The time part is day, hour and minute, 201530, and BEC is the date code of March 2024.
    // Edition b2 writes the full date and time before the user id instead.
    atTime(2024, 3, 20, 15, 30);
    engine().session().UserId = "jsmith";

    engine().session().CompanyCode = "a3";
    engine().session().UserBranch = "LEEDS";
    run("CREATE REFERENCE TMPSTREF");
    EXPECT_EQ(stored("TMPSTREF"), ">*LEEDS-BEC-201530");

    engine().session().CompanyCode = "a8";
    run("CREATE REFERENCE TMPSTREF");
    EXPECT_EQ(stored("TMPSTREF"), ">*" + ScrambleReferenceCode("jsmith") + "-BEC-201530");

    engine().session().CompanyCode = "b9";
    writeFile("b9comp.ini", "[System Parameters]\r\n<0,0>Affiliate Code=AFF7\r\n");
    // The affiliate code comes from the cross-reference file, so it must be loaded before the
    // command runs.
    engine().crossReference().AccessCrossReference(2, "b9comp.ini");
    run("CREATE REFERENCE TMPSTREF");
    EXPECT_EQ(stored("TMPSTREF"), ">*AFF7-BEC-201530");

    engine().session().CompanyCode = "b2";
    run("CREATE REFERENCE TMPSTREF");
    EXPECT_EQ(stored("TMPSTREF"), ">*202403201530_jsmith");

    engine().session().CompanyCode = "zz";
    run("CREATE REFERENCE TMPSTREF");
    EXPECT_EQ(stored("TMPSTREF"), ">*");

    engine().session().CompanyCode = "a7";
    run("CREATE REFERENCE -GUID");
    // Just the length is checked; 34 fits the prefix >* and the 32 hex digits of a GUID without
    // hyphens.
    EXPECT_EQ(stored("-GUID").size(), 34u);
}

TEST_F(ReferenceCommands, TwoReferencesInOneMinuteDiffer) {
    // The last minute of the year is the hardest case: the second reference moves one minute on,
    // so day, month letter and year letter all change with it, from BEL-312359 to BFA-010000.
    atTime(2024, 12, 31, 23, 59);
    engine().session().CompanyCode = "a3";
    engine().session().UserBranch = "B1";
    run("CREATE REFERENCE FIRST");
    run("CREATE REFERENCE SECOND");
    EXPECT_EQ(stored("FIRST"), ">*B1-BEL-312359");
    EXPECT_EQ(stored("SECOND"), ">*B1-BFA-010000");  // the next minute is in the next year
}

TEST_F(ReferenceCommands, AddCheckDigitMakesTheClientReference) {
    store("WILLNO", ">*12345");
    run("ADD CHECK DIGIT WILLNO");
    // The number is filled up with zeros to seven digits before the check digit is worked out,
    // because that digit depends on positions. 12345 becomes 0012345, and the sum 93 gives
    // 00123453.
    EXPECT_EQ(engine().sessions().ClientReference, "0012345" + CheckDigit("0012345"));
    // The store receives the number without the >* prefix it had before.
    EXPECT_EQ(stored("WILLNO"), engine().sessions().ClientReference);
}

TEST_F(ReferenceCommands, SetCommonTakesAStoreText) {
    store("CLIREF", ">*AB123");
    // The A5 byte makes the argument a store name, whose text is taken without its prefix. The
    // literal is split so that the C is not read as part of the hex escape.
    run("SET COMMON \xA5"
        "CLIREF");
    EXPECT_EQ(engine().sessions().ClientReference, "AB123");
    EXPECT_EQ(outcome(), "FAILED=0 SUCCESS=0");
}

TEST_F(ReferenceCommands, IncrementAndSetCommonOnTheRecord) {
    RecordArray& records = engine().database().records;
    (void)records.actionData.set(1, FieldNameAt, "Ref");
    (void)records.actionData.set(1, DataSourceAt, "NUM,A,*");
    (void)records.actionData.set(1, FirstRecordColumn, "41");
    // The row is found by the first item of its data source, NUM, and not by its field name Ref.
    run("INCREMENT NUM");
    EXPECT_EQ(records.value(1), "42");
    EXPECT_EQ(engine().sessions().ClientReference, "00041");
    EXPECT_EQ(records.searchdata[1][SearchValueAt], "41") << "the first condition takes the number before the raise";
    // No row has this source, so the command leaves the field at 42.
    run("INCREMENT OTHER");
    EXPECT_EQ(records.value(1), "42");

    engine().session().CompanyCode = "e5";
    // SET COMMON looks the row up by field name and takes the value as it stands, 42, in the e5
    // form. Nothing is raised.
    run("SET COMMON Ref");
    EXPECT_EQ(engine().sessions().ClientReference, "W00042001");
}

TEST_F(ReferenceCommands, CountersAndOffset) {
    run("INCREMENT COUNTER");
    run("INCREMENT COUNTER");
    EXPECT_EQ(scripts().ScriptCounter, 2);
    run("ZERO COUNTER");
    EXPECT_EQ(scripts().ScriptCounter, 0);

    engine().database().NextNumber = 5;
    run("NEXT OFFSET");
    run("NEXT OFFSET");
    EXPECT_EQ(scripts().ScriptOffset, 2);
    // The instance is NextNumber plus the offset, 5 + 2 = 7.
    EXPECT_EQ(CurrentInstance(engine()), 7);
    run("INCREMENT OFFSET");
    EXPECT_EQ(scripts().ScriptOffset, 3);
    run("NEXT PAGE");
    EXPECT_EQ(scripts().ScriptOffset, 3);

    // At the top of its 16-bit range the counter stays where it is and does not wrap to a negative
    // number.
    scripts().ScriptCounter = INT16_MAX;
    run("INCREMENT COUNTER");
    EXPECT_EQ(scripts().ScriptCounter, INT16_MAX);
}

class OffsetScripts : public ScriptTest {};

TEST_F(OffsetScripts, NextOffsetStepsThroughAGroupAndAFreshRunStartsAgain) {
    // The first statement writes instance 0, the offset moves to 1, and Watch goes to instance 1.
    writeScripts({{"GIFTS", "POP STORE _GIFT,Ring><NEXT OFFSET><POP STORE _GIFT,Watch><INCREMENT COUNTER"}});
    run("GIFTS");
    EXPECT_EQ(stored(StoreCellName("_GIFT", 0)), ">*Ring");
    EXPECT_EQ(stored(StoreCellName("_GIFT", 1)), ">*Watch");
    run("GIFTS");
    // Had the offset carried over, the second run would have written to instance 2. The counter
    // does carry over, so it reaches 2 after two runs.
    EXPECT_EQ(stored(StoreCellName("_GIFT", 2)), "");
    EXPECT_EQ(scripts().ScriptCounter, 2);
}

}  // namespace
}  // namespace torvaline::testing
