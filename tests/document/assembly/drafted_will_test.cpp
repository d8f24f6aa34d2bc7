// The sample will drafted from the sample edition's will precedents, end to end: answers,
// the question walk, the paragraph walk, the build and the merge.
#include "app/sample_will.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/edition_report.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
#include "support/sample_edition.h"

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"

namespace torvaline {
namespace {

class DraftedWillTest : public testing::SampleEditionTest {
protected:
    void SetUp() override { SampleEditionTest::SetUp(); }
    SampleAnswers answers() { return SampleWillAnswers(engine()); }
    static void remove(SampleAnswers& answers, const std::string& name) {
        std::erase_if(answers, [&](const auto& answer) { return answer.first == name; });
    }
    static void replace(SampleAnswers& answers, const std::string& name, const std::string& value) {
        for (auto& [cell, stored] : answers)
            if (cell == name) stored = value;
    }
    std::string row(int n) { return WithoutAnswerMarks(engine().document().tables().Row(n)[7]); }
};

TEST_F(DraftedWillTest, AMarriedClientWithAChildOfTenTwoGiftsAndShares) {
    DraftWill(engine(), answers());
    const std::string will = DocumentAsPlainText(engine());
    // Named by the full names answered: the sample gives no forenames and surname apart.
    EXPECT_EQ(will.find("THIS IS THE LAST WILL AND TESTAMENT\n    of John Smith of 12 Oak Lane Kingsbridge TQ7 1AB.\n"),
              0u)
        << will;
    EXPECT_EQ(row(1).find("<<HEADTHIS IS THE LAST WILL AND TESTAMENT>>TAB(0) of {ANSIN12}John {ANSIN12}Smith"), 0u)
        << row(1);
    EXPECT_EQ(row(2).find("<<Revocation>>TAB(0) I BLDUPRrevoke all former wills"), 0u) << row(2);
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*John Smith")
        << "the spouse's name question leaves the client's";
    EXPECT_EQ(engine().store().Look("ANSIN22", "ANY"), ">*Mary Smith");
    testing::ExpectInOrder(
        will, {
                  "1. Revocation\n    I REVOKE all former wills",
                  "2. Children\n    I DECLARE that I have one child:",
                  "2.1 Lucy Smith (born on ",
                  "3. Executors\n    I APPOINT my wife Mary Smith to be the sole executor of this my will.",
                  "4. Guardians\n    I APPOINT Peter Jones to be the guardian",
                  "5. Gifts\n    I GIVE my gold watch to Anne Brown absolutely.",
                  "6. I GIVE the sum of 500 pounds to Oxfam absolutely.",
                  "7. Residue\n    I GIVE the residue of my estate to Lucy Smith as to 60% and Mary Smith as to 40%.",
                  "7.1 If either of them dies before me the share of that person shall pass to the other of them.",
                  "7.2 + and if neither of them survives me the residue shall pass to my children in equal shares.",
                  "8. Funeral\n    I WISH my body to be cremated.",
                  "IN WITNESS whereof I have signed this my will on 1st February, 2026 and have signed each page",
                  "SIGNED by John Smith as the last will",
              });
    // Dated by the date of signing answered, never by the interview file's date.
    EXPECT_EQ(will.find("Two Thousand"), std::string::npos) << will;
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().title << ": " << ui().shown.front().prompt;
}

// The testator is named by the forenames and the surname answered, and by the full names
// when either of them is not given (a partner's mirror will has no forenames of its own).
TEST_F(DraftedWillTest, TheTestatorIsNamedByTheForenamesAndSurnameOrElseByTheFullNames) {
    struct Case {
        const char* forenames;
        const char* surname;
        const char* named;
    };
    const Case cases[] = {
        {"John Albert", "Smythe", "John Albert Smythe"},
        {"", "Smythe", "John Smith"},
        {"John Albert", "", "John Smith"},
        {"", "", "John Smith"},
    };
    for (const Case& c : cases) {
        SampleAnswers named = answers();
        if (*c.forenames) named.push_back({"CL13", std::string(">*") + c.forenames});
        if (*c.surname) named.push_back({"CL14", std::string(">*") + c.surname});
        DraftWill(engine(), named);
        const std::string will = DocumentAsPlainText(engine());
        EXPECT_EQ(will.find(std::string("THIS IS THE LAST WILL AND TESTAMENT\n    of ") + c.named + " of 12 Oak Lane"),
                  0u)
            << will;
        EXPECT_NE(will.find(std::string("SIGNED by ") + c.named + " as the last will"), std::string::npos) << will;
    }
}

// A child whose date of birth was not given is named alone.
TEST_F(DraftedWillTest, AChildWithoutADateOfBirthIsNamedAlone) {
    SampleAnswers undated = answers();
    remove(undated, "CH33");
    DraftWill(engine(), undated);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_NE(will.find("2.1 Lucy Smith.\n"), std::string::npos) << will;
    EXPECT_EQ(will.find("born"), std::string::npos) << will;
}

// Each beneficiary takes the share typed for them, the second what the first leaves when
// none was typed; the executors' clause names the husband of a female client.
TEST_F(DraftedWillTest, TheSharesTypedTheRemainingShareAndTheHusband) {
    SampleAnswers shares = answers();
    replace(shares, "RE62", ">*70");
    replace(shares, "RE65", ">*20");
    DraftWill(engine(), shares);
    EXPECT_NE(DocumentAsPlainText(engine()).find("to Lucy Smith as to 70% and Mary Smith as to 20%."),
              std::string::npos)
        << "a share typed is the share given: " << DocumentAsPlainText(engine());
    std::erase_if(shares, [](const auto& answer) { return answer.first == "RE65"; });
    replace(shares, "RE62", ">*66.5");
    replace(shares, "CL11", "B");
    replace(shares, "CL1T", ">*Mrs.");
    replace(shares, "MS22", ">*Mark Smith");
    DraftWill(engine(), shares);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_EQ(will.find("THIS IS THE LAST WILL AND TESTAMENT\n    of John Smith of"), 0u) << will;
    EXPECT_NE(will.find("I APPOINT my husband Mark Smith to be the sole executor"), std::string::npos) << will;
    EXPECT_NE(will.find("to Lucy Smith as to 66.5% and Mary Smith as to 33.5%."), std::string::npos) << will;
    replace(shares, "RE62", ">*75");
    DraftWill(engine(), shares);
    EXPECT_NE(DocumentAsPlainText(engine()).find("to Lucy Smith as to 75% and Mary Smith as to 25%."),
              std::string::npos)
        << DocumentAsPlainText(engine());
}

// The spouse is named by the client's sex and marital status in each clause that names them:
// a civil partner is a civil partner whether the client is a man or a woman.
TEST_F(DraftedWillTest, TheSpouseIsAWifeAHusbandOrACivilPartner) {
    struct Case {
        const char* sex;
        const char* status;
        const char* executors;  // the spouse and one other executor answered
        const char* named;      // the spouse alone
    };
    const Case cases[] = {
        {"A", "B", "my wife", "my wife"},
        {"B", "B", "my husband", "my husband"},
        {"A", "C", "my civil partner", "my civil partner"},
        {"B", "C", "my civil partner", "my civil partner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + c.status);
        SampleAnswers married = answers();
        replace(married, "CL11", c.sex);
        replace(married, "MS24", c.status);
        replace(married, "RE60", "A");
        for (const bool withAnother : {true, false}) {
            SampleAnswers executors = married;
            replace(executors, "EX40", withAnother ? "B" : "A");
            if (withAnother) executors.push_back({"EX44", ">*Tom Green"});
            DraftWill(engine(), executors);
            const std::string will = DocumentAsPlainText(engine());
            const std::string spouse = withAnother ? c.executors : c.named;
            EXPECT_NE(will.find("I APPOINT " + spouse + " Mary Smith"), std::string::npos) << will;
            EXPECT_NE(will.find("the residue of my estate to " + spouse + " Mary Smith absolutely but if " + spouse +
                                " does not survive me"),
                      std::string::npos)
                << will;
            for (const char* other : {"my wife", "my husband", "my civil partner"}) {
                EXPECT_TRUE(spouse == other || will.find(other) == std::string::npos) << other << "\n" << will;
            }
        }
    }
}

// What passes when a residuary beneficiary dies first, by the client's choice; the client's
// children take only what would pass to no one, so no two clauses give the same share.
TEST_F(DraftedWillTest, AShareOfTheResiduePassesOnceWhenItsBeneficiaryDiesFirst) {
    struct Case {
        const char* choice;
        const char* passes;
        const char* toTheChildren;
    };
    const Case cases[] = {
        {"A",
         "7.1 If either of them dies before me the share of that person shall pass to that person's children in "
         "equal shares.\n",
         "7.2 + and if that person leaves no child who survives me that share shall pass to my children in equal "
         "shares.\n"},
        {"B", "7.1 If either of them dies before me the share of that person shall pass to the other of them.\n",
         "7.2 + and if neither of them survives me the residue shall pass to my children in equal shares.\n"},
    };
    for (const Case& c : cases) {
        SampleAnswers chosen = answers();
        chosen.push_back({"RE63", c.choice});
        DraftWill(engine(), chosen);
        const std::string will = DocumentAsPlainText(engine());
        testing::ExpectInOrder(will, {"7. Residue\n", c.passes, c.toTheChildren, "8. Funeral"});
    }
}

// A will viewed before its residue question is reached: no residue clause, rather than one
// that gives the residue "to as to %".
TEST_F(DraftedWillTest, AResidueNotYetAnsweredHasNoClause) {
    SampleAnswers unanswered = answers();
    std::erase_if(unanswered, [](const auto& answer) { return answer.first.starts_with("RE6"); });
    DraftWill(engine(), unanswered);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_EQ(will.find("residue"), std::string::npos) << will;
    EXPECT_EQ(will.find("as to"), std::string::npos) << will;
    EXPECT_NE(will.find("Survivorship"), std::string::npos) << will;
}

TEST_F(DraftedWillTest, ASingleClientHasNoSpouseClauseAndAdultChildrenNoGuardians) {
    SampleAnswers single = answers();
    replace(single, "MS24", "A");
    replace(single, "CH33", ">*01/06/1990");
    replace(single, "EX40", "C");
    single.push_back({"EX41", ">*Tom Green"});
    for (const char* line : {"CL16", "CL16T", "CL16P"}) remove(single, line);
    DraftWill(engine(), single);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_EQ(will.find("THIS IS THE LAST WILL AND TESTAMENT\n    of John Smith.\n"), 0u) << "no address, no \" of\"\n"
                                                                                          << will;
    EXPECT_EQ(will.find("my wife"), std::string::npos) << will;
    // One executor is "the executor".
    EXPECT_NE(will.find("3. Executors\n    I APPOINT Tom Green to be the executor of this my will."), std::string::npos)
        << will;
    EXPECT_EQ(will.find("Guardians"), std::string::npos) << will;
    EXPECT_NE(will.find("4. Gifts"), std::string::npos) << will;
}

// A gift shared by its beneficiaries lists each share under its clause; once the user says
// no other beneficiary shares it, the shares answered before are not printed.
TEST_F(DraftedWillTest, AGiftSharedByItsBeneficiariesListsEveryShareUnderItsClause) {
    SampleAnswers shared;
    for (const auto& answer : answers()) {
        shared.push_back(answer);
        if (answer.second != ">*my gold watch") continue;
        shared.insert(shared.end(), {{"GF95", ">*70"},
                                     {"GF97", "B"},
                                     {"GF98", ">*20"},
                                     {"GF99", ">*Tom Brown"},
                                     {"GF97", "B"},
                                     {"GF98", ">*10"},
                                     {"GF99", ">*Ivy Brown"},
                                     {"GF97", "A"}});
    }
    DraftWill(engine(), shared);
    // The document's text keeps a share's words joined to it ("_"); the print lays them out.
    testing::ExpectInOrder(DocumentAsPlainText(engine()),
                           {"5. Gifts\n    I GIVE my gold watch to the following absolutely in these shares:\n",
                            "5.1 Anne Brown as to 70_% (Seventy percent).\n",
                            "5.2 Tom Brown as to 20_% (Twenty percent).\n", "5.3 Ivy Brown as to 10_% (Ten percent).\n",
                            "6. I GIVE the sum of 500 pounds to Oxfam absolutely.\n", "7. Residue"});

    // The first share's "another beneficiary" answer becomes "No": the other shares stay in
    // the store, and the gift is the first beneficiary's share alone.
    std::string another;
    const StoreCells& cells = engine().store().cells();
    for (int slot = 1; slot <= cells.StoreSize() - StoreCells::HousekeepingSlots; ++slot)
        if (!cells.IsFree(slot) && cells.Cell(slot).starts_with("_D791") && another.empty()) another = cells.Cell(slot);
    ASSERT_FALSE(another.empty());
    shared.push_back({"=" + another, "A"});
    DraftWill(engine(), shared);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_NE(will.find("(Seventy percent) of my gold watch to Anne Brown absolutely.\n"
                        "6. I GIVE the sum of 500 pounds to Oxfam absolutely.\n"),
              std::string::npos)
        << will;
    EXPECT_EQ(will.find("Tom Brown"), std::string::npos) << will;
}

// A gift holds ten count ids, its own and nine for its shares. Up to the eighth share the
// questionnaire offers another; at the ninth it says the gift can take no more and goes on
// to the next gift, whose answers stay under the next gift's count ids: a tenth share typed
// anyway lands nowhere.
TEST_F(DraftedWillTest, AGiftTakesNineSharesAndTheNextGiftKeepsItsAnswers) {
    // The shares typed before one more is asked for, and whether that one has a place.
    struct Case {
        int shares;
        bool oneMoreTaken;
    };
    for (const Case c : {Case{7, true}, Case{8, true}, Case{9, false}}) {
        SCOPED_TRACE(c.shares);
        SampleAnswers shared;
        for (const auto& answer : answers()) {
            shared.push_back(answer);
            if (answer.second != ">*my gold watch") continue;
            shared.push_back({"GF95", ">*" + std::to_string(100 - 10 * (c.shares - 1))});
            for (int k = 2; k <= c.shares; ++k)
                shared.insert(shared.end(), {{"GF97", "B"}, {"GF98", ">*10"}, {"GF99", ">*Heir " + std::to_string(k)}});
            shared.insert(shared.end(), {{"GF97", "B"}, {"GF98", ">*5"}, {"GF99", ">*Extra Heir"}, {"GF97", "A"}});
        }
        DraftWill(engine(), shared);
        const int last = c.shares + (c.oneMoreTaken ? 1 : 0);

        const auto cell = [&](const std::string& name, int instance) {
            return engine().store().Look(PadTo(name, 8) + EncodeNumber2(instance), "");
        };
        // The first gift at 800, its shares at 801 to 809, the second gift at 810.
        EXPECT_EQ(cell("_G201", 800), ">*Anne Brown");
        EXPECT_EQ(cell("_G204", 800), ">*my gold watch");
        EXPECT_EQ(cell("_G201", 810), ">*Oxfam");
        EXPECT_EQ(cell("_G204", 810), ">*the sum of 500 pounds");
        EXPECT_EQ(cell("_D786", 810).find('5'), std::string::npos) << cell("_D786", 810);
        for (int k = 2; k <= c.shares; ++k) {
            EXPECT_EQ(cell("_D791", 800 + k - 1), "B") << k;
            EXPECT_EQ(cell("_D786", 800 + k), ">*10") << k;
            EXPECT_EQ(cell("_D788", 800 + k), ">*Heir " + std::to_string(k)) << k;
        }
        EXPECT_EQ(Mid(cell("_D788", 800 + c.shares + 1), 3), c.oneMoreTaken ? "Extra Heir" : "");

        // At the ninth share the note stands where "another beneficiary?" would.
        const std::string& entries = engine().flow().QuestionEntries;
        std::vector<std::string> atNinth;
        for (int k = 1; k <= engine().session().QuestionCount; ++k)
            if (DecodeNumber2(EntryCountId(entries, k)) == 809) atNinth.push_back(Trim(EntryLabel(entries, k)));
        if (last >= 9)
            EXPECT_THAT(atNinth, ::testing::ElementsAre("GF98", "GF99", "GF9M"));
        else
            EXPECT_THAT(atNinth, ::testing::IsEmpty());

        const std::string will = DocumentAsPlainText(engine());
        std::vector<std::string> reads = {
            "5. Gifts\n    I GIVE my gold watch to the following absolutely in these shares:\n",
            "5.1 Anne Brown as to "};
        for (int k = 2; k <= c.shares; ++k)
            reads.push_back("5." + std::to_string(k) + " Heir " + std::to_string(k) + " as to 10_% (Ten percent).\n");
        if (c.oneMoreTaken) reads.push_back("5." + std::to_string(last) + " Extra Heir as to 5_% (Five percent).\n");
        reads.push_back("6. I GIVE the sum of 500 pounds to Oxfam absolutely.\n");
        testing::ExpectInOrder(will, reads);
        EXPECT_EQ(will.find("5." + std::to_string(last + 1)), std::string::npos) << will;
        EXPECT_EQ(will.find("Extra Heir") != std::string::npos, c.oneMoreTaken) << will;
    }
}

// The gifts' clauses come from the gifts' own section, whatever number of children comes
// before them: one clause per gift.
TEST_F(DraftedWillTest, EachGiftHasOneClauseWithTwoChildren) {
    SampleAnswers two;
    for (const auto& answer : answers()) {
        if (answer.first != "CH34") {
            two.push_back(answer);
            continue;
        }
        two.push_back({"CH34", "B"});
        two.push_back({"CH31", ">*Tom Smith"});
        two.push_back({"CH32", "A"});
        two.push_back({"CH33", ">*01/06/1990"});
        two.push_back({"CH34", "A"});
    }
    DraftWill(engine(), two);
    const std::string will = DocumentAsPlainText(engine());
    const std::size_t first = will.find("5. Gifts\n    I GIVE my gold watch to Anne Brown absolutely.\n");
    const std::size_t second = will.find("6. I GIVE the sum of 500 pounds to Oxfam absolutely.\n");
    EXPECT_NE(first, std::string::npos) << will;
    EXPECT_NE(second, std::string::npos) << will;
    EXPECT_LT(first, second) << will;
    EXPECT_EQ(will.find("I GIVE", second + 10), will.find("I GIVE the residue")) << "no third gift clause\n" << will;
    EXPECT_NE(will.find("7. Residue"), std::string::npos) << will;
}

// A typed funeral wish that looks like mark-up is printed as typed; only its line break acts.
TEST_F(DraftedWillTest, ATypedAnswerThatLooksLikeMarkUpPrintsAsTypedOnTwoLines) {
    SampleAnswers wishes = answers();
    wishes.push_back({"FU71", ">*CALC( 1 + 1 ) DNW BLD x && y"});
    DraftWill(engine(), wishes);
    PageLineBuffer& buffer = engine().layout().buffer();
    int wishLine = 0;
    std::string wish;
    std::string next;
    for (int n = 1; n <= buffer.Size() && next.empty(); ++n) {
        std::string words;
        for (const PageRun& run : DecodePageRuns(buffer.Line(n))) words += run.words + " ";
        if (wishLine && n > wishLine) next = words;
        if (!wishLine && words.find("CALC(") != std::string::npos) {
            wishLine = n;
            wish = words;
        }
    }
    EXPECT_NE(wish.find("these: CALC( 1 + 1 ) DNW BLD x "), std::string::npos) << wish;
    EXPECT_EQ(next, "y. ") << "the answer's own line break";
}

// The laid-out opening: a bold heading line, then the client's name as field words; each
// clause's operative word in bold capitals.
TEST_F(DraftedWillTest, TheOpeningIsAHeadingAndTheOperativeWordsAreBoldCapitals) {
    DraftWill(engine(), answers());
    PageLineBuffer& buffer = engine().layout().buffer();
    std::vector<PageRun> runs;
    for (int n = 1; n <= buffer.Size(); ++n)
        for (const PageRun& run : DecodePageRuns(buffer.Line(n)))
            if (!run.words.empty()) runs.push_back(run);
    const auto find = [&](const std::string& words) {
        return std::find_if(runs.begin(), runs.end(), [&](const PageRun& run) { return run.words == words; });
    };
    const auto heading = find("THIS IS THE LAST WILL AND TESTAMENT");
    ASSERT_NE(heading, runs.end());
    EXPECT_EQ(heading->bold, 1);
    // The opening and the signing clause name the client by the name question's own field
    // words.
    const auto smith = std::find_if(heading, runs.end(), [&](const PageRun& run) { return run.words == "Smith"; });
    ASSERT_NE(smith, runs.end());
    EXPECT_EQ(smith->format.substr(2), "ANSIN12 ");
    for (const char* name : {"John", "Smith"}) {
        const auto field = std::find_if(heading, runs.end(), [&](const PageRun& run) {
            return run.words == name && run.format.substr(2) == "ANSIN12 ";
        });
        EXPECT_NE(field, runs.end()) << name;
    }
    for (const char* word : {"REVOKE", "APPOINT", "GIVE", "WISH"}) {
        const auto operative = find(word);
        ASSERT_NE(operative, runs.end()) << word;
        EXPECT_EQ(operative->bold, 1) << word;
        EXPECT_EQ(std::next(operative)->bold, 0) << "only the word after the code";
    }
    EXPECT_EQ(find("BLDUPRrevoke"), runs.end());
}

// "the said" before a child's name never mentioned before gives the child's relationship.
TEST_F(DraftedWillTest, TheSaidBeforeAChildsNameGivesTheRelationship) {
    DraftWill(engine(), answers());
    engine().systemOptions().FirstNamesAllowed = false;
    ParagraphBuild paragraph;
    engine().session().CurrentQuestion = engine().session().FirstQuestion;
    // The blanks either side of " my " are made one by the finishing rules.
    EXPECT_EQ(WithoutAnswerMarks(SubstituteAnswerReferences(engine(), paragraph, "to the said $RESBEN1 now")),
              "to  my daughter {RESBEN1}Lucy {RESBEN1}Smith now");
    paragraph.runningText = "my friend Lucy Smith ";
    EXPECT_EQ(WithoutAnswerMarks(SubstituteAnswerReferences(engine(), paragraph, "to the said $RESBEN1 now")),
              "to my friend {RESBEN1}Lucy {RESBEN1}Smith now")
        << "the first mention's description comes first";
    paragraph.runningText = "my friend's typed DNW text Lucy Smith ";
    EXPECT_EQ(WithoutAnswerMarks(SubstituteAnswerReferences(engine(), paragraph, "to the said $RESBEN1 now")),
              "to {RESBEN1}Lucy {RESBEN1}Smith now")
        << "a description that could act as mark-up is not taken";
}

// A gift after the second is numbered as a clause, not as a sub-clause of the one before.
TEST_F(DraftedWillTest, AThirdGiftHasAClauseNumberOfItsOwn) {
    SampleAnswers three;
    for (const auto& answer : answers()) {
        if (answer.first == "GF96" && answer.second == "A") {
            three.push_back({"GF96", "B"});
            three.push_back({"GF91", ">*the Red Cross"});
            three.push_back({"GF94", ">*my books"});
        }
        three.push_back(answer);
    }
    DraftWill(engine(), three);
    const std::string will = DocumentAsPlainText(engine());
    testing::ExpectInOrder(will, {
                                     "5. Gifts\n    I GIVE my gold watch to Anne Brown absolutely.\n",
                                     "6. I GIVE the sum of 500 pounds to Oxfam absolutely.\n",
                                     "7. I GIVE my books to the Red Cross absolutely.\n",
                                     "8. Residue\n",
                                     "9. Funeral\n",
                                 });
}

TEST_F(DraftedWillTest, TheFirstExecutorsWholeAddressIsPrinted) {
    SampleAnswers single = answers();
    replace(single, "MS24", "A");
    replace(single, "EX40", "C");
    single.push_back({"EX41", ">*Tom Green"});
    single.push_back({"EX43", ">A12 Quay Street"});
    single.push_back({"=EXADB1  " + EncodeNumber2(0), ">BSampleton"});
    single.push_back({"=EXADD1  " + EncodeNumber2(0), ">CSA1 2BC"});
    DraftWill(engine(), single);
    const std::string will = DocumentAsPlainText(engine());
    EXPECT_NE(will.find("I APPOINT Tom Green of 12 Quay Street Sampleton SA1 2BC to be the executor of"),
              std::string::npos)
        << will;
}

}  // namespace
}  // namespace torvaline
