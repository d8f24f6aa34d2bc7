// SET CLIENT GUIDES from the answers, and GET INDEX CONTENT's rows from the file details.
#include "script/control/client_guides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/config/file_details.h"
#include "foundation/text/text.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class ClientGuidesTest : public CommandTest {
protected:
    FileDetailLists& details() { return engine().fileDetails(); }
    const IndexContentRow& row(int n) { return scripts().IndexContent[static_cast<std::size_t>(n)]; }
};

TEST_F(ClientGuidesTest, TheAnsweredTopicsChooseTheirGuides) {
    run("SET CLIENT GUIDES");
    EXPECT_EQ(details().GetFileDetail("CG"), "") << "no topic answered";
    store("TRLIT1", ">*yes");
    store("ENCO", ">Ayes");
    store("SDB", ">*");  // a prefix alone is no answer
    run("SET CLIENT GUIDES");
    EXPECT_EQ(
        details().GetFileDetail("CG"),
        "/Why should I consider using a testamentary life interest?//How do I transfer control of my family company?/");
    store("PdA1a", ">*y");
    EXPECT_EQ(ChosenClientGuides(engine()).rfind("/Why should I have an Enduring Power of Attorney?//", 0), 0u)
        << "the lower-case store is a store of its own";
    EXPECT_EQ(outcome(), "FAILED=0 SUCCESS=0");
}

TEST_F(ClientGuidesTest, IndexRowsFollowTheHeadingsAndGuides) {
    details().LiveDataFileDetails =
        std::string(
            "IndexSectHeadings=M,Part one:,p1//S,My_home (house),p2//X,only one comma//M,Part two,//tail,a,b\r\n") +
        "CG=/Guide A?//Guide B?/\r\nRIS4=r4\r\n";
    run("GET INDEX CONTENT");
    struct Expect {
        int row;
        const char* kind;
        std::string display;
        const char* link;
    };
    for (const Expect& e : std::vector<Expect>{
             {1, "M", "PART ONE", "p1"},
             {2, "", "", ""},
             {3, "S", "My home (house)    " + Space(13), "p2"},
             {4, "", "", ""},
             {5, "M", "PART TWO", ""},
             {6, "", "", ""},
             {7, "", "", ""},
             {8, "", "CLIENT GUIDES", ""},
             {9, "", "", ""},
             {10, "C", "Guide A?" + Space(15), ""},
             {11, "C", "Guide B?" + Space(15), ""},
             {12, "", "", ""},
         }) {
        EXPECT_EQ(row(e.row).kind, e.kind) << e.row;
        EXPECT_EQ(row(e.row).display, e.display) << e.row;
        EXPECT_EQ(row(e.row).link, e.link) << e.row;
    }
    EXPECT_EQ(IndexFieldText(row(1)), "PART ONE ->> p1");
    EXPECT_EQ(IndexFieldText(row(5)), "PART TWO");
    EXPECT_EQ(sessionValue("-IDXL01"), "TESTINDEXITEM,1");
    EXPECT_EQ(sessionValue("-IDXL60"), "TESTINDEXITEM,1");
    EXPECT_EQ(sessionValue("-RIS4"), "r4");
}

TEST_F(ClientGuidesTest, TwoMainHeadingsTakeRowsOneAndFour) {
    const IndexContentTable table = BuildIndexContent("M,First,a//M,Second,b//", "");
    EXPECT_EQ(table[1].display, "FIRST");
    EXPECT_EQ(table[4].display, "SECOND") << "a heading of one word is kept whole";
    EXPECT_EQ(BuildIndexContent("M,1. Wills,a//", "")[1].display, "1.   WILLS");
    EXPECT_EQ(table[7].display, "CLIENT GUIDES");
    for (int n = 8; n <= IndexContentRows; ++n)
        EXPECT_EQ(table[static_cast<std::size_t>(n)].display, "") << "no guide rows";
}

}  // namespace
}  // namespace torvaline::testing
