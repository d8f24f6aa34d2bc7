/*
 * Checks how "$" references in a statement are replaced by values, in two layers. The first tests
 * call SubstituteReferences with a lookup of their own and look at the text to run, the masked
 * text for traces, the spans of inserted values and the mark for runaway references. The later
 * ones use ReferenceValue with a real store, first directly and then through whole scripts, where
 * both layers work together.
 */
#include "script/interpreter/dollar_substitution.h"

#include <gtest/gtest.h>

#include <map>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

// Values by reference name, as ReferenceValue would give them.
SubstitutionResult substitute(const std::string& statement, const std::map<std::string, std::string>& values) {
    // A name missing from the map gives an empty text, which is how "$NONE" disappears from a
    // statement. The map is held by reference and is needed only during the call.
    return SubstituteReferences(statement, [&](const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string{} : found->second;
    });
}

// A reference may carry ":start:length", counted from 1 and ended by a character such as a space,
// which stays in the text. From "Anne", 2:3 takes "nne"; a length of 0 gives the word ERROR.
TEST(DollarSubstitution, ReferencesAreReplacedLeftToRight) {
    // Q and Q'S are both defined, so the result shows where the name was taken to end. X holds a
    // reference of its own, to A.
    const std::map<std::string, std::string> values{
        {"ANSIN12", "Anne"}, {"A", "1"}, {"B", "2"}, {"X", "x$A"}, {"Q", "it's"}, {"Q'S", "quoted"}, {"!path", "node"}};
    struct Case {
        const char* statement;
        const char* expected;
    } const cases[] = {
        {"POP STORE X,$ANSIN12", "POP STORE X,Anne"},
        {"$A,$B:$A|$B\"$A $B", "1,2:1|2\"1 2"},
        {"$ANSIN12:2:3 rest", "nne rest"},
        {"$ANSIN12:2:0 rest", "ERROR rest"},
        {"$ANSIN12:3:99", "ne"},
        {"$ANSIN12: x", "Anne: x"},      // no second ":": the whole value
        {"$ANSIN12:", "Anne:"},          // ":" last: no substring
        {"C:\\$\\x $A", "C:\\$\\x 1"},   // "$\" stays
        {"$Q's", "it's's"},              // "'" ends a name...
        {"$!path,$Q'S", "node,quoted"},  // ...except in a statement holding "$!"
        {"<$A>", "<"},                   // ">" does not end a name: "A>" is not stored
        {"$X", "x1"},                    // a "$" inside a value is replaced in turn
        {"$NONE,$A", ",1"},
        {"$ANSIN12:0:2 x", "An x"},  // a start below 1 counts from the first character
        {"$ANSIN12:-9e12:2 x", "An x"},
        {"$ANSIN12:5:2 x", " x"},        // a start past the value: nothing
        {"$ANSIN12:2:9e12 x", "nne x"},  // a length past the value: its end
    };
    for (const Case& c : cases) EXPECT_EQ(substitute(c.statement, values).text, c.expected) << c.statement;
}

// The space in "<$LOOP >" ends the name, since ">" does not. Each replacement brings in another
// "$LOOP", so the work must be cut off and reported through runaway, or it would go on without
// end.
TEST(DollarSubstitution, ValuesThatKeepProducingReferencesStopAtABound) {
    const auto result = substitute("<$LOOP >", {{"LOOP", "a$LOOP"}});
    EXPECT_TRUE(result.runaway);
    // A value that merely holds other references is fine.
    EXPECT_FALSE(substitute("$A", {{"A", "$B $B $B"}, {"B", "b"}}).runaway);
}

TEST(DollarSubstitution, SpansMarkTheInsertedValues) {
    const auto result = substitute("X $A,$B", {{"A", "12"}, {"B", "345"}});
    // Stops the test here if a span is missing, because the next lines index into the list. Starts
    // count from 0 in the finished text "X 12,345": the spans are 2 with length 2 and 5 with
    // length 3.
    ASSERT_EQ(result.spans.size(), 2u);
    EXPECT_EQ(result.text.substr(result.spans[0].start, result.spans[0].length), "12");
    EXPECT_EQ(result.text.substr(result.spans[1].start, result.spans[1].length), "345");
    // A nested value lies inside its outer span.
    const auto nested = substitute("<$A >", {{"A", "x$B,y"}, {"B", "long value"}});
    // The outer value is five characters long as stored, "x$B,y", but its span must cover thirteen
    // once B has been put in.
    EXPECT_EQ(nested.text, "<xlong value,y >");
    EXPECT_EQ(nested.text.substr(nested.spans[0].start, nested.spans[0].length), "xlong value,y");
}

TEST(DollarSubstitution, PasswordValuesAreMaskedInTheTracedText) {
    // The lookup values are short, yet each shows as eight stars, so the traced text does not
    // reveal their length. The text to run keeps the real values.
    const auto result =
        substitute("LOGON $LOG_PWD,$CHA_PWD,$USER", {{"LOG_PWD", "pw1"}, {"CHA_PWD", "pw2"}, {"USER", "ann"}});
    EXPECT_EQ(result.text, "LOGON pw1,pw2,ann");
    EXPECT_EQ(result.traced, "LOGON ********,********,ann");
    // The names are matched in any case, and with an instance after them.
    EXPECT_EQ(substitute("LOGON $log_pwd,$Cha_New(2)", {{"log_pwd", "pw1"}, {"Cha_New(2)", "pw2"}}).traced,
              "LOGON ********,********");
}

// One result object is filled three times, from a long statement to a short one. Text, traced text
// and spans must each be replaced completely, or remains of the longer statement would show.
TEST(DollarSubstitution, AResultServesStatementAfterStatement) {
    const ReferenceLookup lookup = [](const std::string& name) { return name == "LOG_PWD" ? "secret" : "v" + name; };
    SubstitutionResult result;
    SubstituteReferences("LOGON $LOG_PWD,$LONGER_NAME_THAN_BEFORE", lookup, result);
    SubstituteReferences("<$A>", lookup, result);
    EXPECT_EQ(result.text, "<vA>");
    EXPECT_EQ(result.traced, "<vA>");
    ASSERT_EQ(result.spans.size(), 1u);
    EXPECT_EQ(result.spans[0].start, 1u);
    // The name taken is "A>", because ">" does not end it, so the inserted value is "vA>" with
    // three characters.
    EXPECT_EQ(result.spans[0].length, 3u);
    SubstituteReferences("no references", lookup, result);
    EXPECT_EQ(result.text, "no references");
    EXPECT_TRUE(result.spans.empty());
}

class ReferenceValueTest : public ScriptTest {
protected:
    // Asks for one value directly, without any statement around it, so the name is given without
    // its "$".
    std::string value(const std::string& name) { return ReferenceValue(engine(), scripts(), name); }
};

// The prefix ">*" is removed, while a value stored bare, such as B, comes back as it is.
TEST_F(ReferenceValueTest, TheStatusPrefixIsDropped) {
    store("ANSIN12", ">*Anne");
    store("MARRIED", "B");
    EXPECT_EQ(value("ANSIN12"), "Anne");
    EXPECT_EQ(value("MARRIED"), "B");
}

TEST_F(ReferenceValueTest, InstancedNamesReadOneCellOfTheirGroup) {
    // A group cell is named by the name padded to eight characters, followed by the encoded
    // instance.
    store("_G103   " + EncodeNumber2(3), ">*third");
    store("_G103   " + EncodeNumber2(5), ">*fifth");
    store("@_KID   " + EncodeNumber2(5), ">*kid");
    EXPECT_EQ(value("_G103(3)"), "third");
    // Without parentheses the instance is ScriptOffset plus NextNumber, 2 + 3 = 5, so both names
    // read their fifth cell.
    scripts().ScriptOffset = 2;
    engine().database().NextNumber = 3;
    EXPECT_EQ(value("_G103"), "fifth");
    EXPECT_EQ(value("@_KID"), "kid");
}

// The same substitution inside a running script: a statement starting with "<" is collected as
// output, so the replaced text can be read back.
TEST_F(ReferenceValueTest, AStatementSeesTheValuesOfItsReferences) {
    store("ANSIN12", ">*Anne");
    writeScripts({{"T", "<$ANSIN12,$ANSIN12:2:3 ,$ANSIN12:1:0 ,$\\>"}});
    run("T");
    EXPECT_EQ(collected(), "<Anne,nne ,ERROR ,$\\>");
}

// The line that runs away is dropped with one message, and the script goes on with the statement
// after it.
TEST_F(ReferenceValueTest, ARunawayReferenceIsAScriptErrorAndTheLineIsNotRun) {
    store("LOOP", ">*a$LOOP");
    writeScripts({{"T", "<$LOOP >><<next>"}});
    run("T");
    EXPECT_EQ(collected(), "<next>");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
}

}  // namespace
}  // namespace torvaline::testing
