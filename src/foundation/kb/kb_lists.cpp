// The lists member split into header and item lines, looked up by name, with store
// references resolved in the items, and the country and joint indexes loaded from it.
#include "foundation/kb/kb_lists.h"

#include <string_view>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "script/commands/records/actiondata_commands.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose lists may be filtered.
constexpr CodeList filteredListEditions = "e4";

constexpr std::string_view Separator = "><";
constexpr std::string_view Unanswered = "?........?";
constexpr std::string_view UnansweredShown = "\"    \"";
constexpr std::size_t CachedValueLimit = 1050;
constexpr std::size_t ChoiceLinesRead = 150;
constexpr char JointCodeEnd = '\xBF';  // character 191 ends each code of the joint index
constexpr int IoErrorNumber = 57;

// Editions whose list references do not take the inheritance answers for INH, INW and
// ANSIN28 (nor do the first edition group's).
constexpr CodeList plainReferenceEditions = "a6 a3 a5 e6";
// The inheritance names whose answer replaces a reference's, and the names that take them.
struct ReferenceOverride {
    std::string_view within;
    std::string_view from;
};
constexpr ReferenceOverride ReferenceOverrides[] = {
    {"INH ", "^IN26A"},
    {"INW ", "^IN27A"},
    {"ANSIN28 ", "^IN28A"},
};
constexpr CodeList nilEditions = "f9";            // a reference answered "0" shows " Nil"
constexpr CodeList uniqueAddressEditions = "b2";  // ADRSS shows each address once

// The pieces of an items line: the text before each "><" and, when `withLast`, the text
// after the last one (an empty piece when the line ends with "><").
std::vector<std::string> splitItems(const std::string& line, bool withLast) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = line.find(Separator); at != std::string::npos; at = line.find(Separator, from)) {
        pieces.push_back(line.substr(from, at - from));
        from = at + Separator.size();
    }
    if (withLast) pieces.push_back(line.substr(from));
    return pieces;
}

// Word `index` (from 0) of a text split at every single blank; "" past the last.
std::string blankSeparatedWord(const std::string& text, int index) {
    std::size_t from = 0;
    for (int n = 0; n < index; ++n) {
        from = text.find(' ', from);
        if (from == std::string::npos) return {};
        ++from;
    }
    return text.substr(from, text.find(' ', from) - from);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The text after a stored answer's two-character status prefix when it has one.
std::string withoutPrefix(const std::string& value) {
    return value.starts_with('>') ? value.substr(value.size() < 2 ? value.size() : 2) : value;
}

}  // namespace

std::string KbLists::ListsMemberName() const {
    const Session& session = engine_.session();
    return Left(session.CompanyCode, 2) + "lists." + Left(session.ProductCode, 2) + "s";
}

void KbLists::GetKbList(const std::string& name, int mode) {
    KbListItems.clear();
    KbListTitle = "No list defined";
    KbListKind = 8;
    const KbFile::MemberLines member = engine_.kbFile().ReadKbMemberLinesShared(ListsMemberName());
    static const std::vector<std::string> none;
    static const std::string noItems;
    const std::vector<std::string>& lines = member ? *member : none;
    for (std::size_t at = 0; at < lines.size(); at += 2) {
        const std::string& header = lines[at];
        if (!header.starts_with(name)) continue;
        if (mode == 1) {
            KbListItems = "LDLST" + name;
        } else {
            const std::string& items = at + 1 < lines.size() ? lines[at + 1] : noItems;
            const bool precedents = header.starts_with('/');
            for (const std::string& item : splitItems(items, true)) {
                const std::string precedent = precedents ? precedentText(item) : std::string();
                if (precedents) TranslatedText = precedent;
                KbListItems += Trim(SelectQuestionTextVariant(engine_, item, 1, 1, 0)) + " " + precedent + "><";
            }
        }
        KbListTitle = SelectQuestionTextVariant(engine_, Mid(header, 10), 0, 1, 0);
        const std::string kind = Mid(header, 8, 1);
        KbListKind = !kind.empty() && kind[0] >= '0' && kind[0] <= '9' ? kind[0] - '0' : 0;
        break;
    }

    // A list of cached records: "CACHED field x slot" takes the values of a field of the
    // scripts' record-array cache.
    if (KbListItems.starts_with("CACHED")) {
        const std::string field = blankSeparatedWord(KbListItems, 1);
        const std::string slot = blankSeparatedWord(KbListItems, 3);
        KbListItems.clear();
        std::size_t taken = 0;
        for (const std::string& value : ReadCachedRecordField(engine_, slot, field)) {
            if (value.empty() || taken == CachedValueLimit) break;
            KbListItems += value + " ><";
            ++taken;
        }
    }
    resolveStoreReferences(name);
    readChoiceLines();
}

// A precedent list's item names a precedent by the five characters around its "."; the
// precedent's record in the paragraph data is a 3-byte length and the text.
std::string KbLists::precedentText(const std::string& item) {
    const int dot = InStr(item, ".");
    if (dot < 3) return {};
    const std::string label = Mid(item, dot - 2, 5);
    if (LocatePrecedent(engine_, label, 1, 0) == "No Question Location") return {};
    const std::int32_t start = DecodeNumber3(LocatePrecedent(engine_, "", 13, 0));
    const std::int32_t end = DecodeNumber3(LocatePrecedent(engine_, "", 14, 0));
    const std::string record = ReadParagraphData(engine_, start, end);
    return SelectLanguagePart(engine_, Mid(record, 4, DecodeNumber3(Left(record, 3))), "P");
}

// Each "$" and the store variable code after it (up to a blank) becomes that variable's
// answer. A value holding "$" is resolved in turn; the depth of such nesting is counted so
// that a list whose references lead back to themselves stops with a script error.
void KbLists::resolveStoreReferences(const std::string& listName) {
    struct Inserted {
        std::size_t end;  // where an inserted value ends
        int depth;        // how many references deep it was found
    };
    std::vector<Inserted> open;
    std::size_t from = 0;
    for (std::size_t at = KbListItems.find('$'); at != std::string::npos; at = KbListItems.find('$', from)) {
        while (!open.empty() && open.back().end <= at) open.pop_back();
        const int depth = open.empty() ? 0 : open.back().depth;
        if (depth >= MaxReferenceDepth) {
            engine_.messages().ShowMessage("Script Error",
                                           "The list " + listName +
                                               " refers to itself through its store "
                                               "references; they are left unresolved.",
                                           48);
            return;
        }
        const std::size_t blank = KbListItems.find(' ', at + 1);
        const std::size_t nameEnd = blank == std::string::npos ? KbListItems.size() : blank;
        const std::string value = storeReferenceValue(KbListItems.substr(at + 1, nameEnd - at - 1), listName);
        KbListItems.replace(at, nameEnd - at, value);
        const auto delta = static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(nameEnd - at);
        for (Inserted& outer : open) {
            const auto moved = static_cast<std::ptrdiff_t>(outer.end) + delta;
            outer.end = moved < static_cast<std::ptrdiff_t>(at) ? at : static_cast<std::size_t>(moved);
        }
        open.push_back({at + value.size(), depth + 1});
        from = at;
    }
}

std::string KbLists::storeReferenceValue(const std::string& rawName, const std::string& listName) {
    Session& session = engine_.session();
    std::string name = padded(Left(rawName, 9), 9);
    if (!name.starts_with('@') && !name.starts_with('^') && !name.starts_with('~')) name.resize(8);

    // The instance of the question before the current one.
    const int current = session.CurrentQuestion;
    session.CurrentQuestion = current - 1;
    int instance = DecodeNumber2(AccessQuestionTable(engine_, 7, ""));
    session.CurrentQuestion = current;
    if (name == "_D286   " && session.InstanceStep > 0)
        instance = session.InstanceStep * (instance / session.InstanceStep);
    const std::string instanceCode = EncodeNumber2(instance);

    AnswerStore& store = engine_.store();
    std::string value = withoutPrefix(Trim(store.Look(name + instanceCode, "")));
    value = Replace(value, Unanswered, UnansweredShown);

    if (current > 1 && !CodeIsOneOf(session.CompanyCode, plainReferenceEditions) && !IsFirstGroupEdition(session)) {
        session.CurrentQuestion = current - 1;
        for (const ReferenceOverride& over : ReferenceOverrides) {
            if (InStr(name, over.within) == 0) continue;
            const std::string inherited =
                withoutPrefix(Trim(store.Look(padded(std::string(over.from), 9) + instanceCode, "")));
            if (!inherited.empty() && inherited != Unanswered) value = inherited;
        }
        session.CurrentQuestion = current;
    }
    if (CodeIsOneOf(session.CompanyCode, nilEditions) && Trim(value) == "0") value = " Nil";
    if (CodeIsOneOf(session.CompanyCode, uniqueAddressEditions) && listName == "ADRSS") {
        if (value == UnansweredShown || (!value.empty() && InStr(KbListItems, value) > 0)) value.clear();
    }
    return value;
}

void KbLists::readChoiceLines() {
    // The lines of the product's member replace all that the table held, so that nothing of
    // another product's choices is served.
    const KbFile::MemberLines member =
        engine_.kbFile().ReadKbMemberLinesShared(engine_.kbFile().MakeKbFileName("CHOICE", "q"), 1);
    const std::size_t count = member ? member->size() : 0;
    const std::size_t size = std::max(count, ChoiceLinesRead) + 1;
    // Every list read reads the choices again: a table that already holds them stays.
    bool held = KbChoiceLines.size() == size;
    for (std::size_t n = 0; held && n + 1 < size; ++n)
        held = KbChoiceLines[n + 1] == (n < count ? std::string_view((*member)[n]) : std::string_view());
    if (held && KbChoiceLines[0].empty()) return;
    KbChoiceLines.assign(size, std::string());
    for (std::size_t n = 0; n < count; ++n) KbChoiceLines[n + 1] = (*member)[n];
}

std::string KbLists::LookupListItemText(std::string& code) {
    Session& session = engine_.session();
    if (code.starts_with('$')) code = Mid(Trim(engine_.store().Look(code, "")), 3);
    if (code.empty()) return {};
    AnswerCaches& caches = engine_.answerCaches();
    const std::string key = code + ":" + CStr(session.CurrentLanguage);
    if (std::string memo = caches.GetNameValueItem(key); !memo.empty()) return memo;

    const KbFile::MemberLines member = engine_.kbFile().ReadKbMemberLinesShared(ListsMemberName());
    if (!member) return {};
    const std::vector<std::string>& lines = *member;
    const std::string braced = "{" + code + "}";
    for (std::size_t at = 0; at < lines.size(); at += 2) {
        const std::string items = at + 1 < lines.size() ? lines[at + 1] : std::string();
        if (CodeIsOneOf(session.CompanyCode, filteredListEditions) && lines[at].starts_with("FILTER"))
            ListFilterLine = items;
        std::string found;
        bool matched = false;
        for (const std::string& item : splitItems(items, true)) {
            if (InStr(item, braced) == 0) continue;
            found = Trim(SelectQuestionTextVariant(engine_, item, 0, 1, 0));
            matched = true;
        }
        if (!matched) continue;
        if (!found.empty()) caches.AddNameValueItem(key, found);
        return found;
    }
    return {};
}

void KbLists::LoadListsIntoListBox(const std::string& /*unused*/) {
    List1.clear();
    KbFile& kb = engine_.kbFile();
    std::string name = kb.MakeKbFileName("lists", "q");
    if (kb.OpenKbSection(name) != 1) return;
    kb.DataFile().seek(kb.KbRecordOffset);
    if (kb.MemberBytesLeft() >= 2) {
        kb.ReadKbLine();  // the first list's header
        for (const std::string& item : splitItems(kb.ReadKbLine(), false)) List1.push_back(item);
    }
    const bool failed = kb.DataFile().failed();
    kb.CloseKbFile();
    if (failed) engine_.messages().ShowMessage("ERROR", std::to_string(IoErrorNumber), 48);
}

void KbLists::LoadCountryList() {
    CountryList.clear();
    GetKbList("C_IDX", 0);
    for (const std::string& piece : splitItems(KbListItems, true)) CountryList.push_back(Trim(piece));
    CountryListLoaded = true;
}

std::string KbLists::LookupCountry(const std::string& text) {
    if (!CountryListLoaded) LoadCountryList();
    for (const std::string& entry : CountryList)
        if (InStr(entry, text) > 0) return Left(entry, 3);
    return {};
}

void KbLists::LoadJointIndex() {
    JointIndex = JointIndexTable{};
    GetKbList("JINDEX", 0);
    for (const std::string& piece : splitItems(KbListItems, false)) {
        const std::string item = Trim(piece);
        JointIndex.items.push_back(item);
        JointIndex.firstCodes += padded(Left(item, 8), 8) + JointCodeEnd;
        JointIndex.secondCodes += padded(Mid(item, 12, 8), 8) + JointCodeEnd;
        const std::string marker = Mid(item, 21, 1);
        JointIndex.markers += marker.empty() ? " " : marker;
    }
    JointIndex.count = static_cast<int>(JointIndex.items.size());
}

}  // namespace torvaline
