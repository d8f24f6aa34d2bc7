// The AFD postcode server: one GET of "afddata.pce" with the settings and the postcode,
// each value URL-encoded, over libcurl with time-outs (https when the server setting names
// it); the XML reply read with pugixml. The password never reaches a log or a trace.
#include <curl/curl.h>

#include <pugixml.hpp>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "picklists/address/address_finders.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// A server setting exactly equal to this text, closing slash included, skips the three checks for
// missing settings, so a local server needs no serial number or password.
constexpr std::string_view LocalServer = "http://localhost:81/";
// libcurl counts the time to connect inside the transfer limit, so the request ends after about 30
// seconds in all, not 40.
constexpr long ConnectSeconds = 10, TransferSeconds = 30;
// Shown as "Debug Progress" in the error messages: 1 means the lookup stopped while it was being
// prepared, 28 that it had reached the request.
constexpr int SendingStep = 28;
constexpr const char* InvalidDocument = "Invalid PCE XML Document";

// The text becomes UTF-8 before it is percent-encoded: "AB1 2CD" gives "AB1%202CD". The buffer
// belongs to libcurl and must go back through curl_free, which accepts null; a failed encoding
// gives an empty value.
std::string escaped(CURL* curl, const std::string& value) {
    const std::string utf8 = Cp1252ToUtf8(value);
    char* out = curl_easy_escape(curl, utf8.data(), static_cast<int>(utf8.size()));
    std::string text = out ? out : "";
    curl_free(out);
    return text;
}

// libcurl hands the reply over in pieces without a closing null, so the length must be passed on.
// Returning a different count from the one given would end the transfer with a write error.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

struct Item {
    std::string line, locality, town, county, postcode;
};

// A missing element reads as empty text, so callers need no test for it.
std::string child(const pugi::xml_node& node, const char* name) { return Utf8ToCp1252(node.child_value(name)); }

// `step` is a reference so that the handler in FindAddressAfd can still report it after an
// exception. A refusal in here shows its message, leaves "Cancel" as the dialog result and returns
// normally.
void afdLookup(Engine& engine, const std::string& postcodeText, int& step) {
    std::string& share = engine.page().DialogResult;
    Messages& messages = engine.messages();
    ScriptInterpreter& scripts = engine.scripts();
    const SystemOptions& options = engine.systemOptions();
    step = 1;
    // Two characters stand before the text of a stored value, so ">*AB1 2CD" gives "AB1 2CD". A
    // value beginning with "?" counts as no postcode. The store is read only when no text was
    // passed in.
    const std::string postcode =
        !postcodeText.empty() ? (postcodeText.starts_with('?') ? std::string() : Mid(postcodeText, 3)) : [&] {
            const std::string v = engine.store().Look(PostcodeStoreName(engine));
            return v.starts_with('?') ? std::string() : Mid(v, 3);
        }();
    if (postcode.empty()) {
        messages.ShowMessage("Postcode Error", "You must enter the postcode to find an address", 0);
        share = "Cancel";
        return;
    }
    // Failure is reported before the request, so the returns below need not do it; a usable item
    // in the reply turns it into success.
    scripts.ReportFailure();
    const std::string& server = options.AddressServerUrl;
    if (server != LocalServer) {
        const struct {
            const std::string& value;
            const char* message;
        } checks[] = {
            {server, "The AFD Server has not been defined, please contact your System Administrator"},
            {options.AddressSerialNumber,
             "The AFD Serial Number has not been defined, please contact your System Administrator"},
            {options.AddressPassword,
             "The AFD Password has not been defined, please contact your System Administrator"},
        };
        // The first empty setting ends the lookup, so one message is shown even when several are
        // missing. The user ID is not checked and may go out empty.
        for (const auto& check : checks) {
            if (!check.value.empty()) continue;
            messages.ShowMessage("AFD Address", check.message, 0);
            share = "Cancel";
            return;
        }
    }
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("the HTTP client could not start");
    // The password arrives ready for use, so one builder serves both the real request and the
    // traced one, which gets asterisks instead.
    const auto address = [&](const std::string& password) {
        std::string base = server;
        while (base.ends_with('/')) base.pop_back();
        return base + "/afddata.pce?Serial=" + escaped(curl, options.AddressSerialNumber) + "&Password=" + password +
               "&UserID=" + escaped(curl, options.AddressUserId) +
               "&Data=Address&Task=Search&Fields=Simple&MaxQuantity=100&Organisation=&Property=&Street=&Locality=&Town="
               "&Postcode=" +
               escaped(curl, postcode);
    };
    const std::string url = address(escaped(curl, options.AddressPassword));
    DatabaseAccess& db = engine.database();
    const bool tracing = db.settings.ShowSqlTrace != 0;
    if (tracing) {
        db.action.SqlText = address(std::string(options.AddressPassword.size(), '*'));
        ShowSqlDebugger(db);
    }
    std::string reply;
    // libcurl writes here during the transfer, so the array must outlive it. It starts zeroed: an
    // empty text afterwards means no detail was given, and the general text for the code is shown.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // A server setting that names another scheme fails in curl_easy_perform and is reported like a
    // connection error.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TransferSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    step = SendingStep;
    engine.SetMousePointer(11);
    // Failure comes back as a code, not an exception, so the pointer is put back either way. An
    // HTTP error page still counts as sent and is judged by its content in TakeAfdReply.
    const CURLcode sent = curl_easy_perform(curl);
    engine.SetMousePointer(1);
    curl_easy_cleanup(curl);
    if (sent != CURLE_OK) {
        messages.ShowMessage("Error in Postcode",
                             "Error: " + std::to_string(static_cast<int>(sent)) + " " +
                                 (errorText[0] ? std::string(errorText) : curl_easy_strerror(sent)) +
                                 "\r\nDebug Progress: " + std::to_string(step),
                             0);
        share = "Cancel";
        return;
    }
    if (tracing) {
        db.action.SqlText = Utf8ToCp1252(reply);
        ShowSqlDebugger(db);
    }
    TakeAfdReply(engine, postcodeText, reply);
}

}  // namespace

void TakeAfdReply(Engine& engine, const std::string& postcodeText, const std::string& reply) {
    std::string& share = engine.page().DialogResult;
    Messages& messages = engine.messages();
    ScriptInterpreter& scripts = engine.scripts();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(reply.data(), reply.size());
    if (!parsed) {
        messages.ShowMessage("",
                             std::string("Error: ") + parsed.description() + "\r\nMicrosoft.XMLDOM Error Code: -" +
                                 std::to_string(static_cast<int>(parsed.status)),
                             0);
        share = "Cancel";
        return;
    }
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node result = root.child("Result");
    // The root may have any name, but it needs a result and at least one item. This test comes
    // first, so the server's own error text is shown only for a reply that has both.
    if (!result || !root.child("Item")) {
        messages.ShowMessage("", InvalidDocument, 0);
        share = "Cancel";
        return;
    }
    if (Val(result.child_value()) < 1) {
        const pugi::xml_node error = root.child("ErrorText");
        messages.ShowMessage("", error ? Utf8ToCp1252(error.child_value()) : InvalidDocument, 0);
        share = "Cancel";
        return;
    }
    std::vector<Item> items;
    for (const pugi::xml_node item : root.children("Item")) {
        // An item lacking either element is skipped; their values are not used, only their
        // presence.
        if (!item.child("List") || !item.child("Key")) continue;
        scripts.ReportSuccess();
        items.push_back({Trim(child(item, "Property") + " " + child(item, "Street")), child(item, "Locality"),
                         child(item, "Town"), child(item, "PostalCounty"), child(item, "Postcode")});
    }
    std::string request =
        "LtLfa|DAddress List\x81"
        "House numbers";
    std::vector<std::string> lines;
    for (const Item& item : items) {
        // Several items can share a property and street; the dialog offers such a line once.
        if (std::find(lines.begin(), lines.end(), item.line) != lines.end()) continue;
        lines.push_back(item.line);
        request += "|S" + item.line;
    }
    engine.session().PendingAction = request;
    share = "Cancel";  // an OK without a pick takes nothing
    ShowSelectionDialog(engine);
    // The dialog opens even with no items, so an empty list is turned into a cancel here. This
    // also guarantees that items.back() below has an item to return.
    if (share == "Cancel" || items.empty()) {
        share = "Cancel";
        scripts.ReportFailure();
        return;
    }
    // The item of the premise picked gives the rest of the address.
    const auto picked = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.line == share; });
    const Item& from = picked != items.end() ? *picked : items.back();
    // Built before `share` is overwritten, because `share` refers to the dialog result itself and
    // still holds the picked line.
    const std::string full = share + " " + from.locality + " " + from.town + " " + from.county + " " + from.postcode;
    if (!postcodeText.empty()) {
        share = full;
        return;
    }
    AnswerStore& store = engine.store();
    store.Write(AddressStoreName(engine, 'A', true), ">*" + share);
    store.Write(AddressStoreName(engine, 'B', true), ">*" + Trim(from.locality));
    // Written empty, so text left by an earlier lookup does not stay between the locality and the
    // town.
    store.Write(AddressStoreName(engine, 'C', true), ">*");
    store.Write(AddressStoreName(engine, 'D', true), ">*" + Trim(from.town));
    store.Write(AddressStoreName(engine, 'E', true), ">*" + Trim(from.county));
    store.Write(AddressStoreName(engine, 'F', true), ">*" + Trim(from.postcode));
}

void FindAddressAfd(Engine& engine, const std::string& postcodeText) {
    int step = 0;
    try {
        afdLookup(engine, postcodeText, step);
    } catch (const std::exception& error) {
        engine.messages().ShowMessage(
            "Error in Postcode",
            std::string("Error: 0 ") + error.what() + "\r\nDebug Progress: " + std::to_string(step), 0);
    }
}

}  // namespace torvaline
