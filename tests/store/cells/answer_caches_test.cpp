/*
 * Runs the caches that an engine's AnswerCaches object keeps, and the KeyText search, against
 * small inputs with known answers. The item-name tests first compile question source through
 * buildCache, which fills the answer code cache, and then ask for store names by question code and
 * item number. The other cache tests fill a cache by hand, push it to its limit and read it back,
 * so they need no questions. Misses are reported in each cache's own way: an empty string, "NF", 0
 * or -99. KeyText is checked against InStr, whose answer it has to match.
 */
#include "store/cells/answer_caches.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "store/cells/store_support.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class AnswerCachesTest : public testing::KbProductTest {
protected:
    // The order matters to the setup: the questions are compiled first, then one location and one
    // index entry are asked for with their results dropped, so these calls are made for their
    // effect on the engine. BuildAnswerCodeCache comes last and works on what the engine holds by
    // then.
    void buildCache(const std::string& questions) {
        build("zzDATA.wqB", {{"zz.qst", questions}});
        engine().questionLocations().LocateQuestion("INIT", 0);
        engine().questionIndex().GetAnswerIndexEntry(0, 0, "");
        caches().BuildAnswerCodeCache();
    }
    // The status letter the question table gives the current question.
    void currentKind(const std::string& kind) {
        // Fetches the table so that QuestionEntries has a first entry to change; CurrentQuestion
        // is then set to 1 so that the altered entry is the one in use.
        AccessQuestionTable(engine(), 100, "");
        SetMid(engine().flow().QuestionEntries, 14, kind);  // the first entry's status letter
        engine().session().CurrentQuestion = 1;
    }
    AnswerCaches& caches() { return engine().answerCaches(); }
};

TEST_F(AnswerCachesTest, ItemStoreNamesAreCachedByVariableAndShared) {
    // ANSIN11 is declared twice, and its second declaration has one item, so just row 1 is
    // rewritten. "item B Female" names no store of its own, so row 2 holds the question's own
    // code. Codes and store names are padded to eight characters.
    buildCache(
        "question ANSIN11\n text \"Sex?\"\n item A Male\n item B Female\n"
        "question ADDR1\n text \"NO-SHOW Address?\"\n item * Street ADDA1\n item * Town ADDB1\n"
        "question ANSIN11\n text \"Again\"\n item * \"\" OTHER\n");
    EXPECT_EQ(caches().GetCachedItemName("ANSIN11 ", 1), "OTHER   ");  // the later question's row
    EXPECT_EQ(caches().GetCachedItemName("ANSIN11 ", 2), "ANSIN11 ");  // kept from the first
    EXPECT_EQ(caches().GetCachedItemName("ADDR1   ", 2), "ADDB1   ");
    // ADDR1 has two items, so item 3 gives an empty string, and so does a number as high as 21.
    EXPECT_EQ(caches().GetCachedItemName("ADDR1   ", 3), "");
    EXPECT_EQ(caches().GetCachedItemName("ADDR1   ", 21), "");
    EXPECT_EQ(caches().GetCachedItemName("NOTHERE ", 1), "");
    // A shorter code is found where a search of the key text finds it.
    EXPECT_EQ(caches().GetCachedItemName("ADDR", 1), "ADDA1   ");
    // The flag follows the question text: ADDR1's begins with NO-SHOW, while neither text of
    // ANSIN11 has it.
    EXPECT_TRUE(caches().GetCachedNoShow("ADDR1   "));
    EXPECT_FALSE(caches().GetCachedNoShow("ANSIN11 "));
    // No question here has more than two items, so the size of 21 does not come from the item
    // count.
    EXPECT_EQ(caches().ChoiceList.size(), 21u);
}

TEST_F(AnswerCachesTest, ItemZeroChoosesTheItemThatFitsTheCurrentAnswer) {
    buildCache(
        "question _G104\n item A Yes S1\n item - Never S2\n item * Text S3\n"
        "question _G105\n item * Text T1\n item \"#\" Sum T2\n");
    struct Case {
        std::string code;
        std::string kind;
        std::string store;
    };
    // Each row gives a question code, the status letter of the current question and the store
    // expected for item 0. For _G105 with "#", the second item is marked "#" and gives T2; with
    // "A" or "?" the answer falls to item 1, T1.
    const Case cases[] = {
        {"_G104   ", "?", "S1      "},  // a first choice item answers an unanswered question
        {"_G104   ", "#", "S1      "},  // no "#" item: the choice item fits
        {"_G104   ", "N", "S2      "},  // no "N" item: "-" stands for it
        {"_G104   ", "-", "S2      "}, {"_G104   ", "Z", "S1      "},  // nothing fits: item 1
        {"_G105   ", "#", "T2      "}, {"_G105   ", "A", "T1      "}, {"_G105   ", "?", "T1      "},
    };
    for (const Case& c : cases) {
        // Item 0 is resolved from the current status letter, so the letter has to be set before
        // each lookup; otherwise the previous row's letter would still decide.
        currentKind(c.kind);
        EXPECT_EQ(caches().GetCachedItemName(c.code, 0), c.store) << c.code << " " << c.kind;
    }
}

TEST_F(AnswerCachesTest, LocationEntriesKeepTheirFirstTextUpTo2000Labels) {
    caches().AddLocationCacheEntry("ANSIN11 ", "first", 4);
    caches().AddLocationCacheEntry("ANSIN11 ", "second", 15);
    EXPECT_EQ(caches().FindLocationCacheText("ANSIN11 "), "first");
    EXPECT_EQ(caches().FindLocationCacheNumber("ANSIN11 "), 4);
    // An unknown label gives "NF" as text and 0 as number, so a caller can tell it from an entry
    // whose text is empty.
    EXPECT_EQ(caches().FindLocationCacheText("ANSIN12 "), "NF");
    EXPECT_EQ(caches().FindLocationCacheNumber("ANSIN12 "), 0);

    // ANSIN11 already takes one place and its repeat took none, so L2 to L2000 bring the count to
    // exactly 2000 and L2001 is turned away without an error.
    for (int n = 2; n <= 2001; ++n) caches().AddLocationCacheEntry("L" + std::to_string(n), "t", n);
    EXPECT_EQ(caches().FindLocationCacheNumber("L2000"), 2000);
    EXPECT_EQ(caches().FindLocationCacheText("L2001"), "NF");

    caches().ClearLocationCache();
    EXPECT_EQ(caches().FindLocationCacheText("ANSIN11 "), "NF");
    // Clearing must also reset the count; if the cache still thought itself full, this label would
    // be refused.
    caches().AddLocationCacheEntry("L9", "again", 9);
    EXPECT_EQ(caches().FindLocationCacheText("L9"), "again");
}

// The first position of a key, as a search of the text finds it, however the keys were written.
TEST(KeyTextTest, FindsTheFirstPositionAsTheTextSearchDoes) {
    // A key is nine characters: the 0xFF mark and a code padded to eight. Key n therefore starts
    // at 9 * n - 8, which is 1 for the first and 2692 for the 300th.
    const auto key = [](const std::string& code) { return "\xFF" + PadTo(code, 8); };
    KeyText keys(9, '\xFF');
    keys.assign(std::string(9 * 300, '\0'));
    for (int n = 1; n <= 300; ++n) keys.put(9 * n - 8, key("K" + std::to_string(n % 250)));  // K1 to K50 twice
    // K300 and L1 were never put in, so misses are compared too. K0 comes from n = 250 and sits at
    // 2242.
    for (const std::string code : {"K1", "K49", "K50", "K249", "K0", "K300", "L1"})
        EXPECT_EQ(keys.find(key(code)), InStr(keys.text(), key(code))) << code;
    EXPECT_EQ(keys.find(key("K1")), 1) << "the first of two";
    EXPECT_EQ(keys.find("K1"), InStr(keys.text(), "K1")) << "a part of a key is searched for in the text";

    // A key written over its first place: the later copy, then the scan, answer.
    keys.put(1, key("NEW"));
    // K1 was written at n = 1 and n = 251. With the first place now holding NEW, the answer must
    // move to 9 * 251 - 8 = 2251, so a remembered position may not outlive the key it pointed at.
    EXPECT_EQ(keys.find(key("K1")), 9 * 250 + 1);
    EXPECT_EQ(keys.find(key("NEW")), 1);
    // A text that is not a row of whole keys is searched.
    keys.assign(
        "ab\xFF"
        "K7      \xFF"
        "K7      ");
    // The text is 20 characters, not a multiple of nine, and its first key starts at 3, where no
    // whole-key row would have one. Looking just at positions 1, 10 and 19 would miss it.
    EXPECT_EQ(keys.find(key("K7")), 3);
}

TEST_F(AnswerCachesTest, TheMemoHoldsAtMost300PairsAnd31999Characters) {
    caches().AddNameValueItem("MR:1", "Mr");
    // A repeated name does not replace the first value, yet its six characters still count towards
    // the limit, as the sum further down shows: 2 + 6 + 31,991 = 31,999.
    caches().AddNameValueItem("MR:1", "Mister");
    EXPECT_EQ(caches().GetNameValueItem("MR:1"), "Mr");
    EXPECT_EQ(caches().GetNameValueItem("mr:1"), "");
    caches().AddNameValueItem("BIG", std::string(31991, 'x'));  // 31,999 in all with Mr and Mister
    EXPECT_EQ(caches().GetNameValueItem("BIG").size(), 31991u);
    // One more character would make 32,000, so the pair is dropped and its lookup gives an empty
    // string.
    caches().AddNameValueItem("ONE", "y");
    EXPECT_EQ(caches().GetNameValueItem("ONE"), "");

    caches().ClearNameValueItems();
    EXPECT_EQ(caches().GetNameValueItem("MR:1"), "");
    // The values are one character each, far below the text limit, so it is the number of pairs
    // that turns K301 away.
    for (int n = 1; n <= 301; ++n) caches().AddNameValueItem("K" + std::to_string(n), "v");
    EXPECT_EQ(caches().GetNameValueItem("K300"), "v");
    EXPECT_EQ(caches().GetNameValueItem("K301"), "");
}

TEST_F(AnswerCachesTest, ListLinesAreTidiedAndTheLastReplacedWhenFull) {
    caches().ClearListArray();
    // Outer blanks go, and inner runs of four and three blanks both shrink to two, not to one.
    caches().AddListArrayLine("  two    words   three ");
    EXPECT_EQ(caches().GetListArrayLine(1), "two  words  three");
    for (int n = 2; n <= 1201; ++n) caches().AddListArrayLine("line " + std::to_string(n));
    EXPECT_EQ(caches().GetListArrayCount(), 1200);
    EXPECT_EQ(caches().GetListArrayLine(1199), "line 1199");
    EXPECT_EQ(caches().GetListArrayLine(1200), "line 1201");
    EXPECT_EQ(caches().GetListArrayLine(1201), "");
    caches().ClearListArray();
    EXPECT_EQ(caches().GetListArrayCount(), 0);
    EXPECT_EQ(caches().GetListArrayLine(1), "");
}

TEST_F(AnswerCachesTest, QuestionCacheKeysAndTheFullSentinel) {
    // Adding a key returns its slot, counted from 1, and the setters and getters below take that
    // slot.
    EXPECT_EQ(caches().QCacheAddKey("ANSIN11 "), 1);
    EXPECT_EQ(caches().QCacheAddKey("ANSIN12 "), 2);
    EXPECT_EQ(caches().QCacheFindKey("ANSIN12 "), 2);
    EXPECT_EQ(caches().QCacheFindKey("ANSIN13 "), 0);
    caches().QCacheSetCellA(2, 3, "a");
    caches().QCacheSetText(2, "t");
    caches().QCacheSetNumber(2, 7);
    EXPECT_EQ(caches().QCacheGetCellA(2, 3), "a");
    // Cells A and B are separate: writing A at row 2, column 3 leaves B there empty.
    EXPECT_EQ(caches().QCacheGetCellB(2, 3), "");
    EXPECT_EQ(caches().QCacheGetText(2), "t");
    EXPECT_EQ(caches().QCacheGetNumber(2), 7);
    // Together with the two keys above this makes 1001. From then on a miss gives -99 instead of
    // 0, so a caller can tell "not here" from "not here and no room", while a known key still
    // gives its slot.
    for (int n = 3; n <= 1001; ++n) caches().QCacheAddKey("K" + std::to_string(1000000 + n));
    EXPECT_EQ(caches().QCacheFindKey("ANSIN13 "), -99);
    EXPECT_EQ(caches().QCacheFindKey("ANSIN12 "), 2);
}

}  // namespace
}  // namespace torvaline
