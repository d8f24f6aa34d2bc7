/*
 * Checks the text replacements of ListNames: list answers turned into the other language, ^ terms,
 * escaped symbols and the first $ reference. LoadListNames has to run before names or terms can be
 * replaced, and what it loads stays in the object until it is cleared or loaded again. The
 * session's language settings decide whether a list answer is translated at all. Text that matches
 * nothing comes back unchanged.
 */
#include "foundation/kb/list_names.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Q3 stands between the two languages of an item. The entry LOOP contains its own reference, to
// show that replacing it comes to an end.
constexpr const char* Lists =
    "list MARITAL 1 Marital status\n    Single Q3 Ongetroud {SGL}\n    Married Q3 Getroud {MAR}\n"
    "list LANG1 0 Terms\n    ^EXEC^ executor\n    ^JT^ Joint Tenants (JT)\n    ^SUM^ one\xC2\xBD two\n"
    "    ^LOOP^ again ^LOOP^\n";

class ListNamesTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        build("zzDATA.wqB", {{"zzlists.lst", Lists}, {"zzlist1.txt", "MARITAL  Widowed Q3 Weduwee\nTITLES   Mr\n"}});
    }
    void twoLanguages() {
        Session& session = engine().session();
        session.LanguageCount = 2;
        session.CurrentLanguage = 1;
        session.OtherLanguage = 2;
    }
    ListNames& names() { return engine().listNames(); }
};

TEST_F(ListNamesTest, OneLanguageOnlyTurnsTheListCommaIntoAComma) {
    names().LoadListNames();
    // With one language no name is looked up, and only the byte BC changes.
    EXPECT_EQ(names().ExpandListNames(">*Married\xBC too", 0), ">*Married, too");
}

TEST_F(ListNamesTest, AStoredListAnswerComesBackInTheOtherLanguage) {
    twoLanguages();
    names().LoadListNames();
    // Widowed from zzlist1.txt comes first, then Single and Married. Mr has no Q3 part and is not
    // counted.
    EXPECT_EQ(names().ListNameCount, 3);
    EXPECT_EQ(names().ListNameTable[1], "Widowed Q3 Weduwee");
    EXPECT_EQ(names().ExpandListNames(">*Married", 0), ">*Getroud");
    EXPECT_EQ(names().ExpandListNames(">*Widowed", 0), ">*Weduwee");
    // With 1 as second argument the text is passed and returned without the >* prefix.
    EXPECT_EQ(names().ExpandListNames("Single", 1), "Ongetroud");
    EXPECT_EQ(names().ExpandListNames(">*Marr", 0), ">*Marr");  // contained, but not the whole text
    EXPECT_EQ(names().ExpandListNames(">*Divorced", 0), ">*Divorced");
    EXPECT_EQ(engine().session().CurrentLanguage, 1);

    // Cleared, the table finds nothing until it is loaded again.
    names().ClearListNames();
    // Clearing leaves the count as it was, so the count does not show whether the table has
    // entries.
    EXPECT_EQ(names().ListNameCount, 3);
    EXPECT_EQ(names().ExpandListNames(">*Married", 0), ">*Married");
}

TEST_F(ListNamesTest, The1201stEntryEndsTheLoadWithAnError) {
    std::string list1;
    for (int n = 1; n <= 1201; ++n) list1 += "LIST     Item " + std::to_string(n) + " Q3 Ander\n";
    build("zzDATA.wqB", {{"zzlist1.txt", list1}});
    // A value the load would not produce, to show below that a load broken off by the error never
    // sets the count. The 1200 entries read before it stay in the table.
    names().ListNameCount = 7;
    names().LoadListNames();
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "ERROR");
    EXPECT_EQ(ui().shown[0].prompt, "9");
    EXPECT_EQ(ui().shown[0].buttons, 48);
    EXPECT_EQ(names().ListNameCount, 7);
    EXPECT_EQ(names().ListNameTable[1200], "Item 1200 Q3 Ander");
}

TEST_F(ListNamesTest, TermReferencesAreReplacedUpToTheFirstUnknownOne) {
    names().TermLanguage = 3;
    names().LoadListNames();
    EXPECT_EQ(names().LanguageTerms.substr(0, 18), "^EXEC^ executor><^");
    // The unknown ^NONE^ stops the work, so the second ^EXEC^ stays although its term is known.
    EXPECT_EQ(names().SubstituteLanguageTerms("the ^EXEC^, ^NONE^ and ^EXEC^"), "the executor, ^NONE^ and ^EXEC^");
    // The bracketed part of the term is dropped and the blank inside it becomes an underscore.
    EXPECT_EQ(names().SubstituteLanguageTerms("as ^JT^"), "as Joint_Tenants");
    // The two bytes C2 BD in the term come out as a comma.
    EXPECT_EQ(names().SubstituteLanguageTerms("^SUM^"), "one, two");
    EXPECT_EQ(names().SubstituteLanguageTerms("open ^EXEC"), "open ^EXEC");
    // A term that brings its own reference back ends, never loops.
    EXPECT_NE(names().SubstituteLanguageTerms("^LOOP^").find("again"), std::string::npos);
}

TEST_F(ListNamesTest, SymbolsAreEscapedAndRestored) {
    std::string text = "$5 ~ a_b 10% \"q\"";
    // Escaping changes the string in place as well as returning it, so the original is copied
    // first.
    const std::string original = text;
    // The literal is split because a hex escape takes in every hex digit that follows: \xDC joined
    // to 5, or \xDE joined to b, would be read as one longer number.
    EXPECT_EQ(ListNames::EscapeSymbols(text),
              "\xDC"
              "5 \xDD a\xDE"
              "b 10\xDF \xE0q\xE0");
    EXPECT_EQ(text,
              "\xDC"
              "5 \xDD a\xDE"
              "b 10\xDF \xE0q\xE0");
    EXPECT_EQ(ListNames::RestoreEscapedSymbols(text), original);
    EXPECT_EQ(text, original);
}

TEST_F(ListNamesTest, TheFirstStoreReferenceTakesTheAnswerWithoutItsPrefix) {
    storeAnswer("GNAMES", ">*John");
    // Only the first reference is filled; the second stays even though it names the same store.
    EXPECT_EQ(names().SubstituteFirstStoreValue("Dear $GNAMES and $GNAMES"), "Dear John and $GNAMES");
    EXPECT_EQ(names().SubstituteFirstStoreValue("to $GNAMES"), "to John");
    EXPECT_EQ(names().SubstituteFirstStoreValue("no reference"), "no reference");
}

}  // namespace
}  // namespace torvaline
