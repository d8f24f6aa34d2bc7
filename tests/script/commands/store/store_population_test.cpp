// Record values taken into the answer store through the field rows' mappings, and the
// TRANSLATE edits of record values.
#include "script/commands/store/store_population.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "script/command_test_support.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline::testing {
namespace {

// Works with one field row whose data source holds the mapping: a store name, then pairs of an
// answer and the record value it stands for.
class StorePopulationTest : public CommandTest {
protected:
    void SetUp() override { CommandTest::SetUp(); }
    RecordArray& records() { return engine().database().records; }
    // The only field row: `mapping` with the values of records 0, 1, ...
    void mapping(const std::string& text, const std::vector<std::string>& values, const std::string& name = "F") {
        (void)records().actionData.set(1, FieldNameAt, name);
        (void)records().actionData.set(1, DataSourceAt, text);
        // Records lie side by side in one row, so record k is at FirstRecordColumn plus k.
        for (std::size_t k = 0; k < values.size(); ++k)
            (void)records().actionData.set(1, FirstRecordColumn + static_cast<int>(k), values[k]);
        records().TableCount = 1;
    }
};

TEST_F(StorePopulationTest, EveryKindOfMapping) {
    struct Case {
        const char* mapping;
        const char* value;
        const char* store;
        const char* written;  // "-" when nothing is written
    };
    // A value matches an item it equals or begins, so Y finds Yes, but Yes does not find Y. An
    // equal item wins over a longer one: 1 picks >B although 12 comes first. With *s the name is
    // turned round at its comma and the bracketed part dropped. Empty values become >B where the
    // mapping has N/A, otherwise the unknown marker. Blanks at the ends are trimmed, except for
    // FILEINDX.
    const std::vector<Case> cases = {
        {"MARRIED,>A,Y,>B,N", "Y", "MARRIED", ">A"},
        {"MARRIED,>A,Y,>B,N", "N", "MARRIED", ">B"},
        {"MARRIED,>A,Y,>B,N", "Yes", "MARRIED", "-"},
        {"MARRIED,>A,Yes", "Y", "MARRIED", ">A"},
        {"CODE,>A,12,>B,1", "1", "CODE", ">B"},  // the whole value wins over a start
        {"CODE,>A,12,>B,1", "12", "CODE", ">A"},
        {"NAME,x,*s", "Smith, John (Jnr)", "NAME", ">*John Smith"},
        {"NOTE,x,*,y,N/A", "", "NOTE", ">B"},
        {"NOTE,x,*,y,N/A", "seen", "NOTE", ">Aseen"},
        {"NOTE,x,*", "", "NOTE", ">*?........?"},
        {"NOTE,x,*", " text ", "NOTE", ">*text"},
        {"PLAIN", "  abc ", "PLAIN", ">*abc"},
        {"FILEINDX", " 12 ", "FILEINDX", ">* 12 "},
        {"QUOTE",
         "O\x8D"
         "Brien",
         "QUOTE", ">*O'Brien"},
        {"LAST,>A,Y,>B", "Y", "LAST", ">A"},  // the single item at the end is ignored
    };
    for (const Case& c : cases) {
        // An answer set beforehand tells "nothing written" apart from "an empty answer written".
        answer(c.store, "unchanged");
        mapping(c.mapping, {c.value});
        run("POP DATA");
        EXPECT_EQ(answerOf(c.store), std::string(c.written) == "-" ? "unchanged" : c.written)
            << c.mapping << " on '" << c.value << "'";
    }
}

TEST_F(StorePopulationTest, RecordNumberAndRebuild) {
    mapping("F1", {"zero", "one", "two"});
    // Record numbers start at 0, so 2 is the third value; without a number record 0 is taken.
    run("POP DATA 2");
    EXPECT_EQ(answerOf("F1"), ">*two");
    // One past the last question is where the session stands while nothing has rebuilt it.
    // POPULATE moves it to 1, which makes the two commands distinguishable.
    EXPECT_EQ(engine().session().CurrentQuestion, engine().session().QuestionCount + 1) << "POP DATA does not rebuild";
    EXPECT_TRUE(scripts().PopulationDone);
    run("POPULATE 1");
    EXPECT_EQ(answerOf("F1"), ">*one");
    EXPECT_EQ(engine().session().CurrentQuestion, 1) << "POPULATE rebuilds and goes to the first question";
    run("POPULATE");
    EXPECT_EQ(answerOf("F1"), ">*zero");
    EXPECT_TRUE(scripts().Settings.StartupDone);
}

TEST_F(StorePopulationTest, ElevenPairsOrANameWithoutCommaWriteNothing) {
    std::string eleven = "MANY";
    // Eleven pairs are too many, and the whole mapping is refused: v0 would match the very first
    // pair, yet the answer stays unchanged.
    for (int i = 0; i < 11; ++i) eleven += ",>A,v" + std::to_string(i);
    // The second case fails for another reason: *s needs a comma in the value to turn the name
    // round, and Smith has none.
    for (const auto& [text, value] : {std::pair<std::string, std::string>{eleven, "v0"}, {"MANY,x,*s", "Smith"}}) {
        ui().shown.clear();
        answer("MANY", "unchanged");
        mapping(text, {value});
        run("POP DATA");
        EXPECT_EQ(answerOf("MANY"), "unchanged") << text;
        ASSERT_EQ(ui().shown.size(), 1u) << text;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
    }
}

TEST_F(StorePopulationTest, TranslateEditsEveryMatchingRecordValue) {
    // Four records in one row show that the edit goes through all of them and does not stop at the
    // first match.
    mapping("SEX", {"M", "F", "M", "m"}, "SEX");
    run("TRANSLATE SEX,M,Male");
    EXPECT_EQ(records().field(1, FirstRecordColumn), "Male");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 1), "F");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 2), "Male");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 3), "m") << "case matters";
    // Quotes allow a blank as the replacement; they are not written to the record.
    run("TRANSLATE SEX,F,\" \"");
    EXPECT_EQ(records().field(1, FirstRecordColumn + 1), " ");
    // Without a third item there is no replacement, so the statement is reported with its
    // arguments.
    run("TRANSLATE SEX,M");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Error in script TRANSLATE\r\nSEX,M");
}

}  // namespace
}  // namespace torvaline::testing
