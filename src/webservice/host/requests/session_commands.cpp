// The session commands: save, new interview, client switch, leaving with or without saving,
// scripts the page names, short lists, templates, the PDF document, window statements.
#include "webservice/host/requests/session_commands.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/session_reset.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/engine/route_diagram.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/requests/page_stepping.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose exit closes the window.
constexpr CodeList closingWindowEditions = "g8";
// Editions that rebuild the question list on exit.
constexpr CodeList exitRebuildEditions = "a5";

constexpr const char* CrLf = "\r\n";
// Has to match the wording in the confirmation template character for character; otherwise the
// brief variants in confirmation find nothing to replace and the long sentence stays.
constexpr const char* ClearSentence = "You are about to clear all information entered for the current interview.";
// Editions whose leaving ends the session.
constexpr CodeList logOffEditions = "a9 a5 g6 m1 g8";
// Editions with a short list page of their own.
constexpr CodeList ownShortListEditions = "e1 b1";

// A stored value may open with ">" and one further character. Both are dropped, so ">1Smith" gives
// "Smith"; a value without the ">" comes back unchanged.
std::string withoutStatus(const std::string& value) { return value.starts_with(">") ? Mid(value, 3) : value; }

// Returned by reference on purpose: the handlers clear these settings before a script and read
// afterwards what the script left in them.
InlineSettings& flags(Engine& engine) { return engine.scripts().Settings; }
const ServiceProfile& profile(ServiceHost& host) { return host.engine().service().Settings.Current(); }

std::string lookAny(Engine& engine, const std::string& name) { return engine.store().Look(name, "ANY"); }

void runScript(ServiceHost& host, const std::string& id) { host.RunServiceScript(id); }

// Records the refusal in the host's notes and in the event log, but does not end the request. The
// caller still has to return or choose what is shown instead.
void refuse(ServiceHost& host, const std::string& line) {
    host.serviceNotes.push_back(line);
    host.engine().service().Settings.WriteEventLog("Client Request Refused : " + line, false);
}

// Accepts http and https addresses and relative ones. Any other address with a colon is turned
// down, whatever the scheme, and so is a relative one such as "page.htm?t=10:30". A leading "//"
// or "\\" is turned down because it names another host without a scheme. An empty address passes.
bool relativeOrWeb(const std::string& address) {
    const std::string lower = LCase(address);
    if (lower.starts_with("http://") || lower.starts_with("https://")) return true;
    return lower.find(':') == std::string::npos && !lower.starts_with("//") && !lower.starts_with("\\\\");
}

std::string contentAddress(ServiceHost& host) {
    // Names are expanded before spaces are encoded, because a space is what ends a name in
    // ExpandStoreNames. The other way round, "$AB page" would be looked up as "AB%20page".
    return Replace(ExpandStoreNames(host.engine(), flags(host.engine()).WebContentText), " ", "%20");
}

// A bare template name of the new-data folder.
bool bareTemplateName(const std::string& name) {
    // The ".." test applies anywhere in the name, so "a..b.htm" is turned down as well.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
        return false;
    return true;
}

// Adds the closing BODY tag but not the opening one, so the body passed in has to bring its own.
std::string exitPage(const std::string& script, const std::string& body) {
    return std::string("<HTML>") + CrLf + "<SCRIPT>" + CrLf + script + CrLf + "</SCRIPT>" + body + CrLf +
           "</BODY></HTML>" + CrLf;
}

CommandEnding leave(ServiceHost& host, std::string&) {
    Engine& engine = host.engine();
    InlineSettings& f = flags(engine);
    // The posted answers go into the store first, so that the rebuilt list and the QEXIT script
    // work on what the user has just entered.
    StorePagePostedAnswers(host);
    RebuildQuestionList(engine, "FULL");
    // Cleared before QEXIT runs, so that whatever is set afterwards was asked for by that script
    // and is not left over from an earlier request.
    f.WebWindowMode = false;
    f.WebWindowSize.clear();
    f.WebContentText.clear();
    f.PassHtml = false;
    host.PendingOnLoadScript =
        CodeIsOneOf(engine.session().CompanyCode, closingWindowEditions) ? "parent.window.close();" : "";
    runScript(host, "QEXIT");
    // Rebuilt a second time because QEXIT may have changed answers that the list depends on.
    RebuildQuestionList(engine, "FULL");
    // PassHtml means the script named an address. Without window mode the whole window moves there
    // through a small page sent from the buffer; with it, the question page is shown and opens the
    // window on load.
    if (f.PassHtml) {
        if (!f.WebWindowMode) {
            host.PageHtml = "<HTML><HEAD></HEAD><TITLE></TITLE><SCRIPT>" +
                            ReplaceStatement(host, "top.location.replace (") + "</SCRIPT><BODY></BODY></HTML>";
            return CommandEnding::SendPageBuffer;
        }
        // Takes the place of the closing statement set above, so when QEXIT asks for a window,
        // that statement is what runs on load.
        host.PendingOnLoadScript = WindowStatement(host, "");
        f.PassHtml = false;
    }
    if (CodeIsOneOf(engine.session().CompanyCode, logOffEditions)) host.LogOffFlag = true;
    return CommandEnding::ShowPage;
}

void newInterview(ServiceHost& host) {
    Engine& engine = host.engine();
    Session& session = engine.session();
    // Both values are read before the reset and written back after it, so they carry over into the
    // new interview. Reading them after ResetQuestionnaireSession would be too late.
    const std::string surname = lookAny(engine, "TMPSTSUR");
    const std::string charity = lookAny(engine, "TMPSTCHR");
    host.ClearInterviewFlags();
    // For product "ab" and person 1 this gives "Unnamed.ab1". interviewWritten recognises the
    // "Unnamed." prefix as an interview without a file of its own, so the two have to stay in
    // step.
    session.CurrentFileName = "Unnamed." + session.ProductCode + std::to_string(engine.sessions().CurrentPerson);
    ResetQuestionnaireSession(engine);
    engine.store().Write("TMPSTCHR", charity);
    engine.store().Write("TMPSTSUR", surname);
    engine.service().WebItemCount = 1;
    // Runs before the rebuild, so that the new question list takes in what the script sets.
    runScript(host, "UVRANW");
    RebuildQuestionList(engine, "FULL");
}

void scriptWithWindow(ServiceHost& host) {
    Engine& engine = host.engine();
    InlineSettings& f = flags(engine);
    StorePagePostedAnswers(host);
    ProfileRebuild(engine);
    // Checked before the settings are cleared, so a refused request leaves them, and any pending
    // statement, as they were. The answers have been stored by then, and the user gets the
    // question page back.
    if (!WebScriptAllowed(host, host.RequestTarget)) {
        refuse(host, "script " + host.RequestTarget + " refused: the page did not offer it");
        // Question positions count from 0, so the item is capped at the last one: item 12 with 10
        // questions gives 9.
        LocatePage(host, std::min<int>(engine.service().WebItemCount, engine.session().QuestionCount - 1));
        return;
    }
    // Left-over window settings would otherwise be taken below as a request from this script.
    f.WebWindowMode = false;
    f.WebWindowSize.clear();
    f.WebContentText.clear();
    f.PassScroll = false;
    f.PassHtml = false;
    host.PendingOnLoadScript.clear();
    host.AutoAdvanceFlag = false;
    runScript(host, host.RequestTarget);
    if (CodeIsOneOf(engine.session().CompanyCode, exitRebuildEditions) && host.RequestTarget == "QEXIT")
        RebuildQuestionList(engine, "FULL");
    // Window mode opens a separate window. Otherwise an address replaces the whole window if the
    // session is logging off, or just the parent frame if it goes on.
    if (f.PassHtml) {
        host.PendingOnLoadScript =
            f.WebWindowMode
                ? WindowStatement(host, f.PassScroll ? ",scrollbars=yes" : "")
                : ReplaceStatement(host, host.LogOffFlag ? "top.location.replace (" : "parent.location.replace (");
        // The request is used up here; left set, a following "NW" request would build a statement
        // from it again.
        f.PassHtml = false;
        f.PassScroll = false;
    }
    // The cap is worked out again because the script or the rebuild may have changed the number of
    // questions.
    LocatePage(host, std::min<int>(engine.service().WebItemCount, engine.session().QuestionCount - 1));
}

// The answers are converted for the other client of the pair: the list texts of the current
// client's language are re-expressed in the other's.
void switchClient(ServiceHost& host) {
    Engine& engine = host.engine();
    StorePagePostedAnswers(host);
    // A reference, so the assignment at the end changes the engine's current person itself.
    int& person = engine.sessions().CurrentPerson;
    // CDICHANGE has to see the pair as it was before the switch. With person 1 it runs with
    // current 1 and other 2, and the person becomes 2 once the conversion and the rebuild are
    // done.
    engine.session().CurrentLanguage = person;
    engine.session().OtherLanguage = person == 1 ? 2 : 1;
    std::string name = "CDICHANGE";
    std::string op;
    std::string option;
    engine.store().AccessStore(name, op, option);
    ProfileRebuild(engine);
    person = person == 1 ? 2 : 1;
}

std::string exitConfirmation(ServiceHost& host) {
    std::string page = ReadServiceTemplate(host.engine(), "uvra_exitconfirm.htm");
    const std::string base = ServiceBaseAddress(host) + UCase(host.PageProductCode);
    // Builds the script for a button: the window that opened the popup goes to the command's
    // address, then the popup closes. The codes "QS" and "QN" have to match the rows for
    // leaveSaving and leaveWithoutSaving in sessionTable.
    const auto navigate = [&](const std::string& command) {
        return "window.opener.document.location.replace('" + base + command + CurrentSessionId(host) +
               "|RS=" + host.PageProductCode + "');window.close();";
    };
    page = Replace(page, "[Save]", navigate("QS"));
    page = Replace(page, "[NoSave]", navigate("QN"));
    return Replace(page, "[XX]", "");
}

std::string confirmation(ServiceHost& host) {
    Engine& engine = host.engine();
    std::string page = ReadServiceTemplate(engine, engine.session().CompanyCode + "_New_Sure_pop_up.htm");
    const bool brief = lookAny(engine, "ASA100") == "N";
    // One template serves two questions. Any target other than "EXIT" gives the new-interview
    // form, whose button leads to command "F3"; "EXIT" gives the closing form.
    if (host.RequestTarget != "EXIT") {
        if (brief) page = Replace(page, ClearSentence, "Clear current interview now.");
        page = Replace(page, "[New]", "New");
        page = Replace(page, "[NavigateNew]",
                       ServiceBaseAddress(host) + UCase(engine.session().ProductCode) + "F3" + CurrentSessionId(host));
    } else {
        if (brief) page = Replace(page, ClearSentence, "Close interview window now.");
        page = Replace(page, "[New]", "Exit");
        // Replaces the whole navigation call, marker included, so the closing form has no address
        // to fill in.
        page = Replace(page, "opener.location.replace('[NavigateNew]');", "top.opener.parent.Main.ReturnClick();");
    }
    // Store values go in last, so text from an answer that happens to look like "[New]" is not
    // taken for a marker.
    return SubstituteStoreValues(engine, page, 1);
}

std::string shortList(ServiceHost& host) {
    Engine& engine = host.engine();
    const std::string& edition = engine.session().CompanyCode;
    std::string page = ReadServiceTemplate(
        engine, CodeIsOneOf(edition, ownShortListEditions) ? edition + "_ShortList.htm" : "UVRA_ShortList.htm");
    std::string list = lookAny(engine, "TMPSTSLX");
    // Browsers collapse runs of ordinary spaces, which would spoil columns lined up with them.
    list = Replace(list, " ", "&nbsp;");
    // Just the first occurrence is replaced; 10 is the length of the marker. The address leads to
    // shortListChoice and ends in "|", the separator which that handler strips from the posted
    // choice.
    const std::size_t at = page.find("URLADDRESS");
    if (at != std::string::npos)
        page.replace(at, 10,
                     "\"" + ServiceBaseAddress(host) + UCase(engine.session().ProductCode) + "SB" +
                         CurrentSessionId(host) + "|\"");
    page = Replace(page, "<OPTION></OPTION>", Mid(list, 4));
    page = Replace(page, "[LS]", Str(Val(Left(list, 4))));
    page = Replace(page, "[PR]", engine.session().ProductCode);
    page = Replace(page, "[PC]", profile(host).Text(ProfileKey::Suffix));
    return SubstituteStoreValues(engine, page, 1);
}

// Second half of the short list: the waiting script's name and the place to resume come from the
// store, the choice is written where the script can read it, and the script goes on from there.
// The choice has to be written before RunScript.
void shortListChoice(ServiceHost& host) {
    Engine& engine = host.engine();
    std::int32_t resume = static_cast<std::int32_t>(Val(withoutStatus(lookAny(engine, "TMPSTSLS"))));
    std::string script = withoutStatus(lookAny(engine, "TMPSTSLL"));
    // A posted "-1" is passed on as "0"; other choices lose just their leading bar, so "|3" is
    // stored as "3".
    std::string posted = host.PostedText == "|-1" ? std::string("|0") : host.PostedText;
    engine.store().Write("TMPSTSLR", posted.starts_with("|") ? posted.substr(1) : posted);
    engine.scripts().RunScript(script, "NO MESSAGE", resume);
}

std::string namedTemplate(ServiceHost& host) {
    Engine& engine = host.engine();
    const std::string& name = host.RequestTarget;
    // An empty result tells namedTemplatePage to show the question page instead of a buffer.
    if (!bareTemplateName(name)) {
        refuse(host, "template " + Left(name, 40) + " refused: not a bare name");
        return {};
    }
    std::string page = ReadServiceTemplate(engine, name);
    if (name.find("confirm_PopUp") != std::string::npos) {
        // The profile's own exit address comes first; the product setting is read when that is
        // empty. The 12 below is the length of "[NavigateTo]".
        std::string address = profile(host).Text(ProfileKey::ExitURL2);
        if (address.empty()) address = engine.company().ReadProductIni("TIIS Settings", "Return Address");
        const std::size_t at = page.find("[NavigateTo]");
        if (at != std::string::npos) page.replace(at, 12, address);
    }
    return SubstituteStoreValues(engine, page, 1);
}

// Held while one engine writes a session's PDF and reads it back: engines of one edition
// share its export folder and the script names the file after the client, so without it
// one session could be sent another's will of the same name.
class PdfDocumentLock {
public:
    // Each lock opens the file for itself, and flock belongs to the open file, so two holders
    // exclude each other even within one process. O_CLOEXEC keeps a program started meanwhile from
    // inheriting the descriptor and holding the lock on.
    explicit PdfDocumentLock(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0) throw std::runtime_error("the PDF lock " + file.string() + " cannot be opened");
        // Waits without a time limit until the present holder is done. A signal can interrupt the
        // wait, which is no failure, so it is tried again.
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) throw std::runtime_error("the PDF lock " + file.string() + " cannot be taken");
    }
    // Closing the descriptor releases the lock, and the system does the same if the process dies.
    // The file itself stays, and its presence alone blocks nobody.
    ~PdfDocumentLock() { ::close(fd_); }
    // A copy would close the same descriptor a second time and release the lock too early.
    PdfDocumentLock(const PdfDocumentLock&) = delete;
    PdfDocumentLock& operator=(const PdfDocumentLock&) = delete;

private:
    int fd_;
};

std::string pdfDocument(ServiceHost& host) {
    Engine& engine = host.engine();
    // Held to the end of the function, so it covers both the writing by MAKPDF and the reading
    // back. Narrowing its scope would let another engine replace the file in between.
    const PdfDocumentLock lock(engine.paths().toHost(PdfDocumentLockName));
    // The script may change the pick lists' language; the page keeps its own.
    const int language = engine.session().CurrentLanguage;
    // The document walks the repeating groups (the gifts, the children) by the items the
    // question walk lays out; a session restored from its file has not walked them yet.
    RebuildQuestionList(engine, "FULL");
    runScript(host, "MAKPDF");
    engine.session().CurrentLanguage = language;
    // The file the script's document commands wrote: the export folder and the PDF name.
    const std::string& name = engine.printing().PdfFileName;
    std::ifstream file(engine.paths().toHost(engine.scripts().PdfFiles.ExportFolder + name), std::ios::binary);
    // The name is tested as well as the stream, since with an empty name the path is just the
    // export folder, and opening a folder for reading can succeed.
    if (name.empty() || !file) throw std::runtime_error("the PDF file " + name + " is missing");
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

std::string SavedNotice(const std::string& fileName, std::time_t now) {
    // The time promised to the user is derived from the same constant that sets the idle release,
    // so the sentence follows if that constant changes.
    const std::time_t until = now + SessionIdleReleaseSeconds;
    std::tm local{};
    localtime_r(&until, &local);
    // "%H:%M" needs five characters and the terminator. No date is shown, so a limit past midnight
    // appears as a plain early hour.
    char clock[8];
    std::strftime(clock, sizeof clock, "%H:%M", &local);
    return "The interview has been saved as \"" + fileName +
           "\". This browser can open it again at the address it shows now until " + clock +
           " (each use of the interview moves that time on); after that the practice keeps it as that file.";
}

namespace {

constexpr CommandEnding shown = CommandEnding::ShowPage;
constexpr CommandEnding buffered = CommandEnding::SendPageBuffer;
constexpr CommandEnding prepared = CommandEnding::SendPrepared;

// The interview file of the session, and when it was last written (none: not there).
std::optional<std::filesystem::file_time_type> interviewWritten(Engine& engine) {
    const Session& session = engine.session();
    // With an error code, last_write_time reports a missing file instead of throwing, and the
    // result becomes "none".
    std::error_code error;
    const auto file = engine.paths().toHost(session.SourcePath + session.CurrentFileName);
    const auto time = std::filesystem::last_write_time(file, error);
    // An interview that still has its provisional name counts as not written, even if a file of
    // that name exists.
    if (error || LCase(Left(session.CurrentFileName, 8)) == "unnamed.") return std::nullopt;
    return time;
}

// The page says whether the interview was written: a save that wrote no file (a folder that
// cannot be written, a refused name) is never shown as done.
CommandEnding save(ServiceHost& host, std::string&) {
    Engine& engine = host.engine();
    StorePagePostedAnswers(host);
    RebuildQuestionsFull(engine, false);
    // Has to be taken before SAVE runs, as the comparison below needs the earlier state.
    const auto before = interviewWritten(engine);
    runScript(host, "SAVE");
    const auto after = interviewWritten(engine);
    // A file that was not there before, or one with a changed time, counts as written. No file
    // afterwards, or the same time as before, counts as a failure.
    const bool written = after && (!before || *after != *before);
    engine.service().Pages.PageNotice = written ? SavedNotice(engine.session().CurrentFileName, std::time(nullptr))
                                                : "The interview could not be saved. Please try again.";
    return shown;
}

CommandEnding leaveSaving(ServiceHost& host, std::string&) {
    // The function name in the script and the one in the onload attribute have to agree, or the
    // window stays open.
    host.PageHtml = exitPage("function window_onload() {\r\ntop.window.close();}",
                             "<BODY  LANGUAGE=javascript onload='return window_onload()'>Exit with Save</BODY>");
    runScript(host, "SAVE");
    host.LogOffFlag = true;
    return buffered;
}

CommandEnding leaveWithoutSaving(ServiceHost& host, std::string&) {
    // No answers are stored and no script runs; the page closes the window and the flag ends the
    // session.
    host.PageHtml = exitPage("top.window.close();", "<BODY>Exit with No Save</BODY>");
    host.LogOffFlag = true;
    return buffered;
}

// "NW": the window statement a script asked for runs with the page.
CommandEnding windowStatement(ServiceHost& host, std::string&) {
    InlineSettings& f = flags(host.engine());
    // When neither condition holds, a statement already pending is left alone and runs with the
    // page.
    if (host.LogOffFlag || f.PassHtml) {
        host.PendingOnLoadScript =
            f.WebWindowMode ? WindowStatement(host, ",status=1") : ReplaceStatement(host, "top.location.replace (");
        f.PassHtml = false;
    }
    return shown;
}

CommandEnding offeredScript(ServiceHost& host, std::string&) {
    Engine& engine = host.engine();
    // Unlike scriptWithWindow, this neither clears the window settings nor turns them into a
    // statement; "NW" does the latter. The list is rebuilt after a refusal too, since the posted
    // answers have been stored.
    StorePagePostedAnswers(host);
    ProfileRebuild(engine);
    if (WebScriptAllowed(host, host.RequestTarget))
        runScript(host, host.RequestTarget);
    else
        refuse(host, "script " + host.RequestTarget + " refused: the page did not offer it");
    RebuildQuestionList(engine, "FULL");
    return shown;
}

// "H1" to "H3": the page a script kept under "TMPSTZZ1" to "TMPSTZZ3".
template <int Kept>
CommandEnding keptPage(ServiceHost& host, std::string&) {
    // The number is a template argument so that each row can hold a plain function pointer; 2
    // reads "TMPSTZZ2".
    host.PageHtml = withoutStatus(lookAny(host.engine(), "TMPSTZZ" + std::to_string(Kept)));
    return buffered;
}

CommandEnding browserNotice(ServiceHost&, std::string& reply) {
    reply = std::string("<HTML>") + CrLf +
            "<P>This application currently works only under Internet Explorer.</P><P> Other browser types, including "
            "Netscape, will be added shortly.</P></HTML>";
    return prepared;
}

// Each handler with the way its reply goes out.
template <void (*Run)(ServiceHost&)>
CommandEnding thenShow(ServiceHost& host, std::string&) {
    // These three adapters give handlers of different shapes the one signature sessionTable needs.
    // The handler is a template argument, so nothing has to be captured at run time.
    Run(host);
    return shown;
}
template <std::string (*Build)(ServiceHost&)>
CommandEnding intoBuffer(ServiceHost& host, std::string&) {
    host.PageHtml = Build(host);
    return buffered;
}
template <std::string (*Build)(ServiceHost&)>
CommandEnding asReply(ServiceHost& host, std::string& reply) {
    // Goes out through the reply and leaves PageHtml untouched, unlike intoBuffer.
    reply = Build(host);
    return prepared;
}

CommandEnding namedTemplatePage(ServiceHost& host, std::string&) {
    host.PageHtml = namedTemplate(host);
    return host.PageHtml.empty() ? shown : buffered;
}

std::string expiredPage(ServiceHost& host) { return ReadServiceTemplate(host.engine(), "uvra_A5_expired.htm"); }
void reload(ServiceHost& host) { host.engine().kbTables().ReloadKnowledgeBase(1); }
std::string routeDiagram(ServiceHost& host) { return BuildQuestionRouteDiagram(host.engine()); }
// Only a request that carries the restart key stops the service; any other shows the page.
CommandEnding stop(ServiceHost& host, std::string&) {
    // The two texts are joined so that the key is found whether it came in the posted text or in
    // the target.
    if (host.CarriesRestartKey(host.PostedText + host.RequestTarget)) return CommandEnding::StopService;
    host.engine().service().Settings.WriteEventLog("Stop request refused: it carries no restart key", false);
    return CommandEnding::ShowPage;
}

struct SessionRow {
    const char* code;
    CommandEnding (*run)(ServiceHost& host, std::string& reply);
};

// Searched from the top, and the first match wins, so a repeated code further down would not be
// reached. "F3", "QS", "QN" and "SB" are also written into page addresses by the builders above;
// change both places together.
constexpr SessionRow sessionTable[] = {
    {"F2", save},
    {"F3", thenShow<newInterview>},
    {"F4", thenShow<switchClient>},
    {"F5", leave},
    {"QS", leaveSaving},
    {"QN", leaveWithoutSaving},
    {"XT", intoBuffer<exitConfirmation>},
    {"CN", intoBuffer<confirmation>},
    {"NW", windowStatement},
    {"PW", thenShow<scriptWithWindow>},
    {"LU", offeredScript},
    {"SL", intoBuffer<shortList>},
    {"SB", thenShow<shortListChoice>},
    {"WI", namedTemplatePage},
    {"H1", keptPage<1>},
    {"H2", keptPage<2>},
    {"H3", keptPage<3>},
    {"PF", asReply<pdfDocument>},
    {"BX", browserNotice},
    {"FA", asReply<expiredPage>},
    {"RK", thenShow<reload>},
    {"DB", intoBuffer<routeDiagram>},
    {"DZ", stop},
};

}  // namespace

// A name runs from "$" to the next space or the end of the text, so punctuation belongs to it:
// "$AB.htm" looks up "AB.htm". The space itself stays in the result.
std::string ExpandStoreNames(Engine& engine, const std::string& text) {
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    // Lookups run with the position one past the last question instead of the one on display. The
    // old position has to be put back before returning, as the session is shared with the other
    // handlers.
    session.CurrentQuestion = session.QuestionCount;
    std::string result;
    std::string rest = text;
    // A value holding "$" is expanded too, a bounded number of times.
    for (int round = 0; round < 20; ++round) {
        result.clear();
        bool expanded = false;
        for (std::size_t at = 0; at < rest.size();) {
            if (rest[at] != '$') {
                result += rest[at++];
                continue;
            }
            std::size_t end = rest.find(' ', at + 1);
            if (end == std::string::npos) end = rest.size();
            std::string value = engine.store().Look(rest.substr(at + 1, end - at - 1));
            if (value.starts_with(">")) value = Mid(value, 3);
            result += value;
            expanded = true;
            at = end;
        }
        // Stops as soon as a round expanded nothing or left no "$"; plain text therefore passes
        // through once, unchanged.
        if (!expanded || result.find('$') == std::string::npos) break;
        rest = result;
    }
    session.CurrentQuestion = kept;
    return result;
}

// Returns an empty statement when the address is refused, so the page loads without opening
// anything. The tail lands inside the quoted feature list and therefore has to begin with a comma,
// as in ",status=1".
std::string WindowStatement(ServiceHost& host, const std::string& tail) {
    Engine& engine = host.engine();
    const std::string address = contentAddress(host);
    if (!relativeOrWeb(address)) {
        refuse(host, "window address refused: " + Left(address, 40));
        return {};
    }
    const std::string& size = flags(engine).WebWindowSize;
    int width = 400;
    int height = 300;
    // InStr counts from 1 and gives 0 when there is no comma, in which case 400 by 300 stays.
    // "640,480" has its comma at 4, so the first 3 characters give 640 and the rest from 5 gives
    // 480.
    if (const int comma = InStr(size, ","); comma > 0) {
        width = static_cast<int>(Val(Left(size, comma - 1)));
        height = static_cast<int>(Val(Mid(size, comma + 1)));
    }
    // Centres the window: a screen of 1024 and a width of 640 give 192. A window larger than the
    // screen gets a negative position.
    const auto x = static_cast<long>(std::floor((ScreenWidth(engine) - width) / 2.0));
    const auto y = static_cast<long>(std::floor((ScreenHeight(engine) - height) / 2.0));
    // The position is given under both pairs of names, since browsers have differed in which they
    // read. The window name depends on the product code, so a second statement for the same
    // product reuses the open window.
    return "window1=window.open(\"" + EscapeScriptString(address) + "\",\"NoTitle" + host.PageProductCode +
           "\",\"Width=" + std::to_string(width) + ",height=" + std::to_string(height) +
           ",screenX=" + std::to_string(x) + ",screenY=" + std::to_string(y) + ",top=" + std::to_string(y) +
           ",left=" + std::to_string(x) + tail + "\");";
}

// The leading text has to end with the open bracket of the call; the quoted address and the
// closing bracket are added here.
std::string ReplaceStatement(ServiceHost& host, const std::string& leading) {
    const std::string address = contentAddress(host);
    if (!relativeOrWeb(address)) {
        refuse(host, "window address refused: " + Left(address, 40));
        return {};
    }
    return leading + "\"" + EscapeScriptString(address) + "\");";
}

bool WebScriptAllowed(ServiceHost& host, const std::string& id) {
    // Bars separate the offered names, so an id containing one could match across two neighbouring
    // entries.
    if (id.empty() || id.find('|') != std::string::npos) return false;
    Engine& engine = host.engine();
    const std::string offered = engine.store().sessionValues().AccessSessionValue("-WEBOFFER", "LOOK");
    // The bars on both sides force a whole-name match: in "|QEXIT|SAVE|", "QEXIT" is found but
    // "EXIT" is not.
    if (offered.find("|" + id + "|") != std::string::npos) return true;
    // The profile's own list, "<prefix>WebScripts" beside its other keys: scripts any page may run.
    const std::string key = profile(host).Prefix() + "WebScripts";
    // Spaces are removed and commas put at both ends, so "A, B" becomes ",A,B," and the first and
    // last names match like the others. A missing list becomes ",,", which matches no id.
    const std::string listed = "," + Replace(engine.company().ReadProductIni("TIIS Settings", key), " ", "") + ",";
    return listed.find("," + id + ",") != std::string::npos;
}

// False means the command is not in this table; ending and reply are then untouched, so the caller
// can try elsewhere. The comparison is case-sensitive.
bool RunSessionCommand(ServiceHost& host, const std::string& command, CommandEnding& ending, std::string& reply) {
    for (const SessionRow& row : sessionTable)
        if (command == row.code) {
            ending = row.run(host, reply);
            return true;
        }
    return false;
}

}  // namespace torvaline
