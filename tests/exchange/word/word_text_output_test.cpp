/*
 * Runs the word exchange's text operations in command-file mode and compares the command lines
 * they leave, first in the session's buffer and then in OLE_External.tmp. StartWordExport or
 * InitWordForPrint opens the buffer with an Init line, text operations hold back or type runs, and
 * CloseWordDocument writes the block with its Close line to the file. Options and session values
 * must therefore be set before the session is started. The last test works without an engine: it
 * feeds each command line to the reader and expects the writer behind it to make the same line
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/session.h"
#include "exchange/word/word_exchange.h"
#include "foundation/config/system_options.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The text operations in command-file mode: what each call leaves in the session's buffer.
class WordCommandLinesTest : public testing::EngineTest {
protected:
    // The options must be in place before StartWordExport. With a font size of 12 the ordinary
    // text below is expected at 10.2, which is 0.85 of 12, and at 20.4 for size factor 2.
    void SetUp() override {
        EngineTest::SetUp();
        engine().systemOptions().UseVedUzazEdudevere = true;
        engine().systemOptions().FontSize = 12;
        word().StartWordExport();
    }
    WordExchange& word() { return engine().word(); }
    // The buffer's lines after "Init".
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        const std::string& buffer = word().commandFile().buffer();
        std::size_t at = 0;
        while (at < buffer.size()) {
            // Relies on each line ending in CRLF, which the + 2 steps over. With "Init\r\nAB\r\n"
            // the ends found are 4 and 8, and the loop stops at 10.
            const std::size_t end = buffer.find("\r\n", at);
            out.push_back(buffer.substr(at, end - at));
            at = end + 2;
        }
        // Drops the Init line. There must be at least one line, so a session has to be started
        // before lines() is called.
        out.erase(out.begin());
        return out;
    }
    std::string fileText() {
        // Binary mode keeps the CRLF pairs that the tests compare. A file that is not there reads
        // as an empty string.
        std::ifstream in(home() / "OLE_External.tmp", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The six lines of a full flush in their fixed order: the formatting comes first because it
// applies to the text typed after it. Tokens flush even when nothing is pending, which gives the
// same six lines with an empty text.
const std::vector<std::string> flushOf(const std::string& text, const std::string& size = "10.2",
                                       const std::string& bold = "False") {
    return {"SelectionFontBold:" + bold, "SelectionFontItalic:False",           "SelectionFontUnderline:0",
            "SelectionFontSize:" + size, "SelectionParagraphFormatalignment:0", "SelectionTypeText:" + text};
}

// Each row runs some calls in a fresh session and lists the exact lines expected after Init. In
// TypeWordText the numbers after the text are bold, italic, underline and the size factor, with -1
// for on.
TEST_F(WordCommandLinesTest, TheRunsAndTokensOfTheDocumentTextGiveTheirLines) {
    struct Case {
        const char* what;
        std::function<void(WordExchange&)> calls;
        std::vector<std::string> expected;
    };
    // The first list is taken by value, so appending to it leaves the caller's list alone.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"same-emphasis runs are typed as one text at the flush",
         [](WordExchange& w) {
             // Both runs have the emphasis already in force, so they only gather as pending text.
             // "olecatchup" forces the flush and is not typed itself.
             w.TypeWordText("I give ", 0, 0, 0, 1);
             w.TypeWordText("all my estate", 0, 0, 0, 1);
             w.TypeWordText("olecatchup", 0, 0, 0, 1);
         },
         flushOf("I give all my estate")},
        {"a change of emphasis types the pending text, then the new run",
         [](WordExchange& w) {
             // The plain run waits as pending text. The bold one forces it out with a full flush
             // and is then typed at once, with only its emphasis lines before it, since size and
             // alignment have just been written.
             w.TypeWordText("to ", 0, 0, 0, 1);
             w.TypeWordText("JOHN", -1, 0, 0, 1);
         },
         join(flushOf("to "), {"SelectionFontBold:True", "SelectionFontItalic:False", "SelectionFontUnderline:0",
                               "SelectionTypeText:JOHN"})},
        {"OLEWORDCR gives a paragraph mark and none of the words after it",
         [](WordExchange& w) { w.TypeWordText("OLEWORDCR and more", 0, 0, 0, 1); },
         join(flushOf(""), {"SelectionTypeParagraph"})},
        {"OLEWORDMD3 moves down three lines, OLEWORDMD alone none",
         [](WordExchange& w) {
             // The digits after the token are the count, and no digits count as 0. Each token
             // flushes first, hence the two empty texts. In the next row the digit after OLEWORDMR
             // is ignored.
             w.TypeWordText("OLEWORDMD3", 0, 0, 0, 1);
             w.TypeWordText("OLEWORDMD", 0, 0, 0, 1);
         },
         join(join(flushOf(""), {"SelectionMoveDown:3"}), join(flushOf(""), {"SelectionMoveDown:0"}))},
        {"OLEWORDMR moves one cell right", [](WordExchange& w) { w.TypeWordText("OLEWORDMR2", 0, 0, 0, 1); },
         join(flushOf(""), {"SelectionMoveright:"})},
        {"a one-blank run types nothing", [](WordExchange& w) { w.TypeWordText(" ", -1, 0, 0, 1); }, {}},
        {"underscores and grave accents are blanks, the section sign a dollar",
         [](WordExchange& w) {
             // The characters are replaced in the typed text, and the run stays pending until
             // "olecatchup" flushes it.
             w.TypeWordText("a_b`c\xA7", 0, 0, 0, 1);
             w.TypeWordText("olecatchup", 0, 0, 0, 1);
         },
         flushOf("a b c$")},
        {"--RULE-- leaves 79 underscores, typed at size 12",
         [](WordExchange& w) {
             // The rule replaces the pending text: "text" does not appear in any expected line,
             // and the one flush types the 79 underscores at 12, not at the usual 10.2.
             w.TypeWordText("text", 0, 0, 0, 1);
             w.TypeWordText("--RULE--", 0, 0, 0, 1);
             w.TypeWordText("olecatchup", 0, 0, 0, 1);
         },
         flushOf(std::string(79, '_'), "12")},
        {"Centre then a new run aligns it centred",
         [](WordExchange& w) {
             // The alignment is written at once and also remembered, so it appears again in the
             // flush for the title. As nothing was pending, the title's own lines include size and
             // alignment, unlike the run "JOHN" above.
             w.SetWordAlignment("Centre");
             w.TypeWordText("Title", -1, 0, 0, 1);
         },
         {"SelectionParagraphFormatalignment:1", "SelectionFontBold:True", "SelectionFontItalic:False",
          "SelectionFontUnderline:0", "SelectionFontSize:10.2", "SelectionParagraphFormatalignment:1",
          "SelectionTypeText:Title"}},
        {"tab 940 through ResetWordTabStop gives 50, with the tab typed",
         [](WordExchange& w) { w.ResetWordTabStop(940, -1); },
         {"SelectionParagraphFormatTabStopsClearAll:", "SelectionParagraphFormatTabStopsAdd:50",
          "SelectionTypeText:TAB"}},
        {"tab 1070 through AddWordTabStop gives 50; 1000 gives 46.7289719626168",
         [](WordExchange& w) {
             // The position is divided by 21.4: 1070 / 21.4 = 50, and 1000 / 21.4 =
             // 46.7289719626168 at 15 significant digits. Unlike ResetWordTabStop, this call keeps
             // the earlier stops and ends with a collapse of the selection.
             w.AddWordTabStop(1070);
             w.AddWordTabStop(1000);
         },
         {"SelectionParagraphFormatTabStopsAdd:50", "SelectionTypeText:TAB", "SelectionCollapseDirection:0",
          "SelectionParagraphFormatTabStopsAdd:46.7289719626168", "SelectionTypeText:TAB",
          "SelectionCollapseDirection:0"}},
        {"paragraph marks, then the paragraph format reset and the next tab stop's reset end",
         [](WordExchange& w) {
             // The paragraph call ends its marks with one clearing of the tab stops.
             // ResetWordParagraphFormat leaves a note that the next AddWordTabStop must first
             // write ResetRightIndent; the row above, without that reset, has no such line.
             w.TypeWordParagraphs(2);
             w.ResetWordParagraphFormat(250);
             w.AddWordTabStop(1070);
         },
         {"SelectionTypeParagraph:", "SelectionTypeParagraph:", "OLEWordSelectionParagraphFormatTabStopsClearAll:",
          "SelectionParagraphFormatRightIndent:300", "SelectionParagraphFormatLeftIndent:0",
          "SelectionParagraphFormatTabStopsClearAll:", "ResetRightIndent", "SelectionParagraphFormatTabStopsAdd:50",
          "SelectionTypeText:TAB", "SelectionCollapseDirection:0"}},
        {"indents and margins",
         [](WordExchange& w) {
             // These calls write their lines directly; with no text pending there is no flush
             // around them.
             w.IndentWordSelection();
             w.RemoveWordIndent();
             w.SetWordLeftMargin(79);
             w.SetWordRightMargin(79);
         },
         {"Indent:", "RemoveIndent:", "ActiveDocumentPageSetupLeftMargin:79", "ActiveDocumentPageSetupRightMargin:79"}},
        {"the centred cover title at size factor 2",
         [](WordExchange& w) { w.TypeWordCentredText("LAST_WILL", -1, 0, 0, 2); },
         {"SelectionFontBold:True", "SelectionFontItalic:False", "SelectionFontUnderline:0", "SelectionFontSize:20.4",
          "SelectionParagraphFormatalignment:1", "SelectionTypeText:LAST WILL"}},
    };
    for (const Case& c : cases) {
        // A fresh state keeps pending text, alignment and flags from leaking into the next row. It
        // also clears UseWordGenerator, so that is set again before the session starts.
        word().state = WordState{};
        word().state.UseWordGenerator = true;
        word().StartWordExport();
        c.calls(word());
        EXPECT_THAT(lines(), ElementsAreArray(c.expected)) << c.what;
    }
}

// These tokens change fields of the state that later runs are typed with: CTR sets alignment 1 and
// LFT sets it back to 0, while UDL turns underline on at the first call and off at the second.
TEST_F(WordCommandLinesTest, TokensThatOnlySetStateWriteNoLineAndTakeEffectLater) {
    word().TypeWordText("OLEWORDFS14", 0, 0, 0, 1);
    EXPECT_EQ(word().state.WordTokenFontSize, 14.0F) << "both digits kept";
    word().TypeWordText("OLEWORDCTR", 0, 0, 0, 1);
    EXPECT_EQ(word().state.WordAlignment, 1);
    word().TypeWordText("OLEWORDITL", 0, 0, 0, 1);
    word().TypeWordText("OLEWORDUDL", 0, 0, 0, 1);
    EXPECT_TRUE(word().state.WordItalicFlag);
    EXPECT_TRUE(word().state.WordUnderlineFlag);
    word().TypeWordText("OLEWORDUDL", 0, 0, 0, 1);
    EXPECT_FALSE(word().state.WordUnderlineFlag) << "the underline token toggles";
    word().TypeWordText("OLEWORDLFT", 0, 0, 0, 1);
    EXPECT_EQ(word().state.WordAlignment, 0);
    // Only movement and paragraph lines are ruled out here. A token can still bring a flush with
    // empty text, as OLEWORDITL does in the next test.
    for (const std::string& line : lines())
        EXPECT_FALSE(line.starts_with("SelectionMove") || line == "SelectionTypeParagraph") << line;
    // "oleword" in lower case is no token: the text is typed.
    word().TypeWordText("oleword", -1, 0, 0, 1);
    // The bold flag differs from the plain emphasis before it, so the word is typed at once and
    // its text is the last line.
    EXPECT_EQ(lines().back(), "SelectionTypeText:oleword");
}

// With ScriptWordOutput set, each flush names the font and uses size 11 in place of 10.2, and the
// template path goes into the Init2 line. "Clause" is typed with the emphasis passed in its call,
// italic off; " more" has the same emphasis, waits as pending text, and its flush takes the italic
// flag left by the token.
TEST_F(WordCommandLinesTest, LoadAndPrintRunsUseArialElevenAndTheScriptsEmphasisFlags) {
    // CloseWordDocument is called without a name below, so it builds one from these values: the
    // source path, the client reference, a dash and the product code give C:\data\SMITH01-wq1.doc.
    engine().sessions().ClientReference = "SMITH01";
    engine().session().ProductCode = "wq";
    engine().session().SourcePath = "C:\\data\\";
    word().state.ScriptWordOutput = true;
    word().state.WordTemplatePath = "templates\\will.rtf";
    word().InitWordForPrint();
    word().TypeWordText("OLEWORDITL", 0, 0, 0, 1);
    word().TypeWordText("Clause", -1, 0, 0, 1);
    word().TypeWordText(" more", -1, 0, 0, 1);
    word().TypeWordParagraphs(2);
    ASSERT_TRUE(word().CloseWordDocument());
    word().SetWordOutput(false);
    EXPECT_EQ(fileText(),
              "Init2:templates\\will.rtf\r\n"
              "SelectionFontBold:False\r\nSelectionFontItalic:False\r\nSelectionFontUnderline:0\r\n"
              "SelectionFontName:Arial\r\nSelectionFontSize:11\r\nSelectionParagraphFormatalignment:0\r\n"
              "SelectionTypeText:\r\n"
              "SelectionFontBold:True\r\nSelectionFontItalic:False\r\nSelectionFontUnderline:0\r\n"
              "SelectionFontName:Arial\r\nSelectionFontSize:11\r\nSelectionParagraphFormatalignment:0\r\n"
              "SelectionTypeText:Clause\r\n"
              "SelectionFontBold:True\r\nSelectionFontItalic:True\r\nSelectionFontUnderline:0\r\n"
              "SelectionFontName:Arial\r\nSelectionFontSize:11\r\nSelectionParagraphFormatalignment:0\r\n"
              "SelectionTypeText: more\r\n"
              "Close:C:\\data\\SMITH01-wq1.doc\r\n\r\n")
        << "a fresh file; no paragraph marks in LOAD AND PRINT; the italic flag reaches the flush";
}

// Unlike the LOAD AND PRINT run above, an export adds its block after those already in the file.
// Each block ends with its Close line and a blank line.
TEST_F(WordCommandLinesTest, EachExportSessionAppendsOneBlockEndingWithTheChosenPath) {
    for (const std::string name : {"C:\\export\\one.doc", "C:\\export\\two.doc"}) {
        word().StartWordExport();
        word().TypeWordText("Will", -1, 0, 0, 1);
        word().TypeWordParagraphs(1);
        ASSERT_TRUE(word().CloseWordDocument(name));
    }
    // The same block is expected twice, so nothing may carry over between sessions: the second
    // "Will" writes all its formatting lines again, though the first ended in the same bold.
    const std::string block =
        "Init\r\n"
        "SelectionFontBold:True\r\nSelectionFontItalic:False\r\nSelectionFontUnderline:0\r\n"
        "SelectionFontSize:10.2\r\nSelectionParagraphFormatalignment:0\r\nSelectionTypeText:Will\r\n"
        "SelectionTypeParagraph:\r\nOLEWordSelectionParagraphFormatTabStopsClearAll:\r\n";
    EXPECT_EQ(fileText(), block + "Close:C:\\export\\one.doc\r\n\r\n" + block + "Close:C:\\export\\two.doc\r\n\r\n");
}

TEST_F(WordCommandLinesTest, AnUnwritableCommandFileIsReportedAndNothingClaimsSuccess) {
    // A folder in the file's place makes the write fail for every user, which removing write
    // permission would not do for an administrator.
    std::filesystem::create_directory(home() / "OLE_External.tmp");
    word().TypeWordText("Will", -1, 0, 0, 1);
    EXPECT_FALSE(word().CloseWordDocument("C:\\export\\one.doc"));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Export Error");
}

// The path follows the token directly. Both seals exist, so the second is refused for its folder
// alone, and the third shows that a path starting in the image folder is judged by where it leads
// after "..".
TEST_F(WordCommandLinesTest, ThePictureTokenInsertsOnlyFilesOfTheImageFolders) {
    engine().session().NewDataPath = "C:\\kb\\";
    writeFile("kb/seal.png", "png");
    writeFile("elsewhere/seal.png", "png");
    word().TypeWordText("OLEWORDBMPC:\\kb\\seal.png", 0, 0, 0, 1);
    word().TypeWordText("OLEWORDBMPC:\\elsewhere\\seal.png", 0, 0, 0, 1);
    word().TypeWordText("OLEWORDBMPC:\\kb\\..\\elsewhere\\seal.png", 0, 0, 0, 1);
    std::vector<std::string> pictures;
    for (const std::string& line : lines())
        if (line.starts_with("SelectionInlineShapesAddPicture:")) pictures.push_back(line);
    EXPECT_THAT(pictures, ElementsAre("SelectionInlineShapesAddPicture:C:\\kb\\seal.png"));
    EXPECT_EQ(word().log.size(), 2u) << "each refused picture is logged";
}

// Guards the agreement between the side that writes command lines and the side that reads them. A
// line missing on either side, or written in another form, shows up as a refused line or a
// different buffer.
TEST(WordCommandLineReading, EveryLineTheWriterMakesIsReadBackToTheSameLine) {
    testing::TempFolder folder;
    WordCommandFile written(folder.path() / "a.tmp");
    // The sink turns the reader's calls back into lines in the buffer of "written", so the round
    // trip needs no document.
    CommandLineSink writer(written);
    // Near twins stand here on purpose: the paragraph mark with and without its colon, and the two
    // ways of clearing tab stops. Each must come back in its own form.
    const std::vector<std::string> vocabulary = {"Init",
                                                 "Init2:C:\\t\\will.rtf",
                                                 "SelectionFontBold:True",
                                                 "SelectionFontItalic:False",
                                                 "SelectionFontUnderline:1",
                                                 "SelectionFontName:Arial",
                                                 "SelectionFontSize:10.2",
                                                 "SelectionParagraphFormatalignment:3",
                                                 "SelectionTypeText:words",
                                                 "SelectionTypeText:TAB",
                                                 "SelectionInlineShapesAddPicture:C:\\kb\\a.png",
                                                 "SelectionTypeParagraph",
                                                 "SelectionMoveDown:3",
                                                 "SelectionMoveright:",
                                                 "SelectionTypeParagraph:",
                                                 "OLEWordSelectionParagraphFormatTabStopsClearAll:",
                                                 "SelectionParagraphFormatRightIndent:300",
                                                 "SelectionParagraphFormatLeftIndent:0",
                                                 "SelectionParagraphFormatTabStopsClearAll:",
                                                 "ResetRightIndent",
                                                 "Indent:",
                                                 "RemoveIndent:",
                                                 "SelectionParagraphFormatTabStopsAdd:46.7289719626168",
                                                 "SelectionCollapseDirection:0",
                                                 "ActiveDocumentPageSetupLeftMargin:79",
                                                 "ActiveDocumentPageSetupRightMargin:79",
                                                 "Close:C:\\d\\x.doc"};
    std::string expected;
    for (const std::string& line : vocabulary) {
        EXPECT_TRUE(ApplyWordCommandLine(writer, line)) << line;
        // Either Init line starts the buffer anew, so the expected text starts again with it.
        // After the second entry only the Init2 line is left.
        if (line.starts_with("Init")) expected.clear();
        expected += line + "\r\n";
    }
    EXPECT_EQ(written.buffer(), expected);
    // Comes after the buffer comparison, so whatever the refused line does cannot disturb that
    // result.
    EXPECT_FALSE(ApplyWordCommandLine(writer, "SelectionFontbold:True")) << "words are case-sensitive";
}

}  // namespace
}  // namespace torvaline
