/*
 * Pins down how a script is found in a member, a run of id lines and body lines held in one
 * string. The caller's position moves on with each line read, so repeated reads walk the member to
 * its end.
 */
#include "script/commands/records/script_records.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(ScriptRecords, TheSectionIsNamedByCompanyAndProduct) { EXPECT_EQ(ScriptSectionName("zz", "wq"), "zzAction.wqs"); }

TEST(ScriptRecords, LinesLoseTheirEnclosingQuotesAndTheByteAfterTheirCr) {
    // The odd input shows that a quote at one end alone is dropped too, and that the byte after a
    // CR is skipped even when it is X and not LF.
    const std::string member = "\"ID\"\r\n\"body\r\nplain\rXnext";
    std::size_t position = 0;
    EXPECT_EQ(ReadMemberLine(member, position), "ID");
    EXPECT_EQ(ReadMemberLine(member, position), "body");
    EXPECT_EQ(ReadMemberLine(member, position), "plain");
    EXPECT_EQ(ReadMemberLine(member, position), "next");
    EXPECT_EQ(position, member.size());
}

TEST(ScriptRecords, TheFirstRecordOfAnIdIsFound) {
    const std::string member =
        "LOGON   and more\r\nA><><><B\r\nLOGON\r\nsecond\r\n      \r\nblank id\r\nlogon\r\nlower\r\n";
    // The id line with more text after its blanks still matches, so the later LOGON with body
    // "second" is not reached. Empty statements between >< marks are dropped from the body.
    EXPECT_EQ(FindScriptBody(member, "LOGON"), "A><B");
    EXPECT_EQ(FindScriptBody(member, ""), "blank id");
    EXPECT_EQ(FindScriptBody(member, "logon"), "lower");
    EXPECT_EQ(FindScriptBody(member, "LOGONX"), std::nullopt);
    EXPECT_EQ(FindScriptBody("", "A"), std::nullopt);
    // A last record without its body line has an empty body.
    EXPECT_EQ(FindScriptBody("A\r\n", "A"), "");
}

}  // namespace
}  // namespace torvaline
