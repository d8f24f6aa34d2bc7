/*
 * Writes an edition's product rows with useProducts, has the catalogue load them, and compares the
 * one-based arrays that the load fills. The INI text, the user's level and the switches on the
 * company or system options must be in place before LoadProductTable or LoadFormList runs. The
 * arrays outlive a load, so tests that load twice show what is emptied and what is carried over.
 * The table-driven tests call useFixture before each case, so that one case does not colour the
 * next.
 */
#include "foundation/config/product_catalogue.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/system_options.h"
#include "foundation/product_ini_fixture.h"

namespace torvaline {
namespace {

using testing::ProductRow;

class ProductCatalogueTest : public testing::ProductIniTest {
protected:
    // Asks the engine again on each call instead of keeping a reference, so a test that calls
    // useFixture halfway reads the catalogue belonging to the current fixture.
    ProductCatalogue& catalogue() { return engine().catalogue(); }
};

TEST_F(ProductCatalogueTest, TheTableStopsAtTheFirstRowWithoutProductAndType) {
    // The third row is empty in all three columns and ends the table, so pa in the fourth is never
    // reached and row 4 reads back as empty.
    useProducts("zz", {{"wq Create/Modify Will", "Questionnaire", "1"},
                       {"cq Create/Modify Codicil", "Questionnaire", "1"},
                       {"", "", ""},
                       {"pa Power of Attorney", "Form", "1"}});
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], "wq Create/Modify Will (Questionnaire)");
    EXPECT_EQ(catalogue().ProductRows[2], "cq Create/Modify Codicil (Questionnaire)");
    for (int n = 3; n <= ProductCatalogue::RowCount; ++n) EXPECT_EQ(catalogue().ProductRows[n], "") << n;
}

TEST_F(ProductCatalogueTest, ARowWithOnlyATypeDoesNotEndTheTable) {
    // A row's text is its product, a space and its type in brackets, so an empty product leaves "
    // (Form)" with its leading space. The table ends only where product and type are both empty; a
    // test of the product alone would lose the codicil in row 2.
    useProducts("zz", {{"", "Form", ""}, {"cq Create/Modify Codicil", "Questionnaire", ""}});
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], " (Form)");
    EXPECT_EQ(catalogue().ProductRows[2], "cq Create/Modify Codicil (Questionnaire)");
}

TEST_F(ProductCatalogueTest, RowsCarryTheirColumnsAndALowerCaseCode) {
    // The extra lines carry the row number at the end of their key, so "Product Title1" belongs to
    // row 1. Only the code is put in lower case: "WQ Create/Modify Will" becomes "wq Create/Modify
    // Will".
    useProducts("zz", {{"WQ Create/Modify Will", "Questionnaire", "1"}},
                "Product Title1=Last Will\nFile Possible1=0\nPrint Enabled1=No\n");
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], "wq Create/Modify Will (Questionnaire)");
    EXPECT_EQ(catalogue().ProductTitles[1], "Last Will");
    EXPECT_EQ(catalogue().ProductAccessLevels[1], "1");
    EXPECT_EQ(catalogue().ProductFilePossible[1], "0");
    EXPECT_EQ(catalogue().ProductPrintEnabled[1], "No");
}

TEST_F(ProductCatalogueTest, ARowAboveTheUsersLevelStaysEmptyAndLaterRowsAreRead) {
    // The last argument is the user's level. Row 2 asks for 5 against the user's 3 and is left
    // empty, but it keeps its place, so the codicil stays at index 3. An empty text inside the
    // table therefore does not mark its end.
    useProducts("zz",
                {{"wq Create/Modify Will", "Questionnaire", "1"},
                 {"pa Power of Attorney", "Form", "5"},
                 {"cq Create/Modify Codicil", "Questionnaire", ""}},
                {}, "3");
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], "wq Create/Modify Will (Questionnaire)");
    EXPECT_EQ(catalogue().ProductRows[2], "");
    EXPECT_EQ(catalogue().ProductRows[3], "cq Create/Modify Codicil (Questionnaire)");
}

TEST_F(ProductCatalogueTest, RowsAreKeptByEditionAndLevel) {
    struct Case {
        const char* edition;
        const char* user;
        const char* row;
        const char* level;
        bool editionRules;
        bool kept;
        // The level the catalogue records, which need not be the one in the INI: um in a2 asks for
        // 9 and is recorded as the user's 6. A row that is dropped records an empty level.
        const char* storedLevel;
    };
    // Without an exception for the edition or the product, a row is kept when the user's level
    // reaches the row's: 5 against 5 is kept, 4 against 5 is dropped. The other cases pair an
    // exception with an edition, and several have a zz twin that shows the row being dropped
    // without it.
    const Case cases[] = {
        {"zz", "5", "wq Will", "5", false, true, "5"},
        {"zz", "4", "wq Will", "5", false, false, ""},
        {"e8", "1", "wq Will", "9", false, true, "9"},  // e8 lists every row
        {"a2", "6", "um User Maintenance", "9", false, true, "6"},
        {"a4", "1", "wq Will", "9", false, true, "9"},
        {"a4", "1", "g1 Guide", "9", false, true, "9"},
        {"a4", "1", "pa Power of Attorney", "9", false, false, ""},
        {"a1", "2", "cq Codicil", "6", false, true, "6"},  // level 2 counts as 6
        {"zz", "2", "cq Codicil", "6", false, false, ""},
        {"zz", "8", "bm Bulk Mail", "9", false, true, "8"},  // takes the user's level
        {"a1", "6", "bm Bulk Mail", "9", false, true, "6"},
        {"b1", "1", "rg Register", "9", false, true, "9"},
        {"d2", "1", "ar Archive", "9", false, true, "9"},
        {"zz", "1", "rg Register", "9", false, false, ""},
        {"b1", "1", "cm Case Management", "9", true, true, "9"},
        {"b1", "1", "cm Case Management", "9", false, false, ""},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{c.row, "Program", c.level}}, {}, c.user);
        // Set after useFixture and before the load. The last two cases differ in this flag alone,
        // and cm is kept only when it is on.
        engine().company().EditionRulesActive = c.editionRules;
        catalogue().LoadProductTable();
        const std::string context = std::string(c.edition) + " level " + c.user + " " + c.row;
        EXPECT_EQ(!catalogue().ProductRows[1].empty(), c.kept) << context;
        EXPECT_EQ(catalogue().ProductAccessLevels[1], c.storedLevel) << context;
    }
}

TEST_F(ProductCatalogueTest, PerProductSecurityKeepsEveryRow) {
    // Level 1 against a row that asks for 9 would drop the row in zz; the option set below keeps
    // it.
    useProducts("zz", {{"pa Power of Attorney", "Form", "9"}}, {}, "1");
    engine().systemOptions().PerProductSecurity = true;
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], "pa Power of Attorney (Form)");
}

TEST_F(ProductCatalogueTest, ReadsNoMoreThanTwentyRows) {
    std::vector<ProductRow> rows;
    // Twenty-two filled rows, so no empty row ends the table and the load has to stop at its own
    // limit. The remainder keeps the codes at two characters, which makes row 20 p0.
    for (int n = 1; n <= 22; ++n) rows.push_back({"p" + std::to_string(n % 10) + " Product", "Form", ""});
    useProducts("zz", rows);
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[20], "p0 Product (Form)");
}

TEST_F(ProductCatalogueTest, ReloadingEmptiesRowsButKeepsOldPrintSwitches) {
    useProducts("zz", {{"wq Will", "Questionnaire", ""}}, "Print Enabled1=No\n");
    catalogue().LoadProductTable();
    // The user's level 1 no longer reaches the row's 9, so the row's text is emptied. The print
    // switch stays at the first load's No although the file now says Yes, so a switch beside an
    // empty row may date from an earlier load.
    useProducts("zz", {{"wq Will", "Questionnaire", "9"}}, "Print Enabled1=Yes\n", "1");
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductRows[1], "");
    EXPECT_EQ(catalogue().ProductPrintEnabled[1], "No");
}

TEST_F(ProductCatalogueTest, TheListWidthFollowsTheWidestRowAndOnlyGrows) {
    useProducts("zz", {{"wq Will", "Questionnaire", ""}, {"cq Codicil to the Will", "Questionnaire", ""}});
    // Stands in for real text measuring at 100 units a character. "cq Codicil to the Will
    // (Questionnaire)" has 38 characters, hence 3800; the will's row has 23, and its 2300 does not
    // shrink the width on the second load.
    catalogue().measureRowWidth = [](const std::string& row) { return static_cast<int>(row.size()) * 100; };
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductListWidth, 3800);
    useProducts("zz", {{"wq Will", "Questionnaire", ""}});
    catalogue().LoadProductTable();
    EXPECT_EQ(catalogue().ProductListWidth, 3800);
}

TEST_F(ProductCatalogueTest, TheFormListStopsAtTheFirstEmptyForm) {
    useProducts("zz", {}, "[Forms]\nForm1=UPPOA Power of Attorney\nForm2=Executor Letter\nForm3=\nForm4=Late\n");
    // Planted beyond the end of the list to show that a load also clears the entries it does not
    // fill. Form3 is empty and ends the list, so Form4 is not read either.
    catalogue().FormList[5] = "left over";
    catalogue().LoadFormList();
    EXPECT_EQ(catalogue().FormList[1], "UPPOA Power of Attorney");
    EXPECT_EQ(catalogue().FormList[2], "Executor Letter");
    for (int n = 3; n <= ProductCatalogue::FormCount; ++n) EXPECT_EQ(catalogue().FormList[n], "") << n;
}

TEST_F(ProductCatalogueTest, KeyPrefixByEditionAndExplorerColumns) {
    struct Case {
        const char* edition;
        const char* product;
        const char* explorer;
        const char* prefix;
    };
    // In zz the session's product is the prefix if the file explorer has a column for it,
    // otherwise the first row's code in lower case is used. In b1 the answer is wq even with a
    // column for cq.
    const Case cases[] = {
        {"zz", "cq", "Column1CQ=Client Name\n", "cq"},
        {"zz", "cq", "", "pa"},  // no column: the first row's code
        {"a3", "cq", "", "wq"},  // these editions fall back to the will product
        {"a9", "cq", "", "wq"},
        {"b1", "sw", "", "wq"},  // b1's will product "sw" counts as "wq"
        {"b1", "cq", "Column1CQ=Client Name\n", "wq"},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{"PA Power of Attorney", "Form", ""}}, std::string("[File Explorer]\n") + c.explorer);
        engine().session().ProductCode = c.product;
        // Asked for without a call to LoadProductTable, so the prefix must not depend on the test
        // having loaded the table.
        EXPECT_EQ(catalogue().GetProductKeyPrefix(), c.prefix) << c.edition << " " << c.product;
    }
}

TEST_F(ProductCatalogueTest, TheSampleEditionOffersWillCodicilAndPowerOfAttorney) {
    useFixture("kb:zz");
    // The edition and the user's level go into the session before the load, because useProducts,
    // which takes them in the other tests, is not used with the sample.
    engine().session().CompanyCode = "zz";
    engine().session().AccessLevel = "5";
    catalogue().LoadProductTable();
    catalogue().LoadFormList();
    EXPECT_EQ(catalogue().ProductRows[1], "wq Create/Modify Will (Document)");
    EXPECT_EQ(catalogue().ProductRows[2], "cq Create/Modify Codicil (Document)");
    EXPECT_EQ(catalogue().ProductRows[3], "pa Power of Attorney (Form)");
    EXPECT_EQ(catalogue().ProductRows[4], "pw LPA Lasting Power of Attorney (Form)");
    EXPECT_EQ(catalogue().ProductRows[5], "");
    EXPECT_EQ(catalogue().FormList[1], "UPPOA Power of Attorney");
    engine().session().ProductCode = "wq";
    EXPECT_EQ(catalogue().GetProductKeyPrefix(), "wq");
}

}  // namespace
}  // namespace torvaline
