// The postal address finders: the address stores an address is written to (six answers
// "ADDA" to "ADDF" of an address group), and four finders that look a postcode up: the
// address component, the AFD web service, the QuickAddress library and the postcoding
// library. The three library finders work through the interfaces below; their real forms
// read the address file of our own (address_file.h), and tests give them forms of their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The address component: InitAddress, GetAddress, GetPremiseData, LoadPremise.
class AddressComponent {
public:
    virtual ~AddressComponent() = default;
    virtual int InitAddress(const std::string& dataFolder) = 0;
    // Non-zero when found: `data` is the parts separated by ";"; else a reason text.
    virtual int GetAddress(const std::string& postcode, std::string& data) = 0;
    virtual void GetPremiseData(int flag, std::string& data) = 0;
    virtual void LoadPremise(const std::string& data, int index, std::string& premise) = 0;
};

// The QuickAddress Rapid library's routines; texts come back in the buffer given.
class QuickAddressLibrary {
public:
    virtual ~QuickAddressLibrary() = default;
    virtual void QAInitialise(int value) = 0;
    virtual int QARapid_Open(const std::string& settingsFile, const std::string& extra) = 0;
    virtual void QARapid_Close() = 0;
    virtual int QARapid_Search(const std::string& text) = 0;
    virtual int QARapid_Count() = 0;
    virtual int QARapid_ListItem(int index, std::string& buffer) = 0;
    virtual int QARapid_FormatLine(int index, int line, std::string& buffer) = 0;
    virtual void QARapid_EndSearch() = 0;
    virtual void QAErrorMessage(int code, std::string& buffer) = 0;
};

// The postcoding library: mode 0, the address record (5 × 31 + 9 characters) and the
// message text, both in and out; 0 means failure. `available` is false when the library
// (or its data) is missing: the file-not-found error of the call.
class PostcodingLibrary {
public:
    virtual ~PostcodingLibrary() = default;
    [[nodiscard]] virtual bool available() = 0;
    virtual int postcoding(int mode, std::string& record, std::string& message, int& extra) = 0;
};

// A lookup made for a browser's list pop-up instead of the selection dialog: the premises
// found (the pop-up's lines), what follows the street in the address (town, county and
// postcode, ";" between them) and the group suffix the stores are written with.
struct AddressChoice {
    int question = 0;  // the question whose list pop-up shows them
    std::vector<std::string> lines;
    std::string rest;
    std::string suffix;
};

// The finders' program-wide state: the group suffix of SET QASSUFFIX, the QuickAddress
// window's pick and the libraries, made at their first use.
struct AddressFinders {
    // Set while a browser's list pop-up asks: a lookup then keeps its premises in `Choice`.
    bool ForBrowserList = false;
    std::optional<AddressChoice> Choice;
    std::string AddressStoreSuffix;
    int QasChosenIndex = 0;
    std::unique_ptr<AddressComponent> component;
    bool componentInitialised = false;
    std::unique_ptr<QuickAddressLibrary> quickAddress;
    std::unique_ptr<PostcodingLibrary> postcodingLibrary;
    // Whether each script asked about looks an address up, for the script member read last
    // (asked again for every Go button of every page).
    std::weak_ptr<const std::string> scriptsMember;
    std::map<std::string, bool, std::less<>> addressScripts;
    ~AddressFinders();
};
AddressFinders& Finders(Engine& engine);

// --- The address stores --------------------------------------------------------------
// The store written for `letter` ('A' to 'F'): "ADD" + letter + suffix ("_ADD" + letter +
// the rest for a suffix beginning "_"), padded or cut to 8, and the instance code of
// NextNumber. `plainForm` leaves the repeating-group form out (the AFD finder's names).
std::string AddressStoreName(Engine& engine, char letter, bool plainForm = false);
// The store the postcode is read from: "ADDF" + suffix, or the repeating-group name.
std::string PostcodeStoreName(Engine& engine, char postcodeLetter = 'F');
// SET QASSUFFIX.
void SetAddressSuffix(Engine& engine, const std::string& text);

// --- The finders ------------------------------------------------------------------------
// mode 0 (ADDRESS ENGINE): the stores are written and the flags set; mode 1 (the list
// button): the address as one line in ShareResult, "Cancel" when none.
void FindAddressByPostcode(Engine& engine, int mode, const std::string& postcodeText, const std::string& storeName);
// Whether the knowledge-base script `script` looks an address up (runs ADDRESS ENGINE).
[[nodiscard]] bool ScriptFindsAddress(Engine& engine, const std::string& script);
// The browser's address finder for question `question`: runs the knowledge-base script
// `script` (the one the question's Go button names) with its lookup kept for the list pop-up,
// and fills the list array with the premises found; false when it found none.
[[nodiscard]] bool ListAddressesForBrowser(Engine& engine, const std::string& script, int question);
// Writes the address of the premises line `line` that the browser picked from question
// `question`'s list into the stores; false when no lookup of that question is waiting or the
// line is not one of its premises (nothing is written then).
[[nodiscard]] bool TakeBrowserAddressChoice(Engine& engine, int question, const std::string& line);
// With the answer's stored value from the list button (one line in ShareResult), or an
// empty text from GET AFD ADDRESS (the stores written).
void FindAddressAfd(Engine& engine, const std::string& postcodeText);
// What the AFD finder does with its server's reply: the premises it lists are offered for a
// pick, and the address picked is written into the store (or, with a postcode text, given
// back as the dialog's result); a reply that is not a list says why.
void TakeAfdReply(Engine& engine, const std::string& postcodeText, const std::string& reply);
void FindAddressQas(Engine& engine);
// GET ADDRESS in editions e5 and m7: the record array's field rows 1 to 6.
void FindAddressPostcoding(Engine& engine);

// The QuickAddress helpers.
int ShowQasPickList(Engine& engine, int count);
void ShowQasError(Engine& engine, int code);
std::string QasErrorText(Engine& engine, int code);

}  // namespace torvaline
