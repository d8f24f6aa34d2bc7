// "comp.ini" read into lines and its settings by key, and the cross-reference lines run both
// ways between those settings and the store over the whole route.
#include "questionnaire/flow/cross_reference.h"

#include <algorithm>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose cross-references set the document access password.
constexpr CodeList documentAccessEditions = "e4";

constexpr int GroupLevel = 400;              // count step of a tag's first number
constexpr std::int32_t AnyInstance = 60000;  // instance code that reads every member in turn
const std::string SectionLine = "[System Parameters]";
const std::string UnansweredMarker = "?........?";

struct CrossReferenceLine {
    std::string target;
    std::string key;
    std::vector<std::pair<std::string, std::string>> pairs;  // (answer letter, setting value)

    bool freeText() const { return pairs.size() == 1 && pairs[0].first == "*" && pairs[0].second == "*"; }
    bool anyWildcardLetter() const {
        return std::any_of(pairs.begin(), pairs.end(), [](const auto& pair) { return pair.first == "*"; });
    }
};

// Target before the first comma, key up to the second; then each comma opens a letter and
// the comma after it the letter's value. A letter with no comma after it ends the line.
CrossReferenceLine parseLine(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = line.find(',', at);
        fields.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    CrossReferenceLine parsed;
    parsed.target = Trim(fields[0]);
    if (fields.size() > 1) parsed.key = fields[1];
    for (std::size_t k = 2; k + 1 < fields.size(); k += 2) parsed.pairs.emplace_back(fields[k], fields[k + 1]);
    return parsed;
}

std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The repeating-group member a tag names: "<a,b>" is a x 400 + b x the instance step; an
// untagged line belongs to member 0.
std::int32_t tagCount(const std::string& line, int levelSize) {
    if (!line.starts_with("<")) return 0;
    const int comma = InStr(line, ",");
    const int close = InStr(line, ">");
    if (comma == 0 || close == 0) return 0;
    const auto a = static_cast<std::int32_t>(Val(Mid(line, 2, comma - 2)));
    const auto b = static_cast<std::int32_t>(Val(Mid(line, comma + 1, close - comma - 1)));
    return a * GroupLevel + b * levelSize;
}

std::string settingText(const std::string& line) { return Mid(line, InStr(line, "=") + 1); }

// The answer a setting value gives its question: free text, the letter of the pair whose
// value it is, or a wildcard letter followed by the value.
std::optional<std::string> answerFor(const CrossReferenceLine& xref, const std::string& value) {
    if (xref.freeText()) return ">A" + (value.empty() ? UnansweredMarker : value);
    for (const auto& [letter, setting] : xref.pairs)
        if (setting == value) return (xref.anyWildcardLetter() ? ">" : "") + letter;
    for (const auto& [letter, setting] : xref.pairs) {
        const bool emptySetting = value.empty() && (setting == "N/A" || setting == "No");
        if (emptySetting || (!value.empty() && setting == "*")) return ">" + letter + value;
    }
    return std::nullopt;
}

// The setting value an answer gives back: the value of the pair of its letter (the answer
// text itself for a wildcard value), or of the pair whose letter is the whole answer.
std::string settingFor(const CrossReferenceLine& xref, const std::string& answer) {
    if (answer.empty()) return {};
    if (xref.freeText()) return Mid(answer, 3);
    for (const auto& [letter, setting] : xref.pairs) {
        if (answer.size() > 1 && letter == Mid(answer, 2, 1)) return setting == "*" ? Mid(answer, 3) : setting;
        if (letter == answer) return setting;
    }
    return {};
}

// While the store is filled from the settings or read back, every question of the last walk
// counts as asked.
class WholeRoute {
public:
    explicit WholeRoute(Session& session) : session_(session), saved_(session.CurrentQuestion) {
        session.CurrentQuestion = session.QuestionCount;
    }
    ~WholeRoute() { session_.CurrentQuestion = saved_; }
    WholeRoute(const WholeRoute&) = delete;
    WholeRoute& operator=(const WholeRoute&) = delete;

private:
    Session& session_;
    int saved_;
};

class BusyPointer {
public:
    explicit BusyPointer(Engine& engine) : engine_(engine) { engine.SetMousePointer(11); }
    ~BusyPointer() { engine_.SetMousePointer(1); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Engine& engine_;
};

}  // namespace

std::string CrossReference::AccessCrossReference(int mode, const std::string& argument) {
    switch (mode) {
        case 1: loadSystemCrossReference(); return {};
        case 2: loadLines(argument); return {};
        case 3: return settingValue(argument);
        case 4: fillStore(false); return {};
        case 5: rebuildLines(); return {};
        case 6: writeFile(argument); return {};
        case 7: return systemAnswer(argument);
        case 14: fillStore(true); return {};
        default: return {};
    }
}

void CrossReference::settingsChanged() { engine_.store().cells().CrossReferenceChanged(); }

std::string CrossReference::SettingKey(const std::string& line) {
    const int equals = InStr(line, "=");
    if (equals == 0) return {};
    // Only a tag that opens the line and closes before the "=" is a tag: a ">" in the
    // key's own text or in the value never moves the key.
    const int close = InStr(line, ">");
    const bool tagged = Left(line, 1) == "<" && close > 0 && close < equals;
    const int start = tagged ? close + 1 : 1;
    return Mid(line, start, equals - start);
}

void CrossReference::loadLines(const std::string& file) {
    settingsChanged();
    lines_.clear();
    std::string content;
    if (!ReadWholeFile(engine_.paths().toHost(file), content)) return;
    // Lines end CR LF; a file saved with LF alone is read the same.
    std::size_t at = 0;
    while (at <= content.size() && lines_.size() < MaxLines) {
        std::size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        at = end + 1;
    }
}

// When several lines name the same setting the last one wins: a value added to the end of
// the file by hand overrides the one written before it.
std::string CrossReference::settingValue(const std::string& key) const {
    if (key.empty()) return {};
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        if (SettingKey(*line) == key) return Mid(*line, InStr(*line, "=") + 1);
    }
    return {};
}

void CrossReference::loadSystemCrossReference() {
    const std::optional<std::string> member = engine_.kbFile().ReadKbMember(engine_.session().CompanyCode + "xref.sqq");
    if (!member || member->size() >= SystemCrossReferenceLimit) return;
    settingsChanged();
    // Enclosed in CR LF, every line can be found with the line ends around it.
    systemText_ = "\r\n" + *member + "\r\n";
}

void CrossReference::fillStore(bool fromProduct) {
    std::vector<std::string> xrefLines;
    if (fromProduct) {
        KbFile& kb = engine_.kbFile();
        auto member = kb.ReadKbMemberLines(kb.MakeKbFileName("xref", "q"));
        if (!member) return;
        xrefLines = std::move(*member);
    } else {
        xrefLines = splitCrLf(systemText_);
    }
    Session& session = engine_.session();
    const bool e4 = CodeIsOneOf(session.CompanyCode, documentAccessEditions);
    std::optional<BusyPointer> busy;
    if (fromProduct) busy.emplace(engine_);
    WholeRoute route(session);
    AnswerStore& store = engine_.store();

    for (const std::string& text : xrefLines) {
        const CrossReferenceLine xref = parseLine(text);
        if (xref.key.empty()) continue;
        for (const std::string& line : lines_) {
            const bool matches = fromProduct ? InStr(line, xref.key + "=") > 0 : SettingKey(line) == xref.key;
            if (!matches) continue;
            std::string value = settingText(line);
            if (!value.empty() && value.back() == '\0') value.pop_back();
            value = RTrim(value);
            std::optional<std::string> answer = answerFor(xref, value);
            if (!fromProduct && e4 && InStr(text, "DocumentAccess") > 0 && xref.freeText()) {
                documentAccessValue_ = value;
                answer = ">A" + std::string(value.size(), '*');
            }
            if (!answer) continue;
            store.Write(PadTo(xref.target, 8) + EncodeNumber2(tagCount(line, session.InstanceStep)), *answer);
        }
    }
}

void CrossReference::rebuildLines() {
    KbFile& kb = engine_.kbFile();
    const auto member = kb.ReadKbMemberLines(kb.MakeKbFileName("xref", "q"));
    // Without the product's cross-reference nothing could be rebuilt: the settings stay.
    if (!member) return;
    Session& session = engine_.session();
    BusyPointer busy(engine_);
    WholeRoute route(session);
    AnswerStore& store = engine_.store();
    const int levelSize = session.InstanceStep > 0 ? session.InstanceStep : 10;
    const int storeSize = store.cells().StoreSize();
    settingsChanged();
    lines_.clear();

    for (const std::string& text : *member) {
        const CrossReferenceLine xref = parseLine(text);
        if (xref.key.empty()) continue;
        store.Look("MULTILOOKON");
        // Each read gives the next member of the target; a store holds no more members than
        // it has cells.
        for (int read = 0; read <= storeSize; ++read) {
            std::string answer = store.Look(PadTo(xref.target, 8) + EncodeNumber2(AnyInstance), "TellNonFound");
            if (answer == "NonFound") break;
            const int count = store.LastInstance;
            if (CodeIsOneOf(session.CompanyCode, documentAccessEditions) && xref.target == "ANSYPWD")
                answer = ">*" + documentAccessValue_;
            if (lines_.size() == MaxLines) continue;
            lines_.push_back("<" + std::to_string(count / GroupLevel) + "," +
                             std::to_string((count % GroupLevel) / levelSize) + ">" + xref.key + "=" +
                             settingFor(xref, answer));
        }
        store.Look("MULTILOOKOFF");
    }
    std::stable_sort(lines_.begin(), lines_.end());
}

void CrossReference::writeFile(const std::string& file) {
    std::string content = SectionLine + "\r\n";
    for (const std::string& line : lines_) content += line + "\r\n";
    // The file is replaced whole: a failed write leaves the old settings in place.
    (void)ReplaceFileAtomically(engine_.paths().toHostForWriting(file), content);
}

std::string CrossReference::systemAnswer(const std::string& variable) const {
    const int found = InStr(systemText_, Trim(variable) + ",");
    if (found == 0 || Trim(variable).empty()) return {};
    const int start = InStrRev(systemText_, "\r\n", found) + 2;
    int end = InStr(systemText_, "\r\n", found);
    if (end == 0) end = static_cast<int>(systemText_.size()) + 1;
    const std::string text = Mid(systemText_, start, end - start);
    const CrossReferenceLine xref = parseLine(text);
    const auto setting = std::find_if(lines_.begin(), lines_.end(),
                                      [&](const std::string& line) { return SettingKey(line) == xref.key; });
    if (setting == lines_.end()) return {};
    std::string value = settingText(*setting);
    if (value == "N/A") return ">B";
    const bool empty = value.empty();
    if (empty) value = "NoChance";
    if (const int at = InStr(text, "," + value); at > 1) return Mid(text, at - 1, 1);
    return empty ? std::string() : ">A" + value;
}

}  // namespace torvaline
