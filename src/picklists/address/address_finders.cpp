// The address stores and the address component's finder. The picks go through the
// selection dialog; a script's lookup writes the stores and the flags, the list button's
// gives the address back as one line.
#include "picklists/address/address_finders.h"

#include <algorithm>
#include <stdexcept>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/address/address_file.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/records/script_records.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose addresses come from a file.
constexpr CodeList fileAddressEditions = "b4";

constexpr char FieldMark = '\x81';

// Makes the name exactly 8 characters, with blanks added or the excess cut.
std::string padded8(const std::string& name) { return Left(name + Space(8), 8); }

// A value starting with "?" counts as no answer and gives an empty text. Otherwise the first two
// characters are dropped, the ">*" that the writes in this code put in front: ">*AB1 2CD" gives
// "AB1 2CD".
std::string stored(Engine& engine, const std::string& name) {
    const std::string value = engine.store().Look(name);
    return value.starts_with('?') ? std::string() : Mid(value, 3);
}

void setFlags(Engine& engine, bool failed) { engine.scripts().ReportOutcome(!failed); }

// Keeps empty parts, so "a;;b" gives three and each part keeps its position. There is at least one
// part even for an empty text, which lets writeAddress take the last one unchecked.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return parts;
        at = end + 1;
    }
}

void writeAddress(Engine& engine, const std::string& chosen, bool b4, char postcodeLetter);

// Checks the component, the postcode and the address in turn, and each failure leaves "Cancel" in
// the dialog result. After a pick, mode 1 returns the address there as one line, while any other
// mode writes the stores.
void componentLookup(Engine& engine, int mode, const std::string& postcodeText, const std::string& storeName) {
    AddressFinders& finders = Finders(engine);
    // A reference, so the selection dialog's result is read through this same name further down.
    std::string& share = engine.page().DialogResult;
    Messages& messages = engine.messages();
    const bool b4 = CodeIsOneOf(engine.session().CompanyCode, fileAddressEditions);
    if (!finders.component) finders.component = MakeFileAddressComponent(engine);
    // The mark is set only after a success, so a lookup after a failed start tries again.
    if (!finders.componentInitialised) {
        if (finders.component->InitAddress(AddressDataFolder) == 0) {
            messages.ShowMessage("", "Could not initialise address data", 0);
            share = "Cancel";
            if (mode == 0) setFlags(engine, true);
            return;
        }
        finders.componentInitialised = true;
    }
    const char postcodeLetter = b4 ? 'E' : 'F';
    // A postcode handed in takes precedence over the store, even when it starts with "?"; it then
    // counts as empty and ends in the message below.
    const std::string postcode = !postcodeText.empty()
                                     ? (postcodeText.starts_with('?') ? std::string() : Mid(postcodeText, 3))
                                     : stored(engine, PostcodeStoreName(engine, postcodeLetter));
    if (postcode.empty()) {
        messages.ShowMessage("Postcode Error", "You must enter the postcode to find an address", 0);
        share = "Cancel";
        if (mode == 0) setFlags(engine, true);
        return;
    }
    std::string data;
    if (finders.component->GetAddress(postcode, data) == 0) {
        const char* again = "\r\nPlease check and modify and then try again";
        if (data == "Postcode not recorded")
            messages.ShowMessage("", std::string("Postcode not found.") + again, 0);
        else if (data == "Postcode improperly formed")
            messages.ShowMessage("", std::string("Postcode is incomplete or improperly formed.") + again, 0);
        else
            messages.ShowMessage("", std::string("Postcode is invalid.") + again, 0);
        share = "Cancel";
        // Marked in every mode, unlike the other failures, which report only in mode 0.
        engine.scripts().MarkFailed();
        if (InStr(storeName, "ADDF") > 0) engine.store().Write(AddressStoreName(engine, 'F'), ">*" + postcode);
        return;
    }
    std::vector<std::string> premises;
    // Flag 1 goes first, so the organisations stand at the top of the list.
    for (int flag : {1, 0}) {
        std::string premiseData;
        finders.component->GetPremiseData(flag, premiseData);
        for (int index = 0;; ++index) {
            std::string premise;
            finders.component->LoadPremise(premiseData, index, premise);
            if (premise.empty()) break;
            premises.push_back(premise);
        }
    }
    const std::size_t semicolon = data.find(';');
    // From "High Street;Locality;Town;County;AB1 2CD" the street goes onto every premise line, and
    // the rest waits to be joined to the picked one.
    const std::string first = data.substr(0, semicolon);
    const std::string rest = semicolon == std::string::npos ? std::string() : data.substr(semicolon + 1);
    std::string request = std::string("LtLfa|DAddress List") + FieldMark + "House numbers";
    std::vector<std::string> lines;
    for (const std::string& premise : premises) {
        const std::string line = premise + " " + first;
        // A pick is known only by its text, so a repeated line could not be told from the first.
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
        lines.push_back(line);
        request += "|S" + line;
    }
    if (finders.ForBrowserList) {
        // Nobody answers a dialog in the service: the browser's list pop-up shows the lines.
        finders.Choice = AddressChoice{0, lines, rest, finders.AddressStoreSuffix};
        // Nothing has been picked yet, so no outcome is reported; TakeBrowserAddressChoice
        // finishes the lookup later.
        share = "Cancel";
        return;
    }
    engine.session().PendingAction = RTrim(request);
    share = "Cancel";  // an OK without a pick takes nothing
    ShowSelectionDialog(engine);
    if (share == "Cancel") {
        if (mode == 0) setFlags(engine, true);
        return;
    }
    // Has the shape writeAddress expects: "12 High Street;Locality;Town;County;AB1 2CD", with the
    // postcode last.
    const std::string chosen = share + ";" + rest;
    if (mode == 1) {
        share = Replace(chosen, ";", " ");
        return;
    }
    writeAddress(engine, chosen, b4, postcodeLetter);
}

void writeAddress(Engine& engine, const std::string& chosen, bool b4, char postcodeLetter) {
    // Failure is the starting state, and each address line below turns it into success. A text
    // without a semicolon has no such line and stays marked as failed.
    engine.scripts().MarkFailed();
    const std::vector<std::string> parts = splitAt(chosen, ';');
    static constexpr char lineLetters[] = {'A', 'B', 'C', 'D'};
    // The last part is the postcode and is written after the loop, so five parts give the four
    // lines A to D.
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        setFlags(engine, false);
        if (k >= 4) continue;
        // In this edition the fourth part joins the third in store C. The third was written one
        // round earlier, so "Town" and "County" become "Town , County"; an empty third part leaves
        // the fourth alone.
        if (b4 && k == 3) {
            const std::string name = AddressStoreName(engine, 'C');
            const std::string before = stored(engine, name);
            engine.store().Write(name, ">*" + (before.empty() ? parts[k] : before + " , " + parts[k]));
            continue;
        }
        engine.store().Write(AddressStoreName(engine, lineLetters[k]), ">*" + parts[k]);
    }
    engine.store().Write(AddressStoreName(engine, postcodeLetter), ">*" + parts.back());
}

}  // namespace

AddressFinders::~AddressFinders() = default;

// Makes the state at the first use and keeps it with the engine's pick lists, so the suffix, the
// component and a waiting browser choice last from one call to the next.
AddressFinders& Finders(Engine& engine) {
    std::shared_ptr<AddressFinders>& finders = engine.pickLists().addressFinders;
    if (!finders) finders = std::make_shared<AddressFinders>();
    return *finders;
}

// For letter A, suffix "2" gives "ADDA2" and suffix "_2" gives "_ADDA2", or "ADDA_2" in the plain
// form. The code is padded to 8 characters and followed by the encoded current number.
std::string AddressStoreName(Engine& engine, char letter, bool plainForm) {
    const std::string& suffix = Finders(engine).AddressStoreSuffix;
    const std::string code = !plainForm && suffix.starts_with('_') ? "_ADD" + std::string(1, letter) + suffix.substr(1)
                                                                   : "ADD" + std::string(1, letter) + suffix;
    return padded8(code) + EncodeNumber2(engine.database().NextNumber);
}

// Only a suffix starting with an underscore gives the full padded name with the number; otherwise
// the bare code is returned, such as "ADDF2".
std::string PostcodeStoreName(Engine& engine, char postcodeLetter) {
    const std::string& suffix = Finders(engine).AddressStoreSuffix;
    if (suffix.starts_with('_')) return AddressStoreName(engine, postcodeLetter);
    return "ADD" + std::string(1, postcodeLetter) + suffix;
}

void SetAddressSuffix(Engine& engine, const std::string& text) {
    std::string& suffix = Finders(engine).AddressStoreSuffix;
    // A quoted suffix: the text between its quotes ("" is none).
    const int quote = InStr(text, "\"", 2);
    // For the text "_2" in quotes the closing quote is at position 4, so two characters are taken
    // from position 2. An unquoted 0 clears the suffix, and a text without a closing quote is
    // taken whole.
    if (!text.starts_with('"') || quote == 0)
        suffix = text == "0" ? std::string() : text;
    else
        suffix = Mid(text, 2, quote - 2);
}

bool ScriptFindsAddress(Engine& engine, const std::string& script) {
    const Session& session = engine.session();
    const KbFile::MemberBytes section =
        engine.kbFile().ReadKbMemberShared(ScriptSectionName(session.CompanyCode, session.ProductCode));
    if (!section) return false;
    AddressFinders& finders = Finders(engine);
    // The remembered answers belong to one loaded script section; once another is loaded they are
    // dropped, as a script may have changed.
    if (finders.scriptsMember.lock() != section) {
        finders.addressScripts.clear();
        finders.scriptsMember = section;
    }
    // The script's text is searched only the first time its name is asked for. A script without a
    // body is remembered as false.
    const auto [known, added] = finders.addressScripts.try_emplace(script, false);
    if (added) {
        const auto body = FindScriptBody(*section, script);
        known->second = body && InStr(UCase(*body), "ADDRESS ENGINE") > 0;
    }
    return known->second;
}

// Runs the script with the finder in browser mode, so that the lookup leaves its lines in Choice
// instead of showing a dialog. An old choice and list are cleared first, so a script that finds
// nothing returns false with no lines left over.
bool ListAddressesForBrowser(Engine& engine, const std::string& script, int question) {
    AddressFinders& finders = Finders(engine);
    finders.Choice.reset();
    engine.answerCaches().ClearListArray();
    finders.ForBrowserList = true;
    // Lowers the flag on every way out, exceptions included; left raised, it would turn later
    // script lookups into browser lists.
    struct Lowered {
        bool& flag;
        ~Lowered() { flag = false; }
    } lowered{finders.ForBrowserList};
    // The script may move the current question, so it is put back after the run.
    const int kept = engine.session().CurrentQuestion;
    engine.scripts().RunScript(script, "NO MESSAGE");
    engine.session().CurrentQuestion = kept;
    if (!finders.Choice || finders.Choice->lines.empty()) return false;
    finders.Choice->question = question;
    for (const std::string& line : finders.Choice->lines) engine.answerCaches().AddListArrayLine(line);
    return true;
}

// Accepts a line only for the question it was listed for and only if it was on the list. A refused
// line leaves the choice waiting.
bool TakeBrowserAddressChoice(Engine& engine, int question, const std::string& line) {
    AddressFinders& finders = Finders(engine);
    if (!finders.Choice || finders.Choice->question != question) return false;
    // A copy, because the reset below destroys the original while its lines are still needed.
    const AddressChoice choice = *finders.Choice;
    if (std::find(choice.lines.begin(), choice.lines.end(), Trim(line)) == choice.lines.end()) return false;
    finders.Choice.reset();
    // The stores of the group the lookup was made for.
    const std::string suffix = finders.AddressStoreSuffix;
    // writeAddress builds the store names from the shared suffix, so the one kept with the choice
    // is put in for the write and the current one restored afterwards.
    finders.AddressStoreSuffix = choice.suffix;
    const bool b4 = CodeIsOneOf(engine.session().CompanyCode, fileAddressEditions);
    writeAddress(engine, Trim(line) + ";" + choice.rest, b4, b4 ? 'E' : 'F');
    finders.AddressStoreSuffix = suffix;
    return true;
}

// A standard exception from the lookup ends here as a message and does not reach the script or the
// button that asked.
void FindAddressByPostcode(Engine& engine, int mode, const std::string& postcodeText, const std::string& storeName) {
    try {
        componentLookup(engine, mode, postcodeText, storeName);
    } catch (const std::exception& error) {
        engine.messages().ShowMessage("Error in Postcode", std::string("Error: 0 ") + error.what(), 0);
    }
}

}  // namespace torvaline
