/*
 * Builds the schedule of steps and the property chain as HTML from session answers and template
 * files, and checks the wording, numbering and pictures. The schedule is driven by -STATUS, a run
 * of fixed-width steps, filtered by -SHMODE; the chain reads two addresses and two counts of
 * further properties. Each test writes its answers first and then builds the panel, since answers
 * changed later show only in the next build.
 */
#include "webservice/pages/controls/chain_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "webservice/pages/quote_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* Title = "<table id=Schedule><tr><th colspan=5>Your move</th></tr>";

// One step of -STATUS: party, state, event, an unused character, the date, an unused one.
std::string step(const std::string& party, char state, const std::string& event, const std::string& date) {
    // Party, state, event and date take 2, 1, 3 and 10 characters, and the two fillers bring a
    // step to 18. Steps are joined with no separator, so a part of another length would shift
    // every step after it.
    return party + state + event + " " + date + " ";
}

class ChainPanelsTest : public QuotePageTest {
protected:
    // Adds the status prefix to a plain value. A test that needs an answer with no prefix, such as
    // an emptied name, calls answer directly instead.
    void session(const std::string& name, const std::string& value) { answer(name, ">*" + value); }
    // The panel, with the GETCHN of product qy filling the client's address.
    std::string chain() {
        std::string panel;
        withQuoteScripts([&] { panel = BuildChainHtml(engine()); });
        return panel;
    }
};

TEST_F(ChainPanelsTest, AnEmptyScheduleIsItsTitleAndTheTableEnd) {
    EXPECT_EQ(BuildScheduleHtml(engine()), std::string(Title) + "</table>");
}

TEST_F(ChainPanelsTest, TheScheduleNumbersTheStepsItShowsAndNamesTheirParties) {
    // Five steps cover the cases: outstanding ones in state O, a complete one in state C, and a
    // last one whose party ZZ has no wording of its own and whose state is neither of these.
    session("-STATUS", step("SS", 'O', "A01", "01/02/2027") + step("BS", 'C', "A02", "03/02/2027") +
                           step("SE", 'O', "B01", "04/02/2027") + step("BU", 'O', "C01", "05/02/2027") +
                           step("ZZ", 'X', "D01", "06/02/2027"));
    session("-SHMODE", "OS");
    // A step's text is stored under a dash, the party and the event, so SS with A01 reads -SSA01.
    // Its angle brackets must come out escaped.
    session("-SSA01", "Draft contract <sent>");
    session("-SENAME", "Ann & Tom Field");
    const std::string panel = BuildScheduleHtml(engine());
    EXPECT_THAT(panel, StartsWith(Title));
    EXPECT_THAT(panel,
                HasSubstr("<tr><td>1</td><td><img src=img\\J7SS.gif></td><td>When appointed (the Sellers "
                          "Solicitor)</td><td>Draft contract &lt;sent&gt;</td><td class=J7OS>01/02/2027</td></tr>"));
    EXPECT_THAT(panel, Not(HasSubstr("J7BS"))) << "a complete step is left out";
    // The number counts the rows shown, not the steps stored: the Seller is third in -STATUS but
    // gets 2, because the complete step before it is left out.
    EXPECT_THAT(panel, HasSubstr("<tr><td>2</td><td><img src=img\\J7SE.gif></td><td>Ann &amp; Tom Field (the Seller)"));
    EXPECT_THAT(panel, HasSubstr("<tr><td>3</td><td><img src=img\\J7BU.gif></td><td>When found (the Buyer)"));
    // The unknown party gets a blank name and an empty text, yet its row is still written and
    // numbered. State X takes the class J7DONE, as the complete step does further down.
    EXPECT_THAT(panel, HasSubstr("<tr><td>4</td><td><img src=img\\J7ZZ.gif></td><td> </td><td></td><td class=J7DONE>"));
    EXPECT_THAT(panel, Not(HasSubstr("\r\n")));
    answer("-SENAME", "");
    session("-SHMODE", "ALL");
    const std::string all = BuildScheduleHtml(engine());
    EXPECT_THAT(all, HasSubstr("<td>2</td><td><img src=img\\J7BS.gif></td><td>When appointed (the Buyers Solicitor)"));
    EXPECT_THAT(all, HasSubstr("<td class=J7DONE>03/02/2027</td>"));
    EXPECT_THAT(all, HasSubstr("<td>3</td><td><img src=img\\J7SE.gif></td><td> (the Seller)</td>")) << "no title";
}

TEST_F(ChainPanelsTest, TheTitleTemplateIsReadOnceAndTheEntryTemplateEveryTime) {
    session("-STATUS", step("SS", 'O', "A01", "01/02/2027"));
    EXPECT_THAT(BuildScheduleHtml(engine()), StartsWith(Title));
    // The first build has already read the title, so deleting its file must not matter. The entry
    // template is rewritten at the same moment and must take effect in the next build.
    std::filesystem::remove(home() / "data" / "J7STitle.txt");
    writeFile("data/J7SEntryBase.txt", "<p>[Item]:[DueOrOSDate]</p>");
    EXPECT_EQ(BuildScheduleHtml(engine()), std::string(Title) + "<p>1:01/02/2027</p></table>");
}

TEST_F(ChainPanelsTest, TheChainCountsTheFurtherPropertiesOnEachSide) {
    session("-CHADDA", "9 Elm Road");
    session("-CHADDC", "Rose Cottage");
    struct Case {
        const char* down;
        const char* up;
        const char* downText;
        const char* upText;
    } cases[] = {
        {"1", "3", "There is <b>1</b> more property in the chain.", "There are <b>3</b> more properties in the chain."},
        {"2", "0", "There are <b>2</b> more properties in the chain.",
         "We do not have details of further properties in the chain."},
    };
    // A count of 1 takes the singular, 2 and 3 the plural, and 0 the sentence about missing
    // details.
    for (const Case& c : cases) {
        session("-CHND", c.down);
        session("-CHNU", c.up);
        const std::string panel = chain();
        EXPECT_THAT(panel, HasSubstr(std::string("<img src=img\\J7KnownHouse.gif><br>9 Elm Road<br>") + c.downText));
        EXPECT_THAT(panel, HasSubstr(std::string("Rose Cottage<br>") + c.upText));
        EXPECT_THAT(panel, HasSubstr("<a id=MoveDownTag"));
    }
    // The answers of the last case still stand here: two properties down the chain and none up, so
    // only the upward link is gone.
    const std::string panel = chain();
    EXPECT_THAT(panel, HasSubstr("<img id=RHCONT src=img\\UVRATX.gif></td>")) << "no link up the chain";
    EXPECT_THAT(panel, Not(HasSubstr("MoveUpTag")));
    EXPECT_THAT(panel, HasSubstr("<font color=#000000>4 Mill Lane</font>")) << "from GETCHN";
    EXPECT_THAT(panel, Not(HasSubstr("\r\n")));
    EXPECT_THAT(panel, Not(HasSubstr("<body")));
}

TEST_F(ChainPanelsTest, AnUnknownBuyerOrPurchaseShowsItsOwnWording) {
    // Both counts are zero, so neither side may offer a link and the pictures depend on the
    // address wording alone.
    session("-CHND", "0");
    session("-CHNU", "0");
    session("-CHADDA", "Buyer (Unknown)");
    session("-CHADDC", "Purchasing Property (Unknown)");
    std::string panel = chain();
    EXPECT_THAT(panel, HasSubstr("<img id=LHCONT src=img\\UVRATX.gif></td>"));
    EXPECT_THAT(panel, Not(HasSubstr("MoveDownTag")));
    EXPECT_THAT(panel, HasSubstr("<img src=img\\J7UnKnownPerson.gif><br>Buyer (Unknown)<br></td>"));
    EXPECT_THAT(panel, HasSubstr("<img src=img\\J7UnKnownHouse.gif><br>Purchasing Property (Unknown)<br>We do not have "
                                 "details of further properties in the chain.</td>"))
        << "the up-chain side tests another wording";
    // These two wordings are replaced by other sentences and shown with the known-person picture,
    // and neither side adds a sentence about further properties.
    session("-CHADDA", "No Property to Sell");
    session("-CHADDC", "Not Buying a Property");
    panel = chain();
    EXPECT_THAT(panel, HasSubstr("<img src=img\\J7KnownPerson.gif><br>Buyer is not selling a property<br></td>"));
    EXPECT_THAT(panel, HasSubstr("<img src=img\\J7KnownPerson.gif><br>Seller is not buying a property<br></td>"));
    EXPECT_THAT(engine().store().Look("J7CHAIN"), StartsWith(">*<table id=Chain>"));
    // This test never builds the schedule itself, yet after the chain has been built both panels
    // are found in the store.
    EXPECT_THAT(engine().store().Look("J7SCHED"), StartsWith(std::string(">*") + Title));
}

}  // namespace
}  // namespace torvaline::testing
