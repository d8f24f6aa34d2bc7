#include "store/parties/party_swap.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "store/mirror_fixture.h"

namespace torvaline {
namespace {

class PartySwapTest : public testing::MirrorTest {
protected:
    void SetUp() override {
        MirrorTest::SetUp();
        loadFirstClient();
    }
    void setFlag(const std::string& flag) { write(flag, "1"); }
    // The codes of the first table's cells 10 to 16, in order.
    std::string codesOfCells(int first, int last) {
        std::string codes;
        for (int cell = first; cell <= last; ++cell)
            codes += Trim(Mid(previous().Names, (cell - 1) * 10 + 1, 8)) + (cell < last ? " " : "");
        return codes;
    }
};

TEST_F(PartySwapTest, OutsideEditionA9NothingChanges) {
    engine().session().CompanyCode = "c2";
    const PreviousResponseTable before = previous();
    setFlag("-hIN24A");
    SwapPartyAnswers(engine());
    EXPECT_EQ(previous().Names, before.Names);
    EXPECT_EQ(previous().Values, before.Values);
}

TEST_F(PartySwapTest, TheSexAnswerIsFlippedAndTheClientsDataChangePlaces) {
    SwapPartyAnswers(engine());
    EXPECT_EQ(earlier("ANSIN11"), "B");  // SSEX "A": the couple are not of the same sex
    EXPECT_EQ(earlier("GNAMES"), ">*Beth");
    EXPECT_EQ(earlier("GNAMES2"), ">*Alan");
    EXPECT_EQ(earlier("SURNAME"), ">*Jones-Smith");
    EXPECT_EQ(earlier("SURNAME2"), ">*Jones");
    EXPECT_EQ(earlier("PARTYID"), ">*BJ-2");
    EXPECT_EQ(earlier("SPOUSEID"), ">*AJ-1");
    EXPECT_EQ(earlier("DOB1"), ">*03/04/1952");
    EXPECT_EQ(earlier("DOB2"), ">*01/02/1950");
}

TEST_F(PartySwapTest, ASameSexCoupleKeepsTheSexAnswer) {
    struct Case {
        std::string loaded;
        std::string ssex;
        std::string expected;
    };
    const Case cases[] = {{"A", "B", "A"}, {"B", "B", "B"}, {"", "B", "B"}, {"A", "A", "B"}, {"X", "A", "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded + " with SSEX " + c.ssex);
        loadFirstClient();
        previous().Values[1] = c.loaded;
        write("SSEX", c.ssex);
        SwapPartyAnswers(engine());
        EXPECT_EQ(earlier("ANSIN11"), c.expected);
    }
}

TEST_F(PartySwapTest, FlagsRenameTheVariantAnswers) {
    struct Case {
        std::string flag;
        std::string codes;  // of cells 10 to 16 afterwards
    };
    const Case cases[] = {
        {"", "ANSIN24A ANSIN14 IN26A IN27A IN28A ANSIN15A ANSIN27X"},
        {"-hIN24A", "ANSIN24 ANSIN14 IN26A IN27A IN28A ANSIN15A ANSIN27X"},
        // The answer under ANSIN14 becomes IN27A and the IN26A cell becomes ANSIN14.
        {"-hIN26A", "ANSIN24A IN27A ANSIN14 IN27A IN28A ANSIN15A ANSIN27X"},
        {"-hIN27A", "ANSIN24A IN26A IN26A ANSIN14 IN28A ANSIN15A ANSIN27X"},
        {"-hIN28A", "ANSIN24A IN28A IN26A IN27A ANSIN14 ANSIN15A ANSIN27X"},
        {"-hIN27X", "ANSIN24A ANSIN14 IN26A IN27A IN28A ANSIN27X ANSIN15A"},
        {"-hIN26X", "ANSIN24A ANSIN14 IN26A IN27A IN28A ANSIN26X ANSIN27X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        MirrorTest::SetUp();
        loadFirstClient();
        if (!c.flag.empty()) setFlag(c.flag);
        SwapPartyAnswers(engine());
        EXPECT_EQ(codesOfCells(10, 16), c.codes);
        // Renames move names only: the values stay in their cells.
        EXPECT_EQ(previous().Values[11], ">*fourteen");
    }
}

TEST_F(PartySwapTest, BothAnsin24FlagsRunInTurn) {
    setFlag("-hIN24A");
    setFlag("-hIN24");
    SwapPartyAnswers(engine());
    EXPECT_EQ(codesOfCells(10, 10), "ANSIN24A");
}

// When ANSIN14 stands before IN28A, renaming it IN28A and then the first IN28A back would
// leave the table as it was; the two cells exchange their names instead.
TEST_F(PartySwapTest, TheIn28aExchangeHoldsWhicheverCellComesFirst) {
    ReassignPreviousResponseCodes(engine(), "IN28A", "ANSIN14", "ANSIN14");  // IN28A now first
    ASSERT_EQ(codesOfCells(11, 14), "IN28A IN26A IN27A ANSIN14");
    setFlag("-hIN28A");
    SwapPartyAnswers(engine());
    EXPECT_EQ(codesOfCells(11, 14), "ANSIN14 IN26A IN27A IN28A");
}

TEST_F(PartySwapTest, ACellAlreadyNamedLikeATemporaryCodeIsLeftAlone) {
    previous().Names.replace(0, 8, "ANSINXXX");  // the sex answer's cell
    setFlag("-hIN27X");
    SwapPartyAnswers(engine());
    EXPECT_EQ(codesOfCells(1, 1), "ANSINXXX");
    EXPECT_EQ(codesOfCells(15, 16), "ANSIN27X ANSIN15A");
}

TEST_F(PartySwapTest, EitherWayRenamesGoByTheirFlags) {
    SwapPartyAnswers(engine());
    // No "-hAND11": AND12 (absent) would become AND11, so AND11 stays; no "-hAND195":
    // AND201 becomes AND195.
    EXPECT_EQ(codesOfCells(17, 18), "AND11 AND195");

    MirrorTest::SetUp();
    loadFirstClient();
    setFlag("-hAND11");
    setFlag("-hAND195");
    SwapPartyAnswers(engine());
    EXPECT_EQ(codesOfCells(17, 18), "AND12 AND201");
}

TEST_F(PartySwapTest, GroupLettersForClientAndPartnerAreExchanged) {
    SwapPartyAnswers(engine());
    EXPECT_EQ(earlier("_AQ425", 9600), "H");
    EXPECT_EQ(earlier("_AQ2", 9610), "A");
    EXPECT_EQ(earlier("_AQ1", 10000), "A");
    EXPECT_EQ(earlier("_AQ1", 10010), "D");  // neither letter
    EXPECT_EQ(earlier("_AQ4308A", 13990), "B");
    EXPECT_EQ(earlier("_AQ1", 14790), "C");
    EXPECT_EQ(earlier("_AQ1", 10005), "A");  // between the steps of the walk
    EXPECT_EQ(earlier("_AQ1", 14800), "A");  // past the last block
    // The given variant of _AQ475 is renamed to the other, and the other way round.
    EXPECT_EQ(earlier("_AQ475A", 10800), ">*given as B");
    EXPECT_EQ(earlier("_AQ475B", 10810), ">*given as A");
}

TEST_F(PartySwapTest, GroupLettersReadFromTheSecondTableAreNotWrittenThere) {
    previous().Second.Names = instanced("_AQ1", 10020);
    previous().Second.Values[1] = "A";
    SwapPartyAnswers(engine());
    EXPECT_EQ(previous().Second.Values[1], "A");
    EXPECT_EQ(earlier("_AQ1", 10020), "(none)");
}

}  // namespace
}  // namespace torvaline
