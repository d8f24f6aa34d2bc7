/*
 * Runs requests through the whole dispatcher, from the queued message to the reply page, and
 * checks the state left in the engine, the slots and the session files. One engine serves all
 * sessions, so the host must bring in the right session's answers and page before each command,
 * and clear them when a session ends. Tests therefore read the store or the engine's fields
 * straight after a dispatch, while the session they mean is current. The later fixtures add whole
 * interviews and a queue that looks at the session file as a reply goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "document/editing/document_editing.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/data/message_queue.h"
#include "questionnaire/flow/question_table.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_session.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline {
namespace {

// Reads the bytes as they are; a file that can't be opened gives an empty string, so a search in
// it fails the test that asks.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host is started before each test, so the test bodies begin with a running service and no
// session of their own.
class RequestDispatcherTest : public testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start();
    }
    // Works on the answers of the session the engine holds at that moment. "LOOK" reads the value;
    // another text in its place is stored.
    std::string store(std::string name, std::string op) {
        std::string option = "ANY";
        return engine().store().AccessStore(name, op, option);
    }
    // Serves the shell's message in hosted mode, where nothing goes to a queue.
    void serve(const std::string& message) {
        // The flag stays set after the call, so a test that goes back to queued replies must clear
        // it itself.
        host().HostedModeFlag = true;
        std::string text;
        host().DispatchServiceRequest(message, text);
    }
};

TEST_F(RequestDispatcherTest, RequestTextsSplitIntoProductScrollTargetAndPosted) {
    struct Case {
        std::string command, text, target, posted;
        int scroll;
    };
    // The scroll place is taken out of the posted text: "CS=120" becomes 120. PW and JT drop the
    // 14 characters after the name, so "SCRIPT01234567890123" leaves "SCRIPT"; JX stops at the
    // dash, and JV keeps two characters.
    const Case cases[] = {
        {"CL", "|RS=wq", "", "|RS=wq", 0},
        {"CL", "RS=wqnext", "next", "", 0},
        {"CL", "abc|01:>*Smith|CS=120RS=wq", "abc", "|01:>*Smith|", 120},
        {"PW", "SCRIPT01234567890123", "SCRIPT", "", 0},
        {"PW", "SCRIPT01234567890123|x", "SCRIPT", "|x", 0},
        {"JT", "Section01234567890123|x", "Section", "|x", 0},
        {"JX", "GT12-rest|p", "GT12", "|p", 0},
        {"JX", "15|p", "15", "|p", 0},
        {"JV", "ANSIN|p", "AN", "|p", 0},
        {"CL", "target", "target", "", 0},
        {"CL", "xyRS=zz", "xy", "", 0},  // an unknown product leaves row 1
    };
    const std::string id = newSession();
    for (const Case& c : cases) {
        post(id, c.command, c.text);
        dispatch();
        // The reply is taken off the queue though its text isn't needed, so that none is left for
        // the next case.
        reply(id);
        EXPECT_EQ(host().RequestTarget, c.target) << c.command << c.text;
        EXPECT_EQ(host().PostedText, c.posted) << c.command << c.text;
        EXPECT_EQ(host().ClientScrollPosition, c.scroll) << c.command << c.text;
        EXPECT_EQ(host().PageProductCode, "wq") << c.command << c.text;
    }
}

TEST_F(RequestDispatcherTest, TheSampleGroupsPlaceTheClientsQuestionsOnOnePage) {
    // The first list holds eleven codes and CL17 is the tenth, which gives the strip Q10 and the
    // last question 11 checked below.
    EXPECT_EQ(engine().service().Groups.List(1), "+CL11+CL1T+CL12+CL13+CL14+CL15+CL16+CL16T+CL16P+CL17+CL18+");
    EXPECT_EQ(engine().service().Groups.List(9), "+SG80+SG81+SG82+");
    EXPECT_GE(engine().service().Groups.Count(), 10) << "every page group of the sample is read";
    const std::string id = newSession();
    EXPECT_TRUE(ui().shown.empty()) << "the start-up and new-session scripts run quietly";
    post(id, "CL");
    dispatch();
    const std::string page = reply(id);
    EXPECT_NE(page.find("Sex of the client?"), std::string::npos) << page;
    EXPECT_NE(page.find("id=Q10 name=Q10"), std::string::npos) << "CL17 stands on the tenth strip";
    EXPECT_EQ(page.find("Marital status of the client?"), std::string::npos) << "MS24 opens the next page";
    EXPECT_EQ(engine().service().PageLastQuestion, 11);
}

TEST_F(RequestDispatcherTest, AGarbledEnvelopeIsPassedOverAndTheNextServed) {
    const std::string id = newSession();
    // One dispatch must get past both broken messages, the first without bars and the second with
    // nothing after "IN|", and still serve the request behind them.
    EXPECT_TRUE(queue.Send(path(), "", "no bars at all"));
    EXPECT_TRUE(queue.Send(path(), "", id + "|IN|"));
    post(id, "CL");
    dispatch();
    EXPECT_NE(reply(id).find("var CQuest="), std::string::npos);
    EXPECT_EQ(host().slots[1].id, id);
}

TEST_F(RequestDispatcherTest, AnEmptyQueueChangesNothing) {
    // The count is noted first because starting the service may already have painted the console.
    const int repaints = host().console().repaints;
    dispatch();
    EXPECT_EQ(host().console().repaints, repaints);
    EXPECT_EQ(host().console().stats.totalHits, 0);
    EXPECT_FALSE(host().lastReply);
}

TEST_F(RequestDispatcherTest, EveryCommandIsBuiltAndAnUnknownOneShowsTheCurrentPage) {
    const std::string id = newSession();
    post(id, "ZZ");
    dispatch();
    EXPECT_NE(reply(id).find("var CQuest=1;"), std::string::npos);
}

TEST_F(RequestDispatcherTest, LeavingWithoutSavingEndsTheSessionInItsSlot) {
    // Six slots are filled by hand so that the new session gets slot 7, and the console line must
    // then name 07.
    for (int slot = 1; slot <= 6; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "1" + std::string(12, 'C') + std::to_string(slot);
    const std::string id = newSession();
    ASSERT_EQ(host().currentSlot, 7);
    post(id, "CL");
    dispatch();
    reply(id);
    // The path is worked out while the session is still current, since it is made from the
    // engine's session state. The file is asserted to exist first; otherwise its absence after QN
    // would prove nothing.
    const auto file = engine().paths().toHost(SessionFileName(engine().session(), id));
    ASSERT_TRUE(std::filesystem::exists(file));
    post(id, "QN");
    dispatch();
    EXPECT_NE(reply(id).find("Exit with No Save"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(host().slots[7].id.empty());
    // Slot 0 means that no session is current.
    EXPECT_EQ(host().currentSlot, 0);
    EXPECT_EQ(host().console().led[2], "USER:07:DISCONNECTED!   ");
}

TEST_F(RequestDispatcherTest, AFailingHandlerAnswersAnErrorPageAndTheSessionGoesOn) {
    // Without this setting the failures would not be looked for in EventLog.txt further down.
    engine().service().Settings.values.eventLog = true;
    const std::string id = newSession();
    store("ANSIN12", ">*Alice");
    // QN is tried as well as CL because it ends the session when it succeeds; when it fails, the
    // slot must not be given up.
    for (const std::string command : {"CL", "QN"}) {
        // The hook throws only for the command under test. It refers to the loop's variable, so it
        // must be replaced in each round and cleared after the loop, before another request is
        // dispatched.
        host().BeforeCommand = [&](const std::string& running) {
            if (running == command) throw std::runtime_error("the handler broke");
        };
        post(id, command);
        dispatch();
        const std::string page = reply(id);
        EXPECT_NE(page.find("The service could not complete this request"), std::string::npos) << command << page;
        EXPECT_EQ(host().serviceNotes.back(), "failed: " + command + ": the handler broke");
        EXPECT_EQ(host().slots[1].id, id) << command << ": the slot stays the session's";
        EXPECT_EQ(host().currentSlot, 1);
    }
    const std::string log = readText(engine().paths().homeFolder() / "EventLog.txt");
    EXPECT_NE(log.find("Client Request Failed : CL"), std::string::npos) << log;
    EXPECT_NE(log.find("Client Request Failed : QN"), std::string::npos);

    host().BeforeCommand = nullptr;
    post(id, "CL");
    dispatch();
    EXPECT_NE(reply(id).find("var CQuest=1;"), std::string::npos) << "the next request is served as usual";
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Alice") << "the answers survive the failure";
    EXPECT_TRUE(std::filesystem::exists(engine().paths().toHost(SessionFileName(engine().session(), id))));
}

TEST_F(RequestDispatcherTest, LeavingClearsWhatTheEndedSessionLeftBehind) {
    const std::string id = newSession();
    // These fields belong to the engine and not to one session, so a value left here would be met
    // by the next session served. Each is set to something other than its cleared value, so that
    // the checks show QN resetting it. WebSessionFlag exists twice, in the script settings and in
    // the service, and both must be cleared.
    engine().scripts().Settings.SaveAsRequired = 1;
    engine().scripts().Settings.WebSessionFlag = 1;
    engine().service().WebSessionFlag = 1;
    engine().scripts().ScriptName = "PSTART";
    engine().scripts().ScriptResumePosition = 40;
    engine().sessions().ClientReference = "C-17";
    post(id, "QN");
    dispatch();
    reply(id);
    EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 0);
    EXPECT_EQ(engine().scripts().Settings.WebSessionFlag, 0);
    EXPECT_EQ(engine().service().WebSessionFlag, 0);
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(engine().scripts().ScriptResumePosition, 0);
    EXPECT_EQ(engine().sessions().ClientReference, "");
}

TEST_F(RequestDispatcherTest, ANewSessionStartsWithoutTheOptionLettersOfTheOneBefore) {
    // The letters are set by hand twice, because the start of a session and the leaving of one are
    // separate paths, and each must clear them.
    engine().editing().OptionLetters = "ED";
    newSession();
    EXPECT_EQ(engine().editing().OptionLetters, "");
    engine().editing().OptionLetters = "D";
    post(host().slots[1].id, "QN");
    dispatch();
    EXPECT_EQ(engine().editing().OptionLetters, "") << "leaving clears them too";
}

TEST_F(RequestDispatcherTest, ReplyIdsAndTheDollarSign) {
    // A new session has no id to be answered under, so its first reply goes under the nonce, which
    // also opens the reply's text.
    postNewSession("NONCE000000002");
    dispatch();
    const std::string loader = reply("NONCE000000002");
    const std::string id = host().slots[1].id;
    EXPECT_EQ(loader.substr(0, 14), "NONCE000000002");
    EXPECT_NE(loader.find(id), std::string::npos) << "the loader page names the new session";
    serve("CL");
    EXPECT_EQ(host().ShellPageText.find('$'), std::string::npos);
    // Back to queued replies: with hosted mode still on, the message sent next would not reach the
    // queue.
    host().HostedModeFlag = false;
    // The byte above 127 must arrive unchanged, and the body is the id, OUT, the stamp and the
    // text, joined by bars.
    host().SendReplyMessage(id, "s", "%PDF\xA7", false);
    EXPECT_EQ(reply(id), id + "|OUT|s|%PDF\xA7");
}

// The store shows only the current session's answers, so after B is opened Alice's name must not
// be found. A CL from either session is enough to bring its own answers back.
TEST_F(RequestDispatcherTest, SessionsSwitchKeepingTheirAnswers) {
    const std::string a = newSession("NONCE00000000A");
    store("ANSIN12", ">*Alice");
    const std::string b = newSession("NONCE00000000B");
    EXPECT_NE(a, b);
    EXPECT_NE(store("ANSIN12", "LOOK"), ">*Alice");
    store("ANSIN12", ">*Bob");
    post(a, "CL");
    dispatch();
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Alice");
    post(b, "CL");
    dispatch();
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Bob");
}

// The first question of the page a reply shows.
int pageStart(const std::string& page) {
    // Gives 0 for a page without the mark. That is below every question number, so the comparisons
    // with a page's start fail instead of passing by chance.
    const auto at = page.find("var CQuest=");
    return at == std::string::npos ? 0 : std::atoi(page.c_str() + at + 11);
}

// A and B both answer their first page and move on before A posts again. Had the host kept one
// page place for all sessions, A's second Next would be judged by B's page and its answer stored
// against the wrong question.
TEST_F(RequestDispatcherTest, EachSessionStepsItsOwnPagesWhileOthersAreServed) {
    // Finds the place of a question on the current page by its code, or 0 if it isn't there. It
    // moves the engine's CurrentQuestion, which the table lookup reads, so it must run while the
    // wanted session is current and its page is built.
    auto placeOf = [&](const std::string& label) {
        const auto& service = engine().service();
        // WebItemCount is the first question of the page here. On a page starting at 1, CL12 is
        // question 3 and so has place 3.
        for (int q = service.WebItemCount; q <= service.PageLastQuestion; ++q) {
            engine().session().CurrentQuestion = q;
            if (Trim(AccessQuestionTable(engine(), 1, {})) == label) return q - service.WebItemCount + 1;
        }
        return 0;
    };
    // Opens a session and asks for its first page, which the later posts name as "Quest=1".
    auto open = [&](const std::string& nonce) {
        const std::string id = newSession(nonce);
        post(id, "NW");
        dispatch();
        EXPECT_EQ(pageStart(reply(id)), 1);
        return id;
    };
    const std::string a = open("NONCE00000000A");
    const int names = placeOf("CL12");
    ASSERT_GT(names, 0);
    // With CL12 at place 3 this posts "|Quest=1||03:>*Alice Smith".
    post(a, "NQ", "|Quest=1||" + Format(names, "00") + ":>*Alice Smith");
    dispatch();
    const int second = pageStart(reply(a));
    ASSERT_GT(second, 1) << "A's first page leads on";
    // B opens and answers its own first page between two of A's requests.
    const std::string b = open("NONCE00000000B");
    post(b, "NQ", "|Quest=1||" + Format(names, "00") + ":>*Bob Jones");
    dispatch();
    EXPECT_EQ(pageStart(reply(b)), second);
    // The place counts from the page named in "Quest", so 01 is the first question of A's second
    // page, the marital status.
    post(a, "NQ", "|Quest=" + std::to_string(second) + "||01:B");
    dispatch();
    EXPECT_GT(pageStart(reply(a)), second) << "A's Next is not taken for B's page";
    EXPECT_EQ(store("ANSIN24", "LOOK"), "B") << "A's marital status is kept";
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Alice Smith");
    // Back from the second page without an answer: B's own name must still be stored, and A's
    // marital status must not show among B's answers.
    post(b, "PQ", "|Quest=" + std::to_string(second) + "|");
    dispatch();
    EXPECT_EQ(pageStart(reply(b)), 1);
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Bob Jones");
    EXPECT_NE(store("ANSIN24", "LOOK"), "B");
}

TEST_F(RequestDispatcherTest, AnAnswerTooLongForItsFieldIsToldOnThePage) {
    const std::string id = newSession();
    post(id, "NW");
    dispatch();
    reply(id);
    int names = 0;
    // Looks for the name's place as the test of stepping sessions does, going on until it is found
    // or the page ends.
    for (int q = engine().service().WebItemCount; q <= engine().service().PageLastQuestion && names == 0; ++q) {
        engine().session().CurrentQuestion = q;
        if (Trim(AccessQuestionTable(engine(), 1, {})) == "CL12") names = q - engine().service().WebItemCount + 1;
    }
    ASSERT_GT(names, 0);
    // 61 characters are one more than the field's limit of 60, which the alert names.
    post(id, "NQ", "|Quest=1||" + Format(names, "00") + ":" + std::string(61, 'x'));
    dispatch();
    const std::string page = reply(id);
    EXPECT_NE(page.find("alert(\"An answer was longer than its field allows (60 characters) and was not kept."),
              std::string::npos);
    EXPECT_NE(store("ANSIN12", "LOOK"), ">*" + std::string(61, 'x'));
}

TEST_F(RequestDispatcherTest, AnUnknownIdOfTheNoticeProductsIsToldItWasDisconnected) {
    // The notice page's name begins with the company code and the product, so both are set before
    // the request: "b1" and "sw" give "b1sw_".
    engine().session().CompanyCode = "b1";
    host().PageProductCode = "sw";
    const std::string id = "1BCDEFGHIJKLMN";
    post(id, "NQ", "|Quest=5|");
    dispatch();
    const std::string page = reply(id);
    EXPECT_NE(page.find("b1sw_diconnected_popup.htm"), std::string::npos) << page.substr(0, 400);
    // Here the unknown id does get a slot, unlike an unknown id of the other products, which is
    // only told that its session expired.
    EXPECT_EQ(host().slots[static_cast<std::size_t>(host().currentSlot)].id, id);
    EXPECT_FALSE(host().DisconnectedNoticeFlag) << "the notice is shown once";
}

TEST_F(RequestDispatcherTest, ANewSessionHasItsFileFromTheStart) {
    const std::string id = newSession();
    // No page has been asked for yet, so the file must come from the start of the session itself.
    EXPECT_TRUE(std::filesystem::exists(engine().paths().toHost(SessionFileName(engine().session(), id))));
}

TEST_F(RequestDispatcherTest, StarsInANewIdBecomeTheSlotNumber) {
    // Four slots are taken, so the new id goes to slot 5, and its three stars become "005".
    for (int slot = 1; slot <= 4; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "1" + std::string(12, 'D') + std::to_string(slot);
    // The id is put straight into the transport and the slot is claimed by a direct call, so no
    // message passes through the queue.
    host().transport.sessionId = "4BCD***HIJKLMN";
    ASSERT_TRUE(host().ActivateServiceUser("NW"));
    EXPECT_EQ(host().slots[5].id, "4BCD005HIJKLMN");
}

TEST_F(RequestDispatcherTest, OnlyTheRestartKeyStopsTheService) {
    // The session is opened first because DZ is also sent under its id, where it must act like an
    // unknown command and show the page.
    const std::string id = newSession();
    const std::string key = ReadOwnerOnlySecret(engine(), engine().service().Settings.values.restartKeyFile);
    ASSERT_EQ(key.size(), 48U) << "the first start makes the key";
    // The mode is compared as a whole, so a right given to the group or to others fails the test
    // as much as one missing from the owner.
    const auto mode = std::filesystem::status(engine().paths().toHost("restart.key")).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The three texts carry no key, a key field of full length, and a key field with nothing in
    // it. Each is sent without an id, under the restart id, and under a live session's id.
    for (const std::string& refused :
         {std::string(), std::string("|Key=") + std::string(48, '0'), std::string("|Key=")}) {
        post("", "DZ", refused);
        dispatch();
        post(RestartRequestId, "DZ", refused + ",,RS=wq");
        dispatch();
        EXPECT_NE(reply(RestartRequestId), "") << "an unknown id gets the expired page";
        post(id, "DZ", refused);
        dispatch();
        EXPECT_NE(reply(id).find("var CQuest="), std::string::npos) << "a session's DZ shows its page";
        // Checked in each round, so that the message names the text that stopped the service.
        EXPECT_FALSE(host().stopRequested) << refused;
    }
    // Only this post has both the restart id and the key from the file. It must raise the host's
    // stop flag and the engine's request to end.
    post(RestartRequestId, "DZ", "|Key=" + key + ",,RS=wq");
    dispatch();
    EXPECT_TRUE(host().stopRequested);
    EXPECT_TRUE(engine().endRequested());
}

// The text fields of a page by their place ("Q" nn "I"), as the page's script posts them.
std::vector<int> textPlaces(const std::string& page) {
    // "name=Q" has six characters and the place two digits, so the type letter stands eight
    // characters on: "name=Q03I " gives 3. The space after the "I" keeps out longer names that
    // begin the same way.
    std::vector<int> places;
    for (std::size_t at = page.find("name=Q"); at != std::string::npos; at = page.find("name=Q", at + 1))
        if (page.compare(at + 8, 2, "I ") == 0) places.push_back(std::atoi(page.c_str() + at + 6));
    return places;
}

// Sessions of the sample's pages as the service launched for them shows them.
class ServedSessionsTest : public testing::WebSessionTest {
protected:
    // Brings a new session to its first page; that reply is taken and dropped, so the next one
    // read belongs to the next request.
    std::string open(const std::string& nonce) {
        const std::string id = newSession(nonce);
        post(id, "NW");
        dispatch();
        reply(id);
        return id;
    }
    // One request and its reply. A dispatch serves one request, so nothing else may be waiting in
    // the queue.
    std::string send(const std::string& id, const std::string& command, const std::string& text = {}) {
        post(id, command, text);
        dispatch();
        return reply(id);
    }
};

// The second offered letter of each choice place of a page ("Q" nn, type radio): "Yes" of
// the sample's yes-or-no questions.
std::vector<std::pair<int, char>> choicePlaces(const std::string& page) {
    // Relies on the buttons of one place following each other on the page.
    std::vector<std::pair<int, char>> places;
    const std::string mark = "type=\"radio\" id=Q";
    for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
        const int place = std::atoi(page.c_str() + at + mark.size());
        // The value is written without quotes, so the letter stands right after the six characters
        // of "value=".
        const std::size_t value = page.find("value=", at);
        // The first letter of a place is kept, and only an "A" is replaced by the next one. The
        // offers A, B, C end as B, since B is no longer an "A" when C comes; a place that starts
        // with B keeps it.
        if (places.empty() || places.back().first != place)
            places.emplace_back(place, page[value + 6]);
        else if (places.back().second == 'A')
            places.back().second = page[value + 6];
    }
    return places;
}

TEST_F(ServedSessionsTest, AnotherSessionsRequestLeavesThePageANextIsJudgedBy) {
    // A's command rebuilds A's questions; B's answers posted next are B's page's, all kept.
    const char* const commands[] = {"PF", "EN", "TP", "NQ", "F2", "NO", "NA"};
    int round = 0;
    for (const char* command : commands) {
        ++round;
        // The round number keeps the nonces of all rounds apart. With seven commands it is one
        // digit, so each nonce has 14 characters.
        const std::string a = open("NONCE0000000" + std::to_string(round) + "A");
        const std::string b = open("NONCE0000000" + std::to_string(round) + "B");
        // B married, with each choice after answered by its second letter: B's questions run
        // on past the end of A's.
        std::string page = send(b, "NQ", "|Quest=1|");
        page = send(b, "NQ", "|Quest=" + std::to_string(pageStart(page)) + "||01:B");
        int witnesses = 0;  // the last page with text fields: the witnesses
        // The limit of 40 steps ends the walk should the pages never settle. Normally it ends when
        // Next gives back the very same page, which is then the last.
        for (int step = 0; step < 40; ++step) {
            // Overwritten on each page with at least two text fields, so the last such page is the
            // one remembered.
            if (textPlaces(page).size() >= 2) witnesses = pageStart(page);
            std::string answers;
            for (const auto& [place, letter] : choicePlaces(page))
                answers += "|" + Format(place, "00") + ":" + std::string(1, letter);
            // Each choice on the page is answered by the letter found for it, as in
            // "|Quest=12||01:B|02:B". The answers decide which questions follow, so they go along
            // with every Next.
            const std::string next = send(b, "NQ", "|Quest=" + std::to_string(pageStart(page)) + "|" + answers);
            if (pageStart(next) == pageStart(page) && next == page) break;
            page = next;
        }
        // OG takes the number of a question and shows its page, which brings B back to the page
        // noted on the way.
        page = send(b, "OG", "|" + std::to_string(witnesses));
        const int start = pageStart(page);
        const std::vector<int> places = textPlaces(page);
        ASSERT_GE(places.size(), 2U) << page;
        // A's request comes between B's page and B's answers, and leaves the engine with A's
        // questions, which are fewer than B's.
        send(a, command, "|Quest=1|");
        std::string answers = "|Quest=" + std::to_string(start) + "|";
        // Each answer holds its own place number, so an answer stored at the wrong place is
        // noticed, and not only one that is lost.
        for (const int place : places) answers += "|" + Format(place, "00") + ":>*Witness " + std::to_string(place);
        // NA keeps B on the same page, so the reply must start at the same question and show the
        // answers just posted.
        const std::string shown = send(b, "NA", answers);
        EXPECT_EQ(pageStart(shown), start) << command;
        for (const int place : places)
            EXPECT_NE(shown.find("value=\"Witness " + std::to_string(place) + "\""), std::string::npos)
                << "B's answer at place " << place << " after A's " << command;
    }
}

TEST_F(ServedSessionsTest, NewInterviewsSavedInOneSecondEachGetAFileOfTheirOwn) {
    // The clock stands still: every save of these sessions makes the same date reference.
    std::vector<std::string> names;
    // Each round starts a session of its own and saves it with F2. A name made from the date alone
    // would be the same three times, and a later save would replace an earlier one.
    for (const char* nonce : {"NONCE00000000A", "NONCE00000000B", "NONCE00000000C"}) {
        const std::string id = open(nonce);
        const std::string page = send(id, "F2", "|Quest=1||03:>*Client " + std::string(nonce));
        // Read right after F2, while the saved session is still the current one.
        names.push_back(engine().session().CurrentFileName);
        EXPECT_NE(page.find("The interview has been saved as &quot;" + names.back() + "&quot;"), std::string::npos)
            << nonce;
        const std::filesystem::path file = engine().paths().toHost(engine().session().SourcePath + names.back());
        // The name in the file tells whose interview it is, so a file overwritten by another
        // session would be found out as well as a missing one.
        EXPECT_NE(readText(file).find("Client " + std::string(nonce)), std::string::npos) << names.back();
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
}

// The test's queue, through which each reply goes: as a reply is sent, the replying
// session's file is read, as an engine that takes the session's next request would find it.
class ReplyWatchingQueue final : public MessageQueue {
public:
    // Keeps only a reference to the inner queue, which must outlive this one. Apart from Send, the
    // calls are passed on unchanged.
    ReplyWatchingQueue(MessageQueue& inner, std::function<void(const std::string&)> onReply)
        : inner_(inner), onReply_(std::move(onReply)) {}
    bool Create(const std::string& path) override { return inner_.Create(path); }
    bool Delete(const std::string& path) override { return inner_.Delete(path); }
    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    bool Send(const std::string& path, const std::string& label, const std::string& body) override {
        // The call is made before the message is handed on, so the watcher sees the disk as it is
        // when nobody can have read the reply. Requests have no label and are not reported.
        if (!label.empty()) onReply_(label);
        return inner_.Send(path, label, body);
    }
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int waitMillis) override {
        return inner_.Peek(path, position, waitMillis);
    }
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override {
        return inner_.Remove(path, message);
    }
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                               int waitMillis) override {
        return inner_.ReceiveByLabel(path, label, waitMillis);
    }
    bool WaitForMessage(const std::vector<std::string>& paths, int waitMillis) override {
        return inner_.WaitForMessage(paths, waitMillis);
    }
    bool SetField(const std::string& record, const std::string& field, const std::string& value,
                  bool onlyIfMissing) override {
        return inner_.SetField(record, field, value, onlyIfMissing);
    }
    std::map<std::string, std::string> Fields(const std::string& record) override { return inner_.Fields(record); }
    void DropField(const std::string& record, const std::string& field) override { inner_.DropField(record, field); }

private:
    MessageQueue& inner_;
    std::function<void(const std::string&)> onReply_;
};

// Builds its own host on the watching queue instead of using the fixture's, so that the replies
// pass through the watcher.
class ReplyOrderTest : public testing::HostTest {};

TEST_F(ReplyOrderTest, AnAnswerIsInTheSessionFileBeforeItsReplyGoes) {
    // Declared before the watcher, because the callback below uses the host, while the host can be
    // made only once the queue exists. The callback must not run until the pointer is set.
    std::unique_ptr<ServiceHost> served;
    std::string fileAtReply;
    ReplyWatchingQueue watching(queue, [&](const std::string& label) {
        // Under a session's replies the label is its id, which leads to its file. The text is
        // replaced at every reply, so at the end it is the file as it stood at the last one.
        fileAtReply = readText(engine().paths().toHost(served->SessionFilePath(label)));
    });
    served = std::make_unique<ServiceHost>(engine(), watching, ServiceLaunch{"zz", "wq", "uvra", ""});
    served->console().Load();
    const std::string path = served->ServiceQueuePath();
    // The request goes into the inner queue directly and only the host's own sends are watched.
    // Taking the reply off proves that the request was answered and clears the queue for the next.
    auto serve = [&](const std::string& label, const std::string& request) {
        ASSERT_TRUE(queue.Send(path, "", request));
        std::string text;
        served->DispatchServiceRequest({}, text);
        ASSERT_TRUE(queue.ReceiveByLabel(path, label, 0)) << request;
    };
    serve("NONCE000000001", "NONCE000000001,x,RS=wq|IN|10:00:00|XS");
    // The first reply went under the nonce; the id needed for the next requests is taken from the
    // slot the host has just filled.
    const std::string id = served->slots[static_cast<std::size_t>(served->currentSlot)].id;
    serve(id, id + "|IN|10:00:00|NW");
    // The client's full names, the third question of the first page.
    serve(id, id + "|IN|10:00:00|NA|Quest=1||03:>*Alice Acknowledged");
    // Reading the file after the dispatch would not show the order, since it could have been
    // written after the reply. The text caught during the send does.
    EXPECT_NE(fileAtReply.find("Alice Acknowledged"), std::string::npos)
        << "the answer the reply shows was on disk when it went";
}

}  // namespace
}  // namespace torvaline
