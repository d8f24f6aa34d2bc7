#include <gtest/gtest.h>

#include <map>

#include "foundation/text/number_codes.h"
#include "kbc/precedent_source.h"

namespace torvaline::kbc {
namespace {

std::string n3(int value) { return *EncodeNumber3(value); }

std::map<std::string, std::string> packed(const std::string& source) {
    std::vector<KbMember> members;
    const auto failure = PackPrecedentSource(source, "zz.prc", "zz", members);
    EXPECT_FALSE(failure) << failure->message();
    std::map<std::string, std::string> byName;
    for (const KbMember& m : members) byName[m.name] = m.bytes;
    return byName;
}

TEST(KbcPrecedentSource, MakesTheFourMembersWithOffsetsThatAgree) {
    const auto m = packed(
        "# two precedents\n"
        "precedent WP1\n"
        "  next WP2\n"
        "  number 10 A +\n"
        "  text \"Heading of $ANSIN12\"\n"
        "  text \"second line\"\n"
        "precedent WP2   # married only\n"
        "  number 0 \\\n"
        "  test * ANSIN24 N B\n"
        "  test G WP3\n"
        "  text \"I give [my spouse]\"\n"
        "  when * ANSIN24 = C\n"
        "  swap \"my spouse\" \"my partner\"\n");
    ASSERT_EQ(m.size(), 4u);
    const std::string text1 = "Heading of $ANSIN12\r\nsecond line";
    const std::string record1 = n3(static_cast<int>(text1.size())) + text1 + n3(0);
    const std::string block2 = "*ANSIN24 =C     }[my spouse],[my partner]\r\n";
    const std::string record2 = n3(18) + "I give [my spouse]" + n3(static_cast<int>(block2.size())) + block2;
    EXPECT_EQ(m.at("zzpdat"), record1 + record2);
    EXPECT_EQ(m.at("zzpidx1"), n3(0) + "WP1     " + n3(0) + "WP2     " + n3(36));
    EXPECT_EQ(m.at("zzpidx2"), n3(0) + "WP2     " + "10A+" + n3(static_cast<int>(record1.size())) + "        " +
                                   "0 \\ " + n3(static_cast<int>((record1 + record2).size())));
    EXPECT_EQ(m.at("zzpcond"), std::string("*ANSIN24 NB       ") + "GWP3              ");
}

TEST(KbcPrecedentSource, RefusesBadLinesWithTheirLine) {
    struct Case {
        const char* source;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"text \"x\"\n", 1, "before the first precedent"},
        {"precedent WP1\nprecedent WP1\n", 2, "given twice"},
        {"precedent WP1234567\n", 1, "at most 8"},
        {"precedent WP1\n  next WP2\n  next WP3\n", 3, "next is given twice"},
        {"precedent WP1\n  number 100\n", 2, "at most 2"},
        {"precedent WP1\n  number 10 A x\n", 2, "plus mark"},
        {"precedent WP1\n  test * ANSIN24 = LONGVALUE\n", 2, "at most 8"},
        {"precedent WP1\n  when x ANSIN24 = A\n", 2, "connective"},
        {"precedent WP1\n  when * ANSIN24 = ABCDEFG\n", 2, "at most 6"},
        {"precedent WP1\n  swap \"a]b\" \"c\"\n", 2, "no \"]\""},
        {"precedent WP1\n  colour red\n", 2, "unknown line"},
        {"precedent WP1 extra\n", 1, "unexpected"},
    };
    for (const Case& c : cases) {
        std::vector<KbMember> members;
        const auto failure = PackPrecedentSource(c.source, "zz.prc", "zz", members);
        ASSERT_TRUE(failure) << c.source;
        EXPECT_EQ(failure->line, c.line) << c.source;
        EXPECT_NE(failure->text.find(c.says), std::string::npos) << failure->message();
        EXPECT_EQ(failure->file, "zz.prc");
    }
}

TEST(KbcPrecedentSource, AnEmptySourceGivesOnlyTheClosingOffsets) {
    const auto m = packed("# nothing yet\n");
    EXPECT_EQ(m.at("zzpidx1"), n3(0));
    EXPECT_EQ(m.at("zzpidx2"), n3(0));
    EXPECT_EQ(m.at("zzpdat"), "");
}

}  // namespace
}  // namespace torvaline::kbc
