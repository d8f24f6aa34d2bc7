// The sample will product's answers for a married couple with two children, one interview
// file for each client of the mirror pair (tests/fixtures/wqcouple): each client's will gets
// its own signing block, beneficiaries and address.
#include <fstream>

#include "engine/session.h"
#include "store/names_fixture.h"
#include "store/parties/attestation_clause.h"
#include "store/parties/beneficiary_lists.h"

namespace torvaline::testing {
namespace {

// Each test opens both clients in turn on one store, so an answer left over from the first would
// show up in what is expected of the second. openClient must therefore run before each client's
// checks.
class MirrorWillsTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        useFixture("wqcouple");
        routeAllBut({});
        session().RouteEnd = session().QuestionCount;
        edition("zz", "wq");
        session().NewDataPath = "data\\";
        // Whether a child is under age depends on the current date, so the clock is fixed to keep
        // the expected flags and counts the same in any year.
        at(2026, 1, 1);
    }

    // Starts a new interview and writes the client's answers into the store.
    void openClient(int client) {
        access("INIT", "LOOK");
        session().CurrentFileName = "Smith.wq" + std::to_string(client);
        std::ifstream file(home() / ("client" + std::to_string(client) + ".txt"));
        ASSERT_TRUE(file) << "fixture file of client " << client;
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line.starts_with("#")) continue;
            // Only the first bar splits the line, so a value may hold further bars.
            const std::size_t bar = line.find('|');
            std::string name = line.substr(0, bar);
            const std::size_t at = name.find('@');
            // A name such as "_G103@2" becomes instance 2 of _G103; a name without "@" is written
            // as it stands. What follows "@" must begin with a number, or std::stoi throws.
            if (at != std::string::npos) name = instanced(name.substr(0, at), std::stoi(name.substr(at + 1)));
            write(name, line.substr(bar + 1));
        }
    }
    BeneficiaryLists& lists() { return store().beneficiaries(); }
    // Rows count from 1 and column 0 holds the name; any list number but 1 reads the second list.
    std::string beneficiary(int list, int row, int column = 0) {
        return (list == 1 ? lists().BeneficiaryList1
                          : lists().BeneficiaryList2)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    // Only the title varies between clients. It stands beside the first witness, and the second
    // witness has no right-hand column. The result is compared whole, so each blank counts.
    static std::string signingRows(const std::string& title) {
        const std::string line(58, '.');
        const std::string tab = "TAB(4600) ";
        return " && && " + line + " " + tab + line + " && Witness " + tab + title + " &&   && " + line +
               "  && Witness  &&   &&  ";
    }
};

TEST_F(MirrorWillsTest, EachClientSignsAsTestatorOrTestatrix) {
    openClient(1);
    EXPECT_EQ(BuildAttestationClause(engine()), signingRows("Testator"));
    openClient(2);
    EXPECT_EQ(BuildAttestationClause(engine()), signingRows("Testatrix"));
}

TEST_F(MirrorWillsTest, EachClientLeavesToTheChildrenAndThePartner) {
    for (const auto& [client, partner] : {std::pair{1, "Mary Ann Smith"}, std::pair{2, "John Peter Smith"}}) {
        openClient(client);
        lists().BuildBeneficiaryList();
        EXPECT_EQ(beneficiary(1, 1), "Anne Smith") << client;
        EXPECT_EQ(beneficiary(1, 1, 1), "0") << "a daughter of ten is under age";
        EXPECT_EQ(beneficiary(1, 1, 7), "B");
        EXPECT_EQ(beneficiary(1, 2), "Ben Smith");
        // Ben's "-1" marks the row that is not counted in 'B' below; Anne's "0" is the one that
        // is.
        EXPECT_EQ(beneficiary(1, 2, 1), "-1");
        EXPECT_EQ(beneficiary(1, 3), "");
        EXPECT_EQ(beneficiary(2, 1), partner);
        EXPECT_EQ(lists().BeneficiaryCounts['A'], 3);
        EXPECT_EQ(lists().BeneficiaryCounts['H'], 2) << "the children";
        EXPECT_EQ(lists().BeneficiaryCounts['B'], 1) << "one child under age";
        // The -bn numbers run on from the first list into the second: two children fill 1 and 2,
        // so 3 is row 1 of list 2.
        EXPECT_EQ(look("-bn3"), std::string(">*") + partner);
    }
}

TEST_F(MirrorWillsTest, EachClientsAddressIsPrintedWhole) {
    for (const int client : {1, 2}) {
        openClient(client);
        EXPECT_EQ(look("ADDX1"), ">A12 Oak Lane && Kingsbridge && Devon && TQ7 1AB && United Kingdom") << client;
        EXPECT_EQ(look("ADDR1"), ">A12 Oak Lane Kingsbridge Devon TQ7 1AB United Kingdom") << client;
        // The two forms agree for an address that has lines; they differ only in how an address
        // with none reads, which the address block tests cover.
        EXPECT_EQ(look("ADDN1"), look("ADDR1")) << client;
    }
}

}  // namespace
}  // namespace torvaline::testing
