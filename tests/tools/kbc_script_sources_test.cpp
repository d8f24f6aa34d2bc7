#include "kbc/script_sources.h"

#include <gtest/gtest.h>

#include "script/commands/records/script_records.h"

namespace torvaline::kbc {
namespace {

TEST(KbcScriptSource, EachScriptBecomesAnIdLineAndAQuotedBodyLine) {
    const std::string source =
        "# a comment\n"
        "SCRIPT ONLOAD\n"
        "    ' note\n"
        "\tPOP STORE A,\"x\"\r\n"
        "\n"
        "SCRIPT EMPTY\n"
        "SCRIPT CAF\xC3\x89\n"
        "    <caf\xC3\xA9>\n";
    std::string member;
    ASSERT_FALSE(PackScriptSource(source, "zzAction.scr", member));
    EXPECT_EQ(member, "ONLOAD\r\n\"' note><POP STORE A,\"x\"\"\r\nEMPTY\r\n\"\"\r\nCAF\xC9\r\n\"<caf\xE9>\"\r\n");
    // The program reads the bodies back as written, quotes at their ends kept.
    EXPECT_EQ(FindScriptBody(member, "ONLOAD"), "' note><POP STORE A,\"x\"");
    EXPECT_EQ(FindScriptBody(member, "EMPTY"), "");
}

TEST(KbcScriptSource, RefusesWhatTheProgramWouldReadOtherwise) {
    struct Case {
        const char* source;
        int line;
    } const cases[] = {
        {"SCRIPT TOOLONG\n", 1},          {"SCRIPT \n", 1},
        {"  POP STORE A,1\n", 1},         {"SCRIPT A\n  <a>><<b>\n", 2},
        {"SCRIPT A\nPOP STORE A,1\n", 2}, {"SCRIPT A\n  X\rY\n", 2},
    };
    for (const Case& c : cases) {
        std::string member;
        const auto failure = PackScriptSource(c.source, "s.scr", member);
        ASSERT_TRUE(failure) << c.source;
        EXPECT_EQ(failure->line, c.line) << c.source;
        EXPECT_EQ(failure->file, "s.scr");
    }
}

}  // namespace
}  // namespace torvaline::kbc
