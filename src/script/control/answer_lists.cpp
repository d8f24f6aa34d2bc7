// The entry list in the top question's answer (added to and deleted from), counter answers,
// the bill number taken under another program's lock, and surname-first names.
#include "script/control/answer_lists.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions that keep the invoice number in INVNO rather than BLINVNO.
constexpr CodeList invnoFieldEditions = "b9 c8";

constexpr std::string_view lineEnd = "\r\n";
// The mark that stands for an answer not given. splitAnswer turns it into an empty text; otherwise
// the first added entry would become a second line below the mark.
constexpr std::string_view unanswered = "?........?";
constexpr std::string_view billKey = "<0,0>Bill Numbering Starts At";
constexpr std::string_view billSection = "System Parameters";
// How long a bill number waits for another program's lock, and how often it looks.
constexpr int BillLockWaitMillis = 5000;
// With a wait of 5000 ms this gives at most 200 sleeps and 201 tries for the lock.
constexpr int BillLockPollMillis = 25;

// The store name of the answer of the question at the top of the page.
std::string topAnswerName(Engine& engine) {
    Session& session = engine.session();
    KeptCurrentQuestion kept(session);
    session.CurrentQuestion = engine.sessions().TopQuestion;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAME", option;
    const std::string name = engine.store().AccessStore(slot, op, option);
    return name + AccessQuestionTable(engine, 7, "");
}

// A stored answer in two parts, so that a change to the text leaves the status alone; joined again
// they are the value to store.
struct SplitAnswer {
    std::string prefix;
    std::string text;
};

// The stored value as status prefix and text; an answer never given counts as ">*" and
// an empty text.
SplitAnswer splitAnswer(const std::string& value) {
    // A value without ">" is all text and gains ">*" when it is written back: "Ann" becomes
    // ">*Ann". With a prefix, ">?Ann" splits into ">?" and "Ann".
    if (!value.starts_with('>')) return {">*", value == unanswered ? std::string() : value};
    std::string text = Mid(value, 3);
    if (text == unanswered) text.clear();
    return {Left(value, 2), text};
}

// Changes the answer of the question at the top of the page, then rebuilds the list.
template <typename Change>
void changeTopAnswer(Engine& engine, Change change) {
    // `change` edits the text in place and returns whether to store it. On false the stored value
    // stays untouched, but the question list is rebuilt all the same. The inner block ends the
    // life of `kept` before that rebuild starts.
    const std::string name = topAnswerName(engine);
    {
        KeptCurrentQuestion kept(engine.session());
        engine.session().CurrentQuestion = engine.sessions().TopQuestion;
        SplitAnswer answer = splitAnswer(LookStore(engine, name, "ANY"));
        if (change(answer.text)) WriteStore(engine, name, answer.prefix + answer.text);
    }
    RebuildQuestionList(engine, "FULL");
}

std::string numberText(double value) { return Trim(CStr(value)); }

}  // namespace

// "Ann" plus "Bob" gives "Ann\r\nBob". A text that already ends in a line end gets no second one,
// and an empty text becomes the entry alone, without a blank first line. An entry already in the
// list is added again.
std::string AddedEntry(const std::string& text, const std::string& entry) {
    if (text.empty()) return entry;
    return text.ends_with(lineEnd) ? text + entry : text + std::string(lineEnd) + entry;
}

// The entry may be just part of a line; the whole line goes. In "Ann\r\nBob\r\nCarl" the entry
// "Bob" is found at 5, the line end before it at 3 and the one after it at 8, so the text up to 5
// and from 10 on is kept: "Ann\r\nCarl". An empty result means the only line was deleted, which
// differs from nothing.
std::optional<std::string> DeletedEntry(const std::string& text, const std::string& entry) {
    // A backward search for an empty text succeeds at the very end, so without this test an empty
    // entry would delete the last line.
    if (entry.empty()) return std::nullopt;
    const std::size_t at = text.rfind(entry);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t before = text.rfind(lineEnd, at);
    const std::size_t lineStart = before == std::string::npos ? 0 : before + lineEnd.size();
    const std::size_t after = text.find(lineEnd, at + entry.size());
    std::string kept = text.substr(0, lineStart);
    if (after != std::string::npos) kept += text.substr(after + lineEnd.size());
    // Deleting the last line leaves the line end of the one before it: without "Carl" the text is
    // "Ann\r\nBob\r\n", cut here to "Ann\r\nBob".
    if (kept.ends_with(lineEnd)) kept.resize(kept.size() - lineEnd.size());
    return kept;
}

void AddAnswerEntry(ScriptContext& context, const std::string& argument) {
    changeTopAnswer(context.engine, [&](std::string& text) {
        text = AddedEntry(text, argument);
        return true;
    });
}

void DeleteAnswerEntry(ScriptContext& context, const std::string& argument) {
    changeTopAnswer(context.engine, [&](std::string& text) {
        const std::optional<std::string> kept = DeletedEntry(text, argument);
        // An entry that is not found skips the write, so an answer never given does not turn into
        // a stored empty one.
        if (!kept) return false;
        text = *kept;
        return true;
    });
}

// The step is 1 without a comma and otherwise the whole number after the first comma; a step that
// does not convert counts as 0. A stored ">*7" with the argument "N,2" becomes ">*9", its prefix
// kept.
void IncrementStoreValue(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    const std::string name = comma == 0 ? argument : Left(argument, comma - 1);
    double step = 1;
    if (comma > 0) {
        const auto rounded = CLng(Val(Mid(argument, comma + 1)));
        step = rounded ? *rounded : 0;
    }
    const std::string value = LookStore(engine, name, "ANY");
    if (!value.starts_with('>'))
        WriteStore(engine, Left(name, 8), numberText(Val(value) + step));
    else
        WriteStore(engine, name, Left(value, 2) + numberText(Val(Mid(value, 3)) + step));
}

// Reading, raising and writing all happen under the one lock; if the number were read before the
// lock was held, two programs could take the same one. The caller gets the number as it was read,
// and the raised one stays in the file for the next caller.
std::optional<std::string> GetBillNumberStart(Engine& engine, std::string* errorText) {
    const std::string iniPath = engine.company().GetCompanyIniPath();
    const std::filesystem::path ini = engine.paths().toHost(iniPath);
    std::filesystem::path lockPath = ini;
    // Added after the full file name, extension included. The lock file stays on disk after use;
    // just the lock on it is released.
    lockPath += ".billlock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (errorText) *errorText = why;
        return std::nullopt;
    };
    if (lock < 0) return fail("The bill number's lock file cannot be opened");
    // The wait is in real time: the other holder is another program.
    bool locked = false;
    // The non-blocking request returns at once, so the loop can give up after the limit. The lock
    // is tried before the time is checked, which allows one last try after the final sleep.
    for (int waited = 0; !(locked = ::flock(lock, LOCK_EX | LOCK_NB) == 0) && waited < BillLockWaitMillis;
         waited += BillLockPollMillis)
        std::this_thread::sleep_for(std::chrono::milliseconds(BillLockPollMillis));
    if (!locked) {
        ::close(lock);
        return fail("The company settings are in use elsewhere");
    }
    IniFile file(ini);
    const std::string current = file.read(std::string(billSection), std::string(billKey));
    char next[16];
    // The remainder keeps the number at five digits: "00041" is followed by "00042", and "99999"
    // by "00000".
    std::snprintf(next, sizeof next, "%05ld", (static_cast<long>(Val(current)) + 1) % 100000);
    // The result is tested only after the lock is released, so that a failed write also unlocks
    // and closes the file.
    const bool written = file.write(std::string(billSection), std::string(billKey), next);
    ::flock(lock, LOCK_UN);
    ::close(lock);
    // No number is handed out when the raised one was not saved, since the next caller would read
    // the same number again.
    if (!written) return fail("The company settings cannot be written");
    engine.crossReference().AccessCrossReference(2, iniPath);
    return current;
}

void IncrementBillNumber(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    std::string why;
    const std::optional<std::string> number = GetBillNumberStart(engine, &why);
    // On failure the script error carries the reason, and the stored bill number stays as it was.
    if (!number) {
        context.ScriptError(why + "; no bill number was taken.\r\nScript Line: " + context.statement);
        return;
    }
    const std::string& edition = engine.session().CompanyCode;
    WriteStore(engine, CodeIsOneOf(edition, invnoFieldEditions) ? "INVNO" : "BLINVNO", ">*" + *number);
}

// Each row of the record array is one field, with its name at FieldNameAt and its values from
// FirstRecordColumn on. The name must match exactly, and only the first matching row is changed.
void NamesSurnameFirst(ScriptContext& context, const std::string& argument) {
    RecordArray& records = context.engine.database().records;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = records.field(row, FieldNameAt);
        // The first row without a name ends the search, and a field that is not found changes
        // nothing.
        if (name.empty()) return;
        if (name != argument) continue;
        // At most 50 values are turned round. The first empty one ends the run, so values after a
        // gap keep their order.
        for (int column = FirstRecordColumn; column < FirstRecordColumn + 50; ++column) {
            const std::string value = records.field(row, column);
            if (value.empty()) break;
            (void)records.actionData.set(row, column, FormatSurnameFirst(value));
        }
        return;
    }
}

}  // namespace torvaline
