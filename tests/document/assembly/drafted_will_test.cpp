// The sample will drafted from the sample edition's will precedents, end to end: answers,
// the question walk, the paragraph walk, the build and the merge.
#include "app/sample_will.h"

#include <gtest/gtest.h>



#include "app/edition_report.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "engine/neighbour_services.h"
#include "foundation/kb_tables.h"
#include "store/answer_store.h"
#include "support/engine_fixture.h"
#include "support/in_order.h"
#include "session/files/session_state.h"

namespace torvaline {
namespace {

class DraftedWillTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        engine().session().ProductCode = "wq";
        engine().sessions().CorporateMode = true;
        engine().kbTables().InitProductTables();
    }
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
    EXPECT_EQ(will.find("THIS IS THE LAST WILL AND TESTAMENT of John Smith of 12 Oak Lane Kingsbridge TQ7 1AB.\n"), 0u)
        << will;
    EXPECT_EQ(row(1).find("THIS IS THE LAST WILL AND TESTAMENT of {CLNTW1}John {CLNTW1}Smith"), 0u) << row(1);
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*John Smith") << "the spouse's name question leaves the client's";
    EXPECT_EQ(engine().store().Look("ANSIN22", "ANY"), ">*Mary Smith");
    testing::ExpectInOrder(will, {
        "1. Revocation\n    I REVOKE all former wills",
        "2. Executors\n    I APPOINT my wife Mary Smith to be the sole executor of this my will.",
        "3. Guardians\n    I APPOINT Peter Jones to be the guardian",
        "4. Gifts\n    I GIVE my gold watch to Anne Brown absolutely.",
        "5. I GIVE the sum of 500 pounds to Oxfam absolutely.",
        "6. Residue\n    I GIVE the residue of my estate to Lucy Smith as to 60% and Mary Smith as to 40%.",
        "7. Funeral\n    I WISH my body to be cremated.",
        "IN WITNESS whereof I have signed this my will on 01/02/2026",
    });
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().title << ": " << ui().shown.front().prompt;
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
    EXPECT_EQ(will.find("THIS IS THE LAST WILL AND TESTAMENT of John Smith.\n"), 0u) << "no address, no \" of\"\n" << will;
    EXPECT_EQ(will.find("my wife"), std::string::npos) << will;
    EXPECT_NE(will.find("2. Executors\n    I APPOINT Tom Green to be the executors of this my will."), std::string::npos)
        << will;
    EXPECT_EQ(will.find("Guardians"), std::string::npos) << will;
    EXPECT_NE(will.find("3. Gifts"), std::string::npos) << will;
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
    const std::size_t first = will.find("4. Gifts\n    I GIVE my gold watch to Anne Brown absolutely.\n");
    const std::size_t second = will.find("5. I GIVE the sum of 500 pounds to Oxfam absolutely.\n");
    EXPECT_NE(first, std::string::npos) << will;
    EXPECT_NE(second, std::string::npos) << will;
    EXPECT_LT(first, second) << will;
    EXPECT_EQ(will.find("I GIVE", second + 10), will.find("I GIVE the residue")) << "no third gift clause\n" << will;
    EXPECT_NE(will.find("6. Residue"), std::string::npos) << will;
}

}  // namespace
}  // namespace torvaline
