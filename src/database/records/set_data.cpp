// A store is read under its name padded to 8 characters and the instance code of
// ScriptOffset + NextNumber; its value carries the 2-character status prefix (">" and a
// second character for an answer, "?" for an unanswered one), which the rules below drop.
#include "database/records/set_data.h"

#include <algorithm>
#include <array>
#include <optional>
#include "database/database_access.h"
#include "database/sql/build_sql.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/greeting_names.h"

namespace torvaline {

namespace {

// Editions besides the first group whose data has the edition's format.
constexpr CodeList editionFormatEditions = "a2 a1 a3";
// Editions that turn a search for a value holding "%" into a contains-search.
constexpr CodeList containsSearchEditions = "a2";

std::string readStore(ScriptContext& context, const std::string& store, const std::string& option,
                      bool instanced = true) {
    const std::string key =
        instanced ? StoreCellName(store, CurrentInstance(context.engine)) : Left(store + Space(8), 8);
    return context.engine.store().Look(key, option);
}

std::string dropPrefix(const std::string& value) { return Mid(value, 3); }

// The answer's n-th blank-separated word (1-based), counted on the value as read.
std::string word(const std::string& value, int n) {
    std::string rest = value;
    for (int i = 1; i < n; ++i) {
        const int blank = InStr(rest, " ");
        if (blank == 0) return {};
        rest = Mid(rest, blank + 1);
    }
    const int blank = InStr(rest, " ");
    return blank > 0 ? Left(rest, blank - 1) : rest;
}

// A translated value, and whether it still carries the store's status prefix (the value as
// read, or its first word): only then does the prefix rule drop its first two characters. A
// "*" translation has dropped the prefix already, so an answer that itself begins with ">"
// keeps its text; one beginning "?" is the unanswered mark ("?........?") and gives nothing.
struct Translated {
    std::string value;
    bool prefixed = true;
};

Translated translated(const std::string& value, const std::string& list) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string rest = list;
    while (!rest.empty()) {
        const int comma = InStr(rest, ",");
        if (comma == 0) break;
        const std::string from = Left(rest, comma - 1);
        rest = Mid(rest, comma + 1);
        const int next = InStr(rest, ",");
        pairs.emplace_back(from, next > 0 ? Left(rest, next - 1) : rest);
        rest = next > 0 ? Mid(rest, next + 1) : std::string{};
    }
    if (pairs.empty()) return {value};
    const std::string& to = pairs.front().second;
    if (to == "*1") return {word(value, 1)};
    if (to == "*2") return {word(value, 2), false};
    if (to == "*3") return {word(value, 3), false};
    if (to == "*4") return {word(value, 4), false};
    if (to == "*s") {
        if (value.empty()) return {value, false};
        const std::string v = dropPrefix(value);
        const int blank = InStrRev(v, " ");
        return {blank > 0 ? Mid(v, blank + 1) + ", " + Left(v, blank - 1) : v, false};
    }
    if (to == "*") return {dropPrefix(value), false};
    for (const auto& [from, replacement] : pairs)
        if (!value.empty() && from == Left(value, 1)) return {replacement};
    return {value};
}

// A date answer, read in the machine's date order, written in `format` (the short-date
// form "DD/MM/YYYY" when empty); a text that is no date stays as it is.
std::string answerDate(ScriptContext& context, const std::string& text, const std::string& format) {
    const std::optional<DateParts> date = ReadDateValue(context.engine, text);
    if (!date) return text;
    DateTime when;
    when.year = date->year, when.month = date->month, when.day = date->day;
    return FormatDatePattern(when, format.empty() ? std::string("DD/MM/YYYY") : format);
}

// A time answer ("9:05", "09:05:30") in the long-time form "HH:MM:SS"; a text that is no
// time stays as it is.
std::string longTime(const std::string& text) {
    const std::string t = Trim(text);
    const int first = InStr(t, ":");
    if (first == 0) return text;
    const int second = InStr(t, ":", first + 1);
    const std::array<std::string, 3> parts = {Left(t, first - 1),
                                              second > 0 ? Mid(t, first + 1, second - first - 1) : Mid(t, first + 1),
                                              second > 0 ? Mid(t, second + 1) : std::string("0")};
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() || parts[i].size() > 2 ||
            !std::all_of(parts[i].begin(), parts[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            return text;
        numbers[i] = static_cast<int>(Val(parts[i]));
    }
    if (numbers[0] > 23 || numbers[1] > 59 || numbers[2] > 59) return text;
    return Format(numbers[0], "00") + ":" + Format(numbers[1], "00") + ":" + Format(numbers[2], "00");
}

std::string tidy(std::string value) {
    if (Left(value, 1) == ">") return Mid(value, 3);
    if (Left(value, 1) == "?") return {};
    return value;
}

// An answer's text without its status prefix; nothing for an unanswered store, whose value
// or text begins "?" (an asked question holds ">*?........?" until it is answered).
std::string answerText(const std::string& value) {
    const std::string text = Left(value, 1) == ">" ? Mid(value, 3) : Left(value, 1) == "?" ? std::string{} : value;
    return Left(text, 1) == "?" ? std::string{} : text;
}

// OLADD: the answer of the second store name of the question at the questionnaire page's
// position, on the route up to that question.
std::string previousAddressAnswer(ScriptContext& context) {
    Engine& engine = context.engine;
    const int position = engine.page().FocusedQuestion;
    if (position < 1) return {};
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = position;
    const std::string slot = AccessQuestionTable(engine, 2, "");
    const std::string store = slot.empty() ? std::string{} : StoreCall(engine, slot, "STORENAM2", "");
    const std::string value = store.empty() ? std::string{} : engine.store().Look(store, "");
    session.CurrentQuestion = kept;
    return value;
}

// The status key translations of a search value: kind "T" gives the key letter of the
// description it equals, or the last upper-case letter standing at a "T" key's position;
// kind "P" in the keyed editions collects the letters of every matching "P" key, and
// elsewhere raises each small letter of the first 20 by 128.
std::string statusSearchValue(Engine& engine, const std::string& x, const std::string& kind) {
    const Session& session = engine.session();
    static constexpr CodeList keyedRecordEditions = "a3 b3 b5 a8 c4 b4 c5 b7 c9 b1 a2 a1 b6 a4";
    const bool keyed = kind == "T" || IsFirstGroupEdition(session) || engine.systemOptions().StatusSearch ||
                       CodeIsOneOf(session.CompanyCode, keyedRecordEditions);
    if (!keyed) {
        std::string raised = x;
        for (std::size_t i = 0; i < raised.size() && i < 20; ++i)
            if (raised[i] >= 'a' && raised[i] <= 'z')
                raised[i] = static_cast<char>(static_cast<unsigned char>(raised[i]) + 128);
        return raised;
    }
    std::string result;
    for (int k = 1; k <= 20; ++k) {
        const StatusKeyRow row = GetStatusKeyRow(engine, k);
        if (row.description.empty()) continue;
        if (x == row.description) return row.kind == kind ? row.code : std::string{};
        if (row.kind != kind || x == "All") continue;
        const std::string letter = Mid(x, k, 1);
        if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') result = kind == "T" ? letter : result + letter;
    }
    return result;
}

std::string fieldValue(ScriptContext& context, const std::string& type, const std::string& source) {
    DatabaseAccess& db = context.engine.database();
    if (type == "DATE/TIME" || type == "TIMESTAMP") {
        const int comma = InStr(source, ",");
        const std::string dateStore = comma > 0 ? Left(source, comma - 1) : source;
        const std::string timeStore = comma > 0 ? Mid(source, comma + 1) : std::string{};
        auto read = [&](const std::string& s) {
            return s.empty() ? std::string{} : tidy(readStore(context, s, s == "TEMPNAME" ? "ANY" : ""));
        };
        const std::string date = read(dateStore), time = read(timeStore);
        const std::string& format = db.settings.DateFormat;
        if (type == "TIMESTAMP") return answerDate(context, Left(date, 10), format) + " " + longTime(Mid(date, 12));
        const Session& session = context.engine.session();
        const bool editionFormat =
            IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, editionFormatEditions);
        return answerDate(context, date, editionFormat ? format : std::string{}) + " " + longTime(time);
    }
    const int commas = static_cast<int>(std::count(source.begin(), source.end(), ','));
    // Knowledge-base SQL and a quoted text are no store names: they take the general form.
    if (commas == 1 && InStr(source, "-") == 0 && InStr(source, "<SQL>") == 0 && Left(source, 1) != "\"") {
        const int comma = InStr(source, ",");
        // An unanswered store gives nothing, and the blank joins only two texts.
        auto part = [&](const std::string& store) {
            const std::string text = dropPrefix(readStore(context, store, "ANY"));
            return Left(text, 1) == "?" ? std::string{} : text;
        };
        const std::string first = part(Left(source, comma - 1)), second = part(Mid(source, comma + 1));
        return EscapeSqlText(db, first.empty() || second.empty() ? first + second : first + " " + second);
    }
    const int sqlEnd = InStr(source, "</SQL>");
    const int comma = sqlEnd > 0 ? InStr(source, ",", sqlEnd) : InStr(source, ",");
    const std::string store = sqlEnd > 0 ? Left(source, sqlEnd + 5) : comma > 0 ? Left(source, comma - 1) : source;
    const std::string list = comma > 0 ? Mid(source, comma + 1) : std::string{};
    std::string value;
    if (InStr(store, "<SQL>") > 0) return store;  // knowledge-base SQL, written as it stands
    const bool previousAddress = Replace(store, " ", "") == "OLADD";
    if (previousAddress)
        value = previousAddressAnswer(context);
    else if (store == "TEMPB" || store == "TEMPC" || store == "TEMPNAME" || store == "TEMPID")
        value = readStore(context, store, "ANY");
    else if (Left(store, 1) == "\"")
        value = Mid(store, 2, static_cast<int>(store.size()) - 2);
    else
        value = readStore(context, store, "");
    if (!previousAddress && (store == "NONE" || store == "UNKNOWN")) value.clear();
    const Translated t = translated(value, list);
    return EscapeSqlText(db, t.prefixed ? tidy(t.value) : Left(t.value, 1) == "?" ? std::string{} : t.value);
}

}  // namespace

void SetData(ScriptContext& context, const std::string& /*argument*/) {
    DatabaseAccess& db = context.engine.database();
    RecordArray& r = db.records;
    Session& session = context.engine.session();
    const int question = session.CurrentQuestion;
    session.CurrentQuestion = std::max(session.RouteEnd, session.CurrentQuestion);
    for (int row = std::max(r.BaseRow, 1); row <= r.TableCount; ++row)
        (void)r.actionData.set(row, r.CurrentRecord,
                               fieldValue(context, r.field(row, FieldTypeAt), r.field(row, DataSourceAt)));
    for (int i = 1; i <= r.SearchCount; ++i) {
        SearchRow& search = r.searchdata[static_cast<std::size_t>(i)];
        const std::string& q = search[SearchSourceAt];
        if (Left(q, 1) == "!") {
            search[SearchValueAt] = q;
            continue;
        }
        std::string x;
        if (q == "TEMPNAME")
            x = readStore(context, q, "ANY", false);
        else if (Left(q, 3) == "TMP" || q == "TEMPC" || q == "TEMPB")
            x = readStore(context, q, "ANY");
        else {
            x = Left(q, 1) == "\"" ? Mid(q, 2, static_cast<int>(q.size()) - 2) : readStore(context, q, "");
            for (int row = std::max(r.BaseRow, 1); row <= r.TableCount; ++row) {
                const std::string& source = r.field(row, DataSourceAt);
                const int comma = InStr(source, ",");
                if (r.field(row, FieldNameAt) == search[FieldNameAt] &&
                    (comma > 0 ? Left(source, comma - 1) : source) == q) {
                    x = Trim(r.value(row));
                    break;
                }
            }
        }
        const std::string& field = search[FieldNameAt];
        // A status is translated from the answer's text, without its status prefix.
        const bool status =
            field == "TStatus" || field == "TSTAT" || field == "sstatus" || field == "SStatus" || field == "SSTAT";
        if (status) x = answerText(x);
        if (field == "TStatus" || field == "TSTAT")
            x = statusSearchValue(context.engine, x, "T");
        else if (field == "sstatus" || field == "SStatus" || field == "SSTAT")
            x = statusSearchValue(context.engine, x, "P");
        std::string v = EscapeSqlText(db, Left(x, 1) == ">" ? Mid(x, 3) : x);
        if (Left(v, 1) == "?") v.clear();
        search[SearchValueAt] = v;
        // Edition a2 turns a search for a value holding "%" into a contains-search.
        if (CodeIsOneOf(session.CompanyCode, containsSearchEditions) && InStr(x, "%") > 0)
            search[SearchTypeAt] = Replace(search[SearchTypeAt], "=", "?");
    }
    session.CurrentQuestion = question;
}

}  // namespace torvaline
