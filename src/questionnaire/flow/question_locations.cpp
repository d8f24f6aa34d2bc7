// LocateQuestion: a label found in the location index by its modes, and the store size and
// language number by edition and product.
#include "questionnaire/flow/question_locations.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/conditions.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr std::size_t LabelOffset = 3;
constexpr std::size_t LabelSize = 8;

// The answer store's number of cells by edition and product.
struct StoreSizeRule {
    CodeList editions;
    std::string_view product;
    int cells;
};
constexpr StoreSizeRule StoreSizes[] = {{"a3", "ep", 2000}};
constexpr int DefaultStoreSize = 1000;

int storeSizeFor(const Session& session) {
    for (const StoreSizeRule& rule : StoreSizes)
        if (CodeIsOneOf(session.CompanyCode, rule.editions) && session.ProductCode == rule.product) return rule.cells;
    return DefaultStoreSize;
}

std::string paddedLabel(const std::string& label) {
    std::string padded(label, 0, std::min(label.size(), LabelSize));
    padded.resize(LabelSize, ' ');
    return padded;
}

}  // namespace

std::string QuestionLocations::LocateQuestion(const std::string& label, long mode) {
    if (label == "GETSIZE") return Str(LocationCount());
    if (label == "GETCODE") {
        if (mode < 1 || static_cast<std::size_t>(mode) > index_.size() / EntrySize) return {};
        return index_.substr((static_cast<std::size_t>(mode) - 1) * EntrySize + LabelOffset, LabelSize);
    }
    PresetListAnswer.clear();
    PresetParagraphAnswer.clear();
    GotoCount = 0;

    if (label == "INIT") {
        // A product without the member has no locations: nothing of the last product's
        // index may answer for it.
        engine_.flow().LockForwardQuestion = 0;
        engine_.flow().Steps.Clear();
        KbFile& kb = engine_.kbFile();
        index_ = kb.ReadKbMember(kb.MakeKbFileName("index1", "q")).value_or(std::string());
        // A label's entry is the last one whose label field equals it, as a search of the
        // index that accepts only label positions and goes on to its end finds.
        positions_.clear();
        for (std::size_t at = LabelOffset; at + LabelSize <= index_.size(); at += EntrySize)
            positions_[index_.substr(at, LabelSize)] = static_cast<long>(at);
        engine_.store().SetStoreSize(storeSizeFor(engine_.session()));
        return {};
    }
    if (mode == 1) {
        const long number = LocationNumber(label);
        if (number == 0) return "No Question Location";
        CurrentLocationNumber = number;
        return std::to_string(number);
    }
    return testLocation(label, mode);
}

// The verdict of a location's condition line. Mode 0 takes the text from the location
// cache when it holds the label; other modes read it from member cond again.
std::string QuestionLocations::testLocation(const std::string& label, long mode) {
    QuestionFlow& flow = engine_.flow();
    AnswerCaches& caches = engine_.answerCaches();
    const std::string padded = paddedLabel(label);
    if (IsLabel(padded, "SETLKFWD")) flow.LockForwardQuestion = engine_.session().CurrentQuestion;
    flow.LocatingQuestion = 1;
    // One search of the cache gives both the text and the position. The cached text is
    // walked in place: the walk reads it before any of its tests can run a script.
    const AnswerCaches::LocationCacheHit hit =
        mode == 0 ? caches.FindLocationCacheLabel(padded) : AnswerCaches::LocationCacheHit{};
    const std::string* text = hit.entry != 0 ? &caches.LocationCacheText(hit) : nullptr;
    long position = caches.FindLocationCacheNumber(hit);
    std::string read;
    if (text == nullptr || *text == "NF") {
        const auto found = positions_.find(padded);
        if (found == positions_.end()) {
            flow.LocatingQuestion = 0;
            return "No Question Location";
        }
        const int at = static_cast<int>(found->second) + 1;  // 1-based position of the label
        const std::int32_t start = DecodeNumber3(Mid(index_, at - 3, 3));
        const std::int32_t end = DecodeNumber3(Mid(index_, at + static_cast<int>(LabelSize), 3));
        read = engine_.questionIndex().ReadKbConditionText(start, end);
        caches.AddLocationCacheEntry(padded, read, at);
        text = &read;
        position = at;
    }
    const ConditionLineResult line = WalkConditionLine(engine_, *text);
    flow.LocatingQuestion = 0;
    switch (line.verdict) {
        case LineVerdict::StopRethink: return "STOP RETHINK";
        case LineVerdict::Goto: return "GOTO" + line.gotoLabel;
        case LineVerdict::Pass: return {};
        case LineVerdict::Ask: break;
    }
    CurrentLocationNumber = position / static_cast<long>(EntrySize) + 1;
    return "ASK" + padded;
}

long QuestionLocations::LocationNumber(const std::string& label) const {
    const auto found = positions_.find(paddedLabel(label));
    if (found == positions_.end()) return 0;
    return found->second / static_cast<long>(EntrySize) + 1;
}

// AIN1H belongs to the interview, not to either client of a mirror pair: it is read with
// the person view off.
int GetLanguageNumber(Engine& engine) {
    AnswerStore& store = engine.store();
    const int person = store.PersonView;
    store.PersonView = 0;
    const std::string answer = store.Look("AIN1H", "ANY");
    store.PersonView = person;
    const int number = answer.empty() ? 1 : static_cast<unsigned char>(answer[0]) - 64;
    return number < 0 ? 1 : number;
}

}  // namespace torvaline
