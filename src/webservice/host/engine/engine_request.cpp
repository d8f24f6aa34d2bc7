// The file-exchange mode's tick: the engine control's request file "temp\TorvOut.Tmp", the
// engine users of slots 1 to 10, and the two-letter engine commands.
#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/session_reset.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/item_actions.h"
#include "picklists/pick_lists.h"
#include "platform/ui.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_save.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/engine/engine_overview.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The number of questions sent when a questionnaire opens, and the most that a button press sends
// back.
constexpr int HostedRange = 18;
constexpr const char* LocalEngineUser = "LOCAL";
// Editions that note when the client chosen from the records is the second testator.
constexpr CodeList secondTestatorNoteEditions = "a1 b6 a4";
// A rebuild walk that never ends must not hold the tick.
constexpr int MaxRebuildSteps = 10000;

// The fields of a command: separated by character 129, ended by character 127.
std::vector<std::string> splitFields(const std::string& text) {
    // Text behind the end mark is ignored; without the mark the whole text is used. Empty fields
    // are kept, so the position of a field stays fixed, and an empty text gives one empty field.
    const std::string body = text.substr(0, text.find(EngineRecordEnd));
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = body.find(EngineFieldSeparator, start);
        fields.push_back(body.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

int fieldNumber(const std::vector<std::string>& fields, std::size_t k) {
    // A field that was not sent reads as 0 here and as empty text in fieldText, so commands need
    // not check how many fields came.
    return k < fields.size() ? static_cast<int>(Val(fields[k])) : 0;
}
std::string fieldText(const std::vector<std::string>& fields, std::size_t k) {
    return k < fields.size() ? fields[k] : std::string();
}

// Leaves CurrentQuestion at the question stored. Callers that need another position must set it
// again afterwards.
void storeAt(Engine& engine, int question, const std::string& value) {
    Session& session = engine.session();
    session.CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = "PLACE";
    std::string option = value;
    engine.store().AccessStore(slot, op, option);
}

// Stores the answer of "UQ" at `question` (which becomes the current question).
void storeEngineAnswer(Engine& engine, int question, const std::string& answer) {
    Session& session = engine.session();
    const std::size_t first = answer.find(EngineAnswerPartSeparator);
    const std::size_t second = first == std::string::npos ? first : answer.find(EngineAnswerPartSeparator, first + 1);
    // Exactly two separators make a three-part answer; with fewer or more of them the text is
    // treated as one answer.
    if (second != std::string::npos && answer.find(EngineAnswerPartSeparator, second + 1) == std::string::npos) {
        const std::string parts[] = {answer.substr(0, first), answer.substr(first + 1, second - first - 1),
                                     answer.substr(second + 1)};
        storeAt(engine, question, parts[0]);
        // The second and third parts go to the two questions that follow: a filled part is stored
        // as ">A" and its text, an empty one as ">B".
        for (int k = 1; k <= 2; ++k) storeAt(engine, question + k, parts[k].empty() ? ">B" : ">A" + parts[k]);
        session.CurrentQuestion = question;
        return;
    }
    if (answer.starts_with("TABLE")) {
        session.CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine, 2, {});
        std::string op = "STORENAME";
        std::string option;
        std::string name = engine.store().AccessStore(slot, op, option);
        const std::string value = engine.store().Look(name, "ANY");
        const int gt = InStr(answer, ">");
        const int caret = InStr(answer, "^");
        // There must be room for a two-digit row between ">" and "^"; otherwise nothing is stored,
        // though CurrentQuestion has already moved.
        if (gt == 0 || caret < gt + 3) return;
        const int row = static_cast<int>(Val(Mid(answer, gt + 1, 2)));
        // In "TABLE>021^xxText" the ">" is at 6 and the "^" at 10, so the row is 2, the column is
        // 1 and the cell's text starts at 13, behind two skipped characters.
        const int column = static_cast<int>(Val(Mid(answer, gt + 3, caret - gt - 3)));
        std::string& cells = engine.page().StripCellList[1];
        // The stored table is loaded into strip 1 first, so that changing one cell keeps the
        // others when the whole list is stored back.
        cells = value;
        // The engine's cell is written "[" row "," column "=": its row takes the key's first
        // place.
        SetStripCellValue(engine, 1, row, column, Mid(answer, caret + 3));
        storeAt(engine, question, cells);
        return;
    }
    storeAt(engine, question, answer == ">*" ? ">*?......?" : answer);
}

}  // namespace

// Makes the session of the given user the one held by the engine. The slots share a single engine,
// so changing user means writing the session in use to its file and then reading the other.
// Returns false when the user has no slot and the command is not "ST", or when no slot is free.
bool ServiceHost::SelectEngineUser(const std::string& reference, const std::string& command) {
    int found = 0;
    for (int slot = 1; slot <= EngineSlots; ++slot)
        if (!reference.empty() && slots[static_cast<std::size_t>(slot)].id == reference) found = slot;
    if (found != 0 && found == currentSlot) return true;
    // This comes before the read or reset below, which replaces the values in the engine.
    if (currentSlot > 0 && !slots[static_cast<std::size_t>(currentSlot)].id.empty())
        (void)WriteSessionBinaryFile(engine_, slots[static_cast<std::size_t>(currentSlot)].id, currentSlot);
    if (found != 0) {
        currentSlot = found;
        ReadSessionBinaryFile(engine_, reference, found);
        return true;
    }
    if (command != "ST") return false;
    for (int slot = 1; slot <= EngineSlots; ++slot) {
        UserSlot& user = slots[static_cast<std::size_t>(slot)];
        if (!user.id.empty()) continue;
        // A new user starts from cleared values; otherwise the answers of the user before would
        // show up in the new session.
        clearSessionValues();
        ResetQuestionnaireSession(engine_);
        user.id = reference;
        user.lastActivityMillis = nowMillis();
        user.lastActivitySeconds = nowSeconds();
        currentSlot = slot;
        SetUserLight(slot, 1, 1);
        return true;
    }
    return false;
}

// Handles at most one request per tick: reads the file, splits off the user, selects that user's
// session, finishes a pending walk of the question table and runs the command. With OnlineMode set
// the file is not read, and just the idle branch runs.
void ServiceHost::StepEngineRequest() {
    Engine& engine = engine_;
    EngineMessageBridge& bridge = engine.engineMessages();
    QuestionFlow& flow = engine.flow();
    std::string text;
    if (!bridge.OnlineMode) {
        const std::filesystem::path file = engine.paths().toHost(EngineRequestFile);
        std::error_code error;
        // On failure file_size returns the largest value, which would pass the size test, so the
        // error code is checked last.
        if (std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0 && !error) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream whole;
            whole << in.rdbuf();
            if (in.bad())
                text.clear();
            else
                text = whole.str();
        }
    }
    if (text.empty()) {
        engine.ui().serveEvents();
        // With no request waiting, an unfinished walk advances by one call per tick, so the tick
        // stays short.
        if (flow.SectionStartQuestion >= 1) AccessQuestionTable(engine, 0, {});
        return;
    }
    // Two leading characters are skipped. From "xx<AB>UQ7" the reference is "AB", the command "UQ"
    // and the fields start at "7".
    std::string request = Mid(UnescapeEngineText(text), 3);
    std::string reference;
    if (request.starts_with("<")) {
        const std::size_t close = request.find('>');
        if (close != std::string::npos) {
            reference = request.substr(1, close - 1);
            request = request.substr(close + 1);
        }
    }
    const std::string command = Left(request, 2);
    // A control that names no user is the one local user.
    if (reference.empty()) reference = LocalEngineUser;
    // The request file is removed after this point, so a request whose user cannot be selected
    // leaves it in place.
    if (!SelectEngineUser(reference, command)) return;
    std::error_code ignored;
    // Removed before the command runs, so the next tick does not carry out the same request again.
    std::filesystem::remove(engine.paths().toHost(EngineRequestFile), ignored);
    bridge.tables().UserReference = reference;
    if (currentSlot > 0) {
        assert(currentSlot <= Slots);
        UserSlot& user = slots[static_cast<std::size_t>(currentSlot)];
        user.lastActivityMillis = nowMillis();
        user.lastActivitySeconds = nowSeconds();
    }
    // A command works on the question table, so a pending walk is completed first instead of one
    // step per tick. At the step limit the command runs all the same.
    for (int step = 0; flow.SectionStartQuestion >= 1 && step < MaxRebuildSteps; ++step)
        AccessQuestionTable(engine, 0, {});
    RunEngineCommand(command, splitFields(Mid(request, 3)));
    if (!bridge.LastDeliveryFailure.empty()) {
        console_.DrawLed(3, "Engine not answering");
        settings().WriteEventLog("Engine request " + command + " ended: " + bridge.LastDeliveryFailure, false);
    }
}

// Carries out one command for the session that SelectEngineUser has put in the engine. A reply is
// made by clearing the message, building its records and sending it; the meaning of a field
// depends on its position in the command. Some paths send no reply.
void ServiceHost::RunEngineCommand(const std::string& command, const std::vector<std::string>& fields) {
    Engine& engine = engine_;
    Session& session = engine.session();
    EngineMessageBridge& bridge = engine.engineMessages();
    Messages& messages = engine.messages();
    ScriptInterpreter& scripts = engine.scripts();
    const int slot = currentSlot;
    // Without a selected slot there is no lamp to set.
    auto lamp = [&](int number, int state) {
        if (slot > 0) SetUserLight(slot, number, state);
    };
    auto begin = [&] { bridge.ClearEngineMessage(); };
    // Moves the messages held back during the work into the reply and empties the store, so they
    // go out once. It follows begin, which starts the reply afresh.
    auto queued = [&] {
        bridge.message() += messages.HeldEngineMessages;
        messages.HeldEngineMessages.clear();
    };
    auto sendDash = [&] {
        begin();
        bridge.BuildEngineMessage("-");
        bridge.SendEngineMessage();
    };
    // Resumes the script that waits for the engine's answer; true when one ran.
    auto resumeScript = [&] {
        // Without a waiting script this returns false, and the callers then send no "-".
        if (scripts.ScriptResumePosition < 1 || scripts.ScriptName.empty()) return false;
        std::string id = scripts.ScriptName;
        std::int32_t position = scripts.ScriptResumePosition;
        scripts.RunScript(id, "", position);
        return true;
    };
    auto refreshOutstanding = [&] { engine.outstandingQuestions().UpdateOutstandingQuestions(); };

    if (command == "SA") {
        SaveQuestionnaire(engine);
        sendDash();
    } else if (command == "ST") {
        // A new user's session was already reset in SelectEngineUser. A user who has a slot keeps
        // the session and just gets the list rebuilt and the first questions again.
        RebuildQuestionList(engine, "FULL");
        begin();
        SendQuestionRange(engine, 1, HostedRange, 1, 1);
        bridge.SendEngineMessage();
    } else if (command == "NW") {
        ResetQuestionnaireSession(engine);
        // The counts are cleared before the rebuild, which then starts from an empty list.
        session.FirstQuestion = 0;
        session.QuestionCount = 0;
        ClearInterviewFlags();
        lamp(2, 0);
        lamp(3, 1);
        RebuildQuestionList(engine, "FULL");
        refreshOutstanding();
        begin();
        queued();
        SendQuestionRange(engine, 1, HostedRange, 1, 1);
        bridge.SendEngineMessage();
    } else if (command == "SQ") {
        lamp(2, 0);
        lamp(4, 1);
        begin();
        // The fields are the first question, the number of questions and a value passed through to
        // the sender.
        SendQuestionRange(engine, fieldNumber(fields, 0), fieldNumber(fields, 1), 0, fieldNumber(fields, 2));
        bridge.SendEngineMessage();
        lamp(4, 0);
        lamp(2, 1);
    } else if (command == "UQ") {
        const int question = fieldNumber(fields, 0);
        // The answer is stored before the rebuild, because the route of the questions can depend
        // on it.
        storeEngineAnswer(engine, question, fieldText(fields, 2));
        // The partial rebuild starts two questions back but not before the first: for question 7
        // at 5, for question 2 at 1. CurrentQuestion is put back afterwards.
        session.CurrentQuestion = std::max(1, question - 2);
        RebuildQuestionList(engine, "PARTIAL");
        session.CurrentQuestion = question;
        refreshOutstanding();
        begin();
        SendQuestionRange(engine, question, fieldNumber(fields, 1), 1, fieldNumber(fields, 3));
        bridge.SendEngineMessage();
    } else if (command == "PB") {
        int question = fieldNumber(fields, 0);
        PickLists& lists = engine.pickLists();
        // The strip of the question is built first, since the action works on a box of it.
        BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 1);
        int box = 10;
        RunItemAction(engine, box, question);
        const std::string result = lists.HostActionResult;
        begin();
        // HostActionResult decides the reply. With "NoAction" a message goes out just when held
        // messages exist; the last branch falls back to "-", so it does reply.
        if (result == "NoAction") {
            queued();
        } else if (result == "ListReady") {
            // PendingAction holds the text of the list here. Held messages are not added and wait
            // for a later reply.
            bridge.BuildEngineMessage("L", {question}, {session.PendingAction});
        } else if (result == "SendQs") {
            queued();
            const int first = std::max(1, question - 5);
            const int last = std::min(question + 21, session.FirstQuestion);
            // Question 10 of 40 gives 5 to 31, which is 27 questions, cut to 18: 5 to 22 are sent.
            // When FirstQuestion is 12, the range is 5 to 12, so 8 are sent. The lower bound of 0
            // covers a range that ends before it starts.
            const int count = std::clamp(last - first + 1, 0, HostedRange);
            SendQuestionRange(engine, first, count, first, 1);
        } else {
            queued();
            if (bridge.message().empty()) bridge.BuildEngineMessage("-");
        }
        if (!bridge.message().empty()) bridge.SendEngineMessage();
        // Both are cleared so that the next press does not see this result.
        session.PendingAction.clear();
        lists.HostActionResult.clear();
    } else if (command == "MC") {
        // 6 is the Yes button of a Windows message box. Another number or a missing field counts
        // as not yes.
        const bool yes = fieldNumber(fields, 0) == 6;
        // ReportOutcome gets the negated answer, and gets it before the script resumes, so the
        // script can act on it.
        scripts.ReportOutcome(!yes);
        if (resumeScript()) sendDash();
    } else if (command == "SL") {
        const std::string value = fieldText(fields, 0);
        // A cancelled choice copies nothing, resumes no script and sends no reply.
        if (value == "Cancel") return;
        RecordArray& records = engine.database().records;
        for (int record = 1; record <= 50; ++record) {
            const int column = FirstRecordColumn + record - 1;
            // Row 1 of a record's column is compared with the chosen value. The first match is
            // copied row by row into the current record's column; without a match nothing is
            // copied, but the script still resumes.
            if (records.actionData.cell(1, column) != value) continue;
            for (int row = 1; row <= FieldRowCount; ++row)
                (void)records.actionData.set(row, records.CurrentRecord, records.actionData.cell(row, column));
            break;
        }
        if (CodeIsOneOf(session.CompanyCode, secondTestatorNoteEditions) && value.ends_with("1"))
            messages.ShowMessage("Note", "The selected client is the second testator.", 64);
        if (resumeScript()) sendDash();
    } else if (command == "OL") {
        // The list goes out in the same "L" record that a button press uses for its pick list.
        const std::string list = BuildOverviewList(engine);
        begin();
        bridge.BuildEngineMessage("L", {session.CurrentQuestion}, {list});
        bridge.SendEngineMessage();
    }
    // "EN", "UO", "PD", "PL", "SC" and any other command: nothing.
}

}  // namespace torvaline
