/*
 * Follows a product from its INI row through the activity list to InitialiseProductSettings, which
 * makes the chosen entry the session's product and derives its settings from the row, the
 * product's options and the edition. The choose helper runs that path, so rows, session values and
 * engine-wide switches have to be set before it is called. The effects are spread over the engine,
 * and the tests read them back from the session, the commands and menus, the form pages, the
 * tables and the file details. Several tests choose twice on one engine to show what a second
 * choice resets and what it leaves alone.
 */
#include "foundation/config/product_settings.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/file_details.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/product_ini_fixture.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

class ProductSettingsTest : public testing::ProductIniTest {
protected:
    ProductSettings& settings() { return engine().productSettings(); }
    MainCommands& commands() { return engine().commands(); }

    // Loads the table and the list, chooses the entry of `product` and makes it current.
    void choose(const std::string& product, int keepSession = 1) {
        ActivityList& activity = engine().activity();
        activity.ShowAllActivities = true;  // as for a product switch
        activity.LoadActivityList();
        // Cleared first, so that a product missing from the list fails the check below instead of
        // running with the entry chosen before.
        activity.ListIndex = -1;
        // An entry's position differs from its table row, so RowOfEntry gives the row text from
        // which the code is taken. The loop does not stop at a match: with two rows of one code,
        // the later entry is chosen.
        for (int k = 0; k < static_cast<int>(activity.entries.size()); ++k)
            if (ProductCatalogue::RowCode(activity.RowOfEntry(k)) == product) activity.ListIndex = k;
        // An ASSERT returns from this helper only, which must therefore stay void; the calling
        // test runs on with its earlier settings.
        ASSERT_GE(activity.ListIndex, 0) << product;
        settings().InitialiseProductSettings(keepSession);
    }
};

TEST_F(ProductSettingsTest, TheRowsTypeGivesTheProductKindLaterTestsWinning) {
    struct Case {
        const char* type;
        int kind;
    };
    // The last type makes the row read "xx Product (Form) (Questionnaire)", so it matches both
    // bracketed words and shows which one wins. Will gives the same kind as Document.
    const Case cases[] = {
        {"Document", DocumentProduct},
        {"Will", DocumentProduct},
        {"Form", FormProduct},
        {"Questionnaire", QuestionnaireProduct},
        {"Program", ProgramProduct},
        {"Process", ProcessProduct},
        {"Form) (Questionnaire", QuestionnaireProduct},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts("zz", {{"xx Product", c.type, ""}});
        choose("xx");
        EXPECT_EQ(engine().session().ProductCode, "xx");
        EXPECT_EQ(settings().ProductKind, c.kind) << c.type;
        // A form's document is looked up even when a later type wins.
        EXPECT_EQ(engine().printing().formPages().DocumentLookups, std::string(c.type).find("Form") == 0 ? 1 : 0)
            << c.type;
    }
}

TEST_F(ProductSettingsTest, AFormTestFileKeepsAFormADocument) {
    useProducts("zz", {{"fm Form", "Form", ""}});
    // Has to exist before choose runs. Without it a row of type Form gives FormProduct, as the
    // table in the test above shows.
    writeFile("BFTest", "H");
    choose("fm");
    EXPECT_EQ(settings().ProductKind, DocumentProduct);
}

TEST_F(ProductSettingsTest, PageNumberingComesFromTheProductsOptionsOrItsDefaults) {
    // The options section is found by the product's code in capitals. The codicil's section leaves
    // out the format, justification and font name and has an empty position and size, so it covers
    // both ways of falling back to a default.
    useProducts("zz", {{"wq Will", "Questionnaire", ""}, {"cq Codicil", "Questionnaire", ""}},
                "[WQ Options]\nAuto Numbering=Yes\nPage Number Format=Page #\nPage Number Position=Top\n"
                "Page Number Justification=Centre\nPage Number Font Name=Times New Roman\nPage Number Font Size=12\n"
                "[CQ Options]\nAuto Numbering=yes\nPage Number Position=\nPage Number Font Size=\n");
    choose("wq");
    EXPECT_TRUE(settings().AutoNumbering);
    EXPECT_EQ(settings().PageNumberFormat, "Page #");
    EXPECT_EQ(settings().PageNumberPosition, "Top");
    EXPECT_EQ(settings().PageNumberJustification, "Centre");
    EXPECT_EQ(settings().PageNumberFontName, "Times New Roman");
    EXPECT_EQ(settings().PageNumberFontSize, "12");
    // Chosen after the will on the same engine, so the defaults below also show that nothing of
    // the will's numbering is carried over.
    choose("cq");
    EXPECT_FALSE(settings().AutoNumbering);  // only "Yes" turns it on
    EXPECT_EQ(settings().PageNumberFormat, "Page # of #");
    EXPECT_EQ(settings().PageNumberPosition, "Bottom");
    EXPECT_EQ(settings().PageNumberJustification, "Right");
    EXPECT_EQ(settings().PageNumberFontName, "Arial");
    EXPECT_EQ(settings().PageNumberFontSize, "10");
}

TEST_F(ProductSettingsTest, SwitchesAreOnUnlessExactlyNo) {
    // The number at the end of a key is the row's. In row 1 "no" leaves its switch on because the
    // match is exact, "No" turns its switch off, and an empty value counts as on.
    useProducts("zz", {{"wq Will", "Questionnaire", ""}, {"cq Codicil", "Questionnaire", ""}},
                "Binary File Required1=no\nFile Explorer Required1=No\nEnable Status1=\nGlobal Spell1=Yes\n"
                "Binary File Required2=No\nGlobal Spell2=No\n");
    choose("wq");
    EXPECT_TRUE(settings().BinaryFileRequired);
    EXPECT_FALSE(settings().FileExplorerRequired);
    EXPECT_TRUE(settings().StatusEnabled);
    EXPECT_TRUE(settings().GlobalSpell);
    EXPECT_FALSE(commands().IsCommandEnabled("open"));  // Open follows the file explorer
    choose("cq");
    EXPECT_FALSE(settings().BinaryFileRequired);
    // Row 2 has no line for the file explorer, so the switch comes on again instead of keeping row
    // 1's No.
    EXPECT_TRUE(settings().FileExplorerRequired);
    EXPECT_FALSE(settings().GlobalSpell);
}

TEST_F(ProductSettingsTest, FilePossibleByRowAndEdition) {
    struct Case {
        const char* edition;
        const char* filePossible;
        bool editionRules;
        bool expected;
    };
    // A plain 0 blocks filing and an empty value does not. The last two cases keep the 0 and lift
    // the block in different ways, by the edition a2 and by the active edition rules.
    const Case cases[] = {
        {"zz", "1", false, true},  {"zz", "", false, true},
        {"zz", "0", false, false}, {"a2", "0", false, true},  // fp can always be filed in a2
        {"zz", "0", true, true},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{"fp Filing", "Process", "9"}}, std::string("File Possible1=") + c.filePossible + "\n");
        engine().company().EditionRulesActive = c.editionRules;
        choose("fp");
        EXPECT_EQ(settings().FilePossible, c.expected) << c.edition << " " << c.filePossible;
    }
}

TEST_F(ProductSettingsTest, TheArchiveClosesTheQuestionnaireAndLoadsNoTables) {
    useProducts("zz", {{"ar Archive Files", "Program", ""}, {"wq Will", "Questionnaire", ""}});
    // Opened by hand so that its closing can be seen.
    engine().sessions().QuestionnaireOpen = true;
    choose("ar", 0);
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
    // No tables are loaded for the archive, and the check below finds no session reset either,
    // although choose was called with 0.
    EXPECT_EQ(engine().kbTables().LoadedProductCode, "");
    // A session reset leaves the file details' "Version=" line.
    auto sessionReset = [&] { return engine().fileDetails().FileDetails.find("Version=4") != std::string::npos; };
    EXPECT_FALSE(sessionReset());
    // The keepSession value decides the reset but not the tables: 1 loads wq's tables and leaves
    // the session alone, 0 does both. The reset comes last because its line in the file details
    // would spoil the checks that expect none.
    choose("wq", 1);
    EXPECT_EQ(engine().kbTables().LoadedProductCode, "wq");
    EXPECT_FALSE(sessionReset());
    choose("wq", 0);
    EXPECT_EQ(engine().kbTables().LoadedProductCode, "wq");
    EXPECT_TRUE(sessionReset());
}

TEST_F(ProductSettingsTest, TheUnsavedFileIsNamedForTheProductAndClient) {
    struct Case {
        const char* edition;
        const char* before;
        int person;
        const char* after;
    };
    // The new ending is the product's code and the person's number, so "Smith.wq1" becomes
    // "Smith.cq2" for person 2. The stem is kept except in a2, where it turns into Unnamed, and a
    // name without an ending is given one.
    const Case cases[] = {
        {"zz", "Smith.wq1", 1, "Smith.cq1"},   {"zz", "Smith.wq1", 2, "Smith.cq2"},
        {"a2", "Smith.wq1", 1, "Unnamed.cq1"}, {"zz", "", 1, "Unnamed.cq1"},  // never a name that is only the ending
        {"zz", "Smith", 1, "Smith.cq1"},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{"cq Codicil", "Questionnaire", "9"}});
        // The old name, the path and the person must be set before choose, since the renaming
        // happens inside it.
        engine().session().CurrentFileName = c.before;
        engine().session().SourcePath = "files\\";
        engine().sessions().CurrentPerson = c.person;
        choose("cq");
        EXPECT_EQ(engine().session().CurrentFileName, c.after) << c.edition << " " << c.before;
        // The caption is built from the path and the new name, so it has to change together with
        // the session's file name.
        EXPECT_EQ(engine().commands().FileNameCaption, std::string(16, ' ') + "FILE: files\\" + c.after);
    }
}

TEST_F(ProductSettingsTest, CommandsFollowTheProductKind) {
    struct Case {
        const char* edition;
        const char* row;
        const char* type;
        const char* command;
        bool enabled;
    };
    // Kind decides first: a questionnaire can be printed but has no document view, and a document
    // is the other way round. Codes and editions then make exceptions: pa as a questionnaire has
    // the document view in a5, and fm in b1 may open files although fp in zz, also a process, may
    // not.
    const Case cases[] = {
        {"zz", "wq Will", "Questionnaire", "print", true},
        {"zz", "wq Will", "Questionnaire", "viewd", false},
        {"zz", "wq Will", "Questionnaire", "save", false},
        {"zz", "wq Will", "Questionnaire", "locator", true},
        {"zz", "dd Document", "Document", "print", false},
        {"zz", "dd Document", "Document", "viewd", true},
        {"zz", "dd Document", "Document", "overview", false},
        {"zz", "pa Power of Attorney", "Form", "overview", true},
        {"zz", "rp Reports", "Program", "new", false},
        {"zz", "rp Reports", "Program", "viewq", false},
        {"zz", "sq System Questionnaire", "Questionnaire", "new", false},
        {"d6", "gn General", "Questionnaire", "saveas", false},
        {"zz", "ar Archive Files", "Process", "viewq", false},
        {"zz", "fp Filing Process", "Process", "open", false},
        {"b1", "fm Filing", "Process", "open", true},
        {"a5", "pa Power of Attorney", "Questionnaire", "viewd", true},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{c.row, c.type, ""}});
        // RowCode takes the code from the row's text, so the table does not have to repeat it.
        choose(ProductCatalogue::RowCode(c.row));
        EXPECT_EQ(commands().IsCommandEnabled(c.command), c.enabled) << c.edition << " " << c.row << " " << c.command;
    }
}

TEST_F(ProductSettingsTest, CorporateAndLanguageStatesAreSetOnlyInTheirModes) {
    useProducts("zz", {{"wq Will", "Questionnaire", ""}});
    // Both are switched on by hand, so a later change shows that choosing a product wrote to them.
    // Each state is written only while its own mode is on; otherwise the value set here outlives
    // the choice.
    commands().SetCommandEnabled("rcm", 1);
    commands().SetCommandEnabled("language1", 1);
    choose("wq");
    EXPECT_TRUE(commands().IsCommandEnabled("rcm"));  // never set outside corporate mode
    EXPECT_TRUE(commands().IsCommandEnabled("language1"));
    engine().sessions().CorporateMode = true;
    choose("wq");
    EXPECT_FALSE(commands().IsCommandEnabled("rcm"));
    EXPECT_TRUE(commands().IsCommandEnabled("language1"));
    // Corporate mode is still on from the step before, yet language1 goes off only now, so the two
    // modes act separately.
    engine().systemOptions().LanguageButtonsOn = true;
    choose("wq");
    EXPECT_FALSE(commands().IsCommandEnabled("language1"));
}

TEST_F(ProductSettingsTest, APersonSwitchNeedsAWillInCorporateMode) {
    // Both rows have the type Document, so only the code can account for the different answers.
    useProducts("zz", {{"wq Will", "Document", ""}, {"pa Power of Attorney", "Document", ""}});
    engine().sessions().CorporateMode = true;
    choose("wq");
    EXPECT_TRUE(commands().IsCommandEnabled("person1"));
    choose("pa");
    EXPECT_FALSE(commands().IsCommandEnabled("person1"));
}

TEST_F(ProductSettingsTest, TheExportMenuIsShownOnlyWithTheExportFacility) {
    useProducts("zz", {{"dd Document", "Document", ""}});
    choose("dd");
    EXPECT_FALSE(commands().IsMenuItemVisible("mnuExport"));
    engine().systemOptions().ExportFacility = true;
    choose("dd");
    EXPECT_TRUE(commands().IsMenuItemVisible("mnuExport"));
    // Visible and enabled are separate states: the option brings the menu item up, but the command
    // stays off for a document that has just been chosen.
    EXPECT_FALSE(commands().IsCommandEnabled("export"));
}

TEST_F(ProductSettingsTest, APowerOfAttorneyTakesItsPrintedForm) {
    struct Case {
        const char* edition;
        const char* form;
    };
    // Neither a3 nor a9 has a printed form for this product, which shows as an empty name and
    // image index 0.
    const Case cases[] = {{"zz", "UPPOA Power of Attorney"}, {"h2", "IPPOA Power of Attorney"}, {"a3", ""}, {"a9", ""}};
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{"pa Power of Attorney", "Questionnaire", ""}});
        choose("pa");
        EXPECT_EQ(engine().printing().formPages().FormDefinitionName, c.form) << c.edition;
        // The first character of an empty literal is the terminating zero, so this expects 1 where
        // a form is named and 0 where none is.
        EXPECT_EQ(engine().printing().formPages().ImageIndex, c.form[0] ? 1 : 0) << c.edition;
    }
    useFixture("");
    // The same edition as the last case above, now with a product of type Form: it gets a
    // definition where the power of attorney questionnaire had none.
    useProducts("a9", {{"f1 Form", "Form", ""}});
    choose("f1");
    EXPECT_EQ(engine().printing().formPages().FormDefinitionName, "a9qef");
}

TEST_F(ProductSettingsTest, TheReportMenuIsForAdministratorsOfItsEditions) {
    struct Case {
        const char* edition;
        const char* product;
        const char* user;
        bool shown;
        const char* caption;
    };
    // Level 9 is needed: a3 shows the menu at 9 and not at 8. In b6 the product matters too, since
    // fp has the report and wq does not. While the menu is hidden the caption stays at the
    // default, which e6 also shows when visible, so the caption alone does not tell whether the
    // report is offered.
    const Case cases[] = {
        {"a3", "wq", "9", true, "BDM Update"},
        {"a3", "wq", "8", false, "Report 1 - Condition"},
        {"e6", "wq", "9", true, "Report 1 - Condition"},
        {"b6", "fp", "9", true, "Batch print - Services Letter"},
        {"b6", "wq", "9", false, "Report 1 - Condition"},
        {"zz", "wq", "9", false, "Report 1 - Condition"},
    };
    for (const Case& c : cases) {
        useFixture("");
        useProducts(c.edition, {{std::string(c.product) + " Product", "Questionnaire", ""}}, {}, c.user);
        choose(c.product);
        EXPECT_EQ(commands().IsMenuItemVisible("MnuReport1"), c.shown) << c.edition << " " << c.product;
        EXPECT_EQ(commands().IsMenuItemVisible("MnuReport1Separator"), c.shown);
        EXPECT_EQ(commands().MenuCaption("MnuReport1"), c.caption);
    }
}

TEST_F(ProductSettingsTest, AWillProductIsRememberedAndSetsItsNumbering) {
    // Both d4 and wq count as will products here, but they set different numbering styles, 3 and
    // 2.
    useProducts("e5", {{"d4 Will", "Questionnaire", ""}, {"wq Will", "Questionnaire", ""}, {"pa Poa", "Form", ""}});
    choose("d4");
    EXPECT_EQ(settings().LastWillProduct, "d4");
    EXPECT_EQ(engine().systemOptions().NumberingStyle, 3);
    choose("wq");
    EXPECT_EQ(engine().systemOptions().NumberingStyle, 2);
    // Choosing a product that is not a will leaves the remembered one alone, so wq is still there
    // and not pa.
    choose("pa");
    EXPECT_EQ(settings().LastWillProduct, "wq");
}

TEST_F(ProductSettingsTest, RebuildDatabaseIsShownForWillsOfItsEditionsOutsideHybridLaunches) {
    useProducts("d9", {{"wq Will", "Questionnaire", ""}});
    // Hidden by hand, so that it can only become visible through a choice that shows it.
    commands().SetMenuItemVisible("MnuRebuild", false);
    engine().session().HybridLaunch = true;
    choose("wq");
    EXPECT_FALSE(commands().IsMenuItemVisible("MnuRebuild"));
    // The launch mode is the only thing that changes between the two choices.
    engine().session().HybridLaunch = false;
    choose("wq");
    EXPECT_TRUE(commands().IsMenuItemVisible("MnuRebuild"));
}

TEST_F(ProductSettingsTest, EngineHostedLaunchNamesTheProduct) {
    useProducts("zz", {{"wq Will", "Questionnaire", ""}, {"pa Power of Attorney", "Form", ""}});
    engine().activity().LoadActivityList();
    engine().messages().EngineHostMode = true;
    // The product comes from the third field of this line, pa. That is why the test sets no
    // ListIndex and calls InitialiseProductSettings itself instead of going through choose.
    engine().session().LaunchLine = "zz,engine,pa";
    settings().InitialiseProductSettings(1);
    EXPECT_EQ(engine().session().ProductCode, "pa");
    EXPECT_EQ(settings().ProductKind, FormProduct);
}

TEST_F(ProductSettingsTest, AnEntryWithoutAProductKeepsTheCurrentOne) {
    useProducts("zz", {{"wq Will", "Questionnaire", ""}});
    engine().session().ProductCode = "wq";
    engine().activity().LoadActivityList();
    // An index of -1 means that no entry is chosen, so there is no row to take a code from and wq,
    // set above, stays current.
    engine().activity().ListIndex = -1;
    settings().InitialiseProductSettings(1);
    EXPECT_EQ(engine().session().ProductCode, "wq");
}

TEST_F(ProductSettingsTest, TheSamplePowerOfAttorneyIsAFormWithItsOwnPageNumbers) {
    useFixture("kb:zz");
    engine().session().CompanyCode = "zz";
    engine().session().AccessLevel = "5";
    choose("pa");
    EXPECT_EQ(settings().ProductKind, FormProduct);
    // This format and the size below differ from the defaults "Page # of #" and 10, so they must
    // come from the sample's own options.
    EXPECT_EQ(settings().PageNumberFormat, "Page #");
    EXPECT_EQ(settings().PageNumberFontSize, "9");
    EXPECT_EQ(engine().printing().formPages().FormDefinitionName, "UPPOA Power of Attorney");
    choose("wq");
    EXPECT_EQ(settings().ProductKind, DocumentProduct) << "the will is a document the view lays out";
    EXPECT_TRUE(settings().AutoNumbering);
    EXPECT_EQ(settings().LastWillProduct, "wq");
}

}  // namespace
}  // namespace torvaline
