#include "foundation/text/text_codec.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/session.h"
#include "support/edition_session.h"

namespace torvaline {
namespace {

using testing::EditionSession;

// "zz" uses the alphabets of the first kind, "d9" those of the second.
const char* const bothKinds[] = {"zz", "d9"};

// Commas, CR, LF, every ASCII character and every byte from 128 to 255 but the three
// whose substitutes come back changed; 300 characters, longer than either alphabet.
std::string everyKeptCharacter() {
    std::string text = "Line one, with commas,\r\nline two\rthree\nfour,,\r\n";
    for (int byte = 0; byte < 256; ++byte)
        if (byte != 164 && byte != 168 && byte != 174) text += static_cast<char>(byte);
    return text;
}

TEST(TextCodec, EncodingThenDecodingGivesTheTextBackInBothKindsWithAndWithoutShift) {
    const std::string text = everyKeptCharacter();
    for (const char* code : bothKinds) {
        const Session session = EditionSession(code);
        for (int shift : {0, 1}) {
            const std::string encoded = EncodeStoredText(session, text, 1, shift);
            EXPECT_EQ(encoded.size(), text.size());
            EXPECT_NE(encoded, text);
            for (int decodeDirection : {0, 2})
                EXPECT_EQ(EncodeStoredText(session, encoded, decodeDirection, shift), text)
                    << code << " shift " << shift << " direction " << decodeDirection;
        }
    }
}

TEST(TextCodec, EncodedTextHoldsNoCommaCarriageReturnOrLineFeed) {
    const std::string text = everyKeptCharacter();
    for (const char* code : bothKinds)
        for (int shift : {0, 1}) {
            const std::string encoded = EncodeStoredText(EditionSession(code), text, 1, shift);
            EXPECT_EQ(encoded.find_first_of(",\r\n"), std::string::npos) << code << " " << shift;
        }
}

TEST(TextCodec, SubstitutesTakeTheirFixedCharacters) {
    // Outside both alphabets, so only the substitution shows.
    const Session session = EditionSession("zz");
    EXPECT_EQ(EncodeStoredText(session, "\r\n,\xA2\xA7", 1, 0), "\xA2\xA4\xA7\xAE\xA8");
    EXPECT_EQ(EncodeStoredText(session, "\xA2\xA4\xA7\xAE\xA8", 0, 0), "\r\n,\xA2\xA7");
}

TEST(TextCodec, TheThreeUnescapedSubstitutesComeBackChanged) {
    // Kept as stored files have them: 164 reads back as a line feed, 168 as 167, 174 as 162.
    for (const char* code : bothKinds) {
        const Session session = EditionSession(code);
        const std::string encoded = EncodeStoredText(session, "\xA4\xA8\xAE", 1, 0);
        EXPECT_EQ(EncodeStoredText(session, encoded, 0, 0), "\n\xA7\xA2") << code;
    }
}

TEST(TextCodec, CharactersOutsideThePlainAlphabetPassUnchanged) {
    const std::string firstKind = EncodeStoredText(EditionSession("zz"), "a.b(c", 1, 0);
    EXPECT_EQ(firstKind[1], '.');
    EXPECT_EQ(firstKind[3], '(');
    EXPECT_NE(firstKind[0], 'a');
    // The second kind's alphabets hold ".", "-" and "@" too; "(" stays outside.
    const std::string secondKind = EncodeStoredText(EditionSession("d9"), "a.b(c", 1, 0);
    EXPECT_NE(secondKind[1], '.');
    EXPECT_EQ(secondKind[3], '(');
}

TEST(TextCodec, ThirteenEditionsUseTheAlphabetsOfTheSecondKind) {
    const char* const secondKind[] = {"c1", "c7", "b9", "e7", "c3", "b8", "c6", "d9", "f4", "d5", "d7", "d6", "e3"};
    // "." "-" and "@" are in the second kind's alphabets only.
    const std::string expected = EncodeStoredText(EditionSession("d9"), ".-@", 1, 0);
    EXPECT_NE(expected, ".-@");
    for (const char* code : secondKind)
        EXPECT_EQ(EncodeStoredText(EditionSession(code), ".-@", 1, 0), expected) << code;
    for (const char* code : {"a1", "a3", "e8", "b4", "zz", ""})
        EXPECT_EQ(EncodeStoredText(EditionSession(code), ".-@", 1, 0), ".-@") << code;
}

TEST(TextCodec, ShiftMakesTheSameCharacterEncodeByItsPosition) {
    const Session session = EditionSession("zz");
    const std::string plain = EncodeStoredText(session, "aaaa", 1, 0);
    EXPECT_EQ(std::set<char>(plain.begin(), plain.end()).size(), 1u);
    const std::string shifted = EncodeStoredText(session, "aaaa", 1, 1);
    EXPECT_EQ(std::set<char>(shifted.begin(), shifted.end()).size(), 4u);
}

TEST(TextCodec, StoredValuesKeepTheirMeaning) {
    // Interview files and INI passwords hold these very texts: the alphabets never change.
    EXPECT_EQ(EncodeStoredText(EditionSession("zz"), "Secret 42, ok", 1, 0),
              "oisZi7C6P\xA7"
              "CBg");
    EXPECT_EQ(EncodeStoredText(EditionSession("zz"), "Secret 42, ok", 1, 1),
              "jsJ3J3nF7\xA7"
              "esS");
    EXPECT_EQ(EncodeStoredText(EditionSession("d9"), "pass.word-1", 1, 0), "ps88hGmQfgz");
}

TEST(AnswerScrambler, ScrambledTextStartsWithItsKeyAndComesBackForEveryKey) {
    std::string text = "ClientName=Jane O'Neill\r\nFileType=Encrypted\r\n";
    for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
    for (int key = 0; key < 256; ++key) {
        const std::string scrambled = ScrambleStoredAnswerWithKey(text, static_cast<unsigned char>(key));
        ASSERT_EQ(scrambled.size(), text.size() + 1);
        EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), key);
        EXPECT_EQ(ScrambleStoredAnswer(scrambled, 1), text) << "key " << key;
    }
}

TEST(AnswerScrambler, CharactersOutsideTheTablePassUnchanged) {
    const std::string scrambled = ScrambleStoredAnswerWithKey("A,b\r\n(", 7);
    EXPECT_NE(scrambled[1], 'A');
    EXPECT_EQ(scrambled.substr(2, 1), ",");
    EXPECT_EQ(scrambled.substr(4), "\r\n(");
}

TEST(AnswerScrambler, ScramblingTwiceNormallyGivesDifferentTexts) {
    const std::string text = "Gift of 500 to the Red Cross";
    std::set<std::string> results;
    for (int i = 0; i < 8; ++i) {
        const std::string scrambled = ScrambleStoredAnswer(text, 0);
        EXPECT_EQ(ScrambleStoredAnswer(scrambled, 1), text);
        results.insert(scrambled);
    }
    // Eight keys drawn from 256 are all alike about once in 10^16 runs.
    EXPECT_GT(results.size(), 1u);
}

TEST(AnswerScrambler, UnscramblingAnEmptyTextGivesAnEmptyText) {
    EXPECT_EQ(ScrambleStoredAnswer("", 1), "");
    EXPECT_EQ(ScrambleStoredAnswer("\x05", 1), "");
    EXPECT_EQ(ScrambleStoredAnswer("", 0).size(), 1u);
}

TEST(AnswerScrambler, ScrambledFilesKeepTheirMeaning) {
    // e8 interview files hold these very texts: the table never changes.
    EXPECT_EQ(ScrambleStoredAnswerWithKey("Name=Ann Lee", 0), std::string("\0", 1) + "0u=hSNUEVrct");
    EXPECT_EQ(ScrambleStoredAnswerWithKey("Name=Ann Lee", 200),
              "\xC8"
              "OPSjYXV5Itbf");
}

}  // namespace
}  // namespace torvaline
