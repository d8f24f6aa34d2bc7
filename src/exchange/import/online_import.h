// The online will-data import: the outside importer's result file, the run of the importer,
// the will-data document's fields and the store writes of the eight section importers.
//
// The importer (`torvaline-online-importer` in the working folder, see its README) is
// started by its full path with an argument vector; the account key, the password and the
// service address reach it on its standard input, so the argument places of the key and
// password hold "-". It writes "YOSKServiceResult.txt" in the working folder, which is
// removed before each run and read only when the importer ended with exit status 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvaline {

class Engine;

inline constexpr const char* OnlineImporterName = "torvaline-online-importer";
inline constexpr const char* OnlineResultName = "YOSKServiceResult.txt";
// Result files above this size are refused unread.
inline constexpr std::uintmax_t OnlineResultSizeCap = 32u * 1024u * 1024u;

// The text a result file holds from its fourth byte when it is the error form (bytes 4 to
// 8 read "Error"); nothing otherwise.
[[nodiscard]] std::optional<std::string> OnlineErrorText(const std::string& bytes);
// The document text of a result file: the bytes from the fourth on when bytes 4 on begin
// with `marker` ("<MUQ" for will data, "<?xml" for a list), otherwise the whole file.
std::string OnlineDocumentText(const std::string& bytes, std::string_view marker);

struct OnlineAccount {
    std::string key;
    std::string password;
};
// The account of the online service: the answers ANSY105D and ANSY105E, or in edition a1
// the settings OnlineAccountKey and OnlineAccountPassword of the per-user file
// "online-account.ini" in the configuration folder, which must be readable by its owner
// only (a file others may read is refused with a message and gives no account).
OnlineAccount OnlineAccountOf(Engine& engine);

// One run of the importer.
struct OnlineImporterCall {
    std::string command;  // "GetWillList" or "GetWillData"
    std::string searchText = "null";
    std::string entryId = "null";
};
// What the importer was started with, for the tests' eyes and the list window's log.
struct OnlineImporterStart {
    std::string program;
    std::vector<std::string> arguments;
};
// Runs the importer and gives its result file's bytes. A missing importer, one that cannot
// start, one that runs past the wait (it is ended), one that ends with another status than
// 0, a missing result file and one above the size cap give nothing, after a message.
[[nodiscard]] std::optional<std::string> RunOnlineImporter(Engine& engine, const OnlineImporterCall& call,
                                                           OnlineImporterStart* started = nullptr);

// An entry id the importer may be given: letters, digits, "-" and "_", at most 64.
[[nodiscard]] bool IsValidEntryId(std::string_view id);

// `ImportFieldText`'s clean-up: "&nbsp;" (as written) to a blank when asked, then one pass
// from the left that makes each pair of blanks one.
std::string ReduceImportedText(std::string text, bool replaceHardSpaces);
// The stricter clean-up of names and joined addresses.
std::string CleanImportedText(std::string_view text);
// The number a count field's text begins with; 0 for empty or other text.
int ImportedCount(std::string_view text);

class OnlineImport {
public:
    explicit OnlineImport(Engine& engine) : engine_(engine) {}

    // Runs the importer for one will and loads its answer. False when the import must not
    // go on (the importer failed; the message is shown): no section importer may run then.
    // An error result shows its text, a document that does not parse a message; the load
    // goes on after both and the sections then find no field.
    [[nodiscard]] bool FetchWillData(const std::string& entryId);
    // Makes `documentText` the shared XML document and indexes its fields; false (after
    // leaving the shared document empty) when it does not parse.
    [[nodiscard]] bool LoadWillData(const std::string& documentText);
    // Forgets the indexed fields (the shared document no longer holds a will).
    void ForgetFields() { fields_.clear(); }

    // The eight section importers in their fixed order, then the "Please Note" box of what
    // was cut or replaced.
    void ImportAllSections();

    std::string ImportFieldText(std::string_view field, std::string_view path, bool replaceHardSpaces = true) const;
    int ImportFieldCount(std::string_view field, std::string_view path) const {
        return ImportedCount(ImportFieldText(field, path));
    }
    void SetImportedVariable(std::string_view code, int instance, const std::string& value);
    std::string ResolvePersonRecord(std::string_view memberPath) const;
    std::string ReadImportedAddress(std::string_view personPath) const;

    // A list cut or a text replaced, for the closing box.
    void Note(std::string text) { notes_.push_back(std::move(text)); }
    // Cuts a count read from the data to `limit`, noting the cut under `what`.
    int CutCount(int count, int limit, const std::string& what);
    const std::vector<std::string>& Notes() const { return notes_; }

    // Positions between the entries of a repeating group (10 or 20).
    int Step() const;
    Engine& engine() { return engine_; }
    const std::string& Edition() const;

    // Set from distribution 1's scheme by the gifts import; kept from one import to the next.
    bool SchemeFlag = false;

private:
    const std::string& indexFlags(const std::string& name8);

    Engine& engine_;
    // The will's fields: "sf" and "sc" joined by a NUL, to the element text (Windows-1252).
    std::unordered_map<std::string, std::string> fields_;
    // The question index's characters 12 to 14 by 8-character variable code.
    std::unordered_map<std::string, std::string> flags_;
    bool flagsRead_ = false;
    std::vector<std::string> notes_;
    // The further-beneficiaries texts written in this import, by instance number.
    std::unordered_map<int, std::string> furtherTexts_;
};

// Two digits with a leading zero ("01"); larger numbers as they are.
std::string TwoDigits(int number);

}  // namespace torvaline
