// Answers posted in turn by several browser sessions of one engine: the rebuild after each
// takes the steps that the session's own earlier walks settled, and every page and question
// table comes out as an engine that walks every step makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "questionnaire/flow/question_flow.h"
#include "session/files/session_state.h"
#include "webservice/host/console/service_launch.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

// One engine serving the sample, with its queue and host.
struct ServedEngine {
    // The pointers own nothing: the fixture keeps the engine, queue and host, and must outlive the
    // uses of this struct.
    Engine* engine = nullptr;
    EmbeddedMessageQueue* queue = nullptr;
    ServiceHost* host = nullptr;
    // A session's place in this list is its number: page() writes that number in place of the id,
    // so both engines must open their sessions in the same order.
    std::vector<std::string> ids;

    // Sends one request with an empty label, has the host serve it in the calling thread, and
    // takes the reply by its label. The reply is therefore looked for with no wait, and an empty
    // string stands for no reply.
    std::string ask(const std::string& label, const std::string& body) {
        EXPECT_TRUE(queue->Send(host->ServiceQueuePath(), "", body));
        std::string text;
        host->DispatchServiceRequest({}, text);
        const auto reply = queue->ReceiveByLabel(host->ServiceQueuePath(), label, 0);
        return reply ? reply->body : std::string();
    }
    // The reply with the session ids replaced by their session's number, so that the two
    // engines' pages compare.
    std::string page(const std::string& reply) const {
        std::string text = reply;
        // Each id is sought through the whole text. The search goes on from the place just
        // replaced, where the id no longer stands, so the loop ends.
        for (std::size_t k = 0; k < ids.size(); ++k)
            for (std::size_t at = text.find(ids[k]); at != std::string::npos; at = text.find(ids[k], at))
                text.replace(at, ids[k].size(), "<session " + std::to_string(k) + ">");
        return text;
    }
};

class PostedWalkTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The reference engine on a copy of the same home, made before either serves.
        fs::copy(home(), referenceHome_.path() / "home", fs::copy_options::recursive);
        // The reference has its own home, config folder, clock, queue and host, so that nothing it
        // writes can reach the engine under test.
        EngineOptions options;
        options.home = referenceHome_.path() / "home";
        options.configFolder = referenceHome_.path() / "config";
        options.clock = &referenceClock_;
        reference_ = std::make_unique<Engine>(options);
        testing::UseProduct(*reference_, "zz", "wq");
        reference_->kbTables().InitProductTables();
        reference_->catalogue().LoadProductTable();
        referenceClock_.set({2026, 6, 15, 10, 0, 0, 0});
        // Steps is switched off on the reference alone, which is what makes it the engine that
        // walks every step. With it off on both, or on on both, equal pages would prove nothing
        // about the steps taken.
        reference_->flow().Steps.Enabled = false;
        std::string error;
        for (Engine* e : {&engine(), reference_.get()})
            ASSERT_TRUE(ApplyServiceLaunch(*e, {"zz", "wq", "uvra", ""}, error)) << error;
        // The two ServedEngine records are filled only after both hosts exist, because they hold
        // plain pointers to them.
        start();
        referenceHost_ =
            std::make_unique<ServiceHost>(*reference_, referenceQueue_, ServiceLaunch{"zz", "wq", "uvra", ""});
        referenceHost_->console().Load();
        served_ = {&engine(), &queue, &host(), {}};
        referenceServed_ = {reference_.get(), &referenceQueue_, referenceHost_.get(), {}};
    }

    // The same request of session k on both engines; the pages must be the same.
    std::string both(int k, const std::string& request, const std::string& where) {
        // The two engines draw different ids for the same session number, so each request is put
        // together with that engine's own id.
        const std::string& id = served_.ids[static_cast<std::size_t>(k)];
        const std::string& referenceId = referenceServed_.ids[static_cast<std::size_t>(k)];
        const std::string page = served_.page(served_.ask(id, id + request));
        const std::string expected = referenceServed_.page(referenceServed_.ask(referenceId, referenceId + request));
        EXPECT_EQ(page, expected) << where;
        // Equal pages alone could hide a difference in questions that the page doesn't show, so
        // the whole tables and the question count are compared as well. The engines must both have
        // just served session k for this to mean anything.
        EXPECT_TRUE(engine().flow().QuestionEntries == reference_->flow().QuestionEntries) << where << ": entries";
        EXPECT_TRUE(engine().flow().QuestionExtras == reference_->flow().QuestionExtras) << where << ": extras";
        EXPECT_EQ(engine().session().QuestionCount, reference_->session().QuestionCount) << where;
        // The counter as it stands after this request replaces the session's earlier figure; it is
        // not added to it.
        taken_[k] = engine().flow().Steps.StepsTaken;
        return page;
    }
    // Opens the sessions on both engines first, as both() needs the ids of each, and then asks for
    // the frame set and the first page of every session in turn.
    void startSessions(int count) {
        for (ServedEngine* e : {&served_, &referenceServed_}) {
            for (int k = 0; k < count; ++k) {
                // The number starts at 100000000 to keep its nine digits, so a nonce has 14
                // characters, as a session id has: session 2 gets "NONCE100000002".
                const std::string nonce = "NONCE" + std::to_string(100000000 + k);
                const std::string started = e->ask(nonce, nonce + ",,RS=wq|IN||XS");
                // The loader page carries the new id straight after "WQXX", and the 14 characters
                // from there are the id.
                const std::size_t at = started.find("WQXX");
                ASSERT_NE(at, std::string::npos) << started.substr(0, 200);
                e->ids.push_back(started.substr(at + 4, 14));
            }
        }
        for (int k = 0; k < count; ++k) {
            both(k, "|IN||XX,1024,768,IERS=wq", "frame set");
            both(k, "|IN||NWRS=wq", "first page");
        }
    }
    // Adds up the figure last noted for each session, so a session that was served last without a
    // settled step adds nothing.
    std::uint64_t stepsTaken() const {
        std::uint64_t all = 0;
        for (const auto& [session, taken] : taken_) all += taken;
        return all;
    }

    ServedEngine served_, referenceServed_;

private:
    // Members are destroyed from the last to the first, so the reference host goes before the
    // queue and engine it uses, and the engine before its clock and folder.
    testing::TempFolder referenceHome_;
    ManualClock referenceClock_;
    std::unique_ptr<Engine> reference_;
    EmbeddedMessageQueue referenceQueue_;
    std::unique_ptr<ServiceHost> referenceHost_;
    std::map<int, std::uint64_t> taken_;
};

// The first page number of a page ("var CQuest=" and the number).
int pageStart(const std::string& page) {
    // The number begins 11 characters on, the length of "var CQuest=". A page without the mark
    // counts as starting at question 1.
    const std::size_t at = page.find("var CQuest=");
    return at == std::string::npos ? 1 : static_cast<int>(Val(page.substr(at + 11, 6)));
}

TEST_F(PostedWalkTest, PostedAnswersOfSessionsInTurnGiveThePagesAWalkOfEveryStepGives) {
    constexpr int sessions = 4;
    startSessions(sessions);
    // The fixed seed repeats the same run, so a failing step named in the message can be reached
    // again.
    std::mt19937 random(96);
    std::map<int, int> starts;
    for (int k = 0; k < sessions; ++k) starts[k] = 1;
    // NA stands three times among the six, so about half of the steps post answers without a page
    // step. CL posts nothing.
    const char* const commands[] = {"NA", "NA", "NA", "NQ", "PQ", "CL"};
    for (int step = 1; step <= 120; ++step) {
        const int k = static_cast<int>(random() % sessions);
        const std::string command = commands[random() % std::size(commands)];
        std::string posted;
        if (command != "CL") {
            // The post names the first question of the page this session saw last, and the places
            // after it count within that page. One answer on a page starting at 5 reads
            // "|Quest=5||03:B".
            posted = "|Quest=" + std::to_string(starts[k]) + "|";
            const int answers = 1 + static_cast<int>(random() % 3);
            for (int a = 0; a < answers; ++a) {
                // Places are drawn from 1 to 6 without regard to the questions that stand there,
                // and may repeat in one post. Names, dates and letters thus also reach questions
                // of another kind, and both engines must treat them alike.
                const int place = 1 + static_cast<int>(random() % 6);
                // Kind 0 is a name holding the step number, kind 1 a date from 10/06/1940 to
                // 27/06/1989, and kinds 2 and 3 a letter from A to C.
                const int kind = static_cast<int>(random() % 4);
                const std::string value = kind == 0   ? ">*Client " + std::to_string(step)
                                          : kind == 1 ? ">*" + std::to_string(10 + random() % 18) + "/06/19" +
                                                            std::to_string(40 + random() % 50)
                                                      : std::string(1, static_cast<char>('A' + random() % 3));
                posted += "|" + Format(place, "00") + ":" + value;
            }
        }
        const std::string where = "step " + std::to_string(step) + ": session " + std::to_string(k) + " " + command;
        const std::string page = both(k, "|IN||" + command + posted + "|RS=wq", where);
        // After a first difference the later pages would differ as a result of it, so the run
        // stops there.
        if (::testing::Test::HasFailure()) break;
        starts[k] = pageStart(page);
    }
    // The rebuilds took settled steps of their sessions: the comparison covered that path.
    EXPECT_GT(stepsTaken(), 0u);
}

}  // namespace
}  // namespace torvaline
