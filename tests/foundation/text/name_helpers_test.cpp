#include "foundation/text/name_helpers.h"

#include <gtest/gtest.h>

#include "support/edition_session.h"

namespace torvaline {
namespace {

using testing::EditionSession;

TEST(NameHelpers, SplitFullNameGivesEachPart) {
    struct Case {
        const char* edition;
        const char* name;
        const char* part;
        const char* result;
    };
    const Case cases[] = {
        {"zz", "John Paul Peter Smith", "first", "John"},
        {"zz", "John Paul Peter Smith", "middle", "Paul Peter"},
        {"zz", "John Paul Peter Smith", "last", "Smith"},
        {"zz", "John Paul Peter Smith", "firstnames", "John Paul Peter"},
        {"zz", "Anne Marie Louise Smith", "middle", "Marie Louise"},
        {"zz", "John Smith", "middle", ""},
        {"zz", "John Smith  ", "last", "Smith"},
        {"zz", "John Smith  ", "firstnames", "John"},
        {"zz", "Smith", "first", "Smith"},
        {"zz", "Smith", "middle", ""},
        {"zz", "Smith", "last", "Smith"},
        {"zz", "Smith", "firstnames", "Smith"},
        {"zz", " Smith", "first", ""},
        {"zz", "", "middle", ""},
        {"b4", "John Paul", "middle", "Paul"},
        {"b4", "John Paul Smith", "middle", "Paul Smith"},
        {"zz", "John Paul Smith", "surname", "John Paul Smith"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFullName(EditionSession(c.edition), c.name, c.part), c.result)
            << c.edition << " '" << c.name << "' " << c.part;
}

TEST(NameHelpers, FormatSurnameFirstPutsTheSurnameFirstAndInitialsLast) {
    struct Case {
        const char* name;
        const char* result;
    };
    const Case cases[] = {
        {"John Paul Smith", "Smith, John P "},
        {"John Smith", "Smith, John "},
        {"Smith", "Smith, "},
        {"John Paul Peter Smith  ", "Smith, John P P "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSurnameFirst(c.name), c.result) << c.name;
}

TEST(NameHelpers, CapitaliseNameAppliesTheNameRules) {
    struct Case {
        const char* edition;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"zz", "JOHN MCDONALD", "John McDonald"},
        {"zz", "mary-jane o'brien", "Mary-Jane O'Brien"},
        {"zz", "pieter van den bosch", "Pieter van den Bosch"},
        {"zz", "jan van der berg", "Jan van der Berg"},
        {"zz", "anna van de velde", "Anna van de Velde"},
        {"zz", "mack", "MacK"},
        {"zz", "ian macdonald", "Ian MacDonald"},
        {"zz", "mc", "Mc"},
        {"zz", "mac", "Mac"},
        {"zz", "john smith  ", "John Smith"},
        {"zz", "", ""},
        {"a2", "JOHN MCDONALD", "JOHN MCDONALD"},
        {"a3", "mary smith", "mary smith"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CapitaliseName(EditionSession(c.edition), c.text), c.result) << c.edition << " " << c.text;
}

TEST(NameHelpers, NormaliseItemCodeReformsCodesWithABlankInSecondPlace) {
    EXPECT_EQ(NormaliseItemCode("A SMITH 5"), "ASMITH005");
    EXPECT_EQ(NormaliseItemCode("ASMITH05"), "ASMITH05");
    EXPECT_EQ(NormaliseItemCode("A"), "A");
    EXPECT_EQ(NormaliseItemCode(""), "");
}

TEST(NameHelpers, EscapeApostrophesDoublesThemOrUsesCharacter141ByEdition) {
    for (const char* code : {"a8", "a2", "a6", "a9", "c2", "b2", "a7"})
        EXPECT_EQ(EscapeApostrophes(EditionSession(code), "O'Brien's"), "O''Brien''s") << code;
    for (const char* code : {"zz", "a1", "e8"})
        EXPECT_EQ(EscapeApostrophes(EditionSession(code), "O'Brien's"),
                  "O\x8D"
                  "Brien\x8Ds")
            << code;
}

TEST(NameHelpers, SubstituteCharactersTurnBackIntoWhatTheyStandFor) {
    EXPECT_EQ(RestoreEscapedText("1 High St\xBFLeeds\xC0 \xC1"
                                 "Rose\xC1"),
              "1 High St\r\nLeeds, \"Rose\"");
    EXPECT_EQ(RestoreCommas("a\xBC"
                            "b\xBC"),
              "a,b,");
    EXPECT_EQ(RestoreCommas("\xC0"), "\xC0");
}

TEST(NameHelpers, NullCharactersAreCutAndAdded) {
    EXPECT_EQ(CutAtNullChar(std::string("  name \0rest", 12)), "name");
    EXPECT_EQ(CutAtNullChar("  only trimmed  "), "only trimmed");
    EXPECT_EQ(AddNullTerminator("abc"), std::string("abc\0", 4));
}

}  // namespace
}  // namespace torvaline
