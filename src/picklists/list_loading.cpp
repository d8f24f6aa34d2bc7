// The loader clears the list buffer, reads the kind's primary source, then (except for the
// information kind and a missing knowledge-base member) the gift file for the gift kinds
// and the earlier answers of the same kind, walking back from the current question.
//
// A pick-list file is read record by record; each record's store code is read again and
// again: a repeating group ("_" codes, multi-look on) yields its instances one after the
// other until the store has none left, any other code repeats its one value, and the
// repeats end the record once they pass the number of lines listed plus two.
#include "picklists/list_loading.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_record.h"
#include "script/commands/store/pop_store.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose list values are looked up in any form.
constexpr CodeList anyFormEditions = "a3";

constexpr char HiddenKeyMark = '\xA0';
constexpr std::string_view Section = "\xA7";  // "§": a literal "$", and the previous values' separator
constexpr std::string_view Unanswered = "?........?";
constexpr std::string_view Underscores = "___________";
constexpr int RecordWidth = 10;  // an 8-character code with "." for blanks, CR, LF
constexpr int MaxItems = 20;
// A list line whose answers lead back to a "$" again stops after this many substitutions.
constexpr int MaxSubstitutionRounds = 100;
constexpr int MaxDefinedLabels = 3;

struct PickFileKind {
    std::string_view kind, file, title;
};
constexpr std::array<PickFileKind, 10> PickFileKinds{{
    {"SPECIAL1", "QNAMES.dat", "Previously Referred Persons"},
    {"SPECIAL2", "QPRIOR.dat", "Previously Referred Addresses"},
    {"SPECIAL3", "QADDRS.dat", "List of Addresses"},
    {"SPECIAL4", "QOFFIC.dat", "List of Officers"},
    {"SPECIAL5", "QOFFIC.dat", "List of Advisers"},
    {"SPECIAL7", "QPARAS.dat", "Paragraph List"},
    {"SPECIAL8", "QPARA2.dat", "Direction List"},
    {"SPECIAL9", "QOFFIC.dat", "List of Interviewers"},
    {"SPECIALA", "QFRAN.dat", "List of Franchises"},
    {"SPECIALB", "QPARA3.dat", "Commentary List"},
}};
// Kinds of the knowledge-base member "list2"; every other kind is in "list1".
constexpr std::array<std::string_view, 7> SecondListKinds{"ASSETS  ", "BANK    ", "BSOC    ", "CHAR    ",
                                                          "CREDIT  ", "INSCO   ", "INST    "};
// Gift kinds: their "list1" entries, then the gift pick-list file.
constexpr std::array<std::string_view, 7> GiftKinds{"SPECA   ", "SPECB   ", "SPECC   ", "SPECD   ",
                                                    "SPECE   ", "SPECH   ", "SPECK   "};
constexpr std::string_view GiftFile = "QGIFTS.dat";
// The pick-list file whose previous values an earlier interview handed over.
struct PreviousValues {
    std::string_view file, name;
};
constexpr std::array<PreviousValues, 3> PreviousValueNames{
    {{"QADDRS.dat", "PreAdds"}, {"QNAMES.dat", "PreNames"}, {"QGIFTS.dat", "PreGifts"}}};
// The products that read their addresses one question before the target and leave out the
// second address set.
constexpr CodeList QuestionBeforeTargetProducts = "lp f6";
// Editions whose "FONTS" definitions fill the script temporaries with the screen fonts.
constexpr CodeList FontListEditions = "e2 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6";
// Prefixes the store understands on a 9-character name.
constexpr std::string_view NinePlaceMarks = "@^~\xAC\x9C";

bool isOneOf(std::string_view kind, std::span<const std::string_view> list) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}

struct ListFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ListLoader {
public:
    explicit ListLoader(Engine& engine)
        : engine_(engine),
          session_(engine.session()),
          store_(engine.store()),
          caches_(engine.answerCaches()),
          lists_(engine.pickLists()) {}

    void load(std::string& kind);

private:
    bool loadPrimary(std::string& kind);
    void readPickListFile(std::string_view file);
    void readRecord(const std::string& record, std::string_view file);
    std::string readKey(const std::string& key, bool& hasStatus);
    std::string addressLine();
    void substituteSessionReferences(std::string& entry);
    void addPreviousValues(std::string_view file);
    bool readKbList(const std::string& kind, const std::string& base);
    void readDefinition();
    void readSections();
    void readEarlierAnswers(const std::string& kind);
    bool questionOffersKind(int question, const std::string& kind);

    bool isListed(const std::string& entry) const;
    void add(const std::string& entry) { caches_.AddListArrayLine(entry); }
    void addPicked(const std::string& entry) { add(Replace(entry, "}", std::string(1, HiddenKeyMark))); }

    Engine& engine_;
    Session& session_;
    AnswerStore& store_;
    AnswerCaches& caches_;
    PickLists& lists_;
};

void ListLoader::load(std::string& kind) {
    caches_.ClearListArray();
    engine_.SetMousePointer(11);
    const bool goOn = loadPrimary(kind);
    if (goOn) {
        if (isOneOf(kind, GiftKinds)) {
            kind = "DONOTFIND";
            readPickListFile(GiftFile);
        }
        readEarlierAnswers(kind);
    }
    engine_.SetMousePointer(1);
}

// False when nothing further is read: the information kind, a missing list member.
bool ListLoader::loadPrimary(std::string& kind) {
    const std::string key = Left(kind, 8);
    if (key == "SPECIAL6") {
        lists_.ListTitle = "Information";
        return false;
    }
    for (const PickFileKind& row : PickFileKinds) {
        if (key != row.kind) continue;
        lists_.ListTitle = std::string(row.title);
        readPickListFile(row.file);
        return true;
    }
    if (key == "SKIP    ") {
        lists_.ListTitle = "Skip to Section";
        readSections();
        return true;
    }
    if (key == "Defined ") {
        readDefinition();
        return true;
    }
    return readKbList(key, isOneOf(key, SecondListKinds) ? "list2" : "list1");
}

bool ListLoader::isListed(const std::string& entry) const {
    const std::string wanted = Replace(Trim(entry), "  ", " ");
    for (int n = 1; n <= caches_.GetListArrayCount(); ++n)
        if (Trim(caches_.GetListArrayLine(n)) == wanted) return true;
    return false;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ListLoader::readPickListFile(std::string_view file) {
    const std::string stored = session_.NewDataPath + session_.CompanyCode + std::string(file);
    std::optional<std::string> content = readWholeFile(engine_.paths().toHost(stored));
    if (!content) {
        // The knowledge base may carry the same records as a member of the file's base name.
        const std::string base(file.substr(0, file.find('.')));
        content = engine_.kbFile().ReadKbMember(engine_.kbFile().MakeKbFileName(base, "q")).value_or("");
    }
    const bool skipSecondAddresses =
        CodeIsOneOf(session_.ProductCode, QuestionBeforeTargetProducts) && file == "QADDRS.dat";
    for (std::size_t at = 0; at < content->size(); at += RecordWidth) {
        const std::string record = content->substr(at, RecordWidth);
        if (skipSecondAddresses && record.starts_with("ANSY2")) continue;
        readRecord(record, file);
    }
    std::string off = "MULTILOOKOFF";
    std::string op, option;
    store_.AccessStore(off, op, option);
    addPreviousValues(file);
}

std::string ListLoader::addressLine() {
    std::string line;
    for (char letter = 'A'; letter <= 'F'; ++letter) {
        std::string value = RTrim(Mid(store_.Look(std::string("ADD") + letter + "    ", "ANY"), 3));
        if (value == Unanswered) value.clear();
        line += value + " ";
    }
    return RTrim(Replace(Replace(line, "  ", " "), "  ", " "));
}

std::string ListLoader::readKey(const std::string& key, bool& hasStatus) {
    hasStatus = true;
    if (key == "ADDR    ") {
        hasStatus = false;
        return addressLine();
    }
    if (CodeIsOneOf(session_.CompanyCode, anyFormEditions)) return store_.Look(key, "ANY");
    if (CodeIsOneOf(session_.ProductCode, QuestionBeforeTargetProducts)) {
        session_.CurrentQuestion = engine_.page().FocusedQuestion - 1;
        return store_.Look(key);
    }
    return store_.Look(key + EncodeNumber2(60000), "ANY");
}

void ListLoader::readRecord(const std::string& record, std::string_view) {
    const std::string key = Replace(PadTo(Left(record, 8), 8), ".", " ");
    std::string name = key.starts_with('_') ? "MULTILOOKON" : "MULTILOOKOFF";
    std::string op, option;
    store_.AccessStore(name, op, option);
    int repeats = 0;
    // Every pass reads the next instance (or the same value again); a pass always either
    // ends the record or counts, so the loop is bounded by the instances and the repeats.
    for (int pass = 0; pass <= store_.cells().StoreSize() + AnswerCaches::MaxListLines + 2; ++pass) {
        bool hasStatus = true;
        const std::string value = readKey(key, hasStatus);
        std::string entry = value;
        if (hasStatus) {
            const std::string rest = Mid(value, 3);
            if (rest == "N/A" || rest == Unanswered || !value.starts_with('>')) return;
            entry = rest;
        }
        for (std::string_view lead : {"c/o ", "both of ", "all of "})
            if (entry.starts_with(lead)) entry = entry.substr(lead.size());
        if (entry.empty()) {
            if (key.starts_with('_') && value.size() > 2) continue;
            return;
        }
        substituteSessionReferences(entry);
        entry = Replace(entry, "}", std::string(1, HiddenKeyMark));
        if (isListed(entry)) {
            if (++repeats > caches_.GetListArrayCount() + 2) return;
            continue;
        }
        add(entry);
    }
}

// "§ANSY2D" and "§ANSIN12" stand for those answers; the reads must not move the cursor of a
// repeating group being walked.
void ListLoader::substituteSessionReferences(std::string& entry) {
    for (std::string_view name : {"ANSY2D", "ANSIN12"}) {
        const std::string mark = std::string(Section) + std::string(name);
        if (InStr(entry, mark) == 0) continue;
        const int searchStart = store_.SearchStart;
        std::string value = store_.Look(std::string(name), "ANY");
        store_.SearchStart = searchStart;
        if (value.starts_with(">*") || value.starts_with(">A") || value.starts_with(">B")) value = Mid(value, 3);
        entry = Replace(entry, mark, value);
    }
}

void ListLoader::addPreviousValues(std::string_view file) {
    for (const PreviousValues& row : PreviousValueNames) {
        if (row.file != file) continue;
        std::string text = store_.Look(std::string(row.name), "ANY");
        if (text.starts_with(">*")) text = Mid(text, 3);
        // "§a§b§": each entry is closed by "§"; text after the last one is no entry.
        int from = InStr(text, Section);
        while (from > 0) {
            const int next = InStr(text, Section, from + 1);
            if (next == 0) break;
            const std::string entry = Replace(Mid(text, from + 1, next - from - 1), "}", std::string(1, HiddenKeyMark));
            bool listed = false;
            for (int n = 1; n <= caches_.GetListArrayCount() && !listed; ++n)
                listed = Trim(caches_.GetListArrayLine(n)) == Trim(entry);
            if (!listed) add(entry);
            from = next;
        }
    }
}

bool ListLoader::readKbList(const std::string& kind, const std::string& base) {
    KbFile& kb = engine_.kbFile();
    const std::optional<std::vector<std::string>> lines = kb.ReadKbMemberLines(kb.MakeKbFileName(base, "q"), 1);
    kb.CloseKbFile();
    if (!lines) return false;
    bool titled = false;
    for (std::string line : *lines) {
        if (const std::size_t at = line.find('\x82'); at != std::string::npos) line[at] = '\xE9';
        if (Left(line, 8) != kind) continue;
        if (!titled) {
            lists_.ListTitle = SelectQuestionTextVariant(engine_, Trim(Mid(line, 10)), 0, 1, 0);
            titled = true;
            continue;
        }
        const std::string text = Replace(SubstituteListReferences(engine_, Mid(line, 10)), Section, "$");
        add(SelectQuestionTextVariant(engine_, text, 0, 1, 0));
    }
    return true;
}

void ListLoader::readDefinition() {
    std::string definition = lists_.CurrentListDefinition;
    lists_.ListTitle = LTrim(Mid(definition, 9, 30));
    if (definition.ends_with("FONTS") &&
        (IsSecondGroupEdition(session_) || CodeIsOneOf(session_.CompanyCode, FontListEditions))) {
        int n = 0;
        for (const std::string& font : lists_.ScreenFonts) {
            ++n;
            const std::string digits = Right("0" + std::to_string(n % 100), 2);
            (void)PopStore(engine_, "TMPSTF" + digits + "," + font);
        }
    }
    // A list of the knowledge base named when the button was built: its items now.
    if (const std::string reference = Mid(definition, 39); reference.starts_with("LDLST")) {
        KbLists& kbLists = engine_.kbLists();
        kbLists.GetKbList(Trim(Mid(reference, 6)), 0);
        definition = Left(definition, 38) + kbLists.KbListItems;
    }
    if (const int at = InStr(definition, "PREVIOUSPERSONS"); at > 0)
        definition = Left(definition, at - 1) + Mid(Replace(store_.Look("PreNames", "ANY"), Section, "><"), 3);
    std::string entries = Mid(definition, 39);
    for (int from = 1; from <= static_cast<int>(entries.size()) + 1;) {
        const int end = InStr(entries, "><", from);
        std::string entry = end > 0 ? Mid(entries, from, end - from) : Mid(entries, from);
        from = end > 0 ? end + 2 : static_cast<int>(entries.size()) + 2;
        entry = Replace(entry, "\xBC", ",");
        if (InStr(entry, "{/") > 0 || InStr(entry, "\xFF") > 0) continue;
        entry = RTrim(SelectQuestionTextVariant(engine_, entry, 0, 1, -1));
        if (entry.starts_with('!')) entry = Mid(store_.Look(Mid(entry, 2)), 3);
        if (!Trim(entry).empty()) addPicked(entry);
    }
}

void ListLoader::readSections() {
    const QuestionFlow& flow = engine_.flow();
    for (int n = 1; n < flow.OverviewCount && n <= QuestionFlow::OverviewSize; ++n)
        add(Mid(flow.OverviewList[static_cast<std::size_t>(n)], 11));
}

// The item texts of a question's record: length, text, count, then per item its length m,
// the type letter, m - 9 characters of text and the 8-character store name.
bool ListLoader::questionOffersKind(int question, const std::string& kind) {
    std::string label = AccessQuestionTable(engine_, 1, "");
    QuestionLocations& locations = engine_.questionLocations();
    if (question >= 10000) {
        label = DefinedQuestionLabel(question);
        for (int n = 1; n < MaxDefinedLabels; ++n) {
            const std::string line = locations.LocateQuestion(label, 0);
            if (line.starts_with("ASK")) break;
            label = Left(Mid(line, 5) + Space(8), 8);
        }
    }
    const int number = static_cast<int>(Val(locations.LocateQuestion(label, 1)));
    const std::optional<std::string> record = ReadQuestionRecordBytes(engine_, number);
    if (!record || record->empty()) return false;
    const std::string wanted = Trim(kind);
    if (wanted == "Defined" || wanted.empty()) return false;
    const int textLength = DecodeNumber3(Mid(*record, 1, 3));
    const int count = std::min(DecodeNumber3(Mid(*record, 4 + textLength, 3)), MaxItems);
    int at = 7 + textLength;
    for (int k = 1; k <= count; ++k) {
        const int m = DecodeNumber3(Mid(*record, at, 3));
        if (m < 9) return false;
        if (InStr(Mid(*record, at + 4, m - 9), wanted) > 0) return true;
        at += m + 3;
    }
    return false;
}

void ListLoader::readEarlierAnswers(const std::string& kind) {
    const int current = session_.CurrentQuestion;
    if (current <= 1) return;
    for (int question = current - 1; question >= 1; --question) {
        session_.CurrentQuestion = question;
        if (!questionOffersKind(question, kind)) continue;
        std::string slot = AccessQuestionTable(engine_, 2, "");
        std::string op = "POS";
        std::string option;
        std::string answer = MaskShareDigits(Trim(Mid(store_.AccessStore(slot, op, option), 3)));
        if (!answer.empty() && answer != Unanswered && !isListed(answer)) add(answer);
    }
    session_.CurrentQuestion = current;
    engine_.kbFile().CloseKbFile();
}

}  // namespace

std::string SubstituteListReferences(Engine& engine, std::string line) {
    const bool several = std::count(line.begin(), line.end(), '$') >= 2;
    for (int round = 0; round < MaxSubstitutionRounds; ++round) {
        const int at = InStr(line, "$");
        if (at == 0) break;
        int end = at + 1;
        while (end <= static_cast<int>(line.size()) && line[static_cast<std::size_t>(end - 1)] != ' ' &&
               line[static_cast<std::size_t>(end - 1)] != ')' && line[static_cast<std::size_t>(end - 1)] != ':')
            ++end;
        std::string name = PadTo(Mid(line, at + 1, end - at - 1), 9);
        if (NinePlaceMarks.find(name[0]) == std::string_view::npos) name = Left(name, 8);
        std::string value = engine.store().Look(name);
        if (value.starts_with('>')) value = Mid(value, 3) + " ";
        while (InStr(value, "  ") > 0) value = Replace(value, "  ", " ");
        value = Trim(value);
        if (value.empty() && !several) value = std::string(Underscores);
        line = Left(line, at - 1) + value + Mid(line, end);
    }
    return line;
}

std::string MaskShareDigits(std::string answer) {
    const int percent = InStr(answer, "%");
    if (percent == 0) return answer;
    static constexpr std::string_view NumberCharacters = " 01234567890/.";
    for (int p = percent - 4; p >= 1; --p) {
        if (NumberCharacters.find(answer[static_cast<std::size_t>(p - 1)]) != std::string_view::npos) continue;
        for (int k = p + 2; k <= percent - 2; ++k) answer[static_cast<std::size_t>(k - 1)] = '_';
        break;
    }
    return answer;
}

void LoadListByKind(Engine& engine, std::string& kind) {
    kind = PadTo(kind, 8);
    const std::string key = Left(kind, 8);
    try {
        ListLoader(engine).load(kind);
    } catch (const std::exception&) {
        engine.SetMousePointer(1);
        engine.kbFile().CloseKbFile();
        const bool kbList = key != "Defined " && key != "SKIP    " && !key.starts_with("SPECIAL");
        if (!kbList && engine.session().BrowserMode != -1)
            engine.messages().ShowMessage("List Error", "Problem getting list", 0);
    }
}

}  // namespace torvaline
