// A client is checked before anything is added, so a client that fails leaves the document
// as it was; each added client is followed by a save of the whole document, written beside
// the file and renamed over it, so that ClientData.XML is always a whole document.
#include "exchange/export/client_xml.h"

#include <pugixml.hpp>

#include <array>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/xml_node_text.h"
#include "exchange/export/tracking_table.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "platform/data/database.h"

namespace torvaline {

namespace {

// The column order is the contract with ClientColumn below: a column added or moved here must be
// moved there too. The sort makes the choice definite when several rows match, because firstRow
// takes only the first.
constexpr const char* ClientColumns =
    "SELECT fileclient, filename, gender, dob, address1, address2, address3, address4, address5, postcode, "
    "HomeTelNum, WorkTelNum, PreviousReferedNames, PreviousReferedAddresses FROM common "
    "WHERE filename = ? AND person = ? ORDER BY fileclient";
// These are the first four columns of the client query in the same order, so ColClient to ColDob
// index a partner row as well. Higher positions do not exist in it.
constexpr const char* PartnerColumns =
    "SELECT fileclient, filename, gender, dob FROM common WHERE filename = ? AND person = ? ORDER BY fileclient";

// Positions in the client query.
enum ClientColumn : std::size_t {
    ColClient,
    ColFileName,
    ColGender,
    ColDob,
    ColAddress1,
    // The jump leaves room for the five address lines: ColAddress1 is 4, the lines take 4 to 8,
    // the postcode is 9 and the referred lists are 12 and 13.
    ColPostcode = ColAddress1 + 5,
    ColHomeTel,
    ColWorkTel,
    ColReferredNames,
    ColReferredAddresses
};

// A single byte, the section sign in Windows-1252; in UTF-8 the same sign takes two bytes.
constexpr const char* ListSeparator = "\xA7";

// A lone blank counts as not given, just like an empty value.
bool passes(const std::string& value) { return !value.empty() && value != " "; }

// Each value goes in as a new last child of its parent, through the XML placing helper.
class ClientPlacer {
public:
    ClientPlacer(Engine& engine, pugi::xml_document& document) : engine_(engine), document_(document) {}
    // The empty parent path with instance -1 makes SetXmlElementText look for "/" plus the element
    // name, which can match only the root element. Every other name is therefore appended, even
    // when the parent already has one of that name. "ROOT" must not be passed here: it would
    // replace the content of the whole document.
    void append(pugi::xml_node parent, const char* element, const std::string& value) {
        (void)SetXmlElementText(engine_, document_, parent, "", element, value, -1);
    }
    void appendNameParts(pugi::xml_node parent, const std::array<const char*, 3>& elements, const std::string& name) {
        const std::array<const char*, 3> parts = {"first", "middle", "last"};
        for (std::size_t i = 0; i < parts.size(); ++i)
            append(parent, elements[i], SplitFullName(engine_.session(), name, parts[i]));
    }
    // Entry n (from 1) of `element` under `parent`, made as its n-th such element.
    pugi::xml_node appendEntry(pugi::xml_node parent, const char* element, int n) {
        (void)SetXmlElementText(engine_, document_, parent, "", element, "", static_cast<std::int16_t>(n));
        // This finds the new entry only if n rises by one per call from 1: with n - 1 entries
        // present the placing step appends the n-th. A skipped number would still append just one,
        // and the look-up would give null.
        return SelectXmlElement(parent, element, n);
    }

private:
    Engine& engine_;
    pugi::xml_document& document_;
};

// The first row of a parameterised look-up of `common`, trimmed; Null gives "". Nothing when
// the table has no such row; the database's text in `error` when the look-up failed.
std::optional<std::vector<std::string>> firstRow(Database& database, const char* sql, const std::string& fileName,
                                                 int person, std::string& error) {
    DbResult result;
    if (const std::optional<DbError> failed =
            database.run(sql, {DbValue::Text(fileName), DbValue::Int(person)}, result)) {
        error = failed->text;
        return std::nullopt;
    }
    // An empty vector means that the query worked but matched nothing, which callers must tell
    // apart from the nullopt of a failed query before they index the values.
    if (result.rows.empty()) return std::vector<std::string>{};
    std::vector<std::string> values;
    for (std::size_t c = 0; c < result.rows.front().size(); ++c) {
        const std::string text = result.rows.front()[c].asText();
        // The list columns keep their blanks; every other value is trimmed.
        values.push_back(c >= ColReferredNames ? text : Trim(text));
    }
    return values;
}

bool saveWhole(const pugi::xml_document& document, const std::filesystem::path& file) {
    std::filesystem::path part = file;
    part += ".part";
    // The flag holds back only the declaration pugixml would add by itself. The declaration node
    // made in ExportClient2XML is part of the document and is still written.
    if (!document.save_file(part.c_str(), "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8))
        return false;
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
}

}  // namespace

// For "§Ann Lee§Bob Ray§" the separators stand at 1, 9 and 17, giving "Ann Lee" (7 characters from
// position 2) and "Bob Ray". Each closing separator also opens the next entry. Text before the
// first or after the last separator is dropped, and a single separator gives no entries.
std::vector<std::string> SeparatedListEntries(const std::string& text) {
    std::vector<std::string> entries;
    int start = InStr(text, ListSeparator);
    while (start > 0) {
        const int next = InStr(text, ListSeparator, start + 1);
        if (next == 0) break;
        entries.push_back(Mid(text, start + 1, next - start - 1));
        start = next;
    }
    return entries;
}

ClientXmlExport::ClientXmlExport(Engine& engine) : engine_(engine) {}

// Defined here because the header only declares xml_document, and the unique_ptr needs the
// complete type to delete it.
ClientXmlExport::~ClientXmlExport() = default;

void ClientXmlExport::ExportClient2XML(TrackingRecordSet& tracking, int clientNumber, const std::string& databaseFile,
                                       const std::string& outputFolder) {
    const int row = tracking.current;
    // An empty file name leaves the row's XML file column as it was; the error column is written
    // every time.
    const auto outcome = [&](const std::string& file, const std::string& error) {
        if (!file.empty()) (void)tracking.write(row, TrackXmlFile, file);
        (void)tracking.write(row, TrackXmlError, error);
    };
    // The document outlives the call and collects the clients of one run. Number 1 discards what
    // an earlier run left.
    if (clientNumber == 1 || !document_) {
        document_ = std::make_unique<pugi::xml_document>();
        pugi::xml_node declaration = document_->append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        document_->append_child("ROOT");
    }
    // Without a valid row there is nowhere to write an outcome, so the call ends silently.
    if (row < 1 || row > tracking.RecordCount()) return;
    if (EqualsNoCase(tracking.value(row, TrackLongPath), FileNotFoundText)) return outcome({}, FileNotFoundText);
    const std::string fileName = tracking.value(row, TrackFileName);
    const std::string fileType = tracking.value(row, TrackFileType);
    engine_.session().CurrentFileName = fileName;
    // The last character of the file type is the person: "lp1" reads person 1 with 2 as the
    // partner, "wq2" reads person 2 with 1 as the partner.
    const int person = static_cast<int>(Val(Right(fileType, 1)));
    const int partnerPerson = person == 1 ? 2 : 1;

    DbError openError;
    std::unique_ptr<Database> database =
        OpenSqliteDatabase(engine_.paths().toHost(databaseFile), false, DbTimeouts{}, openError);
    if (!database) return outcome({}, "Database error: " + openError.text);
    std::string error;
    const auto client = firstRow(*database, ClientColumns, fileName, person, error);
    if (!client) return outcome({}, "Database error: " + error);
    if (client->empty()) return outcome({}, FileNotFoundText);
    const auto partnerRow = firstRow(*database, PartnerColumns, fileName, partnerPerson, error);
    if (!partnerRow) return outcome({}, "Database error: " + error);
    // A missing partner is no error: four empty values stand in, so the partner elements are still
    // written, but empty.
    const std::vector<std::string> partner = partnerRow->empty() ? std::vector<std::string>(4) : *partnerRow;
    const std::vector<std::string>& c = *client;
    // The name is judged first, so a client lacking both name and postcode is reported as "No
    // Name".
    if (!passes(c[ColClient]) || !passes(c[ColDob]) || !passes(c[ColPostcode]))
        return outcome({}, passes(c[ColClient]) ? "No DOB and/or postcode" : "No Name");

    ClientPlacer place(engine_, *document_);
    pugi::xml_node root = document_->child("ROOT");
    place.append(root, "Client", {});
    // Fetched straight after the append, while the new Client is still the root's last child.
    // Picking it by name would give the first client of the run instead.
    pugi::xml_node entry = root.last_child();
    place.appendNameParts(entry, {"FirstName", "MiddleNames", "LastName"}, c[ColClient]);
    place.append(entry, "Gender", c[ColGender]);
    place.append(entry, "DOB", c[ColDob]);
    for (std::size_t line = 0; line < 5; ++line)
        place.append(entry, ("Address" + std::to_string(line + 1)).c_str(), c[ColAddress1 + line]);
    place.append(entry, "Postcode", c[ColPostcode]);
    place.append(entry, "HomeTel", c[ColHomeTel]);
    place.append(entry, "WorkTel", c[ColWorkTel]);
    place.append(entry, "Mobile", {});
    place.append(entry, "Email", {});
    place.appendNameParts(entry, {"PartnerFirstName", "PartnerMiddleNames", "PartnerLastName"}, partner[ColClient]);
    place.append(entry, "PartnerGender", partner[ColGender]);
    place.append(entry, "PartnerDOB", partner[ColDob]);
    place.append(entry, "PreviousReferred", {});
    pugi::xml_node referred = entry.last_child();
    int n = 0;
    for (const std::string& name : SeparatedListEntries(c[ColReferredNames]))
        place.appendNameParts(place.appendEntry(referred, "Person", ++n), {"FirstName", "MiddleNames", "LastName"},
                              name);
    // Addresses are numbered apart from persons, so the count has to start again for appendEntry.
    // Each entry is an Address element that wraps an inner Address holding the text.
    n = 0;
    for (const std::string& address : SeparatedListEntries(c[ColReferredAddresses]))
        place.append(place.appendEntry(referred, "Address", ++n), "Address", address);

    const std::string file = outputFolder + ClientXmlFileName;
    // Every save holds all clients placed so far. If one fails, its client stays in the document
    // in memory and goes out with the next save that succeeds.
    if (!saveWhole(*document_, engine_.paths().toHostForWriting(file)))
        return outcome({}, "ClientData.XML could not be written");
    // A single blank in the error column marks success and overwrites an earlier error text.
    outcome(file, " ");
}

}  // namespace torvaline
