/*
 * Checks the service console by its state: LED lines, lamps, focus, statistics and timer work are
 * read back from the console object. The fixture starts the host in SetUp, so every test begins
 * after the console's load. Tests then press, focus, light lamps or call Tick, and compare the
 * fields afterwards. Time comes from a clock the tests move by hand, so a beat or a monthly run
 * happens exactly when a test calls for it.
 */
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/console/service_console.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

class ServiceConsoleTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start();
    }
    ServiceConsole& console() { return host().console(); }
};

TEST_F(ServiceConsoleTest, LedLinesShowTwentyFourGlyphs) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // A line is put in capitals and made exactly 24 characters long: "Ready" gains 19 spaces, a
    // longer text is cut after its 24th character.
    const Case cases[] = {
        {"Ready", "READY                   "},
        {"User:07:Disconnected!", "USER:07:DISCONNECTED!   "},
        {"A text that is longer than the panel", "A TEXT THAT IS LONGER TH"},
    };
    for (const Case& c : cases) EXPECT_EQ(console().DrawLed(3, c.text), c.shown);
    EXPECT_EQ(ServiceConsole::LedGlyph('+'), ' ');
    EXPECT_EQ(ServiceConsole::LedGlyph('\xC9'), ' ');
    EXPECT_EQ(LedGlyphSource('+'), LedGlyphSource('\xC9')) << "both come from row 2, column 24";
    // Column 24 is 23 steps of 270 from the first glyph at 995, so x is 7205.
    EXPECT_EQ(LedGlyphSource('+'), (TwipRect{995 + 270 * 23, 1430, 225, 345}));
    EXPECT_EQ(LedGlyphSource('0'), (TwipRect{995, 1820, 225, 345}));
    // The third cell lies two steps of 270 right of 2855, which gives x 3395.
    EXPECT_EQ(LedCellRect(2, 3), (TwipRect{2855 + 540, 830, 225, 345}));
}

TEST_F(ServiceConsoleTest, TheLoadShowsProductTimeAndReady) {
    // The will is a document product: its caption ends "(Document)", cut to the LED line.
    EXPECT_EQ(console().led[0], "CREATE/MODIFY WILL (DOCU");
    EXPECT_EQ(console().led[1], "10:00:00 15/06/2026     ");
    EXPECT_EQ(console().led[2], "USER:01:NO CONNECTION   ");
    EXPECT_TRUE(console().shown);
    // rfind with position 0 is a test of the beginning; what follows the product name is left
    // open.
    EXPECT_EQ(console().mainCaption.rfind("TorvNet Internet/Intranet Knowledge Server ", 0), 0U);
}

TEST_F(ServiceConsoleTest, TheLoadWritesEachProfilesScriptsAndRestoresTheCurrentOne) {
    const ServiceSettings& settings = host().settings();
    std::vector<std::string> expected;
    // A profile's entry begins with its two-letter product code, which names its scripts in small
    // letters.
    for (const ServiceProfile& profile : settings.profiles)
        if (!profile.entry.empty()) expected.push_back(LCase(profile.entry.substr(0, 2)));
    // With nothing expected, the comparison below would also hold for a console that wrote no
    // scripts.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(console().productScriptsWritten, expected);
    EXPECT_EQ(settings.currentProfile, 1);
    EXPECT_EQ(host().PageProductCode, "wq");
    EXPECT_EQ(engine().service().SelectionType, "RADIO") << "the start defaults were given";
}

TEST_F(ServiceConsoleTest, QuestionBackgroundShades) {
    struct Case {
        std::string colour, first, second;
    };
    // A light colour gives a third and two thirds of each part, a dark one three times and one and
    // a half times, cut at 255. In #641010 the 100 gives 300, so FF, and 150, which is 96 in hex;
    // the 16 gives 30 and 18.
    const Case cases[] = {
        {"#E0E0E0", "#4A4A4A", "#959595"},  // 224: 74 and 149
        {"#202020", "#606060", "#303030"},  // 32: 96 and 48
        {"#641010", "#FF3030", "#961818"},  // 100 dark: 255 and 150
    };
    for (const Case& c : cases) {
        const auto shades = QuestionBackShades(c.colour);
        EXPECT_EQ(shades.first, c.first) << c.colour;
        EXPECT_EQ(shades.second, c.second) << c.colour;
    }
}

TEST_F(ServiceConsoleTest, ArrowKeysMoveTheFocusWithinThePanel) {
    struct Case {
        int from;
        ConsoleKey key;
        int to;
    };
    // The slots stand in columns of twenty, so Left and Right move by 20 and Up and Down by 1. A
    // move that would leave the panel keeps the focus: 85 is in the last column, 20 in the first.
    const Case cases[] = {
        {85, ConsoleKey::Right, 85}, {80, ConsoleKey::Right, 100}, {21, ConsoleKey::Left, 1},
        {20, ConsoleKey::Left, 20},  {1, ConsoleKey::Up, 1},       {100, ConsoleKey::Down, 100},
        {7, ConsoleKey::Down, 8},
    };
    for (const Case& c : cases) {
        console().FocusUser(c.from);
        console().KeyUp(c.key);
        EXPECT_EQ(console().focusSlot, c.to) << c.from;
    }
    console().FocusUser(100);
    // Slot numbers take at least two digits; a third one uses up a space of the padding, so the
    // line stays 24 long.
    EXPECT_EQ(console().led[2], "USER:100:NO CONNECTION  ");
}

TEST_F(ServiceConsoleTest, LampsSitAtTheirSlotsPlaces) {
    host().SetUserLight(21, 3, 1);
    // Slot 21 is the first of the second twenty, so column 2, row 1; slot 100 is column 5, row 20.
    // The last argument is the lamp.
    EXPECT_EQ(console().lamp(2, 1, 3), 1);
    host().SetUserLight(100, 1, 4);
    EXPECT_EQ(console().lamp(5, 20, 1), 4);
    host().SetUserLight(0, 1, 4);  // no slot: nothing
    EXPECT_EQ(LampRect(1, 1, 1, 11).x, 1490 + 165 + 1015 - 1730);
    EXPECT_EQ(LampSource(1).x, 2270);
    EXPECT_EQ(LampSource(4).x, 2450 + 720);
    EXPECT_EQ(FocusRect(2, 3), (TwipRect{2970 + 455, 720 + 1520, 170, 200}));
}

TEST_F(ServiceConsoleTest, TheTickBeatsEveryTwoSecondsAndServesARequest) {
    console().Tick();
    EXPECT_EQ(console().heartbeat, 1);
    EXPECT_TRUE(console().timerRunning);
    postNewSession("NONCE000000003");
    clock().advanceMillis(250);
    console().Tick();
    EXPECT_NE(reply("NONCE000000003"), "");
    EXPECT_EQ(console().stats.totalHits, 1);
    EXPECT_EQ(console().statDigits[std::make_pair(54, 150)], "00000");
    console().PressResetStats();
    EXPECT_EQ(console().stats.totalHits, 0);
    // Midnight changes nothing: the heartbeat runs on the monotonic clock.
    clock().set({2026, 6, 15, 23, 59, 59, 0});
    clock().advanceMillis(2100);
    clock().set({2026, 6, 16, 0, 0, 1, 0});
    // Taken after the clock was moved, so that growth can only come from the Tick that follows.
    const int repaints = console().repaints;
    console().Tick();
    EXPECT_GT(console().repaints, repaints);
}

TEST_F(ServiceConsoleTest, TheMonthlyReportRunsOnceAMonthInItsEditions) {
    engine().session().CompanyCode = "c1";
    clock().set({2026, 7, 5, 22, 0, 10, 0});
    // Cleared so that the name found afterwards can only come from this Tick.
    engine().scripts().ScriptName.clear();
    console().Tick();
    EXPECT_EQ(engine().scripts().ScriptName, "RPT1");
    engine().scripts().ScriptName.clear();
    clock().advanceMillis(250);
    console().Tick();
    EXPECT_EQ(engine().scripts().ScriptName, "") << "once for the month";
}

TEST_F(ServiceConsoleTest, DisconnectUserEndsTheFocusedSession) {
    const std::string id = newSession();
    // The first session takes slot 1, so the focus must be there for the button to end it.
    console().FocusUser(1);
    console().PressDisconnectUser();
    EXPECT_TRUE(host().slots[1].id.empty());
    EXPECT_EQ(console().led[2], "USER:01:DISCONNECTED    ");
    EXPECT_TRUE(console().timerRunning);
}

}  // namespace
}  // namespace torvaline
