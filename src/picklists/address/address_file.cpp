// The real forms of the three address libraries: each finds its rows in the address file
// and answers with the texts and codes its interface fixes. Codes of our own are below
// -4500, apart from the library's "no such line".
#include "picklists/address/address_file.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "picklists/selection/select_dialog.h"
#include "platform/data/database.h"
#include "questionnaire/page/page_model.h"

namespace torvaline {

namespace {

// Answers address lookups from one SQLite table through three adapter classes, each holding its
// own AddressFile and a reference to the engine. AddressFile::open has to succeed before find
// returns rows, and find opens the database anew on each call, so no connection is kept between
// them. The first two classes keep the rows of their last search and serve later calls from them
// by flag or index, so the search must come first. The third does a whole lookup in one call and
// may show the selection dialog.
constexpr int NoSuchLine = -1040;
constexpr int NoAddressFile = -4501;
constexpr int NoSuchMatch = -4502;
constexpr int NotOpen = -4503;
// QAErrorMessage reads its texts from here; a code without an entry comes out as "Unknown error"
// and its number.
const std::map<int, std::string> OwnMessages = {
    {NoAddressFile, "The address file could not be opened"},
    {NoSuchMatch, "There is no such match"},
    {NotOpen, "The address file is not open"},
    {NoSuchLine, "There is no such address line"},
};

std::string text(const DbValue& value) { return value.asText(); }

bool looksLikePostcode(const std::string& postcode) {
    return postcode.size() >= 5 && postcode.size() <= 8 && std::any_of(postcode.begin(), postcode.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c));
           });
}

// Empty parts are left out together with their separator, so a missing locality leaves no double
// comma.
std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// Organisation "The Mill", premise "12" and street "High Street" give "The Mill, 12 High Street".
// The postcoding lookup also compares this line with the dialog's pick, so both uses must keep the
// same form.
std::string premiseLine(const AddressRow& row) {
    return Trim(join({row.organisation, Trim(row.premise + " " + row.street)}, ", "));
}

// The component: the rows of the postcode last asked; premises of organisations under
// flag 1, the others under flag 0, separated by tabs.
class FileAddressComponent final : public AddressComponent {
public:
    explicit FileAddressComponent(Engine& engine) : engine_(engine) {}
    // Here 1 is success and 0 failure, the reverse of QARapid_Open below.
    int InitAddress(const std::string& dataFolder) override {
        return file_.open(engine_.paths().toHost(dataFolder)) ? 1 : 0;
    }
    // On 0 the data holds the reason instead of an address. The finder compares these two reasons
    // word for word to choose its message, so a change here needs the same change there.
    int GetAddress(const std::string& postcode, std::string& data) override {
        const std::string code = NormalisePostcode(postcode);
        if (!looksLikePostcode(code)) {
            data = "Postcode improperly formed";
            return 0;
        }
        rows_ = file_.find(code);
        if (rows_.empty()) {
            data = "Postcode not recorded";
            return 0;
        }
        // The first row speaks for the whole postcode; the premises of the other rows follow
        // through GetPremiseData.
        const AddressRow& r = rows_.front();
        // Every part in its place, empty or not: the stores keep their meaning.
        data = r.street + ";" + r.locality + ";" + r.town + ";" + r.county + ";" + r.postcode;
        return 1;
    }
    void GetPremiseData(int flag, std::string& data) override {
        data.clear();
        for (const AddressRow& r : rows_) {
            // Skips a row when the flag and the presence of an organisation disagree: flag 1
            // without an organisation, or flag 0 with one.
            if ((flag == 1) != !r.organisation.empty()) continue;
            const std::string premise = flag == 1 ? join({r.organisation, r.premise}, ", ") : r.premise;
            // An empty entry would look like the end of the list to the finder, which stops at the
            // first empty premise.
            if (premise.empty()) continue;
            data += (data.empty() ? "" : "\t") + premise;
        }
    }
    // Gives the piece at a 0-based index, or an empty text past the last one. For "12\t14", index
    // 1 starts at 3 and gives "14"; index 2 would start at 6, beyond the length of 5, so the loop
    // ends.
    void LoadPremise(const std::string& data, int index, std::string& premise) override {
        premise.clear();
        int k = 0;
        std::size_t at = 0;
        while (!data.empty() && at <= data.size()) {
            const std::size_t end = std::min(data.find('\t', at), data.size());
            if (k++ == index) {
                premise = data.substr(at, end - at);
                return;
            }
            at = end + 1;
        }
    }

private:
    Engine& engine_;
    AddressFile file_;
    std::vector<AddressRow> rows_;
};

class FileQuickAddress final : public QuickAddressLibrary {
public:
    explicit FileQuickAddress(Engine& engine) : engine_(engine) {}
    void QAInitialise(int) override {}
    // Only the folder of the settings file matters: the address file is looked for beside it, and
    // the settings are not read.
    int QARapid_Open(const std::string& settingsFile, const std::string&) override {
        const std::filesystem::path settings = engine_.paths().toHost(settingsFile);
        return file_.open(settings.parent_path()) ? 0 : NoAddressFile;
    }
    void QARapid_Close() override { rows_.clear(); }
    // A search without matches also returns 0, so the caller has to ask QARapid_Count whether
    // anything was found.
    int QARapid_Search(const std::string& searchText) override {
        if (!file_.isOpen()) return NotOpen;
        rows_ = file_.find(CutAtNullChar(searchText));
        return 0;
    }
    int QARapid_Count() override { return file_.isOpen() ? static_cast<int>(rows_.size()) : NotOpen; }
    // A bad index leaves the buffer as it was, whereas QARapid_FormatLine empties it first.
    int QARapid_ListItem(int index, std::string& buffer) override {
        if (index < 0 || index >= static_cast<int>(rows_.size())) return NoSuchMatch;
        const AddressRow& r = rows_[static_cast<std::size_t>(index)];
        buffer = join({premiseLine(r), r.locality, r.town, r.postcode}, ", ");
        return 0;
    }
    int QARapid_FormatLine(int index, int line, std::string& buffer) override {
        buffer.clear();
        if (index < 0 || index >= static_cast<int>(rows_.size())) return NoSuchMatch;
        if (line < 0 || line > 4) return NoSuchLine;
        const AddressRow& r = rows_[static_cast<std::size_t>(index)];
        const std::string lines[] = {premiseLine(r), r.locality, r.town, r.county, r.postcode};
        buffer = lines[line];
        return 0;
    }
    void QARapid_EndSearch() override { rows_.clear(); }
    void QAErrorMessage(int code, std::string& buffer) override {
        const auto found = OwnMessages.find(code);
        buffer = found == OwnMessages.end() ? "Unknown error " + std::to_string(code) : found->second;
    }

private:
    Engine& engine_;
    AddressFile file_;
    std::vector<AddressRow> rows_;
};

// The postcoding library: the postcode of the record looked up, the house number of line
// 1 choosing among its premises, the selection dialog choosing when several remain.
class FilePostcoding final : public PostcodingLibrary {
public:
    explicit FilePostcoding(Engine& engine) : engine_(engine) {}
    // Opens the file at the first call and tries again at each later call until it succeeds. The
    // lookup does not open it itself, so without a successful call here it finds no rows.
    bool available() override { return file_.isOpen() || file_.open(engine_.paths().toHost(AddressDataFolder)); }
    int postcoding(int, std::string& record, std::string& message, int&) override {
        // The record has fields of 31 characters each, and the postcode is field 5, at offset 155.
        // A record shorter than that makes substr throw.
        const auto field = [&](int k, int width) {
            return CutAtNullChar(record.substr(static_cast<std::size_t>(k) * 31, static_cast<std::size_t>(width)));
        };
        const std::string postcode = NormalisePostcode(field(5, 9));
        const std::string number = field(0, 31);
        std::vector<AddressRow> rows = file_.find(postcode);
        if (rows.empty()) {
            message = "Postcode not found";
            // 0 is returned only for an unknown postcode. A dialog left without a pick returns 1
            // with a message and the record unchanged.
            return 0;
        }
        if (!number.empty()) {
            std::vector<AddressRow> numbered;
            std::copy_if(rows.begin(), rows.end(), std::back_inserter(numbered),
                         [&](const AddressRow& r) { return EqualsNoCase(r.premise, number); });
            // A house number that matches no premise is ignored, so the user still chooses among
            // all rows of the postcode.
            if (!numbered.empty()) rows = numbered;
        }
        std::size_t chosen = 0;
        if (rows.size() > 1) {
            std::string request =
                "LtLfa|DAddress List\x81"
                "House numbers";
            for (const AddressRow& r : rows) request += "|S" + premiseLine(r);
            // The dialog is given only the engine, so the request has to be in the session before
            // it is shown.
            engine_.session().PendingAction = request;
            engine_.page().CancelDialog();
            const std::string pick = ShowSelectionDialog(engine_);
            // The pick comes back as text, not as an index; when two rows have the same line, the
            // first one is taken.
            const auto at =
                std::find_if(rows.begin(), rows.end(), [&](const AddressRow& r) { return premiseLine(r) == pick; });
            if (at == rows.end()) {
                message = "No address was selected";
                return 1;
            }
            chosen = static_cast<std::size_t>(at - rows.begin());
        }
        const AddressRow& r = rows[chosen];
        record.clear();
        // Each field holds at most 30 characters, a null and blanks up to 31. The empty fifth line
        // keeps its place so that the postcode starts at 155 again, and with its 9 characters the
        // record is 164 long.
        for (const std::string& line : {premiseLine(r), r.locality, r.town, r.county, std::string()})
            record += Left(Left(line, 30) + '\0' + Space(31), 31);
        record += Left(Left(r.postcode, 8) + '\0' + Space(9), 9);
        message.clear();
        return 1;
    }

private:
    Engine& engine_;
    AddressFile file_;
};

}  // namespace

// Drops leading and repeated blanks: " ab1  2cd " becomes "AB1 2CD". It never inserts a blank, so
// "ab12cd" becomes "AB12CD".
std::string NormalisePostcode(const std::string& text) {
    std::string out;
    for (char c : UCase(Trim(text))) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    return out;
}

bool AddressFile::open(const std::filesystem::path& folder) {
    // Cleared first, so that a failed reopening does not leave the flag of an earlier success.
    open_ = false;
    file_ = FindEntryNoCase(folder, AddressFileName);
    DbError error;
    std::unique_ptr<Database> db = OpenSqliteDatabase(file_, false, {}, error);
    if (!db) return false;
    DbResult result;
    // The count proves that the file has an Addresses table. The run call gives a true value on an
    // error, hence the negation.
    open_ = !db->run("SELECT count(*) FROM Addresses", {}, result);
    return open_;
}

// A closed file, a database that fails to open and a failed query all give an empty list, which
// callers cannot tell from an unknown postcode.
std::vector<AddressRow> AddressFile::find(const std::string& postcode) const {
    std::vector<AddressRow> rows;
    if (!open_) return rows;
    DbError error;
    std::unique_ptr<Database> db = OpenSqliteDatabase(file_, false, {}, error);
    if (!db) return rows;
    std::string code = NormalisePostcode(postcode);
    const bool outward = code.ends_with(" ???");
    if (outward) code = code.substr(0, code.size() - 3);
    DbResult result;
    // The column order must match the fields of AddressRow, which is filled by position below.
    // Sorting by the number first puts "2" before "10"; the text then puts "12" before "12A".
    const std::string sql =
        "SELECT postcode, organisation, premise, street, locality, town, county FROM Addresses WHERE " +
        std::string(outward ? "substr(upper(postcode), 1, ?) = ?" : "upper(postcode) = ?") +
        " ORDER BY postcode, CAST(premise AS INTEGER), premise";
    std::vector<DbValue> values;
    // The outward form has two placeholders, the length first and then the code, so the values
    // must be added in this order.
    if (outward) values.push_back(DbValue::Int(static_cast<std::int64_t>(code.size())));
    values.push_back(DbValue::Text(code));
    if (db->run(sql, values, result)) return rows;
    for (const std::vector<DbValue>& r : result.rows) {
        if (r.size() < 7) continue;
        rows.push_back(
            {NormalisePostcode(text(r[0])), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5]), text(r[6])});
    }
    return rows;
}

// The object keeps a reference to the engine, which must outlive it; the same goes for the two
// factories below.
std::unique_ptr<AddressComponent> MakeFileAddressComponent(Engine& engine) {
    return std::make_unique<FileAddressComponent>(engine);
}
std::unique_ptr<QuickAddressLibrary> MakeFileQuickAddressLibrary(Engine& engine) {
    return std::make_unique<FileQuickAddress>(engine);
}
std::unique_ptr<PostcodingLibrary> MakeFilePostcodingLibrary(Engine& engine) {
    return std::make_unique<FilePostcoding>(engine);
}

}  // namespace torvaline
