// The table's entry fields read by position, the slot searches of the asked-question tests,
// and AccessQuestionTable's modes switched one by one.
#include "questionnaire/flow/question_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/rebuild_walk.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

constexpr int EntryWidth = QuestionFlow::EntryWidth;
constexpr int ExtrasWidth = QuestionFlow::ExtrasWidth;

std::string entryField(const std::string& text, int width, int k, int offset, int length) {
    if (k < 1) return {};
    return Mid(text, (k - 1) * width + offset, length);
}

// A position below 1 where the mode needs an entry: the call ends with nothing read or
// written, and testing mode says so in the one box of the routine.
std::string positionError(Engine& engine) {
    if (engine.session().TestingMode)
        engine.messages().ShowMessage("Build Error",
                                      "Error reviewing questions @ " +
                                          std::to_string(engine.session().CurrentQuestion) +
                                          "\r\ndetails: Invalid procedure call or argument 5",
                                      0);
    return {};
}

// The first entry among 1 to `last` holding the slot code, or 0.
int firstEntryWithSlot(const std::string& entries, const std::string& slotCode, int last) {
    if (slotCode.size() < 3) return 0;
    const int inTable = static_cast<int>(entries.size()) / EntryWidth;
    last = std::min(last, inTable);
    // The route filter asks this of every read, over the whole route: the three characters
    // are compared in place rather than through a call for each entry.
    const char first = slotCode[0], second = slotCode[1], third = slotCode[2];
    const char* entry = entries.data();
    for (int k = 1; k <= last; ++k, entry += EntryWidth)
        if (entry[0] == first && entry[1] == second && entry[2] == third) return k;
    return 0;
}

// The search limit of modes 6, 16, 26 and 27.
int searchLimit(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    return engine.session().CurrentQuestion - flow.LocatingQuestion - flow.StoreStepOffset - flow.DocumentStepOffset;
}

// Mode 6 and 16: 1 when an entry before the limit holds the slot.
std::string slotAsked(Engine& engine, const std::string& slotCode, bool editionRule) {
    const int limit = searchLimit(engine);
    if (limit <= 0) return "0";
    const QuestionFlow& flow = engine.flow();
    const int k = firstEntryWithSlot(flow.QuestionEntries, slotCode, limit);
    if (k == 0) return "0";
    if (editionRule && CodeIsOneOf(engine.session().CompanyCode, OutstandingCountEditions) &&
        flow.OutstandingCountActive && EntryLabel(flow.QuestionEntries, k).starts_with("PR"))
        return "0";
    return "1";
}

// The route filter's search where only a match for which `counts` (its position) holds
// makes the slot asked; the later matches within the limit are tried in turn.
template <class Counts>
std::string slotAskedWhere(Engine& engine, const std::string& slotCode, Counts counts) {
    const int limit = searchLimit(engine);
    if (limit <= 0) return "0";
    const std::string& entries = engine.flow().QuestionEntries;
    for (int k = firstEntryWithSlot(entries, slotCode, limit); k != 0;) {
        if (counts(k)) return "1";
        const int later =
            firstEntryWithSlot(entries.substr(static_cast<std::size_t>(k) * EntryWidth), slotCode, limit - k);
        k = later == 0 ? 0 : k + later;
    }
    return "0";
}

// Mode 26: only a slot whose next question's answer names a son or a daughter counts.
std::string slotAskedBeforeChild(Engine& engine, const std::string& slotCode) {
    return slotAskedWhere(engine, slotCode, [&](int k) {
        std::string answer = StoreCall(engine, EntrySlotCode(engine.flow().QuestionEntries, k + 1), "POS", "");
        if (answer.starts_with(">")) answer = Mid(answer, 3);
        const std::string relation = LCase(Trim(answer));
        return relation == "son" || relation == "daughter";
    });
}

// Mode 27: only a slot followed within three questions by a question that takes part in
// the relationship check counts.
std::string slotAskedBeforeRelationship(Engine& engine, const std::string& slotCode) {
    return slotAskedWhere(engine, slotCode, [&](int k) {
        for (int next = k + 1; next <= k + 3; ++next) {
            const long number =
                engine.questionLocations().LocationNumber(EntryLabel(engine.flow().QuestionEntries, next));
            if (number > 0 &&
                engine.questionDefaults().GetDefaultRelationship(static_cast<std::int32_t>(number), 0) == "Y")
                return true;
        }
        return false;
    });
}

std::string numberText(int n) { return std::to_string(n); }

}  // namespace

std::string EntryLabel(const std::string& entries, int k) { return entryField(entries, EntryWidth, k, 4, 8); }
std::string EntrySlotCode(const std::string& entries, int k) { return entryField(entries, EntryWidth, k, 1, 3); }
std::string EntryCountId(const std::string& entries, int k) { return entryField(entries, EntryWidth, k, 12, 2); }
std::string EntryStatus(const std::string& entries, int k) { return entryField(entries, EntryWidth, k, 14, 1); }
std::string ExtrasReturnLabel(const std::string& extras, int k) { return entryField(extras, ExtrasWidth, k, 1, 8); }
std::string ExtrasDerivedName(const std::string& extras, int k) { return entryField(extras, ExtrasWidth, k, 9, 8); }

bool IsAllNul(std::string_view text) {
    // A block at a time against a block of NULs: the table's tail is thousands of them.
    static constexpr std::array<char, 512> nuls{};
    while (text.size() > nuls.size()) {
        if (std::memcmp(text.data(), nuls.data(), nuls.size()) != 0) return false;
        text.remove_prefix(nuls.size());
    }
    return text.empty() || std::memcmp(text.data(), nuls.data(), text.size()) == 0;
}

void FillQuestionTable(Engine& engine) {
    QuestionFlow& flow = engine.flow();
    flow.QuestionEntries.assign(static_cast<std::size_t>(flow.QuestionCapacity) * EntryWidth, '\0');
    flow.QuestionExtras.assign(static_cast<std::size_t>(flow.QuestionCapacity) * ExtrasWidth, ' ');
}

void EmptyQuestionTable(Engine& engine) {
    engine.flow().SetQuestionCapacity();
    engine.session().QuestionCount = 0;
    FillQuestionTable(engine);
}

int QuestionTableParagraphOffset(Engine& engine) { return engine.flow().StoreStepOffset; }
void SetQuestionTableParagraphOffset(Engine& engine, int offset) { engine.flow().StoreStepOffset = offset; }

std::string AccessQuestionTable(Engine& engine, int mode, const std::string& find) {
    QuestionFlow& flow = engine.flow();
    const Session& session = engine.session();
    const int current = session.CurrentQuestion;
    std::string& entries = flow.QuestionEntries;
    std::string& extras = flow.QuestionExtras;

    switch (mode) {
        case 1: return current < 1 ? positionError(engine) : EntryLabel(entries, current);
        case 2: return current < 1 ? positionError(engine) : EntrySlotCode(entries, current);
        case 3: return current < 1 ? positionError(engine) : EntryStatus(entries, current);
        case 4:
            if (current < 1) return positionError(engine);
            SetMid(entries, (current - 1) * EntryWidth + 14,
                   std::string(1, static_cast<char>(64 + engine.page().StatusOrdinal)));
            return {};
        case 6: return slotAsked(engine, find, true);
        case 7: return current < 1 ? positionError(engine) : EntryCountId(entries, current);
        case 8: return numberText(firstEntryWithSlot(entries, find, session.QuestionCount));
        case 9: {
            const int k = DecodeNumber2(find);
            return k < 1 ? positionError(engine) : EntryCountId(entries, k);
        }
        case 10: return EncodeNumber2(firstEntryWithSlot(entries, find, current - flow.LocatingQuestion));
        case 11: return firstEntryWithSlot(entries, find, session.QuestionCount) != 0 ? "1" : "0";
        case 12: return current < 1 ? positionError(engine) : ExtrasReturnLabel(extras, current);
        case 13: return current < 1 ? positionError(engine) : ExtrasDerivedName(extras, current);
        case 14: {
            const int k = static_cast<int>(Val(find));
            if (k < 1) return positionError(engine);
            StoreCall(engine, "KILLDATA", EntrySlotCode(entries, k), "");
            return "OK";
        }
        case 15: {
            const int at = InStr(entries, "UF17");
            const int v = at / EntryWidth;
            return v > 0 && v < current ? "1" : "0";
        }
        case 16: return slotAsked(engine, find, false);
        case 26: return slotAskedBeforeChild(engine, find);
        case 27: return slotAskedBeforeRelationship(engine, find);
        case 95: extras = find; return {};
        case 96: return extras;
        case 97: entries = find; return {};
        case 98: return entries;
        default: return RunRebuildCall(engine, mode);
    }
}

}  // namespace torvaline
