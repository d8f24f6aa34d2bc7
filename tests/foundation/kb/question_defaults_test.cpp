/*
 * Checks the tables that QuestionDefaults keeps for a product: goto labels and marks, relationship
 * defaults, relationship check flags, partner variables and the names of referred persons. Most of
 * them are filled by a special call, with 0 or INIT in place of a question, and keep their
 * contents until that call is made again. A test that changes the product therefore loads again
 * before it asks. The check flag also depends on the company and current question at the time of
 * the call.
 */
#include "foundation/kb/question_defaults.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_locations.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// Questions are numbered from 1 in this order. Numbers 2 and 4 have a relationship default and 3
// and 4 a check, so ANSIN12 has the first without the second.
constexpr const char* Questions =
    "question ANSIN11\n goto ANSIN24\n default ?\n"
    "question ANSIN12\n relationship\n"
    "question ANSIN22\n check\n goto NEXT\n"
    "question GUREL1\n relationship\n check\n";

class QuestionDefaultsTest : public testing::KbProductTest {
protected:
    // None of these calls asks for a value: each makes its table read the data of the current
    // company and product. Partner variables are not included and need their own INIT.
    void load() {
        engine().questionLocations().LocateQuestion("INIT", 0);
        defaults().GetDefaultGoto(0, 0);
        defaults().GetDefaultRelationship(0, 0);
        defaults().GetRelationshipCheckFlag("INIT");
    }
    QuestionDefaults& defaults() { return engine().questionDefaults(); }
};

TEST_F(QuestionDefaultsTest, GotoLabelsAndMarksByQuestion) {
    build("zzDATA.wqB", {{"zz.qst", Questions}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    load();
    EXPECT_EQ(defaults().GetDefaultGoto(1, 0), "ANSIN24 ");
    EXPECT_EQ(defaults().GetDefaultGoto(1, 1), "?");
    EXPECT_EQ(defaults().GetDefaultGoto(3, 0), "NEXT    ");
    // Question 3 has a goto but no default, so its mark is a blank. An unknown part or a number
    // past the last question gives an empty string instead.
    EXPECT_EQ(defaults().GetDefaultGoto(3, 1), " ");
    EXPECT_EQ(defaults().GetDefaultGoto(1, 2), "");
    EXPECT_EQ(defaults().GetDefaultGoto(5, 0), "");
    EXPECT_EQ(defaults().GetDefaultRelationship(2, 0), "Y");
    EXPECT_EQ(defaults().GetDefaultRelationship(1, 0), "N");
    EXPECT_EQ(defaults().GetDefaultRelationship(9, 0), "");

    // A product without the tables has empty ones: the last product's never answer for it.
    engine().session().ProductCode = "cq";
    load();
    EXPECT_EQ(defaults().GetDefaultGoto(1, 0), "");
    EXPECT_EQ(defaults().GetDefaultRelationship(2, 0), "");
}

TEST_F(QuestionDefaultsTest, TheWillProductWarnsOfMissingRelationshipMembers) {
    build("zzDATA.wqB", {{"zzlists.txt", "x\n"}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    engine().session().CompanyCode = "a9";
    build("a9DATA.wqB", {{"a9lists.txt", "x\n"}});
    load();
    // Company a9 has the relationship check, so two members are missed and each gives its own
    // warning, in the order of the load.
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[0].title, "Warning!");
    EXPECT_EQ(ui().shown[0].buttons, 0);
    EXPECT_EQ(ui().shown[0].prompt,
              "Missing 'Default answer index' \r\n"
              "Knowledgebase must be compiled under Torvaline Maintenance Version 1.80 or higher.\r\n"
              "'Relationship Check' mode will not operate correctly in this session.");
    EXPECT_NE(ui().shown[1].prompt.find("Version 2.2.3 or higher."), std::string::npos);

    // Only index4 is loaded outside the relationship-check editions; other products say nothing.
    ui().shown.clear();
    engine().session().CompanyCode = "zz";
    load();
    EXPECT_EQ(ui().shown.size(), 1u);
    ui().shown.clear();
    engine().session().ProductCode = "cq";
    load();
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(QuestionDefaultsTest, RelationshipCheckFlagsOnlyInTheirEditionsAndFromTheThirdQuestion) {
    engine().session().CompanyCode = "a9";
    build("a9DATA.wqB", {{"a9.qst", Questions}});
    load();
    Session& session = engine().session();
    // ANSIN22 does have a check, but while question 1 or 2 is current the answer is still N.
    for (const int current : {1, 2}) {
        session.CurrentQuestion = current;
        EXPECT_EQ(defaults().GetRelationshipCheckFlag("ANSIN22"), "N") << current;
    }
    session.CurrentQuestion = 3;
    EXPECT_EQ(defaults().GetRelationshipCheckFlag("ANSIN22"), "Y");
    EXPECT_EQ(defaults().GetRelationshipCheckFlag("GUREL1"), "Y");
    EXPECT_EQ(defaults().GetRelationshipCheckFlag("ANSIN12"), "N");
    EXPECT_EQ(defaults().GetRelationshipCheckFlag("NOWHERE"), "N");

    session.CompanyCode = "zz";
    // Nothing was loaded since the company changed, so the table still holds the flags of a9. The
    // company code alone turns the answer to N.
    EXPECT_EQ(defaults().GetRelationshipCheckFlag("ANSIN22"), "N");
}

TEST_F(QuestionDefaultsTest, PartnerVariablesMapBothWays) {
    build("zzDATA.wqB", {{"zzmerge.txt",
                          "[1st Client]\nANSIN12\n[2nd Client]\nANSIN22\n[As Partners]\n"
                          "ANSIN12,ANSIN22\nXGNAMES,GNAMES2\nSURNAME,SPSURN\n"}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    EXPECT_EQ(defaults().MapMergeVariable("INIT"), "");
    EXPECT_EQ(defaults().MapMergeVariable("ANSIN12"), "ANSIN22 ");
    // Blanks around the name are removed before the search, and the partner found is padded to
    // eight characters.
    EXPECT_EQ(defaults().MapMergeVariable(" ANSIN22  "), "ANSIN12 ");
    EXPECT_EQ(defaults().MapMergeVariable("SPSURN"), "SURNAME ");
    // The search is not tied to the start of a line: the tail of XGNAMES finds its partner.
    EXPECT_EQ(defaults().MapMergeVariable("GNAMES"), "GNAMES2 ");
    // A name without a partner comes back exactly as it was passed, with its blanks and without
    // padding.
    EXPECT_EQ(defaults().MapMergeVariable(" DOB1 "), " DOB1 ");
    EXPECT_EQ(defaults().MapMergeVariable(""), "");

    engine().session().ProductCode = "cq";
    // Loading for a product without the member empties the table, so ANSIN12 no longer has a
    // partner.
    defaults().MapMergeVariable("INIT");
    EXPECT_EQ(defaults().MapMergeVariable("ANSIN12"), "ANSIN12");
}

TEST_F(QuestionDefaultsTest, ReferredPersonsAreFoundAfterALineFeed) {
    const auto check = [&](const std::string& name) { return defaults().IsReferredPersonName(name); };
    // No file yet: only ANSIN12 counts, and the file is looked for again at the next call.
    EXPECT_TRUE(check("ANSIN12"));
    EXPECT_FALSE(check("EXNAME1"));
    // Names are filled up with dots to eight characters. The file appears only after the first
    // calls, and the next call has to find it without any reload.
    writeFile("data/zzQNAMES.dat", "EXNAME1.\r\nANSIN3..\r\nGUNAME1.\r\n");
    EXPECT_FALSE(check("EXNAME1"));  // at the very start of the file, no line feed before it
    // A leading @ or ^ is not part of the name and does not prevent a match.
    EXPECT_TRUE(check("@ANSIN3"));
    EXPECT_TRUE(check("ANSIN3"));
    EXPECT_TRUE(check("GUNAME1"));
    EXPECT_TRUE(check("^ANSIN12"));
    EXPECT_TRUE(check("ANSIN12"));
    EXPECT_FALSE(check("SURNAME"));
}

}  // namespace
}  // namespace torvaline
