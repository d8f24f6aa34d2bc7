/*
 * Checks how instance numbers separate cells that share a code, and how default answers reach the
 * store. A cell name carries its instance number after the code, so one code can hold several
 * answers side by side. Whether a number is in use is read from that field or, for product ep,
 * from the names of the previous responses. Defaults come as one text, "code,value", and give way
 * to an answer already there unless "-RELD" is set or the answer is a placeholder.
 */
#include "store/cells/instances.h"

#include "database/database_access.h"
#include "engine/session.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/session_values.h"
#include "store/store_fixture.h"

namespace torvaline::testing {
namespace {

using InstancesTest = StoreTest;

TEST_F(InstancesTest, InstancedVariablesOnlyInEditionA3WithProductEp) {
    Session& session = engine().session();
    // Edition and product must both match: the code fails before they are set and again once the
    // product is changed to wq.
    EXPECT_FALSE(IsInstancedVariable(session, "ENCO5"));
    session.CompanyCode = "a3";
    session.ProductCode = "ep";
    // Near neighbours answer differently, such as PDW3-1cc and PDW3-1zz, or EnPUTy and EnPUTx, so
    // neither a common prefix nor the length can decide.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"ENCO5", true},    {"ENCO12", false},   {"SDX", true},      {"SdBUP", false},  {"PDW3-1cc", true},
        {"PdW4-2ch", true}, {"PDW3-1zz", false}, {"ANSIN11", false}, {"EnPUTx", false}, {"EnPUTy", true},
    };
    for (const auto& [code, instanced] : cases) EXPECT_EQ(IsInstancedVariable(session, code), instanced) << code;
    session.ProductCode = "wq";
    EXPECT_FALSE(IsInstancedVariable(session, "ENCO5"));
}

TEST_F(InstancesTest, InstancedVariablesKeepACellPerInstance) {
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    write(instanced("ENCO5", 1), ">*one");
    write(instanced("ENCO5", 2), ">*two");
    // The second write must not replace the first; reading in reverse order shows that each name
    // leads to its own cell.
    EXPECT_EQ(look(instanced("ENCO5", 2)), ">*two");
    EXPECT_EQ(look(instanced("ENCO5", 1)), ">*one");
}

TEST_F(InstancesTest, InstanceNumbersAreFoundInInstanceFieldsOnly) {
    EXPECT_TRUE(IsInstanceNumberUsed(engine(), 0)) << "even in an empty store";
    EXPECT_FALSE(IsInstanceNumberUsed(engine(), 0x4E31));
    // The code fills all eight characters with "N1" at its end, just before the instance field, so
    // a plain text search for the two characters would wrongly report the number as used.
    write("ANSIN1N1", "A");  // "N1" inside a code is no instance 0x4E31
    EXPECT_FALSE(IsInstanceNumberUsed(engine(), 0x4E31));
    EXPECT_FALSE(ContainsInstanceCode(engine(), 0x4E31));
    write(instanced("_G103", 0x4E31), "B");
    EXPECT_TRUE(IsInstanceNumberUsed(engine(), 0x4E31));
    EXPECT_TRUE(ContainsInstanceCode(engine(), 0x4E31));
}

TEST_F(InstancesTest, ProductEpLooksForInstancesAmongPreviousResponses) {
    engine().session().ProductCode = "ep";
    write(instanced("_G103", 40), "B");
    // The cell is in the store, yet the answer is no: with product ep the store's own cells do not
    // count here, and the same name counts once PreviousResponses holds it.
    EXPECT_FALSE(ContainsInstanceCode(engine(), 40));
    store().sessionValues().PreviousResponses.Names = instanced("_G103", 40);
    EXPECT_TRUE(ContainsInstanceCode(engine(), 40));
}

TEST_F(InstancesTest, DefaultsNeverOverwriteTheUsersAnswer) {
    SetDefaultAnswer(engine(), "ANSIN11,B");
    EXPECT_EQ(look("ANSIN11"), "B");
    write("ANSIN11", "A");
    SetDefaultAnswer(engine(), "ANSIN11,B");
    EXPECT_EQ(look("ANSIN11"), "A");
    // With "-RELD" stored as "1", the same default that was refused above now replaces the user's
    // A.
    write("-RELD", "1");
    SetDefaultAnswer(engine(), "ANSIN11,B");
    EXPECT_EQ(look("ANSIN11"), "B") << "\"-RELD\" asks defaults to overwrite";
}

TEST_F(InstancesTest, DefaultsReplaceAnUnansweredPlaceholder) {
    // The placeholder counts as unanswered, so the default goes in without "-RELD", and the stored
    // value keeps the ">A" in front of the name.
    write("GNAMES", ">A?........?");
    SetDefaultAnswer(engine(), "GNAMES,John");
    EXPECT_EQ(look("GNAMES"), ">AJohn");
}

TEST_F(InstancesTest, DefaultsOfGroupCodesGoToTheScriptsInstance) {
    // The number set here becomes the instance of the stored cell: _G103 is found under 30 and not
    // under 20.
    engine().database().NextNumber = 30;
    SetDefaultAnswer(engine(), "_G103,Tom");
    EXPECT_EQ(look(instanced("_G103", 30)), ">ATom");
    EXPECT_EQ(look(instanced("_G103", 20)), "");
}

TEST_F(InstancesTest, ADefaultWithoutACommaStoresNothing) {
    SetDefaultAnswer(engine(), "ANSIN11");
    // Without a comma there is no value to split off, so not even an empty cell may be made; the
    // first slot staying free shows it.
    EXPECT_TRUE(store().cells().IsFree(1));
}

}  // namespace
}  // namespace torvaline::testing
