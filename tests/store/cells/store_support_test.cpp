/*
 * Checks the small helpers behind the store: tidying names, reading table answers, converting
 * characters, fixed texts and the tests of edition codes. Most are plain functions and run without
 * a store; those that change stored cells or the interview folder use the store fixture at the
 * end.
 */
#include "store/cells/store_support.h"

#include "engine/session.h"
#include "store/store_fixture.h"

namespace torvaline::testing {
namespace {

TEST(StoreSupport, NormaliseStoreNameByPrefixRule) {
    // The leading mark is dropped and the name cut or padded to eight characters, ending early at
    // a zero character. In the _G103 case the stray X in the eighth place becomes a blank while
    // the two instance characters are kept. The zero is added as a string of its own, since a
    // literal would end there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xB3"
         "SURNAME",
         "SURNAME "},
        {"~ANSIN12", "ANSIN12 "},
        {"~_G103  X" + EncodeNumber2(7), "_G103   " + EncodeNumber2(7)},
        {"~SURNAME" + std::string(1, '\0') + "AB", "SURNAME "},
        {"~TMPSTAB" + std::string(1, '\0') + "Z", "TMPSTAB "},
        {"~TMPSTABCD", "TMPSTABC"},
    };
    for (const auto& [name, normalised] : cases) EXPECT_EQ(NormaliseStoreName(name), normalised) << name;
}

TEST(StoreSupport, GridCellTextOfATableAnswer) {
    // The 10 in the last cell guards against matching on a single digit. The last argument chooses
    // the answer for an absent cell, "No" or empty, and a cell without its closing bracket reads
    // as empty.
    const std::string table = "[1,2=left][1,3=right][10,1=ten]";
    EXPECT_EQ(GetGridCellText(table, 1, 3, false), "right");
    EXPECT_EQ(GetGridCellText(table, 10, 1, false), "ten");
    EXPECT_EQ(GetGridCellText(table, 2, 2, false), "");
    EXPECT_EQ(GetGridCellText(table, 2, 2, true), "No");
    EXPECT_EQ(GetGridCellText("[1,1=open", 1, 1, false), "");
}

TEST(StoreSupport, SmallConversions) {
    // With A at 1 and z at 52, the letters of both cases fill the range. Anything unsuitable still
    // gives 1, not 0.
    EXPECT_EQ(CharacterToNumber("z"), 52);
    EXPECT_EQ(CharacterToNumber("A"), 1);
    EXPECT_EQ(CharacterToNumber("7"), 7);
    EXPECT_EQ(CharacterToNumber("!"), 1);
    EXPECT_EQ(CharacterToNumber("Ab"), 1);
    EXPECT_EQ(GetJointGroupWord("3", "x"), "JTHRE");
    EXPECT_EQ(GetJointGroupWord("7", "x"), "x");
    EXPECT_EQ(BlankUnansweredMarker("?........?"), "");
    // Only the bare marker is blanked; with the text prefix it is left as it stands.
    EXPECT_EQ(BlankUnansweredMarker(">*?........?"), ">*?........?");
    EXPECT_TRUE(IsUnansweredMarkerPrefix("?"));
    EXPECT_TRUE(IsUnansweredMarkerPrefix("?........?"));
    EXPECT_FALSE(IsUnansweredMarkerPrefix(""));
    EXPECT_FALSE(IsUnansweredMarkerPrefix("...."));
    EXPECT_EQ(GetFileNameOfPath("C:\\data/files/will.wq1"), "will.wq1");
    EXPECT_EQ(GetFileNameOfPath("will.wq1"), "will.wq1");
}

TEST(StoreSupport, FixedTexts) {
    EXPECT_EQ(GetOrdinalsText().size(), 80U);
    // Entries are four characters wide, so the tenth starts at 9 * 4 = 36, and 80 characters make
    // twenty of them.
    EXPECT_EQ(GetOrdinalsText().substr(36, 4), "10th");
    EXPECT_EQ(GetFixedVariableList().size(), 38U * 8);
    EXPECT_EQ(GetFixedVariableList().substr(37 * 8), "*pu     ");
    EXPECT_TRUE(GetTranslationNote().starts_with("Please check ALL input areas"));
}

TEST(StoreSupport, EditionTests) {
    Session session;
    session.CompanyCode = "a9";
    EXPECT_TRUE(IsExemptReferredCode(session, "ANSG19  "));
    EXPECT_FALSE(IsExemptReferredCode(session, "ANSG20  "));
    EXPECT_TRUE(ComposesClientNames(session));
    EXPECT_FALSE(IsLiteraryMatch(session, "literary", "lite"));
    session.CompanyCode = "d9";
    EXPECT_TRUE(IsLiteraryMatch(session, "my literary works", "lite"));
    EXPECT_FALSE(IsLiteraryMatch(session, "my Literary works", "lite"));
    // One session is changed step by step, so the codes build up: b1 alone fails the next check,
    // and b1 with product d8 passes it.
    session.CompanyCode = "b1";
    EXPECT_FALSE(ComposesClientNames(session));
    session.ProductCode = "d8";
    EXPECT_TRUE(ComposesClientNames(session));
    EXPECT_TRUE(UsesFullCaretCode(session, "^ANSIN12"));
    EXPECT_FALSE(UsesFullCaretCode(session, "^_G103"));
    EXPECT_TRUE(UsesFullCaretCode(session, "^TMPSTX"));
    EXPECT_TRUE(IsNotEditionG4(session));
}

TEST(StoreSupport, Aq1InstancesRoundDownInEditionA3) {
    Session session;
    std::string key = "_AQ1    " + EncodeNumber2(57);
    EXPECT_EQ(MapAq1Instance(session, key), "_AQ1    " + EncodeNumber2(57));
    session.CompanyCode = "a3";
    EXPECT_EQ(MapAq1Instance(session, key), "_AQ1    " + EncodeNumber2(50));
    // The key is changed in place as well as returned, so a caller's own copy moves from 57 to 50.
    EXPECT_EQ(key, "_AQ1    " + EncodeNumber2(50));
}

using StoreSupportTest = StoreTest;

TEST_F(StoreSupportTest, Tp106InstancesAreLoweredAfterALoad) {
    write(instanced("_TP106N", 6100), ">*a");
    write(instanced("_TP106P", 5599), ">*b");
    write(instanced("_TP106X", 6100), ">*c");
    // The first call must change nothing, because ANTP2A is not yet stored. After the second, 6100
    // becomes 5300, but 5599 and the _TP106X cell stay.
    LowerTp106Instances(engine());
    EXPECT_EQ(store().cells().Instance(1), 6100) << "only when ANTP2A is B";
    write("ANTP2A", "B");
    LowerTp106Instances(engine());
    EXPECT_EQ(store().cells().Instance(1), 5300);
    EXPECT_EQ(store().cells().Instance(2), 5599);
    EXPECT_EQ(store().cells().Instance(3), 6100);
    EXPECT_EQ(look(instanced("_TP106N", 5300)), ">*a") << "the index follows the change";
}

TEST_F(StoreSupportTest, FilesAreRehomedIntoTheInterviewFolder) {
    // The order matters: the first path sets the interview folder, and the second keeps only its
    // file name and takes that folder.
    EXPECT_EQ(RehomePath(engine(), "C:\\clients\\smith.wq1"), "C:\\clients\\smith.wq1");
    EXPECT_EQ(store().InterviewFolder, "C:\\clients\\");
    EXPECT_EQ(RehomePath(engine(), "D:\\other\\jones.wq1"), "C:\\clients\\jones.wq1");
}

}  // namespace
}  // namespace torvaline::testing
