// Documents of the sample will's print list built and printed by script commands, the PDF
// file's name and folders, and the move of a produced PDF to its final name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include "app/sample_will.h"
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/printing/page_writers.h"
#include "printing/pages/page_state.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/command_test_support.h"
#include "script/commands/files/document_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/control/answer_lists.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

// A file that cannot be opened reads as an empty string, so comparing two files proves nothing
// unless one is known to exist.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fixture with the sample will drafted and a PDF printer chosen. Printers and page writers only
// record what they are given, so the tests read jobs and file names from them. The interview's
// name, smith.wq1, is what the moved files are later named after.
class ScriptDocumentCommandsTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        engine().session().CurrentFileName = "smith.wq1";
        ASSERT_TRUE(printing().ChoosePrinter("TorvalinePDF"));
    }
    Printing& printing() { return engine().printing(); }
    HeadlessPrinters& printers() { return *printing().headlessPrinters(); }
    RecordingPageWriters& writers() { return *printing().recordingWriters(); }
    PdfFileState& files() { return engine().scripts().PdfFiles; }
    // One statement run as the interpreter runs it, without "$" references.
    void statement(const std::string& line) { testing::RunStatement(engine(), line); }
    // Page count of the document laid out last, rounded up: at 50 lines a page, 100 lines give 2
    // and 101 give 3. It must be read before another document replaces the layout.
    int pages() {
        DocumentLayout& layout = engine().layout();
        return (layout.LastPageLine() + layout.LinesPerPage() - 1) / layout.LinesPerPage();
    }
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
};

TEST_F(ScriptDocumentCommandsTest, AnUnknownCodeOrAMissingCommaPrintsNothing) {
    // A code that is not listed is passed over in silence, while a statement without its comma is
    // a script error with a message.
    statement("CREATE DOCUMENT NOSUCH,PDF");
    EXPECT_TRUE(ui().shown.empty());
    statement("CREATE DOCUMENT WILL");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_EQ(ui().shown[0].prompt, "Bad parameter setting for CREATE DOCUMENT");
    // Another output builds the document and prints nothing.
    statement("CREATE DOCUMENT WILL,SCREEN");
    // Output can leave by the printer or by the page writer, so both must be empty before it can
    // be said that nothing was printed.
    EXPECT_TRUE(printers().sent.empty());
    EXPECT_TRUE(writers().opened.empty());
    EXPECT_GT(engine().layout().LastPageLine(), 0);
}

TEST_F(ScriptDocumentCommandsTest, ADraftCodePrintsWithTheDraftMarkAndWritesItsPageCount) {
    // The ending -D asks for a draft of the same document. The page count goes to -DOCPGS with the
    // leading mark, and the job is closed when the statement ends.
    statement("CREATE DOCUMENT WILL-D,PDF");
    ASSERT_EQ(printers().sent.size(), 1u);
    EXPECT_EQ(printers().sent[0].printer, "TorvalinePDF");
    EXPECT_EQ(printers().sent[0].lastPage, pages());
    EXPECT_TRUE(printing().painter().DraftCopy);
    EXPECT_EQ(stored("-DOCPGS"), ">*" + std::to_string(pages()));
    EXPECT_EQ(printing().PrintingActive(), 0);
    // The draft mark must not outlast its document, or the next ordinary copy would carry it.
    statement("CREATE DOCUMENT WILL,PDF");
    EXPECT_FALSE(printing().painter().DraftCopy);
}

TEST_F(ScriptDocumentCommandsTest, TwoDocumentsOfASpooledJobMakeOneJob) {
    // From here each document is added to one open job, named after the first of them. Nothing
    // reaches the printer until END PRINTJOB.
    statement("SPOOL PRINTJOB");
    statement("CREATE DOCUMENT WILL,PDF");
    statement("CREATE DOCUMENT WILL-C,PDF");
    EXPECT_TRUE(printers().sent.empty());
    EXPECT_EQ(files().SpoolJobName, "WILL");
    statement("END PRINTJOB");
    ASSERT_EQ(printers().sent.size(), 1u);
    // pages() knows only the second document, but both are copies of the same will, so twice its
    // count is the whole job.
    EXPECT_EQ(printers().sent[0].lastPage, 2 * pages());
    EXPECT_FALSE(engine().scripts().Settings.SpoolPrintJob);
}

TEST_F(ScriptDocumentCommandsTest, TheQuestionnaireEndsItsJobOrGoesOnInASpooledOne) {
    ASSERT_GT(engine().session().QuestionCount, 1);
    // Set beforehand to stand for a value left over from earlier printing; outside a spooled job
    // the statement has to clear it and end its own job.
    printing().KeepJobOpen = true;
    statement("CREATE DOCUMENT QUEST,PDF");
    ASSERT_EQ(printers().sent.size(), 1u) << "the questionnaire's own job";
    EXPECT_EQ(printing().pages().PrintQuestionTo, engine().session().QuestionCount);
    EXPECT_FALSE(printing().KeepJobOpen) << "cleared outside a spooled job";
    EXPECT_EQ(printing().PrintingActive(), 0);
    // Kept now, because the spooled job below is checked against this count plus the will's.
    const int questionnairePages = printers().sent[0].lastPage;
    statement("SPOOL PRINTJOB");
    printing().KeepJobOpen = true;
    statement("CREATE DOCUMENT QUEST,PDF");
    statement("CREATE DOCUMENT WILL,PDF");
    EXPECT_TRUE(printing().KeepJobOpen) << "kept while the job is spooled";
    // The spooled questionnaire and will are both finished here, yet the only job sent is still
    // the first one.
    EXPECT_EQ(printers().sent.size(), 1u);
    statement("END PRINTJOB");
    ASSERT_EQ(printers().sent.size(), 2u);
    EXPECT_EQ(printers().sent[1].lastPage, questionnairePages + pages()) << "the will starts on a page of its own";
}

TEST_F(ScriptDocumentCommandsTest, EditionA3PrintsTheQuestionnaireUpToItsPrintQuestion) {
    const int count = engine().session().QuestionCount;
    // With more than three questions, stopping at the third can be told from printing to the last.
    ASSERT_GT(count, 3);
    std::string& entries = engine().flow().QuestionEntries;
    const std::string edition = engine().session().CompanyCode;
    engine().session().CompanyCode = "a3";
    statement("CREATE DOCUMENT QUEST,SCREEN");
    EXPECT_EQ(printing().pages().PrintQuestionTo, count) << "no print question: to the last";
    // Each question takes 14 characters in the entries, so offset 2 * 14 = 28 is where the third
    // one starts. Writing PR there makes it the print question, hence the expected 3.
    entries.replace(2 * 14, 2, "PR");
    statement("CREATE DOCUMENT QUEST,SCREEN");
    EXPECT_EQ(printing().pages().PrintQuestionTo, 3);
    // The PR entry stays in place, so the return to the full count comes from the edition alone.
    engine().session().CompanyCode = edition;
    statement("CREATE DOCUMENT QUEST,SCREEN");
    EXPECT_EQ(printing().pages().PrintQuestionTo, count) << "other editions print every question";
}

TEST_F(ScriptDocumentCommandsTest, ANamedPdfFileGoesToTheExportFolderThroughThePdfWriter) {
    statement("SET EXPORT DIRECTORY = pdf\\web");
    // A file name set beforehand sends the output to the PDF writer in place of the printer. The
    // spooled job makes both documents one file.
    statement("SET PDF FILENAME = letter");
    statement("SPOOL PRINTJOB");
    statement("CREATE DOCUMENT WILL,PDF");
    statement("CREATE DOCUMENT WILL-C,PDF");
    statement("END PRINTJOB");
    EXPECT_TRUE(printers().sent.empty());
    ASSERT_EQ(writers().opened.size(), 1u);
    // The writer is opened on the name with .part added, so a half-written document never stands
    // under the final name.
    EXPECT_EQ(writers().opened[0].file, home() / "pdf" / "web" / "letter.pdf.part");
    EXPECT_FALSE(printing().output().PdfExportActive);
}

TEST_F(ScriptDocumentCommandsTest, PrintDocumentReportsWhetherTheCodeWasListed) {
    // Set to success first, so the 0 below must come from the statement and not from an earlier
    // state.
    engine().scripts().ScriptSuccessFlag = 1;
    statement("PRINT DOCUMENT NOSUCH");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 0);
    EXPECT_TRUE(printers().sent.empty());
    statement("PRINT DOCUMENT WILL");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    EXPECT_EQ(printers().sent.size(), 1u);
}

TEST_F(ScriptDocumentCommandsTest, PdfNamesAndFoldersTakeTheirEndings) {
    // A bare folder name is placed under C:\, while a drive or a share is kept as given. The
    // closing backslash is added only where it is missing, since later code joins file names
    // straight on.
    const struct {
        const char* line;
        std::string PdfFileState::*folder;
        const char* expected;
    } cases[] = {
        {"SET EXPORT DIRECTORY = out", &PdfFileState::ExportFolder, "C:\\out\\"},
        {"SET EXPORT DIRECTORY = D:\\Export\\", &PdfFileState::ExportFolder, "D:\\Export\\"},
        {"SET EXPORT DIRECTORY = \\\\server\\pdf", &PdfFileState::ExportFolder, "\\\\server\\pdf\\"},
    };
    for (const auto& c : cases) {
        statement(c.line);
        EXPECT_EQ(files().*c.folder, c.expected) << c.line;
    }
    statement("SET PDF DIRECTORY = out");
    EXPECT_EQ(engine().session().PdfDirectory, "C:\\out\\");
    // The ending is added only when there is none, and the check ignores case: letter.PDF stays as
    // it is and does not become letter.PDF.pdf.
    for (const auto& [line, name] : {std::pair{"SET PDF FILENAME = letter", "letter.pdf"},
                                     std::pair{"SET PDF FILENAME = letter.PDF", "letter.PDF"}}) {
        statement(line);
        EXPECT_EQ(printing().PdfFileName, name);
    }
    // Each call moves the offset on by one, so two calls give 2. The reset returns it to 0 and
    // leaves the page table with 500 entries, not empty.
    statement("SET PDF PAGE OFFSET");
    statement("SET PDF PAGE OFFSET");
    EXPECT_EQ(files().PdfPageOffset, 2);
    statement("RESET PDF PAGES");
    EXPECT_EQ(files().PdfPageOffset, 0);
    EXPECT_EQ(files().PdfPageTables[2].size(), 500u);
}

TEST_F(ScriptDocumentCommandsTest, AClientNameFromTheStoreLosesItsSeparators) {
    // A name typed by the user reaches the file name through the script. Its slashes and all but
    // one of the dots before etc are gone, so it can only name a file inside the export folder.
    engine().store().Write("ANSIN12", ">*../../etc/Smith");
    engine().scripts().RunScript("MAKPDF", "NO MESSAGE");
    EXPECT_EQ(printing().PdfFileName, ".etcSmith Will.pdf");
    EXPECT_EQ(files().ExportFolder, "C:\\pdf\\web\\");
}

TEST_F(ScriptDocumentCommandsTest, TheSamplesFilingScriptSavesKeepsACopyAndFilesTheWillsPdf) {
    engine().session().PdfDirectory = "C:\\pdf\\";
    engine().store().Write("ANSIN12", ">*John Smith");
    // The order matters: MAKPDF sets the file name and export folder, the PDF is then put there by
    // hand because the recording writers leave no file, and FILING picks it up.
    engine().scripts().RunScript("MAKPDF", "NO MESSAGE");
    writeFile("pdf/web/John Smith Will.pdf", "%PDF-1.4 will");  // what the PDF writer leaves
    engine().scripts().RunScript("FILING", "NO MESSAGE");
    // Read after the script, so the checks use the name the interview has once it is saved. The
    // existence check that follows keeps the comparison from passing on two missing files.
    const std::string name = engine().session().CurrentFileName;
    ASSERT_TRUE(std::filesystem::exists(home() / "files" / name)) << name;

    EXPECT_EQ(FileText(home() / "backup" / "files" / name), FileText(home() / "files" / name))
        << "the copy keeps its folder";
    EXPECT_EQ(FileText(home() / "pdf" / "smith_will_wq1.pdf"), "%PDF-1.4 will");
    // The PDF is moved and not copied, so its first name must be gone.
    EXPECT_FALSE(std::filesystem::exists(home() / "pdf" / "web" / "John Smith Will.pdf"));
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().prompt;
}

// Fixture for moving a finished PDF from the export folder pdf\web to the folder above it. The
// will is printed in SetUp, so the naming rule has a document to name the file after.
class ScriptMovePdfTest : public ScriptDocumentCommandsTest {
protected:
    void SetUp() override {
        ScriptDocumentCommandsTest::SetUp();
        engine().session().PdfDirectory = "C:\\pdf\\";
        statement("SET EXPORT DIRECTORY = pdf\\web");
        statement("SET PDF FILENAME = made");
        statement("CREATE DOCUMENT WILL,PDF");
    }
    // Puts the PDF where the printed document would have left it. Kept out of SetUp so that a test
    // can leave the source missing.
    void produce(const std::string& bytes) { writeFile("pdf/web/made.pdf", bytes); }
};

TEST_F(ScriptMovePdfTest, TheDefaultRuleNamesTheFileAfterTheInterviewAndTheDocument) {
    produce("%PDF-1.4 will");
    statement("MOVE_PDF");
    // The name joins the interview's stem, the document code in lower case and the interview's
    // extension: smith.wq1 and WILL give smith_will_wq1.pdf.
    EXPECT_EQ(FileText(home() / "pdf" / "smith_will_wq1.pdf"), "%PDF-1.4 will");
    EXPECT_FALSE(std::filesystem::exists(home() / "pdf" / "web" / "made.pdf"));
    // The new path is handed on twice, in the script state and in the store under CURPDFNM, where
    // later statements can use it.
    EXPECT_EQ(files().LastMovedPdfPath, "C:\\pdf\\smith_will_wq1.pdf");
    EXPECT_THAT(engine().store().Look("CURPDFNM"), ::testing::HasSubstr("smith_will_wq1.pdf"));
}

TEST_F(ScriptMovePdfTest, EditionE1WithoutAReferenceIsNoReference) {
    // This edition names the file after the reference in TMPSTREF instead of the interview. The
    // slash cannot stand in a file name, so R/42 becomes R42.
    engine().session().CompanyCode = "e1";
    EXPECT_EQ(MovedPdfName(engine(), ""), "NoReference.pdf");
    engine().store().Write("TMPSTREF", ">*R/42");
    EXPECT_EQ(MovedPdfName(engine(), ""), "R42.pdf");
}

TEST_F(ScriptMovePdfTest, IntoTheExportFolderItselfNothingMoves) {
    produce("%PDF-1.4 will");
    // The target now equals the export folder, and that alone stops the move although the file
    // would have got another name. The source has to stay where it is.
    engine().session().PdfDirectory = "C:\\pdf\\web\\";
    statement("MOVE_PDF");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Move Error");
    EXPECT_EQ(ui().shown[0].prompt, "Source and Destination paths are the same\r\nUnable to move files");
    EXPECT_TRUE(std::filesystem::exists(home() / "pdf" / "web" / "made.pdf"));
}

TEST_F(ScriptMovePdfTest, AMissingSourceFailsAndKeepsTheOldTarget) {
    // No source is produced here, but a file of the target's name exists. The move has to fail
    // before it touches that file, or the old copy would be lost with nothing to replace it.
    writeFile("pdf/smith_will_wq1.pdf", "old copy");
    statement("MOVE_PDF");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Move Error");
    EXPECT_EQ(FileText(home() / "pdf" / "smith_will_wq1.pdf"), "old copy");
    EXPECT_TRUE(files().LastMovedPdfPath.empty());
}

TEST_F(ScriptMovePdfTest, APrintFileMovesIntoTheProductsFolderKeepingItsExtension) {
    // Each product's folder is set alike, so the test does not depend on which product the will
    // belongs to.
    for (std::string& folder : engine().company().ProductSourcePaths) folder = "C:\\wills";
    engine().session().SourcePath = "C:\\wills\\";
    writeFile("print/out.ps", "%!PS will");
    writeFile("wills/.keep", "");
    // The naming rule is the one used for PDFs, but the extension comes from the moved file:
    // out.ps becomes smith_will_wq1.ps.
    statement("MOVE PSFILE out.ps,C:\\print");
    EXPECT_EQ(FileText(home() / "wills" / "smith_will_wq1.ps"), "%!PS will");
    EXPECT_FALSE(std::filesystem::exists(home() / "print" / "out.ps"));
    EXPECT_EQ(files().LastMovedPrintFilePath, "C:\\wills\\smith_will_wq1.ps");
    // A missing print file fails and costs no file.
    statement("MOVE PSFILE gone.ps,C:\\print");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);
    // The path of the earlier move is cleared on failure, so a script cannot take the old file for
    // the result of this statement.
    EXPECT_TRUE(files().LastMovedPrintFilePath.empty());
    EXPECT_EQ(FileText(home() / "wills" / "smith_will_wq1.ps"), "%!PS will");
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

// Fixture for the file statements, which need no drafted will; the tests write their own files
// under the home folder.
class ScriptFileCommandsTest : public testing::SampleEditionTest {
protected:
    void statement(const std::string& line) { testing::RunStatement(engine(), line); }
    // Both flags are compared, because a failure has to set one and also clear the success left by
    // an earlier statement.
    bool failed() { return engine().scripts().ScriptFailedFlag == 1 && engine().scripts().ScriptSuccessFlag == 0; }
};

TEST_F(ScriptFileCommandsTest, CopyFileGoesThroughTheDriveMappingAndNeverCostsTheTarget) {
    // Drive D is mapped to a folder on the host, so D:\Backup lands in backup-drive/Backup. The
    // target is taken as a folder and the file keeps its name in it.
    engine().paths().setDriveFolder('D', home() / "backup-drive");
    writeFile("client.wq1", "HD client");
    statement("COPY FILE client.wq1,D:\\Backup");
    EXPECT_EQ(FileText(home() / "backup-drive" / "Backup" / "client.wq1"), "HD client");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);

    writeFile("backup-drive/Backup/other.wq1", "old copy");
    // The source does not exist while the target does. The failed copy must leave the old target's
    // contents alone.
    statement("COPY FILE other.wq1,D:\\Backup");
    EXPECT_TRUE(failed());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error");
    EXPECT_EQ(ui().shown[0].prompt, "Unable to copy file ");
    EXPECT_EQ(FileText(home() / "backup-drive" / "Backup" / "other.wq1"), "old copy");
}

TEST_F(ScriptFileCommandsTest, MoveFileMovesInterviewFilesOnly) {
    writeFile("client.wq1", "HD client");
    writeFile("notes.txt", "plain notes");
    // The target folder is made on the way, and the source is gone afterwards.
    statement("MOVE FILE client.wq1,files\\moved");
    EXPECT_EQ(FileText(home() / "files" / "moved" / "client.wq1"), "HD client");
    EXPECT_FALSE(std::filesystem::exists(home() / "client.wq1"));
    // A text file is refused and stays in place. The message list is checked for content first,
    // because back() on an empty list is undefined.
    statement("MOVE FILE notes.txt,files\\moved");
    EXPECT_TRUE(failed());
    EXPECT_TRUE(std::filesystem::exists(home() / "notes.txt"));
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_THAT(ui().shown.back().prompt, ::testing::HasSubstr("File move failed to move"));
}

TEST_F(ScriptFileCommandsTest, KillFileTakesUnansweredMarkersAsUnderscoresAndKillNeedsAFolder) {
    writeFile("data/smith__.tmp", "x");
    // The unanswered marker between smith and the ending stands for two underscores, so the
    // statement deletes smith__.tmp. Deleting a file that is not there shows no message.
    statement("KILL FILE data\\smith?........?.tmp");
    EXPECT_FALSE(std::filesystem::exists(home() / "data" / "smith__.tmp"));
    statement("KILL FILE data\\missing.tmp");
    EXPECT_TRUE(ui().shown.empty());

    writeFile("files/list/a.txt", "a");
    writeFile("files/list/b.dat", "b");
    statement("KILL *.txt");  // no file-list folder yet: nothing
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "list" / "a.txt"));
    // KILL with a pattern works inside this folder only. The same statement did nothing before it
    // was set, and now removes a.txt but not b.dat, which the pattern does not match.
    statement("SET FILEPATH C:\\files\\list");
    statement("KILL *.txt");
    EXPECT_FALSE(std::filesystem::exists(home() / "files" / "list" / "a.txt"));
    EXPECT_TRUE(std::filesystem::exists(home() / "files" / "list" / "b.dat"));
}

TEST_F(ScriptFileCommandsTest, FoldersLinesAndIniValues) {
    statement("CREATE DIRECTORY files,made");
    EXPECT_TRUE(std::filesystem::is_directory(home() / "files" / "made"));
    // The same folder a second time is a failure with a message, not a silent success.
    statement("CREATE DIRECTORY files,made");
    EXPECT_TRUE(failed());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].prompt, "Unable to create directory");

    // Blanks are taken out of the file's name but kept in the text, and the line gets its CR LF.
    statement("WRITE TO FILE files\\my notes.txt,a line with blanks");
    EXPECT_EQ(FileText(home() / "files" / "mynotes.txt"), "a line with blanks\r\n");

    engine().scripts().Settings.IniFilePath = "files\\test.ini";
    // The file comes from IniFilePath, not from the statement. The value loses its blank: "letter
    // .xmv" is stored as letter.xmv.
    statement("WRITE TO INI Paths,Template,letter .xmv");
    EXPECT_EQ(IniFile(home() / "files" / "test.ini").read("Paths", "Template"), "letter.xmv");

    statement("DIR files\\*.txt");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    // A missing file gives the word Unknown in place of a date.
    statement("DIRDATE files\\none.txt");
    EXPECT_EQ(engine().scripts().CommandValues.DirDateText, "Unknown");
    // This file was written further up, so the order of the statements matters. Its time comes
    // from the real file system, so only the form of the text can be checked.
    statement("DIRDATE files\\mynotes.txt");
    EXPECT_THAT(engine().scripts().CommandValues.DirDateText,
                ::testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8}"));
}

TEST_F(ScriptFileCommandsTest, PathsStayInsideTheConfiguredFolders) {
    writeFile("client.wq1", "HD client");
    // Steps above the home folder are dropped rather than refused: the copy succeeds and the file
    // lands in the home folder itself.
    statement("COPY FILE client.wq1,..\\..\\outside.wq1");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    EXPECT_EQ(FileText(home() / "outside.wq1"), "HD client");
    // Two levels above home is where the path would have led if it had been followed as written.
    EXPECT_FALSE(std::filesystem::exists(home().parent_path().parent_path() / "outside.wq1"));
    EXPECT_FALSE(ConfinedHostPath(engine(), "/etc/passwd"));
}

TEST_F(ScriptFileCommandsTest, PracticeExportHandsThePdfOverWithItsMatterAndDescription) {
    writeFile("pdf/will.pdf", "%PDF-1.4 will");
    engine().store().Write("-PDESC", ">*Will of John Smith");
    engine().store().Write("MATTER", ">*M/0042");
    engine().store().Write("-PFILE", ">*C:\\pdf\\will.pdf");
    // Without a hand-over folder nothing happens.
    statement("AXXIA EXPORT");
    EXPECT_FALSE(std::filesystem::exists(home() / "practice"));
    // The hand-over folder is read from the cross-reference, so the settings have to be loaded
    // before the statement is run again.
    writeFile("settings.txt", "<0,0>Practice Export Path=C:\\practice\r\n");
    (void)engine().crossReference().AccessCrossReference(2, "settings.txt");
    statement("AXXIA EXPORT");
    // The matter's slash is dropped in the file names, giving M0042, while the text file beside
    // the PDF keeps M/0042 as it was stored.
    EXPECT_EQ(FileText(home() / "practice" / "M0042_will.pdf"), "%PDF-1.4 will");
    EXPECT_EQ(FileText(home() / "practice" / "M0042_will.txt"),
              "Matter=M/0042\r\nDescription=Will of John Smith\r\nFile=M0042_will.pdf\r\n");
    // The PDF is copied out, so the original must still be there.
    EXPECT_TRUE(std::filesystem::exists(home() / "pdf" / "will.pdf"));
}

TEST_F(ScriptFileCommandsTest, IniSyncCopiesTheDefaultYearToTheRemoteShareInEditionA3) {
    engine().paths().setDriveFolder('R', home() / "remote");
    writeFile("remote/Share/.keep", "");
    writeFile("settings.txt", "<0,0>Remote Path=R:\\Share\\Wills\\2026\r\n<0,0>Default Year=2026\r\n");
    (void)engine().crossReference().AccessCrossReference(2, "settings.txt");
    // Proves that the settings are loaded. Without it, the missing file below could come from an
    // empty configuration and not from the edition.
    ASSERT_EQ(engine().crossReference().AccessCrossReference(3, "Default Year"), "2026");
    statement("INI_SYNC");
    EXPECT_FALSE(std::filesystem::exists(home() / "remote" / "Share" / "a3comp.ini")) << "edition a3 only";
    engine().session().CompanyCode = "a3";
    statement("INI_SYNC");
    // The file is named after the company code and lies two folders above the configured remote
    // path: R:\Share\Wills\2026 leads to R:\Share.
    EXPECT_EQ(IniFile(home() / "remote" / "Share" / "a3comp.ini").read("System Parameters", "<0,0>Default Year"),
              "2026");
}

}  // namespace
}  // namespace torvaline

namespace torvaline {
namespace {

// Fixture that reads and writes the number straight in the company's ini file, so the tests see
// what is on disk and not a value held by the engine.
class ScriptBillNumberTest : public testing::SampleEditionTest {
protected:
    void storeNumber(const std::string& number) {
        EXPECT_TRUE(IniFile(home() / "zzcomp.ini").write("System Parameters", "<0,0>Bill Numbering Starts At", number));
    }
    std::string storedNumber() {
        return IniFile(home() / "zzcomp.ini").read("System Parameters", "<0,0>Bill Numbering Starts At");
    }
};

TEST_F(ScriptBillNumberTest, TheNumberIsHandedOutAndTheNextStoredWithTheWrap) {
    // The stored number is the one handed out, and its successor is written back with five digits.
    // After 99999 the count starts again at 00000, so the width never grows.
    for (const auto& [stored, next] : {std::pair{"00041", "00042"}, std::pair{"99999", "00000"}}) {
        storeNumber(stored);
        EXPECT_EQ(GetBillNumberStart(engine()), stored);
        EXPECT_EQ(storedNumber(), next);
    }
}

TEST_F(ScriptBillNumberTest, TwoEnginesNeverHandOutOneNumberTwice) {
    storeNumber("00100");
    // The second engine shares the home folder and company code, so both count in the same ini
    // file as two running programs would.
    EngineOptions options;
    options.home = home();
    Engine second(options);
    second.session().CompanyCode = "zz";
    std::vector<std::string> first, other;
    // Each thread uses its own engine and its own list, and the worker's list is read only after
    // the join. The ini file is the one thing they share.
    std::thread worker([&] {
        for (int n = 0; n < 25; ++n) other.push_back(GetBillNumberStart(second).value_or("none"));
    });
    for (int n = 0; n < 25; ++n) first.push_back(GetBillNumberStart(engine()).value_or("none"));
    worker.join();
    std::set<std::string> all(first.begin(), first.end());
    all.insert(other.begin(), other.end());
    // A number handed out twice would collapse in the set and leave fewer than 50. The stored
    // number confirms it from the other side: 100 plus 50 calls is 150, so no increment was lost.
    EXPECT_EQ(all.size(), 50u);
    EXPECT_EQ(storedNumber(), "00150");
}

}  // namespace
}  // namespace torvaline

namespace torvaline::testing {
namespace {

// The script commands of the document assembly, each run through its row.
class DocumentCommandTest : public CommandTest {};

// Each statement is checked through the object that uses the setting, so the test fails if a
// command row writes somewhere else.
TEST_F(DocumentCommandTest, OptionsOfCalculationsAndQuestionTexts) {
    run("MATHUSESSCOUNT=true");
    EXPECT_TRUE(engine().document().calculations().MathUsesSessionCount);
    run("MATHUSESSCOUNT=false");
    EXPECT_FALSE(engine().document().calculations().MathUsesSessionCount);
    run("QUESTIONNAIRE MODE = Q3");
    EXPECT_EQ(engine().presentation().QuestMode, "Q3");
}

TEST_F(DocumentCommandTest, WillsPrintedDoesNothingOutsideEditionC7) {
    // The company code decides whether the command acts. Here the report number has to stay empty.
    engine().session().CompanyCode = "zz";
    run("GET WILLS PRINTED");
    EXPECT_EQ(engine().document().reportCodes().ReportNumber, "");
}

}  // namespace
}  // namespace torvaline::testing
