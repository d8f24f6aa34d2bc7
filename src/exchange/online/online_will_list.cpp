// The online will list's model: the importer run for a search, its result read into the list,
// and the chosen will loaded.
#include "exchange/online/online_will_list.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <pugixml.hpp>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/online_import.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_list.h"
#include "script/commands/xml/xml_state.h"

namespace torvaline {

namespace {

// The edition whose online will list is a window of its own.
constexpr CodeList freeWillListEditions = "a3";

// Editions that import wills from the Gorvane Lorvan Service.
constexpr CodeList gorvaneImportEditions = "d1";

// The most rows read from one list. `ReadWillList` compares the matched count with a literal 50
// and `FiftyMessage` names 50 in its text, so the three must change together.
constexpr std::size_t MostRows = 50;

// An entry's attribute; missing, it ends the search.
bool attributeOf(const pugi::xml_node& entry, const char* name, std::string& value, std::string& failure) {
    // pugixml gives an empty handle for a missing attribute, which tests false. An attribute that
    // is present but empty passes, with an empty value.
    const pugi::xml_attribute attribute = entry.attribute(name);
    if (!attribute) {
        failure = std::string("an entry of the list has no ") + name;
        return false;
    }
    value = Utf8ToCp1252(attribute.value());
    return true;
}

}  // namespace

ImportFromService::ImportFromService(Engine& engine) : engine_(engine) {}

// Sets the state and texts that depend on the edition. It must run before the window is shown, as
// `ShowImportFromService` does.
void ImportFromService::Load() {
    LoadEnabled = false;
    FiftyMessageVisible = false;
    OwnedByParent = !CodeIsOneOf(engine_.session().CompanyCode, freeWillListEditions);
    // The widths add up to 10080 twips, within the window's 10800.
    Columns = {{"Name", 3510}, {"Email Address", 3000}, {"Will Reference", 2370}, {"Date of Birth", 1200}};
    ImportNote =
        "Please note:  Importing Will information from your online service may be charged.\r\n"
        "                       You will only be charged once per online Will application whether "
        "imported or delivered online.";
    FormIntro1 = CodeIsOneOf(engine_.session().CompanyCode, gorvaneImportEditions)
                     ? "Here you can import Will information from the Gorvane Lorvan Service."
                     : "Here you can import Will information from the Kindrel Lorvan Service.";
}

// Load stays disabled after a search until a row is clicked, since the earlier selection no longer
// applies.
void ImportFromService::SearchClicked() {
    LoadEnabled = false;
    Get_Online_Will_List();
}

// Ends a search whose list could not be used: clears the hourglass, appends to the log and shows
// the reason. Callers return at once afterwards.
void ImportFromService::searchFailed(const std::string& description) {
    Busy = false;
    const std::filesystem::path log = engine_.paths().homeFolder() / "YOSKError.log";
    // The labels alone: neither the account key nor the password is ever written here.
    std::ofstream(log, std::ios::binary | std::ios::app)
        << "\"Calling:\"\r\n\"Service:\"\r\n\"Password:\"\r\n\"Params:\"\r\n";
    engine_.messages().ShowMessage(engine_.messages().ApplicationTitle, "wserror:" + description, 0);
}

// Clears the old rows and selection before the importer runs, so a search that fails leaves no
// earlier result to load.
void ImportFromService::Get_Online_Will_List() {
    Rows.clear();
    SelectedRow = -1;
    Busy = true;
    // An empty search name is passed as the word "null", so the importer still gets its full
    // number of arguments.
    const std::string search = SearchName.empty() ? "null" : SearchName;
    const std::optional<std::string> bytes = RunOnlineImporter(engine_, {"GetWillList", search, "null"});
    // No output means no list to read; the window just becomes usable again, and no message is
    // shown from here.
    if (!bytes) {
        Busy = false;
        return;
    }
    ReadWillList(*bytes);
}

void ImportFromService::ReadWillList(const std::string& importerOutput) {
    // An error reported by the importer is shown as it stands, without the log entry or the
    // "wserror:" prefix of `searchFailed`.
    if (const std::optional<std::string> failure = OnlineErrorText(importerOutput)) {
        engine_.messages().ShowMessage(engine_.messages().ApplicationTitle, Utf8ToCp1252(*failure), 0);
        Busy = false;
        return;
    }
    const std::string text = OnlineDocumentText(importerOutput, "<?xml");
    // The list replaces the shared document, and with it any will read before.
    engine_.onlineImport().ForgetFields();
    pugi::xml_document& shared = XmlDocumentBuild(engine_);
    shared.reset();
    // A failed parse can leave part of a tree, so the document is emptied again. The loop below
    // then finds no entries, and the missing RecordData ends the search with a message.
    if (!shared.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) shared.reset();

    std::set<std::string> ids;
    std::string failure;
    for (const pugi::xpath_node& found : shared.select_nodes("ROOT/EntryData")) {
        // Entries past the fiftieth are not read, so their attributes and IDs are not checked
        // either.
        if (Rows.size() == MostRows) break;
        const pugi::xml_node entry = found.node();
        std::string id;
        WillListRow row;
        if (!attributeOf(entry, "ID", id, failure) || !attributeOf(entry, "Name", row.name, failure) ||
            !attributeOf(entry, "Email", row.email, failure) ||
            !attributeOf(entry, "Reference", row.reference, failure) ||
            !attributeOf(entry, "DateOfBirth", row.dateOfBirth, failure))
            return searchFailed(failure);
        // `insert` reports false when the ID is already in the set. Each ID has to name one row,
        // as it is what `LoadClicked` fetches by.
        if (!ids.insert(id).second) return searchFailed("the list holds the entry " + id + " twice");
        // `LoadClicked` takes the ID back from the fourth character on, so the prefix must stay
        // three characters long.
        row.key = "Key" + id;
        Rows.push_back(std::move(row));
    }
    const pugi::xml_node record = shared.select_node("ROOT/RecordData").node();
    const pugi::xml_attribute numRead = record.attribute("NumRead");
    // A missing RecordData gives a null node, whose attribute is null too, so reading NumRead
    // before this test does no harm.
    if (!record || !numRead) return searchFailed("the list does not say how many wills matched");
    const int matched = ImportedCount(numRead.value());
    // The number of wills that matched, not of rows shown: with 120 matches it is 120 while `Rows`
    // holds at most 50. Exactly 50 matches do not bring up the notice.
    engine_.database().records.ListRowCount = matched;
    FiftyMessageVisible = matched > 50;
    Busy = false;
}

void ImportFromService::WillListClicked(int row) {
    // A click outside the rows changes nothing, so an earlier selection stays.
    if (row < 0 || static_cast<std::size_t>(row) >= Rows.size()) return;
    SelectedRow = row;
    LoadEnabled = true;
}

void ImportFromService::LoadClicked() {
    if (SelectedRow < 0 || static_cast<std::size_t>(SelectedRow) >= Rows.size()) return;
    engine_.SetMousePointer(11);
    Busy = true;
    const std::string entryId = Mid(Rows[static_cast<std::size_t>(SelectedRow)].key, 4);
    OnlineImport& import = engine_.onlineImport();
    const bool fetched = import.FetchWillData(entryId);
    // The window closes whether or not the fetch succeeded; only the import and the rebuilt
    // question list depend on it.
    CloseRequested = true;
    if (fetched) {
        import.ImportAllSections();
        RebuildQuestionList(engine_, "FULL");
    }
    Busy = false;
    engine_.SetMousePointer(1);
}

void ShowImportFromService(Engine& engine) {
    // The window lives on the stack, so nothing may keep a reference to it after the modal call
    // returns.
    ImportFromService window(engine);
    window.Load();
    engine.ui().showModalWindow("ImportFromService", window);
}

}  // namespace torvaline
