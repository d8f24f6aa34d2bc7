/*
 * Looks up reserved names in the store and checks the text that comes back once the user record,
 * the session, the explorer state or the logon has been filled. A test first puts values into the
 * engine, then calls look(), so an answer reflects the state at the moment of the call, and one
 * test can change the edition or the access level between two lookups. A lookup by reserved name
 * trims, cuts or joins the source value, depending on the name.
 */
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/config/system_options.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

using UserNamesTest = NamesTest;

TEST_F(UserNamesTest, UserAndBranchNamesReadTheUsersRecord) {
    auto& record = engine().scripts().CommandValues.UserRecord;
    record["UserSurname"] = "  Van der Berg ";
    record["UserBranch"] = " NTH ";
    record["BranchAddress2"] = " 12 High Street ";
    record["dbuseraei"] = "AE77";
    session().UserId = "jvdb";
    EXPECT_EQ(look("USERID"), "jvdb");
    // Surname and first name answer with the ">*" mark in front, while the branch answers without
    // it. A leading "@" turns the blanks inside the trimmed value into underscores, so "  Van der
    // Berg " gives ">*Van_der_Berg".
    EXPECT_EQ(look("USERSNAM"), ">*Van der Berg");
    EXPECT_EQ(look("@USERSNAM"), ">*Van_der_Berg");
    EXPECT_EQ(look("USERFNAM"), ">*") << "a value never filled";
    EXPECT_EQ(look("USERBRAN"), "NTH");
    EXPECT_EQ(look("BRANADD2"), " 12 High Street ") << "branch values as kept";
    EXPECT_EQ(look("DBAEID"), "AE77");
}

TEST_F(UserNamesTest, SearchBranchesFollowTheAccessLevelAndEdition) {
    auto& record = engine().scripts().CommandValues.UserRecord;
    record["UserBranch"] = "NTH";
    record["UserAsscBranch"] = "STH";
    struct Case {
        const char* edition;
        const char* level;
        const char* branch;
        const char* associated;
    };
    // In edition zz level 5 still gives the user's own branch and level 6 empties it. In a1 the
    // own branch is empty at level 4 already, and at level 6 the associated one goes as well.
    for (const Case& c : {Case{"zz", "5", "NTH", "STH"}, Case{"zz", "6", "", "STH"}, Case{"a3", "8", "", "STH"},
                          Case{"a1", "4", "", "STH"}, Case{"a1", "6", "", ""}, Case{"a2", "1", "", ""}}) {
        edition(c.edition);
        session().AccessLevel = c.level;
        EXPECT_EQ(look("SEARBRAN"), c.branch) << c.edition << " level " << c.level;
        EXPECT_EQ(look("SEARABRA"), c.associated) << c.edition << " level " << c.level;
    }
}

TEST_F(UserNamesTest, AccessIsTheProductsLevelWhenEachProductHasItsOwn) {
    session().AccessLevel = "4";
    EXPECT_EQ(look("ACCESS"), "4");
    engine().systemOptions().PerProductSecurity = true;
    session().ProductCode = "wq";
    // With per-product security on, the level comes from the access string of the current product:
    // "wq1107" answers "7", although the session still says "4".
    engine().sessions().ProductAccessString = "wq1107";
    EXPECT_EQ(look("ACCESS"), "7");
    engine().scripts().CommandValues.UserRecord["UserBranch"] = "NTH";
    engine().sessions().ProductAccessString = "wq1106";
    EXPECT_EQ(look("SEARBRAN"), "") << "the tests use the product's level too";
}

TEST_F(UserNamesTest, TrackerNamesCutTheirDetailsByEdition) {
    ExplorerState& explorer = engine().explorer().State;
    explorer.TrackerDetails = {" 10234 J WQ ", " admin "};
    explorer.TrackerComments = "  call back  ";
    edition("a3");
    // Edition a3 splits the first detail at its blanks after trimming, so " 10234 J WQ " gives
    // three names one word each; zz returns the same detail in one piece.
    EXPECT_EQ(look("TR_WILNO"), "10234");
    EXPECT_EQ(look("TR_PRSON"), "J");
    EXPECT_EQ(look("TR_PROD"), "WQ");
    EXPECT_EQ(look("TR_DOC"), "");
    edition("zz");
    EXPECT_EQ(look("TR_WILNO"), "10234 J WQ");
    edition("a2");
    EXPECT_EQ(look("TR_DOC"), "J");
    edition("a8x");
    EXPECT_EQ(look("TR_DOC"), "admin");
    EXPECT_EQ(look("TR_USEID"), "admin");
    EXPECT_EQ(look("TR_MEMO"), "call back");
}

TEST_F(UserNamesTest, AnUnknownTrackerNameIsReadAsAnAnswer) {
    write("TR_OTHER", ">*stored");
    EXPECT_EQ(look("TR_OTHER"), ">*stored");
    // No computed name claims this one, so resolve() gives nothing and look() falls back to the
    // stored cell.
    EXPECT_EQ(resolve("TR_OTHER"), std::nullopt);
}

TEST_F(UserNamesTest, SearchFieldsAreMadeSafeForTheQueryText) {
    ExplorerState& explorer = engine().explorer().State;
    explorer.SearchFields[0] = "O'Brien";
    explorer.GeneralSearch = "O'Brien";
    explorer.StatusFilter = "abC";
    // The literal is split because "B" is a hex digit: written in one piece, it would be taken
    // into the \x escape.
    EXPECT_EQ(look("SEARGEN1"),
              "O\x8D"
              "Brien")
        << "no apostrophe reaches the query";
    EXPECT_EQ(look("SEARGEN"), "O'Brien");
    // The small letters come back with 0x80 added, "a" (0x61) as 0xE1, while the capital is left
    // alone.
    EXPECT_EQ(look("SEARSTAT"),
              "\xE1\xE2"
              "C");
}

TEST_F(UserNamesTest, HistoryNamesCutTheChosenRowsKeys) {
    engine().explorer().State.HistoryKey1 = "W1234567BRX";
    engine().explorer().State.HistoryKey2 = "C0000001 J";
    EXPECT_EQ(look("HISTID"), "W1234567");
    // SHOWNUM is characters 3 to 7 of the first key, counted from 1, and SHOWBNCH is characters 9
    // to 11. SHOWPSN is character 10 of the second key, after the blank.
    EXPECT_EQ(look("SHOWNUM"), "23456");
    EXPECT_EQ(look("SHOWBNCH"), "BRX");
    EXPECT_EQ(look("HISTPSN"), "C0000001");
    EXPECT_EQ(look("SHOWID"), "C");
    EXPECT_EQ(look("SHOWPSN"), "J");
}

TEST_F(UserNamesTest, BranchBrokerCodeJoinsTwoAnswers) {
    EXPECT_EQ(look("KOVABCD"), "_/_");
    write("AINBRN", ">*B12");
    write("AINBROK", ">*K 9");
    EXPECT_EQ(look("KOVABCD"), "B12_/_K 9");
    EXPECT_EQ(look("@KOVABCD"), "B12_/_K_9") << "the answers read on the way keep the \"@\" request";
}

TEST_F(UserNamesTest, OtherLogonNamesReadTheDatabaseRecordsField) {
    engine().sessions().Logon.LogonUser = " jvdb ";
    EXPECT_EQ(look("LOG_ID"), "jvdb");
    write("LOG_REF", ">*stored");
    EXPECT_TRUE(store().cells().IsFree(1)) << "a logon name is never stored";
    // The arguments are variables because AccessStore writes the name back: eight characters are
    // "LOG_REF " and the closing blank is dropped too.
    std::string name = "LOG_REF  extra";
    std::string op = "LOOK";
    std::string option;
    EXPECT_EQ(store().AccessStore(name, op, option), "") << "no database record is open";
    EXPECT_EQ(name, "LOG_REF") << "the name is cut to 8 characters";
}

TEST_F(UserNamesTest, ProfileNamesGiveTheirPlaceholdersUntilARecordIsCopiedIn) {
    auto& record = engine().scripts().CommandValues.UserRecord;
    EXPECT_EQ(look("USERCNT"), "No Contact Defined");
    EXPECT_EQ(look("USERCHK1"), "");
    record["UserChk1"] = "  checked  ";
    record["UserTelephone"] = " 555 0101 ";
    EXPECT_EQ(look("USERCHK1"), "checked");
    EXPECT_EQ(look("USERTEL"), " 555 0101 ");
}

}  // namespace
}  // namespace torvaline::testing
