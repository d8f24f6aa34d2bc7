// The request dispatcher: one browser request from the queue (or the shell's message) is
// split into product, scroll position, target and posted text, its command runs from the
// command table, and the reply goes back labelled with the session.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "app/session_reset.h"
#include "document/editing/document_editing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/outside/browser_commands.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/web_session_file.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/requests/page_stepping.h"
#include "webservice/host/requests/popup_commands.h"
#include "webservice/host/requests/session_commands.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_pages.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// Editions whose navigation scrolls.
constexpr CodeList autoScrollEditions = "a5";
// Editions whose "PW" target may carry a power id after a dash.
constexpr CodeList powerIdEditions = "g8 g1";

enum class Handler { Page, Loader, FrameSet, Frame, Stepping, Session, Popup };

struct ServiceCommandRow {
    const char* code;
    Handler handler;
};

// The command switch. A command not listed shows the current page again.
constexpr ServiceCommandRow commandTable[] = {
    {"BX", Handler::Session},  {"CC", Handler::Popup},    {"CL", Handler::Page},     {"CN", Handler::Session},
    {"CW", Handler::Stepping}, {"DB", Handler::Session},  {"DZ", Handler::Session},  {"EN", Handler::Stepping},
    {"F1", Handler::Popup},    {"F2", Handler::Session},  {"F3", Handler::Session},  {"F4", Handler::Session},
    {"F5", Handler::Session},  {"FA", Handler::Session},  {"FB", Handler::Stepping}, {"H1", Handler::Session},
    {"H2", Handler::Session},  {"H3", Handler::Session},  {"HP", Handler::Popup},    {"JT", Handler::Stepping},
    {"JV", Handler::Stepping}, {"JX", Handler::Stepping}, {"LI", Handler::Popup},    {"LU", Handler::Session},
    {"NA", Handler::Stepping}, {"NH", Handler::Frame},    {"NN", Handler::Frame},    {"NP", Handler::Frame},
    {"NO", Handler::Stepping}, {"NQ", Handler::Stepping}, {"NT", Handler::Frame},    {"NV", Handler::Frame},
    {"NW", Handler::Session},  {"OC", Handler::Popup},    {"OD", Handler::Popup},    {"OG", Handler::Stepping},
    {"PC", Handler::Popup},    {"PF", Handler::Session},  {"PO", Handler::Stepping}, {"PP", Handler::Popup},
    {"PQ", Handler::Stepping}, {"PU", Handler::Popup},    {"PW", Handler::Session},  {"QN", Handler::Session},
    {"QS", Handler::Session},  {"RK", Handler::Session},  {"SB", Handler::Session},  {"SL", Handler::Session},
    {"TP", Handler::Stepping}, {"VE", Handler::Popup},    {"VP", Handler::Popup},    {"WI", Handler::Session},
    {"XS", Handler::Loader},   {"XT", Handler::Session},  {"XX", Handler::FrameSet},
};

Handler handlerOf(const std::string& command) {
    for (const ServiceCommandRow& row : commandTable)
        if (command == row.code) return row.handler;
    return Handler::Page;
}

bool isFrameSetCommand(const std::string& command) { return command == "XX" || command == "XS"; }

// The page's script ends the target of a "PW" or "JT" request with a tail as long as a
// session id, which the target leaves out.
constexpr int TargetTailLength = 14;

std::string withoutTargetTail(const std::string& text) {
    return Left(text, static_cast<int>(text.size()) - TargetTailLength);
}

// The commands that store the answers of the page that sent them and then act on the
// session. (The pop-ups that store them too leave the page that sent them in place: its
// answers, refused there, are refused again with a notice when that page moves on.)
constexpr const char* pageAnswerCommands[] = {"NQ", "PQ", "TP", "EN", "PO", "NO", "JT", "JX", "JV",
                                              "CW", "NA", "FB", "F2", "F4", "F5", "LU", "PW"};

bool storesPageAnswers(const std::string& command) {
    return std::ranges::any_of(pageAnswerCommands, [&](const char* code) { return command == code; });
}

constexpr const char* outOfDateNotice =
    "This page was out of date: the interview had moved on to another page (in another window or tab, or "
    "by going back or reloading). Nothing on it was stored or done. The interview's current page is shown "
    "here; please give its answers again.";

constexpr const char* unsavedNotice =
    "Your last answers could not be saved: the service could not write your interview. Nothing you sent was "
    "stored; the page is shown as it was before. Please send your answers again in a moment.";
constexpr const char* unwrittenNotice =
    "Your last answers could not be saved: the service could not write your interview. The service holds them "
    "for now and saves them with your next step if it can; they would be lost if it stopped before then.";

// A reply as it goes to the browser: each section sign becomes "$" (not in a PDF) and the image paths
// are lowered.
SentReplyForm preparedReply(std::string reply) {
    if (Left(reply, 4) != "%PDF")
        for (std::size_t at = reply.find('\xA7'); at != std::string::npos; at = reply.find('\xA7', at + 1))
            reply[at] = '$';
    return ReplyWithImagePathsLowered(std::move(reply));
}

}  // namespace

std::vector<std::string> ServiceHost::CommandCodes() {
    std::vector<std::string> codes;
    for (const ServiceCommandRow& row : commandTable) codes.emplace_back(row.code);
    return codes;
}

std::string ServiceHost::runCommand(const std::string& command, int& ending) {
    if (BeforeCommand) BeforeCommand(command);
    auto end = [&](CommandEnding how) { ending = static_cast<int>(how); };
    end(CommandEnding::ShowPage);
    switch (handlerOf(command)) {
        case Handler::Page: return {};
        case Handler::Loader: end(CommandEnding::SendPrepared); return BuildLoaderPage(*this);
        case Handler::FrameSet: end(CommandEnding::SendPrepared); return BuildFrameSet(*this);
        case Handler::Frame:
            end(CommandEnding::SendPrepared);
            if (command == "NV") return BuildNavigationColumn(*this);
            if (command == "NT") return BuildNavigationTree(*this);
            if (command == "NH") return BuildNavigationHeader(*this);
            return BuildOutstandingButtonFrame(*this, command == "NP");
        case Handler::Stepping: {
            // The table routes to each handler only the commands it runs.
            [[maybe_unused]] const bool ran = RunSteppingCommand(*this, command);
            assert(ran);
            return {};
        }
        case Handler::Popup: {
            CommandEnding how = CommandEnding::ShowPage;
            [[maybe_unused]] const bool ran = RunPopupCommand(*this, command, how);
            assert(ran);
            end(how);
            return {};
        }
        case Handler::Session: {
            CommandEnding how = CommandEnding::ShowPage;
            std::string reply;
            [[maybe_unused]] const bool ran = RunSessionCommand(*this, command, how, reply);
            assert(ran);
            end(how);
            return reply;
        }
    }
    return {};
}

// One request, whole: taken from the queue (or the shell's message), its product, scroll
// position, target and posted text split off, announced, answered by its command, the reply
// sent and the session written, and a log-off carried out.
void ServiceHost::DispatchServiceRequest(const std::string& message, std::string& text) {
    MovedForwardFlag = false;
    keptReply_.reset();
    NavScrolling = CodeIsOneOf(engine_.session().CompanyCode, autoScrollEditions) ? "auto" : "no";
    std::string command;
    std::int64_t startMillis = nowMillis();
    if (!message.empty()) {
        text = message;
        command = Left(message, 2);
    } else if (!takeQueuedRequest(text, command, startMillis)) {
        return;
    }
    engine_.kbFile().BeginRequest();
    takeProductSelector(text);
    takeScrollPosition(text);
    splitTargetAndPostedText(command, text);
    // An expired or stop request belongs to no slot.
    const bool ownsSlot = !isFrameSetCommand(command) && command != "FA" && command != "DZ";
    announceRequest(command, ownsSlot);
    // Only a request for the page leaves what every page is made of as it was.
    plainPage_ = message.empty() && handlerOf(command) == Handler::Page;
    if (!plainPage_) keptPages.ForgetAll();
    bool stopped = false;
    std::string reply = answerCommand(command, stopped);
    if (stopped) return;
    if (HostedModeFlag) {
        ShellPageText = reply;
        return;
    }
    sendReplyAndSession(command, reply, ownsSlot);
    const double turn = static_cast<double>(nowMillis() - startMillis) / 1000.0 / 10.0;
    console_.stats.lastTurn = turn;
    console_.stats.busyTime += turn;
    engine_.service().Settings.WriteEventLog("Client Request Complete", true);
    // A request taken from the queue leaves its done mark for the next one's busy mark.
    finishRequest(command, message.empty() && !engine_.service().Settings.values.mqSeries);
}

bool ServiceHost::takeQueuedRequest(std::string& text, std::string& command, std::int64_t& startMillis) {
    const bool mqSeries = engine_.service().Settings.values.mqSeries;
    if (mqSeries) FlushDoneEntry();
    text = ReceiveQueueMessage(PageProductCode, 0, mqSeries);
    command = transport.command;
    if (command.empty() && text.empty()) {
        FlushDoneEntry();
        return false;
    }
    if (currentSlot > 0) {
        UserSlot& slot = slots[static_cast<std::size_t>(currentSlot)];
        slot.lastActivitySeconds = nowSeconds();
        slot.lastActivityMillis = nowMillis();
    }
    ControlSessions("user busy");
    startMillis = nowMillis();
    console_.UpdateServiceStatistics(1);
    return true;
}

// "RS=" names the product: at the end of the text (cut off with the rest), at its third
// character (the text kept whole) or at its start (cut off).
void ServiceHost::takeProductSelector(std::string& text) {
    const int rs = InStr(text, "RS=");
    if (rs == 0) return;
    auto& settings = engine_.service().Settings;
    const std::string named = rs > 2 ? Mid(text, rs + 3) : Mid(text, rs + 3, 2);
    if (rs > 2)
        text = Left(text, rs - 1);
    else if (rs == 1)
        text = Mid(text, 6);
    if (!settings.profiles.empty()) {
        settings.currentProfile = 1;
        PageProductCode = LCase(Left(settings.profiles[0].entry, 2));
    }
    for (std::size_t row = 0; row < settings.profiles.size(); ++row)
        if (EqualsNoCase(Left(settings.profiles[row].entry, 2), named)) {
            settings.currentProfile = static_cast<int>(row) + 1;
            PageProductCode = LCase(Left(settings.profiles[row].entry, 2));
            break;
        }
}

void ServiceHost::takeScrollPosition(std::string& text) {
    ClientScrollPosition = 0;
    const int cs = InStr(text, "CS=");
    if (cs >= 3) {
        ClientScrollPosition = static_cast<int>(Val(Mid(text, cs + 3)));
        text = Left(text, cs - 1);
    }
}

void ServiceHost::splitTargetAndPostedText(const std::string& command, const std::string& text) {
    RequestTarget.clear();
    PostedText.clear();
    const int bar = InStr(text, "|");
    const bool keepsId = command == "PW" || command == "JT";
    if (bar > 1) {
        const std::string before = Left(text, bar - 1);
        if (keepsId) {
            RequestTarget = withoutTargetTail(before);
            if (command == "PW" && CodeIsOneOf(engine_.session().CompanyCode, powerIdEditions)) {
                SessionValues& values = engine_.store().sessionValues();
                bool fitted = values.WriteSessionValue("-powerID", "");
                if (const int dash = InStr(RequestTarget, "-"); dash > 0) {
                    fitted = values.WriteSessionValue("-powerID", Mid(RequestTarget, dash + 1)) && fitted;
                    RequestTarget = Left(RequestTarget, dash - 1);
                }
                if (!fitted) engine_.scripts().ReportFailure();
            }
        } else if (command == "JV" || command == "JX") {
            if (Left(text, 2) != "GT")
                RequestTarget = Left(text, 2);
            else if (const int dash = InStr(text, "-"); dash > 0)
                RequestTarget = Left(text, dash - 1);
        } else {
            RequestTarget = before;
        }
        PostedText = Mid(text, bar);
    } else if (command == "PW") {
        RequestTarget = withoutTargetTail(text);
    } else if (bar == 0) {
        RequestTarget = text;
    } else {
        PostedText = text;
    }
}

// The lamps of the slot, the disconnected notice (which turns most commands into the
// previous page) and the log line.
void ServiceHost::announceRequest(std::string& command, bool ownsSlot) {
    if (ownsSlot) {
        SetUserLight(currentSlot, 1, 1);
        SetUserLight(currentSlot, 2, 1);
    }
    if (DisconnectedNoticeFlag) {
        CmdPopUp(engine_, engine_.session().CompanyCode + PageProductCode + "_diconnected_popup.htm,480,200,NOSCROLL");
        DisconnectedNoticeFlag = false;
        if (command != "F1" && command != "CN" && !command.empty()) command = "PQ";
    } else {
        PendingOnLoadScript.clear();
    }
    engine_.service().Settings.WriteEventLog("Client Request Received : " + command + RequestTarget, false);
}

// The command's reply; a failing handler answers an error page and leaves the session
// usable. `stopped` tells that the command ended the service.
std::string ServiceHost::answerCommand(const std::string& command, bool& stopped) {
    writtenUnchanged_.clear();
    int ending = static_cast<int>(CommandEnding::ShowPage);
    try {
        engine_.service().ShortListAddress = ShortListRequestAddress(*this);
        // Answers of a page the session has left would land on the questions of another
        // page, and the step would start from a page the user did not see: the request is
        // refused as a whole and the user told.
        if (storesPageAnswers(command) && PostedFromAnotherPage(*this)) {
            serviceNotes.push_back("request " + command + " refused: posted from a page that is out of date");
            engine_.service().Settings.WriteEventLog(
                "Client Request Refused : " + command + " from an out-of-date page", false);
            engine_.service().Pages.PageNotice = outOfDateNotice;
            return showQuestionPage();
        }
        std::string reply = runCommand(command, ending);
        // A script's SHORTLIST left the line that opens its pop-up on the next page.
        std::string& popup = engine_.scripts().Records.PendingPopupScript;
        if (!popup.empty()) PendingOnLoadScript = std::exchange(popup, {});
        switch (static_cast<CommandEnding>(ending)) {
            case CommandEnding::StopService:
                stopRequested = true;
                stopped = true;
                engine_.EndProgram();
                return {};
            case CommandEnding::ShowPage: return showQuestionPage();
            case CommandEnding::SendPageBuffer: return PageHtml;
            case CommandEnding::SendPrepared: return reply;
        }
        return reply;
    } catch (const std::exception& error) {
        (void)keptPages.BuildEnded(engine_);
        keptPages.Withdraw();
        keptPages.ForgetAll();
        serviceNotes.push_back("failed: " + command + ": " + error.what());
        engine_.service().Settings.WriteEventLog("Client Request Failed : " + command, false);
        LogOffFlag = false;
        return ServiceErrorPage(*this);
    }
}

KeptPageRequest ServiceHost::keptPageRequest() const {
    KeptPageRequest asked;
    const ServiceSession& service = engine_.service();
    const Session& session = engine_.session();
    asked.request = service.Pages.Request;
    asked.target = RequestTarget;
    asked.posted = PostedText;
    asked.productCode = PageProductCode;
    asked.profileRow = service.Settings.currentProfile;
    asked.profile = service.Settings.Current().values;
    asked.edition = session.CompanyCode;
    asked.product = session.ProductCode;
    asked.sessionId = service.Web.SessionId;
    asked.shortListAddress = service.ShortListAddress;
    asked.browserKind = service.BrowserKind;
    asked.browserMode = session.BrowserMode;
    asked.currentQuestion = session.CurrentQuestion;
    asked.ofbSet = engine_.presentation().Options.OfbSet;
    return asked;
}

// The question page of the current position; a script of the page that asked to move on
// gets one page further, nothing stored twice. The page a session was sent last is sent
// again while nothing it was made of has changed.
std::string ServiceHost::showQuestionPage() {
    const bool pageCommand = std::exchange(plainPage_, false);
    const bool plain = pageCommand && keptPages.Enabled && currentSlot > 0 && !AutoAdvanceFlag &&
                       !engine_.scripts().Settings.MoveForward && engine_.service().Pages.PageNotice.empty() &&
                       engine_.messages().PageMessages.empty();
    // A page with a notice or a pending move may run what changes other pages.
    if (pageCommand && !plain) keptPages.ForgetAll();
    const std::string id = currentSlot > 0 ? slots[static_cast<std::size_t>(currentSlot)].id : std::string();
    std::uint64_t version = 0;
    KeptPageRequest asked;
    std::optional<std::string> kept;
    if (plain) {
        PreparePageRequest();
        asked = keptPageRequest();
        version = WrittenSessionVersion(engine_, id, currentSlot);
        if (const KeptPage* found = keptPages.Find(id, version, asked)) {
            ++keptPages.Found;
            if (!keptPages.Verify) {
                PageHtml = found->built;
                keptReply_ = found->sent;
                return PageHtml;
            }
            kept = found->built;
        }
    }
    // Only a plain page is watched: any other request has forgotten the kept pages already.
    if (plain) keptPages.BuildStarts(engine_);
    PageHtml = BuildQuestionPage();
    bool& moveForward = engine_.scripts().Settings.MoveForward;
    if (moveForward) AutoAdvanceFlag = true;
    moveForward = false;
    const Session& session = engine_.session();
    bool advanced = false;
    if (AutoAdvanceFlag && engine_.service().PageLastQuestion + 1 < session.QuestionCount) {
        StepForward(*this);
        PageHtml = BuildQuestionPage();
        advanced = true;
    }
    AutoAdvanceFlag = false;
    engine_.scripts().MoveForwardDone();
    ++keptPages.Built;
    if (!plain) {
        keptPages.Withdraw();
        return PageHtml;
    }
    const KeptPages::Build build = keptPages.BuildEnded(engine_);
    if (kept && *kept != PageHtml) {
        ++keptPages.Differences;
        serviceNotes.push_back("a kept page differs from the one built for session " + id);
    }
    if (build == KeptPages::Build::Kept && !advanced) {
        keptPages.Offer(id, version, std::move(asked), PageHtml);
    } else {
        keptPages.Withdraw();
        // A script may have changed what other sessions' pages are made of.
        if (build == KeptPages::Build::Unsettled || advanced) keptPages.ForgetAll();
    }
    return PageHtml;
}

void ServiceHost::sendReplyAndSession(const std::string& command, std::string& reply, bool ownsSlot) {
    // A kept page goes as it was sent before; any other reply is made ready here.
    SentReplyForm sent;
    if (keptReply_) {
        sent = std::move(*keptReply_);
        keptReply_.reset();
    } else {
        sent = preparedReply(std::move(reply));
    }
    if (ownsSlot) SetUserLight(currentSlot, 3, 1);
    std::string replyId;
    if (command == "XS")
        replyId = transport.xsId;
    else if (command == "FA" || command == "DZ")
        replyId = transport.sessionId;
    else if (currentSlot > 0)
        replyId = slots[static_cast<std::size_t>(currentSlot)].id;
    // The session file is written before the reply goes: what the reply acknowledges is on
    // disk, so that an engine ended right after it (or another engine given the session's
    // next request) finds it. The browser's kind and screen size that the frame set read
    // travel in the file too; a new session has its file from the start.
    const bool writesSession = (ownsSlot || isFrameSetCommand(command)) && currentSlot > 0;
    if (writesSession) {
        const std::string id = slots[static_cast<std::size_t>(currentSlot)].id;
        const bool saved = WriteSessionBinaryFile(engine_, id, currentSlot);
        writtenUnchanged_ = saved ? id : std::string();
        if (!saved && ownsSlot && !LogOffFlag) {
            // Nothing the reply would acknowledge is kept: the user is told so instead.
            keptPages.Withdraw();
            keptPages.Forget(id);
            sent = unsavedRequestReply(command, id);
        } else {
            // A page built from a state its request left as it found it is kept.
            keptPages.Confirm(id, saved ? LastWrittenSessionVersion(engine_, id) : 0, sent);
        }
    } else {
        keptPages.Withdraw();
    }
    sendPreparedReply(replyId, transport.stamp, std::move(sent), engine_.service().Settings.values.mqSeries);
    if (writesSession && command != "XS")
        for (int lamp = 2; lamp <= 4; ++lamp) SetUserLight(currentSlot, lamp, 0);
}

// The reply to a request whose session file could not be written: the session goes back to
// the state its file holds (the one the user was last answered from) and its question page
// says that the answers were not saved. A file that gives no whole state leaves the state in
// memory, and the page says that it is not saved yet.
SentReplyForm ServiceHost::unsavedRequestReply(const std::string& command, const std::string& id) {
    serviceNotes.push_back("request " + command + " of session " + id + " not saved: its file could not be written");
    engine_.service().Settings.WriteEventLog("Client Request Not Saved : " + command, false);
    const bool restored = RestoreWrittenSession(engine_, id, currentSlot);
    engine_.service().Pages.PageNotice = restored ? unsavedNotice : unwrittenNotice;
    std::string page;
    try {
        page = BuildQuestionPage();
    } catch (const std::exception& error) {
        serviceNotes.push_back(std::string("the page after a failed write failed: ") + error.what());
        engine_.service().Pages.PageNotice.clear();
        page = ServiceErrorPage(*this);
    }
    PageHtml = page;
    return preparedReply(std::move(page));
}

// The end of the web session when the command logged off; the slot's entry is done, at once
// or with the next request's busy mark.
void ServiceHost::finishRequest(const std::string& command, bool doneLater) {
    const auto done = [&] {
        if (doneLater && currentSlot > 0)
            markDoneLater(currentSlot);
        else
            ControlSessions("user done");
    };
    if (LogOffFlag && !isFrameSetCommand(command)) {
        LogOffFlag = false;
        endSession(currentSlot);
        done();
        currentSlot = 0;
    } else {
        done();
    }
}

void ServiceHost::clearSessionValues() {
    SessionValues& values = engine_.store().sessionValues();
    values.ClearForDisconnect();
    values.BuildDirectoryBuffer();
}

void ServiceHost::clearEndedSession() {
    clearSessionValues();
    ClearInterviewFlags();
}

void ServiceHost::ClearInterviewFlags() {
    InlineSettings& flags = engine_.scripts().Settings;
    flags.SaveAsRequired = 0;
    flags.WebSessionFlag = 0;
    engine_.service().WebSessionFlag = 0;
    engine_.scripts().ForgetStoppedRun();
    engine_.sessions().ClientReference.clear();
    engine_.editing().OptionLetters.clear();
}

// The end of a web session: every step runs, whatever an earlier one met.
void ServiceHost::endSession(int slot) {
    if (slot < 1 || slot > Slots) return;
    UserSlot& user = slots[static_cast<std::size_t>(slot)];
    const std::string id = user.id;
    auto step = [&](auto&& run) {
        try {
            run();
        } catch (const std::exception& error) {
            serviceNotes.push_back(std::string("log-off step failed: ") + error.what());
        }
    };
    keptPages.Forget(id);
    step([&] { DeleteFileQuietly(engine_, SessionFilePath(id)); });
    step([&] { ForgetWebSession(engine_, id); });
    step([&] { DropSessionRecord(id); });
    step([&] { user = UserSlot{}; });
    step([&] { clearEndedSession(); });
    step([&] { engine_.service().QuoteTables.drop(id); });
    step([&] {
        for (int lamp = 1; lamp <= 4; ++lamp) SetUserLight(slot, lamp, 0);
        console_.DrawLed(3, "User:" + ledSlot(slot) + ":Disconnected!");
    });
}

bool ServiceHost::ActivateServiceUser(const std::string& /*mode*/) {
    const std::string written = std::exchange(writtenUnchanged_, {});
    const std::string& id = transport.sessionId;
    int slot = FindSlot(id);
    if (slot == 0 || slot != currentSlot) {
        // The session left is saved and the one found is restored.
        const std::string leaving = currentSlot > 0 ? slots[static_cast<std::size_t>(currentSlot)].id : std::string();
        const bool unchanged = !leaving.empty() && leaving == written;
        if (slot > 0) {
            // The session left is as its request wrote it unless anything ran since.
            const bool restored = SwitchWebSession(engine_, leaving, currentSlot, id, slot, unchanged);
            currentSlot = slot;
            if (!restored) {
                // Its state is gone (its file removed or damaged): the session ends rather than
                // go on with an empty interview as if it were the user's.
                engine_.service().Settings.WriteEventLog(
                    "Session " + id + " ended: its saved state could not be read back", false);
                serviceNotes.push_back("session " + id + " could not be restored");
                endSession(slot);
                currentSlot = 0;
                return false;
            }
        } else {
            if (FreeSlot() == 0) return false;
            // A new session starts even when the one left could not be written: that one
            // is kept in memory then.
            (void)LeaveWebSession(engine_, leaving, currentSlot, FreeSlot(), unchanged);
            slot = FreeSlot();
            Session& session = engine_.session();
            ServiceSession& service = engine_.service();
            clearEndedSession();
            session.CurrentFileName =
                "Unnamed." + session.ProductCode + std::to_string(engine_.sessions().CurrentPerson);
            service.SessionTexts = transport.newSessionFields;
            ResetQuestionnaireSession(engine_);
            // The walk's steps settled by the session left are not this one's.
            engine_.flow().Steps.Clear();
            clearSessionValues();
            RunServiceScript("PSTART");
            RebuildQuestionList(engine_, "FULL");
            service.WebItemCount = 1;
            service.PageLastQuestion = 0;
            engine_.sessions().SelectPerson(1);
            std::string placed = id;
            if (const int stars = InStr(placed, "***"); stars > 0) SetMid(placed, stars, Format(slot, "000"), 3);
            transport.sessionId = placed;
            UserSlot& user = slots[static_cast<std::size_t>(slot)];
            user.id = placed;
            user.lastActivitySeconds = nowSeconds();
            user.lastActivityMillis = nowMillis();
            currentSlot = slot;
            SetUserLight(slot, 1, 1);
            ClaimSession(placed);
        }
    }
    // The session's own values (its quote tables) are read by its id.
    engine_.service().Web.SessionId = transport.sessionId;
    console_.DrawLed(3, "User:" + std::to_string(slot) + ":" + transport.sessionId);
    return true;
}

}  // namespace torvaline
