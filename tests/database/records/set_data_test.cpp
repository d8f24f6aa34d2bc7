/*
 * Checks how SET DATA turns answers, quoted constants and knowledge-base SQL into record values
 * and search values. A test stores answers with their status prefix, issues SET FIELD or SET
 * SEARCH commands, runs SET DATA and reads the record arrays back. The edition code, the date
 * format and the status keys also shape the result, so they are set before SET DATA runs. The
 * helpers kill earlier definitions first, which keeps the row under test at number 1.
 */
#include "database/records/set_data.h"
#include "explorer/status/document_status.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "questionnaire/page/page_model.h"
#include "script/command_test_support.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline::testing {
namespace {

class SetDataTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        run("SET DATABASE zzdata");
        run("SET TABLE Clients");
    }
    // The value SET DATA gives a field whose data source is `source`.
    std::string valueOf(const std::string& type, const std::string& source) {
        // Without this a second call would add its field below the first one, and row 1 would
        // still show the earlier source.
        run("KILL DEFINITIONS");
        run("SET FIELD F (" + type + ") = " + source);
        run("SET DATA");
        return engine().database().records.value(1);
    }
};

TEST_F(SetDataTest, TranslationListsConvertTheAnswer) {
    answer("NAME", ">*John Smith");
    answer("FORENAME", ">*Ann");
    answer("SURNAME", ">*Jones");
    answer("FLAG", ">*Y");
    answer("UNSET", "?");
    EXPECT_EQ(valueOf("40", "NAME,A,*"), "John Smith");
    // For "John Smith", *s puts the surname first with a comma, *2 takes the second part and *1
    // the first.
    EXPECT_EQ(valueOf("40", "NAME,x,*s"), "Smith, John");
    EXPECT_EQ(valueOf("40", "NAME,x,*2"), "Smith");
    EXPECT_EQ(valueOf("40", "NAME,x,*1"), "John");
    EXPECT_EQ(valueOf("40", "FORENAME,SURNAME"), "Ann Jones");
    // The list holds pairs of status mark and text. FLAG is stored as ">*Y", so the ">" pair gives
    // 1; UNSET is stored as "?" and gets the 0 of the other pair.
    EXPECT_EQ(valueOf("10", "FLAG,>,1,?,0"), "1");
    EXPECT_EQ(valueOf("10", "UNSET,>,1,?,0"), "0");
    EXPECT_EQ(valueOf("10", "NONE,-"), "");
    EXPECT_EQ(valueOf("10", "\"Fixed\",-"), "Fixed");
    EXPECT_EQ(valueOf("40", "<SQL>GETDATE()</SQL>,-"), "<SQL>GETDATE()</SQL>");
}

// An answer's own text is kept whole once its status prefix is gone; the unanswered mark
// of an asked question gives nothing; knowledge-base SQL and quoted texts are no stores.
TEST_F(SetDataTest, AnswersKeepTheirTextAndUnansweredStoresGiveNothing) {
    answer("AMT", ">*>5000");
    answer("NAME", ">*John >Smith");
    answer("FORENAME", ">*Ann");
    answer("SURNAME", ">*?........?");
    EXPECT_EQ(valueOf("40", "AMT,A,*"), ">5000");
    EXPECT_EQ(valueOf("40", "NAME,x,*2"), ">Smith");
    EXPECT_EQ(valueOf("40", "SURNAME,A,*"), "");
    // Only the prefix selects the pair: ">*?........?" starts with ">", so the result is Y and not
    // N, although the text behind the prefix counts as unanswered.
    EXPECT_EQ(valueOf("40", "SURNAME,>,Y,?,N"), "Y");  // a pair's "to" is the knowledge base's text
    EXPECT_EQ(valueOf("60", "FORENAME,SURNAME"), "Ann");
    // With the stores swapped the result is still "Ann", so no joining blank is left on either
    // side of a missing part.
    EXPECT_EQ(valueOf("60", "SURNAME,FORENAME"), "Ann");
    EXPECT_EQ(valueOf("LONG", "<SQL>GETDATE()</SQL>,A"), "<SQL>GETDATE()</SQL>");
    EXPECT_EQ(valueOf("10", "\"Fixed\",A"), "Fixed");
}

TEST_F(SetDataTest, TheXmlMessageOfItsEditionTakesBothSubstitutes) {
    engine().session().CompanyCode = "e1";
    engine().database().settings.DbName = "XMLMESSAGE";
    answer("NOTE", ">*a\\b \"c\" O'Brien");
    // The backslash becomes a comma and each double quote the byte 0x8E, while the apostrophe
    // stays. The literal is split because a hex escape takes in every hex digit after it, and "c"
    // is one.
    EXPECT_EQ(valueOf("40", "NOTE,A,*"),
              "a,b \x8E"
              "c\x8E O'Brien");
}

TEST_F(SetDataTest, DatesJoinTheirDateAndTimeStores) {
    answer("DOB", ">*25/12/1960");
    // The blank that joins date and time is written even when there is no time, so the expected
    // value ends in it.
    EXPECT_EQ(valueOf("DATE/TIME", "DOB"), "25/12/1960 ");
}

// One date and time pair with the edition and DateFormat that decide its written form. An empty
// time is stored as the prefix ">*" alone, and the expected value includes the joining blank that
// may remain.
struct DateCase {
    const char* edition;
    const char* format;
    const char* type;
    const char* date;
    const char* time;
    const char* value;
};

class SetDataDates : public SetDataTest, public ::testing::WithParamInterface<DateCase> {};

// Dates are written in the edition's DateFormat (the first group and a2, a1, a3; TIMESTAMP
// everywhere), else in the short-date form, and times in the long-time form.
TEST_P(SetDataDates, AreWrittenInTheFormOfTheEdition) {
    const DateCase& c = GetParam();
    engine().session().CompanyCode = c.edition;
    engine().database().settings.DateFormat = c.format;
    answer("DOB", std::string(">*") + c.date);
    answer("TOB", std::string(">*") + c.time);
    EXPECT_EQ(valueOf(c.type, "DOB,TOB"), c.value);
}

// Edition zz ignores YYYY-MM-DD for DATE/TIME and gives 25/12/2020, while a9 gives 2020-12-25.
// TIMESTAMP follows the format under zz too, and there one answer supplies both date and time.
// Text that is no real date or time, such as 31/2/2020 with 25:00, passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetDataDates,
    ::testing::Values(DateCase{"zz", "DD/MM/YYYY", "DATE/TIME", "5/1/2020", "9:05", "05/01/2020 09:05:00"},
                      DateCase{"zz", "YYYY-MM-DD", "DATE/TIME", "25/12/2020", "10:15:30", "25/12/2020 10:15:30"},
                      DateCase{"a9", "YYYY-MM-DD", "DATE/TIME", "25/12/2020", "", "2020-12-25 "},
                      DateCase{"a2", "YYYY/MM/DD", "DATE/TIME", "1/2/2021", "23:59", "2021/02/01 23:59:00"},
                      DateCase{"a3", "", "DATE/TIME", "1/2/2021", "", "01/02/2021 "},
                      DateCase{"zz", "YYYY-MM-DD", "TIMESTAMP", "25/12/2020 10:15", "", "2020-12-25 10:15:00"},
                      DateCase{"zz", "DD/MM/YYYY", "DATE/TIME", "unknown", "late", "unknown late"},
                      DateCase{"zz", "DD/MM/YYYY", "DATE/TIME", "31/2/2020", "25:00", "31/2/2020 25:00"}));

TEST_F(SetDataTest, AFieldOfThePreviousAddressReadsTheQuestionAtThePagePosition) {
    answer("PREVADD", ">*1 High Street");
    // Taken straight after the answer is stored, while the last cell position still belongs to
    // PREVADD.
    const int slot = StoreCells::SlotOfPosition(engine().store().LastCellPosition);
    engine().page().FocusedQuestion = 0;
    EXPECT_EQ(valueOf("40", "OLADD,-"), "");  // the page focuses no question
    engine().page().FocusedQuestion = slot;   // entry k of the table asks slot k
    // Remembered so that the last check can prove that reading the address leaves the current
    // question as it was.
    const int current = engine().session().CurrentQuestion;
    EXPECT_EQ(valueOf("40", "OLADD,-"), "1 High Street");
    EXPECT_EQ(valueOf("40", "OL ADD,>,Y"), "Y");
    EXPECT_EQ(engine().session().CurrentQuestion, current);
}

class StatusSearches : public SetDataTest {
protected:
    void SetUp() override {
        SetDataTest::SetUp();
        // An entry's index is also the letter position that counts in a search text. Entry 1 is a
        // "T" key, matched by the TSTAT names, and entries 2 and 3 are "P" keys, matched by the
        // SSTAT names.
        auto& keys = engine().status().Keys;
        keys[1] = {"D", "&Drafted", "", "", "T", "Drafted"};
        keys[2] = {"S", "&Signed", "", "", "P", "Signed"};
        keys[3] = {"R", "&Stored", "", "", "P", "Stored"};
    }
    // The search value SET DATA gives a status field searched for the text `x`.
    std::string searched(const std::string& field, const std::string& x) {
        run("KILL DEFINITIONS");
        // The searches have their own rows, so they are killed separately to make the new one row
        // 1.
        run("KILL SEARCH");
        run("SET SEARCH " + field + ",\"" + x + "\",=");
        run("SET DATA");
        return engine().database().records.searchdata[1][SearchValueAt];
    }
};

TEST_F(StatusSearches, AnAnswerIsTranslatedWithoutItsStatusPrefix) {
    answer("CLSTAT", ">*Drafted");
    run("SET SEARCH TSTAT,CLSTAT,=");
    run("SET DATA");
    EXPECT_EQ(engine().database().records.searchdata[1][SearchValueAt], "D");
    answer("CLSTAT", ">*?........?");
    // The search definition is still in force, so only the answer changes; the "D" of the first
    // run must be replaced by nothing.
    run("SET DATA");
    EXPECT_EQ(engine().database().records.searchdata[1][SearchValueAt], "");
}

TEST_F(StatusSearches, TranslateDescriptionsAndLettersToKeys) {
    EXPECT_EQ(searched("TStatus", "Drafted"), "D");
    EXPECT_EQ(searched("TSTAT", "Signed"), "");  // a "P" key's description
    EXPECT_EQ(searched("TStatus", "DSR"), "D");  // only the "T" key's position counts
    // The small letter at position 1 leaves the "T" key out, so nothing remains to search for.
    EXPECT_EQ(searched("TStatus", "dSR"), "");
    engine().session().CompanyCode = "a3";
    EXPECT_EQ(searched("SStatus", "Signed"), "S");
    // Under a3 the small "d" at position 1 drops out and the capitals at the two "P" positions
    // remain, giving "SR".
    EXPECT_EQ(searched("SSTAT", "dSR"), "SR");
    EXPECT_EQ(searched("sstatus", "All"), "");
    engine().session().CompanyCode = "zz";
    // Under zz every position is kept: "d" is 0x64 and becomes 0xE4, "r" is 0x72 and becomes 0xF2,
    // and the capital S is unchanged.
    EXPECT_EQ(searched("SStatus", "dSr"), "\xE4S\xF2");  // small letters raised by 128
    // Surname is no status field, so the same letters come back as typed.
    EXPECT_EQ(searched("Surname", "dSr"), "dSr");
}

TEST_F(SetDataTest, SearchValuesComeFromTheirSources) {
    answer("WILLNO", ">*1001");
    answer("SURNAME", ">*O'Brien");
    run("SET FIELD WillNumber (LONG) = WILLNO,A,*");
    run("SET SEARCH WillNumber,WILLNO,=");
    run("SET SEARCH Surname,SURNAME,=");
    run("SET SEARCH Stamp,!GETDATE(),=");
    run("SET DATA");
    const Searchdata& s = engine().database().records.searchdata;
    EXPECT_EQ(s[1][SearchValueAt], "1001");
    EXPECT_EQ(s[2][SearchValueAt], "O'Brien");  // bound later: not doubled here
    // A source that starts with an exclamation mark is copied as it stands instead of being looked
    // up as a store.
    EXPECT_EQ(s[3][SearchValueAt], "!GETDATE()");
}

}  // namespace
}  // namespace torvaline::testing
