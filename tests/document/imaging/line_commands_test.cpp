// The line commands both page painters read: where each is found, what it reads, and a
// command cut short.
#include "document/imaging/line_commands.h"

#include <gtest/gtest.h>

#include "foundation/text/number_codes.h"

namespace torvaline {
namespace {

// A value that cannot be encoded gives an empty string, which then shows up as a failed
// comparison.
std::string number3(std::int32_t value) { return EncodeNumber3(value).value_or(""); }

// Used for both commands; found says the command word is there, complete that all its parts could
// be read.
struct PictureCase {
    const char* line;
    bool found;
    bool complete;
    int x;
    int y;
    const char* file;
};

TEST(LineCommands, BitmapCommandsReadTheirPlaceAndFile) {
    // An incomplete command gives zeros and no file, even where its numbers are readable, as in
    // "BITMAP(1500,3000)". An empty file name still counts as complete. Numbers are rounded, 12.6
    // to 13, blanks around the file name are kept, and the command word must be in capitals.
    const PictureCase cases[] = {
        {"BITMAP(1500,3000,logo.bmp)", true, true, 1500, 3000, "logo.bmp"},
        {"xx BITMAP( 20 ,  40,  crest.bmp )tail", true, true, 20, 40, "  crest.bmp "},
        {"BITMAP(1500,3000,)", true, true, 1500, 3000, ""},
        {"BITMAP(12.6,3000,a.bmp)", true, true, 13, 3000, "a.bmp"},
        {"BITMAP(1500,3000)", true, false, 0, 0, ""},
        {"BITMAP(1500,3000,logo.bmp", true, false, 0, 0, ""},
        {"BITMAP(", true, false, 0, 0, ""},
        {"bitmap(1,2,a.bmp)", false, false, 0, 0, ""},
        {"plain words", false, false, 0, 0, ""},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<PictureCommand> command = FindBitmapCommand(c.line);
        ASSERT_EQ(command.has_value(), c.found);
        // Rows without a command end here, since there is nothing to dereference.
        if (!command) continue;
        EXPECT_EQ(command->complete, c.complete);
        EXPECT_EQ(command->x, c.x);
        EXPECT_EQ(command->y, c.y);
        EXPECT_EQ(command->file, c.file);
    }
}

TEST(LineCommands, LogoCommandsReadTheirPlaceOnly) {
    // A logo has no file part, so two numbers and the closing bracket make it complete.
    const PictureCase cases[] = {
        {"LOGO(1500,3000)", true, true, 1500, 3000, ""}, {"runs LOGO(7,8) more", true, true, 7, 8, ""},
        {"LOGO(1500,3000", true, false, 0, 0, ""},       {"LOGO(1500)", true, false, 0, 0, ""},
        {"no logo here", false, false, 0, 0, ""},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<PictureCommand> command = FindLogoCommand(c.line);
        ASSERT_EQ(command.has_value(), c.found);
        if (!command) continue;
        EXPECT_EQ(command->complete, c.complete);
        EXPECT_EQ(command->x, c.x);
        EXPECT_EQ(command->y, c.y);
        EXPECT_TRUE(command->file.empty());
    }
}

TEST(LineCommands, RuleOffReadsTheTwoNumbersAheadOfIt) {
    // The numbers are read backwards from RULEOFF, so the text ahead of them does no harm.
    const std::optional<RuleOffCommand> rule = FindRuleOffCommand("pad" + number3(2000) + number3(9000) + "RULEOFF");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->x1, 2000);
    EXPECT_EQ(rule->x2, 9000);

    // A line too short to hold the numbers reads 0 for those it lacks.
    const std::optional<RuleOffCommand> cut = FindRuleOffCommand(number3(500) + "RULEOFF");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->x1, 0);
    EXPECT_EQ(cut->x2, 500);
    EXPECT_FALSE(FindRuleOffCommand("RULE OFF"));
}

}  // namespace
}  // namespace torvaline
