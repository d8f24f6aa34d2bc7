// The back-office commands against SOAP services written here with cpp-httplib on
// 127.0.0.1: each serves its service description and answers every operation from a table
// of replies the test sets, keeping the calls it was sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "script/commands/outside/back_office_commands.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/outside/soap_client.h"
#include "script/script_fixture.h"
#include "session/files/session_state.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every operation takes and gives back the parts a1 ... a6 / r0 (the result), o1 ... o5.
constexpr const char* Operations[] = {"of_get_next_id",
                                      "of_select",
                                      "of_insert",
                                      "of_update",
                                      "of_delete",
                                      "of_retrieve",
                                      "of_modify",
                                      "of_insert_instrument",
                                      "of_validate_user",
                                      "Of_Get_User_Details",
                                      "of_upload_binary_file",
                                      "of_download_binary_file",
                                      "Of_Upload_PDF_File"};

// Builds a WSDL document for one service. Calls are to be posted to the given location, and each
// operation gets its own SOAPAction, such as urn:tobru#of_select, which the tests can then find in
// the request header.
std::string description(const std::string& service, const std::string& location) {
    std::string messages, portType, binding;
    // The copy into a std::string is what lets the pieces below be joined with +, as two plain
    // character pointers cannot be added.
    for (const std::string op : Operations) {
        messages += "<message name='" + op + "In'>";
        for (int k = 1; k <= 6; ++k) messages += "<part name='a" + std::to_string(k) + "' type='xsd:string'/>";
        messages += "</message><message name='" + op + "Out'><part name='r0' type='xsd:int'/>";
        for (int k = 1; k <= 5; ++k) messages += "<part name='o" + std::to_string(k) + "' type='xsd:string'/>";
        messages += "</message>";
        portType += "<operation name='" + op + "'><input message='tns:" + op + "In'/><output message='tns:" + op +
                    "Out'/></operation>";
        binding += "<operation name='" + op + "'><soap:operation soapAction='urn:tobru#" + op + "'/></operation>";
    }
    return "<?xml version='1.0'?><definitions xmlns='http://schemas.xmlsoap.org/wsdl/' "
           "xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' xmlns:tns='urn:tobru' targetNamespace='urn:tobru'>" +
           messages + "<portType name='P'>" + portType + "</portType><binding name='B' type='tns:P'>" + binding +
           "</binding><service name='" + service + "'><port name='Port' binding='tns:B'><soap:address location='" +
           location + "'/></port></service></definitions>";
}

struct Call {
    // The element name without its namespace prefix, in the spelling of the service description.
    std::string operation;
    std::vector<std::string> values;  // a1 ... a6
    // The header as it arrived, quotation marks included.
    std::string soapAction;
};

// The handlers run on the server's threads while the test runs on its own, so calls_ and replies_
// are reached only under mutex_. The handlers also hold the this pointer, so the object must stay
// in place until the server has stopped.
class BackOfficeService {
public:
    // The order matters: the routes are set first, binding then finds a free port, base is made
    // from that port, and only then does the thread start. The constructor returns once the server
    // is running, so a test can call it at once.
    explicit BackOfficeService(httplib::Server& server) : server_(server) {
        for (const char* path : {"/tobru", "/cdb"}) {
            // path is captured by value, and it points to a string literal, so it stays good after
            // the loop has ended.
            server_.Get(std::string(path) + ".wsdl",
                        [this, path](const httplib::Request&, httplib::Response& response) {
                            std::lock_guard lock(mutex_);
                            ++descriptionReads;
                            // base is read when a request comes in, not when the route is set, so
                            // it already holds the port. Comparing with a std::string compares the
                            // characters and not the pointers.
                            response.set_content(
                                description(path == std::string("/tobru") ? "Tobru" : "Cdb", base + path), "text/xml");
                        });
            server_.Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                answer(request, response);
            });
        }
        // Binding apart from listening makes the port number known before the thread exists.
        port = server_.bind_to_any_port("127.0.0.1");
        base = "http://127.0.0.1:" + std::to_string(port);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BackOfficeService() {
        // stop() makes listen_after_bind return, which ends the thread. Joining first would wait
        // for ever, and destroying a thread that was not joined would end the program.
        server_.stop();
        thread_.join();
    }
    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on adding calls.
    std::vector<Call> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Takes no lock of its own because calls() does; mutex_ is not recursive, so holding it here
    // as well would block.
    std::vector<std::string> operationsCalled() {
        std::vector<std::string> names;
        for (const Call& call : calls()) names.push_back(call.operation);
        return names;
    }
    // Forgets the calls but keeps the replies that were set.
    void clearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // The outputs (result first) the operation answers with from now on.
    void answer(const std::string& operation, std::vector<std::string> outputs) {
        // The name must be spelt as in the service description, so a script's Of_Select is
        // answered under "of_select". Setting an operation again replaces its whole list of
        // outputs.
        std::lock_guard lock(mutex_);
        replies_[operation] = std::move(outputs);
    }

    int port = 0;
    std::string base;
    int descriptionReads = 0;

private:
    // Notes the call and writes the reply from the table. An operation without a set reply still
    // gets a well-formed response element, only with no outputs in it.
    void answer(const httplib::Request& request, httplib::Response& response) {
        pugi::xml_document document;
        document.load_string(request.body.c_str());
        // Steps through the envelope and its body to the call element. This needs the body to be
        // the envelope's first child; an XML declaration does not get in the way, as pugixml
        // leaves it out of the tree by default.
        const pugi::xml_node call = document.first_child().first_child().first_child();
        std::string operation = call.name();
        // Cuts off the prefix, so "m:of_select" becomes "of_select". Without a colon find gives
        // npos, npos + 1 wraps to 0, and the name stays whole.
        operation = operation.substr(operation.find(':') + 1);
        Call made{operation, {}, request.get_header_value("SOAPAction")};
        // The values are taken by position and the part names are not looked at. An empty element
        // gives an empty string, so later values keep their places.
        for (pugi::xml_node value : call.children()) made.values.emplace_back(value.text().get());
        // Held to the end of the method, because outputs below refers into replies_, which the
        // test thread may change.
        std::lock_guard lock(mutex_);
        calls_.push_back(made);
        pugi::xml_document reply;
        pugi::xml_node body = reply.append_child("s:Envelope");
        body.append_attribute("xmlns:s") = "http://schemas.xmlsoap.org/soap/envelope/";
        pugi::xml_node content = body.append_child("s:Body").append_child((operation + "Response").c_str());
        // The index operator adds an empty list for an operation that has none, so the loop below
        // then writes nothing.
        const std::vector<std::string>& outputs = replies_[operation];
        // Output 0 becomes r0 and output 1 becomes o1. The values are set as text, so an XML
        // document among them is escaped on saving and reaches the client as one string.
        for (std::size_t k = 0; k < outputs.size(); ++k)
            content.append_child((k == 0 ? std::string("r0") : "o" + std::to_string(k)).c_str())
                .text()
                .set(outputs[k].c_str());
        std::ostringstream text;
        reply.save(text);
        response.set_content(text.str(), "text/xml");
    }

    httplib::Server& server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, std::vector<std::string>> replies_;
};

class BackOfficeCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // Started before the addresses are stored, since they contain the port chosen at run time.
        // The names stored beside them have to be those the two descriptions give their services.
        service_ = std::make_unique<BackOfficeService>(server_);
        store("ANSYWST", ">*" + service_->base + "/tobru.wsdl");
        store("ANSYWNT", ">*Tobru");
        store("ANSYWSC", ">*" + service_->base + "/cdb.wsdl");
        store("ANSYWNC", ">*Cdb");
    }
    BackOfficeService& service() { return *service_; }
    BackOfficeState& state() { return OutsideStateOf(engine()).BackOffice; }

    // Declared before service_ and so destroyed after it: the service's destructor still needs the
    // server to stop it.
    httplib::Server server_;
    std::unique_ptr<BackOfficeService> service_;
};

// Of_Select gets one parameter here, where the next test passes two. A mismatch lets the script go
// on, so its IF FAILED branch runs, unlike a call that the service answers with an error.
TEST_F(BackOfficeCommandsTest, AParameterMismatchFailsAndCallsNothingAndASecondInitialiseDoesNothing) {
    writeScripts({{"T",
                   "TOBRU INITIALISE><TOBRU INITIALISE><TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER U1"
                   "><TOBRU DO FUNCTION Of_Select><IF FAILED><<failed>"}});
    run("T");
    EXPECT_EQ(collected(), "<failed>");
    EXPECT_THAT(messageTexts(), ElementsAre("Torvaline: Parameter mismatch for Of_Select"));
    EXPECT_THAT(service().calls(), IsEmpty());
    EXPECT_EQ(service().descriptionReads, 2);  // one for each client, once
    EXPECT_EQ(engine().commands().startup.TempFileMode, 1);
}

TEST_F(BackOfficeCommandsTest, ACallSendsItsParametersAndTheReplyFillsTheValuesAndTheDocument) {
    // The outputs in order are the result, the XML document and the message. The document has one
    // row, while the result says 2, which shows below where the row count comes from.
    service().answer("of_select", {"2",
                                   "<retrieval_response><sql_result><column_definition><column_name>Name</column_name>"
                                   "<column_name>Made</column_name></column_definition><row><column><value>Ann &amp; Co"
                                   "</value><value>2009-04-01 10:20:00</value></column></row></sql_result>"
                                   "</retrieval_response>",
                                   "ok"});
    // The spaces around U1 must be gone when it is sent, while the one inside "select x" stays. No
    // TOBRU INITIALISE is given, so the call has to set up the client itself.
    writeScripts(
        {{"T",
          "TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER  U1 ><TOBRU SET PARAMETER select x"
          "><TOBRU DO FUNCTION Of_Select><GET XML VALUE BY TAG Made,1,TMPSTMAD><GET XML VALUE BY TAG Name,1,TMPSTNAM,O"
          "><GET XML VALUE BY TAG Nothing,1,TMPSTNON><GET XML VALUE BY TAG Name,1"}});
    run("T");
    ASSERT_EQ(service().calls().size(), 1u);
    const Call call = service().calls()[0];
    EXPECT_EQ(call.operation, "of_select");
    EXPECT_EQ(call.soapAction, "\"urn:tobru#of_select\"");
    // Two parameters were set and the operation has six parts, so the other four go out empty.
    EXPECT_THAT(call.values, ElementsAre("U1", "select x", "", "", "", ""));
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
    // Taken from the result and not counted from the document, which would give 1.
    EXPECT_EQ(engine().database().records.ListRowCount, 2);
    EXPECT_EQ(state().BackOfficeMessage, "ok");
    // The service writes the year first; the stored date has the day first, behind the >A mark.
    EXPECT_EQ(stored("TMPSTMAD"), ">A01/04/2009 10:20:00");
    // With O as its fourth argument the value is stored bare, without a mark in front, and &amp;
    // has become a plain ampersand.
    EXPECT_EQ(stored("TMPSTNAM"), "Ann & Co");
    EXPECT_EQ(stored("TMPSTNON"), ">B");  // an unknown column is empty, never the first column's value
    EXPECT_THAT(messageTexts(), ElementsAre("Error in GET_XML_VALUE_BY_TAG: Too few parameters"));
}

TEST_F(BackOfficeCommandsTest, AFailedCallShowsTheServiceErrorAndSkipsTheRestOfTheScript) {
    // A result of -1 marks the failure, and the text to show lies deep in the document, in
    // error_response.
    service().answer("of_modify",
                     {"-1",
                      "<modification_response><table><table_name>Client</table_name><row>"
                      "<error_response>Duplicate key</error_response></row></table></modification_response>"});
    writeScripts({{"T", "TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER x><TOBRU DO FUNCTION Of_Modify><<after>"}});
    scripts().ScriptSuccessFlag = 1;
    run("T");
    // The statement after the failed call must not run, so nothing is collected.
    EXPECT_EQ(collected(), "");
    EXPECT_EQ(scripts().ScriptFailedFlag, 1);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "TOBRU function error - (Error encountered calling Of_Modify )");
    EXPECT_EQ(ui().shown[0].prompt,
              "Duplicate key\r\nProcessing of transaction will now terminate\r\n\r\n"
              "Please correct and try again or contact your Help Desk");
    EXPECT_EQ(state().BackOfficeError, "Duplicate key");
}

TEST_F(BackOfficeCommandsTest, TheSqlDebuggerShowsTheCallBeforeAndAfterItInEditionA9) {
    engine().session().CompanyCode = "a9";
    engine().database().settings.ShowSqlTrace = 1;
    engine().sessions().ShowSnapTrace = true;
    service().answer("of_get_next_id", {"41"});
    std::vector<std::string> seen;
    // The window opens twice for one call, before it is sent and after the reply, and each time
    // adds two entries to seen. The cast to a reference throws if another kind of window comes
    // under this name.
    ui().onWindow("SQLdebug", [&](ModalWindow& window) {
        auto& w = dynamic_cast<SqlDebuggerWindow&>(window);
        EXPECT_TRUE(w.FrameVisible);
        EXPECT_EQ(w.Height, 4560);
        // Writes the two boxes as two characters: "1-" when only the first is ticked, "-5" when
        // only the fifth is.
        const std::string ticks = std::string(w.Check1[0] ? "1" : "-") + (w.Check1[4] ? "5" : "-");
        seen.push_back(w.FuncName + "|" + w.Result + "|" + ticks + "|" + std::to_string(w.Colour) + "|" +
                       std::to_string(w.ResultColour));
        // Clicking the first box must show the first parameter, "Client", and leave that box
        // ticked alone, even on the second opening, where the fifth was ticked.
        w.Check1Click(0);
        seen.push_back(w.Text1 + (w.Check1[0] && !w.Check1[4] ? " ticked alone" : ""));
        w.Continue();
    });
    // The edition's own script section.
    std::string content;
    // The script goes into the a9Action section of the edition's data file, with its ID on the
    // first line and its statements on the next, since the company code was changed above.
    ASSERT_FALSE(kbc::PackDataFile({{"a9Action",
                                     "T\r\nTOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER Client"
                                     "><TOBRU SET PARAMETER b><TOBRU DO FUNCTION Of_Get_Next_ID\r\n",
                                     "a9Action"}},
                                   content));
    writeFile("data/a9DATA.wqB", content);
    run("T");
    EXPECT_THAT(seen, ElementsAre("Of_Get_Next_ID|Calling with...|1-|" + std::to_string(0x00C0C0) + "|-1",
                                  "Client ticked alone", "Of_Get_Next_ID|Success|-5|-1|" + std::to_string(0x00C000),
                                  "Client ticked alone"));
    EXPECT_THAT(messageTexts(), IsEmpty());
    EXPECT_EQ(scripts().ScriptSuccessFlag, 1);
}

TEST_F(BackOfficeCommandsTest, DeleteSendsParameterOneAndNextIdKeepsAPositiveResult) {
    // Of_Delete gets no reply of its own, so its answer has no outputs; for that call the test
    // looks only at what was sent.
    service().answer("of_get_next_id", {"41"});
    // SET PARAMETER adds to the list, so without the second CLEAR PARAMETERS "gone" would still
    // come first and the next call would have three parameters.
    writeScripts(
        {{"T",
          "TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER gone><TOBRU DO FUNCTION Of_Delete"
          "><TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER a><TOBRU SET PARAMETER b><TOBRU DO FUNCTION Of_Get_Next_ID"}});
    run("T");
    ASSERT_EQ(service().calls().size(), 2u);
    EXPECT_EQ(service().calls()[0].values[0], "gone");
    EXPECT_EQ(state().BackOfficeNextId, 41);
    EXPECT_EQ(state().BackOfficeResult, 41);
}

TEST_F(BackOfficeCommandsTest, WriteRecordOnACdbTableInsertsAfterASelectOfNoneAndUpdatesAfterThree) {
    // Each pair holds the count the select reports and the operation that must follow: 0 records
    // found leads to an insert, 3 to an update.
    for (const auto& [found, then] : {std::pair{"0", "of_insert"}, std::pair{"3", "of_update"}}) {
        service().answer("of_select", {found, "<retrieval_response/>"});
        store("TMPSTSUR", ">*Smith");
        writeScripts({{"T",
                       "SET DATABASE backoffice><SET TABLE CDBCLIENT><SET FIELD Surname (30) = TMPSTSUR,A,*"
                       "><SET SEARCH Surname,TMPSTSUR,=><SET DATA><WRITE RECORD"}});
        run("T");
        EXPECT_THAT(service().operationsCalled(), ElementsAre("of_select", then))
            << ::testing::PrintToString(messageTexts());
        ASSERT_EQ(service().calls().size(), 2u);
        // Both writing operations take the user first and then the data, in which the table's name
        // has to appear.
        EXPECT_EQ(service().calls()[1].values[0], engine().session().UserId);
        EXPECT_THAT(service().calls()[1].values[1], HasSubstr("CDBCLIENT"));
        // Without this the second pass would find four calls instead of two.
        service().clearCalls();
    }
}

TEST_F(BackOfficeCommandsTest, TheInterviewFileGoesUpAndComesDownAsBytes) {
    engine().session().CurrentFileName = "JONES.WQ2";
    engine().commands().startup.TempFileMode = 2;
    engine().commands().startup.StartDirectory = "prog";
    // The length is given because the text holds a zero byte: without it the string would end
    // after "HD". The zero and the 0xff show that the file is handled as bytes and not as text.
    writeFile("prog/temp/JONES.WQ2", std::string("HD\0\xff bytes", 10));
    writeFile("data/JONES.WQ2", std::string("HD\0\xff bytes", 10));  // where a local file mode keeps it
    UploadBackOfficeFile(engine());
    ASSERT_EQ(service().calls().size(), 1u);
    EXPECT_EQ(service().calls()[0].operation, "of_upload_binary_file");
    // The content travels as base64 in the first value, with the file name in the second.
    EXPECT_EQ(DecodeBase64Text(service().calls()[0].values[0]), std::string("HD\0\xff bytes", 10));
    EXPECT_EQ(service().calls()[0].values[1], "JONES.WQ2");

    // The second output is base64 for "HD back", which must be decoded before it is written to the
    // temp folder under the start directory.
    service().answer("of_download_binary_file", {"0", "SEQgYmFjaw==", "<r/>"});
    DownloadBackOfficeFile(engine(), "SMITH.WQ2");
    std::ifstream in(home() / "prog/temp/SMITH.WQ2", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "HD back");
}

TEST_F(BackOfficeCommandsTest, AnUnreachableServiceOrAnUnverifiedCertificateGivesTheConnectionMessage) {
    // The certificate carries the address the client will use, so the name matches; it is signed
    // only by itself, and that is what the client must refuse.
    const std::string made =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        (home() / "key.pem").string() + "' -out '" + (home() / "cert.pem").string() + "' >/dev/null 2>&1";
    // Needs the openssl program on the machine; without it the test stops here.
    ASSERT_EQ(std::system(made.c_str()), 0);
    httplib::SSLServer secure((home() / "cert.pem").c_str(), (home() / "key.pem").c_str());
    // Serves a proper description, so a failure cannot come from the document.
    secure.Get("/tobru.wsdl", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(description("Tobru", "https://127.0.0.1/tobru"), "text/xml");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The first address uses port 1, where no server is expected to listen, and the second reaches
    // the server with the self-signed certificate. Both must end in the same message.
    for (const std::string& address :
         {std::string("http://127.0.0.1:1/tobru.wsdl"), "https://127.0.0.1:" + std::to_string(port) + "/tobru.wsdl"}) {
        ui().shown.clear();
        // Drops the clients of the pass before. A second initialise does nothing, so otherwise the
        // new address might never be read.
        OutsideStateOf(engine()).BackOffice = {};
        store("ANSYWST", ">*" + address);
        writeScripts({{"T", "TOBRU CLEAR PARAMETERS><TOBRU SET PARAMETER x><TOBRU DO FUNCTION Of_Retrieve><<after>"}});
        // collected() would otherwise still show lines from an earlier run.
        scripts().XmlStringBuffer.clear();
        run("T");
        EXPECT_EQ(scripts().ScriptFailedFlag, 1) << address;
        EXPECT_EQ(collected(), "") << address;
        EXPECT_THAT(messageTexts(),
                    ElementsAre("Torvaline: An error establishng a connection to TOBRU has been encountered"))
            << address;
    }
    // The server has to stop before the join, and the join has to come before secure goes out of
    // scope, as the thread uses it by reference.
    secure.stop();
    thread.join();
}

TEST(BackOfficeText, DatesAndAddressesAreReadAsTheServiceWritesThem) {
    EXPECT_EQ(BackOfficeDateText("2009-04-01 10:20:00"), "01/04/2009 10:20:00");
    // A hyphen alone does not make a date: text that does not fit comes back unchanged.
    EXPECT_EQ(BackOfficeDateText("Smith-Jones"), "Smith-Jones");
    // The host is put in lower case and loses its port and path; the next line shows that a user
    // name before the @ goes too.
    EXPECT_EQ(HttpHostOf("https://Back.Office:8443/x"), "back.office");
    EXPECT_EQ(HttpHostOf("http://u@host/x"), "host");
    // An address that is not http or https, like this one, gives an empty host.
    EXPECT_EQ(HttpHostOf("file:///etc/passwd"), "");
}

}  // namespace
}  // namespace torvaline::testing
