/*
 * Checks which activities a user is offered: a product table is written for one edition and access
 * level, the list is loaded, and the visible names are compared. listFor carries that path except
 * in the sample edition's test. Session, option and store values are set before the load, because
 * the load works from them as they stand at that moment. Afterwards the tests look at the shared
 * ActivityList: names, catalogue rows, selection and flags. Positions in entries, ListIndex and
 * RowOfEntry count from 0, while ActivityRows counts from 1.
 */
#include "foundation/kb/activity_list.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/system/main_commands.h"
#include "platform/desktop.h"
#include "platform/timers.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {
namespace {

using testing::ProductRow;
using Entries = std::vector<std::string>;

// A small catalogue: the will and codicil for everyone, the power of attorney from level
// 3, a level-2 enquiry, the register, case management and an administrator's maintenance.
const std::vector<ProductRow> practiceRows = {
    {"wq Create/Modify Will", "Questionnaire", "1"},
    {"cq Create/Modify Codicil", "Questionnaire", "1"},
    {"pa Power of Attorney", "Form", "3"},
    {"en Enquiry", "Questionnaire", "2"},
    {"rg Register", "Program", "5"},
    {"cm Case Management", "Program", "6"},
    {"um User Maintenance", "Program", "9"},
};

class ActivityListTest : public testing::ProductIniTest {
protected:
    ActivityList& activity() { return engine().activity(); }

    // The product table must be in place before the load, which builds the list from it. The
    // result is a copy of entries, so a later load does not change a list already held. The extra
    // ini text comes last here but goes before the level in useProducts.
    Entries listFor(const std::string& edition, const std::string& level,
                    const std::vector<ProductRow>& rows = practiceRows, const std::string& more = {}) {
        useProducts(edition, rows, more, level);
        activity().LoadActivityList();
        return activity().entries;
    }
};

TEST_F(ActivityListTest, RowsByAccessLevelAndEdition) {
    struct Case {
        const char* edition;
        const char* level;
        Entries entries;
    };
    // Hold each expected list against the levels in practiceRows, which run 1, 1, 3, 2, 5, 6, 9.
    // For b6 at level 2 the rows at 5 and 6 appear although they are above the user, and the one
    // at 9 does not: that is the "below 8" half of its rule.
    const std::vector<Case> cases = {
        // Every edition without rules of its own: the row's level or above, never level 2 rows.
        {"zz",
         "9",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Register", "Case Management",
          "User Maintenance"}},
        {"zz", "3", {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney"}},
        {"zz", "1", {"Create/Modify Will", "Create/Modify Codicil"}},
        // A level-2 user sees only the level-2 rows.
        {"zz", "2", {"Enquiry"}},
        // The first group never lists case management.
        {"a9",
         "9",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Register", "User Maintenance"}},
        // c3 and b8 hide the register outside the browser.
        {"c3",
         "9",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Case Management", "User Maintenance"}},
        // a8 lists level-2 rows too.
        {"a8",
         "9",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Enquiry", "Register", "Case Management",
          "User Maintenance"}},
        // b1's level-3 users: the archive, case management and the will, and the register
        // by the common rule while it has no file.
        {"b1", "3", {"Create/Modify Will"}},
        // b6 and a4: level-1 users get the will; others rows below 8 or up to their level.
        {"b6", "1", {"Create/Modify Will"}},
        {"a4",
         "6",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Enquiry", "Register",
          "Case Management"}},
        {"b6",
         "2",
         {"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney", "Enquiry", "Register",
          "Case Management"}},
        // c4: the administrator's rows for level 9 only; b4 for everyone.
        {"c4", "9", {"Case Management", "User Maintenance"}},
        {"c4", "6", {}},
        {"b4", "6", {"Case Management"}},
        {"c5", "6", {"Case Management"}},
        // a3 lists rows up to the user's level, level 2 included, and its documents.
        {"a3", "2", {"Enquiry", "------------------------------", "No Documents Listed"}},
    };
    for (const Case& c : cases) {
        useFixture("");
        EXPECT_EQ(listFor(c.edition, c.level), c.entries) << c.edition << " level " << c.level;
    }
}

// A row is kept as code, name and kind in brackets. Entry 2, the third name shown, is
// ActivityRows[3], so RowOfEntry has to add one to its index. The slot after the last entry reads
// as empty, and so does entry -1, the index of an empty selection.
TEST_F(ActivityListTest, EachEntryKeepsItsCatalogueRow) {
    listFor("zz", "3");
    EXPECT_EQ(activity().ActivityRows[1], "wq Create/Modify Will (Questionnaire)");
    EXPECT_EQ(activity().ActivityRows[3], "pa Power of Attorney (Form)");
    EXPECT_EQ(activity().ActivityRows[4], "");
    EXPECT_EQ(activity().RowOfEntry(2), "pa Power of Attorney (Form)");
    EXPECT_EQ(activity().RowOfEntry(-1), "");
}

// The table has a single en row, at the user's own level, and b1 still adds it twice. The
// register's row is at level 5, so for this user b1 does not go by the row level alone.
TEST_F(ActivityListTest, ALevelTwoEnquiryRowOfB1IsListedTwice) {
    engine().sessions().ClientReference = "C12345ABC";
    EXPECT_EQ(listFor("b1", "2"), (Entries{"Create/Modify Will", "Enquiry", "Enquiry", "Register"}));
}

// The register's file is looked for beside the current one: C12345ABC.wq1 leads to C12345ABCrg1,
// with no dot. With that file present a level-3 user gets a level-5 row; the b1 case in the table
// above, with no such file, lists the will alone.
TEST_F(ActivityListTest, B1ListsTheRegisterToLevelThreeWhenTheFileHasOne) {
    engine().session().SourcePath = "files\\";
    engine().session().CurrentFileName = "C12345ABC.wq1";
    writeFile("files/C12345ABCrg1", "H");
    EXPECT_EQ(listFor("b1", "3"), (Entries{"Create/Modify Will", "Register"}));
}

// No client reference is set here, unlike in the test that expects four b1 entries, so index 1
// should not be read against that list.
TEST_F(ActivityListTest, TwoEntriesOfTheCurrentProductSelectTheLaterOne) {
    engine().session().ProductCode = "en";
    listFor("b1", "2");
    EXPECT_EQ(activity().ListIndex, 1);
    EXPECT_EQ(activity().ActivityText, "Enquiry");
}

// For a1 the access list decides, not the row level. Power of Attorney is at level 1 but missing
// from Access6, so a level-6 user does not see it, while Bulk Mail is shown in spite of its level
// 9. It gets in because the load appends BM: to the user's list, as the last check shows.
TEST_F(ActivityListTest, A1UsersSeeTheProductsOfTheirAccessListAndBulkMail) {
    const std::vector<ProductRow> rows = {{"wq Create/Modify Will", "Questionnaire", "1"},
                                          {"cq Create/Modify Codicil", "Questionnaire", "1"},
                                          {"pa Power of Attorney", "Form", "1"},
                                          {"bm Bulk Mail", "Program", "9"}};
    EXPECT_EQ(listFor("a1", "6", rows, "[Product Access]\nAccess6=WQ:CQ:\n"),
              (Entries{"Create/Modify Will", "Create/Modify Codicil", "Bulk Mail"}));
    EXPECT_EQ(activity().ProductAccessLists[6], "WQ:CQ:BM:");
}

// The same wq row appears under three names: data capture at level 3, check or create at level 5,
// access to the edited will at level 7. Level 9 does not see it at all, so a higher level does not
// mean a longer list for a2.
TEST_F(ActivityListTest, A2NamesItsActivitiesByTheUsersLevel) {
    const std::vector<ProductRow> rows = {{"wq Create/Modify Will", "Questionnaire", "3"},
                                          {"as Asset Recording", "Questionnaire", "3"},
                                          {"fp Filing Process", "Process", "3"},
                                          {"cs Client Summary", "Program", "5"}};
    struct Case {
        const char* level;
        const char* okToFile;
        Entries entries;
    };
    const std::vector<Case> cases = {
        {"3", "", {"Will Data Capture", "Asset Data Capture"}},
        {"3", "Y", {"Will Data Capture", "Asset Data Capture", "Filing Process"}},
        {"5", "", {"Check or Create/Modify Will", "Asset Recording", "Client Summary"}},
        {"7", "", {"Access Edited Will"}},
        {"9", "", {"Client Summary"}},
    };
    for (const Case& c : cases) {
        useFixture("");
        // Set after useFixture and before the load, which consults it: at level 3, "Y" is what
        // adds the Filing Process row.
        activity().OkToFile = c.okToFile;
        EXPECT_EQ(listFor("a2", c.level, rows), c.entries) << "level " << c.level << " " << c.okToFile;
    }
}

// Power of Attorney is left out while wq is the current product, although a level-9 user is above
// its level 3. Once ShowAllActivities is set, a fresh load puts it at index 2, where Enquiry stood
// before.
TEST_F(ActivityListTest, A3ListsItsOtherMainProductsOnlyForAProductSwitch) {
    engine().session().ProductCode = "wq";
    EXPECT_EQ(listFor("a3", "9"),
              (Entries{"Create/Modify Will", "Create/Modify Codicil", "Enquiry", "Register", "Case Management",
                       "User Maintenance", "------------------------------", "No Documents Listed"}));
    activity().ShowAllActivities = true;
    activity().LoadActivityList();
    EXPECT_EQ(activity().entries[2], "Power of Attorney");
    // A fixed-pitch font, in which the space-padded columns of the document lines stay aligned.
    EXPECT_EQ(activity().ListFontName, "Courier New");
    EXPECT_EQ(activity().ListWidth, 4600);
}

// The three answers numbered 02 become one line: class, person and date without their ">*" marks,
// the person starting at the tenth character. Number 03 has nothing after its mark and adds no
// line.
TEST_F(ActivityListTest, A3ListsTheInterviewsDocumentsUnderTheProducts) {
    engine().session().CompanyCode = "a3";  // the edition's session table holds the values
    AnswerStore& store = engine().store();
    // Taking the strings by value gives AccessStore named variables to work on, so the calls below
    // can pass plain literals.
    const auto put = [&](std::string name, std::string value) {
        std::string option;
        store.AccessStore(name, value, option);
    };
    put("-DOCC02", ">*Will");
    put("-DOCP02", ">*Smith J");
    put("-DOCD02", ">*01/02/2024");
    put("-DOCC03", ">*");
    const Entries entries = listFor("a3", "1", {{"cq Create/Modify Codicil", "Questionnaire", "1"}});
    EXPECT_EQ(entries,
              (Entries{"Create/Modify Codicil", "------------------------------", "Will     Smith J 01/02/2024"}));
}

// The ending wq2 on the current file's name is what narrows the list. The pa row is at level 1 and
// the user at 9, so the level would not have kept it out.
TEST_F(ActivityListTest, ASecondPersonWillFileOffersOnlyTheWill) {
    engine().session().CurrentFileName = "Smith.wq2";
    EXPECT_EQ(
        listFor("b5", "9", {{"wq Create/Modify Will", "Questionnaire", "1"}, {"pa Power of Attorney", "Form", "1"}}),
        (Entries{"Create/Modify Will"}));
}

// The old text is planted first so that the load has something to clear. Both flags must be down
// again even when there was no row to add; with EventsSuppressed left on, clicks in the list would
// be ignored.
TEST_F(ActivityListTest, AnEmptyTableGivesAnEmptyListWithNothingSelected) {
    activity().ActivityText = "Old";
    EXPECT_EQ(listFor("zz", "9", {}), Entries{});
    EXPECT_EQ(activity().ListIndex, -1);
    EXPECT_EQ(activity().ActivityText, "");
    EXPECT_FALSE(activity().EventsSuppressed);
    EXPECT_FALSE(activity().ActivityListLoading);
}

// Index 2 is pa's place after the will and the codicil. The second load uses the same product
// table, and as no row has the code zq, the selection falls back to index 0 rather than to
// nothing.
TEST_F(ActivityListTest, TheCurrentProductIsSelectedElseTheFirstEntry) {
    engine().session().ProductCode = "pa";
    listFor("zz", "9");
    EXPECT_EQ(activity().ListIndex, 2);
    EXPECT_EQ(activity().ActivityText, "Power of Attorney");
    engine().session().ProductCode = "zq";
    activity().LoadActivityList();
    EXPECT_EQ(activity().ListIndex, 0);
}

// In the access string um and pa are followed by a 1 and wq by a 0, and the first two are listed.
// The level-1 user gets rows at levels 3 and 9, so row levels play no part here. The order is the
// catalogue's, pa before um, not the string's.
TEST_F(ActivityListTest, PerProductSecurityListsTheEnabledProducts) {
    engine().systemOptions().PerProductSecurity = true;
    engine().sessions().ProductAccessString = "um1005pa1003wq0009";
    EXPECT_EQ(listFor("zz", "1"), (Entries{"Power of Attorney", "User Maintenance"}));
}

// Changing ProductCode alone is not what is tested: the commands are checked after a load, which
// brings them into line with the current product. A change of product therefore needs a reload
// before the menu state can be relied on.
TEST_F(ActivityListTest, ThePersonCommandsFollowTheWillProduct) {
    engine().session().ProductCode = "wq";
    listFor("zz", "9");
    EXPECT_TRUE(engine().commands().IsCommandEnabled("person1"));
    engine().session().ProductCode = "pa";
    activity().LoadActivityList();
    EXPECT_FALSE(engine().commands().IsCommandEnabled("person1"));
    EXPECT_FALSE(engine().commands().IsCommandEnabled("person2"));
}

// With a client reference set, b6 gets a separator and a document section that its table case
// above, without one, does not have. The script's name stays in ScriptName after the load, which
// shows that the section came by way of GDLIST.
TEST_F(ActivityListTest, B6ListsTheClientsDocumentsThroughItsScript) {
    engine().sessions().ClientReference = "C12345ABC";
    const Entries entries = listFor("b6", "1");
    EXPECT_EQ(entries, (Entries{"Create/Modify Will", "------------------------------", "No Documents Listed"}));
    EXPECT_EQ(engine().scripts().ScriptName, "GDLIST");
}

// Both clicks are on index 2, Power of Attorney, so the flag alone accounts for the different
// outcome. An accepted click changes the product code, the kind taken from the row and the shown
// text together.
TEST_F(ActivityListTest, AClickMakesTheChosenProductCurrentUnlessEventsAreSuppressed) {
    engine().session().ProductCode = "wq";
    listFor("zz", "9");
    // The desktop and timers are declared before the window that is given them, so they are
    // destroyed after it.
    HeadlessDesktop desktop;
    ManualTimers timers;
    Form1 window(engine(), desktop, timers);
    activity().EventsSuppressed = true;
    window.ActivityClick(2);
    EXPECT_EQ(engine().session().ProductCode, "wq");
    activity().EventsSuppressed = false;
    window.ActivityClick(2);
    EXPECT_EQ(engine().session().ProductCode, "pa");
    EXPECT_EQ(engine().productSettings().ProductKind, FormProduct);
    EXPECT_EQ(activity().ActivityText, "Power of Attorney");
}

// b1 lists a level-2 enquiry twice, so 20 rows would make 40 entries; the list stops at 30. Two
// entries a row puts the second copy of row 15 in the last slot, ActivityRows[30].
TEST_F(ActivityListTest, TheListNeverOutgrowsItsRows) {
    std::vector<ProductRow> rows;
    for (int n = 1; n <= 20; ++n) rows.push_back({"en Enquiry " + std::to_string(n), "Questionnaire", "2"});
    engine().sessions().ClientReference = "C12345ABC";
    EXPECT_EQ(listFor("b1", "2", rows).size(), 30u);
    EXPECT_EQ(activity().ActivityRows[30], "en Enquiry 15 (Questionnaire)");
}

// Here the catalogue comes from the kb:zz fixture instead of rows written by the test, so edition,
// level and product are set by hand before the load.
TEST_F(ActivityListTest, TheSampleEditionListsItsProductsForAPractitioner) {
    useFixture("kb:zz");
    engine().session().CompanyCode = "zz";
    engine().session().AccessLevel = "5";
    engine().session().ProductCode = "wq";
    activity().LoadActivityList();
    EXPECT_EQ(activity().entries, (Entries{"Create/Modify Will", "Create/Modify Codicil", "Power of Attorney",
                                           "LPA Lasting Power of Attorney"}));
    EXPECT_EQ(activity().ActivityText, "Create/Modify Will");
}

}  // namespace
}  // namespace torvaline
