// The keyed text caches (KeyText: one text of fixed-width keys, found through a hash table
// of first positions) and the answer-code, location and name caches built on them.
#include "store/cells/answer_caches.h"
#include "questionnaire/flow/question_table.h"

#include <algorithm>
#include <cstring>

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

// A label's key in the location cache: the marker and the label's first 8 characters,
// padded with blanks.
struct LabelKey {
    explicit LabelKey(std::string_view label) {
        text[0] = KeyMarker;
        const std::size_t length = std::min<std::size_t>(label.size(), KeyWidth - 1);
        std::memcpy(text + 1, label.data(), length);
        std::memset(text + 1 + length, ' ', KeyWidth - 1 - length);
    }
    std::string_view view() const { return {text, KeyWidth}; }
    char text[KeyWidth];
};

// Whether an item of type `type` fits the status letter `kind` of the current question:
// the same letter, or a choice letter "A" and a text kind "*" or "#" either way round.
bool fits(std::string_view type, std::string_view kind) {
    // Letters are compared as characters: this runs for every item at every step of the walk.
    const auto is = [](std::string_view text, char letter) { return text.size() == 1 && text[0] == letter; };
    if (type == kind) return true;
    if (is(type, 'A')) return is(kind, '*') || is(kind, '#');
    return (is(type, '*') || is(type, '#')) && is(kind, 'A');
}

// Mid as a view into the text.
std::string_view midView(std::string_view text, int start, int length) {
    const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    if (from >= text.size() || length == 0) return {};
    return text.substr(from, length < 0 ? std::string_view::npos : static_cast<std::size_t>(length));
}

}  // namespace

namespace {

constexpr std::size_t fewestSlots = 64;

std::uint64_t keyHash(std::string_view key) {
    std::uint64_t hash = key.size();
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, key.data() + at, 8);
        hash = (hash ^ chunk) * 0x9E3779B97F4A7C15ULL;
    }
    for (; at < key.size(); ++at) hash = (hash ^ static_cast<unsigned char>(key[at])) * 0x100000001B3ULL;
    // Every bit of the key reaches the low bits the table is indexed by.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

}  // namespace

void KeyText::assign(std::string text) {
    text_ = std::move(text);
    std::size_t slots = fewestSlots;
    while (slots < 2 * (text_.size() / static_cast<std::size_t>(width_))) slots *= 2;
    firstPositions_.assign(slots, 0);
    tracked_ = 0;
    markerInside_ = text_.find(marker_) != std::string::npos;
}

// Compared in place, character by character: the keys are short, and this is the hot path
// of every cache look-up.
bool KeyText::keyAt(int position, std::string_view key) const {
    const auto at = static_cast<std::size_t>(position - 1);
    if (at + key.size() > text_.size()) return false;
    const char* const stored = text_.data() + at;
    for (std::size_t k = 0; k < key.size(); ++k)
        if (stored[k] != key[k]) return false;
    return true;
}

std::size_t KeyText::slotOf(std::string_view key) const {
    const std::size_t mask = firstPositions_.size() - 1;
    std::size_t slot = keyHash(key) & mask;
    for (;;) {
        const int position = firstPositions_[slot];
        if (position == 0 || keyAt(position, key)) return slot;
        slot = (slot + 1) & mask;
    }
}

void KeyText::growSlots() {
    std::vector<int> old = std::move(firstPositions_);
    firstPositions_.assign(std::max(fewestSlots, old.size() * 2), 0);
    for (const int position : old)
        if (position != 0)
            firstPositions_[slotOf(std::string_view(text_).substr(static_cast<std::size_t>(position - 1),
                                                                  static_cast<std::size_t>(width_)))] = position;
}

void KeyText::track(std::string_view key, int position) {
    if (firstPositions_.empty() || 2 * (tracked_ + 1) > firstPositions_.size()) growSlots();
    int& first = firstPositions_[slotOf(key)];
    if (first == 0) {
        first = position;
        ++tracked_;
    } else if (position < first) {
        first = position;
    }
}

void KeyText::put(int position, std::string_view key) {
    const auto at = static_cast<std::size_t>(position - 1);
    if (text_.size() < at + key.size()) text_.resize(at + key.size(), '\0');
    // What stood there can be a tracked key only when it begins with the marker.
    const bool overTrackedKey = !markerInside_ && text_[at] == marker_ && !firstPositions_.empty() &&
                                firstPositions_[slotOf(std::string_view(text_).substr(at, key.size()))] == position;
    text_.replace(at, key.size(), key);
    if (static_cast<int>(key.size()) != width_ || at % static_cast<std::size_t>(width_) != 0 || key.empty() ||
        key[0] != marker_ || key.find(marker_, 1) != std::string_view::npos) {
        markerInside_ = true;  // no longer a text of whole keys: every search scans
        return;
    }
    if (overTrackedKey) {
        markerInside_ = true;  // a key overwritten: let searches scan rather than track it
        return;
    }
    if (!markerInside_) track(key, position);
}

int KeyText::find(std::string_view needle) const {
    if (!markerInside_ && static_cast<int>(needle.size()) == width_ && !needle.empty() && needle[0] == marker_) {
        if (firstPositions_.empty()) return 0;
        return firstPositions_[slotOf(needle)];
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
    // A code of the key's width is looked up through a key made in place.
    char key[KeyWidth];
    const bool fits = code.size() == KeyWidth - 1;
    if (fits) {
        key[0] = KeyMarker;
        std::memcpy(key + 1, code.data(), KeyWidth - 1);
    }
    const int position = fits ? codeKeys_.find(std::string_view(key, KeyWidth)) : codeKeys_.find(KeyMarker + code);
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
    const auto typeOf = [&cached](int i) { return cached.items[static_cast<std::size_t>(i)].typeLetter(); };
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
    const LabelKey labelKey(label);
    const std::string_view key = labelKey.view();
    if (locationKeys_.find(key) > 0 || locationKeys_.text().size() > static_cast<std::size_t>(LocationKeyLimit)) return;
    locationKeys_.append(key);
    const auto entry = locationKeys_.text().size() / KeyWidth;
    locationTexts_[entry] = text;
    locationNumbers_[entry] = number;
}

AnswerCaches::LocationCacheHit AnswerCaches::FindLocationCacheLabel(const std::string& label) const {
    const int position = locationKeys_.find(LabelKey(label).view());
    return {position == 0 ? 0 : position / KeyWidth + 1};
}

std::string AnswerCaches::FindLocationCacheText(LocationCacheHit hit) const {
    return hit.entry == 0 ? "NF" : locationTexts_[static_cast<std::size_t>(hit.entry)];
}

std::int32_t AnswerCaches::FindLocationCacheNumber(LocationCacheHit hit) const {
    return hit.entry == 0 ? 0 : locationNumbers_[static_cast<std::size_t>(hit.entry)];
}

std::string AnswerCaches::FindLocationCacheText(const std::string& label) const {
    return FindLocationCacheText(FindLocationCacheLabel(label));
}

std::int32_t AnswerCaches::FindLocationCacheNumber(const std::string& label) const {
    return FindLocationCacheNumber(FindLocationCacheLabel(label));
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
