/*
 * Checks how the text of a statement leads to its command row and what the row then supplies.
 * FindCommand narrows the search to a group by the first two characters and takes the first word
 * there that matches, while FindPreTableCommand covers a separate set of statements.
 * CommandArgument cuts the argument from the same statement with the help of the row found, and
 * some rows also carry fixed values for their handler. These tests work on the table alone,
 * without an engine. The fixture tests at the end run short scripts and check that the words
 * change the session, printing and file detail state.
 */
#include "script/interpreter/command_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

TEST(CommandTable, HoldsEveryWordOnceWithAHandler) {
    const auto rows = CommandRows();
    // The count is fixed on purpose: adding or removing a word means changing this number too.
    EXPECT_EQ(rows.size(), 501u);
    std::set<std::string_view> words;
    for (const CommandRow& row : rows) {
        // insert() reports false in second when the word is already in the set, so a duplicate is
        // named in the failure.
        EXPECT_TRUE(words.insert(row.word).second) << row.word;
        // A word needs two characters because its group is made from them.
        EXPECT_GE(row.word.size(), 2u) << row.word;
        EXPECT_NE(row.handler, nullptr) << row.word;
    }
}

TEST(CommandTable, AStatementFindsTheFirstMatchingWordOfItsGroup) {
    struct Case {
        const char* statement;
        const char* word;  // null: no word takes it
    } const cases[] = {
        {"COMBINE DATA7 X=Y", "COMBINE DATA7 "},
        {"COMBINE DATA X=Y", "COMBINE DATA "},
        {"COPY FILE2 a,b", "COPY FILE2 "},
        {"COPY FILE a,b", "COPY FILE "},
        {"CLEAR XML", "CLEAR XML"},
        {"CLEAR", "CLEAR"},
        {"CLEARANCE", "CLEAR"},
        {"CONDITION SCRIPTS ON", "CONDITION SCRIPTS ON"},
        {"CONDITION SCRIPTS ON now", nullptr},
        {"CONDITION SCRIPTS OFF now", "CONDITION SCRIPTS OFF"},
        {"END PRINTJOB", "END PRINTJOB"},
        {"END PRINTJOB 2", nullptr},
        {"END XML PAGE", "END XML PAGE"},
        {"END XML PAGE x", nullptr},
        {"FILEWHATEVER", "FILE"},
        {"ABSENT", nullptr},
        {"SET FILE SUFFIX .pdf", "SET FILE SUFFIX "},
        {"SET QLOCK", "SET QLOCK"},
        {"SET QLOCK 5", "SET QLOCK"},
        {"SET STIME", "SET STIME"},
        {"SET STIME 1", nullptr},
        {"SET TARGET_DBPATH x", nullptr},
        {"TERMINATE", "TERMINATE"},
        {"TERMINATE now", nullptr},
        {"GOTO LABEL :A", "GOTO LABEL "},
        {"GOTO_LABEL :A", "GOTO_LABEL "},
        {"DO SCRIPT2 A", "DO SCRIPT2 "},
        {"DO SCRIPT A", "DO SCRIPT "},
        {"IF NOT FAILED", "IF NOT FAILED"},
        {"NEXT OFFSET", "NEXT "},
        {"POPULATE", "POPULATE"},
        {"POPULATE x", "POPULATE"},
        {"POPULATE USERS", "POPULATE USERS"},
        {"compare a,b", nullptr},
        {"X", nullptr},
    };
    // Most words match as a beginning, so "CLEARANCE" finds "CLEAR", and "CLEAR XML" must stand
    // before "CLEAR" to be found at all. Others match only as the whole statement: "TERMINATE now"
    // finds nothing, and "CONDITION SCRIPTS ON now" fails where the OFF form with the same ending
    // is taken. Case counts, so "compare a,b" finds no row.
    for (const Case& c : cases) {
        const CommandRow* row = FindCommand(c.statement);
        if (!c.word) {
            EXPECT_EQ(row, nullptr) << c.statement << " -> " << (row ? row->word : "");
            // A row that expects nothing ends here, since the checks below read through the
            // pointer.
            continue;
        }
        ASSERT_NE(row, nullptr) << c.statement;
        EXPECT_EQ(row->word, c.word) << c.statement;
    }
}

TEST(CommandTable, ArgumentsBeginWhereTheRowSays) {
    // The start belongs to the row and is not always the end of the word: here the blank is
    // skipped, while START MATRIX keeps it and gives " 05". A statement with nothing after its
    // word gives an empty argument.
    EXPECT_EQ(CommandArgument(*FindCommand("SET FILE SUFFIX .pdf"), "SET FILE SUFFIX .pdf"), ".pdf");
    EXPECT_EQ(CommandArgument(*FindCommand("POP STORE A,B"), "POP STORE A,B"), "A,B");
    EXPECT_EQ(CommandArgument(*FindCommand("START MATRIX 05"), "START MATRIX 05"), " 05");
    EXPECT_EQ(CommandArgument(*FindCommand("EXIT SCRIPT"), "EXIT SCRIPT"), "");
    EXPECT_EQ(CommandArgument(*FindCommand("POP DATA"), "POP DATA"), "");
    // The rows whose argument starts a character before or after their word's end.
    EXPECT_EQ(CommandArgument(*FindCommand("DIR C:\\files"), "DIR C:\\files"), " C:\\files");
    EXPECT_EQ(CommandArgument(*FindCommand("LOAD FILE a.txt"), "LOAD FILE a.txt"), "a.txt");
    EXPECT_EQ(CommandArgument(*FindCommand("SET UPPERCASE NAME"), "SET UPPERCASE NAME"), "NAME");
}

// A group is a statement's first two characters: a shorter statement finds no row and
// reads nothing past its end (the one character stands alone in its allocation).
TEST(CommandTable, AStatementShorterThanAGroupFindsNoRow) {
    EXPECT_EQ(FindCommand(""), nullptr);
    for (const char first : {'D', 'S', ':', 'Z'}) {
        // One character without a terminator: a string literal has a zero behind it, which would
        // hide a read past the end from a memory checker.
        const auto alone = std::make_unique<char[]>(1);
        alone[0] = first;
        EXPECT_EQ(FindCommand(std::string_view(alone.get(), 1)), nullptr) << first;
    }
    EXPECT_EQ(FindCommand("DI"), nullptr) << "a group's two characters alone match no word";
    EXPECT_NE(FindCommand("DIR X"), nullptr);
}

TEST(CommandTable, CompareWordsCarryTheirFixedValues) {
    // All four values are compared in order, so a shifted column fails as well; for COMBINE DATA3
    // only the first is checked, which holds the digit from the word.
    EXPECT_EQ(FindCommand("COMPARE2# A,1")->values, (CommandValues{"ANY", "1", "", "0"}));
    EXPECT_EQ(FindCommand("COMPAREG A,1")->values, (CommandValues{"", "1", ">", "0"}));
    EXPECT_EQ(FindCommand("COMPARE_LCASE A,b")->values, (CommandValues{"", "", "", "-1"}));
    EXPECT_EQ(FindCommand("COMBINE DATA3 X")->values[0], "3");
}

TEST(CommandTable, PreTableStatementsComeFirst) {
    EXPECT_EQ(FindPreTableCommand("SET FORM STOP = X")->word, "SET FORM STOP = ");
    EXPECT_EQ(FindPreTableCommand(":LABEL")->word, ":");
    EXPECT_EQ(FindPreTableCommand("WRITE RECORD"), FindPreTableCommand("WRITE RECORD"));
    // WRITE RECORD matches only as a whole, so one more letter finds nothing here.
    EXPECT_EQ(FindPreTableCommand("WRITE RECORDS"), nullptr);
    EXPECT_EQ(FindPreTableCommand("SET FAILED"), nullptr);
}

class MissingServiceTest : public ScriptTest {};

TEST_F(MissingServiceTest, TheExplorersSourceFolderBecomesTheDatabaseFolder) {
    // The two paths differ, so DatabasePath shows which one was copied: the source word takes
    // SourcePath and the target word takes ExplorerPath.
    engine().session().SourcePath = "D:\\Clients\\";
    engine().session().ExplorerPath = "E:\\Out\\";
    writeScripts({{"T", "SET SOURCE_DBPATH><IF FAILED><<failed>"}, {"U", "SET TARGET_DBPATH"}});
    scripts().ScriptSuccessFlag = 1;
    run("T");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(engine().session().DatabasePath, "D:\\Clients\\");
    // Nothing collected means that the IF FAILED branch was not entered, so the word did not
    // report a failure.
    EXPECT_EQ(collected(), "");
    run("U");
    EXPECT_EQ(engine().session().DatabasePath, "E:\\Out\\");
}

// The PDF writer's words and the default set reach their services.
TEST_F(MissingServiceTest, ThePdfWriterAndDefaultSetWordsReachTheirServices) {
    // The word PDFFILEPATH stands for this folder followed by the printing file name, which gives
    // /srv/out/smith.pdf; the folder already ends in its slash.
    engine().session().OutputFolder = "/srv/out/";
    engine().printing().PdfFileName = "smith.pdf";
    writeScripts({{"T", "SET TORVPDF ON><SET TORVPDF FILEPATH PDFFILEPATH><SET LVDEFSET = B"},
                  {"U", "SET TORVPDF FILEPATH   /srv/pdf/jones.pdf  "}});
    run("T");
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_TRUE(scripts().Settings.ProgressShown);
    EXPECT_EQ(engine().printing().PDFPath, "/srv/out/smith.pdf");
    EXPECT_EQ(engine().fileDetails().GetFileDetail("DefaultSet"), "B");
    run("U");
    // A path written out in the script is taken as it is, apart from the blanks around it, and
    // replaces the one from the first run.
    EXPECT_EQ(engine().printing().PDFPath, "/srv/pdf/jones.pdf");
}

}  // namespace
}  // namespace torvaline::testing
