/*
 * Checks the text records passed to the questionnaire-engine control. BuildEngineMessage chooses a
 * layout by the command, joins the numbers and texts that layout uses, closes the record and adds
 * it to the message, which grows until ClearEngineMessage empties it. Escaping and unescaping are
 * checked apart from that.
 */
#include "webservice/host/engine/engine_message.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

const std::string S(1, EngineFieldSeparator);
const std::string E(1, EngineRecordEnd);

TEST(EngineMessage, RecordsAreLaidOutByTheirCommand) {
    struct Case {
        std::string command;
        std::array<int, 4> numbers;
        std::array<std::string, 5> texts;
        std::string record;
    };
    // Each command takes only its own fields: S uses the fifth text alone, while B and the unknown
    // XY drop what they are given. Numbers wrap at 16 bits, so 40000 becomes 40000 - 65536 =
    // -25536.
    const Case cases[] = {
        {"RQ", {1, 18, 1, 1}, {}, "RQ1" + S + "18" + S + "1" + S + "1" + E},
        {"-", {}, {}, "--" + E},
        {"M", {48, 0, 0, 0}, {"Prompt", "Title", "", "", ""}, "M48" + S + "0" + S + "Prompt" + S + "Title" + S + S + E},
        {"S", {}, {"a", "b", "c", "d", "fifth"}, "Sfifth" + E},
        {"ZH", {1, 2, 3, 4}, {"t"}, "ZH1" + S + "2" + S + "3" + S + "4" + S + "t" + S + E},
        {"B", {5}, {"x"}, "B" + E},
        {"XY", {5}, {"x"}, "XY" + E},
        {"V", {-3}, {}, "V-3" + E},
        {"V", {40000}, {}, "V-25536" + E},  // numbers are 16-bit
    };
    for (const Case& c : cases) {
        EngineMessageBridge bridge;
        bridge.BuildEngineMessage(c.command, c.numbers, c.texts);
        EXPECT_EQ(bridge.message(), c.record) << c.command;
    }
}

TEST(EngineMessage, ANewStripOfAQuestionReplacesTheOlderOne) {
    EngineMessageBridge bridge;
    bridge.BuildEngineMessage("I", {5});
    bridge.BuildEngineMessage("I", {5});
    EXPECT_EQ(bridge.message(), "I5" + E);

    bridge.ClearEngineMessage();
    bridge.BuildEngineMessage("I", {5});
    bridge.BuildEngineMessage("S", {}, {"", "", "", "", "old"});
    bridge.BuildEngineMessage("I", {6});
    bridge.BuildEngineMessage("S", {}, {"", "", "", "", "six"});
    // Takes out the earlier I5 together with the S record that followed it, and leaves question
    // 6's records in place.
    bridge.BuildEngineMessage("I", {5});
    EXPECT_EQ(bridge.message(), "I6" + E + "Ssix" + E + "I5" + E);

    bridge.ClearEngineMessage();
    bridge.BuildEngineMessage("I", {15});
    bridge.BuildEngineMessage("I", {5});
    EXPECT_EQ(bridge.message(), "I15" + E + "I5" + E) << "I15 is not the strip of question 5";
}

TEST(EngineMessage, TheEnginesEscapesAreOnePerDirection) {
    // The literals are split because b and c are hex digits and would be read as part of the
    // escape before them.
    EXPECT_EQ(EscapeEngineText("a\r\nb,\"c\""),
              "a\xF6\xF9"
              "b\xF8\xF7"
              "c\xF7");
    EXPECT_EQ(UnescapeEngineText("a\xFA\xF9"
                                 "b\xF8\xF6"),
              "a\r\nb,\xF6")
        << "246 is not undone: the engine writes CR as 250";
}

}  // namespace
}  // namespace torvaline
