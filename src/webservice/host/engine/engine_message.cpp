// The engine message built record by record from each command's fields (escaped), and
// delivered to the exchange file or the QuestionManager table.
#include "webservice/host/engine/engine_message.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"
#include "store/parties/group_names.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The fields of each command's record, in order: "1" to "4" the numbers, "a" to "e" the
// texts. A trailing "," asks for a separator after the last field as well.
struct RecordLayout {
    std::string_view command;
    std::string_view fields;
};

// The order of the characters is the order in the record: "C" with "123ab" gives the command,
// numbers[0] to numbers[2], then texts[0] and texts[1]. A digit or letter outside "1" to "4" and
// "a" to "e" would index past the arrays in BuildEngineMessage.
constexpr RecordLayout recordLayouts[] = {
    {"RQ", "1234"},    {"?", "123"},     {"M", "12abcd"},  {"I", "1"},       {"V", "1"},
    {"W", "1"},        {"S", "e"},       {"H", "a"},       {"E", "a"},       {"O", "a"},
    {"T", "1234abcd"}, {"C", "123ab"},   {"Q", "12a"},     {"P", "123a"},    {"L", "1a"},
    {"ZH", "1234a,"},  {"ZL", "1234a,"}, {"ZI", "1234ab"}, {"ZC", "1234ab"},
};

// The strip the hosted engine's questions are built on, and the room the overview entries
// of the "O" record have.
constexpr int HostedStrip = 5;
constexpr std::size_t OverviewTextLimit = 10000;

std::string_view fieldsOf(const std::string& command) {
    for (const RecordLayout& layout : recordLayouts)
        if (layout.command == command) return layout.fields;
    // A command without a layout yields an empty view, so its record is just the command and the
    // terminator and its arguments are dropped.
    return {};
}

// Removes the earlier strip of question `number`: from its "I" record up to the last
// record before the next "I" record (or the end of the message).
void removeEarlierStrip(std::string& message, const std::string& number) {
    // Including the terminator in the search text keeps strip 1 from matching the start of "I12".
    const std::string record = "I" + number + EngineRecordEnd;
    for (std::size_t at = message.find(record); at != std::string::npos; at = message.find(record, at + 1)) {
        // A match counts only at the start of a record; a text field that happens to end in "I5"
        // is skipped.
        if (at != 0 && message[at - 1] != EngineRecordEnd) continue;
        std::size_t end = at;
        // With | for the terminator, removing strip 3 from "I3|V1|I4|" stops first at index 2,
        // moves on because 'V' follows, then stops at index 5 because 'I' follows. Six characters
        // go and "I4|" stays.
        for (;;) {
            end = message.find(EngineRecordEnd, end);
            if (end == std::string::npos || end + 1 >= message.size() || message[end + 1] == 'I') break;
            ++end;
        }
        message.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        return;
    }
}

}  // namespace

void EngineMessageBridge::BuildEngineMessage(const std::string& command, std::array<int, 4> numbers,
                                             std::array<std::string, 5> texts) {
    if (command == "-") {
        message_ += "--";
        message_ += EngineRecordEnd;
        return;
    }
    // The number gets the same 16-bit cast as the one written below, otherwise the search would
    // miss a strip whose number wrapped. The rebuilt strip is appended at the end, so it does not
    // keep its earlier place in the message.
    if (command == "I") removeEarlierStrip(message_, std::to_string(static_cast<std::int16_t>(numbers[0])));

    message_ += command;
    const std::string_view fields = fieldsOf(command);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const char field = fields[i];
        if (field == ',') {
            message_ += EngineFieldSeparator;
            continue;
        }
        // The first field follows the command directly. A ',' in the layout is handled above and
        // adds its separator without a field, so "ZH" records end in separator plus terminator.
        if (i > 0) message_ += EngineFieldSeparator;
        if (field >= '1' && field <= '4')
            message_ += std::to_string(static_cast<std::int16_t>(numbers[static_cast<std::size_t>(field - '1')]));
        else
            message_ += texts[static_cast<std::size_t>(field - 'a')];
    }
    message_ += EngineRecordEnd;
}

// Each replacement is one byte for one byte, so the length stays the same. Field separators and
// record terminators are not touched, which is why SendEngineMessage can escape the whole finished
// message at once.
std::string EscapeEngineText(std::string text) {
    for (char& c : text) {
        if (c == '\r')
            c = '\xF6';
        else if (c == '\n')
            c = '\xF9';
        else if (c == ',')
            c = '\xF8';
        else if (c == '"')
            c = '\xF7';
    }
    return text;
}

std::string UnescapeEngineText(std::string text) {
    for (char& c : text) {
        if (c == '\xFA')
            c = '\r';
        else if (c == '\xF9')
            c = '\n';
        else if (c == '\xF8')
            c = ',';
    }
    return text;
}

// Returns false every time, so a delivery step can report and leave in one statement. Without an
// engine the reason goes to LastDeliveryFailure only.
bool EngineMessageBridge::failed(const std::string& step) {
    LastDeliveryFailure = step;
    if (engine_) engine_->service().Settings.WriteEventLog("Engine message not delivered: " + step, false);
    return false;
}

bool EngineMessageBridge::deliverToFile(const std::string& escaped) {
    Engine& engine = *engine_;
    // The engine removes the previous reply when it has read it.
    const std::int64_t start = engine.clock().monotonicMillis();
    for (;;) {
        std::error_code error;
        // exists() also returns false when the check itself fails, so the error code is tested
        // too; an unclear state keeps the loop waiting instead of overwriting a reply that may
        // still be unread.
        if (!std::filesystem::exists(engine.paths().toHost(EngineReplyFile), error) && !error) break;
        if (engine.clock().monotonicMillis() - start >= limits.waitMillis)
            return failed("the engine has not taken the previous reply");
        engine.ui().serveEvents();
        engine.clock().sleepMillis(limits.pollMillis);
    }
    for (int attempt = 0; attempt < limits.attempts; ++attempt) {
        const std::filesystem::path file = engine.paths().toHostForWriting(EngineReplyFile);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << escaped;
        out.close();
        // The stream is tested after close() because buffered output may fail only when it is
        // flushed. Each attempt truncates the file, so a partial write is not added to.
        if (out) return true;
        engine.clock().sleepMillis(limits.pollMillis);
    }
    return failed("the reply file cannot be written");
}

bool EngineMessageBridge::deliverOnline(const std::string& escaped) {
    static constexpr const char* CrLf = "\r\n";
    std::string page;
    for (const char* line :
         {"<HTML>", "<HEAD>", "<TITLE></TITLE>", "<SCRIPT ID=clientEventHandlersJS LANGUAGE=javascript>", "<!--",
          "function window_onload() {"})
        page += std::string(line) + CrLf;
    // The message becomes a JavaScript string literal in double quotes, so it must arrive escaped:
    // a raw quote would end the literal and a raw line break would make it invalid.
    page += "parent.ocxquest.QEngine1.TorvMSGIn =\"" + escaped + "\";" + CrLf;
    for (const char* line : {"}", "//-->", "</SCRIPT>", "</HEAD>"}) page += std::string(line) + CrLf;
    page += std::string("<BODY LANGUAGE=javascript onload=\"return window_onload()\">") + CrLf;
    page += std::string("</BODY>") + CrLf + "</HTML>" + CrLf;
    page = EscapeTableData(std::move(page));
    for (char& c : page)
        if (c == '|') c = '\xFA';

    const std::string product = engine_->session().ProductCode;
    const std::vector<DbValue> key{DbValue::Text(tables_.UserReference), DbValue::Text(product),
                                   DbValue::Int(tables_.Sequence), DbValue::Int(tables_.ClientEndId)};
    // The key values come first and the page last, matching the column order of the INSERT; the
    // DELETE uses the key alone.
    std::vector<DbValue> row = key;
    row.push_back(DbValue::Text(page));
    std::string reason;
    bool delivered = false;
    for (int attempt = 0; attempt < limits.attempts && !delivered; ++attempt) {
        // Each attempt opens and closes the database itself. A failed open skips the close and
        // goes straight to the next attempt, without a pause.
        if (!tables_.OpenServiceDatabase(reason)) continue;
        // Deleting first means the new page replaces an earlier row with the same key. The INSERT
        // runs only if the DELETE gave no error.
        auto error = tables_.ExecuteServerSql(
            "DELETE FROM QuestionManager WHERE (UserRef=? AND Product=? AND Sequence=? AND Instance=?)", key);
        if (!error)
            error = tables_.ExecuteServerSql(
                "INSERT INTO QuestionManager (UserRef,Product,Sequence,Instance,Data) VALUES (?,?,?,?,?)", row);
        if (error)
            reason = error->text;
        else
            delivered = true;
        tables_.CloseServiceDatabase();
    }
    // Reset after a failure as well as a success. The key has already copied the number, so this
    // must stay below the point where the key is built.
    tables_.Sequence = 0;
    return delivered || failed("the page row cannot be stored: " + reason);
}

// The message itself is not cleared here, whatever the result; records keep accumulating until
// ClearEngineMessage is called.
bool EngineMessageBridge::SendEngineMessage() {
    LastDeliveryFailure.clear();
    if (!engine_) return failed("no engine to deliver to");
    const std::string escaped = EscapeEngineText(message_);
    const bool delivered = OnlineMode ? deliverOnline(escaped) : deliverToFile(escaped);
    if (delivered) ++Deliveries;
    return delivered;
}

// Only appends records; delivery is left to SendEngineMessage. With first 5 and count 3 it builds
// strips 5, 6 and 7. With count 0 it builds none, but "RQ", "?" and "O" are still written.
void SendQuestionRange(Engine& engine, int first, int count, int flag1, int flag2) {
    EngineMessageBridge& bridge = engine.engineMessages();
    Session& session = engine.session();
    bridge.BuildEngineMessage("RQ", {first, count, flag1, flag2});
    bridge.BuildEngineMessage("?", {session.CurrentQuestion, 1, 0});
    // Saved before the strips are built and put back after them, so building them cannot leave the
    // session on another question.
    const int kept = session.CurrentQuestion;
    for (int question = first; question < first + count; ++question)
        BuildQuestionStrip(engine, HostedStrip, question, 0, 0, 0, 0, 0, 0);
    session.CurrentQuestion = kept;

    const QuestionFlow& flow = engine.flow();
    std::string entries;
    // Entries start at index 1 and OverviewCount is exclusive: a count of 4 gives entries 1 to 3.
    // The second bound keeps the index within OverviewSize.
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        entries += flow.OverviewList[static_cast<std::size_t>(k)];
        entries += EngineFieldSeparator;
    }
    // The cut is made before the two lists are added, so they are kept whole, while the last
    // overview entry may be cut in the middle.
    if (entries.size() > OverviewTextLimit) entries.resize(OverviewTextLimit);
    // All three parts travel in the single text field of "O", divided by "::"; each overview
    // entry, including the last, is followed by a field separator unless the cut removed it.
    bridge.BuildEngineMessage("O", {},
                              {entries + "::" + engine.store().groups().OutstandingList +
                               "::" + engine.outstandingQuestions().RelationshipCheckList});
}

}  // namespace torvaline
