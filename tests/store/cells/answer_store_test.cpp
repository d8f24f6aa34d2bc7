/*
 * Checks StoreCells, which keeps its cell names in one text, ten characters to a cell: eight of
 * code and two of instance number, with a value beside each slot. Find returns a character
 * position counted from 1, not a slot, so slot s begins at 10 * (s - 1) + 1. Small tests fix the
 * rules for finding, renaming, freeing and loading. Two others use seeded random input to hold a
 * quick lookup to a plain one: Find to ScanFind, and the reserved-name index to the table walk.
 * One more checks how recorded reads are tested for later changes.
 */
#include "store/cells/answer_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/text/number_codes.h"
#include "store/cells/reserved_names.h"

namespace torvaline {
namespace {

// Builds a whole ten-character cell name. The resize pads short codes with blanks and also cuts
// longer ones to eight, so the instance number lands on characters nine and ten.
std::string cellName(const std::string& code, int instance) {
    std::string name = code;
    name.resize(8, ' ');
    return name + EncodeNumber2(instance);
}

TEST(StoreCells, AFreshStoreIsAllFreeCells) {
    const StoreCells cells(1000);
    EXPECT_EQ(cells.StoreSize(), 1000);
    // A free cell is ten zero characters, so 1000 free cells make a names text of 10,000 of them.
    EXPECT_EQ(cells.StoreNames(), std::string(10000, '\0'));
    EXPECT_EQ(cells.FirstFreeSlot(), 1);
    EXPECT_EQ(cells.Value(1), "");
}

TEST(StoreCells, FindsOnlyAtCellStartsFromTheStartPosition) {
    StoreCells cells(20);
    cells.SetCell(1, "ANSIN12");
    // "NSIN12" also occurs inside slot 1's "ANSIN12", at position 2. That is not the start of a
    // cell, so the search must pass it by and answer 11, where slot 2 begins.
    cells.SetCell(2, "NSIN12");
    cells.SetCell(4, cellName("_G103", 1));
    cells.SetCell(6, cellName("_G103", 2));

    EXPECT_EQ(cells.Find("NSIN12  "), 11);
    EXPECT_EQ(cells.Find("_G103   "), 31);
    // The start position may fall inside a cell. From 32 the cell at 31 is already behind, so the
    // next match is slot 6 at 51; from 52 there is none left and the answer is 0.
    EXPECT_EQ(cells.Find("_G103   ", 32), 51);
    EXPECT_EQ(cells.Find(cellName("_G103", 2)), 51);
    EXPECT_EQ(cells.Find("_G103   ", 52), 0);
    EXPECT_EQ(cells.Find("SIN12   "), 0);
    EXPECT_EQ(cells.Find("ANSIN"), 1) << "shorter keys search the text";
}

TEST(StoreCells, RenamesAndInstanceChangesKeepTheIndexInStep) {
    // Adding HousekeepingSlots leaves ten slots that new names can take, since those at the end
    // are held back.
    StoreCells cells(10 + StoreCells::HousekeepingSlots);
    cells.SetCell(1, cellName("_TP106N", 6100));
    cells.SetValue(1, ">*kept");
    cells.SetInstanceCode(1, EncodeNumber2(5300));
    // Once the instance changes, the old full name must stop matching and the new one must match
    // at the same position; a stale index entry would fail one of the two.
    EXPECT_EQ(cells.Find(cellName("_TP106N", 6100)), 0);
    EXPECT_EQ(cells.Find(cellName("_TP106N", 5300)), 1);
    EXPECT_EQ(cells.Instance(1), 5300);

    cells.SetCode(1, "_TP106P");
    EXPECT_EQ(cells.Find("_TP106N "), 0);
    EXPECT_EQ(cells.Find("_TP106P "), 1);
    EXPECT_EQ(cells.Value(1), ">*kept");

    // Freeing drops the name from the index, empties the value and offers the slot for use again.
    cells.FreeCell(1);
    EXPECT_EQ(cells.Find("_TP106P "), 0);
    EXPECT_EQ(cells.FirstFreeSlot(), 1);
    EXPECT_EQ(cells.Value(1), "");
}

TEST(StoreCells, TheLastTenCellsAreNeverGivenToNewNames) {
    // Of twelve cells, two are open to new names. After A and B the answer is 0, meaning no slot,
    // although ten cells are still empty.
    StoreCells cells(12);
    cells.SetCell(1, "A");
    EXPECT_EQ(cells.FirstFreeSlot(), 2);
    cells.SetCell(2, "B");
    EXPECT_EQ(cells.FirstFreeSlot(), 0);
}

TEST(StoreCells, ALoadedNamesTextSetsTheSize) {
    StoreCells cells(1000);
    // Three whole cells make 30 characters, and "XY" makes 32. The size is rounded up to four
    // cells and the last is filled out with zero characters.
    std::string names = cellName("ANSIN1", 0) + std::string(10, '\0') + "ANSIN2    ";
    cells.ReplaceNames(names + "XY");
    EXPECT_EQ(cells.StoreSize(), 4);
    EXPECT_EQ(cells.Find("ANSIN2  "), 21);
    EXPECT_EQ(cells.Cell(4), "XY" + std::string(8, '\0'));
    EXPECT_EQ(cells.Instance(1), 0);
}

// The index must give exactly what the scan of the names text gives, whatever the changes.
TEST(StoreCells, TheIndexAgreesWithTheScanThroughRandomChanges) {
    std::mt19937 random(20240501);
    // The codes are picked to collide: one lies inside another, two differ just in letter case,
    // and one is empty, which makes a name of blanks.
    const std::vector<std::string> codes = {"ANSIN12", "NSIN12", "_G103", "_D786", "AND235l", "_d786", "X", ""};
    auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    auto randomName = [&] {
        // Instances are 0 to 4, or those numbers times 8224, so up to 32,896. With so few names,
        // repeats are common, which tests that the first of several equal cells is found.
        return cellName(codes[pick(codes.size())], static_cast<int>(pick(5)) * (pick(2) ? 1 : 8224));
    };

    StoreCells cells(60);
    for (int step = 0; step < 4000; ++step) {
        // Slots run from 0 to 61, so 0 and 61 are outside even the full store of 60; such calls
        // must leave the index and the text in agreement.
        const int slot = static_cast<int>(pick(62));  // some outside the store
        switch (pick(6)) {
            case 0: cells.SetCell(slot, randomName()); break;
            case 1: cells.SetCode(slot, codes[pick(codes.size())]); break;
            case 2: cells.SetInstanceCode(slot, EncodeNumber2(static_cast<int>(pick(4)))); break;
            case 3: cells.FreeCell(slot); break;
            case 4: cells.SetCell(slot, std::string(10, '\0')); break;
            default:
                // About one such step in 50 reloads the names cut to between 40 and 59 cells. A
                // cut longer than the current text changes nothing, so the store can shrink to 40
                // cells but does not grow back.
                if (pick(50) == 0) cells.ReplaceNames(cells.StoreNames().substr(0, 10 * (40 + pick(20))));
                break;
        }
        for (int probe = 0; probe < 4; ++probe) {
            // Probes are whole names, codes of eight characters, or zero characters as in a free
            // cell. Start positions run from 0 to eleven past the end of the text.
            std::string key = randomName();
            if (pick(2)) key.resize(8);
            if (pick(8) == 0) key = std::string(key.size(), '\0');
            const int start = static_cast<int>(pick(cells.StoreNames().size() + 12));
            ASSERT_EQ(cells.Find(key, start), cells.ScanFind(key, start)) << "step " << step << " start " << start;
        }
    }
}

// The index of reserved rows by first character must choose the rows the table walk chooses,
// in the same order, for every step: names that match several rows, names in other cases,
// prefixes cut short, names with trailing blanks and with any byte.
// A reading is seen changed exactly when a slot it read changed after its clock, however
// many other values changed since, whether its slots were put in order or not.
TEST(StoreCells, AReadingIsChangedExactlyWhenASlotItReadChangedSince) {
    struct Case {
        const char* what;
        std::vector<int> writes;  // slots written after the reading, in order
        bool changed;
    };
    // Slots 50 to 89 are written to but never read, so 40 changes can pile up on either side of
    // the one that matters. A check of just the latest few changes would miss slot 7 when it was
    // written first.
    std::vector<int> manyOthers(40);
    for (int k = 0; k < 40; ++k) manyOthers[static_cast<std::size_t>(k)] = 50 + k;
    std::vector<int> readFirstThenMany = {7};
    readFirstThenMany.insert(readFirstThenMany.end(), manyOthers.begin(), manyOthers.end());
    std::vector<int> manyThenRead = manyOthers;
    manyThenRead.push_back(12);
    const std::vector<Case> cases = {
        {"nothing written", {}, false},
        {"a slot it read", {7}, true},
        {"a slot it did not read", {8}, false},
        {"many slots it did not read", manyOthers, false},
        {"a slot it read, then many others", readFirstThenMany, true},
        {"many others, then a slot it read", manyThenRead, true},
    };
    for (const bool sorted : {false, true}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.what) + (sorted ? ", slots in order" : ", slots as read"));
            StoreCells cells(200);
            for (int slot = 1; slot <= 100; ++slot) cells.SetValue(slot, "first");
            StoreReadings readings;
            // While readings is attached, each Value call adds its slot to it. It must be detached
            // before readings goes away, and before anything else reads the cells.
            cells.WatchReadings(&readings);
            // The reads are out of order and slot 3 comes twice, so ChangedSince has to cope with
            // unsorted and repeated slots as well as with sorted ones.
            for (const int slot : {12, 3, 7, 3}) (void)cells.Value(slot);
            cells.WatchReadings(nullptr);
            if (sorted) readings.SortSlots();
            // The clock is taken after the first hundred writes, so those do not count as changes;
            // just the writes in the loop below come after it.
            const std::uint64_t clock = cells.ChangeClock();
            EXPECT_FALSE(cells.ChangedSince(readings, clock));
            for (const int slot : test.writes) cells.SetValue(slot, "second");
            EXPECT_EQ(cells.ChangedSince(readings, clock), test.changed);
        }
    }
}

TEST(StoreCells, TheReservedNameIndexAgreesWithTheTableWalk) {
    std::mt19937 random(20261227);
    // The stems mix names that resemble each other, such as OSQUEST and OSQUEST2, the same name in
    // two letter cases, and the empty name.
    const std::vector<std::string> stems = {
        "GWP",      "JRELATE",  "TESTG",    "JNAME",    "JGROUP",   "JASSET",     "AGETEST ", "JONE",     "JTHREE",
        "GNAME",    "USERNAME", "_ca",      "ca",       "MATH",     "PARTIS",     "RESCOUNT", "WORKINGX", "CHILDLIST",
        "SSTAT",    "sstat",    "SEARTSTA", "seartSta", "CLNTINTS", "CLNTSN",     "CLNTFNMS", "CLNT",     "WADDR",
        "WADDX",    "ADDR",     "ADDN",     "ADDX",     "ANSYADR",  "DO_MENTION", "SAME_SEX", "OSQUEST",  "OSQUEST2",
        "OSQUEST3", "DOCTYPE",  "STARTPTG", "PTG50",    "DELGIFT",  "delgift",    "SECTSIZE", "SECTPOS",  "MATRIX",
        "matrix",   "DATE",     "date",     "SHORTDT",  "WP",       "\xAA",       "COUNT",    "count",    "TORV",
        "SCOUNT",   "_SPTO1",   "_sptg1",   "_SPTGX",   "SPTGCHK",  "_PTO1",      "_PTG1",    "_PTGX",    "PTGCHK",
        "ANSYB",    "SIGTYPE",  "SIGTYPX",  "JFOUR",    "JSIX",     "J",          "SECTION",  "SECTIOX",  "LAYER1",
        "layer2",   "SETSECT",  "ANSIN12",  "X",        ""};
    auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        std::string name = stems[pick(stems.size())];
        switch (pick(6)) {
            // The new length runs from 0 to the full length, so a name can become empty or stay
            // whole.
            case 0: name.resize(pick(name.size() + 1)); break;    // cut short
            case 1: name += std::string(pick(8), ' '); break;     // trailing blanks
            case 2: name += static_cast<char>(pick(256)); break;  // any byte after
            case 3:
                if (!name.empty()) name[pick(name.size())] = static_cast<char>(pick(256));
                break;
            case 4: name = cellName(name, static_cast<int>(pick(65536))); break;  // a whole cell
            default: break;
        }
        // Thirteen steps for each of 20,000 names; comparing the returned rows as a whole checks
        // their order as well as the choice.
        for (const int step : {10, 11, 12, 13, 15, 17, 18, 20, 21, 23, 25, 32, 33}) {
            ASSERT_EQ(ReservedRowsOfName(step, name), ReservedRowsOfNameByWalk(step, name))
                << "step " << step << " name \"" << name << "\"";
            // The kept answer of whether a step can take the name is the rows' own answer,
            // and never passes by a step that has a matching row.
            ASSERT_EQ(ReservedStepMayTake(step, name), ReservedStepMayTakeByRows(step, name))
                << "step " << step << " name \"" << name << "\"";
            if (!ReservedRowsOfNameByWalk(step, name).empty()) {
                ASSERT_TRUE(ReservedStepMayTake(step, name));
            }
        }
    }
}

}  // namespace
}  // namespace torvaline
