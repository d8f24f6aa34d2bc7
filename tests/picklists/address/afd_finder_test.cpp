/*
 * Runs the AFD address finder against a small HTTP server inside the test process and checks both
 * sides of the exchange. Each test sets the XML reply, registers a pick for the selection dialog
 * and calls FindAddressAfd, then looks at the query the server received and at what the finder
 * left in the page, the stores, the script flags or the message boxes. The server runs on its own
 * thread, so the fixture has to start it before the options point at it and stop it before the
 * base fixture is torn down.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "picklists/address/address_finders.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;

// Builds one address of the reply. The locality is derived from the property ("12" gives "Loc
// 12"), so the tests can tell whose details were taken. With usable false the List and Key
// elements are left out, and the finder is expected to drop such an item.
std::string item(const std::string& property, const std::string& street, const std::string& town,
                 const std::string& postcode, bool usable = true) {
    return std::string("<Item>") + (usable ? "<List>x</List><Key>k</Key>" : "") + "<Property>" + property +
           "</Property><Street>" + street + "</Street><Locality>Loc " + property + "</Locality><Town>" + town +
           "</Town><PostalCounty>Kent</PostalCounty><Postcode>" + postcode + "</Postcode></Item>";
}

// A local AFD server on 127.0.0.1: it answers every request with `reply` and keeps the
// query strings it was sent.
class AfdFinderTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        server_.Get("/afddata.pce", [this](const httplib::Request& request, httplib::Response& response) {
            // The target is the request as it came over the wire, still percent-encoded, so the
            // tests can compare the finder's own encoding. Decoded parameters would hide a missing
            // escape.
            std::string query = request.target.substr(request.target.find('?') + 1);
            // The handler runs on the server's thread while the test reads the list through
            // queries(), so both take the mutex.
            std::lock_guard lock(mutex_);
            queries_.push_back(query);
            response.set_content(reply_, "text/xml");
        });
        // Binding comes before the thread starts, so the port the system chose is already known
        // when the server address is put together below.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SystemOptions& options = engine().systemOptions();
        options.AddressServerUrl = "http://127.0.0.1:" + std::to_string(port_) + "/";
        // The serial number and password hold a blank, an ampersand and an equals sign, which
        // would break the query string if they were sent unencoded.
        options.AddressSerialNumber = "S 1&2";
        options.AddressPassword = "p=w&d";
        options.AddressUserId = "me";
    }
    void TearDown() override {
        // stop() makes listen_after_bind return; without it the join would wait for ever. A thread
        // still joinable when its object is destroyed would end the program.
        server_.stop();
        thread_.join();
        KbProductTest::TearDown();
    }
    void reply(const std::string& xml) { reply_ = xml; }
    std::vector<std::string> queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }
    // Registers what happens when the selection dialog opens, so it must be called before the
    // finder. It saves the request text while the dialog is up, then clicks the item with exactly
    // this text. Without a match the dialog is cancelled.
    void pick(const std::string& text) {
        ui().onWindow("SelectDlg", [this, text](ModalWindow& window) {
            auto& dialog = static_cast<SelectDlg&>(window);
            request_ = engine().session().PendingAction;
            for (std::size_t k = 0; k < dialog.Items.size(); ++k) {
                if (dialog.Items[k].text != text) continue;
                // Items is indexed from 0, but clickItem counts from 1.
                dialog.clickItem(static_cast<int>(k) + 1);
                dialog.ok();
                return;
            }
            dialog.cancel();
        });
    }
    // Store keys are the name padded with blanks to eight characters followed by an encoded
    // instance number, here 0.
    std::string look(const std::string& name) {
        return engine().store().Look(Left(name + Space(8), 8) + EncodeNumber2(0));
    }
    bool failed() { return engine().scripts().ScriptFailedFlag == 1; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
    std::vector<std::string> queries_;
    std::string request_;
};

// The reply holds number 12 twice and an unusable number 99, yet the list offers just 12 and 14.
// The ampersand in the postcode must arrive as %26: left bare, it would end the Postcode value and
// add a second Task parameter to the request.
TEST_F(AfdFinderTest, TheRequestCarriesEachValueEncodedAndTheListButtonGetsOneLine) {
    reply("<AFDPostcodeEverywhere><Result>1</Result>" + item("12", "Market Street", "Ashford", "TN23 1AB") +
          item("12", "Market Street", "Ashford", "TN23 1AB") + item("14", "Market Street", "Ashford", "TN23 1AC") +
          item("99", "Nowhere", "X", "X", false) + "</AFDPostcodeEverywhere>");
    pick("12 Market Street");
    FindAddressAfd(engine(), ">*TN23 1AB&Task=Other");
    ASSERT_EQ(queries().size(), 1u);
    EXPECT_EQ(queries()[0],
              "Serial=S%201%262&Password=p%3Dw%26d&UserID=me&Data=Address&Task=Search&Fields=Simple"
              "&MaxQuantity=100&Organisation=&Property=&Street=&Locality=&Town=&Postcode=TN23%201AB%26Task%3DOther");
    EXPECT_EQ(request_,
              "LtLfa|DAddress List\x81"
              "House numbers|S12 Market Street|S14 Market Street");
    EXPECT_EQ(engine().page().DialogResult, "12 Market Street Loc 12 Ashford Kent TN23 1AB")
        << "the rest of the address is the picked item's";
    EXPECT_EQ(look("ADDA"), "") << "the list button writes no store";
}

// With an empty second argument the finder takes the postcode from the ADDF store and writes the
// picked address back to the stores, where the list button would use DialogResult.
TEST_F(AfdFinderTest, TheScriptPathFillsTheSixStores) {
    reply("<R><Result>2</Result>" + item("1", "Elm Close", "Ashford", "TN24 8AA") +
          item("3", "Elm Close", "Ashford", "TN24 8AB") + "</R>");
    engine().store().Write("ADDF", ">*TN24 8AA");
    pick("1 Elm Close");
    FindAddressAfd(engine(), "");
    EXPECT_EQ(look("ADDA"), ">*1 Elm Close");
    EXPECT_EQ(look("ADDB"), ">*Loc 1");
    EXPECT_EQ(look("ADDD"), ">*Ashford");
    EXPECT_EQ(look("ADDE"), ">*Kent");
    EXPECT_EQ(look("ADDF"), ">*TN24 8AA");
    EXPECT_EQ(engine().scripts().ScriptSuccessFlag, 1);
    EXPECT_FALSE(failed());
}

TEST_F(AfdFinderTest, RepliesWithoutAnAddressSayWhy) {
    // The cases are a failure with its own text, a failure without one, a success without an item,
    // and XML cut off in mid-document, which gives the parser's error.
    const struct {
        std::string xml, message;
    } cases[] = {
        {"<R><Result>0</Result><ErrorText>Postcode not found</ErrorText><Item/></R>", "Postcode not found"},
        {"<R><Result>0</Result><Item/></R>", "Invalid PCE XML Document"},
        {"<R><Result>1</Result></R>", "Invalid PCE XML Document"},
        {"<R><Result>1</Result><Item>", "Error: "},
    };
    for (const auto& c : cases) {
        ui().shown.clear();
        reply(c.xml);
        FindAddressAfd(engine(), ">*TN1 1AA");
        ASSERT_EQ(ui().shown.size(), 1u) << c.xml;
        EXPECT_THAT(ui().shown[0].prompt, ::testing::StartsWith(c.message));
        EXPECT_EQ(engine().page().DialogResult, "Cancel");
    }
    // The list is cleared on each pass, so this still looks at the message of the last case, the
    // broken XML.
    EXPECT_THAT(ui().shown[0].prompt, HasSubstr("\r\nMicrosoft.XMLDOM Error Code: -"));
}

TEST_F(AfdFinderTest, WithoutASerialNumberNothingIsSentAndTheServerDownFails) {
    engine().systemOptions().AddressSerialNumber.clear();
    FindAddressAfd(engine(), ">*TN1 1AA");
    EXPECT_TRUE(queries().empty());
    EXPECT_EQ(ui().shown.at(0).title, "AFD Address");
    EXPECT_EQ(ui().shown.at(0).prompt,
              "The AFD Serial Number has not been defined, please contact your System Administrator");

    ui().shown.clear();
    engine().systemOptions().AddressSerialNumber = "1";
    // This address replaces the one of the fixture's server, so the connection is expected to fail
    // and not to be answered.
    engine().systemOptions().AddressServerUrl = "http://127.0.0.1:1/";
    engine().store().Write("ADDF", ">*TN1 1AA");
    // The store route is used here because it reports the failure through the script flag as well
    // as in a message box.
    FindAddressAfd(engine(), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error in Postcode");
    EXPECT_THAT(ui().shown[0].prompt, HasSubstr("\r\nDebug Progress: 28"));
    EXPECT_TRUE(failed());
    EXPECT_EQ(look("ADDA"), "");
}

TEST_F(AfdFinderTest, TheTraceShowsThePasswordAsAsterisks) {
    engine().database().settings.ShowSqlTrace = 1;
    reply("<R><Result>1</Result>" + item("1", "Elm Close", "Ashford", "TN24 8AA") + "</R>");
    std::vector<std::string> traced;
    // With tracing on, a trace window opens once for the request and once for the reply. Its text
    // is copied while the window is open, and the window is closed so that the finder can go on.
    ui().onWindow("SQLdebug", [&](ModalWindow& window) {
        traced.push_back(engine().database().action.SqlText);
        window.closeBox();
    });
    pick("1 Elm Close");
    FindAddressAfd(engine(), ">*TN24 8AA");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_THAT(traced[0], HasSubstr("&Password=*****&UserID=me&"));
    EXPECT_THAT(traced[0], ::testing::Not(HasSubstr("p%3Dw")));
    EXPECT_THAT(traced[1], HasSubstr("<Street>Elm Close</Street>")) << "then the reply";
    EXPECT_THAT(queries().at(0), HasSubstr("Password=p%3Dw%26d&")) << "the server is sent the real one";
}

}  // namespace
}  // namespace torvaline
