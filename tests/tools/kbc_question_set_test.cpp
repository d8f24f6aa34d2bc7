#include <gtest/gtest.h>

#include <map>

#include "foundation/text/number_codes.h"
#include "kbc/question_set.h"

namespace torvaline::kbc {
namespace {

std::string n3(int value) { return *EncodeNumber3(value); }

std::map<std::string, std::string> packed(const std::string& source) {
    std::vector<KbMember> members;
    const auto failure = PackQuestionSet(source, "zz.qst", "zz", members);
    EXPECT_FALSE(failure) << failure->message();
    std::map<std::string, std::string> byName;
    for (const KbMember& m : members) {
        EXPECT_EQ(m.file, "zz.qst");
        byName[m.name] = m.bytes;
    }
    return byName;
}

TEST(KbcQuestionSet, MakesEveryQuestionMemberWithOffsetsThatAgree) {
    const auto m = packed(
        "# two questions\n"
        "question ANSIN11\n"
        "  text \"Sex?\"\n"
        "  item A \"Male\"\n"
        "  item B Female\n"
        "  goto NEXT\n"
        "  status A\n"
        "  relationship\n"
        "  print 1 9 56\n"
        "question ADDR1    # a question with two store names\n"
        "  variable *B\n"
        "  text \"Address?\"\n"
        "  item * \"Street\" ADDA1\n"
        "  item * \"\"\n"
        "  mark \"G\"\n"
        "  default ?\n"
        "  check\n"
        "  cond * ANSIN11 = A\n"
        "  cond G \"NEXT\"\n");
    ASSERT_EQ(m.size(), 8u);

    const std::string first = n3(4) + "Sex?" + n3(2) + n3(13) + "AMale" + "ANSIN11 " + n3(15) + "BFemale" + "ANSIN11 ";
    const std::string second = n3(8) + "Address?" + n3(2) + n3(15) + "*Street" + "ADDA1   " + n3(9) + "*" + "*B      ";
    EXPECT_EQ(m.at("zzanswer"), first + second);
    const auto size = static_cast<int>(first.size());
    EXPECT_EQ(m.at("zzindex2"), n3(0) + "ANSIN11   A" + n3(size) + "*B      G  " +
                                    n3(size + static_cast<int>(second.size())) + std::string(11, ' '));
    EXPECT_EQ(m.at("zzindex1"), n3(0) + "ANSIN11 " + n3(0) + "ADDR1   " + n3(36));
    EXPECT_EQ(m.at("zzcond"), std::string("*ANSIN11 =A       ") + "GNEXT             ");
    EXPECT_EQ(m.at("zzindex3"), "NEXT     " + std::string(8, ' ') + "?");
    EXPECT_EQ(m.at("zzindex4"), "Y N ");
    EXPECT_EQ(m.at("zzindex5"), "NY");
    // Flags 1, 9 and 56 for the first question; every flag (the default) for the second.
    EXPECT_EQ(m.at("zzPRTQST"), std::string("\x01\x01\0\0\0\0\x80", 7) + std::string(7, '\xFF'));
}

TEST(KbcQuestionSet, PrintAllAndNoneAndAnEmptySet) {
    auto m = packed("question A\nprint none\nquestion B\nprint all\n");
    EXPECT_EQ(m.at("zzPRTQST"), std::string(7, '\0') + std::string(7, '\xFF'));
    m = packed("# nothing yet\n");
    EXPECT_EQ(m.at("zzindex1"), n3(0));
    EXPECT_EQ(m.at("zzindex2"), n3(0) + std::string(11, ' '));
    EXPECT_EQ(m.at("zzanswer"), "");
}

TEST(KbcQuestionSet, RefusesWhatItCannotPackNamingTheLine) {
    struct Case {
        std::string source;
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"text \"x\"\n", 1, "before the first question"},
        {"question\n", 1, "the label"},
        {"question ABCDEFGHI\n", 1, "at most 8"},
        {"question A\nweight 5\n", 2, "unknown line \"weight\""},
        {"question A\ntext \"x\"\ntext \"y\"\n", 3, "given twice"},
        {"question A\ntext Sex of the client\n", 2, "unexpected \"of\""},
        {"question A\ntext\n", 2, "expected a word or a quoted text"},
        {"question A\nitem AB \"x\"\n", 2, "must be 1 character"},
        {"question A\nitem A \"x\" STORENAME\n", 2, "at most 8"},
        {"question A\nitem A \"x\" S extra\n", 2, "unexpected \"extra\""},
        {"question A\nstatus \"\"\n", 2, "must be 1 character"},
        {"question A\nmark ABC\n", 2, "at most 2"},
        {"question A\nprint 0\n", 2, "numbered 1 to 56"},
        {"question A\nprint 57\n", 2, "out of range"},
        {"question A\nprint all 3\n", 2, "nothing may follow"},
        {"question A\nprint\n", 2, "expected all, none"},
        {"question A\ncond ** X\n", 2, "kind"},
        {"question A\ncond * NAME == B\n", 2, "operator"},
        {"question A\ncond * NAME = LONGVALUE\n", 2, "at most 8"},
        {"question A\ncond *\n", 2, "the condition's name"},
    };
    for (const Case& c : cases) {
        std::vector<KbMember> members;
        const auto failure = PackQuestionSet(c.source, "zz.qst", "zz", members);
        ASSERT_TRUE(failure) << c.source;
        EXPECT_EQ(failure->line, c.line) << c.source;
        EXPECT_NE(failure->text.find(c.says), std::string::npos) << c.source << ": " << failure->text;
    }
    std::vector<KbMember> members;
    const auto badName = PackQuestionSet("", "questions.qst", "questions", members);
    ASSERT_TRUE(badName);
    EXPECT_NE(badName->text.find("two-character edition code"), std::string::npos);
}

}  // namespace
}  // namespace torvaline::kbc
