/*
 * Tests how a list kind becomes a title and entries. LoadListByKind fills the engine's shared list
 * array from stored answers named by a code file, from knowledge base lines, from entries written
 * in the definition itself or from answers to earlier questions of the same kind. A test first
 * sets answers, the current question or the definition, then calls load(), which runs the load and
 * reads the array back.
 */
#include "picklists/list_loading.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "picklists/pick_lists.h"
#include "questionnaire/flow/flow_fixture.h"
#include "store/cells/answer_caches.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first and the last question offer a list of the kind "MYKIND", the second another kind.
constexpr const char* Questions =
    "question IN2\n    variable OWNER\n    text \"Owner?\"\n    item * \"*x30\" IN3\n    item N \"LIST01MYKIND\" IN3\n"
    "    goto IN3\n    default ?\n"
    "question IN3\n    variable OTHER\n    text \"Other?\"\n    item * \"*x30\" IN4\n    item N \"LIST01OTHER\" IN4\n"
    "    goto IN4\n    default ?\n"
    "question IN4\n    variable HOLDER\n    text \"Holder?\"\n    item * \"*x30\" END\n    item N \"LIST01MYKIND\" "
    "END\n"
    "    goto END\n    default ?\n";

// The literal is broken after \xA7 because a 5 right behind it would be read as one more hex
// digit. The first MYKIND line is the title, not an entry.
constexpr const char* List1 =
    "MYKIND   My things\n"
    "MYKIND   House of $OWNER\n"
    "MYKIND   $PART1 and $PART2\n"
    "MYKIND   Costs \xC2\xA7"
    "5\n"
    "OTHER    Other things\n"
    "MYKIND   Loop $LOOPY\n";

class ListLoadingTest : public testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useQuestions(Questions, {{"zzlist1.txt", List1}, {"zzQNAMES.txt", "EXNAME1.\nEXNAME2.\n"}});
        askEverySlot();
    }
    // LoadListByKind can overwrite the kind it is given, so the text is a copy and lastKind keeps
    // what came back.
    std::vector<std::string> load(std::string kind) {
        LoadListByKind(engine(), kind);
        lastKind = kind;
        std::vector<std::string> lines;
        AnswerCaches& caches = engine().answerCaches();
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) lines.push_back(caches.GetListArrayLine(n));
        return lines;
    }
    // Pick-list records: codes with "." for blanks, CR LF after each.
    void pickListFile(const std::vector<std::string>& codes) {
        std::string content;
        // A code is filled to eight characters with dots, so _G103 is written as "_G103...".
        for (const std::string& code : codes) content += Left(Replace(Left(code + Space(8), 8), " ", "."), 8) + "\r\n";
        writeFile("data/zzQNAMES.dat", content);
    }
    std::string title() { return engine().pickLists().ListTitle; }
    std::string lastKind;
};

// John Smith is in instances 0 and 20 but is listed once, at his first place. The double blank in
// "Ann  Jones" shrinks to one.
TEST_F(ListLoadingTest, ARepeatingGroupGivesOneEntryPerInstanceInStoreOrderWithoutDuplicates) {
    pickListFile({"_G103"});
    answer(instanced("_G103", 0), ">*John Smith");
    answer(instanced("_G103", 10), ">*Mary Smith");
    answer(instanced("_G103", 20), ">*John Smith");
    answer(instanced("_G103", 30), ">*Ann  Jones");
    EXPECT_THAT(load("SPECIAL1"), ElementsAre("John Smith", "Mary Smith", "Ann Jones"));
    EXPECT_EQ(title(), "Previously Referred Persons");
    EXPECT_FALSE(engine().store().MultiLookMode) << "the store's multi-look is left off";
}

struct StoredValueCase {
    const char* value;
    const char* listed;  // "" when the value is not listed
};

// A listed value loses its two status characters and a lead such as "c/o " or "both of ", and its
// closing brace turns into \xA0. N/A, the unanswered mark and text without a status give no entry.
TEST_F(ListLoadingTest, StoredValuesAreCleanedOrPassedOver) {
    const StoredValueCase cases[] = {
        {">*c/o Ann Brown", "Ann Brown"},
        {">*all of Bill Green", "Bill Green"},
        {">*both of The Greys", "The Greys"},
        {">*N/A", ""},
        {"?........?", ""},
        {"Plain text without status", ""},
        {">*Key}Named", "Key\xA0Named"},
    };
    for (const StoredValueCase& c : cases) {
        pickListFile({"EXNAME1"});
        engine().store().Write("EXNAME1", c.value);
        const std::vector<std::string> lines = load("SPECIAL1");
        if (*c.listed == 0)
            EXPECT_THAT(lines, IsEmpty()) << c.value;
        else
            EXPECT_THAT(lines, ElementsAre(c.listed)) << c.value;
    }
    pickListFile({"UNSET"});
    EXPECT_THAT(load("SPECIAL1"), IsEmpty()) << "an unanswered key";
}

// No zzQNAMES.dat is written here, so the codes come from the zzQNAMES.txt member that SetUp
// builds.
TEST_F(ListLoadingTest, AMissingFileIsReadFromTheMemberOfItsName) {
    answer("EXNAME1", ">*Eve Executor");
    answer("EXNAME2", ">*Eve Executor");
    EXPECT_THAT(load("SPECIAL1"), ElementsAre("Eve Executor"));
}

TEST_F(ListLoadingTest, KnowledgeBaseEntriesTakeTheirReferences) {
    // PART2 has no answer and drops out, leaving "Land and" without its trailing blank, while the
    // unanswered $OWNER, alone in its line, shows as underscores. The section sign comes out as a
    // plain dollar sign and is not taken for a reference.
    answer("PART1", ">*Land");
    answer("LOOPY", ">*$LOOPY again");
    EXPECT_THAT(load("MYKIND"),
                ElementsAre("House of ___________", "Land and", "Costs $5", ::testing::StartsWith("Loop ")));
    EXPECT_EQ(title(), "My things");
}

TEST_F(ListLoadingTest, ALineLeadingBackToItselfStopsAfterBoundedRounds) {
    EXPECT_EQ(SubstituteListReferences(engine(), "$A"), "___________");
    // Replacing $LOOPY brings back $LOOPY, so replacing until no reference is left would never
    // end.
    answer("LOOPY", ">*$LOOPY");
    EXPECT_EQ(SubstituteListReferences(engine(), "x $LOOPY y"), "x $LOOPY y");
}

TEST_F(ListLoadingTest, AMissingListMemberEndsTheLoad) {
    // Builds the questions without the list member. OWNER's answer would otherwise be added at
    // question 3, so the empty result shows that the load stops before the earlier answers.
    useQuestions(Questions);
    askEverySlot();
    answer("OWNER", ">*Earlier owner");
    engine().session().CurrentQuestion = 3;
    EXPECT_THAT(load("MYKIND"), IsEmpty()) << "no earlier answers either";
}

TEST_F(ListLoadingTest, DefinedEntriesAreSplitAndReadAsWritten) {
    answer("KEEPER", ">*Kim Keeper");
    // Of the five entries, {/code} and the blank one are dropped, !KEEPER gives the stored answer
    // and \xBC becomes a comma.
    engine().pickLists().CurrentListDefinition = "1 DLIST1" + Left(std::string("  Funeral wishes") + Space(30), 30) +
                                                 "Burial><{/code}><!KEEPER><Ashes\xBC sea><  ";
    EXPECT_THAT(load("Defined "), ElementsAre("Burial", "Kim Keeper", "Ashes, sea"));
    // Two blanks, 14 characters of title and 14 blanks make the 30; trimming the left two leaves
    // 28.
    EXPECT_EQ(title(), "Funeral wishes" + Space(14)) << "the title is the definition's 30 characters, left-trimmed";
}

TEST_F(ListLoadingTest, TheInformationKindLoadsNothing) {
    answer("OWNER", ">*Earlier owner");
    engine().session().CurrentQuestion = 3;
    EXPECT_THAT(load("SPECIAL6"), IsEmpty());
    EXPECT_EQ(title(), "Information");
}

// OWNER's question offers MYKIND too and comes before question 3, so its answer is added; OTHER's
// question offers another kind. From question 1 there is no earlier answer to add.
TEST_F(ListLoadingTest, EarlierAnswersOfTheSameKindFollowAndTheCurrentQuestionIsKept) {
    rebuild();
    answer("OWNER", ">*Olive Owner");
    answer("OTHER", ">*Not this one");
    Session& session = engine().session();
    session.CurrentQuestion = 3;
    EXPECT_THAT(load("MYKIND"), ::testing::Contains("Olive Owner"));
    EXPECT_THAT(load("MYKIND"), ::testing::Not(::testing::Contains("Not this one")));
    EXPECT_EQ(session.CurrentQuestion, 3);

    session.CurrentQuestion = 1;
    EXPECT_THAT(load("MYKIND"), ::testing::Not(::testing::Contains("Olive Owner")));
    EXPECT_EQ(session.CurrentQuestion, 1);
}

TEST_F(ListLoadingTest, GiftKindsComeBackAsDoNotFind) {
    load("SPECA");
    EXPECT_EQ(lastKind, "DONOTFIND");
}

// The character right before the percent sign is left alone. In "12 %" that is the blank, so both
// digits are masked; in "12%" it is the 2, which stays.
TEST(ShareDigits, DigitsBeforeAPercentAreMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"Son 12 %", "Son __ %"},
        {"Son 12%", "Son _2%"},
        {"12 50 %", "12 50 %"},  // nothing but number characters before it
        {"No share", "No share"},
    };
    for (const auto& [answer, masked] : cases) EXPECT_EQ(MaskShareDigits(answer), masked) << answer;
}

}  // namespace
}  // namespace torvaline
