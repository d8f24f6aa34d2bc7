// The info store's lookup, directly and through the answer store's "Þ" names.
#include "script/control/info_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

class InfoStoreLookupTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        InfoStoreData& info = engine().scripts().InfoStore;
        // Cells: SURNAME, ABCDEFGH, a cell whose instance characters "XY" run on into the
        // next cell ABCDE, and ABCDEFG.
        info.Names = std::string("SURNAME ") + "\x01\x01" + "ABCDEFGH" + "\x01\x01" + "QQQQQQQQ" + "XY" + "ABCDE   " +
                     "\x01\x01" + "ABCDEFG " + "\x01\x01";
        info.Values = {">*Lee", ">*eight", ">*q", ">*five", ">*seven"};
    }
};

TEST_F(InfoStoreLookupTest, NamesFindTheirCellAtABoundary) {
    struct Case {
        const char* name;
        const char* value;
        int entry;
    };
    for (const Case& c : std::vector<Case>{
             {"SURNAME", ">*Lee", 1},
             {"zSURNAME", ">*Lee", 1},
             {"SURNAMEX", ">*Lee", 1},     // only 7 characters take part
             {"ABCDEFGH", ">*seven", 5},   // looked up as ABCDEFG and a blank
             {"zABCDEFGH", ">*eight", 2},  // the whole name after the "z"
             {"ABCDE", ">*five", 4},
             {"XYABCDE", "", 0},  // found only across a cell's instance characters
             {"NOSUCH", "", 0},
         }) {
        EXPECT_EQ(LookupInfoStore(engine(), c.name), c.value) << c.name;
        EXPECT_EQ(engine().store().LastFoundPosition, c.entry) << c.name;
    }
}

TEST_F(InfoStoreLookupTest, TheStoreReadsItThroughItsMarkedNames) {
    EXPECT_EQ(engine().store().Look("\xDESURNAME", "ANY"), ">*Lee");
    engine().scripts().InfoStore.Clear();
    EXPECT_EQ(LookupInfoStore(engine(), "SURNAME"), "");
}

}  // namespace
}  // namespace torvaline::testing
