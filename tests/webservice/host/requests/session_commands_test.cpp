/*
 * Sends session commands to the web host and checks what comes back. A test passes a command code
 * and its text to show(), searches the returned page, and then looks at what the request left in
 * the store, the host's notes and slots, or on disk. Statement builders, name expansion and the
 * script permission check are also called directly, without a page. Requests within one test share
 * the same engine and host, so their order matters: a notice appears on one page and is gone from
 * the next, and a PDF's name is known only after a first request.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/requests/session_commands.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline {
namespace {

class SessionCommandsTest : public testing::WebSessionTest {
protected:
    // Returned by reference, so a test sets a value in place and the statement builders read it
    // from the same engine.
    InlineSettings& flags() { return engine().scripts().Settings; }
};

TEST_F(SessionCommandsTest, WindowStatementsCentreTheWindowOnTheBrowsersScreen) {
    // The position is half of what the window leaves free on the screen: (1024 - 640) / 2 = 192
    // across and (768 - 480) / 2 = 144 down.
    engine().service().ScreenWidthPixels = 1024;
    engine().service().ScreenHeightPixels = 768;
    flags().WebWindowSize = "640,480";
    // The blank in the name must come out as %20 in both kinds of statement.
    flags().WebContentText = "help page.htm";
    EXPECT_EQ(WindowStatement(host(), ",scrollbars=yes"),
              "window1=window.open(\"help%20page.htm\",\"NoTitlewq\",\"Width=640,height=480,screenX=192,screenY=144,"
              "top=144,left=192,scrollbars=yes\");");
    // With no size set the window falls back to 400 by 300, still centred: (1024 - 400) / 2 = 312
    // and (768 - 300) / 2 = 234.
    flags().WebWindowSize.clear();
    EXPECT_NE(WindowStatement(host(), "").find("Width=400,height=300,screenX=312,screenY=234"), std::string::npos);
    EXPECT_EQ(ReplaceStatement(host(), "top.location.replace ("), "top.location.replace (\"help%20page.htm\");");
    // An address that is neither relative nor http(s) opens nothing; a quote cannot end the string.
    for (const std::string address : {"javascript:alert(1)", "file:///etc/passwd", "//elsewhere/x"}) {
        flags().WebContentText = address;
        // A refused address yields an empty statement, not one with an empty address, so the page
        // gets no script at all.
        EXPECT_EQ(WindowStatement(host(), ""), "") << address;
        EXPECT_EQ(ReplaceStatement(host(), "top.location.replace ("), "") << address;
    }
    // The address passes the http(s) test, so the escaping alone keeps it one string: each inner
    // quote comes out with a backslash before it.
    flags().WebContentText = "https://example.org/a\");alert(\"x";
    EXPECT_EQ(ReplaceStatement(host(), "x("), "x(\"https://example.org/a\\\");alert(\\\"x\");");
}

TEST_F(SessionCommandsTest, StoreNamesInTextsTakeTheirValues) {
    // The value is stored with its leading >*, which must not show in the expanded text.
    engine().store().Write("SURNAME", ">*Smith");
    engine().store().Write("TMPSTREF", "R17");
    struct Case {
        std::string text, expanded;
    };
    // The first case ends the name at a blank and keeps that blank, the second ends it with the
    // text, and the third has no $ and comes back unchanged.
    const Case cases[] = {
        {"page.htm?name=$SURNAME &x=1", "page.htm?name=Smith &x=1"},
        {"ref=$TMPSTREF", "ref=R17"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandStoreNames(engine(), c.text), c.expanded) << c.text;
}

TEST_F(SessionCommandsTest, TheConfirmationPopUpForLeaving) {
    engine().store().Write("ASA100", "N");
    const std::string exit = show("CN", "EXIT");
    EXPECT_NE(exit.find("Close interview window now."), std::string::npos) << exit;
    EXPECT_NE(exit.find(">Exit</A>"), std::string::npos);
    EXPECT_NE(exit.find("top.opener.parent.Main.ReturnClick();"), std::string::npos);
    // The same command builds a different pop-up for each text: EXIT acts on the opener's frame,
    // while NEW sends F3 with the session id.
    const std::string fresh = show("CN", "NEW");
    EXPECT_NE(fresh.find("Clear current interview now."), std::string::npos);
    EXPECT_NE(fresh.find("WQF3" + id_), std::string::npos);
    // The two answers send QS and QN with the session id, and both close the pop-up afterwards.
    const std::string confirm = show("XT");
    EXPECT_NE(confirm.find("WQQS" + id_ + "|RS=wq');window.close();"), std::string::npos) << confirm;
    EXPECT_NE(confirm.find("WQQN" + id_ + "|RS=wq');window.close();"), std::string::npos);
}

TEST_F(SessionCommandsTest, TheShortListChoiceStoresItsPosition) {
    // A position of -1 is stored as 0, while 3 stays 3; the cell holds the number as text.
    show("SB", "|-1");
    EXPECT_EQ(engine().store().Look("TMPSTSLR"), "0");
    show("SB", "|3");
    EXPECT_EQ(engine().store().Look("TMPSTSLR"), "3");
}

TEST_F(SessionCommandsTest, TemplatesAreBareNamesOfTheNewDataFolder) {
    // The targets cover a step to the parent folder with either separator, an absolute path and a
    // drive letter, since a name can leave the folder in each of these ways.
    for (const std::string target : {"..\\zzprod.ini", "/etc/passwd", "C:\\x", "../zzprod.ini"}) {
        const std::string page = show("WI", target);
        EXPECT_NE(page.find("var CQuest="), std::string::npos) << target << ": the current page";
        // The refusal must be the latest note, so it belongs to this request and not to an earlier
        // turn of the loop.
        EXPECT_NE(host().serviceNotes.back().find("refused"), std::string::npos) << target;
    }
    EXPECT_NE(show("WI", "uvra_exitconfirm.htm").find("Do you want to save"), std::string::npos);
    // With the event log on, each refusal leaves its line there.
    engine().service().Settings.values.eventLog = true;
    show("WI", "/etc/passwd");
    // Opened only after the request, so that the line it wrote is there to be read.
    std::ifstream log(home() / "EventLog.txt");
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("Client Request Refused : template /etc/passwd refused: not a bare name"),
              std::string::npos)
        << lines.str();
}

TEST_F(SessionCommandsTest, ScriptsRunOnlyWhenThePageOfferedThem) {
    for (const std::string command : {"LU", "PW"}) {
        // PW carries the session id straight after the script name and LU the name alone. The note
        // must read "script TESTGO refused" for both, so the id has to be cut off before the name
        // is judged.
        const std::string text = command == "PW" ? "TESTGO" + id_ : "TESTGO";
        const std::string page = show(command, text);
        EXPECT_NE(page.find("var CQuest="), std::string::npos) << command;
        EXPECT_NE(host().serviceNotes.back().find("script TESTGO refused"), std::string::npos) << command;
    }
    // The letter-of-wishes page offers it with its Go button.
    show("JV", "WP|x");
    // Offered names stand between bars. Setting the list here makes TESTGO allowed whatever the
    // page itself offered.
    engine().store().sessionValues().AccessSessionValue("-WEBOFFER", "|TESTGO|");
    // Earlier refusals stay in the list, so only an unchanged count shows that this request added
    // none.
    const std::size_t notes = host().serviceNotes.size();
    const std::string checked = show("PW", "TESTGO" + id_);
    EXPECT_EQ(host().serviceNotes.size(), notes) << "nothing refused";
    // The check says on the page how many required answers are missing.
    std::string name = "OSQUEST ", op, option;
    const std::string count = engine().store().AccessStore(name, op, option);
    // Stops the test here if nothing is missing, because the notice looked for next needs a count
    // above zero.
    ASSERT_NE(count, "0") << "a new interview still wants its answers";
    EXPECT_NE(checked.find("<P id=PageNotice><B>Required answers still missing: " + count + " (the pages before"),
              std::string::npos)
        << checked.substr(0, 3000);
    EXPECT_EQ(show("NW").find("PageNotice"), std::string::npos) << "said once";
    // A script the profile lists runs from any page.
    engine().store().sessionValues().AccessSessionValue("-WEBOFFER", "|");
    EXPECT_FALSE(WebScriptAllowed(host(), "QEXIT"));
    std::ifstream in(home() / "zzprod.ini", std::ios::binary);
    std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 17 characters replaced are the section line with its CR and LF, written back with the
    // new setting below it. Both streams are binary so that these line ends stay as they are.
    ini.replace(ini.find("[TIIS Settings]\r\n"), 17, "[TIIS Settings]\r\nwqWebScripts=TESTGO, QEXIT\r\n");
    // The unnamed stream closes at the end of this statement, so the whole profile is on disk
    // before the next check reads it.
    std::ofstream(home() / "zzprod.ini", std::ios::binary) << ini;
    // The changed profile counts without a restart, and the blank after the comma is not part of
    // the name.
    EXPECT_TRUE(WebScriptAllowed(host(), "QEXIT"));
    EXPECT_FALSE(WebScriptAllowed(host(), "SAVE"));
}

TEST_F(SessionCommandsTest, LeavingInEditionG8ClosesTheWindowWithTheNextPage) {
    engine().session().CompanyCode = "g8";
    const std::string page = show("F5", "|Quest=1|");
    EXPECT_NE(page.find("parent.window.close();"), std::string::npos);
    // Puts the fixture's code back. The check above is an EXPECT, so a failure there still reaches
    // this line.
    engine().session().CompanyCode = "zz";
}

TEST_F(SessionCommandsTest, LeavingWithSavingSendsTheClosingPageAndEndsTheSession) {
    const std::string page = show("QS");
    EXPECT_NE(page.find("Exit with Save"), std::string::npos);
    EXPECT_NE(page.find("top.window.close();}"), std::string::npos);
    // Slot 0 means that no session is current; slots are counted from 1, and an empty id marks one
    // as free.
    EXPECT_EQ(host().currentSlot, 0);
    EXPECT_TRUE(host().slots[1].id.empty());
}

TEST_F(SessionCommandsTest, ThePdfRequestSendsTheFileTheScriptNamed) {
    // The script names the export folder and the file; here no PDF writer makes the file, so
    // the test puts one where the names say.
    show("PF");
    const std::string& name = engine().printing().PdfFileName;
    ASSERT_FALSE(name.empty());
    // The folder and name are in the engine's own path form, so toHost must turn them into a path
    // of this system before the file can be written.
    const std::filesystem::path file = engine().paths().toHost(engine().scripts().PdfFiles.ExportFolder + name);
    std::filesystem::create_directories(file.parent_path());
    const std::string bytes = "%PDF-1.4\n% a document\n%%EOF\n";
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string body = show("PF");
    // Skips the 5 characters of the marker and the 9 that follow it, then compares up to the end
    // of the body, so anything added after the document fails too.
    EXPECT_EQ(body.substr(body.find("|OUT|") + 5 + 9), bytes) << "sent unchanged";
    EXPECT_EQ(file.parent_path().filename(), "web");
}

// Another engine of the edition that is making its own PDF of the same name holds the lock:
// this one neither writes nor reads the file until it is let go.
TEST_F(SessionCommandsTest, ThePdfWaitsWhileAnotherEngineMakesAndReadsItsPdf) {
    // The first request is made only to have the script set the folder and the file name.
    show("PF");
    const std::filesystem::path file =
        engine().paths().toHost(engine().scripts().PdfFiles.ExportFolder + engine().printing().PdfFileName);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "%PDF-1.4\n% the other client's will\n%%EOF\n";
    const std::filesystem::path lockFile = engine().paths().toHost(PdfDocumentLockName);
    // A flock lock belongs to the open file, not to the process, so this separate descriptor shuts
    // out the engine's own one just as another process would.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // Atomic because the request's thread sets it while this one reads it. The body needs no such
    // care: it is read only after the join.
    std::atomic<bool> sent = false;
    std::string body;
    std::thread request([&] {
        body = show("PF");
        sent = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Must stay an EXPECT: leaving the test here with the thread still joinable would end the
    // whole program.
    EXPECT_FALSE(sent) << "the PDF was read while another engine held its name";
    // The other engine has read its file back; this session's will is written in its place.
    const std::string mine = "%PDF-1.4\n% this client's will\n%%EOF\n";
    // Written before the descriptor is closed, since closing frees the lock and the waiting
    // request may read the file at once.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << mine;
    ::close(other);
    request.join();
    EXPECT_EQ(body.substr(body.find("|OUT|") + 5 + 9), mine);
}

TEST_F(SessionCommandsTest, SaveStoresThePagesAnswersAndRunsTheSaveScript) {
    show("F2", quest() + "|02:>*Smith");
    EXPECT_NE(engine().store().Look("TMPSTSAV"), "") << "the SAVE script ran";
    EXPECT_EQ(engine().store().Look("TMPSTSRQ"), "1") << "the answer was stored first";
}

TEST_F(SessionCommandsTest, ThePageSaysWhetherTheSaveWroteTheInterview) {
    // The notice contains a time taken somewhere during the request, so the readings on both sides
    // of it are kept and either one may match.
    const std::time_t before = std::time(nullptr);
    const std::string saved = show("F2", quest() + "|02:>*Smith");
    const std::time_t after = std::time(nullptr);
    const std::string& name = engine().session().CurrentFileName;
    EXPECT_NE(saved.find("<P id=PageNotice><B>The interview has been saved as &quot;" + name + "&quot;"),
              std::string::npos)
        << "the notice names the file";
    // It says until when the session keeps it (the clock may have moved on meanwhile).
    const bool said = saved.find(EscapeHtml(SavedNotice(name, before))) != std::string::npos ||
                      saved.find(EscapeHtml(SavedNotice(name, after))) != std::string::npos;
    EXPECT_TRUE(said) << saved.substr(saved.find("PageNotice"), 300);
    // The comparison above builds its expected text with SavedNotice itself and would not notice a
    // missing time, so the wording is checked here.
    EXPECT_NE(SavedNotice(name, before).find(" until "), std::string::npos);
    EXPECT_EQ(show("NW").find("PageNotice"), std::string::npos) << "the next page has forgotten it";

    // A folder standing where the interview file goes cannot be written over, whoever runs
    // the service.
    const Session& session = engine().session();
    const std::filesystem::path file = engine().paths().toHost(session.SourcePath + session.CurrentFileName);
    // Also proves that the first save really made the file, as remove returns false when there is
    // none.
    ASSERT_TRUE(std::filesystem::remove(file));
    std::filesystem::create_directory(file);
    const std::string failed = show("F2", quest() + "|02:>*Jones");
    EXPECT_NE(failed.find("The interview could not be saved. Please try again."), std::string::npos);
    // Clears the folder away so that the next failure can come only from the blocked path.
    std::filesystem::remove(file);

    // A data folder whose path runs through a regular file never becomes a folder: the save
    // fails at once (nobody is there to answer "Try again?").
    Session& data = engine().session();
    std::ofstream(engine().paths().toHost(data.SourcePath + "blocker"), std::ios::binary) << "a file\r\n";
    // The data folder now lies below the regular file just made, so creating it must fail; the
    // file name itself stays the same.
    data.SourcePath += "blocker\\data\\";
    const std::string blocked = show("F2", quest() + "|02:>*Brown");
    EXPECT_NE(blocked.find("The interview could not be saved. Please try again."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(engine().paths().toHost(data.SourcePath + data.CurrentFileName)));
}

TEST_F(SessionCommandsTest, KeptPagesAndTheBrowserNotice) {
    // The kept page must come back with its tags as stored, not escaped as text.
    engine().store().Write("TMPSTZZ2", "<HTML>kept</HTML>");
    EXPECT_NE(show("H2").find("<HTML>kept</HTML>"), std::string::npos);
    EXPECT_NE(show("BX").find("works only under Internet Explorer"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
