// The languages fixture end to end: its phrase table offers the languages, paragraphs read
// their document language's section, dates come in words of that language and question
// texts show the variant of the questionnaire language.
#include <gtest/gtest.h>

#include "document/assembly/assembly_services.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/assembly/wording/dates_in_words.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/main_commands.h"
#include "platform/devices/clipboard.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// Two language settings are kept apart here: the document language is the answer stored under
// AIN1H, while questions and screen follow the session's CurrentLanguage. Some tests change one to
// show that the other keeps its effect.
class LanguageFixtureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("languages");
        UseProduct(engine(), "zz", "wq");
        AskEverySlot(engine());  // every answer a test stores is on the route
        LoadTranslationTable(engine());
        LocatePrecedent(engine(), "INIT", 0, 0);
    }
    // In these tests "A" selects the English section and "B" the Afrikaans one. The letter may
    // change within a test, and the next substitution follows it.
    void documentLanguage(const std::string& letter) { engine().store().Write("AIN1H", letter); }
};

TEST_F(LanguageFixtureTest, TheMenuOffersAfrikaansAndTestingOnlyInTestingMode) {
    EXPECT_EQ(engine().session().LanguageCount, 2);
    EXPECT_EQ(engine().commands().MenuCaption("MnuLanguage2"), "Afrikaans");
    engine().session().TestingMode = true;
    // The testing mode takes effect while the table is read, so the load done in SetUp has to be
    // repeated before the third language appears.
    LoadTranslationTable(engine());
    EXPECT_EQ(engine().session().LanguageCount, 3);
    EXPECT_EQ(engine().commands().MenuCaption("MnuLanguage3"), "Testing");
}

TEST_F(LanguageFixtureTest, AParagraphReadsItsDocumentLanguagesSection) {
    documentLanguage("A");
    EXPECT_EQ(SubstituteReference(engine(), "WP1"), "THIS IS THE LAST WILL AND TESTAMENT of [the client]");
    documentLanguage("B");
    EXPECT_EQ(SubstituteReference(engine(), "WP1"), "HIERDIE IS DIE LAASTE WILSBESKIKKING van [die klient]");
    EXPECT_EQ(SubstituteReference(engine(), "WP2"), "Signed by the testator") << "a text of one language";
}

TEST_F(LanguageFixtureTest, AContainsConditionReadsTheAnswersTranslationQuietly) {
    documentLanguage("B");
    // Text placed on the clipboard beforehand shows at the end whether the lookup wrote over it.
    engine().clipboard().SetText("mine");
    // March has a translation, so the bracketed part gives way to Maart. Jane Smith has none, and
    // the bracketed default stays in the text.
    engine().store().Write("PAYMON", ">*March");
    EXPECT_EQ(SubstituteReference(engine(), "WP3"), "Paid in Maart");
    engine().store().Write("PAYMON", ">*Jane Smith");
    EXPECT_EQ(SubstituteReference(engine(), "WP3"), "Paid in [the month]");
    EXPECT_TRUE(ui().shown.empty()) << "no box for an answer without a translation";
    EXPECT_EQ(engine().clipboard().GetText(), "mine") << "an answer never reaches the clipboard";
}

TEST_F(LanguageFixtureTest, TheDateInWordsComesInTheDocumentLanguage) {
    documentLanguage("B");
    // The date is read day first: 05/03 is 5 March, not 3 May.
    EXPECT_EQ(FormatDateInWords(engine(), "05/03/2005"), "5de dag van Maart Twee Duisend en Vyf");
    EXPECT_EQ(engine().session().CurrentLanguage, 1) << "the screen stays in its language";
    // Question phrases follow the screen language, still 1, so March stays English although the
    // document language is B.
    EXPECT_EQ(TranslateQuestionPhrase(engine(), "March"), "March");
    documentLanguage("A");
    EXPECT_EQ(FormatDateInWords(engine(), "05/03/2005"), "5th day of March Two Thousand and Five");
}

TEST_F(LanguageFixtureTest, AQuestionShowsTheVariantOfTheQuestionnaireLanguage) {
    engine().questionLocations().LocateQuestion("INIT", 0);
    engine().questionIndex().GetAnswerIndexEntry(0, 0, "");
    RebuildQuestionList(engine(), "FULL");
    // Reads the record afresh on each call, so the second text is taken under the language set in
    // between.
    const auto textOfFirst = [&] {
        engine().session().CurrentQuestion = 1;
        EXPECT_TRUE(ReadQuestionRecord(engine(), 1));
        return Trim(engine().presentation().Definition.OverlayText);
    };
    EXPECT_EQ(textOfFirst(), "Sex of the client?");
    // 2 is the place of Afrikaans in the language menu, the caption of MnuLanguage2.
    engine().session().CurrentLanguage = 2;
    EXPECT_EQ(textOfFirst(), "Geslag van die klient?");
}

}  // namespace
}  // namespace torvaline::testing
