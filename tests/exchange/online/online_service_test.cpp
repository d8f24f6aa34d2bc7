// Our importer against a will service the test runs on 127.0.0.1, serving the sample's
// online folder: a search, a load and the rebuilt questionnaire, whose pages show the
// imported answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/session.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_will_fixture.h"
#include "exchange/online/online_list_fixture.h"
#include "exchange/online/online_will_list.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using testing::ReadWholeFile;

// Runs the built importer against an HTTP server inside the test process. SetUp starts the server
// on its own thread, points the edition's settings at it, puts the importer into the working
// folder and stores the account; TearDown ends the thread.
class OnlineServiceTest : public testing::RealClockSampleTest {
protected:
    void SetUp() override {
        RealClockSampleTest::SetUp();
        const std::filesystem::path folder = testing::KbDir() / "zz" / "online";
        auto authorised = [](const httplib::Request& request, httplib::Response& response) {
            // "KEY-0001:s3cret" in Base64.
            if (request.get_header_value("Authorization") == "Basic S0VZLTAwMDE6czNjcmV0") return true;
            response.status = 401;
            return false;
        };
        // The search text is recorded before the account is checked, so refused searches are in
        // the list as well. The folder is captured by value because the handlers run after SetUp
        // has returned.
        server_.Get("/wills", [this, folder, authorised](const httplib::Request& request, httplib::Response& response) {
            searches_.push_back(request.get_param_value("search"));
            if (authorised(request, response)) response.set_content(ReadWholeFile(folder / "list.xml"), "text/xml");
        });
        // The digits of the path choose the file: /wills/1001 is answered with will-1001.xml, and
        // a number without a file with status 404.
        server_.Get(R"(/wills/([0-9]+))",
                    [folder, authorised](const httplib::Request& request, httplib::Response& response) {
                        if (!authorised(request, response)) return;
                        const auto file = folder / ("will-" + std::string(request.matches[1]) + ".xml");
                        if (!std::filesystem::exists(file)) {
                            response.status = 404;
                            return;
                        }
                        response.set_content(ReadWholeFile(file), "text/xml");
                    });
        // The system picks a free port, so the server must be bound before its address can be
        // written into the settings.
        const int port = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped and therefore needs a thread; the loop
        // below holds SetUp until the server reports that it is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        std::string ini = ReadWholeFile(home() / "zzprod.ini");
        const std::string sample = "Service Address=file:online";
        // The sample line must be in zzprod.ini exactly as written here: if it is not found,
        // replace throws std::out_of_range and the test fails in SetUp.
        ini.replace(ini.find(sample), sample.size(), "Service Address=http://127.0.0.1:" + std::to_string(port));
        write("zzprod.ini", ini);
        // copy_file throws if the target exists, so the edition copied into the home folder must
        // not bring an importer of its own.
        std::filesystem::copy_file(TORVALINE_ONLINE_IMPORTER, home() / "torvaline-online-importer");
        // The stored values carry the ">*" of a text answer. Without it they must match the
        // account encoded in the handler's check.
        engine().store().Write("ANSY105D", ">*KEY-0001");
        engine().store().Write("ANSY105E", ">*s3cret");
    }
    void TearDown() override {
        server_.stop();
        // The server has to be stopped first, or join would wait for ever. The check covers a
        // SetUp that threw before the thread was started.
        if (thread_.joinable()) thread_.join();
    }
    std::string stored(const std::string& code, int instance = 0) {
        const std::string value = testing::CellValue(engine(), testing::StoreName(code, instance));
        return value.starts_with(">*") ? value.substr(2) : value;
    }

    // Each question of the rebuilt questionnaire as its page strip shows it: the question's
    // text and the answer in its box.
    std::vector<std::pair<std::string, std::string>> pageAnswers() {
        Session& session = engine().session();
        // Building a strip needs the question to be the current one, so the session's own position
        // is kept and put back at the end.
        const int current = session.CurrentQuestion;
        std::vector<std::pair<std::string, std::string>> shown;
        for (int k = 1; k <= session.QuestionCount; ++k) {
            session.CurrentQuestion = k;
            BuildQuestionStrip(engine(), 1, k, 0, 0, 0, 0, 0, 1);
            // The export is one shared object, read straight after each build; the strings are
            // copied into the list before the next question is built.
            const BrowserExport& page = engine().presentation().Export;
            shown.emplace_back(page.ExportQuestionText, page.CurrentAnswerValue);
        }
        session.CurrentQuestion = current;
        return shown;
    }

    httplib::Server server_;
    std::thread thread_;
    std::vector<std::string> searches_;
};

TEST_F(OnlineServiceTest, ASearchListsTwoWillsAndTheFirstLoadsIntoTheQuestionnaire) {
    RebuildQuestionList(engine(), "FULL");
    const int questionsBefore = engine().session().QuestionCount;
    // No question of the online will may be asked yet, so that those found after the import are
    // known to come from it.
    for (const auto& [question, answer] : pageAnswers())
        EXPECT_EQ(question.find("(online will)"), std::string::npos) << "asked before any import: " << question;
    std::size_t listed = 0;
    // The callback plays the user while the window is open: it searches, picks the first will and
    // loads it.
    ui().onWindow("ImportFromService", [&](ModalWindow& shown) {
        auto& window = static_cast<ImportFromService&>(shown);
        window.SearchName = "Smith & Sons";
        window.SearchClicked();
        listed = window.Rows.size();
        // Leaving here avoids indexing an empty list; the assertion after the window has closed
        // then fails and prints the last box.
        if (listed == 0) return;
        EXPECT_EQ(window.Rows[0].key, "Key1001");
        EXPECT_EQ(window.Rows[1].name, "Rowan Green");
        window.WillListClicked(0);
        window.LoadClicked();
        EXPECT_TRUE(window.CloseRequested);
    });
    ShowImportFromService(engine());
    ASSERT_EQ(listed, 2u) << (ui().shown.empty() ? "" : ui().shown.back().prompt);
    // The "&" must arrive as part of the search text and not split the query. One entry also shows
    // that loading the will did not search again.
    EXPECT_EQ(searches_, std::vector<std::string>{"Smith & Sons"});
    EXPECT_EQ(stored("ANSIN12"), "John Paul Smith");
    EXPECT_EQ(stored("ANSIN13"), "Dr");
    EXPECT_EQ(stored("ADDE"), "Cardiff Wales");
    EXPECT_EQ(stored("NEXTSET1"), "A");
    EXPECT_EQ(stored("_G103", 6800), "Anna Smith");
    EXPECT_EQ(stored("_G103", 6810), "Ben Smith");
    EXPECT_EQ(stored("_COUNT", 6810), "A");
    EXPECT_EQ(stored("EXAD"), "Carol Jones");
    // Asked on the rebuilt questionnaire, the address keeps no blank at its end.
    EXPECT_EQ(stored("ANSE74B"), "3 Mill Lane Fenwick FN1 2BB");
    EXPECT_EQ(stored("EX2ND"), "David Brown");
    EXPECT_EQ(stored("_D66", 4400), "500");
    EXPECT_EQ(stored("_D20", 4400), "David Brown");
    EXPECT_EQ(stored("AND235"), "C");
    EXPECT_EQ(stored("AND241"), "Fenwick Animal Rescue");
    EXPECT_EQ(stored("ANSFU8"), "St Mary's churchyard");
    // The rebuilt questionnaire reads the client's name on its route.
    EXPECT_EQ(engine().store().Look("ANSIN12"), ">*John Paul Smith");
    // The rebuild walked the questionnaire afresh: its pages show the imported answers, the
    // repeating groups each entry under its own count id.
    EXPECT_GE(engine().session().QuestionCount, questionsBefore);
    const auto shown = pageAnswers();
    // Questions are matched by a part of their text and the answers kept in page order, so a
    // repeating question gives one answer per entry: Anna Smith, then Ben Smith.
    const auto answersTo = [&](const std::string& question) {
        std::vector<std::string> answers;
        for (const auto& [text, answer] : shown)
            if (text.find(question) != std::string::npos) answers.push_back(answer);
        return answers;
    };
    using Answers = std::vector<std::string>;
    // Whole lists are compared, so an entry too many fails as well as one missing. The date of
    // birth is checked against the store and not against a fixed text.
    const std::pair<const char*, Answers> onThePages[] = {
        {"Full names of the client?", {"John Paul Smith"}},
        {"Date of birth of the client (online will)?", {stored("AEM3C")}},
        {"Address of the client, line 5?", {"Cardiff Wales"}},
        {"Full names of the child (online will)?", {"Anna Smith", "Ben Smith"}},
        {"Full names of the additional executor?", {"Carol Jones"}},
        {"Address of the additional executor?", {"3 Mill Lane Fenwick FN1 2BB"}},
        {"Amount of the money gift?", {"500"}},
        {"Full names of the beneficiary of the money gift?", {"David Brown"}},
        {"Name of the charity receiving the residue?", {"Fenwick Animal Rescue"}},
    };
    for (const auto& [question, answers] : onThePages) EXPECT_EQ(answersTo(question), answers) << question;
    // A successful import shows no box at all. The text after << is evaluated on failure alone,
    // when the list has a first element.
    EXPECT_TRUE(ui().shown.empty()) << ui().shown.front().prompt;
}

TEST_F(OnlineServiceTest, AWrongPasswordIsTheErrorFormAndAMissingWillTooAndNothingIsListed) {
    engine().store().Write("ANSY105E", ">*wrong");
    // The window is built and loaded directly, without being shown, so no callback is needed to
    // click in it.
    ImportFromService window(engine());
    window.Load();
    window.SearchClicked();
    EXPECT_TRUE(window.Rows.empty());
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().prompt, "Error: account not found or password not accepted");
    engine().store().Write("ANSY105E", ">*s3cret");
    // True does not mean that a will was loaded: the 404 comes back as an error text, and the user
    // sees it in the box.
    EXPECT_TRUE(engine().onlineImport().FetchWillData("4040"));
    EXPECT_EQ(ui().shown.back().prompt, "Error: no such will");
}

}  // namespace
}  // namespace torvaline
