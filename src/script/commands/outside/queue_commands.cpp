// The transaction's wait is one loop on the engine's clock: each pass takes the reply if it
// has come, lets the console do its session upkeep at most once a second, answers one other
// browser, and lets a second pass; after 20 seconds the module is restarted and the script
// gets the failed reply.
#include "script/commands/outside/queue_commands.h"

#include <filesystem>
#include <fstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "platform/processes.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/store/store_cells.h"
#include "script/commands/xml/xml_state.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Tested once a pass, after the reply has been looked for, so the wait can run over by about a
// pass: 19.5 seconds goes on, and the next test gives up.
constexpr std::int64_t TransactionLimitMillis = 20000;
constexpr int PassMillis = 1000;
constexpr const char* QueueModuleTitle = "QuarnelQueueModule";
// Used both when no host is registered and after a time-out, so the script cannot tell the two
// apart by the reply.
constexpr const char* FailedQuoteReply = "<Quote><Failed>1</Failed></Quote>";

// 7 gives "07" and 12 gives "12"; meant for values from 0 up.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
std::string timeText(const DateTime& at) {
    return twoDigits(at.hour) + ":" + twoDigits(at.minute) + ":" + twoDigits(at.second);
}
// Day first, with the year as it stands: day 5 of month 3 starts "05/03/".
std::string dateText(const DateTime& at) {
    return twoDigits(at.day) + "/" + twoDigits(at.month) + "/" + std::to_string(at.year);
}

void eventLog(Engine& engine, const std::string& text) { engine.service().Settings.WriteEventLog(text, false); }

// An empty result means the configured name was refused, and startQueueModule then starts nothing.
std::string queueModuleProgram(Engine& engine) {
    std::string name = OutsideSetting(engine, "Safety", "Queue Module");
    if (name.empty()) name = QueueModuleTitle;
    // Only a program of the application folder, named without a folder, is started.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return {};
    std::string folder = engine.company().ApplicationPath;
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    return engine.paths().toHost(folder + name).string();
}

void startQueueModule(Engine& engine) {
    OutsideCommandState& state = OutsideStateOf(engine);
    const std::string program = queueModuleProgram(engine);
    if (program.empty()) return;
    // The id is kept so that EnsureQueueModuleRunning can ask after the process and a time-out can
    // end it. When the start fails, the earlier id and the count stay as they were and nothing is
    // reported.
    if (const auto id = engine.processes().start({program, {}, {}, QueueModuleTitle})) {
        state.QueueModuleProgram = *id;
        ++state.QueueModuleStarts;
    }
}

// The error summary of a reply holding "<Error" elements.
std::string errorSummary(const std::string& reply) {
    std::string summary =
        "<Quote><Errors>The following errors were encountered for data passed to the Quote system: &&";
    // Positions from InStr count from 1, and 0 means not found. A closing "</Error" does not match
    // because of its slash.
    int at = InStr(reply, "<Error");
    while (at > 0) {
        const int tagEnd = InStr(reply, ">", at);
        const int idAt = InStr(reply, " id=", at);
        if (tagEnd == 0) break;
        // The id must lie inside this tag, since the search may have found one in a later tag. An
        // "<Error" tag without an id is passed over.
        if (idAt > 0 && idAt < tagEnd) {
            // The section name is what stands between "<Error" and " id=". For a tag at 1 that
            // reads <ErrorVAN id=, idAt is 10, so 10 - 1 - 6 = 3 characters from position 7 give
            // "VAN".
            const std::string name = Mid(reply, at + 6, idAt - at - 6);
            const int close = InStr(reply, "</Error" + name, tagEnd);
            // Without a closing tag the content runs to the end of the reply, one past the last
            // position.
            const int contentEnd = close > 0 ? close : static_cast<int>(reply.size()) + 1;
            std::string content = Mid(reply, tagEnd + 1, std::max(0, contentEnd - tagEnd - 1));
            content = Replace(content, " ", "");
            std::string cleaned;
            // Keeps each line up to its first closing tag and drops the rest of that line, so it
            // counts on one element per line. The line breaks must still be there at this point,
            // which is why they are removed only afterwards. A line <Line>Missing</Line> leaves
            // "<Line>Missing".
            for (std::size_t start = 0; start < content.size();) {
                const std::size_t closing = content.find("</", start);
                if (closing == std::string::npos) {
                    cleaned += content.substr(start);
                    break;
                }
                cleaned += content.substr(start, closing - start);
                const std::size_t lineEnd = content.find('\n', closing);
                if (lineEnd == std::string::npos) break;
                start = lineEnd + 1;
            }
            // What is left of the tags becomes a label: "<Line>Missing" turns into "Line :
            // Missing".
            cleaned = Replace(Replace(Replace(cleaned, ">", " : "), "<", ""), "\r", "");
            cleaned = Replace(cleaned, "\n", "");
            while (InStr(cleaned, "  ") > 0) cleaned = Replace(cleaned, "  ", " ");
            summary += " && BLDSection: " + name + "&&" + cleaned + "&&";
        }
        // Goes on from the end of the opening tag and not from the closing one, so "<Error"
        // elements nested in this one are listed as well.
        at = InStr(reply, "<Error", tagEnd);
    }
    return summary + "</Errors></Quote>";
}

}  // namespace

// The body has five parts divided by bars: company, "IN", time directly followed by date,
// presentation style and the value of record 1. Without a registered host nothing is sent and the
// result is false.
bool WriteRecordToQueue(Engine& engine) {
    ServiceHost* host = OutsideStateOf(engine).QueueHost;
    const std::string company = LookStore(engine, "COMPANY", "");
    const DateTime now = engine.clock().now();
    const RecordArray& records = engine.database().records;
    const std::string body = company + "|IN|" + timeText(now) + dateText(now) + "|" +
                             engine.scripts().Settings.PresentationStyle + "|" + records.value(1);
    bool sent = false;
    if (host) {
        const ServiceSettingsValues& values = engine.service().Settings.values;
        MessageQueue& queue = host->queue();
        if (values.mqSeries) {
            // An unset receive queue counts as not sent.
            sent = !values.mqReceiveQueue.empty() && queue.Send(values.mqReceiveQueue, company, body);
        } else {
            const std::string prefix = values.queuePrefix.empty() ? std::string(".\\PRIVATE$") : values.queuePrefix;
            // Each table kind has its own queue: the default prefix and kind "ORDERS" give
            // ".\PRIVATE$\ORDERS". The result of Create is ignored; Send alone decides.
            const std::string path = prefix + "\\" + engine.scripts().Records.CurrentTableKind;
            (void)queue.Create(path);
            sent = queue.Send(path, company, body);
        }
    }
    // The message appears only in testing mode; otherwise the return value is the only sign of a
    // failure.
    if (!sent && engine.session().TestingMode)
        engine.messages().ShowMessage("",
                                      std::string("0 - The record could not be sent to the queue") +
                                          (host ? "" : " (the web service is not running)"),
                                      0);
    return sent;
}

void EnsureQueueModuleRunning(Engine& engine) {
    const int id = OutsideStateOf(engine).QueueModuleProgram;
    // Id 0 means that no module was started from here yet. A module started by other means is not
    // noticed, since only the recorded id is asked after.
    if (id != 0 && engine.processes().isRunning(id)) return;
    startQueueModule(engine);
}

// Once loaded, the page replaces itself with the address, so the browser repeats its request and
// the waiting page does not stay in its history.
std::string WaitingPage(const std::string& address) {
    static constexpr const char* Lines[] = {"<HTML>",
                                            "<HEAD>",
                                            "<META NAME='GENERATOR' Content='Torvaline IIS Service'>",
                                            "<TITLE></TITLE>",
                                            "<STYLE>",
                                            "P {font-family=Arial;font-size=10pt}",
                                            "</STYLE>",
                                            "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>",
                                            "<!--",
                                            nullptr,
                                            "function window_onload() {",
                                            "document.location.replace(NavUrl);",
                                            "}",
                                            "//-->",
                                            "</SCRIPT>",
                                            "</HEAD>",
                                            "<BODY  LANGUAGE=javascript onload='return window_onload()'>",
                                            "<P>Your request is being processed. <BR>",
                                            "<P><B>Please wait...</B><BR>",
                                            "</P>",
                                            "</BODY>",
                                            "</HTML>"};
    std::string page;
    // The null entry in Lines marks the place of the one line that varies, the script variable
    // with the address.
    for (const char* line : Lines) page += (line ? std::string(line) : "var NavUrl='" + address + "';") + "\r\n";
    return page;
}

void AnswerWaitingClient(ServiceHost& host) {
    Engine& engine = host.engine();
    // The transaction that is waiting still needs its own request fields, so the whole transport
    // is copied here and put back on both ways out.
    const TransportState kept = host.transport;
    const bool mqSeries = engine.service().Settings.values.mqSeries;
    // Cleared so that a command found after the receive shows that a request came, even when its
    // message is empty.
    host.transport.command.clear();
    std::string product = host.PageProductCode;
    const std::string message = host.ReceiveQueueMessage(product, 1, mqSeries);
    if (message.empty() && host.transport.command.empty()) {
        host.transport = kept;
        return;
    }
    // Each search starts behind the bar before it, and a missing bar makes the later positions 0,
    // so those parts come out empty. In "42|IN|09:05|XSabc" the bars are at 3, 6 and 12, which
    // gives id "42", stamp "09:05" and request "XSabc"; the second part is not used.
    const int first = InStr(message, "|");
    const int second = first > 0 ? InStr(message, "|", first + 1) : 0;
    const int third = second > 0 ? InStr(message, "|", second + 1) : 0;
    const std::string id = first > 0 ? Left(message, first - 1) : message;
    const std::string stamp = second > 0 && third > 0 ? Mid(message, second + 1, third - second - 1) : std::string();
    const std::string request = third > 0 ? Mid(message, third + 1) : std::string();
    const std::string command = Left(request, 2);
    // The id goes between the two-letter command and the rest of the request: "XSabc" with id "42"
    // ends the address with "XS42abc".
    const std::string address = ServiceBaseAddress(host) + UCase(host.PageProductCode) + command + id + Mid(request, 3);
    // Worked out before the transport is put back, because afterwards xsId would be that of the
    // waiting transaction. The reply then goes out without an id, though the address still carries
    // it.
    const bool newSession = command == "XS" && host.transport.xsId.empty();
    host.SendReplyMessage(newSession ? std::string() : id, stamp, WaitingPage(address), mqSeries);
    eventLog(engine, " > Other Client Requested to Wait");
    host.transport = kept;
}

void RunXmlTransaction(Engine& engine) {
    XmlState& xml = XmlStateOf(engine);
    ServiceHost* host = OutsideStateOf(engine).QueueHost;
    if (!host) {
        xml.QuoteReplyText = FailedQuoteReply;
        return;
    }
    Clock& clock = engine.clock();
    // Elapsed time comes from the monotonic clock, so setting the system time does not stretch or
    // cut the wait.
    const std::int64_t start = clock.monotonicMillis();
    const DateTime now = clock.now();
    // A copy, since AnswerWaitingClient changes the transport while this loop runs. The id and the
    // stamp are sent with the message and asked for again in each pass, so both must stay the same
    // throughout.
    const std::string id = host->transport.sessionId;
    const std::string stamp = dateText(now) + timeText(now);
    host->SendExternalQueueMessage(id, stamp, xml.XmlMessageBuffer);
    eventLog(engine, "XML Message Send");
    EnsureQueueModuleRunning(engine);
    std::int64_t lastUpkeep = start;
    for (;;) {
        const std::string reply = host->ReceiveExternalQueueMessage(id, stamp);
        const std::int64_t elapsed = clock.monotonicMillis() - start;
        if (!reply.empty()) {
            eventLog(engine, "XML Message Returned : After " + std::to_string(elapsed / 1000) + " Seconds");
            // A reply holding "<Error" anywhere is replaced by its summary; the reply itself is
            // then not kept.
            xml.QuoteReplyText = InStr(reply, "<Error") > 0 ? errorSummary(reply) : reply;
            return;
        }
        if (elapsed >= TransactionLimitMillis) break;
        // The start counts as the last upkeep, so the first pass normally goes without one.
        if (clock.monotonicMillis() - lastUpkeep >= 1000) {
            lastUpkeep = clock.monotonicMillis();
            host->ControlSessions("service");
        }
        AnswerWaitingClient(*host);
        engine.ui().serveEvents();
        clock.sleepMillis(PassMillis);
    }
    eventLog(engine,
             "XML Message Timed Out : After " + std::to_string((clock.monotonicMillis() - start) / 1000) + " Seconds");
    {
        // The message stays for the support desk, readable by this account only.
        const std::filesystem::path dump = engine.paths().toHostForWriting("XML2Quarnel.txt");
        // Truncated on opening, so the file holds only the message of the latest time-out.
        std::ofstream out(dump, std::ios::binary | std::ios::trunc);
        out << xml.XmlMessageBuffer;
        std::error_code ignored;
        std::filesystem::permissions(dump, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ignored);
    }
    if (const int running = OutsideStateOf(engine).QueueModuleProgram; running != 0)
        (void)engine.processes().end(running);
    // Started directly and not through EnsureQueueModuleRunning, which would do nothing while the
    // ended process still counted as running. The restart serves later transactions: the message
    // is not sent again, and this one gets the failed reply.
    startQueueModule(engine);
    xml.QuoteReplyText = FailedQuoteReply;
}

void QueueRecordStatement(ScriptContext& context, const std::string&) {
    WriteRecordToQueue(context.engine) ? context.Succeed() : context.Fail();
}

// Sets neither success nor failure, so the script has to judge by QuoteReplyText.
void DoXmlTransaction(ScriptContext& context, const std::string&) { RunXmlTransaction(context.engine); }

}  // namespace torvaline
