/*
 * Checks the translation table from loading to lookup, and the choice of a language's part in
 * longer texts. Loading reads the table from the product's data file, builds the language menu
 * from the first line and forgets which missing phrases were reported. Screen phrases follow the
 * session's current language, while document phrases follow the stored answer for the document's
 * language, so a test has to set the right one. A phrase without a translation comes back
 * unchanged, and for documents it is also reported.
 */
#include "document/assembly/wording/phrase_translation.h"

#include "document/assembly/document_assembly.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "platform/devices/clipboard.h"
#include "platform/ui.h"
#include "questionnaire/presentation/question_presentation.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// English, Afrikaans and a third language; the "Testing" column is offered only in
// testing mode.
const std::string Table =
    "English,Afrikaans,Zulu,Testing\n"
    "day of,dag van,usuku\n"
    "Testator,Testateur\n"
    "Will,,Incwadi\n"
    "and,en,na\n"
    "Words,one, two, three\n";

class PhraseTranslationTest : public KbProductTest {
protected:
    // The table must be in the data file before loading. Calling this again within a test replaces
    // both, which is how several first lines can be tried in turn.
    void load(const std::string& table = Table) {
        build("zzDATA.wqB", {{"zztrans.txt", table}});
        LoadTranslationTable(engine());
    }
    // The letter picks the table column: A is English, B the second language and C the third.
    void documentLanguage(const std::string& letter) { storeAnswer("AIN1H", letter); }
    PhraseTranslation& t() { return engine().document().translation(); }
};

TEST_F(PhraseTranslationTest, TheFirstLineBuildsTheLanguageMenu) {
    load();
    EXPECT_EQ(engine().session().LanguageCount, 3) << "Testing is hidden outside testing mode";
    EXPECT_EQ(engine().commands().MenuCaption("MnuLanguage2"), "Afrikaans");
    EXPECT_EQ(engine().commands().MenuCaption("MnuLanguage3"), "Zulu");
    EXPECT_TRUE(engine().commands().IsMenuItemVisible("MnuLanguage3"));
    EXPECT_TRUE(engine().commands().IsMenuItemEnabled("MnuLanguage3")) << "the user may use every language";
    EXPECT_FALSE(engine().commands().IsMenuItemVisible("MnuLanguage4"));
    EXPECT_TRUE(engine().commands().IsMenuTicked("MnuLanguage1"));

    // The testing column depends on the mode at loading time, so the table is loaded again after
    // the switch and the count goes from 3 to 4.
    engine().session().TestingMode = true;
    LoadTranslationTable(engine());
    EXPECT_EQ(engine().session().LanguageCount, 4);
    EXPECT_EQ(engine().commands().MenuCaption("MnuLanguage4"), "Testing");
}

TEST_F(PhraseTranslationTest, FirstLinesOfUnusualShapes) {
    struct Case {
        std::string firstLine;
        int languages;
    };
    const std::vector<Case> cases = {
        {"Afrikaans", 2},                    // no comma: the whole line is a second language
        {"English,,Zulu", 1},                // an empty field ends loading
        {"E,2,3,4,5,6,7,8,9,10,11,12", 10},  // the menu has ten places
    };
    for (const Case& c : cases) {
        // An ordinary phrase line follows the first line, so the cases differ only in the shape
        // that is being tried.
        load(c.firstLine + "\nand,en\n");
        EXPECT_EQ(engine().session().LanguageCount, c.languages) << c.firstLine;
    }
}

TEST_F(PhraseTranslationTest, ScreenPhrasesKeepTheirBlanksAndReadTheirOwnColumn) {
    load();
    engine().session().CurrentLanguage = 2;
    struct Case {
        int language;
        std::string phrase, expected;
    };
    // Outer blanks are left out of the search and put back around the result, so " day of " finds
    // "day of". "Will" has a second column that is empty and gives an empty text, while "Testator"
    // has no third column at all and stays as it is.
    const std::vector<Case> cases = {
        {2, " day of ", " dag van "}, {2, "Will", ""},              // an empty column is an empty translation
        {3, "day of", "usuku"},       {3, "Testator", "Testator"},  // too few columns: missing, unchanged
        {1, "day of", "day of"},
    };
    for (const Case& c : cases) {
        engine().session().CurrentLanguage = c.language;
        EXPECT_EQ(TranslateQuestionPhrase(engine(), c.phrase), c.expected) << c.language << " '" << c.phrase << "'";
    }
    EXPECT_TRUE(ui().shown.empty()) << "screen phrases never show a box";
}

TEST_F(PhraseTranslationTest, DocumentPhrasesInLanguageTwoReadTheRestOfTheLine) {
    load();
    documentLanguage("B");
    // For the second language everything behind the first comma is the translation, so it may hold
    // commas itself. The price is that a third column comes along, as "en,na" shows below.
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "Words"), "one, two, three");
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "Will"), "Incwadi") << "an empty second column is passed over";
    EXPECT_EQ(TranslateDocumentPhrase(engine(), " and "), " en,na ") << "the rest of the line, with its blanks";
    documentLanguage("C");
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "and"), "na") << "a third language reads its own column";
}

TEST_F(PhraseTranslationTest, AMissingDocumentPhraseIsReportedOncePerLoad) {
    load();
    documentLanguage("B");
    // The first call reports the phrase and remembers it; the second finds it remembered, so only
    // one box is shown. The box takes the language's name from the table's first line, and the
    // phrase is put on the clipboard.
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "codicil"), "codicil");
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "codicil"), "codicil");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Missing Translation");
    EXPECT_NE(ui().shown[0].prompt.find("Afrikaans translation required for 'codicil'"), std::string::npos);
    EXPECT_EQ(engine().clipboard().GetText(), "codicil");
    // Loading clears the remembered phrases, so the same phrase counts as new.
    LoadTranslationTable(engine());
    TranslateDocumentPhrase(engine(), "codicil");
    EXPECT_EQ(ui().shown.size(), 2u) << "a new load reports it again";
}

TEST_F(PhraseTranslationTest, ServiceRunsLogTheMissingPhraseInsteadOfABox) {
    load();
    documentLanguage("B");
    for (const int mode : {1, 2}) {
        engine().session().ServiceLaunchMode = mode;
        // Without this load the second mode would find the phrase already reported and log
        // nothing. The log itself outlives loading, so the two rounds leave two entries.
        LoadTranslationTable(engine());
        TranslateDocumentPhrase(engine(), "codicil");
        EXPECT_TRUE(ui().shown.empty()) << mode;
    }
    ASSERT_EQ(t().TranslationLog.size(), 2u);
    EXPECT_NE(t().TranslationLog[0].find("translation required for 'codicil'"), std::string::npos);
}

TEST_F(PhraseTranslationTest, AQuietTranslationNeverPutsTheValueOnTheClipboard) {
    load();
    documentLanguage("B");
    // A known text is put there first, so that an overwritten clipboard would show.
    engine().clipboard().SetText("mine");
    // Quiet mode drops the box and the clipboard copy, but the phrase is still added to the
    // missing list.
    t().QuietTranslation = true;
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "Jane Smith"), "Jane Smith");
    EXPECT_EQ(engine().clipboard().GetText(), "mine");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(t().MissingPhraseList.size(), 1u);
}

TEST_F(PhraseTranslationTest, TestatrixEditionsChangeOnlyTheFirstOfEachCase) {
    // No table is loaded here, so the change comes from the edition alone. The capitalised and the
    // lower-case word each get one replacement, which leaves the second "Testatrix" standing.
    engine().session().CompanyCode = "a3";
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "Testatrix and Testatrix, testatrix"),
              "Testator and Testatrix, testator");
}

TEST_F(PhraseTranslationTest, LanguageSectionsOfParagraphTexts) {
    load();
    // The line "P2" starts the second language's part. Language C has no part of its own and gets
    // the text before the first mark, and the line breaks around a part are trimmed.
    const std::string text = "My will.\r\nP2\r\nMy testament.\r\n";
    for (const auto& [letter, expected] : std::vector<std::pair<std::string, std::string>>{
             {"A", "My will."}, {"B", "My testament."}, {"C", "My will."}}) {
        documentLanguage(letter);
        EXPECT_EQ(SelectLanguagePart(engine(), text, "P"), expected) << letter;
    }
}

TEST_F(PhraseTranslationTest, QuestionVariantsByLanguageAndMode) {
    load();
    engine().session().CurrentLanguage = 1;
    EXPECT_EQ(SelectQuestionTextVariant(engine(), "Name? Q3 Naam?", 0, 0, 0), "Name?");
    // Nothing stands before the mark, so the first language gets an empty text and not the other
    // language's question.
    EXPECT_EQ(SelectQuestionTextVariant(engine(), "Q3 Naam?", 0, 0, 0), "");
    engine().session().CurrentLanguage = 2;
    EXPECT_EQ(SelectQuestionTextVariant(engine(), "Name? Q3 Naam?", 0, 0, 0), "Naam?");
    // The question mode now names the mark to look for: the text runs from Q3 to the next mark,
    // Q4. When the mark is not in the text, the part before the first mark is used, as with "Plain
    // Q2 Back".
    engine().presentation().QuestMode = "Q3";
    EXPECT_EQ(SelectQuestionTextVariant(engine(), "Plain Q3 Web Q4 Other", 0, 0, 0), "Web");
    EXPECT_EQ(SelectQuestionTextVariant(engine(), "Plain Q2 Back", 0, 0, 0), "Plain");
}

TEST_F(PhraseTranslationTest, WithoutATableNothingIsTranslatedOrCut) {
    // No data file was built, so loading finds no table and leaves one language. Paragraph texts
    // are still trimmed at both ends.
    LoadTranslationTable(engine());
    EXPECT_EQ(engine().session().LanguageCount, 1);
    EXPECT_EQ(TranslateDocumentPhrase(engine(), "and"), "and");
    EXPECT_EQ(SelectLanguagePart(engine(), "\r\n text \r\n", "P"), "text");
}

}  // namespace
}  // namespace torvaline::testing
