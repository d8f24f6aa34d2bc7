#include "picklists/address/address_finders.h"

#include <gmock/gmock.h>

#include <map>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/number_codes.h"
#include "picklists/address/address_file.h"
#include "picklists/address/qas_pick_list.h"
#include "picklists/selection/select_dialog.h"
#include "platform/data/database.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;
// The byte between "Address List" and "House numbers" in the selection request; as a string of its
// own it cannot run into hexadecimal digits of the text after it.
const std::string F(1, '\x81');

// The address component as the vendor's would answer: a postcode's address data and its
// premises under the two flags.
struct ComponentDouble final : AddressComponent {
    // One postcode's answer. With found at 0 the data holds the reason for the failure instead of
    // the address parts, which are otherwise separated by semicolons with the postcode last.
    struct Entry {
        int found = 1;
        std::string data;
        std::vector<std::string> premises1, premises0;
    };
    std::map<std::string, Entry> entries;
    int initResult = 1, inits = 0;
    std::string lastPostcode;
    // Counts its calls, so that a test can tell a repeated initialisation from a remembered one.
    int InitAddress(const std::string& folder) override {
        ++inits;
        EXPECT_EQ(folder, "C:\\Address");
        return initResult;
    }
    // The postcode is kept because GetPremiseData is given none: it answers for the postcode asked
    // for last, so this call has to come first.
    int GetAddress(const std::string& postcode, std::string& data) override {
        lastPostcode = postcode;
        const auto e = entries.find(postcode);
        if (e == entries.end()) {
            data = "Postcode not recorded";
            return 0;
        }
        data = e->second.data;
        return e->second.found;
    }
    void GetPremiseData(int flag, std::string& data) override {
        const Entry& e = entries[lastPostcode];
        data.clear();
        // A tab follows each premise, the last one too, and LoadPremise relies on it to find the
        // end of a piece. Flag 1 gives the first list, and another value the second.
        for (const std::string& p : flag == 1 ? e.premises1 : e.premises0) data += p + "\t";
    }
    // Takes the piece at an index counted from 0. In "12\t14\t12\t", index 1 moves past the tab at
    // position 2, starts at 3 and ends before the tab at 5, which gives "14"; index 3 starts at
    // the end of the text and gives an empty premise.
    void LoadPremise(const std::string& data, int index, std::string& premise) override {
        std::size_t at = 0;
        for (int k = 0; k < index && at != std::string::npos; ++k) at = data.find('\t', at) + 1;
        const std::size_t end = at < data.size() ? data.find('\t', at) : std::string::npos;
        premise = at < data.size() && end != std::string::npos ? data.substr(at, end - at) : std::string();
    }
};

class AddressFinderTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        auto component = std::make_unique<ComponentDouble>();
        // The pointer is taken before the move, since the Finders own the component from then on;
        // it serves only while they keep that component.
        component_ = component.get();
        Finders(engine()).component = std::move(component);
    }
    // The selection dialog's pick: the item of that text, or Cancel.
    void pick(const std::string& text) {
        // The text is captured by value because the handler runs later, inside the lookup, when
        // the argument of pick is gone.
        ui().onWindow("SelectDlg", [this, text](ModalWindow& window) {
            auto& dialog = static_cast<SelectDlg&>(window);
            // The request is copied while the window is open, so a test can compare the whole list
            // offered, and not just the item taken.
            request_ = engine().session().PendingAction;
            for (std::size_t k = 0; k < dialog.Items.size(); ++k) {
                if (dialog.Items[k].text != text) continue;
                // The items are stored from 0 but clicked from 1, hence the added one.
                dialog.clickItem(static_cast<int>(k) + 1);
                dialog.ok();
                return;
            }
            // A text that is not in the list cancels the dialog, so a wrong list shows up in a
            // test as an address that was not written.
            dialog.cancel();
        });
    }
    // Builds the full store key: the name padded with spaces to eight characters, then the
    // instance as a two-byte number. "ADDA" becomes "ADDA", four spaces and the code of 0. A
    // written value comes back with its ">*" mark, and a store never written as an empty text.
    std::string look(const std::string& name, int instance = 0) {
        return engine().store().Look(Left(name + Space(8), 8) + EncodeNumber2(instance));
    }
    // Both flags are compared, so a lookup that sets one and forgets the other does not pass as a
    // failure.
    bool failed() { return engine().scripts().ScriptFailedFlag == 1 && engine().scripts().ScriptSuccessFlag == 0; }
    // Where a lookup for the list button leaves its result: the address as one line, or "Cancel".
    std::string& share() { return engine().page().DialogResult; }
    ComponentDouble* component_ = nullptr;
    std::string request_;
};

// Quotes around a suffix are dropped, and both 0 and a pair of quotes with nothing between them
// clear it.
TEST_F(AddressFinderTest, TheSuffixChoosesTheAddressGroup) {
    const struct {
        const char* text;
        const char* suffix;
    } cases[] = {{"_X", "_X"}, {"0", ""}, {"W", "W"}, {"\"_Q\"", "_Q"}, {"\"\"", ""}};
    for (const auto& c : cases) {
        SetAddressSuffix(engine(), c.text);
        EXPECT_EQ(Finders(engine()).AddressStoreSuffix, c.suffix) << c.text;
    }
    // With the suffix "_X" this number becomes the instance in the store name; with "W" the name
    // stays a bare "ADDFW", although the number is still 2.
    engine().database().NextNumber = 2;
    SetAddressSuffix(engine(), "_X");
    // The underscore of "_X" moves to the front of the name and the X to its end, giving "_ADDAX";
    // with the last argument true the suffix stays whole, giving "ADDA_X". Two spaces then fill
    // either name to eight characters before the number.
    EXPECT_EQ(AddressStoreName(engine(), 'A'), "_ADDAX  " + EncodeNumber2(2));
    EXPECT_EQ(AddressStoreName(engine(), 'A', true), "ADDA_X  " + EncodeNumber2(2));
    EXPECT_EQ(PostcodeStoreName(engine()), "_ADDFX  " + EncodeNumber2(2));
    SetAddressSuffix(engine(), "W");
    EXPECT_EQ(PostcodeStoreName(engine()), "ADDFW");
}

TEST_F(AddressFinderTest, AScriptLookupWritesThePartsChosen) {
    // The premises of flag 1 are listed ahead of those of flag 0, and the second "12" is dropped.
    // The data has two parts before the postcode, so just ADDA and ADDB are written and the old
    // ADDC has to survive.
    component_->entries["TN23 1AB"] = {1, "Market Street;Ashford;TN23 1AB", {"Library"}, {"12", "14", "12"}};
    engine().store().Write("ADDF", ">*TN23 1AB");
    engine().store().Write("ADDC", ">*kept");
    pick("14 Market Street");
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(request_,
              "LtLfa|DAddress List" + F + "House numbers|SLibrary Market Street|S12 Market Street|S14 Market Street");
    EXPECT_EQ(look("ADDA"), ">*14 Market Street");
    EXPECT_EQ(look("ADDB"), ">*Ashford");
    EXPECT_EQ(look("ADDC"), ">*kept");
    EXPECT_EQ(look("ADDF"), ">*TN23 1AB");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
}

TEST_F(AddressFinderTest, ARepeatingGroupSuffixWritesItsInstance) {
    component_->entries["TN23 1AB"] = {1, "Market Street;Ashford;Kent;TN23 1AB", {}, {"3"}};
    engine().database().NextNumber = 2;
    SetAddressSuffix(engine(), "_X");
    // The postcode is read from the instance the suffix and number name, here 2, so it is stored
    // under the full key and not under plain ADDF.
    engine().store().Write("_ADDFX  " + EncodeNumber2(2), ">*TN23 1AB");
    pick("3 Market Street");
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(look("_ADDAX", 2), ">*3 Market Street");
    EXPECT_EQ(look("_ADDBX", 2), ">*Ashford");
    EXPECT_EQ(look("_ADDCX", 2), ">*Kent");
    EXPECT_EQ(look("_ADDFX", 2), ">*TN23 1AB");
}

TEST_F(AddressFinderTest, TheListButtonGetsOneLineAndUnknownPostcodesAreSaidSo) {
    component_->entries["TN23 1AB"] = {1, "Market Street;Ashford;TN23 1AB", {}, {"12"}};
    pick("12 Market Street");
    // With mode 1 the postcode comes in as an argument, mark included, followed by the key of its
    // store; the chosen address goes to the dialog result.
    FindAddressByPostcode(engine(), 1, ">*TN23 1AB", "ADDF    " + EncodeNumber2(0));
    EXPECT_EQ(share(), "12 Market Street Ashford TN23 1AB");
    EXPECT_EQ(look("ADDA"), "") << "the list button writes no store";

    const struct {
        std::string reason, message;
    } reasons[] = {
        {"Postcode not recorded", "Postcode not found."},
        {"Postcode improperly formed", "Postcode is incomplete or improperly formed."},
        {"Out of area", "Postcode is invalid."},
    };
    for (const auto& r : reasons) {
        // Messages pile up from one lookup to the next, so they are cleared for the size check to
        // count this reason's message alone.
        ui().shown.clear();
        component_->entries["ZZ9 9ZZ"] = {0, r.reason, {}, {}};
        FindAddressByPostcode(engine(), 1, ">*ZZ9 9ZZ", "ADDF    " + EncodeNumber2(0));
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].prompt, r.message + "\r\nPlease check and modify and then try again");
        EXPECT_EQ(share(), "Cancel");
        EXPECT_EQ(look("ADDF"), ">*ZZ9 9ZZ") << "the postcode store is written again";
    }
    ui().shown.clear();
    // This value counts as no postcode entered, so the message asks for one instead of reporting a
    // postcode that was not found.
    FindAddressByPostcode(engine(), 1, "?........?", "ADDF");
    EXPECT_EQ(ui().shown.at(0).title, "Postcode Error");
    EXPECT_EQ(ui().shown.at(0).prompt, "You must enter the postcode to find an address");
}

TEST_F(AddressFinderTest, AFailedInitialisationIsTriedAgainNextTime) {
    // The first lookup stops at the initialisation, before a postcode is asked for. The second has
    // to call InitAddress again, which makes two calls in all; had the failure been kept, the
    // address would never be written.
    component_->initResult = 0;
    engine().store().Write("ADDF", ">*TN23 1AB");
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(ui().shown.at(0).prompt, "Could not initialise address data");
    EXPECT_TRUE(failed());
    component_->initResult = 1;
    component_->entries["TN23 1AB"] = {1, "Market Street;TN23 1AB", {}, {"1"}};
    pick("1 Market Street");
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(component_->inits, 2);
    EXPECT_EQ(look("ADDA"), ">*1 Market Street");
}

TEST_F(AddressFinderTest, EditionB4KeepsItsPostcodeInAdde) {
    engine().session().CompanyCode = "b4";
    // Four parts stand before the postcode, but in this edition ADDE holds the postcode itself.
    // "Kent" and "Borough" therefore share ADDC, joined by " , ", and ADDD stays unwritten.
    component_->entries["TN23 1AB"] = {1, "Market Street;Ashford;Kent;Borough;TN23 1AB", {}, {"9"}};
    engine().store().Write("ADDE", ">*TN23 1AB");
    pick("9 Market Street");
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(look("ADDC"), ">*Kent , Borough") << "the fourth part joins the third";
    EXPECT_EQ(look("ADDE"), ">*TN23 1AB");
    EXPECT_EQ(look("ADDD"), "");
}

// --- The QuickAddress finder --------------------------------------------------------------

struct QuickAddressDouble final : QuickAddressLibrary {
    // The codes returned by opening and searching; 0 is success, and a test sets others to follow
    // the finder's handling of them.
    int openResult = 0, searchResult = 0;
    std::vector<std::vector<std::string>> matches;  // five lines each; "-" no such line
    std::string searched;
    std::vector<int> formatted;
    void QAInitialise(int v) override { EXPECT_EQ(v, 1); }
    int QARapid_Open(const std::string& file, const std::string&) override {
        EXPECT_EQ(file, "c:\\qaddress\\QADDRESS.INI");
        return openResult;
    }
    void QARapid_Close() override {}
    int QARapid_Search(const std::string& text) override {
        searched = text;
        return searchResult;
    }
    int QARapid_Count() override { return static_cast<int>(matches.size()); }
    int QARapid_ListItem(int index, std::string& buffer) override {
        // The text ends at the NUL, as in a buffer filled by a C library. A finder that kept the
        // whole buffer would show "junk" in the pick list.
        buffer = matches.at(static_cast<std::size_t>(index)).at(0) + std::string(1, '\0') + "junk";
        return 0;
    }
    int QARapid_FormatLine(int index, int line, std::string& buffer) override {
        // The index is noted before it is checked, so even a request for a negative one leaves a
        // trace, and an empty list proves that no line was asked for.
        formatted.push_back(index);
        if (index < 0) return -4502;
        const std::string& text = matches.at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(line));
        // A line marked "-" fails with a code and leaves the buffer alone, unlike an empty line,
        // which succeeds with an empty text.
        if (text == "-") return -1040;
        buffer = text;
        return 0;
    }
    void QARapid_EndSearch() override {}
    void QAErrorMessage(int code, std::string& buffer) override {
        buffer = "Message " + std::to_string(code) + std::string(1, '\0');
    }
};

class QuickAddressFinderTest : public AddressFinderTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the engine whose Finders take the
        // library.
        AddressFinderTest::SetUp();
        auto library = std::make_unique<QuickAddressDouble>();
        qas_ = library.get();
        Finders(engine()).quickAddress = std::move(library);
    }
    QuickAddressDouble* qas_ = nullptr;
};

TEST_F(QuickAddressFinderTest, OutwardCodesAreSearchedAsPartialPostcodes) {
    const struct {
        const char* postcode;
        std::string searched;
    } cases[] = {{"TN2", "TN2 ???"}, {"TN23 1AB", "TN23 1AB"}, {"T", "T"}, {"TN23", "TN23 ???"}};
    qas_->matches = {{"1 High St", "", "", "", "TN1"}};
    for (const auto& c : cases) {
        engine().store().Write("ADDF", std::string(">*") + c.postcode);
        FindAddressQas(engine());
        // The text handed to the library ends in two NUL characters, and they are part of the
        // comparison.
        EXPECT_EQ(qas_->searched, c.searched + std::string(2, '\0')) << c.postcode;
    }
    EXPECT_TRUE(ui().windowsShown.empty()) << "a single match is taken without the window";
}

TEST_F(QuickAddressFinderTest, EmptyLinesAreSkippedAndTheFifthLineIsThePostcode) {
    engine().store().Write("ADDF", ">*TN23 1AB");
    engine().store().Write("ADDE", ">*kept");
    qas_->matches = {{"1 High St", "", "Ashford", "-", "TN23 1AB"}};
    FindAddressQas(engine());
    EXPECT_EQ(look("ADDB"), ">*1 High St");
    EXPECT_EQ(look("ADDC"), ">*Ashford");
    EXPECT_EQ(look("ADDE"), ">*kept");
    EXPECT_EQ(look("ADDF"), ">*TN23 1AB");
    EXPECT_EQ(look("ADDA"), "") << "never written by this finder";
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(QuickAddressFinderTest, TheLibrarysCodesTable) {
    // Two codes do not stop the lookup: -1814 on opening passes without a message, and -9811 on
    // searching gives a warning but still writes the address. The other two show an error and
    // leave the stores as they were.
    const struct {
        int open, search;
        bool written;
        std::string title, prompt;
    } cases[] = {
        {-1814, 0, true, "", ""},
        {-1234, 0, false, "QuickAddress Pro API Error", "Error: -1234.\r\nMessage -1234"},
        {0, -9811, true, "Warning", "Error -9811 : Message -9811"},
        {0, -2000, false, "QuickAddress Pro API Error", "Error: -2000.\r\nMessage -2000"},
    };
    qas_->matches = {{"1 High St", "-", "-", "-", "TN1 1AA"}};
    for (const auto& c : cases) {
        ui().shown.clear();
        // Written again for each case, as a case that succeeds replaces it; otherwise an address
        // left from the case before could pass for a new one.
        engine().store().Write("ADDB", ">*old");
        engine().store().Write("ADDF", ">*TN1 1AA");
        qas_->openResult = c.open;
        qas_->searchResult = c.search;
        FindAddressQas(engine());
        EXPECT_EQ(look("ADDB"), c.written ? ">*1 High St" : ">*old") << c.open << " " << c.search;
        if (c.title.empty()) {
            EXPECT_TRUE(ui().shown.empty());
            continue;
        }
        ASSERT_EQ(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0].title, c.title);
        EXPECT_EQ(ui().shown[0].prompt, c.prompt);
    }
    EXPECT_FALSE(engine().endRequested()) << "an open failure ends only the lookup";
}

TEST_F(QuickAddressFinderTest, ThePickListChoosesAndUndoWritesNothing) {
    engine().store().Write("ADDF", ">*TN1");
    qas_->matches = {{"1 High St", "-", "-", "-", "TN1 1AA"}, {"2 High St", "-", "-", "-", "TN1 1AB"}};
    std::string matches;
    ui().onWindow("wqQASpicklist", [&](ModalWindow& window) {
        auto& list = static_cast<QasPickList&>(window);
        matches = list.MatchesLabel;
        EXPECT_EQ(list.Items, (std::vector<std::string>{"1 High St", "2 High St"}));
        // This list counts from 0, so 1 is "2 High St", whereas clickItem of the selection dialog
        // counts from 1. Return then confirms the choice.
        list.select(1);
        list.keyPress('\r');
    });
    FindAddressQas(engine());
    EXPECT_EQ(matches, "Matches:  2");
    EXPECT_EQ(look("ADDB"), ">*2 High St");

    ui().onWindow("wqQASpicklist", [&](ModalWindow& window) { static_cast<QasPickList&>(window).undo(); });
    engine().store().Write("ADDB", ">*old");
    // The first lookup has already formatted lines, so the record is emptied to show that undo
    // asks for none.
    qas_->formatted.clear();
    FindAddressQas(engine());
    EXPECT_EQ(look("ADDB"), ">*old");
    EXPECT_TRUE(qas_->formatted.empty());
    EXPECT_TRUE(failed());
}

// --- The postcoding finder ------------------------------------------------------------------

struct PostcodingDouble final : PostcodingLibrary {
    bool present = true;
    // 1 stands for success and 0 for a failure whose message is shown to the user.
    int result = 1;
    std::string reply, message, sent;
    bool available() override { return present; }
    int postcoding(int mode, std::string& record, std::string& text, int&) override {
        EXPECT_EQ(mode, 0);
        sent = record;
        // The record goes in as the question and comes back as the answer in the same text.
        // Without a reply it returns just as it was sent, as when the user selects nothing.
        if (!reply.empty()) record = reply;
        text = message + std::string(1, '\0');
        return result;
    }
};

// A field of fixed width: the value, a NUL, then spaces. "Ashford" in 31 characters is seven
// letters, the NUL and 23 spaces. A value as long as the field or longer is cut to the width and
// has no NUL, so a reader must stop at the width as well.
std::string field(const std::string& value, int width) { return Left(Left(value + '\0', width) + Space(width), width); }
// Puts the fields end to end with nothing between them: five lines of 31 and a postcode of 9 make
// 164 characters. A postcode of eight characters just leaves room for its NUL.
std::string record(std::initializer_list<std::string> lines, const std::string& postcode) {
    std::string out;
    for (const std::string& line : lines) out += field(line, 31);
    return out + field(postcode, 9);
}

class PostcodingFinderTest : public AddressFinderTest {
protected:
    void SetUp() override {
        AddressFinderTest::SetUp();
        auto library = std::make_unique<PostcodingDouble>();
        library_ = library.get();
        Finders(engine()).postcodingLibrary = std::move(library);
        engine().session().CompanyCode = "e5";
    }
    ActionData& data() { return engine().database().records.actionData; }
    const std::string& value(int row) { return engine().database().records.value(row); }
    PostcodingDouble* library_ = nullptr;
};

TEST_F(PostcodingFinderTest, TheShortFormSendsTheNumberAsLineOne) {
    (void)data().set(1, FieldNameAt, "Address");
    (void)data().set(1, FirstRecordColumn, "12 TN23 1AB");
    // One row named "Address" holds the whole address. "12 TN23 1AB" is split into the number,
    // sent as line one, and the postcode; the reply's lines are joined by spaces into the same
    // row, and its empty lines leave no double spaces.
    library_->reply = record({"12 Market Street", "Ashford", "Kent", "", ""}, "TN23 1AB");
    FindAddressPostcoding(engine());
    EXPECT_EQ(library_->sent, record({"12", "", "", "", ""}, "TN23 1AB"));
    EXPECT_EQ(value(1), "12 Market Street Ashford Kent TN23 1AB");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 0);

    (void)data().set(1, FirstRecordColumn, "TN23 1AB");
    FindAddressPostcoding(engine());
    EXPECT_EQ(library_->sent, record({"", "", "", "", ""}, "TN23 1AB")) << "no number: line 1 empty";
}

TEST_F(PostcodingFinderTest, TheFullFormFillsSixRowsAndCutsLongValues) {
    // With six named rows, each row is a field of its own: the first five are the address lines
    // and the sixth is the postcode.
    for (int row = 1; row <= 6; ++row) (void)data().set(row, FieldNameAt, "F" + std::to_string(row));
    (void)data().set(1, FirstRecordColumn, std::string(40, 'x'));
    (void)data().set(6, FirstRecordColumn, "TN23 1AB");
    library_->reply = record({"1 Road", "Town", "", "", ""}, "TN23 1AB");
    FindAddressPostcoding(engine());
    // Forty characters are cut to the 31 of the field, with no NUL at the end; one character more
    // would push all the fields after it out of place.
    EXPECT_EQ(library_->sent.substr(0, 31), std::string(31, 'x'));
    EXPECT_EQ(value(1), "1 Road");
    EXPECT_EQ(value(2), "Town");
    EXPECT_EQ(value(3), "");
    EXPECT_EQ(value(6), "TN23 1AB");
}

TEST_F(PostcodingFinderTest, FailuresAndCancelledChoicesLeaveTheRecordArray) {
    (void)data().set(1, FieldNameAt, "Address");
    (void)data().set(1, FirstRecordColumn, "12 TN23 1AB");
    // The library reports success here but gives no reply, so the record comes back with "12"
    // still in line one. The row has to keep its first text in that case.
    library_->message = "No address was selected";
    FindAddressPostcoding(engine());
    EXPECT_EQ(value(1), "12 TN23 1AB") << "the number stays when nothing comes back";

    library_->result = 0;
    library_->message = "Server busy";
    FindAddressPostcoding(engine());
    EXPECT_EQ(ui().shown.at(0).title, "Address Error");
    EXPECT_EQ(ui().shown.at(0).prompt, "Server busy");
    EXPECT_EQ(engine().scripts().ScriptFailedFlag, 1);

    ui().shown.clear();
    library_->present = false;
    // An absent library is reported under another title and with a message of the finder's own,
    // since there was no call to supply one.
    FindAddressPostcoding(engine());
    EXPECT_EQ(ui().shown.at(0).title, "Postcode Error");
    EXPECT_EQ(ui().shown.at(0).prompt, "An Error 53 occured");
    // The library is still absent, yet once a file of this name exists the lookup fills the row
    // with a fixed demonstration address.
    writeFile("testing", "");
    FindAddressPostcoding(engine());
    EXPECT_EQ(value(1), "1 Demonstration Road Sampleton Testshire DE1 1MO");
}

// Asked for every Go button of every page: the answers follow the scripts of the data file as
// it now is.
TEST_F(AddressFinderTest, ScriptsThatLookAnAddressUpAreToldFromOthersAsTheDataFileNowSays) {
    testing::UseProduct(engine(), "zz", "tq");
    const auto scripts = [&](const std::string& other) {
        // Builds the data file anew with another body for OTHER. It stands between two other
        // scripts, so the answers also show that a script's lines end where the next one begins.
        build("zzDATA.tqB", {{"zz.qst", "question IN2\n"},
                             {"zzAction.scr", "SCRIPT ADDR\n    address engine\nSCRIPT OTHER\n    " + other +
                                                  "\nSCRIPT LAST\n    SET QASSUFFIX 0\n"}});
    };
    scripts("SET QASSUFFIX 0");
    struct Case {
        const char* script;
        bool finds;
    };
    // The second pass puts the same questions to an unchanged file, so an answer kept from the
    // first pass has to agree with the one first worked out.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : {Case{"ADDR", true}, Case{"OTHER", false}, Case{"LAST", false}, Case{"MISSING", false}})
            EXPECT_EQ(ScriptFindsAddress(engine(), c.script), c.finds) << c.script << " pass " << pass;
    // Only now does OTHER hold the command, so an answer remembered from the earlier file would be
    // wrong. It is in capitals here and in small letters in ADDR, and both have to be recognised.
    scripts("ADDRESS ENGINE");
    EXPECT_TRUE(ScriptFindsAddress(engine(), "OTHER"));
    EXPECT_TRUE(ScriptFindsAddress(engine(), "ADDR"));
    EXPECT_FALSE(ScriptFindsAddress(engine(), "LAST"));
}

TEST_F(AddressFinderTest, TheScriptCommandsReachTheFinder) {
    engine().sessions().CorporateMode = true;  // scripts run
    testing::UseProduct(engine(), "zz", "tq");
    build("zzDATA.tqB",
          {{"zz.qst", "question IN2\n"},
           {"zzAction.scr", "SCRIPT ADDR\n    SET QASSUFFIX \"_X\"\n    ADDRESS ENGINE\n    SET QASSUFFIX 0\n"}});
    // The tables are read from the file just built, so this follows the build and precedes the run
    // of the script.
    engine().kbTables().InitProductTables();
    component_->entries["TN1 1AA"] = {1, "High Street;Town;TN1 1AA", {}, {"5"}};
    engine().store().Write("_ADDFX  " + EncodeNumber2(0), ">*TN1 1AA");
    pick("5 High Street");
    engine().scripts().RunScript("ADDR");
    EXPECT_EQ(look("_ADDAX"), ">*5 High Street");
    EXPECT_EQ(look("_ADDBX"), ">*Town");
    // The script's last command clears the suffix, but the address was written before that, under
    // the suffix "_X".
    EXPECT_EQ(Finders(engine()).AddressStoreSuffix, "");
}

// --- The address file: the real forms --------------------------------------------------------

class AddressFileTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        std::filesystem::create_directories(home() / "Address");
        DbError error;
        auto db = OpenSqliteDatabase(home() / "Address" / "addresses.db", true, {}, error);
        ASSERT_TRUE(db);
        DbResult result;
        ASSERT_FALSE(db->run("CREATE TABLE Addresses(postcode, organisation, premise, street, locality, town, county)",
                             {}, result));
        // The rows are out of order on purpose of the list test: the organisation comes last here
        // but first in the list, and 12 stands before 2, as it would when sorted as text. The row
        // of the other postcode must not be offered.
        const char* rows[][7] = {{"TN23 1AB", "", "12", "Market Street", "", "Ashford", "Kent"},
                                 {"TN23 1AB", "", "2", "Market Street", "", "Ashford", "Kent"},
                                 {"TN23 1AB", "Ashford Library", "", "Market Street", "", "Ashford", "Kent"},
                                 {"TN24 8AA", "", "1", "Elm Close", "Kennington", "Ashford", "Kent"}};
        for (const auto& r : rows) {
            std::vector<DbValue> values;
            for (const char* v : r) values.push_back(DbValue::Text(v));
            ASSERT_FALSE(db->run("INSERT INTO Addresses VALUES (?, ?, ?, ?, ?, ?, ?)", values, result));
        }
    }
};

TEST_F(AddressFileTest, AddressEngineFindsThePremisesOfTheFile) {
    // Small letters and a double space still find the rows, and the postcode is stored again in
    // its proper form, "TN23 1AB".
    engine().store().Write("ADDF", ">*tn23  1ab");
    ui().onWindow("SelectDlg", [this](ModalWindow& window) {
        auto& dialog = static_cast<SelectDlg&>(window);
        EXPECT_EQ(engine().session().PendingAction,
                  "LtLfa|DAddress List" + F +
                      "House numbers|SAshford Library Market Street|S2 Market Street|S12 Market Street");
        dialog.clickItem(3);
        dialog.ok();
    });
    FindAddressByPostcode(engine(), 0, {}, {});
    EXPECT_EQ(engine().store().Look("ADDA"), ">*12 Market Street");
    // The empty locality is written as a marked empty value, which keeps the town in ADDC and the
    // county in ADDD; passing over it would move both up by one.
    EXPECT_EQ(engine().store().Look("ADDB"), ">*") << "no locality";
    EXPECT_EQ(engine().store().Look("ADDC"), ">*Ashford");
    EXPECT_EQ(engine().store().Look("ADDD"), ">*Kent");
    EXPECT_EQ(engine().store().Look("ADDF"), ">*TN23 1AB");
}

TEST_F(AddressFileTest, TheQuickAddressFormSearchesOutwardCodes) {
    std::filesystem::create_directories(home() / "qaddress");
    // This finder reads the address file from a folder of its own, so the file is copied there
    // before the lookup.
    std::filesystem::copy_file(home() / "Address" / "addresses.db", home() / "qaddress" / "addresses.db");
    engine().store().Write("ADDF", ">*TN24");
    // One row alone has this outward code, so it is taken without a pick list. The number and the
    // street share the first line, and the full postcode replaces the part that was searched.
    FindAddressQas(engine());
    EXPECT_EQ(engine().store().Look("ADDB"), ">*1 Elm Close");
    EXPECT_EQ(engine().store().Look("ADDC"), ">*Kennington");
    EXPECT_EQ(engine().store().Look("ADDF"), ">*TN24 8AA");
}

TEST_F(AddressFileTest, ThePostcodingFormTakesTheHouseNumbersPremise) {
    engine().session().CompanyCode = "m7";
    ActionData& data = engine().database().records.actionData;
    (void)data.set(1, FieldNameAt, "Address");
    (void)data.set(1, FirstRecordColumn, "2 TN23 1AB");
    // The number has to match the whole premise: "2" takes the second row and not "12". The empty
    // locality leaves no gap in the joined line.
    FindAddressPostcoding(engine());
    EXPECT_EQ(engine().database().records.value(1), "2 Market Street Ashford Kent TN23 1AB");
}

}  // namespace
}  // namespace torvaline
