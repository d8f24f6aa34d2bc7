/*
 * Tests the store's single entry point, AccessStore, which reads, writes and manages answers
 * according to the name, operation and option it is given. A name is looked up in a text of
 * ten-character cells, and the cell's slot leads to the value. Reads are then filtered by the
 * route. Calls share state in the store, such as the last position found, the multi-look mode and
 * the person view, so the order of calls matters in several tests. The last part covers remembered
 * positions, value tidying and the limit on nested calls.
 */
#include "store/store_fixture.h"

#include <gmock/gmock.h>

#include "engine/engine_options.h"
#include "engine/session.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "script/script_fixture.h"
#include "store/cells/session_values.h"

namespace torvaline::testing {
namespace {

using AccessStoreTest = StoreTest;

TEST_F(AccessStoreTest, WriteThenReadGivesTheValueAndLeavesTheNamePadded) {
    // The three arguments are variables because AccessStore takes them by reference and changes
    // the name, padding it to the ten characters of a cell.
    std::string name = "ANSIN12";
    std::string op = ">*John Smith";
    std::string option;
    const std::string slot = store().AccessStore(name, op, option);
    EXPECT_EQ(slot, slotCode(1));
    EXPECT_EQ(name, "ANSIN12   ");
    EXPECT_EQ(look("ANSIN12"), ">*John Smith");
    EXPECT_EQ(store().LastFoundPosition, 1);
    EXPECT_EQ(store().LastCellPosition, 1);
}

TEST_F(AccessStoreTest, GroupCodeInstancesAreCellsOfTheirOwn) {
    EXPECT_EQ(write(instanced("_G103", 1), ">*first"), slotCode(1));
    EXPECT_EQ(write(instanced("_G103", 2), ">*second"), slotCode(2));
    // The codes of both cells are the same. Only the two instance characters after the
    // eight-character code tell them apart.
    EXPECT_EQ(Left(store().cells().Cell(1), 8), "_G103   ");
    EXPECT_EQ(Left(store().cells().Cell(2), 8), "_G103   ");

    EXPECT_EQ(look(instanced("_G103", 2)), ">*second");
    EXPECT_EQ(look(instanced("_G103", 1)), ">*first");
    EXPECT_EQ(look(instanced("_G103", 60000)), ">*first") << "instance 60,000 means any instance";
    EXPECT_EQ(look(instanced("_G103", 3)), "");
}

TEST_F(AccessStoreTest, OtherCodesMatchTheirFirstCellWhateverTheInstance) {
    write(instanced("ANSIN11", 4), "A");
    EXPECT_EQ(look("ANSIN11"), "A");
    // The write carries no instance 4, but for a code without the leading "_" the instance plays
    // no part, so no second cell is made.
    EXPECT_EQ(write("ANSIN11", "B"), slotCode(1)) << "the same cell is written";
}

TEST_F(AccessStoreTest, ACodeNeverMatchesInsideAnotherCell) {
    write("ANSIN12", ">*John");
    EXPECT_EQ(look("NSIN12"), "");
    // The text "NSIN12" occurs inside cell 1, but a match counts only at the start of a cell, so
    // the write takes a new one.
    EXPECT_EQ(write("NSIN12", ">*other"), slotCode(2));
    EXPECT_EQ(look("NSIN12"), ">*other");
    EXPECT_EQ(look("ANSIN12"), ">*John");
}

TEST_F(AccessStoreTest, AnAnswerOffTheRouteReadsEmptyUnlessAskedForAny) {
    write("ANSIN20", ">*off");
    write("ANSIN21", ">*on");
    // ANSIN20 went into slot 1, so it alone is off the route.
    routeAllBut({1});

    EXPECT_EQ(look("ANSIN20"), "");
    // The -1 lets a caller tell an answer hidden by the route from a name that is not stored. The
    // next read sets it back to 0.
    EXPECT_EQ(store().RouteSuppressed, -1);
    EXPECT_EQ(look("ANSIN20", "ANY"), ">*off");
    EXPECT_EQ(store().RouteSuppressed, 0);
    EXPECT_EQ(look("ANSIN21"), ">*on");
    EXPECT_EQ(store().RouteSuppressed, 0);
}

TEST_F(AccessStoreTest, TemporaryNamesAreNeverRouteFiltered) {
    write("TMPSTX", ">*kept");
    routeAllBut({1});
    EXPECT_EQ(look("TMPSTX"), ">*kept");
}

TEST_F(AccessStoreTest, AnAbsentNameReadsEmptyOrNonFound) {
    EXPECT_EQ(look("ANSIN99"), "");
    EXPECT_EQ(look("ANSIN99", "TellNonFound"), "NonFound");
    // A failed look resets both positions to 0, so that no later step works on the cell found
    // before.
    EXPECT_EQ(store().LastCellPosition, 0);
    EXPECT_EQ(store().LastFoundPosition, 0);
}

TEST_F(AccessStoreTest, SlotOperationsReadAndPlaceBySlot) {
    write(instanced("_G103", 7), ">*seven");
    EXPECT_EQ(access(slotCode(1), "POS"), ">*seven");
    EXPECT_EQ(access(slotCode(1), "STORENAME"), "_G103   ");
    // STORENAME gives the eight-character code only, while STORENAM2 gives the whole cell with its
    // instance.
    EXPECT_EQ(access(slotCode(1), "STORENAM2"), instanced("_G103", 7));
    EXPECT_EQ(access(slotCode(0), "STORENAME"), "");
    EXPECT_EQ(access(slotCode(1001), "POS"), "") << "a slot above the store size";

    EXPECT_EQ(access(slotCode(1), "PLACE", ">*placed"), "");
    EXPECT_EQ(access(slotCode(1), "POS"), ">*placed");
}

TEST_F(AccessStoreTest, MultiLookWalksTheCellsOfOneName) {
    for (int instance = 1; instance <= 3; ++instance)
        write(instanced("_D786", instance * 10), ">*" + std::to_string(instance));
    // In this mode a look continues after the cell it found last. Without it, the four reads would
    // each return the first cell.
    access("MULTILOOKON", "LOOK");
    std::vector<std::pair<std::string, int>> seen;
    for (int read = 0; read < 4; ++read) {
        const std::string value = look("_D786");
        seen.emplace_back(value, store().LastInstance);
    }
    access("MULTILOOKOFF", "LOOK");
    EXPECT_EQ(seen[0], std::make_pair(std::string(">*1"), 10));
    EXPECT_EQ(seen[1], std::make_pair(std::string(">*2"), 20));
    EXPECT_EQ(seen[2], std::make_pair(std::string(">*3"), 30));
    // The fourth read finds no further cell, and its empty text is what ends such a walk.
    EXPECT_EQ(seen[3].first, "");
    EXPECT_FALSE(store().MultiLookMode);
    // The search start must return to 1, or later looks would miss cells that lie before the end
    // of the walk.
    EXPECT_EQ(store().SearchStart, 1);
}

TEST_F(AccessStoreTest, KillDataFreesACellThatANewNameTakesAgain) {
    write("ANSIN1", "A");
    write("ANSIN2", "B");
    access("KILLDATA", slotCode(1));
    EXPECT_TRUE(store().cells().IsFree(1));
    EXPECT_EQ(store().cells().Value(1), "");
    EXPECT_EQ(look("ANSIN1"), "");
    // The freed slot 1 is taken again before the unused slot 3, because a new name goes into the
    // first free cell.
    EXPECT_EQ(write("ANSIN3", "C"), slotCode(1));
}

TEST_F(AccessStoreTest, InitFreesEveryCellAndValue) {
    write("ANSIN1", ">*previous client");
    EXPECT_EQ(access("INIT", "LOOK"), "OK");
    EXPECT_EQ(look("ANSIN1"), "");
    EXPECT_EQ(access(slotCode(1), "POS"), "") << "no read by slot returns the previous interview's answer";
    EXPECT_TRUE(store().cells().IsFree(1));
}

TEST_F(AccessStoreTest, InitLoadsTheNameListsOfTheDataFolder) {
    engine().session().CompanyCode = "zz";
    engine().session().NewDataPath = "data\\";
    // The two file names differ in letter case from each other and from the edition "zz", and both
    // are found.
    writeFile("data/zzqnames.dat", "ANSIN28.\r\n");
    writeFile("data/ZZQADDRS.DAT", "ADDR....\r\n");
    access("INIT", "LOOK");
    EXPECT_EQ(store().ReferredNames, "ANSIN28.\r\n");
    EXPECT_EQ(store().ExcludedAddressNames, "ADDR....\r\n");
}

// Fills the 990 slots open to names with C1 to C990, so that Cn sits in slot n and the next new
// name finds no room.
class FullStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (int slot = 1; slot <= 990; ++slot) write("C" + std::to_string(slot), "v");
    }
};

TEST_F(FullStoreTest, NewNamesNeverTakeTheHousekeepingCells) {
    // Slot numbers start at 1, so 0 can mean that no free slot is left for a name, even though 991
    // to 1000 are still empty.
    EXPECT_EQ(store().cells().FirstFreeSlot(), 0);
    for (int slot = 991; slot <= 1000; ++slot) EXPECT_TRUE(store().cells().IsFree(slot));
}

TEST_F(FullStoreTest, AWriteIntoAFullStoreIsReportedAndWritesNothing) {
    // Set to success first, so that the test sees the failed write clear it as well as raise the
    // failed flag.
    engine().scripts().ScriptSuccessFlag = 1;
    EXPECT_EQ(write("NEWNAME", "x"), "") << "no slot code for a write that did not happen";
    ASSERT_EQ(ui().shown.size(), 1U);
    EXPECT_EQ(ui().shown[0].title, "ERROR");
    EXPECT_EQ(ui().shown[0].prompt, "No Space");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 0);
    EXPECT_EQ(look("NEWNAME"), "");
    EXPECT_EQ(write("C5", "changed"), slotCode(5)) << "existing names can still be written";
}

TEST_F(AccessStoreTest, TheSecondClientsPerPersonCodesAreStoredApart) {
    store().PersonView = 2;
    std::string name = instanced("_D786", 1);
    std::string op = ">*second";
    std::string option;
    store().AccessStore(name, op, option);
    // For the second person the letter of a per-person code becomes small, "_D786" to "_d786", in
    // the caller's string too. The two people's answers therefore sit in different cells.
    EXPECT_EQ(name, instanced("_d786", 1));
    write("ANSIN11", "A");
    EXPECT_EQ(Left(store().cells().Cell(2), 8), "ANSIN11 ") << "shared codes keep their spelling";

    store().PersonView = 1;
    EXPECT_EQ(look(instanced("_D786", 1)), "") << "the first client has no answer of its own";
    write(instanced("_D786", 1), ">*first");
    EXPECT_EQ(look(instanced("_D786", 1)), ">*first");
    store().PersonView = 2;
    EXPECT_EQ(look(instanced("_D786", 1)), ">*second");
}

TEST_F(AccessStoreTest, CellInformationNamesReadAndChangeCells) {
    write(instanced("_G103", 1), ">*a");
    EXPECT_EQ(access("STOREINFO", "LOOK", slotCode(1)), instanced("_G103", 1));
    EXPECT_EQ(access("storeinfo", "LOOK", slotCode(0)), "ERROR");

    // Only the instance of cell 1 changes, from 1 to 5. Code and value stay, so the answer is
    // found under its new instance.
    access("OVERRIDEINFO", EncodeNumber2(5), slotCode(1));
    EXPECT_EQ(look(instanced("_G103", 5)), ">*a");

    // CHANGE_NAME is given no slot and works on the cell found last, so this look has to come
    // directly before it.
    look(instanced("_G103", 5));
    access("CHANGE_NAME", "_G104");
    EXPECT_EQ(look(instanced("_G104", 5)), ">*a");
    EXPECT_EQ(look(instanced("_G103", 5)), "");
}

TEST_F(AccessStoreTest, ChangeTextReplacesTheFirstOccurrenceInEveryValue) {
    write("A1", ">*Mr Smith and Mr Jones");
    write("A2", ">*Mr Brown");
    access("CHANGETEXT", "Mr", "Dr");
    // The second "Mr" stays: one call replaces one occurrence in a value, while going through all
    // the values.
    EXPECT_EQ(look("A1"), ">*Dr Smith and Mr Jones");
    EXPECT_EQ(look("A2"), ">*Dr Brown");
    access("CHANGETEXT", "", "X");
    EXPECT_EQ(look("A2"), ">*Dr Brown") << "an empty text sought changes nothing";
}

TEST_F(AccessStoreTest, SessionNamesNeverReachTheCells) {
    write("-PATH", "C:\\data\\");
    EXPECT_EQ(look("-PATH"), ">*C:\\data\\");
    // Slot 1 would have been the first to be taken, so its being free shows that the value is kept
    // outside the cells.
    EXPECT_TRUE(store().cells().IsFree(1));
}

// A name read or written again is found in the cell where the names text now has it, after
// every kind of change to that text, also when the change comes between two reads.
TEST_F(AccessStoreTest, ANameReadAgainFollowsEveryChangeToTheNames) {
    struct Case {
        const char* change;
        void (*apply)(StoreCells& cells);
        const char* expected;  // the read of "ANSIN12" after the change
    };
    const Case cases[] = {
        {"the cell freed", [](StoreCells& cells) { cells.FreeCell(2); }, ""},
        {"an earlier cell given the name",
         [](StoreCells& cells) {
             cells.SetCell(1, "ANSIN12");
             cells.SetValue(1, ">*earlier");
         },
         ">*earlier"},
        {"the code renamed", [](StoreCells& cells) { cells.SetCode(2, "ANSIN13"); }, ""},
        {"every cell freed", [](StoreCells& cells) { cells.FreeAll(); }, ""},
        {"a names text loaded",
         [](StoreCells& cells) {
             // Ten zero characters are a free cell, so this text has two free cells and puts
             // ANSIN12 in cell 3, where the value is then set.
             cells.ReplaceNames(std::string(10, '\0') + std::string(10, '\0') + "ANSIN12   ");
             cells.SetValue(3, ">*loaded");
         },
         ">*loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Empties the store, so that in each case ANSIN1 lands in slot 1 and ANSIN12 in slot 2,
        // the slots that the changes above refer to.
        store().cells().Reset(1000);
        write("ANSIN1", ">*first");
        write("ANSIN12", ">*John");
        // This read comes before the change on purpose: a position remembered from it would be out
        // of date afterwards.
        ASSERT_EQ(look("ANSIN12"), ">*John");
        c.apply(store().cells());
        EXPECT_EQ(look("ANSIN12"), c.expected);
        // Where the change removed the name, this write makes a new cell. Otherwise it must reach
        // the cell where the name now stands.
        const std::string slot = write("ANSIN12", ">*again");
        EXPECT_EQ(store().cells().Value(slotOf(slot)), ">*again");
        EXPECT_EQ(look("ANSIN12"), ">*again");
    }
}

// Two stores on one thread keep their own cells for the same name.
TEST_F(AccessStoreTest, TwoStoresFindTheirOwnCellsOfOneName) {
    EngineOptions options;
    options.home = home();
    options.configFolder = home().parent_path() / "config";
    options.clock = &clock();
    Engine other(options);
    AskSlots(other, {1, 2, 3});
    // Takes slot 1 of the other store, so ANSIN12 is in slot 2 there and in slot 1 here. A
    // position shared between the stores would give the wrong value.
    other.store().Write("ANSIN9", ">*other first");
    write("ANSIN12", ">*here");
    other.store().Write("ANSIN12", ">*there");
    // The reads alternate, so each one follows a read of the same name in the other store.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(look("ANSIN12"), ">*here");
        EXPECT_EQ(other.store().Look("ANSIN12"), ">*there");
    }
}

TEST_F(AccessStoreTest, ABlankNameReadsEmpty) { EXPECT_EQ(look("   "), ""); }

// Whether a value needs the shaping's tidying is kept with the value as it is written: each
// new value of a cell is looked at afresh, however the cell came by it.
TEST_F(AccessStoreTest, EachNewValueOfACellIsTidiedOnItsOwn) {
    struct Case {
        const char* written;
        const char* read;
    };
    // An underscore is read as a blank. Plain values stand between those that need tidying, and
    // one is written twice running, so a mark left from the previous value would show.
    const Case cases[] = {
        {">*plain", ">*plain"},         {">*a_b", ">*a b"}, {">*again", ">*again"}, {">*two_parts", ">*two parts"},
        {">*two_parts", ">*two parts"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        write("ANSIN12", c.written);
        EXPECT_EQ(look("ANSIN12", "ANY"), c.read);
    }
    const int slot = slotOf(write("ANSIN12", ">*x_y"));
    store().cells().SetValue(slot, std::string(">*set"));
    EXPECT_EQ(look("ANSIN12", "ANY"), ">*set") << "a value set on the cells directly";
    store().cells().SetValue(slot, std::string(">*set_again"));
    EXPECT_EQ(look("ANSIN12", "ANY"), ">*set again");
    // The same names text is loaded again. The value stays, and so must the knowledge that it
    // needs tidying.
    store().cells().ReplaceNames(store().cells().StoreNames());
    EXPECT_EQ(look("ANSIN12", "ANY"), ">*set again") << "a names text loaded keeps the values";
    store().cells().FreeCell(slot);
    write("ANSIN12", ">*new");
    EXPECT_EQ(look("ANSIN12", "ANY"), ">*new");
}

// The first-client mark reads the name after it inside the same call, one call deeper for each
// mark; "LOAD" (of a file that is not there: a new interview) runs the script OPNQ, whose
// COUNT EXISTS reads the same name again. Each round of four marks, the load and the script is
// five calls deeper, so the store's limit of 64 nested calls ends the chain, with the empty
// text, in the thirteenth round: before the interpreter's limit of 40 nested runs, and
// without a stack that grows until it breaks.
class NestedAccessTest : public ScriptTest {};

TEST_F(NestedAccessTest, AScriptThatLoadsThroughMarksAgainAndAgainStopsAtTheStoresDepthLimit) {
    // Four marks and the load make five nested calls, and the script's COUNT EXISTS begins the
    // next five.
    const std::string deepLoad = "\xB9\xB9\xB9\xB9LOAD";
    writeScripts({{"OPNQ", "<round>><COUNT EXISTS " + deepLoad}});
    EXPECT_EQ(stored(deepLoad), "");

    const std::string rounds = collected();
    int count = 0;
    // Counts the script runs, since each run writes "<round>" once before it goes deeper.
    for (std::size_t at = rounds.find("<round>"); at != std::string::npos; at = rounds.find("<round>", at + 1)) ++count;
    // Twelve rounds use 12 x 5 = 60 of the 64 calls. The four marks of the thirteenth use up the
    // rest, so its load is refused and its script does not run.
    EXPECT_EQ(count, 12);
    EXPECT_THAT(messageTexts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Script Error"))));
    EXPECT_EQ(scripts().RunDepth, 0);
    // Every level was left: the store serves the next call from the top again.
    store("ANSIN12", ">*John Smith");
    EXPECT_EQ(stored("ANSIN12"), ">*John Smith");
}

}  // namespace
}  // namespace torvaline::testing
