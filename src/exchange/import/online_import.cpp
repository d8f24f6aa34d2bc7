// The online importer run with its credentials, its result file read, the will data fetched
// and loaded, and the imported texts cleaned before the section importers store them.
#include "exchange/import/online_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/online_sections.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/external_programs.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/commands/xml/xml_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace fs = std::filesystem;

namespace {

// The edition whose online account comes from the settings rather than the answers.
constexpr CodeList settingsAccountEditions = "a1";

// Matched as six literal characters. This is not one of XML's predefined entities, so pugixml
// leaves it in the text as written.
constexpr std::string_view HardSpace = "&nbsp;";
constexpr const char* CredentialsFileName = "online-account.ini";

// The text is expected in Windows-1252, so callers convert UTF-8 parts such as file paths first.
void tell(Engine& engine, const std::string& text) {
    Messages& messages = engine.messages();
    messages.ShowMessage(messages.ApplicationTitle, text, 0);
}

// The NUL keeps the two parts apart, so "ab" with "c" and "a" with "bc" give different keys.
// LoadWillData and ImportFieldText must both build their keys here, or lookups would miss.
std::string fieldKey(std::string_view sf, std::string_view sc) {
    std::string key;
    key.reserve(sf.size() + sc.size() + 1);
    key.append(sf);
    key.push_back('\0');
    key.append(sc);
    return key;
}

// Drops the two leading characters of a stored answer, the width of the ">" and flag character
// that SetImportedVariable puts in front: ">Aabc" gives "abc".
std::string storedText(const std::string& value) { return Trim(Mid(value, 3)); }

// "Key=Value" lines of the credentials file.
std::string settingOf(const std::string& content, const std::string& key) {
    // The first line whose key matches wins, whatever its case. A line is split at its first "=",
    // so a password may itself contain that sign. Lines without one are skipped, and a key that is
    // not found gives an empty text.
    std::size_t at = 0;
    while (at < content.size()) {
        std::size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && EqualsNoCase(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
        at = end + 1;
    }
    return {};
}

bool readWhole(const fs::path& file, std::string& content) {
    // Binary mode keeps the bytes as they are, which the checks at fixed byte positions in the
    // result file rely on.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

std::optional<std::string> OnlineErrorText(const std::string& bytes) {
    if (Mid(bytes, 4, 5) != "Error") return std::nullopt;
    // The returned text still begins with the word "Error"; only the three bytes before it are
    // dropped.
    return Mid(bytes, 4);
}

std::string OnlineDocumentText(const std::string& bytes, std::string_view marker) {
    // A match at the fourth byte means the text is longer than three bytes, so substr cannot
    // throw. "xyz<MUQ..." loses its first three bytes, while a text that starts with the marker
    // comes back whole.
    if (Mid(bytes, 4, static_cast<int>(marker.size())) == marker) return bytes.substr(3);
    return bytes;
}

OnlineAccount OnlineAccountOf(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, settingsAccountEditions)) {
        AnswerStore& store = engine.store();
        return {storedText(store.Look("ANSY105D", "ANY")), storedText(store.Look("ANSY105E", "ANY"))};
    }
    const fs::path file = engine.configFolder() / CredentialsFileName;
    struct stat info {};
    // A missing file gives an empty account without a message, and RunOnlineImporter then still
    // starts the importer with empty key and password lines.
    if (::stat(file.c_str(), &info) != 0) return {};
    // Any permission bit for group or others refuses the file, not just the read bits: mode 600
    // passes, 640 and 610 do not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        tell(engine, "The online account file " + Utf8ToCp1252(file.string()) +
                         " may be read by other users; make it readable by its owner only (chmod 600).");
        return {};
    }
    std::string content;
    if (!readWhole(file, content)) return {};
    // The file is taken as UTF-8 and brought to Windows-1252, the form the stored answers have
    // too, because RunOnlineImporter converts the account back to UTF-8 whichever source it came
    // from.
    return {Utf8ToCp1252(settingOf(content, "OnlineAccountKey")),
            Utf8ToCp1252(settingOf(content, "OnlineAccountPassword"))};
}

bool IsValidEntryId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // The ranges are spelled out so that the result does not depend on the locale, as isalnum
    // would.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The steps are ordered so that a result file is read only if this run wrote it: check the
// program, remove the old result, run, check the outcome and exit status, check the size, then
// read. Each failure shows its own message and returns nothing.
std::optional<std::string> RunOnlineImporter(Engine& engine, const OnlineImporterCall& call,
                                             OnlineImporterStart* started) {
    const fs::path home = engine.paths().homeFolder();
    const fs::path program = home / OnlineImporterName;
    const fs::path result = home / OnlineResultName;
    std::error_code error;
    if (!fs::is_regular_file(program, error) || ::access(program.c_str(), X_OK) != 0) {
        tell(engine, std::string("The online importer ") + OnlineImporterName +
                         " is missing from the working folder, so nothing can be imported.");
        return std::nullopt;
    }
    // An earlier run's answer must never be read as this run's.
    fs::remove(result, error);
    // The removal's own error is not looked at, since a file that was never there is no failure.
    // What counts is whether one is still present.
    if (fs::exists(result, error)) {
        tell(engine, "The earlier result file " + std::string(OnlineResultName) + " cannot be removed.");
        return std::nullopt;
    }

    const OnlineAccount account = OnlineAccountOf(engine);
    const std::string address = engine.company().ReadProductIni("Online Service", "Service Address");
    StartRequest request;
    request.program = program.string();
    request.arguments = {call.command, "-", "-", call.searchText, call.entryId};
    request.workingFolder = home.string();
    // Three lines in a fixed order: key, password, address. An empty value still takes its line,
    // so the later ones keep their places.
    const std::string input =
        Cp1252ToUtf8(account.key) + "\n" + Cp1252ToUtf8(account.password) + "\n" + Cp1252ToUtf8(address) + "\n";
    // Filled before the run, so it is set even if the importer then fails to start, but left alone
    // by the two earlier returns. It holds no key or password, because those travel only in input.
    if (started) *started = {request.program, request.arguments};

    const ShellAndWaitResult run = ShellAndWait(engine, request, &input);
    if (run.outcome == WaitOutcome::NotStarted) {
        tell(engine, "The online importer could not be started, so nothing can be imported.");
        return std::nullopt;
    }
    if (run.outcome == WaitOutcome::TimedOut) {
        // Ended whether or not it was still running by now.
        (void)engine.processes().end(run.programId, 500);
        tell(engine, "The online service did not answer in time; please try again.");
        return std::nullopt;
    }
    if (run.exitCode != 0) {
        tell(engine, "The online importer failed (exit status " + std::to_string(run.exitCode) +
                         "), so nothing can be imported.");
        return std::nullopt;
    }
    // file_size clears error when it succeeds, so a value left by the earlier calls does not
    // matter. A missing file is reported here as an error, not as size 0.
    const std::uintmax_t size = fs::file_size(result, error);
    if (error) {
        tell(engine, "The online importer left no result, so nothing can be imported.");
        return std::nullopt;
    }
    // Checked before reading, so an oversized answer is never loaded into memory. The size in the
    // message is rounded down to whole megabytes.
    if (size > OnlineResultSizeCap) {
        tell(engine, "The online service's answer is too large (" + std::to_string(size / (1024 * 1024)) +
                         " MB) and was not read.");
        return std::nullopt;
    }
    std::string bytes;
    if (!readWhole(result, bytes)) {
        tell(engine, "The online importer's result cannot be read.");
        return std::nullopt;
    }
    return bytes;
}

std::string ReduceImportedText(std::string text, bool replaceHardSpaces) {
    // Hard spaces go first, so that the blanks they become take part in the pairing below. That is
    // a single pass: four blanks end as two, not one. CleanImportedText is the one that reduces a
    // run completely.
    if (replaceHardSpaces && text.find(HardSpace) != std::string::npos) text = Replace(text, HardSpace, " ");
    if (text.find("  ") != std::string::npos) text = Replace(text, "  ", " ");
    return text;
}

std::string CleanImportedText(std::string_view text) {
    std::string out = Replace(text, HardSpace, " ");
    // Spellings left over by the replacement above are erased with no blank in their place.
    // InStrNoCase counts from 1, hence the at - 1, and 0 ends the loop.
    for (int at = InStrNoCase(out, HardSpace); at > 0; at = InStrNoCase(out, HardSpace, at))
        out.erase(static_cast<std::size_t>(at - 1), HardSpace.size());
    std::string collapsed;
    collapsed.reserve(out.size());
    // Keeps the first blank of each run, also at the start or end of the text, since nothing is
    // trimmed. The test for an empty result must come before back(), which needs at least one
    // character.
    for (char c : out)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed.push_back(c);
    return collapsed;
}

int ImportedCount(std::string_view text) {
    const double value = Val(text);
    // Written as a negation so that a NaN also gives 0, like negative numbers and fractions below
    // 1.
    if (!(value >= 1)) return 0;
    // The cap comes before the cast, because converting a double outside the range of int is
    // undefined. Fractions are cut off, so 2.9 gives 2.
    return value > 1e6 ? 1000000 : static_cast<int>(value);
}

std::string TwoDigits(int number) {
    std::string digits = std::to_string(number);
    return digits.size() < 2 ? "0" + digits : digits;
}

bool OnlineImport::FetchWillData(const std::string& entryId) {
    // Cleared before any check, so a refused id or a failed run cannot leave the previous will's
    // fields to be imported under this one.
    fields_.clear();
    if (!IsValidEntryId(entryId)) {
        tell(engine_, "The will's entry id \"" + entryId + "\" is not valid, so nothing can be imported.");
        return false;
    }
    const std::optional<std::string> bytes = RunOnlineImporter(engine_, {"GetWillData", "null", entryId});
    if (!bytes) return false;
    if (const std::optional<std::string> failure = OnlineErrorText(*bytes)) {
        tell(engine_, Utf8ToCp1252(*failure));
        return true;
    }
    if (!LoadWillData(OnlineDocumentText(*bytes, "<MUQ")))
        tell(engine_, "The online service's answer is not a will-data document; no answer could be imported from it.");
    return true;
}

bool OnlineImport::LoadWillData(const std::string& documentText) {
    fields_.clear();
    pugi::xml_document& shared = XmlDocumentBuild(engine_);
    shared.reset();
    // The whitespace option keeps a text made only of blanks when it is an element's sole content;
    // the default parse would drop it. load_buffer works on its own copy, so documentText need not
    // outlive the call.
    const pugi::xml_parse_result parsed =
        shared.load_buffer(documentText.data(), documentText.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                           pugi::encoding_utf8);
    if (!parsed) {
        // A failed parse can leave a partial tree behind, and other users of the shared document
        // must not find it.
        shared.reset();
        return false;
    }
    // Fields are found by their attributes' values, never by an expression built from data.
    for (const pugi::xpath_node& found : shared.select_nodes("//MUQIData/Ref")) {
        const pugi::xml_node ref = found.node();
        std::string sf = Utf8ToCp1252(ref.attribute("sf").value());
        std::string sc = Utf8ToCp1252(ref.attribute("sc").value());
        // For a repeated sf and sc pair the first element wins, as try_emplace does not overwrite.
        // An element without text is stored as empty, which ImportFieldText returns just as it
        // does for an absent field.
        fields_.try_emplace(fieldKey(sf, sc), Utf8ToCp1252(ref.child_value()));
    }
    return true;
}

std::string OnlineImport::ImportFieldText(std::string_view field, std::string_view path, bool replaceHardSpaces) const {
    if (fields_.empty()) return {};
    // Callers leave out the "tmp." prefix: "qyWILMOCount" is looked up as "tmp.qyWILMOCount". The
    // match is exact, including case.
    const auto found = fields_.find(fieldKey("tmp." + std::string(field), path));
    if (found == fields_.end()) return {};
    return ReduceImportedText(found->second, replaceHardSpaces);
}

// Gives the three flag characters of a variable, or three blanks if the index lacks it, so callers
// may read positions 0 to 2 unchecked. The map is built on first use and again after
// ImportAllSections resets flagsRead_.
const std::string& OnlineImport::indexFlags(const std::string& name8) {
    static const std::string none = "   ";
    if (!flagsRead_) {
        flagsRead_ = true;
        QuestionIndex& index = engine_.questionIndex();
        // The returned entry is dropped; the call is made for its effect on the index text, which
        // is fetched again on the next line.
        if (index.QuestionIndexText().empty()) index.GetAnswerIndexEntry(0, 0, "");
        const std::string& text = index.QuestionIndexText();
        // Entries are 14 characters wide: three that are skipped, eight of code, three of flags.
        // An incomplete entry at the end is ignored, and the first entry for a code wins.
        for (std::size_t at = 0; at + 14 <= text.size(); at += 14)
            flags_.try_emplace(text.substr(at + 3, 8), text.substr(at + 11, 3));
    }
    const auto found = flags_.find(name8);
    return found == flags_.end() ? none : found->second;
}

void OnlineImport::SetImportedVariable(std::string_view code, int instance, const std::string& value) {
    // The name is brought to exactly eight characters, the width of the index codes: "_D66" gains
    // four blanks and a longer code is cut. The flags must be looked up before the instance is
    // appended below.
    std::string name(code.substr(0, std::min<std::size_t>(code.size(), 8)));
    name.resize(8, ' ');
    const std::string& flags = indexFlags(name);
    std::string stored = value;
    // A "*" variable is stored with a two-character prefix: ">" and the second flag for a value,
    // or ">" and the third flag for an empty one. Other variables are stored as given.
    if (flags[0] == '*') stored = ">" + std::string(1, value.empty() ? flags[2] : flags[1]) + value;
    if (code.starts_with('_')) {
        name += EncodeNumber2(std::clamp(instance, 0, 65535));
        if (code == "_D9TH") {
            // The first text at an instance is only remembered. A different one written there
            // later is noted and takes its place, while a repeat of the same text passes without a
            // note.
            const auto [earlier, fresh] = furtherTexts_.try_emplace(instance, value);
            if (!fresh && earlier->second != value) {
                Note("The further beneficiaries \"" + earlier->second + "\" were replaced by the substitute's \"" +
                     value + "\".");
                earlier->second = value;
            }
        }
    }
    engine_.store().Write(name, stored);
}

std::string OnlineImport::ResolvePersonRecord(std::string_view memberPath) const {
    // A member without an id yields just "0000".
    return ImportFieldText("qyPSNPersonID", memberPath) + "0000";
}

std::string OnlineImport::ReadImportedAddress(std::string_view personPath) const {
    if (ImportFieldText("qyPSNAddResOpt", personPath) != "Y") return {};
    static constexpr const char* lines[] = {"qyPSNAddResLine1", "qyPSNAddResLine2", "qyPSNAddResLine3",
                                            "qyPSNAddResLine4", "qyPSNAddResLine5", "qyPSNAddResLine6",
                                            "qyPSNAddResPstCd", "qyPSNAddResCntry"};
    std::string joined;
    // Missing lines add only their blank, and CleanImportedText shrinks the resulting runs to one.
    // The blank after the last line stays, so the address ends with one.
    for (const char* line : lines) joined += ImportFieldText(line, personPath) + " ";
    return CleanImportedText(joined);
}

int OnlineImport::CutCount(int count, int limit, const std::string& what) {
    // A count within the limit passes unchanged and unnoted, 0 included.
    if (count <= limit) return count;
    Note(what + ": the will data names " + std::to_string(count) + ", of which the first " + std::to_string(limit) +
         " were imported.");
    return limit;
}

// Any setting other than 20 counts as 10, so callers can divide by the result.
int OnlineImport::Step() const { return engine_.session().InstanceStep == 20 ? 20 : 10; }

const std::string& OnlineImport::Edition() const { return engine_.session().CompanyCode; }

// Notes, further texts and index flags start afresh for each import, while the loaded fields are
// left as they are. ImportChildren must run before ImportGuardians, which takes the children
// tables it was given to fill.
void OnlineImport::ImportAllSections() {
    notes_.clear();
    furtherTexts_.clear();
    flags_.clear();
    flagsRead_ = false;
    ImportClientDetails(*this);
    ImportCapacity(*this);
    ChildTables children;
    ImportChildren(*this, children);
    ImportGuardians(*this, children);
    ImportExecutors(*this);
    ImportFuneralWishes(*this);
    ImportGifts(*this);
    ImportResidue(*this);
    if (notes_.empty()) return;
    std::string text;
    for (const std::string& note : notes_) text += (text.empty() ? "" : "\r\n") + note;
    engine_.messages().ShowMessage("Please Note", text, 64);
}

}  // namespace torvaline
