/*
 * Checks the window that lists clause files as sections and their three-line records as items,
 * from the conversion of the texts to the insertion of a chosen clause in the document. The
 * constructor reads the files that match the company's pattern and lists the first section's
 * items. Choosing an item fills the boxes and allows Accept, which leaves the clause in
 * PendingAction as one line. Searches run over the converted texts, not over the wording in the
 * files. The company code and data path in the session must be set before a window is made, as
 * they decide which files are read.
 */
#include "document/editing/libraries/precedent_library.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/libraries/custom_library.h"
#include "document/editing/libraries/document_history.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/paragraph_edits.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "support/sample_edition.h"

namespace torvaline::testing {
namespace {

// The texts of a list's entries.
std::vector<std::string> texts(const std::vector<PrecedentEntry>& entries) {
    std::vector<std::string> result;
    for (const PrecedentEntry& entry : entries) result.push_back(entry.text);
    return result;
}

// Two sections of two items each for company zz, and a third file whose name does not fit the
// pattern and must stay out of the lists. The bracketed numbers in the clauses are there to be
// converted on reading.
class PrecedentLibraryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().NewDataPath = "data\\";
        // The names in other cases than the edition's pattern and section names give.
        writeFile("data/ZZBRINDLOWTrusts.TXT",
                  "B20\r\nTrust <for> children\r\nI leave my estate on Trust (ii) for my children.\r\n"
                  "B21\r\nDiscretionary trust\r\nThe trustees may (9) pay income.\r\n");
        writeFile("data/zzbrindlowGifts.txt",
                  "B1\r\nGift of chattels\r\nI give my chattels.\r\n"
                  "B123456789012\r\nLong reference\r\nA gift.\r\n");
        writeFile("data/zzOther.txt", "B9\r\nNot in the library\r\nText\r\n");
    }
};

TEST_F(PrecedentLibraryTest, ClauseTextsAreConvertedAsRead) {
    // A lower-case numeral in brackets loses its opening bracket and gains a tab, but (xxi) and
    // the capital (I) stay as they are. The space after (xx) is kept, hence two spaces before
    // "and". "(9)" becomes "(i)" and is not converted a second time. The literal with \x97 is
    // split because the b after it would otherwise be read as another hex digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(i)first (ii)second", "i) TAB(800) first ii) TAB(800) second"},
        {"(xx) and (xxi)", "xx) TAB(800)  and (xxi)"},
        {"(9) nine", "(i) nine"},
        {"a\x97"
         "b * c",
         "a-b \xBA c"},
        {"(I) upper", "(I) upper"},
    };
    for (const auto& [text, converted] : cases) EXPECT_EQ(swapoutBktRoman(text), converted) << text;
}

TEST_F(PrecedentLibraryTest, FilePatternsAndSectionNames) {
    EXPECT_EQ(PrecedentFilePatterns("a9"), "a9Library*.*");
    // A company can have several patterns, joined by a semicolon.
    EXPECT_EQ(PrecedentFilePatterns("c2"), "c2Brindlow*.*;c2Tolbeck*.*");
    EXPECT_EQ(PrecedentFilePatterns("zz"), "zzBrindlow*.*");
    // Case is ignored, "?" stands for exactly one character, and the ".*" at the end also accepts
    // a name without a dot.
    const std::vector<std::tuple<std::string, std::string, bool>> matches = {
        {"ZZBRINDLOWGIFTS.TXT", "zzBrindlow*.*", true},
        {"zzBrindlow", "zzBrindlow*.*", true},
        {"zzBrindle.txt", "zzBrindlow*.*", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
    };
    for (const auto& [name, pattern, matched] : matches) EXPECT_EQ(MatchesFilePattern(name, pattern), matched) << name;
    // The two-letter company code and the part from the last dot on are dropped, so "zz.old.txt"
    // keeps ".old".
    EXPECT_EQ(PrecedentSectionName("zzBrindlowGifts.txt"), "BrindlowGifts");
    EXPECT_EQ(PrecedentSectionName("zzBrindlow"), "Brindlow");
    EXPECT_EQ(PrecedentSectionName("zz.old.txt"), ".old");
}

TEST_F(PrecedentLibraryTest, TheLibraryIsListedBySectionAndItemAndAccepted) {
    engine().session().PendingAction = "";
    PrecedentLibraryWindow window(engine());
    EXPECT_EQ(window.caption, "Brindlow on Wills Precedent Library");
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    // Sections are listed without regard to case; plain byte order would put the capitals of
    // BRINDLOWTrusts first.
    ASSERT_EQ(texts(window.sectionEntries), (std::vector<std::string>{"brindlowGifts", "BRINDLOWTrusts"}));
    EXPECT_EQ(window.sectionEntries[1].key, "H2");
    EXPECT_EQ(texts(window.itemEntries),
              (std::vector<std::string>{"B1         Gift of chattels", "B123456789 Long reference"}))
        << "references padded or cut to 10";
    EXPECT_FALSE(window.acceptEnabled);
    window.ChooseSection(1);
    EXPECT_EQ(texts(window.itemEntries)[0], "B20        Trust for children");
    window.ChooseItem(0);
    EXPECT_EQ(window.reference, "B20");
    EXPECT_EQ(window.description, "Trust for children");
    // The text opens with the description as it stands in the file, angle brackets included,
    // though the list and the description box drop them. Only one space follows TAB(800) here,
    // where the conversion alone leaves two.
    EXPECT_EQ(window.text, "Trust <for> children\r\n \r\nI leave my estate on Trust ii) TAB(800) for my children.");
    ASSERT_TRUE(window.acceptEnabled);
    window.Accept();
    // Each of the two line breaks between description and clause becomes "&&", so the clause fits
    // in one line.
    EXPECT_EQ(engine().session().PendingAction,
              "Trust <for> children && && I leave my estate on Trust ii) TAB(800) for my children.");
    EXPECT_TRUE(window.closed);
}

TEST_F(PrecedentLibraryTest, SearchesFindTheConvertedTextsAndMatchCaseWhenAsked) {
    PrecedentLibraryWindow window(engine());
    // An item is chosen first, so that the failed search has to withdraw an Accept that was
    // already allowed.
    window.ChooseItem(0);
    window.searchText = "(ii)";
    window.Search();
    EXPECT_TRUE(window.sectionEntries.empty()) << "every (ii) was converted on reading";
    EXPECT_TRUE(window.itemEntries.empty());
    EXPECT_FALSE(window.acceptEnabled);

    // The file has "(9) pay", which became "(i) pay" on reading, so the converted form is the one
    // to search for.
    window.SelectBySearch("(i) pay");
    ASSERT_EQ(texts(window.sectionEntries), (std::vector<std::string>{"BRINDLOWTrusts"}));
    EXPECT_EQ(texts(window.itemEntries), (std::vector<std::string>{"B21        Discretionary trust"}));

    window.SelectBySearch("TRUST");
    EXPECT_EQ(window.itemEntries.size(), 2u) << "without Match case any case matches";
    window.matchCase = true;
    // B21 drops out because it has only "trust" and "trustees" in small letters.
    window.SelectBySearch("Trust");
    EXPECT_EQ(texts(window.itemEntries), (std::vector<std::string>{"B20        Trust for children"}));
    // An empty search brings the full list back, even with matchCase still on.
    window.SelectBySearch("");
    EXPECT_EQ(window.sectionEntries.size(), 2u);
}

TEST_F(PrecedentLibraryTest, EachFileNumbersItsItemsAndOddReferencesAreShownOnce) {
    // No CR LF after the last item of the first file: its item keeps its own number.
    writeFile("data/zzBrindlowA.txt", "X1\r\nFirst\r\nOne\r\nX2\r\nSecond\r\nTwo");
    writeFile("data/zzBrindlowB.txt", "B3\r\nThird\r\nThree\r\nB4\r\nCut");
    PrecedentLibraryWindow window(engine());
    ASSERT_EQ(window.sectionEntries.size(), 4u);
    // X1 and X2 are both odd, but only the first is reported. The file name goes in the title and
    // the reference in the prompt.
    EXPECT_EQ(ui().shown.size(), 1u) << "once for the file whose references do not begin with B";
    EXPECT_EQ(ui().shown[0].title, "CheckzzBrindlowA.txt");
    EXPECT_EQ(ui().shown[0].prompt, "X1");
    EXPECT_EQ(texts(window.itemEntries), (std::vector<std::string>{"X1         First", "X2         Second"}));
    window.ChooseSection(1);
    // Unlike ReadParagraphRecords, which leaves out a record cut short, the library keeps B4
    // although its text line is absent.
    EXPECT_EQ(texts(window.itemEntries), (std::vector<std::string>{"B3         Third", "B4         Cut"}))
        << "a cut-short item is listed with what it has";
    window.ChooseItem(0);
    EXPECT_EQ(window.text, "Third\r\n \r\nThree");

    engine().session().CompanyCode = "a9";
    writeFile("data/a9LibraryWills.txt", "X1\r\nOdd\r\nText\r\n");
    // Clears the message about X1 from the first window, which would otherwise be counted against
    // a9.
    ui().shown.clear();
    PrecedentLibraryWindow library(engine());
    EXPECT_EQ(library.caption, "Precedent Library");
    EXPECT_TRUE(ui().shown.empty()) << "a9 does not check references";
    EXPECT_EQ(texts(library.sectionEntries), (std::vector<std::string>{"LibraryWills"}));
    EXPECT_TRUE(library.helpText.starts_with("Considerations when introducing library paragraphs\r\n\r\nEnsure"));
    EXPECT_NE(library.helpText.find("wording from the library paragraphs"), std::string::npos);
    EXPECT_NE(library.helpText.find("\r\n\r\n  \xB0    Ensure the correctness"), std::string::npos);
}

TEST_F(PrecedentLibraryTest, AnEmptyLibraryListsNothing) {
    engine().session().NewDataPath = "nowhere\\";
    PrecedentLibraryWindow window(engine());
    EXPECT_TRUE(window.sectionEntries.empty());
    EXPECT_TRUE(window.itemEntries.empty());
    // With an empty list, index 0 is out of range; the choice must select nothing and Accept must
    // leave the window open.
    window.ChooseItem(0);
    window.Accept();
    EXPECT_FALSE(window.closed) << "nothing to accept";
    window.Cancel();
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(PrecedentLibraryTest, TheAcceptedClauseReplacesTheCurrentRow) {
    engine().commands().EditToolsOpen = true;
    PutDocumentRows(engine(), ParseDocumentRows("WP A | 1 0 0 | | One."));
    engine().editing().CurrentRow = 1;
    // The handler must be registered before InsertPrecedentText, which opens the window and
    // returns only when it is done. The cast to a reference throws if another kind of window comes
    // up under this name.
    ui().onWindow("BrindlowbdBase", [](ModalWindow& window) {
        auto& library = dynamic_cast<PrecedentLibraryWindow&>(window);
        library.ChooseItem(0);
        library.Accept();
    });
    InsertPrecedentText(engine());
    // The clause replaces "One." in the row's text cell, in the same "&&" form that Accept leaves
    // in PendingAction.
    EXPECT_EQ(engine().document().tables().Row(1)[7], "Gift of chattels && && I give my chattels.");
}

// The sample edition's own libraries: its custom categories, paragraph file, precedent
// sections and history columns.
class SampleLibrariesTest : public SampleEditionTest {};

TEST_F(SampleLibrariesTest, TheSampleEditionsLibrariesAreRead) {
    CustomParagraphWindow custom(engine());
    ASSERT_EQ(custom.categories.size(), 2u);
    EXPECT_EQ(custom.menuCaption, "Category: Guardianship Clauses");
    EXPECT_EQ(custom.entries, (std::vector<std::string>{"CP-A01", "CP-A02"}));
    custom.ChooseCategory(1);
    EXPECT_EQ(custom.description, "Cremation");

    // The paragraph window reads PendingAction on opening, and a leftover "QuestionText" would
    // switch it to question mode.
    engine().session().PendingAction.clear();
    ParagraphFileWindow file(engine());
    EXPECT_EQ(file.entries.size(), 3u);

    PrecedentLibraryWindow library(engine());
    EXPECT_EQ(texts(library.sectionEntries), (std::vector<std::string>{"BrindlowGifts", "BrindlowTrusts"}));
    // The search runs across both sections and must leave a single item, so index 0 is certain to
    // be the clause about the niece.
    library.SelectBySearch("niece");
    ASSERT_EQ(library.itemEntries.size(), 1u);
    library.ChooseItem(0);
    EXPECT_NE(library.text.find("ii) TAB(800) my niece"), std::string::npos);

    DocumentHistoryWindow history(engine(), "Ann", "Jones");
    EXPECT_EQ(history.columns[3].caption, "Status ");
}

}  // namespace
}  // namespace torvaline::testing
