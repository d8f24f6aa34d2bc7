/*
 * These tests check how WriteCrmAnswersXml turns a launch file and the answers in the store into
 * the client's answers file. One suite runs once per product and compares the whole output with a
 * stored file byte for byte. The other starts from the wq launch file and looks at single
 * elements, special products and failures. Both need the launch file, the product code, the
 * current file name and the answers in place before the write, since the result is built from all
 * four.
 */
#include "exchange/crm/crm_answers_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/session.h"
#include "exchange/crm/crm_test_support.h"
#include "foundation/text/text.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Answers = std::vector<std::pair<std::string, std::string>>;

// The first client of every product, as the store holds her.
const Answers firstClient = {
    {"ANSIN12", ">*Mary Anne Smith"},
    {"FNAME", ">*Mary"},
    {"MNAME", ">*Anne"},
    {"LNAME", ">*Smith"},
    {"AFP1", ">*Mary Anne Smith"},
    {"-ANSIN12", ">*Mary A Smith"},
    {"ANSIN14", ">AMolly"},
    {"ANSIN11", "B"},
    {"TITLEF1", "C"},
    {"TITLE", "C"},
    {"ANSIN13", ">*Dame"},
    {"ANSIN24", "D"},
    {"AEM3C", ">A01/02/1960"},
    {"ADDA", ">A1 High Street"},
    {"ADDB", ">AKirkby"},
    {"ADDD", ">ANorthshire"},
    {"ADDF", ">AKB1 1AA"},
    {"ANSIN15Q", ">A01632 960001"},
    {"ANSIN15U", ">A07700 900001"},
    {"ANSIN15V", ">Amary@example.org"},
    {"DS23", ">Amary@example.net"},
};

// The product code also picks the launch file, the expected "answers_" file, the extension of the
// interview file and the name of the test, so a new row needs matching fixture files.
struct ProductCase {
    const char* product;
    Answers answers;  // besides the first client's
};

const ProductCase productCases[] = {
    {"wq",
     {{"INH", ">*John Paul Jones"},
      {"SSEX", "A"},
      {"ANSIN36A", ">*Dr"},
      {"ANSIN23M", "A"},
      {"MATH101", "1000"},
      {"MATH102", "2000"},
      {"MATH104", "10"},
      {"MATH106", "20"},
      {"ANSE13X", "A"},
      {"INW", ">*John Jones"},
      {"EX1M", ">*Ed Exec"},
      {"ANSE8", ">A3 Court"},
      {"EX4TH", ">*Fay Fourth"},
      {"ANSE23", ">A4 Court"},
      {"EXS1M", ">*Sam Sub"},
      {"ANSE36", ">A5 Court"},
      {"EXS1F", ">*Sue Sub"},
      {"ANSE39", ">A6 Court"},
      {"ANSG1415", ">*Gail Guard"},
      {"ANSG18", ">A7 Lane"}}},
    {"lp",
     {{"AD6", ">*Alan"},
      {"AD6A", ">*B"},
      {"AD6B", ">*Attorney"},
      {"ADDQ1", ">AFallback Road"},
      {"RA6", ">*Rita"},
      {"RA6B", ">*Reserve"},
      {"ADDR9", ">A9 Reserve Way"},
      {"NO10", ">*Nora"},
      {"NO11", ">*Notify"},
      {"ADDR20", ">A20 Notice St"}}},
    {"pw", {{"WAD6", ">*Walt"}, {"WAD6B", ">*Welfare"}, {"WADDR1", ">A1 Care Home"}, {"AD6", ">*Not Welfare"}}},
    {"pa", {{"ANSPA6", ">*Pat Power"}, {"ANSPA7", ">A8 Power Lane"}, {"ANSPA12", ">*Pam Power"}}},
    {"ew", {}},
    {"lw", {}},
    {"sj", {}},
};

class CrmAnswersFileTest : public CrmLinkedTest, public ::testing::WithParamInterface<ProductCase> {
protected:
    // The product's own answers go in after the first client's, so a row could replace one of the
    // shared values by using the same name. For wq the current file becomes "C1001.wq1".
    void prepare(const ProductCase& c) {
        useLaunchFile(c.product);
        Session& session = engine().session();
        session.ProductCode = c.product;
        session.CurrentFileName = "C1001." + std::string(c.product) + "1";
        for (const auto& [name, value] : firstClient) answer(name, value);
        for (const auto& [name, value] : c.answers) answer(name, value);
        totals({{101, "1000"}, {102, "2000"}, {104, "10"}, {106, "20"}});
    }
};

TEST_P(CrmAnswersFileTest, TheAnswersFileIsTheLaunchFileWithTheProductsAnswers) {
    prepare(GetParam());
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), CrmFixture("answers_" + std::string(GetParam().product) + ".xml"));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().prompt;
    // Each write starts from the launch file, so a second save gives the same bytes.
    const std::string first = answersFile();
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), first);
}

// Names each run by its product code. GoogleTest needs these names to be unique and made of
// letters, digits or underscores, so a code may appear in only one row.
INSTANTIATE_TEST_SUITE_P(Products, CrmAnswersFileTest, ::testing::ValuesIn(productCases),
                         [](const auto& test) { return std::string(test.param.product); });

class CrmAnswersCases : public CrmLinkedTest {
protected:
    // Leaves a wq document ready. Tests for another product change the code and file name
    // afterwards and, unless they write their own, keep the wq launch file.
    void SetUp() override {
        CrmLinkedTest::SetUp();
        useLaunchFile("wq");
        engine().session().ProductCode = "wq";
        engine().session().CurrentFileName = "C1001.wq1";
    }
    // Returns the text between the first opening tag and the next closing tag of that name.
    // Positions count from 1 and 0 means not found. In "<Name>Bob</Name>" start is 1 and end is
    // 10, so Mid takes 10 - 1 - 4 - 2 = 3 characters from position 1 + 4 + 2 = 7, which is "Bob".
    // "(none)" keeps an absent element apart from an empty one. An opening tag with attributes is
    // not matched.
    std::string element(const std::string& text, const std::string& name) {
        const int start = InStr(text, "<" + name + ">");
        const int end = InStr(text, "</" + name + ">", start);
        return start == 0 || end == 0 ? std::string("(none)")
                                      : Mid(text, start + static_cast<int>(name.size()) + 2,
                                            end - start - static_cast<int>(name.size()) - 2);
    }
    // Cuts out the client's own block first, because both clients hold elements of the same names.
    // The file is read again on each call, so the result follows the latest write.
    std::string client(int n, const std::string& name) {
        const std::string text = answersFile();
        return element(element(text, "Client" + std::to_string(n) + "Details"), name);
    }
};

// The expected text is the launch file with four replacements, so any other changed byte fails the
// test. That includes the address answer, which this product must not write. The full name is
// split into "Jane", "Q" and "Public".
TEST_F(CrmAnswersCases, TheEwAnswersDifferFromTheLaunchFileOnlyInTheFileAndTheNames) {
    // Takes the place of the wq launch file from SetUp.
    writeExchangeFile("Launch_C1001.xml", CrmFixture("launch_ew.xml"));
    engine().session().ProductCode = "ew";
    engine().session().CurrentFileName = "C1001.ew1";
    answer("ANSIN12", ">*Jane Q Public");
    answer("ADDA", ">ANot written for ew");
    WriteCrmAnswersXml(engine());
    std::string expected = CrmFixture("launch_ew.xml");
    expected =
        Replace(expected, "<BinaryFilename></BinaryFilename>", "<BinaryFilename>files\\C1001.ew1</BinaryFilename>");
    expected = Replace(expected, "<FirstName>Mary</FirstName>", "<FirstName>Jane</FirstName>");
    expected = Replace(expected, "<MiddleName></MiddleName>", "<MiddleName>Q</MiddleName>");
    expected = Replace(expected, "<Surname>Smith</Surname>", "<Surname>Public</Surname>");
    EXPECT_EQ(answersFile(), expected);
}

// With the second person current, client 1 takes totals 102 and 106 (2 and 6) and client 2 takes
// 101 and 104 (1 and 4). Four different numbers make any mix-up visible.
TEST_F(CrmAnswersCases, TheSecondClientsFileSwapsTheTotals) {
    totals({{101, "1"}, {102, "2"}, {104, "4"}, {106, "6"}});
    engine().sessions().CurrentPerson = 2;
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(client(1, "TotalAssets"), "2");
    EXPECT_EQ(client(1, "TotalLiabilities"), "6");
    EXPECT_EQ(client(2, "TotalAssets"), "1");
    EXPECT_EQ(client(2, "TotalLiabilities"), "4");
}

// The launch file already holds executors. The single answered one overwrites the first Person,
// and the two after it stay although the store has nobody for them.
TEST_F(CrmAnswersCases, OneExecutorReusesTheFirstPersonAndLeavesTheOthers) {
    answer("EX1ST", ">*Only Executor");
    answer("ANSE14", ">ANew Address");
    WriteCrmAnswersXml(engine());
    const std::string executors = element(answersFile(), "Executor");
    EXPECT_THAT(executors, HasSubstr("<Person><Name>Only Executor</Name><Address>New Address</Address></Person>"));
    EXPECT_THAT(executors, Not(HasSubstr("Phone"))) << "a reused Person loses its other children";
    EXPECT_THAT(executors, HasSubstr("<Person><Name>Old Two</Name><Address>Old Address 2</Address></Person>"));
    EXPECT_THAT(executors, HasSubstr("<Person><Name>Old Three</Name><Address>Old Address 3</Address></Person>"));
}

TEST_F(CrmAnswersCases, TheSecondAndThirdExecutorTakeTheFirstsAddressWhenTheSameFlagsTextIsA) {
    // The flag is tested by its text after the two-character prefix.
    const std::vector<std::pair<std::string, std::string>> cases = {{">*A", "First Address"}, {"A", "Own Address"}};
    for (const auto& [flag, address] : cases) {
        answer("EX1ST", ">*First");
        answer("ANSE14", ">AFirst Address");
        answer("EX2ND", ">*Second");
        answer("ANSE17", ">AOwn Address");
        answer("SAME1", flag);
        // Each round writes from the launch file again, so the second round does not see the
        // address placed by the first.
        WriteCrmAnswersXml(engine());
        EXPECT_THAT(element(answersFile(), "Executor"),
                    HasSubstr("<Person><Name>Second</Name><Address>" + address + "</Address></Person>"))
            << flag;
    }
}

// The client's name is answered but must not appear: for this code the file name is the only thing
// that changes.
TEST_F(CrmAnswersCases, AProductNoTestNamesWritesOnlyTheFile) {
    engine().session().ProductCode = "cq";
    engine().session().CurrentFileName = "C1001.cq1";
    answer("ANSIN12", ">*Not Written");
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), Replace(CrmFixture("launch_wq.xml"), "<BinaryFilename></BinaryFilename>",
                                     "<BinaryFilename>files\\C1001.cq1</BinaryFilename>"));
}

TEST_F(CrmAnswersCases, AMissingContainerReportsEachPlacementAndTheOthersAreWritten) {
    engine().session().ProductCode = "pa";
    engine().session().CurrentFileName = "C1001.pa1";
    answer("ANSIN12", ">*Pat Client");
    answer("ANSPA6", ">*Pat Power");
    WriteCrmAnswersXml(engine());  // the wq launch file has no "Attorney"
    // The address counts as a placement even though no address was answered, which is why there
    // are three messages and not two.
    EXPECT_EQ(ui().shown.size(), 3u) << "the Person, its Name and its Address";
    for (const MessageBoxRequest& box : ui().shown)
        EXPECT_THAT(box.prompt, HasSubstr("Error placing value in XML document"));
    // The failed placements do not stop the write: the client's name still reaches the file.
    EXPECT_EQ(client(1, "FirstName"), "Pat");
}

// With no ROOT element no value finds its place, yet the file is still written and equals the
// launch file.
TEST_F(CrmAnswersCases, ALaunchFileWithAnotherRootIsWrittenBackUnchanged) {
    const std::string other = Replace(Replace(CrmFixture("launch_wq.xml"), "<ROOT>", "<CRM>"), "</ROOT>", "</CRM>");
    writeExchangeFile("Launch_C1001.xml", other);
    answer("ANSIN12", ">*Mary Smith");
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), other);
    // Without this check the loop below would pass on an empty list without having tested
    // anything.
    EXPECT_FALSE(ui().shown.empty());
    for (const MessageBoxRequest& box : ui().shown)
        EXPECT_THAT(box.prompt, HasSubstr("Error placing value in XML document"));
}

// Earlier answers must survive both failures. The first is a launch file that cannot be parsed;
// the second is an id that would lead out of the exchange folder.
TEST_F(CrmAnswersCases, AnUnreadableLaunchFileOrAnUnsafeIdLeavesTheAnswersFileAlone) {
    writeExchangeFile("C1001.xml", "previous answers");
    writeExchangeFile("Launch_C1001.xml", "not XML at all");
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), "previous answers");
    ASSERT_EQ(ui().shown.size(), 1u) << "one message, not one a value";
    EXPECT_THAT(ui().shown[0].prompt, HasSubstr("Launch_C1001.XML"));

    // Puts a readable launch file back, so that the second refusal can only be due to the id.
    useLaunchFile("wq");
    engine().crmLink().LaunchId = "../x";
    WriteCrmAnswersXml(engine());
    EXPECT_EQ(answersFile(), "previous answers");
    EXPECT_FALSE(std::filesystem::exists(exchangeFile("../x.xml")));
    // The list was not cleared, so the message of the first half is still at index 0 and the new
    // one is at 1.
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_THAT(ui().shown[1].prompt, HasSubstr("\"../x\""));
}

// Everything else is ready for a write, so the missing file is due to the mode alone.
TEST_F(CrmAnswersCases, NothingIsWrittenOutsideTheLinkedMode) {
    engine().crmLink().CrmLinkedMode = false;
    WriteCrmAnswersXml(engine());
    EXPECT_FALSE(std::filesystem::exists(exchangeFile("C1001.xml")));
}

}  // namespace
}  // namespace torvaline::testing
