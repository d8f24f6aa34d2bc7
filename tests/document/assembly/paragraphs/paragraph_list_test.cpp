/*
 * Builds small precedent sources into a knowledge base and checks the paragraph list made by
 * walking them: which entries are added, which levels they get, and what ends the walk early. A
 * test calls precedents() first, which builds the file and sends "INIT" to LocatePrecedent, and
 * then AccessParagraphList(0) to do the walk. The other modes read from the finished list, many of
 * them from the entry that CurrentParagraph selects. Messages meant for the user are collected in
 * ui().shown. The last test reads paragraph texts by label and by record instead.
 */
#include "document/assembly/paragraphs/paragraph_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/page/page_model.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

class ParagraphListTest : public KbProductTest {
protected:
    void precedents(const std::string& source) {
        build("zzDATA.wqB", {{"zz.prc", source}});
        LocatePrecedent(engine(), "INIT", 0, 0);
    }
    ParagraphList& list() { return engine().document().paragraphs(); }
    // The mode carries no entry number, so the entry is selected through CurrentParagraph first;
    // the list stays on that entry afterwards.
    std::string field(int entry, int mode) {
        list().CurrentParagraph = entry;
        return list().AccessParagraphList(mode);
    }
    // The three level numbers of an entry, "1-2-0".
    std::string levels(int entry) {
        const std::string code = field(entry, 4);
        std::string out;
        // One character of the code is one level. The cast keeps levels above 127 from printing as
        // negative numbers where char is signed.
        for (const char c : code) out += (out.empty() ? "" : "-") + std::to_string(static_cast<unsigned char>(c));
        return out;
    }
};

TEST_F(ParagraphListTest, AGotoThenAnAddGivesOneEntryAndTheTraceSaysSo) {
    precedents(
        "precedent WP1\n  next WP3\n  test * NOTHING = \"\\\"\\\"\"\n  test G WP2\n"
        "precedent WP2\n");
    // Both flags must be set before the walk, because the trace is written while it runs, once to
    // BuildInfoText and once to the log file.
    engine().commands().BuildInfoOn = true;
    engine().commands().LogFileOpen = true;
    // NOTHING has no answer and so equals the empty literal. The test of WP1 holds, the jump to
    // WP2 is taken instead of the next label WP3, and WP1 itself is not added.
    EXPECT_EQ(list().AccessParagraphList(0), "OK");
    EXPECT_EQ(list().ListParagraphCount, 1);
    EXPECT_EQ(field(1, 1), "WP2     ");
    EXPECT_EQ(engine().commands().BuildInfoText,
              "Goto WP2     \r\nAdded Paragraph WP2     \r\nThen went to         \r\n");
    // Binary mode keeps the "\r\n" line ends, so the file can be compared with the text in memory
    // character by character.
    std::ifstream log(home() / "Build Info.Log", std::ios::binary);
    std::stringstream logged;
    logged << log.rdbuf();
    EXPECT_EQ(logged.str(), engine().commands().BuildInfoText);
    EXPECT_EQ(list().PrecedentReviewActive, 0);
}

TEST_F(ParagraphListTest, TheNumberingPassGivesLevelsByClassTypeAndPlusMark) {
    precedents(
        "precedent WP1\n  next WP2\n  number 10 A\n"
        "precedent WP2\n  next WP3\n  number 10 A +\n"
        "precedent WP3\n  next WP4\n  number 20 A\n"
        "precedent WP4\n  next WP5\n  number 30 \\\n"
        "precedent WP5\n  next WP6\n  number 0 L\n"
        "precedent WP6\n  next WP7\n  number 40 I\n"
        "precedent WP7\n  number 50 A\n");
    ASSERT_EQ(list().AccessParagraphList(0), "OK");
    EXPECT_EQ(levels(1), "0-1-0");
    EXPECT_EQ(levels(2), "0-1-1");
    EXPECT_EQ(levels(3), "1-1-0");
    EXPECT_EQ(levels(4), "2-0-0");
    EXPECT_EQ(levels(5), "0-0-0") << "an L entry of class 0 neither numbers nor advances";
    EXPECT_EQ(levels(6), "0-0-0") << "an I entry advances without a number";
    EXPECT_EQ(levels(7), "4-1-0");
    // Mode 5 reads the levels of the entry before and mode 9 those of the entry after; before the
    // first entry there are three zero characters.
    EXPECT_EQ(field(1, 5), std::string(3, '\0'));
    EXPECT_EQ(field(2, 5), field(1, 4));
    EXPECT_EQ(field(1, 9), field(2, 4));
    EXPECT_EQ(field(1, 10), std::string("10A ") + field(1, 4));
    EXPECT_EQ(field(9, 7), std::string(2, '\0')) << "beyond the list";
}

TEST_F(ParagraphListTest, ACircleOfJumpsEndsTheWalkNamingTheLabel) {
    precedents(
        "precedent WP1\n  next WP2\n"
        "precedent WP2\n  test * X = \"\\\"\\\"\"\n  test G WP3\n"
        "precedent WP3\n  test * X = \"\\\"\\\"\"\n  test G WP2\n");
    // X is unanswered, so both tests hold and WP2 and WP3 send the walk to each other. Only WP1 is
    // added, and the result is still "OK" beside the one message.
    EXPECT_EQ(list().AccessParagraphList(0), "OK");
    EXPECT_EQ(list().ListParagraphCount, 1);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_NE(ui().shown[0].prompt.find("WP2"), std::string::npos) << ui().shown[0].prompt;
}

TEST_F(ParagraphListTest, TheRowLimitCutsTheWalkAndSaysWhere) {
    std::string source;
    for (int i = 1; i <= 150; ++i)
        source += "precedent WP" + std::to_string(i) + "\n  next WP" + std::to_string(i + 1) + "\n  number 10 A\n";
    precedents(source);
    // An empty result instead of "OK" marks a walk that was cut. WP101 is the first label that
    // finds no room after 100 entries.
    EXPECT_EQ(list().AccessParagraphList(0), "");
    EXPECT_EQ(list().ListParagraphCount, 100);
    EXPECT_EQ(field(100, 4), "\x05\x06\x07") << "no numbering pass";
    EXPECT_NE(list().WalkProblem.find("WP101"), std::string::npos) << list().WalkProblem;
    EXPECT_EQ(list().PrecedentReviewActive, 0);
}

TEST_F(ParagraphListTest, APendingAnswerEditAddsNothing) {
    precedents("precedent WP1\n");
    engine().page().PendingAnswerEdit = "T\x01";
    // WP1 has no conditions and would normally be added; the pending edit alone keeps it out.
    EXPECT_EQ(list().AccessParagraphList(0), "OK");
    EXPECT_EQ(list().ListParagraphCount, 0);
}

TEST_F(ParagraphListTest, SearchModesCountAndNumberEarlierEntries) {
    precedents(
        "precedent WP1\n  next WP2\n  number 10 A\n"
        "precedent WP2\n  next WP3\n  number 20 A\n"
        "precedent WP3\n  number 30 A\n");
    ASSERT_EQ(list().AccessParagraphList(0), "OK");
    list().SearchPrecedentLabel = "WP2";
    // WP2 is entry 2 and counts only when ParagraphsReached is beyond it: 3 gives its number, 2
    // gives empty text.
    list().ParagraphsReached = 3;
    EXPECT_EQ(list().AccessParagraphList(6), "1");
    EXPECT_EQ(list().AccessParagraphList(8), "1.01") << "level 1, level 2 two digits outside the first group";
    list().ParagraphsReached = 2;
    EXPECT_EQ(list().AccessParagraphList(8), "") << "not yet reached";
}

TEST_F(ParagraphListTest, LocationTextsAndBadRecords) {
    precedents("precedent WP1\n  text \"The text\"\n");
    EXPECT_EQ(GetLocationParagraphText(engine(), "WP1"), ">*The text");
    // An unknown label yields the bare ">*" mark and no message, whereas the failed record read
    // below shows a box.
    EXPECT_EQ(GetLocationParagraphText(engine(), "WP9"), ">*");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(ReadParagraphData(engine(), 0, 500), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Read Error");
    EXPECT_NE(ui().shown[0].prompt.find("zzpdat.wqp"), std::string::npos) << ui().shown[0].prompt;
}

}  // namespace
}  // namespace torvaline::testing
