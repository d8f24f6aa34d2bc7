/*
 * Checks the lookup of ask-skip texts by code. The code "999" is a command that reads ASKIPLST.txt
 * from the session's data path and returns nothing; other codes are searched for in the list held
 * since that read. Tests therefore write or remove the file first, then look up "999", then the
 * code.
 */
#include "foundation/kb/ask_skip_list.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class AskSkipListTest : public testing::EngineTest {
protected:
    void SetUp() override {
        useFixture("askskip");
        engine().session().NewDataPath = "data\\";
    }
    std::string lookup(const std::string& code) { return engine().askSkipList().LookupAskSkipList(code); }
};

TEST_F(AskSkipListTest, NothingIsFoundBeforeTheListIsRead) { EXPECT_EQ(lookup("GUARD01"), ""); }

TEST_F(AskSkipListTest, CodesGiveTheFirst36CharactersOfTheirRecord) {
    EXPECT_EQ(lookup("999"), "");
    struct Case {
        const char* code;
        const char* result;
    };
    const Case cases[] = {
        {"GUARD01", "Ask about guardians for children    "},
        {"CHARITY1", "Ask about gifts to charities        "},
        {"HOME", "Ask about the family home           "},
        {"HOME    ", "Ask about the family home           "},
        {"GUARD", ""},  // padded to 8, it is not in any record
        {"NOSUCH", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup(c.code), c.result) << c.code;
}

TEST_F(AskSkipListTest, ACodeRunningAcrossTwoRecordsIsNotFound) {
    // "SPLITCOD" starts at character 69 of the first record and ends in the second.
    writeFile("data/ASKIPLST.txt", std::string(68, '.') + "SPLI" + "TCOD" + std::string(68, '.'));
    lookup("999");
    EXPECT_EQ(lookup("SPLITCOD"), "");
}

TEST_F(AskSkipListTest, ReadingAgainReplacesTheListAndAMissingFileEmptiesIt) {
    lookup("999");
    ASSERT_NE(lookup("FUNERAL"), "");
    // One whole record: 18 letters and 18 spaces make the 36-character text, then come the code
    // padded to 8 and 28 characters of filler.
    writeFile("data/ASKIPLST.txt",
              std::string("Skip the pets page") + std::string(18, ' ') + "PETS    " + std::string(28, ' '));
    EXPECT_NE(lookup("FUNERAL"), "");  // held until read again
    lookup("999");
    EXPECT_EQ(lookup("FUNERAL"), "");
    EXPECT_EQ(lookup("PETS"), "Skip the pets page                  ");
    std::filesystem::remove(home() / "data" / "ASKIPLST.txt");
    lookup("999");
    EXPECT_EQ(lookup("PETS"), "");
}

}  // namespace
}  // namespace torvaline
