// COMBINE DATA and its finishing modes, POSTARRAY's document-list lines and ADDDELIMITERS.
#include "script/control/combined_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/kb/activity_list.h"
#include "script/command_test_support.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

class CombinedTextsTest : public CommandTest {
protected:
    std::string& documentLine(int row) {
        return engine().activity().ActivityDocumentLines[static_cast<std::size_t>(row)];
    }
    std::string errorText() { return ui().shown.empty() ? std::string() : ui().shown.back().prompt; }
};

TEST_F(CombinedTextsTest, CombineDataBuildsAndFinishes) {
    store("FIRST", ">*Ann");
    store("LAST", ">*Lee");
    store("A", ">*Ann");
    store("C", ">*Cat");
    store("PATH", ">*C:\\my docs\\a b.txt");
    // The statement loop has already replaced the references it finds ("$A," and the like);
    // COMBINE DATA replaces those left, each name running to a blank.
    struct Case {
        std::string statement;
        std::string written;
    };
    for (const Case& c : std::vector<Case>{
             {"COMBINE DATA NAME,>*$FIRST $LAST", ">*Ann Lee"},
             {"COMBINE DATA3 NAME,>*Ann, , Cat", ">*Ann and Cat"},  // the middle one unanswered
             {"COMBINE DATA3 NAME,>*Ann, Cat,, ", ">*Ann and Cat"},
             {"COMBINE DATA NAME,RJ(42,6)", "    42"},
             {"COMBINE DATA NAME,LJ(ab,3)|", "ab |"},
             {"COMBINE DATA NAME,LJ(ab  ,3)x", "ab x"},                       // trailing blanks go first
             {"COMBINE DATA NAME,RJ(abc,70)", std::string(67, ' ') + "abc"},  // full width past 60
             {"COMBINE DATA NAME,RJ(abcdef,3)", "def"},
             {"COMBINE DATA2 NAME,a b  c", "abc"},
             {"COMBINE DATA4 NAME,$PATH", "C:\\my docs\\ab.txt"},
             {"COMBINE DATA4 NAME,a b", "ab"},
             {"COMBINE DATA5 NAME,$EMPTY", ""},
             {"COMBINE DATA5 NAME, x", " x"},
             {"COMBINE DATA7 NAME,a ~ b", "ab"},
             {"COMBINE DATA NAME,$\\A", "$\\A"},
         }) {
        store("NAME", "old");
        run(c.statement);
        EXPECT_EQ(stored("NAME"), c.written) << c.statement;
    }
    EXPECT_TRUE(ui().shown.empty()) << boxes();
}

TEST_F(CombinedTextsTest, DoubleBlanksBecomeSingleInOnePass) {
    // (The store keeps no double blanks of a text either; the finishing is tested alone.)
    EXPECT_EQ(FinishCombinedText("a    b  c", 6, "zz"), "a  b c");
}

TEST_F(CombinedTextsTest, EditionsShapePaths) {
    engine().session().CompanyCode = "a7";
    run("COMBINE DATA4 P,C:\\my \\ docs\\a b");
    EXPECT_EQ(stored("P"), "C:\\my\\docs\\a b");
    engine().session().CompanyCode = "a3";
    run("COMBINE DATA4 P,C:\\x documentImages\\a b");
    EXPECT_EQ(stored("P"), "C:\\xdocumentImages\\ab");
}

TEST_F(CombinedTextsTest, AccessAndStatusTargetsAreProgramValues) {
    run("COMBINE DATA ACCESSK,12345");
    run("COMBINE DATA STATUSK,abc");
    EXPECT_EQ(engine().sessions().ProductAccessString, "12345");
    EXPECT_EQ(engine().status().UserStatusKeys, "abc");
    EXPECT_EQ(stored("ACCESSK"), "");
}

TEST_F(CombinedTextsTest, BadExpressionsWriteNothing) {
    store("SELF", ">*x $SELF");
    for (const char* statement : {"COMBINE DATA NAME", "COMBINE DATA NAME,RJ(abc)", "COMBINE DATA NAME,>*$SELF",
                                  "COMBINE DATA NAME,RJ(RJ(,3)", "COMBINE DATA NAME,RJ(a,99999)"}) {
        store("NAME", "old");
        ui().shown.clear();
        run(statement);
        EXPECT_EQ(stored("NAME"), "old") << statement;
        ASSERT_EQ(ui().shown.size(), 1u) << statement;
        EXPECT_EQ(ui().shown[0].title, "Script Error");
        EXPECT_EQ(errorText(), "Bad combined data expression\r\nScript Line: " + std::string(statement) +
                                   "\r\nPlease check definition");
    }
}

TEST_F(CombinedTextsTest, PostArraySetsADocumentLine) {
    store("REF", ">*7");
    store("LOOP", ">*$LOOP");
    struct Case {
        const char* statement;
        int row;
        const char* line;  // "old" when nothing is stored
    };
    for (const Case& c : std::vector<Case>{
             {"POSTARRAY 2,RZ(7,3)", 2, "007"},
             {"POSTARRAY 2,RZ(,3)", 2, "old"},
             {"POSTARRAY 2,RZ(7,)", 2, "old"},
             {"POSTARRAY 3,LZ( 7 ,12)", 3, "700000000000"},  // full width past 10
             {"POSTARRAY 4,Ref RJ($REF ,4) / LJ(ab,3)|", 4, "Ref    7 / ab |"},
             {"POSTARRAY 5, $REF ", 5, "7"},
         }) {
        documentLine(c.row) = "old";
        run(c.statement);
        EXPECT_EQ(documentLine(c.row), c.line) << c.statement;
    }
    EXPECT_TRUE(ui().shown.empty()) << boxes();
    documentLine(1) = "old";
    for (const char* statement : {"POSTARRAY 6,x", "POSTARRAY 0,x", "POSTARRAY 1,$LOOP"}) {
        ui().shown.clear();
        run(statement);
        EXPECT_EQ(ui().shown.size(), 1u) << statement;
    }
    EXPECT_EQ(documentLine(1), "old");
}

TEST_F(CombinedTextsTest, AddDelimitersWrapsTheText) {
    run("ADDDELIMITERS Q,abc,|");
    EXPECT_EQ(stored("Q"), "|abc|");
    run("ADDDELIMITERS Q,abc,<,>");
    EXPECT_EQ(stored("Q"), "<,>abc<,>");
    for (const char* statement :
         {"ADDDELIMITERS Q,abc,", "ADDDELIMITERS Q,abc", "ADDDELIMITERS ,abc,|", "ADDDELIMITERS Q,,|"}) {
        ui().shown.clear();
        run(statement);
        ASSERT_EQ(ui().shown.size(), 1u) << statement;
        EXPECT_EQ(errorText().rfind("Bad adddelimiter data expression\r\n", 0), 0u) << statement;
        EXPECT_EQ(stored("Q"), "<,>abc<,>");
    }
}

}  // namespace
}  // namespace torvaline::testing
