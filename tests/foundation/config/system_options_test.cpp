/*
 * Writes option lines to a company INI, reads them through the cross reference and checks what
 * Set_System_Options makes of them, both in its own fields and in the ticks and captions of the
 * menus. Edition, product, company type, access level and marker files influence the result, so
 * they are set before the options are loaded. Rules of the edition or the company type can
 * override what the INI asks for, and many tables set a plain zz case beside such an edition.
 * Loading twice on one engine shows which values go back to a default and which are kept.
 */
#include "foundation/config/system_options.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/flow/cross_reference.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class SystemOptionsTest : public testing::EngineTest {
protected:
    // GoogleTest calls this before each test, so a test that needs no other edition or product
    // starts as zz with wq.
    void SetUp() override { freshEngine("zz", "wq"); }
    void freshEngine(const std::string& edition, const std::string& product, const std::string& fixture = "") {
        // Comes before the codes, which would otherwise be set on the session in use before the
        // new fixture.
        useFixture(fixture);
        engine().session().CompanyCode = edition;
        engine().session().ProductCode = product;
    }
    // Loads company INI lines (CR LF added) and sets the options from them.
    void optionsFrom(std::initializer_list<const char*> lines) {
        // The section heading is written even for an empty list, so "no options" means a file with
        // a section and no lines in it.
        std::string text = "[System Parameters]\r\n";
        for (const char* line : lines) text += std::string(line) + "\r\n";
        writeFile("comp.ini", text);
        // Set_System_Options takes no arguments and gets the lines through the cross reference, so
        // this read has to come first. Each call rewrites comp.ini, which means that options from
        // an earlier call are gone from the file.
        engine().crossReference().AccessCrossReference(2, "comp.ini");
        options().Set_System_Options();
    }
    SystemOptions& options() { return engine().systemOptions(); }
    MainCommands& commands() { return engine().commands(); }
};

TEST_F(SystemOptionsTest, NoOptionsGiveTheDefaults) {
    optionsFrom({});
    EXPECT_EQ(options().QuestionnaireMode, 1);
    EXPECT_TRUE(commands().IsMenuTicked("&Interview"));
    EXPECT_EQ(options().PrintShadeGrey, 128);
    EXPECT_EQ(options().PrintShadeLight, 250);
    EXPECT_EQ(options().FontSize, 12);
    EXPECT_EQ(options().CorrespondenceFontSize, 12);
    EXPECT_EQ(options().NumberingStyle, 0);
    EXPECT_EQ(options().DiagonalLineMode, 0);
    EXPECT_TRUE(options().FirstNamesAllowed);
    EXPECT_TRUE(options().ClauseHeadings);
    EXPECT_TRUE(options().ContinuousPages);
    EXPECT_FALSE(options().StatusFacility);
    EXPECT_FALSE(options().ExportFacility);
    EXPECT_EQ(options().EditFontName, "Times New Roman");
    EXPECT_EQ(options().DocumentFontName, "Times New Roman");
    EXPECT_EQ(commands().MenuCaption("Document Font"), "Document Font (Times New Roman)");
    EXPECT_EQ(options().HubEmailAddress, "Email");
    EXPECT_EQ(options().AddressServerUrl, "http://localhost:81/");
    EXPECT_EQ(engine().session().CurrentLanguage, 1);
}

TEST_F(SystemOptionsTest, TwoLinesOfOneNameTheLastWins) {
    // The size is given as 10 and then 14, and 14 is used. The grey background is switched off and
    // then on under a different bracketed prefix, and its shade ends at 128, the same as without
    // the option.
    optionsFrom({"<0,0>Document Font Size=10", "<0,0>Grey Background=Off", "<0,0>Document Font Size=14",
                 "<1,0>Grey Background=On"});
    EXPECT_EQ(options().FontSize, 14);
    EXPECT_EQ(options().PrintShadeGrey, 128);
}

TEST_F(SystemOptionsTest, AdministratorPasswordIsOnlyTheSetting) {
    struct Case {
        // An initializer_list only points at its elements. They live as long as the cases array
        // because each entry is braced in place, so the loop takes a Case by reference.
        std::initializer_list<const char*> lines;
        const char* typed;
        bool accepted;
    };
    // A password is accepted only if the setting is present, is neither empty nor N/A, and matches
    // in upper and lower case. Typing N/A itself is refused, and so is an empty entry when nothing
    // is set. Of two lines the later one counts, and the earlier password stops working.
    const Case cases[] = {
        {{}, "", false},  // no built-in password
        {{"<0,0>Admin Password="}, "", false},
        {{"<0,0>Admin Password=N/A"}, "N/A", false},
        {{"<0,0>Admin Password=N/A"}, "", false},
        {{"<0,0>Admin Password=Kestrel-41"}, "Kestrel-41", true},
        {{"<0,0>Admin Password=Kestrel-41"}, "kestrel-41", false},
        {{"<0,0>Admin Password=first", "<0,0>Admin Password=second"}, "second", true},
        {{"<0,0>Admin Password=first", "<0,0>Admin Password=second"}, "first", false},
    };
    for (const Case& c : cases) {
        // The cases share one engine, so they also show that the answer follows the latest load
        // and not a password from the case before.
        optionsFrom(c.lines);
        EXPECT_EQ(options().AcceptsAdminPassword(c.typed), c.accepted) << "typed " << c.typed;
    }
}

TEST_F(SystemOptionsTest, NumberingFormatByOptionAndEdition) {
    struct Case {
        const char* edition;
        const char* product;
        const char* format;
        // The chosen style comes from the option, or from an edition that forces its own choice;
        // the style below is the one in force after the edition and product rules. In d4 NAR is
        // chosen as 2 while the documents use 6.
        int chosen;
        int style;
        const char* shownFormat;  // the format the menus show; "" when they are left alone
        const char* tickedItem;
    };
    // The first row is the plain case, with the same style chosen and used. The others part at
    // different points: b5 replaces the choice itself, so NNR becomes 6 for both; a2 chooses 4 and
    // numbers with 3; d5 keeps the choice 2 but numbers with 4 and shows NNN. An unknown format
    // such as XYZ gives 0 and leaves the menus alone.
    const Case cases[] = {
        {"zz", "wq", "NAR", 2, 2, "NAR", "NAR"},
        {"d3", "wq", "NAR", 2, 2, "NAR", "NAR"},
        {"d4", "wq", "NAR", 2, 6, "NAR", "NAR"},  // d4 documents are numbered NNNN
        {"zz", "d4", "NNR", 0, 3, "NNR", "NNR"},  // and product d4's WNA
        {"zz", "wq", "NNNN", 6, 6, "NNNN", "All Numbers (Indented)"},
        {"b5", "wq", "NNR", 6, 6, "NNNN", "All Numbers (Indented)"},  // b5 always NNNN
        {"a3", "wq", "NNN", 1, 1, "NNA", "NNA"},
        {"a2", "wq", "NNR", 4, 3, "NNN", "NNN"},  // a2 chooses NNN and numbers WNA
        {"zz", "wq", "XYZ", 0, 0, "", ""},
        {"d5", "wq", "NAR", 2, 4, "NNN", "NNN"},  // d5's fixed layout
    };
    for (const Case& c : cases) {
        freshEngine(c.edition, c.product);
        // The temporary string lives until the end of this full expression, so the pointer stays
        // valid for the whole call but must not be kept.
        optionsFrom({(std::string("<0,0>Paragraph Number Format=") + c.format).c_str()});
        SCOPED_TRACE(std::string(c.edition) + " " + c.product + " " + c.format);
        EXPECT_EQ(options().ChosenNumberingStyle, c.chosen);
        EXPECT_EQ(options().NumberingStyle, c.style);
        const std::string ticked = c.tickedItem;
        // Goes through the whole group and not just the expected item, so a tick left on a second
        // item fails. With an empty expectation none may be ticked.
        for (const char* item : {"NNR", "NNA", "NAR", "WNA", "NNN", "All Numbers (Indented)"})
            EXPECT_EQ(commands().IsMenuTicked(item), ticked == item) << item;
        const std::string shown = c.shownFormat;
        // A caption that has not been set reads back as empty, so the unknown format expects an
        // empty string here and not the title without its brackets.
        EXPECT_EQ(commands().MenuCaption("Set &Numbering Format"),
                  shown.empty() ? shown : "Set &Numbering Format (" + shown + ")");
    }
}

TEST_F(SystemOptionsTest, ExportNeedsALevelAboveTheThreshold) {
    struct Case {
        const char* level;
        bool exportOn;
    };
    // The comparison is strict: with a threshold of 5, level 5 is refused and 6 is allowed. Level
    // 4 comes after 6 on the same engine, so export must also go off again.
    const Case cases[] = {{"5", false}, {"6", true}, {"4", false}};
    for (const Case& c : cases) {
        engine().session().AccessLevel = c.level;
        optionsFrom({"<0,0>Export Facility=Yes", "<0,0>Export If Access Level Greater Than=5"});
        EXPECT_EQ(options().ExportFacility, c.exportOn) << "level " << c.level;
        EXPECT_EQ(options().ExportAccessThreshold, 5);
    }
}

TEST_F(SystemOptionsTest, TestingMarkerSwitchesExportOnButNotInEditionE4) {
    writeFile("testing", "H");
    optionsFrom({});
    EXPECT_TRUE(options().ExportFacility);
    freshEngine("e4", "wq");
    // Written again for the new fixture; otherwise export could be off in e4 simply because the
    // marker is not there.
    writeFile("testing", "H");
    optionsFrom({});
    EXPECT_FALSE(options().ExportFacility);
}

TEST_F(SystemOptionsTest, QuestionnaireFontSize) {
    optionsFrom({"<0,0>Questionnaire Fontsize=10"});
    EXPECT_EQ(options().QuestionFontSize, 10);
    EXPECT_EQ(commands().FontSizeButtonIcon(), 10);
    optionsFrom({});  // an empty option keeps the size
    EXPECT_EQ(options().QuestionFontSize, 10);
    // A size of 12 is not taken over but gives 8.25, and the button shows it as the whole number
    // 8. The value 8.25 has an exact binary form, so the plain comparison holds.
    optionsFrom({"<0,0>Questionnaire Fontsize=12"});
    EXPECT_EQ(options().QuestionFontSize, 8.25);
    EXPECT_EQ(commands().FontSizeButtonIcon(), 8);
    // Must be set before the load. The size of 10 that was accepted above now gives 8.25.
    engine().session().ServiceLaunchMode = 3;  // the browser presentation layer
    optionsFrom({"<0,0>Questionnaire Fontsize=10"});
    EXPECT_EQ(options().QuestionFontSize, 8.25);
}

TEST_F(SystemOptionsTest, RemoteOperationModeIsTrimmedAndCaseBlind) {
    // The blanks around the word and its capital letter do not matter. The second load goes from 3
    // back to 0, so the mode does not stick once it has been remote.
    optionsFrom({"<0,0>Operation Mode= Remote "});
    EXPECT_EQ(options().OperationMode, 3);
    optionsFrom({"<0,0>Operation Mode=local"});
    EXPECT_EQ(options().OperationMode, 0);
}

TEST_F(SystemOptionsTest, TramLinesBorderRulesOutLineSpacing) {
    // Both options are asked for and the border wins, leaving the line mode at 0. The second load
    // gives the same line mode without the border and gets 1, so the border of the first load has
    // no lasting effect.
    optionsFrom({"<0,0>Document Border Style=Tram-lines with 'Old English' heading",
                 "<0,0>Diagonal Line Mode=Line spacing adjustment"});
    EXPECT_EQ(options().DocumentBorderStyle, 1);
    EXPECT_EQ(options().DiagonalLineMode, 0);
    optionsFrom({"<0,0>Diagonal Line Mode=Line spacing adjustment"});
    EXPECT_EQ(options().DiagonalLineMode, 1);
}

TEST_F(SystemOptionsTest, EditionRulesApplyAfterTheOptions) {
    struct Case {
        const char* edition;
        const char* product;
        const char* companyType;
        double fontSize;
        double correspondenceSize;
        bool fullJustification;
        int diagonalLineMode;
        bool firstNames;
    };
    // The INI lines are the same for all cases, and the first shows them taken as written: 14, 11,
    // no full justification, line mode 0, first names allowed. What differs in a later case comes
    // from its edition, product or company type: a council in zz changes only the line mode, to 2,
    // and d4 refuses first names although the option says Yes.
    const Case cases[] = {
        {"zz", "wq", "", 14, 11, false, 0, true},
        {"a3", "wq", "", 14, 10, true, 1, true},
        {"g7", "wq", "", 13, 13, false, 0, true},
        {"a9", "pa", "", 11, 11, false, 1, true},  // first group: power of attorney sizes
        {"b2", "pa", "", 11, 11, true, 2, false},
        {"b3", "wq", "", 11, 11, true, 2, true},
        {"zz", "wq", "council", 14, 11, false, 2, true},
        {"e5", "wq", "", 14, 10.5, false, 0, true},
        {"d4", "wq", "", 14, 11, false, 0, false},
    };
    for (const Case& c : cases) {
        freshEngine(c.edition, c.product);
        // Set after freshEngine, which starts a new session, and before the options are loaded,
        // since the rules read it then.
        engine().session().CompanyType = c.companyType;
        optionsFrom({"<0,0>Document Font Size=14", "<0,0>Correspondence Font Size=11",
                     "<0,0>Document Justification=Jagged right edge", "<0,0>First Names Allowed=Yes"});
        SCOPED_TRACE(std::string(c.edition) + " " + c.product + " " + c.companyType);
        EXPECT_EQ(options().FontSize, c.fontSize);
        EXPECT_EQ(options().CorrespondenceFontSize, c.correspondenceSize);
        EXPECT_EQ(options().FullJustification, c.fullJustification);
        EXPECT_EQ(options().DiagonalLineMode, c.diagonalLineMode);
        EXPECT_EQ(options().FirstNamesAllowed, c.firstNames);
    }
}

TEST_F(SystemOptionsTest, FacilitiesByOptionEditionAndCompanyType) {
    struct Case {
        const char* edition;
        const char* companyType;
        const char* status;
        bool statusOn;
        bool editOn;
    };
    // The option counts in zz, while c5 stays off despite Yes and b3 is on despite No. The two
    // facilities are decided separately: a1 has editing without status, and for a council b3 keeps
    // status but loses editing.
    const Case cases[] = {
        {"zz", "", "Yes", true, false}, {"zz", "", "No", false, false}, {"c5", "", "Yes", false, false},
        {"b3", "", "No", true, true},   {"a1", "", "", false, true},    {"b3", "council", "", true, false},
    };
    for (const Case& c : cases) {
        freshEngine(c.edition, "wq");
        engine().session().CompanyType = c.companyType;
        optionsFrom({(std::string("<0,0>Status Facility=") + c.status).c_str()});
        SCOPED_TRACE(std::string(c.edition) + " " + c.companyType + " " + c.status);
        EXPECT_EQ(options().StatusFacility, c.statusOn);
        EXPECT_EQ(options().EditFacility, c.editOn);
    }
}

TEST_F(SystemOptionsTest, EditionOwnRulesOverrideTheOptions) {
    freshEngine("b1", "wq");
    // Has to be on before the options are loaded.
    engine().company().EditionRulesActive = true;
    // These lines ask for the opposite of what is expected below, so a rule that failed to apply
    // would show. NAR alone would give style 2, as in the zz case of the numbering test, and here
    // it gives 4.
    optionsFrom({"<0,0>Exclude Address=Yes", "<0,0>Paragraph Number Format=NAR", "<0,0>Clause Headings=No",
                 "<0,0>Status Facility=Yes", "<0,0>Edit Facility=Yes"});
    EXPECT_FALSE(options().ExcludeAddress);
    EXPECT_EQ(options().NumberingStyle, 4);
    EXPECT_EQ(options().DiagonalLineMode, 1);
    EXPECT_TRUE(options().ClauseHeadings);
    EXPECT_FALSE(options().StatusFacility);
    EXPECT_FALSE(options().EditFacility);  // only with the testing marker
    EXPECT_TRUE(options().LanguageButtonsOn);
    EXPECT_TRUE(options().BlackPrint);
    EXPECT_EQ(options().CommonReferenceStore, "WILLNO");
    EXPECT_EQ(options().CommonReferenceDescription, "Willnumber");
}

TEST_F(SystemOptionsTest, BackOfficeModeTicksItsMenuAndCommand) {
    // One option must reach three places: the mode number, the tick in the menu and the checked
    // state of the command im2.
    optionsFrom({"<0,0>Questionnaire Mode=B/O"});
    EXPECT_EQ(options().QuestionnaireMode, 2);
    EXPECT_TRUE(commands().IsMenuTicked("&Back Office"));
    EXPECT_FALSE(commands().IsMenuTicked("&Interview"));
    EXPECT_TRUE(commands().IsCommandChecked("im2"));

    // A fresh engine, so the Back Office tick of the first half cannot linger into the checks that
    // follow.
    freshEngine("zz", "wq");
    optionsFrom({"<0,0>Questionnaire Mode=STD"});
    EXPECT_EQ(options().QuestionnaireMode, 1);
    EXPECT_TRUE(commands().IsCommandChecked("im1"));
    EXPECT_FALSE(commands().IsMenuTicked("&Back Office"));
}

TEST_F(SystemOptionsTest, FoldersGetABackslashAndTestModeReadsItsOwnPdfPath) {
    engine().session().TestMode = "t";
    // In test mode the session's letter is put before the key, so "tPDF Path" is read and "PDF
    // Path" is ignored. The doubled backslashes are single ones in the file, and the one at the
    // end of the stored path is added by the load.
    optionsFrom({"<0,0>PDF Path=live\\pdf", "<0,0>tPDF Path=test\\pdf", "<0,0>Remote Path=R"});
    EXPECT_EQ(options().PdfPath, "test\\pdf\\");
    EXPECT_EQ(options().RemotePath, "R");  // one character is left as it is
}

TEST_F(SystemOptionsTest, SecondLanguageByOption) {
    // The session must know of two languages before the option can select the second.
    engine().session().LanguageCount = 2;
    optionsFrom({"<0,0>Questionnaire Language=Africaans"});
    EXPECT_EQ(engine().session().CurrentLanguage, 2);
    EXPECT_TRUE(commands().IsMenuTicked("MnuLanguage2"));
    EXPECT_FALSE(commands().IsMenuTicked("MnuLanguage1"));
    // The option is gone from the file, so the language returns to 1 and both the tick and the
    // checked command have to follow it back.
    optionsFrom({});
    EXPECT_EQ(engine().session().CurrentLanguage, 1);
    EXPECT_TRUE(commands().IsMenuTicked("MnuLanguage1"));
    EXPECT_TRUE(commands().IsCommandChecked("language1"));
}

TEST_F(SystemOptionsTest, ComPortFromTheProductIni) {
    // The name begins with the edition's code, and the file must exist before the load. The
    // company INI is empty here, so the port can only come from this one.
    writeFile("zzprod.ini", "[Com Port]\r\nParameters=2\r\n");
    optionsFrom({});
    EXPECT_EQ(options().ComPort, 2);
    EXPECT_TRUE(commands().IsMenuTicked("Com Port 2"));
    EXPECT_FALSE(commands().IsMenuTicked("Com Port 1"));
}

TEST_F(SystemOptionsTest, SampleEditionOptions) {
    freshEngine("zz", "wq", "kb:zz");
    // Repeats the two steps of optionsFrom by hand, because that helper would write its own
    // comp.ini instead of reading the sample's company file.
    engine().crossReference().AccessCrossReference(2, engine().company().GetCompanyIniPath());
    options().Set_System_Options();
    EXPECT_TRUE(options().FullJustification);
    EXPECT_EQ(options().NumberingStyle, 6) << "all numbers, so that sub-clauses show their whole number";
    EXPECT_TRUE(commands().IsMenuTicked("All Numbers (Indented)"));
    EXPECT_EQ(options().FontSize, 12);
    EXPECT_EQ(options().CorrespondenceFontSize, 11);
    // Larger than the 8.25 seen in the font size test, so the sample's own setting of 10 is the
    // one in force.
    EXPECT_EQ(options().QuestionFontSize, 10);
    EXPECT_TRUE(options().StatusFacility);
    EXPECT_TRUE(options().EditFacility);
    EXPECT_EQ(options().CommonReferenceStore, "WILLNO");
    EXPECT_EQ(options().LegalEmailAddress, "wills@sample-practice.example");
    EXPECT_FALSE(options().AcceptsAdminPassword("N/A"));
}

}  // namespace
}  // namespace torvaline
