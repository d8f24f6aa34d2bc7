#include "store/cells/answer_caches.h"
#include "questionnaire/flow/question_table.h"

#include <algorithm>

#include "engine/engine.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"

namespace torvaline {

namespace {

constexpr char KeyMarker = '\xFF';
constexpr int KeyWidth = 9;              // the marker and an 8-character code or label
constexpr int LocationKeyLimit = 17999;  // a label is added only while the keys are no longer
constexpr std::size_t NameValuePairs = 300;
constexpr std::size_t NameValueChars = 31999;
constexpr int QCacheCell = 10;
constexpr std::size_t QCacheFullAt = 10000;

std::string padded8(const std::string& text) {
    std::string out = Left(text, 8);
    out.resize(8, ' ');
    return out;
}

// Whether an item of type `type` fits the status letter `kind` of the current question:
// the same letter, or a choice letter "A" and a text kind "*" or "#" either way round.
bool fits(const std::string& type, const std::string& kind) {
    if (type == kind) return true;
    if (type == "A") return kind == "*" || kind == "#";
    return (type == "*" || type == "#") && kind == "A";
}

// Mid as a view into the text.
std::string_view midView(std::string_view text, int start, int length) {
    const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    if (from >= text.size() || length == 0) return {};
    return text.substr(from, length < 0 ? std::string_view::npos : static_cast<std::size_t>(length));
}

}  // namespace

void KeyText::assign(std::string text) {
    text_ = std::move(text);
    first_.clear();
    first_.reserve(text_.size() / static_cast<std::size_t>(width_));
    markerInside_ = text_.find(marker_) != std::string::npos;
}

void KeyText::put(int position, std::string_view key) {
    const auto at = static_cast<std::size_t>(position - 1);
    if (text_.size() < at + key.size()) text_.resize(at + key.size(), '\0');
    // What stood there can be a tracked key only when it begins with the marker.
    const bool overKey = text_[at] == marker_;
    std::string old;
    if (overKey) old.assign(text_, at, key.size());
    text_.replace(at, key.size(), key);
    if (static_cast<int>(key.size()) != width_ || at % static_cast<std::size_t>(width_) != 0 || key.empty() ||
        key[0] != marker_ || key.find(marker_, 1) != std::string_view::npos) {
        markerInside_ = true;  // no longer a text of whole keys: every search scans
        return;
    }
    if (const auto found = overKey ? first_.find(old) : first_.end();
        found != first_.end() && found->second == position) {
        markerInside_ = true;  // a key overwritten: let searches scan rather than track it
        return;
    }
    const auto [entry, added] = first_.emplace(std::string(key), position);
    if (!added && position < entry->second) entry->second = position;
}

int KeyText::find(std::string_view needle) const {
    if (!markerInside_ && static_cast<int>(needle.size()) == width_ && !needle.empty() && needle[0] == marker_) {
        const auto found = first_.find(needle);
        return found == first_.end() ? 0 : found->second;
    }
    return InStr(text_, needle);
}

AnswerCaches::AnswerCaches(Engine& engine)
    : engine_(engine), codeKeys_(KeyWidth, KeyMarker), locationKeys_(KeyWidth, KeyMarker) {
    ChoiceList.assign(MaxItems + 1, std::string());
    locationTexts_.assign(MaxLocationEntries + 1, std::string());
    locationNumbers_.assign(MaxLocationEntries + 1, 0);
    listLines_.assign(MaxListLines + 1, std::string());
}

// Each question record: text length T, the text, item count D, then per item a length L,
// the type letter, L - 9 characters of text and the 8-character store name.
void AnswerCaches::BuildAnswerCodeCache() {
    ChoiceList.assign(MaxItems + 1, std::string());
    QuestionLocations& locations = engine_.questionLocations();
    QuestionIndex& index = engine_.questionIndex();
    const auto count = static_cast<int>(Val(locations.LocateQuestion("GETSIZE", 0)));
    // An entry is emptied as a code takes it; those no code takes stay out of reach.
    codeEntries_.resize(static_cast<std::size_t>(count) + 1);
    codeKeys_.assign(std::string(static_cast<std::size_t>(count) * KeyWidth, '\0'));
    codeCount_ = 0;

    KbFile& kb = engine_.kbFile();
    std::string member = kb.MakeKbFileName("answer", "q");
    if (kb.OpenKbSection(member) != 1) return;
    KbOpenFile& file = kb.DataFile();
    std::string key;
    // Each question's record ends where the next one's starts.
    std::int32_t end = count >= 1 ? DecodeNumber3(index.GetAnswerIndexEntry(1, 1, "")) : 0;
    for (int q = 1; q <= count; ++q) {
        const std::int32_t start = end;
        const std::string code = locations.LocateQuestion("GETCODE", q);
        end = DecodeNumber3(index.GetAnswerIndexEntry(q + 1, 1, ""));
        if (start >= end) continue;
        file.seek(static_cast<std::int64_t>(kb.KbRecordOffset) + start);
        const std::string_view record = file.readView(end - start + 1);

        key.assign(1, KeyMarker).append(code);
        const int position = codeKeys_.find(key);
        int entry = position == 0 ? 0 : position / KeyWidth + 1;
        if (entry == 0) {
            entry = ++codeCount_;
            codeKeys_.put(KeyWidth * entry - (KeyWidth - 1), key);
            codeEntries_[static_cast<std::size_t>(entry)].clear();
        }
        CodeEntry& cached = codeEntries_[static_cast<std::size_t>(entry)];
        const int textLength = DecodeNumber3(midView(record, 1, 3));
        cached.noShow = midView(record, 4, textLength).find("NO-SHOW") != std::string_view::npos;
        const int items = DecodeNumber3(midView(record, textLength + 4, 3));
        int at = textLength + 7;
        // A later question of the same code overwrites the rows it has; items past 20 have
        // no row and are passed over.
        for (int item = 1; item <= items && item <= MaxItems && at <= static_cast<int>(record.size()); ++item) {
            const int length = DecodeNumber3(midView(record, at, 3));
            CachedItem& cell = cached.items[static_cast<std::size_t>(item)];
            const std::string_view type = midView(record, at + 3, 1);
            cell.typed = !type.empty();
            cell.type = cell.typed ? type.front() : '\0';
            const std::string_view name = midView(record, at + length - 5, 8);
            std::copy(name.begin(), name.end(), cell.name.begin());
            cell.nameLength = static_cast<std::uint8_t>(name.size());
            at += length + 3;
        }
    }
    kb.CloseKbFile();
}

int AnswerCaches::codeEntry(const std::string& code) const {
    const int position = codeKeys_.find(KeyMarker + code);
    return position == 0 ? 0 : position / KeyWidth + 1;
}

std::string AnswerCaches::GetCachedItemType(const std::string& code, int item) const {
    const int entry = codeEntry(code);
    if (entry == 0 || entry >= static_cast<int>(codeEntries_.size()) || item < 1 || item > MaxItems) return {};
    return std::string(
        codeEntries_[static_cast<std::size_t>(entry)].items[static_cast<std::size_t>(item)].typeLetter());
}

std::string AnswerCaches::GetCachedItemName(const std::string& code, int item) {
    const int entry = codeEntry(code);
    if (entry == 0 || entry >= static_cast<int>(codeEntries_.size())) return {};
    const CodeEntry& cached = codeEntries_[static_cast<std::size_t>(entry)];
    const auto nameOf = [&cached](int i) { return std::string(cached.items[static_cast<std::size_t>(i)].storeName()); };
    const auto typeOf = [&cached](int i) {
        return std::string(cached.items[static_cast<std::size_t>(i)].typeLetter());
    };
    if (item != 0) return item >= 1 && item <= MaxItems ? nameOf(item) : std::string();

    std::string kind = AccessQuestionTable(engine_, 3, "");
    if (typeOf(1) == "A" && kind == "?") return nameOf(1);
    constexpr int scanned = 10;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= scanned; ++i)
            if (fits(typeOf(i), kind)) return nameOf(i);
        if (kind == "N")
            kind = "-";
        else if (kind == "-")
            kind = "N";
    }
    return nameOf(1);
}

bool AnswerCaches::GetCachedNoShow(const std::string& code) const {
    const int entry = codeEntry(code);
    return entry > 0 && entry < static_cast<int>(codeEntries_.size()) &&
           codeEntries_[static_cast<std::size_t>(entry)].noShow;
}

void AnswerCaches::AddLocationCacheEntry(const std::string& label, const std::string& text, std::int32_t number) {
    const std::string key = KeyMarker + padded8(label);
    if (locationKeys_.find(key) > 0 || locationKeys_.text().size() > static_cast<std::size_t>(LocationKeyLimit)) return;
    locationKeys_.append(key);
    const auto entry = locationKeys_.text().size() / KeyWidth;
    locationTexts_[entry] = text;
    locationNumbers_[entry] = number;
}

std::string AnswerCaches::FindLocationCacheText(const std::string& label) const {
    const int position = locationKeys_.find(KeyMarker + padded8(label));
    return position == 0 ? "NF" : locationTexts_[static_cast<std::size_t>(position / KeyWidth + 1)];
}

std::int32_t AnswerCaches::FindLocationCacheNumber(const std::string& label) const {
    const int position = locationKeys_.find(KeyMarker + padded8(label));
    return position == 0 ? 0 : locationNumbers_[static_cast<std::size_t>(position / KeyWidth + 1)];
}

// The numbers stay: they cannot be reached until their entry is added again.
void AnswerCaches::ClearLocationCache() {
    locationKeys_.assign(std::string());
    locationTexts_.assign(MaxLocationEntries + 1, std::string());
}

void AnswerCaches::AddNameValueItem(const std::string& name, const std::string& value) {
    if (nameValues_.size() >= NameValuePairs || nameValueLength_ + value.size() > NameValueChars) return;
    nameValues_.emplace_back(name, value);
    nameValueLength_ += value.size();
}

std::string AnswerCaches::GetNameValueItem(const std::string& name) const {
    for (const auto& [stored, value] : nameValues_)
        if (stored == name) return value;
    return {};
}

void AnswerCaches::ClearNameValueItems() {
    nameValues_.clear();
    nameValueLength_ = 0;
}

void AnswerCaches::ClearListArray() {
    listLines_.assign(MaxListLines + 1, std::string());
    listCount_ = 0;
}

void AnswerCaches::AddListArrayLine(const std::string& text) {
    if (listCount_ < MaxListLines) ++listCount_;
    listLines_[static_cast<std::size_t>(listCount_)] = Trim(Replace(text, "  ", " "));
}

std::string AnswerCaches::GetListArrayLine(int n) const {
    return n >= 0 && n <= MaxListLines ? listLines_[static_cast<std::size_t>(n)] : std::string();
}

int AnswerCaches::QCacheAddKey(const std::string& key) {
    qKeys_ += "<" + key + ">";
    return static_cast<int>(qKeys_.size()) / QCacheCell;
}

int AnswerCaches::QCacheFindKey(const std::string& key) {
    qHitPosition_ = InStr(qKeys_, "<" + key + ">");
    if (qHitPosition_ > 0) return qHitPosition_ / QCacheCell + 1;
    return qKeys_.size() > QCacheFullAt ? -99 : 0;
}

std::string AnswerCaches::QCacheGetCellA(int entry, int column) const {
    const auto found = cellsA_.find({entry, column});
    return found == cellsA_.end() ? std::string() : found->second;
}

std::string AnswerCaches::QCacheGetCellB(int entry, int column) const {
    const auto found = cellsB_.find({entry, column});
    return found == cellsB_.end() ? std::string() : found->second;
}

std::string AnswerCaches::QCacheGetText(int entry) const {
    const auto found = texts_.find(entry);
    return found == texts_.end() ? std::string() : found->second;
}

std::int16_t AnswerCaches::QCacheGetNumber(int entry) const {
    const auto found = numbers_.find(entry);
    return found == numbers_.end() ? std::int16_t{0} : found->second;
}

}  // namespace torvaline
