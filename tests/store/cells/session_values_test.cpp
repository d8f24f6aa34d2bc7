/*
 * Drives the table of session values both by the store's text entry (write and look) and by direct
 * calls, and checks what each leaves behind. Numbered slots stand at the low rows and named values
 * start at row 100, which is why so many checks read rows 100 and 101. With company code a3 the
 * names move to a packed index of text cells with the values held beside it. The later tests cover
 * a full table, parking and giving back the contents, the change stamp, and the store of previous
 * responses.
 */
#include "store/cells/session_values.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/session.h"
#include "foundation/system/messages.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "store/store_fixture.h"

namespace torvaline::testing {
namespace {

class SessionValuesTest : public StoreTest {
protected:
    SessionValues& table() { return store().sessionValues(); }
};

// The prefix is put on by the read and taken off by the write. If the second write stored its own
// prefix, the read would give it twice, as in >*>*D:\other\.
TEST_F(SessionValuesTest, ValuesComeBackWithTheTextPrefix) {
    write("-WQPATH", "C:\\files\\");
    EXPECT_EQ(look("-WQPATH"), ">*C:\\files\\");
    write("-WQPATH", ">*D:\\other\\");
    EXPECT_EQ(look("-WQPATH"), ">*D:\\other\\") << "the second write keeps its row, without the written prefix";
    // Row 100 is the first named row. An empty row 101 proves that the second write found the
    // existing name and did not add another.
    EXPECT_EQ(table().SessionTable()[100].name, "-WQPATH");
    EXPECT_EQ(table().SessionTable()[101].name, "");
}

TEST_F(SessionValuesTest, QuotesAreStrippedFromNamedValuesButNotFromSlots) {
    write("-QUOTE", "say \"yes\"");
    EXPECT_EQ(look("-QUOTE"), ">*say yes");
    write("KSTORE07", ">*say \"yes\"");
    EXPECT_EQ(look("KSTORE07"), ">*say \"yes\"");
}

TEST_F(SessionValuesTest, TheUnderscoreFormTurnsBlanksIntoUnderscores) {
    write("-ADDR", "1 High Street");
    // The underscores exist only in what this read returns: the plain name, read afterwards, still
    // has its blanks.
    EXPECT_EQ(look("@-ADDR"), ">*1_High_Street");
    EXPECT_EQ(look("-ADDR"), ">*1 High Street");
}

// Both long names shorten to -LONGNAM and so share one row. An empty value reads back without the
// prefix, so a caller can't tell it from a name that was never written.
TEST_F(SessionValuesTest, NamesCountByTheirFirstEightCharacters) {
    write("-LONGNAME1", "first");
    EXPECT_EQ(look("-LONGNAME2"), ">*first");
    EXPECT_EQ(look("-NEVER"), "");
    write("-EMPTY", "");
    EXPECT_EQ(look("-EMPTY"), "");
}

TEST_F(SessionValuesTest, NumberedSlotsAreAddressedByTheirTwoDigits) {
    write("KSTORE07", ">*seven");
    EXPECT_EQ(look("KSTORE07"), ">*seven");
    EXPECT_EQ(table().SessionTable()[7].value, "seven");
    // AB is not a number, so this write lands in slot 0, the same slot that the bare KSTORE reads.
    write("KSTOREAB", "zero");
    EXPECT_EQ(look("KSTORE"), ">*zero") << "a name with no number addresses slot 0";
    EXPECT_EQ(look("KSTORE08"), "");
}

TEST_F(SessionValuesTest, ANewQuestionnaireEmptiesNamedValuesButKeepsTheirRows) {
    write("-A", "one");
    write("KSTORE01", "slot");
    // Only the values of named rows go. Because -A still holds row 100, the next write to it finds
    // that row, and the numbered slot comes through untouched.
    table().ClearForNewQuestionnaire();
    EXPECT_EQ(look("-A"), "");
    EXPECT_EQ(table().SessionTable()[100].name, "-A");
    write("-A", "again");
    EXPECT_EQ(table().SessionTable()[101].name, "") << "the row is used again";
    EXPECT_EQ(look("KSTORE01"), ">*slot");
}

TEST_F(SessionValuesTest, AFullTableReportsTheDroppedWrite) {
    // These names, -N0 to -N5799, fit within eight characters and so stay distinct. They take all
    // 5,800 named rows without a message; the next new name is the first that finds no room.
    for (int row = 0; row < 5800; ++row) write("-N" + std::to_string(row), "v");
    EXPECT_TRUE(ui().shown.empty());
    write("-N5800", "lost");
    EXPECT_EQ(look("-N5800"), "");
    ASSERT_EQ(ui().shown.size(), 1U);
    EXPECT_EQ(ui().shown[0].prompt, "Interview store limit exceeded");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    write("-N17", "changed");
    EXPECT_EQ(look("-N17"), ">*changed") << "existing names can still be written";
}

// The table says a lost value to the one that wrote it; only the store's value-only entry
// fails the running script on the writer's behalf.
TEST_F(SessionValuesTest, AFullTableTellsEachWriterAndFailsNoScriptByItself) {
    for (int row = 0; row < 5800; ++row) write("-N" + std::to_string(row), "v");
    ScriptInterpreter& scripts = engine().scripts();
    // Three calls here need a new row and fail: this definition, the direct write of -WRITTEN and
    // the Access below. Each shows its own message, hence the count of three, while the writes to
    // KSTORE07 and -N17 need no new row and add none.
    EXPECT_FALSE(table().DefineStoreName("-DEFINED"));
    EXPECT_FALSE(table().WriteSessionValue("-WRITTEN", "x"));
    EXPECT_TRUE(table().WriteSessionValue("KSTORE07", "x")) << "the numbered slots are always there";
    EXPECT_TRUE(table().WriteSessionValue("-N17", "again"));
    std::string name = "-ACCESSED";
    std::string op = "x";
    std::string option;
    EXPECT_FALSE(store().Access(name, op, option).fitted);
    EXPECT_EQ(ui().shown.size(), 3U);
    EXPECT_EQ(scripts.ScriptFailedFlag, 0);

    std::string read = "-N17";
    std::string lookOp = "LOOK";
    const StoreAccess after = store().Access(read, lookOp, option);
    EXPECT_TRUE(after.fitted) << "a later access does not carry the earlier loss";
    EXPECT_EQ(after.value, ">*again");
    // Unlike the calls above, this entry returns only text, so the caller has no result to test
    // for the loss. That is why the failure has to reach the script through its flag.
    EXPECT_EQ(write("-LAST", "x"), "");
    EXPECT_EQ(scripts.ScriptFailedFlag, 1);
}

TEST_F(SessionValuesTest, ThePackedLayoutKeepsNamesInTheDirectoryBuffer) {
    engine().session().CompanyCode = "a3";
    write("-PACKED", "value");
    // A packed cell is ten characters: a bar, the name padded to eight, and a bar. -PACKED has
    // seven characters, so one blank follows it.
    EXPECT_EQ(Left(table().DirectoryBuffer(), 10), "|-PACKED |");
    EXPECT_EQ(look("-PACKED"), ">*value");
    write("KSTORE01", "slot");
    EXPECT_EQ(look("-PACKED"), ">*value") << "numbered slots and packed names are kept apart";
}

// The packed index reads as 5,900 free cells with empty values from the start, so it is
// parked and given back, and again once it is made free after a write.
TEST_F(SessionValuesTest, AFreshPackedIndexIsEveryCellFreeWithAnEmptyValue) {
    std::string freeIndex;
    for (int cell = 0; cell < 5900; ++cell) freeIndex += "|        |";
    // The size is passed in because it differs between the two states: the live table holds 5,901
    // values, the parked copy 5,800. The index text is the same in both, 5,900 cells of ten
    // characters.
    const auto expectFresh = [&](const char* when, const std::string& directory, const std::vector<std::string>& values,
                                 std::size_t size) {
        SCOPED_TRACE(when);
        EXPECT_EQ(directory, freeIndex);
        EXPECT_EQ(values.size(), size);
        EXPECT_TRUE(std::ranges::all_of(values, &std::string::empty));
    };
    expectFresh("at the start", table().DirectoryBuffer(), table().PackedValues(), 5901);
    SessionValues::Parked parked = table().Park(true);
    expectFresh("parked", parked.directory, parked.packedValues, 5800);
    table().Unpark(std::move(parked));
    expectFresh("given back", table().DirectoryBuffer(), table().PackedValues(), 5901);

    engine().session().CompanyCode = "a3";
    write("-PACKED", "value");
    ASSERT_EQ(look("-PACKED"), ">*value");
    // Making the index free drops the values along with the names, so -PACKED can no longer be
    // read and no old value waits for the next name to take its cell.
    table().BuildDirectoryBuffer();
    expectFresh("made free after a write", table().DirectoryBuffer(), table().PackedValues(), 5901);
    EXPECT_EQ(look("-PACKED"), "");
}

TEST_F(SessionValuesTest, AFullPackedTableShowsItsBoxEvenWhenSilenced) {
    engine().session().CompanyCode = "a3";
    engine().messages().MessagesSilenced = true;
    // The packed index takes 5,900 names, a hundred more than the named rows of the plain table,
    // so the first lost name here is -P5900.
    for (int cell = 0; cell < 5900; ++cell) write("-P" + std::to_string(cell), "v");
    EXPECT_TRUE(ui().shown.empty());
    write("-P5900", "lost");
    ASSERT_EQ(ui().shown.size(), 1U);
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "Interview store limit exceeded");
    EXPECT_EQ(look("-P5900"), "");
    write("-P1", "still");
    EXPECT_EQ(look("-P1"), ">*still");
}

TEST_F(SessionValuesTest, DefiningANameRegistersItOnce) {
    EXPECT_TRUE(table().DefineStoreName("-DEF"));
    EXPECT_TRUE(table().DefineStoreName("-DEF"));
    EXPECT_EQ(table().SessionTable()[100].name, "-DEF");
    EXPECT_EQ(table().SessionTable()[101].name, "");
    EXPECT_EQ(look("-DEF"), "");
}

// The stamp tells whether the named rows and the packed index are as they were: every
// change moves it on, a write of the value already there and the numbered slots do not,
// and parking gives the same contents back with their stamp.
TEST_F(SessionValuesTest, TheChangeStampMovesWithEveryChangeOfTheNamedRowsAlone) {
    // The names used here are exactly eight characters long, so their last digit still tells them
    // apart; one more letter would make them a single row.
    write("-PERSON1", "John");
    struct Step {
        const char* what;
        std::function<void()> make;
        bool moves;
    };
    // The steps run in order on one table, and later ones need the rows of earlier ones: -PERSON2
    // must exist before it is defined again, and it is the row 101 that is set to Bea. The two
    // Edit calls move the stamp although nothing is written through them. Making the index free
    // counts as a change only after the packed values were taken for editing.
    const Step steps[] = {
        {"the same value again", [this] { write("-PERSON1", "John"); }, false},
        {"another value", [this] { write("-PERSON1", "Mary"); }, true},
        {"a new name", [this] { write("-PERSON2", "Ann"); }, true},
        {"a numbered slot", [this] { write("KSTORE07", "seven"); }, false},
        {"a name defined again", [this] { EXPECT_TRUE(table().DefineStoreName("-PERSON2")); }, false},
        {"a new name defined", [this] { EXPECT_TRUE(table().DefineStoreName("-PERSON3")); }, true},
        {"a row set as it stands", [this] { table().SetRowValue(101, "Bea"); }, true},
        {"the table taken to change", [this] { table().EditSessionTable(); }, true},
        {"a free index made again", [this] { table().BuildDirectoryBuffer(); }, false},
        {"the packed values taken to change", [this] { table().EditPackedValues(); }, true},
        {"a free index made again after that", [this] { table().BuildDirectoryBuffer(); }, true},
        {"a new questionnaire", [this] { table().ClearForNewQuestionnaire(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint64_t before = table().ChangeStamp();
        step.make();
        EXPECT_EQ(table().ChangeStamp() != before, step.moves);
    }

    // The last step emptied the values, so -PERSON1 needs one again before there is something to
    // park.
    write("-PERSON1", "Kept");
    table().RecountRowsInUse();
    const std::uint64_t kept = table().ChangeStamp();
    const int rows = table().RowsInUse();
    SessionValues::Parked parked = table().Park(false);
    // Parking leaves an empty table with a stamp of its own, so anything remembered under the old
    // stamp doesn't pass for current. The old stamp returns together with the old contents, and
    // -OTHER, written in between, is replaced by them.
    EXPECT_NE(table().ChangeStamp(), kept);
    EXPECT_EQ(table().RowsInUse(), 0);
    EXPECT_EQ(look("-PERSON1"), "");
    write("-OTHER", "another session's");
    table().Unpark(std::move(parked));
    EXPECT_EQ(table().ChangeStamp(), kept);
    EXPECT_EQ(table().RowsInUse(), rows);
    EXPECT_EQ(look("-PERSON1"), ">*Kept");
    EXPECT_EQ(look("-OTHER"), "");
    EXPECT_EQ(look("KSTORE07"), "") << "numbered slots are not parked";
}

TEST_F(SessionValuesTest, PreviousResponsesAreRenamedAndSetAtCellStarts) {
    PreviousResponseStore& previous = table().PreviousResponses;
    // Each cell is an eight-character code and a two-character number. NSIN12 also stands inside
    // the first cell, one character in, so a plain text search would rename the wrong cell.
    previous.Names = "ANSIN12 " + EncodeNumber2(3) + "NSIN12  " + EncodeNumber2(4);
    table().RenamePreviousResponse("NSIN12", "ANSIN99");
    EXPECT_EQ(previous.Names, "ANSIN12 " + EncodeNumber2(3) + "ANSIN99 " + EncodeNumber2(4));
    // The new name is laid over the start of the cell and the rest stays: XX replaces AN and
    // leaves SIN12 and the number.
    table().RenamePreviousResponse("ANSIN12 " + EncodeNumber2(3), "XX");
    EXPECT_EQ(Left(previous.Names, 10), "XXSIN12 " + EncodeNumber2(3));

    table().SetPreviousResponse("ANSIN99", ">*new");
    // Values are counted from 1 like the cells, so the second cell's value is at index 2. A name
    // that isn't found sets nothing.
    EXPECT_EQ(previous.Values[2], ">*new");
    table().SetPreviousResponse("NOTHERE", ">*x");
    EXPECT_EQ(previous.Values[1], "");
}

TEST_F(SessionValuesTest, PreviousResponsesAreClearedOnlyInTheirEdition) {
    table().PreviousResponses.Names = "ANSIN12   ";
    table().ClearPreviousResponseStore();
    EXPECT_EQ(table().PreviousResponses.Names, "ANSIN12   ");
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "cm";
    table().ClearPreviousResponseStore();
    EXPECT_EQ(table().PreviousResponses.Names, "");
}

}  // namespace
}  // namespace torvaline::testing
