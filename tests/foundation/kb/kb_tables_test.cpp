/*
 * Checks that one call of InitProductTables fills the tables of many engine parts from the data
 * file of the session's product: locations, indexes, defaults, lists, answer caches and the
 * company's file id stores. The fixture prepares the sample edition for wq and adds a one-question
 * product cq, so that a change of ProductCode followed by a new load shows anything left over from
 * the first product. A repeated load of the same product does no work, while ReloadKnowledgeBase
 * reads the data again. The tests look at the results through the parts that own the tables.
 */
#include "foundation/kb/kb_tables.h"
#include "questionnaire/flow/question_flow.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_caches.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

// The sample edition set up as the program starts it: product table, company and folders.
class KbTablesTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        Session& session = engine().session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        ProductCatalogue& catalogue = engine().catalogue();
        // The product table has to be loaded first, because InitialiseCompany is given its rows
        // and key prefix.
        catalogue.LoadProductTable();
        ASSERT_TRUE(engine().company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix()));
        // A small codicil product beside the will.
        testing::BuildKbDataFile(home() / "data", "zzDATA.cqB",
                                 {{"zz.qst", "question CODICIL\n text \"Date of the will?\"\n item * \"\"\n"}});
        // Messages from the set-up are dropped, so the tests count only those that the load itself
        // shows.
        ui().shown.clear();
    }
    KbTables& tables() { return engine().kbTables(); }
    std::string locate(const std::string& label) { return engine().questionLocations().LocateQuestion(label, 1); }
    // The number comes back as text, possibly with a leading blank, which stoi skips. For an
    // unknown label the text is a sentence and stoi throws, so use locate for labels that may be
    // absent.
    int number(const std::string& label) { return std::stoi(locate(label)); }
};

TEST_F(KbTablesTest, LoadingTheSampleWillFillsEveryTable) {
    tables().InitProductTables();
    EXPECT_EQ(tables().LoadedProductCode, "wq");
    EXPECT_TRUE(ui().shown.empty());

    // GETSIZE is not looked up as a label: it asks for the number of locations.
    EXPECT_GE(Val(engine().questionLocations().LocateQuestion("GETSIZE", 0)), 50) << "every location of the sample";
    // Part 2 of an entry is its variable, padded to eight characters, and part 4 its flag.
    EXPECT_EQ(engine().questionIndex().GetAnswerIndexEntry(number("CL14"), 2, ""), "SURNAME ");
    EXPECT_EQ(engine().questionIndex().GetAnswerIndexEntry(number("CL11"), 4, ""), "A");
    EXPECT_EQ(engine().questionDefaults().GetDefaultGoto(number("MS24"), 0), "CH30    ");
    // Part 0 gives the label to go to, part 1 the default mark.
    EXPECT_EQ(engine().questionDefaults().GetDefaultGoto(number("CL15"), 1), "?");
    EXPECT_EQ(engine().questionDefaults().GetDefaultRelationship(number("MS24"), 0), "Y");
    EXPECT_EQ(engine().questionDefaults().GetDefaultRelationship(number("CL15"), 0), "N");
    EXPECT_EQ(engine().kbLists().JointIndex.items[0], "ANSIN12    ANSIN22  1");
    EXPECT_EQ(engine().answerCaches().GetCachedItemName("GU53    ", 2), "GUADB1  ");
    EXPECT_TRUE(engine().answerCaches().GetCachedNoShow("CL18    "));
    EXPECT_EQ(engine().kbLists().KbChoiceLines[1], "K1:First choice");
    EXPECT_EQ(engine().company().FileIdStores[0], "SURNAME");
    EXPECT_EQ(engine().company().FileIdStores[1], "GNAMES");
    EXPECT_EQ(engine().company().FileIdStores[2], "DOB1");
    // The condition of a location is where the location index says.
    const std::string index = engine().questionLocations().LocationIndex();
    // A location entry takes 11 characters, a three-character offset and an eight-character label.
    // Location 3, for example, starts at 22, and the offset at 33, which belongs to the next
    // entry, ends its condition text.
    const auto at = static_cast<std::size_t>(11 * (number("MS22") - 1));
    // Each condition term takes 18 characters, so the two terms here make a range of 36.
    EXPECT_EQ(engine().questionIndex().ReadKbConditionText(DecodeNumber3(index.substr(at, 3)),
                                                           DecodeNumber3(index.substr(at + 11, 3))),
              "*ANSIN24 NB       &ANSIN24 NC       ");

    // The tables loaded elsewhere read the same data file.
    engine().questionDefaults().MapMergeVariable("INIT");
    EXPECT_EQ(engine().questionDefaults().MapMergeVariable("SURNAME"), "SPSURN  ");
    engine().questionIndex().GetPrintQuestionFlag("INIT", 0);
    EXPECT_EQ(engine().questionIndex().GetPrintQuestionFlag("CL18", 1), 0);
    EXPECT_EQ(engine().questionIndex().GetPrintQuestionFlag("CL12", 9), 1);
    std::string code = "SON";
    EXPECT_EQ(engine().kbLists().LookupListItemText(code), "Son");
    EXPECT_EQ(engine().kbLists().LookupCountry("Namibia"), "NAM");
}

TEST_F(KbTablesTest, AnotherProductsLoadHoldsNothingOfTheFirst) {
    tables().InitProductTables();
    // This item is added by hand and belongs to no member of the data file, yet the next product's
    // load must remove it too.
    engine().answerCaches().AddNameValueItem("SON:1", "Son");
    engine().session().ProductCode = "cq";
    tables().InitProductTables();
    EXPECT_EQ(tables().LoadedProductCode, "cq");

    // The codicil product has one question, and the count comes back with a leading blank.
    EXPECT_EQ(engine().questionLocations().LocateQuestion("GETSIZE", 0), " 1");
    EXPECT_EQ(locate("ANSIN11"), "No Question Location");
    EXPECT_EQ(engine().questionIndex().GetAnswerIndexEntry(1, 2, ""), "CODICIL ");
    EXPECT_EQ(engine().questionIndex().GetAnswerIndexEntry(3, 2, ""), "");
    // A question without a goto gives eight blanks, while a question number beyond the table gives
    // an empty string. Callers can tell the two apart.
    EXPECT_EQ(engine().questionDefaults().GetDefaultGoto(1, 0), "        ");
    EXPECT_EQ(engine().questionDefaults().GetDefaultGoto(10, 0), "");
    EXPECT_EQ(engine().questionDefaults().GetDefaultRelationship(10, 0), "");
    EXPECT_EQ(engine().kbLists().JointIndex.count, 0);
    EXPECT_EQ(engine().kbLists().KbChoiceLines[1], "");
    EXPECT_EQ(engine().answerCaches().GetCachedItemName("CL16    ", 2), "");
    EXPECT_EQ(engine().answerCaches().GetCachedItemName("CODICIL ", 1), "CODICIL ");
    EXPECT_EQ(engine().answerCaches().GetNameValueItem("SON:1"), "");
    EXPECT_EQ(engine().company().FileIdStores[2], "");
    // The codicil is not the will product: its missing members warn of nothing.
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(KbTablesTest, TheLoadedProductIsNotLoadedAgainAndATraceShowsEachStep) {
    // In trace mode each step of the load shows a message without buttons to choose from, so the
    // messages record the order of the steps.
    tables().TraceMode = true;
    tables().InitProductTables();
    const std::vector<std::string> steps = {"Init Question Index",
                                            "Init Language",
                                            "Init Question data",
                                            "Init Default Goto",
                                            "Init Default Relationship",
                                            "Init Precedent Index",
                                            "Init Joint Stores",
                                            "Init Comp spec",
                                            "Init Sections",
                                            "Init Maths",
                                            "Init Status Definitions",
                                            "Setting Cache",
                                            "Setting System Options",
                                            "Initialising Complete"};
    // The sizes must agree before the loop, which indexes both vectors by the same number.
    ASSERT_EQ(ui().shown.size(), steps.size());
    for (std::size_t n = 0; n < steps.size(); ++n) {
        EXPECT_EQ(ui().shown[n].prompt, steps[n]);
        EXPECT_EQ(ui().shown[n].buttons, 0);
    }
    const int reads = engine().kbFile().DirectoryReads;
    tables().InitProductTables();
    EXPECT_EQ(ui().shown.size(), steps.size());
    // For a product that is already loaded the call leaves before it shows a step or searches a
    // member.
    EXPECT_EQ(engine().kbFile().DirectoryReads, reads);
}

TEST_F(KbTablesTest, AReloadLoadsTheCurrentProductReadingEveryDirectoryAgain) {
    tables().InitProductTables();
    engine().answerCaches().AddNameValueItem("SON:1", "Son");
    Session& session = engine().session();
    session.ProductCode = "cq";
    // Any pending action is replaced during the reload and is empty at the end. Were it left at
    // Reloading, every later member search would read a directory.
    session.PendingAction = "Something else";
    const int reads = engine().kbFile().DirectoryReads;
    // Command ends are counted only from here, so this has to come before the reload.
    armCommandEnds();
    tables().ReloadKnowledgeBase(1);
    EXPECT_GT(engine().kbFile().DirectoryReads, reads + 5);
    EXPECT_EQ(session.PendingAction, "");
    // The reload fills the tables from cq, as the next check shows, but leaves this field at wq.
    // It does not tell which product's data the tables hold after a reload.
    EXPECT_EQ(tables().LoadedProductCode, "wq");
    EXPECT_EQ(engine().questionIndex().GetAnswerIndexEntry(1, 2, ""), "CODICIL ");
    EXPECT_EQ(engine().answerCaches().GetNameValueItem("SON:1"), "");
    EXPECT_EQ(engine().flow().SectionStartQuestion, 0) << "the questions to ask are rebuilt";
    EXPECT_FALSE(engine().flow().QuestionEntries.empty());
    EXPECT_EQ(commandEnds(), 1);

    // Afterwards the one-entry cache works as before.
    const int after = engine().kbFile().DirectoryReads;
    engine().questionIndex().GetAnswerIndexEntry(0, 0, "");
    engine().questionDefaults().GetDefaultGoto(0, 0);
    // Both calls load from the same data file, so its directory is read once at most and then
    // reused.
    EXPECT_LE(engine().kbFile().DirectoryReads, after + 1);
}

}  // namespace
}  // namespace torvaline
