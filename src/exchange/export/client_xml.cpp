// A client is checked before anything is added, so a client that fails leaves the document
// as it was; each added client is followed by a save of the whole document, written beside
// the file and renamed over it, so that ClientData.XML is always a whole document.
#include "exchange/export/client_xml.h"

#include <pugixml.hpp>

#include <array>
#include <optional>

#include "engine/engine.h"
#include "exchange/export/tracking_table.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "platform/database.h"

namespace torvaline {

namespace {

constexpr const char* ClientColumns =
    "SELECT fileclient, filename, gender, dob, address1, address2, address3, address4, address5, postcode, "
    "HomeTelNum, WorkTelNum, PreviousReferedNames, PreviousReferedAddresses FROM common "
    "WHERE filename = ? AND person = ? ORDER BY fileclient";
constexpr const char* PartnerColumns =
    "SELECT fileclient, filename, gender, dob FROM common WHERE filename = ? AND person = ? ORDER BY fileclient";

// Positions in the client query.
enum ClientColumn : std::size_t {
    ColClient, ColFileName, ColGender, ColDob, ColAddress1, ColPostcode = ColAddress1 + 5, ColHomeTel, ColWorkTel,
    ColReferredNames, ColReferredAddresses
};

constexpr const char* ListSeparator = "\xA7";

bool passes(const std::string& value) { return !value.empty() && value != " "; }

void appendText(pugi::xml_node parent, const char* element, const std::string& value) {
    pugi::xml_node node = parent.append_child(element);
    if (!value.empty()) node.text().set(Cp1252ToUtf8(value).c_str());
}

void appendNameParts(Engine& engine, pugi::xml_node parent, const std::array<const char*, 3>& elements,
                     const std::string& name) {
    const std::array<const char*, 3> parts = {"first", "middle", "last"};
    for (std::size_t i = 0; i < parts.size(); ++i)
        appendText(parent, elements[i], SplitFullName(engine.session(), name, parts[i]));
}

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
    if (!document.save_file(part.c_str(), "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8))
        return false;
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
}

}  // namespace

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

ClientXmlExport::~ClientXmlExport() = default;

void ClientXmlExport::ExportClient2XML(TrackingRecordSet& tracking, int clientNumber, const std::string& databaseFile,
                                       const std::string& outputFolder) {
    const int row = tracking.current;
    const auto outcome = [&](const std::string& file, const std::string& error) {
        if (!file.empty()) (void)tracking.write(row, TrackXmlFile, file);
        (void)tracking.write(row, TrackXmlError, error);
    };
    if (clientNumber == 1 || !document_) {
        document_ = std::make_unique<pugi::xml_document>();
        pugi::xml_node declaration = document_->append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        document_->append_child("ROOT");
    }
    if (row < 1 || row > tracking.RecordCount()) return;
    if (EqualsNoCase(tracking.value(row, TrackLongPath), FileNotFoundText)) return outcome({}, FileNotFoundText);
    const std::string fileName = tracking.value(row, TrackFileName);
    const std::string fileType = tracking.value(row, TrackFileType);
    engine_.session().CurrentFileName = fileName;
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
    const std::vector<std::string> partner = partnerRow->empty() ? std::vector<std::string>(4) : *partnerRow;
    const std::vector<std::string>& c = *client;
    if (!passes(c[ColClient]) || !passes(c[ColDob]) || !passes(c[ColPostcode]))
        return outcome({}, passes(c[ColClient]) ? "No DOB and/or postcode" : "No Name");

    pugi::xml_node entry = document_->child("ROOT").append_child("Client");
    appendNameParts(engine_, entry, {"FirstName", "MiddleNames", "LastName"}, c[ColClient]);
    appendText(entry, "Gender", c[ColGender]);
    appendText(entry, "DOB", c[ColDob]);
    for (std::size_t line = 0; line < 5; ++line)
        appendText(entry, ("Address" + std::to_string(line + 1)).c_str(), c[ColAddress1 + line]);
    appendText(entry, "Postcode", c[ColPostcode]);
    appendText(entry, "HomeTel", c[ColHomeTel]);
    appendText(entry, "WorkTel", c[ColWorkTel]);
    appendText(entry, "Mobile", {});
    appendText(entry, "Email", {});
    appendNameParts(engine_, entry, {"PartnerFirstName", "PartnerMiddleNames", "PartnerLastName"}, partner[ColClient]);
    appendText(entry, "PartnerGender", partner[ColGender]);
    appendText(entry, "PartnerDOB", partner[ColDob]);
    pugi::xml_node referred = entry.append_child("PreviousReferred");
    for (const std::string& name : SeparatedListEntries(c[ColReferredNames]))
        appendNameParts(engine_, referred.append_child("Person"), {"FirstName", "MiddleNames", "LastName"}, name);
    for (const std::string& address : SeparatedListEntries(c[ColReferredAddresses]))
        appendText(referred.append_child("Address"), "Address", address);

    const std::string file = outputFolder + ClientXmlFileName;
    if (!saveWhole(*document_, engine_.paths().toHostForWriting(file)))
        return outcome({}, "ClientData.XML could not be written");
    outcome(file, " ");
}

}  // namespace torvaline
