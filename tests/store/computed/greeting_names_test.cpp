/*
 * Covers the names for greetings and the current time, help notes, and answers carried over from
 * earlier responses. Most tests set the clock or fill a list and then read a name through look;
 * resolveExtra asks the extra resolver alone and gives std::nullopt when it declines. The previous
 * responses sit in front of the stored answers in edition a3, so their tests check both what is
 * taken from them and what must go on to the store.
 */
#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/session_values.h"
#include "store/names_fixture.h"
#include "store/parties/beneficiary_lists.h"
#include "store/parties/group_names.h"

namespace torvaline::testing {
namespace {

using GreetingNamesTest = NamesTest;

TEST_F(GreetingNamesTest, GreetingFollowsTheHour) {
    struct Case {
        int hour, minute;
        const char* greeting;
    };
    // The times stand on both sides of each change: noon starts the afternoon and 18:00 the
    // evening.
    for (const Case& c : {Case{0, 0, "Good morning"}, Case{11, 59, "Good morning"}, Case{12, 0, "Good afternoon"},
                          Case{17, 59, "Good afternoon"}, Case{18, 0, "Good evening"}, Case{23, 59, "Good evening"}}) {
        at(2026, 6, 1, c.hour, c.minute);
        EXPECT_EQ(look("GREETING"), c.greeting) << c.hour << ":" << c.minute;
    }
    EXPECT_EQ(resolveExtra("greeting"), std::nullopt) << "compared as written";
}

TEST_F(GreetingNamesTest, NowNamesGiveTheDateAndTimeInTheirLayouts) {
    at(2026, 3, 5, 7, 8, 9);
    struct Case {
        const char* name;
        const char* value;
    };
    // Day, month, hour, minute and second all have one digit here, so a layout that forgets a
    // leading zero shows up at once, while NOWDAY2 must not have one. NOWTIMEP is hour, minute and
    // second followed by "00".
    for (const Case& c :
         {Case{"NOWDAY", "5th"}, Case{"NOWDAY2", ">*5"}, Case{"NOWMONTH", "March"}, Case{"NOWYEAR", "2026"},
          Case{"NOWDATEL", "05-03-2026"}, Case{"NOWDATEO", "05/03/2026"}, Case{"NOWDATES", "2026-03-05"},
          Case{"NOWDATEB", "05-03-2026 07:08:09"}, Case{"NOWDATE", "05032026"}, Case{"NOWMONT3", "Mar"},
          Case{"NOWTIMEL", "07:08:09"}, Case{"NOWTIMEP", "07080900"}, Case{"NOWTIME", "07:08"},
          Case{"NOWTIMES", "07-08"}, Case{"NOWDATEC", "03/26"}}) {
        EXPECT_EQ(look(c.name), c.value) << c.name;
    }
    // In this edition the dashes of NOWDATEL give way to the slashes of NOWDATEO.
    edition("a3");
    EXPECT_EQ(look("NOWDATEL"), look("NOWDATEO"));
}

TEST_F(GreetingNamesTest, NowTimePIsAlwaysEightDigits) {
    // Hour 0 is the risky one: without its leading zeros the value would be shorter than eight
    // digits.
    for (int hour : {0, 9, 23}) {
        at(2026, 12, 31, hour, 5, 7);
        const std::string value = look("NOWTIMEP");
        EXPECT_EQ(value.size(), 8u) << value;
        EXPECT_TRUE(value.ends_with("00")) << value;
    }
}

TEST_F(GreetingNamesTest, NowDateFollowsTheDateFormatWhenOneIsSet) {
    at(2026, 3, 5, 7, 8, 9);
    // With no format set NOWDATE is plain digits, 05032026. A set format applies to NOWDATEB as
    // well, which then also leaves out the seconds.
    engine().database().settings.DateFormat = "DD/MM/YYYY";
    EXPECT_EQ(look("NOWDATE"), "05/03/2026");
    EXPECT_EQ(look("NOWDATEB"), "05/03/2026 07:08");
    engine().database().settings.DateFormat = "d mmm yy";
    EXPECT_EQ(look("NOWDATE"), "5 Mar 26");
}

TEST_F(GreetingNamesTest, AnUnknownNowNameIsNotHandled) {
    write("NOWHERE", ">*stored");
    // An empty text is how this resolver says that it does not know the name, and the read then
    // finds the stored answer.
    EXPECT_EQ(names().ResolveNowVariable("NOWHERE"), "");
    EXPECT_EQ(look("NOWHERE"), ">*stored");
}

// Unlike GREETING, these names match in any case.
TEST_F(GreetingNamesTest, FixedNamesAreComparedInUpperCase) {
    engine().scripts().CommandValues.DirDateText = "01/02/2026 10:00";
    EXPECT_EQ(resolveExtra("pfiledat"), "01/02/2026 10:00");
    engine().sessions().CurrentPerson = 2;
    EXPECT_EQ(look("PFILEPSN"), "2");
}

TEST_F(GreetingNamesTest, HelpNotesAreReadFromTheViewedList) {
    // The list is still empty, so the read shows a notice and gives the bare status prefix.
    EXPECT_EQ(look("HELPG01"), ">*");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Please Note");
    look("HELPG01");
    EXPECT_EQ(ui().shown.size(), 2u) << "the notice comes on every read";
    EXPECT_EQ(ui().mousePointer, 11) << "the busy pointer again after the notice";

    // A reference to the live list, so the entries set here are seen by the reads that follow.
    auto& topics = engine().commands().startup.HelpTopicList;
    topics[0] = "_GUARD";
    topics[1] = "BLDGuardians_are_ITLpeople";
    topics[2] = "_HPsecret";
    // Help numbers count from 1 and the list from 0, so HELPG02 reads topics[1]. The marks BLD and
    // ITL are dropped and underscores become blanks.
    EXPECT_EQ(look("HELPG02"), ">*Guardians are people");
    // An entry that begins with "_HP" is held back and gives the same result as a number with no
    // entry.
    EXPECT_EQ(look("HELPG03"), ">*");
    EXPECT_EQ(look("HELPG99"), ">*");
    // The code is looked up with an underscore in front, and "_GUARD" is in the list, but five
    // characters are too many for a code.
    EXPECT_EQ(look("HELPTGUARD"), "N") << "codes are up to three characters";
    topics[3] = "_GUA";
    EXPECT_EQ(look("HELPTGUA"), "Y");
    // The whole code has to match, so the start of "_GUA" is not enough.
    EXPECT_EQ(look("HELPTGU"), "N");
}

TEST_F(GreetingNamesTest, ItemInstancesAreRoundedInEditionsB2AndA7) {
    write(instanced("_AM30", 40), ">*item forty");
    // With a step of 20, instance 47 is brought to 40, where the answer was written.
    engine().session().InstanceStep = 20;
    edition("b2");
    EXPECT_EQ(look(instanced("_AM30", 47)), ">*item forty");
}

// Gives its tests edition a3 with four earlier answers. Names is one string of ten-character
// entries and Values is numbered from 1 beside it: SPOUSE starts 30 characters in, is the fourth
// entry and so has Values[4]. An entry of another length would shift all names after it.
class PreviousResponsesTest : public NamesTest {
protected:
    void SetUp() override {
        // Runs first, so that nothing it sets can undo the edition and the answers filled in
        // below.
        NamesTest::SetUp();
        edition("a3", "wq");
        PreviousResponseStore& previous = store().sessionValues().PreviousResponses;
        previous.Names = PadTo("ANSY1", 10) + PadTo("_COUNT1", 10) + instanced("_D10", 14005) + PadTo("SPOUSE", 10);
        previous.Values[1] = ">*earlier name";
        previous.Values[2] = ">*3";
        previous.Values[3] = ">*a gift";
        previous.Values[4] = ">*Anne Smith";
    }
};

TEST_F(PreviousResponsesTest, EditionA3ReadsAnswersFromThePreviousResponses) {
    EXPECT_EQ(look("ANSY1"), ">*earlier name");
    // Tells the caller that the value came from the earlier responses and not from the current
    // interview.
    EXPECT_TRUE(names().PreviousResponseValueTaken);
    EXPECT_EQ(look("^SPOUSE"), ">*Anne") << "a \"^\" name is cut at its first blank";
}

TEST_F(PreviousResponsesTest, CountsAndHighGroupInstancesAreNeverTakenFromThem) {
    // The earlier responses hold 3 for this count, so reading 9 shows that the current store was
    // used.
    write("_COUNT1", ">*9");
    EXPECT_EQ(look("_COUNT1"), ">*9");
    EXPECT_EQ(resolveExtra(instanced("_D10", 14005)), std::nullopt);
    // The limit on high group instances belongs to the product: the same name that was declined
    // under "wq" is answered under "pa".
    edition("a3", "pa");
    EXPECT_EQ(resolveExtra(instanced("_D10", 14005)), ">*a gift");
}

TEST_F(PreviousResponsesTest, ANameNotThereGoesOnToTheStore) {
    write("ANSZ9", ">*current");
    EXPECT_EQ(look("ANSZ9"), ">*current");
    // 0 means that no entry matched; entries are numbered from 1, so it cannot be mistaken for
    // one.
    EXPECT_EQ(names().PreviousResponseHit, 0);
}

// For a search op the option holds the text to look for, and the answer is "1" or "0". The match
// ignores the status prefix of the stored value.
TEST_F(PreviousResponsesTest, SearchOpsLookAtThePreviousResponses) {
    std::string name = "SPOUSE";
    std::string op = "NOTNEVER";
    std::string option = "Anne Smith";
    EXPECT_EQ(names().ResolveExtraVariable(name, op, option), -1);
    EXPECT_EQ(names().ResolvedValue, "1");
    option = "Bob";
    // Still handled when nothing matches: the "0" is an answer, so the search does not go on to
    // the store.
    EXPECT_EQ(names().ResolveExtraVariable(name, op, option), -1);
    EXPECT_EQ(names().ResolvedValue, "0");
}

TEST_F(PreviousResponsesTest, BeneficiaryNamesReadTheTablesAtTheScriptOffset) {
    // The digit in the name picks the table and the letter the column. Rows count from 0, so
    // offset 1 is Anne's row and column B is "daughter"; the empty row in front would show an
    // offset that is one too low.
    store().beneficiaries().BeneficiaryList1 = {{"", "", "", "", "", "", "", ""},
                                                {"Anne", "daughter", "50", "", "", "", "", ""}};
    store().beneficiaries().BeneficiaryCounts['C'] = 2;
    engine().scripts().ScriptOffset = 1;
    EXPECT_EQ(look("BENDET1B"), ">*daughter");
    EXPECT_EQ(look("BENDET2A"), ">*") << "the second table is empty";
    EXPECT_EQ(look("BENDET1H"), ">*") << "column H is not read";
    EXPECT_EQ(look("BENNUMC"), ">*2");
    // No count was set for 'M', which gives the bare prefix and not ">*0".
    EXPECT_EQ(look("BENNUMM"), ">*");
}

}  // namespace
}  // namespace torvaline::testing
