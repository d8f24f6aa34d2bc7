// The page a session asks for again is sent without being built while nothing it was made
// of changed, byte for byte the page a build gives; after any change (an answer from another
// tab, another session served, a knowledge base built again, a profile edited, the
// console's upkeep, another scroll position) the page sent is the one built from the change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "support/sample_rebuild.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/service_host.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline::testing {
namespace {

class KeptPagesTest : public WebSessionTest {
protected:
    KeptPages& kept() { return host().keptPages; }
    // The page of `id` as a build gives it, whatever is kept.
    std::string built(const std::string& id, const std::string& command = "CL", const std::string& text = {}) {
        kept().Enabled = false;
        post(id, command, text);
        dispatch();
        kept().Enabled = true;
        return reply(id);
    }
    // Writes an answer through the store, as a script would, outside any request.
    void store(std::string name, std::string value) {
        std::string option = "ANY";
        engine().store().AccessStore(name, value, option);
    }
    std::string page(const std::string& id, const std::string& command = "CL", const std::string& text = {}) {
        post(id, command, text);
        dispatch();
        return reply(id);
    }
};

TEST_F(KeptPagesTest, APageAskedForAgainIsSentWithoutABuildAndIsTheBuiltOne) {
    const std::string first = page(id_);
    const std::uint64_t builds = kept().Built;
    const std::string again = page(id_);
    const std::string third = page(id_);
    EXPECT_EQ(kept().Built, builds) << "the page asked for again is not built";
    EXPECT_GE(kept().Found, 2U);
    EXPECT_EQ(again, first);
    EXPECT_EQ(third, built(id_));
    EXPECT_NE(again.find("var CQuest="), std::string::npos);
    EXPECT_TRUE(host().serviceNotes.empty());
}

// Each change, made after the session's page was kept, is followed by the page built from it.
struct Change {
    const char* name;
    std::function<void()> make;
};

TEST_F(KeptPagesTest, APageAfterAChangeIsTheOneBuiltFromTheChange) {
    const std::vector<Change> changes = {
        {"an answer posted from another tab",
         [this] {
             post(id_, "NA", quest() + "|01:B");
             dispatch();
             reply(id_);
         }},
        {"an answer stored outside a request", [this] { store("ANSIN12", ">*Alice Kept"); }},
        {"the profile's colours edited",
         [this] {
             engine().service().Settings.Current().values[static_cast<std::size_t>(ProfileKey::QBackColour)] =
                 "#123456";
         }},
        {"the console's upkeep", [this] { host().ForgetWrittenSession(); }},
        {"a script run by the service", [this] { host().RunServiceScript("PSTART"); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const std::string before = page(id_);
        page(id_);
        const std::uint64_t sent = kept().Found;
        EXPECT_EQ(page(id_), before);
        EXPECT_GT(kept().Found, sent) << "kept before the change";
        change.make();
        const std::string after = page(id_);
        EXPECT_EQ(after, built(id_));
    }
    EXPECT_NE(page(id_).find("#123456"), std::string::npos);
    EXPECT_EQ(kept().Differences, 0U);
}

TEST_F(KeptPagesTest, AnAnswerFromAnotherTabIsOnThePageAskedForNext) {
    const std::string before = page(id_);
    EXPECT_EQ(page(id_), before);
    // The first page's client name field.
    const std::string name = "Kept Tab Answer";
    post(id_, "NA", quest() + "|03:>*" + name);
    dispatch();
    reply(id_);
    const std::string after = page(id_);
    EXPECT_EQ(before.find(name), std::string::npos);
    EXPECT_NE(after.find(name), std::string::npos);
    EXPECT_EQ(after, built(id_));
}

TEST_F(KeptPagesTest, EachSessionIsSentItsOwnPageWhenSessionsTakeTurns) {
    const std::string a = id_;
    const std::string b = newSession("NONCE00000000B");
    page(b, "NW");
    page(b);
    store("ANSIN12", ">*Bob Kept");
    const std::string bPage = built(b);
    page(a);
    const std::string aPage = built(a);
    ASSERT_NE(aPage, bPage);
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(page(a), aPage);
        EXPECT_EQ(page(b), bPage);
    }
    EXPECT_GT(kept().Found, 0U);
    // An answer of B's leaves A's page A's and gives B its new one.
    post(b, "NA", "|Quest=" + std::to_string(engine().service().WebItemCount) + "||01:A");
    dispatch();
    reply(b);
    EXPECT_EQ(page(a), aPage);
    const std::string bAfter = page(b);
    EXPECT_EQ(bAfter, built(b));
    EXPECT_EQ(page(a), built(a));
}

TEST_F(KeptPagesTest, AKnowledgeBaseBuiltAgainOnDiskGivesThePageItsNewText) {
    const std::string before = page(id_);
    ASSERT_NE(before.find("Sex of the client?"), std::string::npos);
    EXPECT_EQ(page(id_), before);
    RebuildSampleData(engine(), home(), [](const std::string& file, std::string& text) {
        if (file == "zz.qst") text = Replace(text, "\"Sex of the client?\"", "\"Gender of the client?\"");
    });
    const std::string after = page(id_);
    EXPECT_NE(after.find("Gender of the client?"), std::string::npos);
    EXPECT_EQ(after, built(id_));
}

// A page is sent with its "§" turned into "$" and its image paths in lower case; sent again
// from what was kept, it is those same bytes, and after a change the new page is made ready
// afresh.
TEST_F(KeptPagesTest, AKeptPageGoesOutInTheFormItWasSentIn) {
    auto& profile = engine().service().Settings.Current().values;
    const auto setProfile = [&](const std::string& suffix, const std::string& colour) {
        profile[static_cast<std::size_t>(ProfileKey::Suffix)] = suffix;
        profile[static_cast<std::size_t>(ProfileKey::QBackColour)] = colour;
    };
    setProfile("UVRA",
               "#12\xA7"
               "456");
    const std::string first = page(id_);
    ASSERT_NE(host().PageHtml.find("img/UVRA_"), std::string::npos) << "the page is built with upper-case paths";
    EXPECT_NE(first.find("img/uvra_"), std::string::npos);
    EXPECT_EQ(first.find("img/UVRA_"), std::string::npos);
    EXPECT_NE(first.find("#12$456"), std::string::npos);
    const std::uint64_t found = kept().Found;
    EXPECT_EQ(page(id_), first);
    EXPECT_EQ(page(id_), first);
    EXPECT_EQ(kept().Found, found + 2);
    EXPECT_EQ(built(id_), first);
    setProfile("UVRA",
               "#65\xA7\xA7"
               "4");
    const std::string after = page(id_);
    EXPECT_NE(after.find("img/uvra_"), std::string::npos);
    EXPECT_EQ(after.find("img/UVRA_"), std::string::npos);
    EXPECT_NE(after.find("#65$$4"), std::string::npos);
    EXPECT_EQ(page(id_), after);
    EXPECT_EQ(after, built(id_));
    EXPECT_EQ(kept().Differences, 0U);
}

TEST_F(KeptPagesTest, AnotherScrollPositionOrProductIsAnotherPage) {
    page(id_);
    page(id_, "CL", "CS=0");
    const std::string scrolled = page(id_, "CL", "CS=120");
    EXPECT_EQ(scrolled, built(id_, "CL", "CS=120"));
    EXPECT_EQ(page(id_, "CL", "CS=240"), built(id_, "CL", "CS=240"));
    EXPECT_EQ(kept().Differences, 0U);
}

// A run of every kind of request over three sessions with the kept pages checked: each page
// sent again is built all the same and compared.
TEST_F(KeptPagesTest, KeptPagesAreTheBuiltOnesThroughAMixedRun) {
    kept().Verify = true;
    std::vector<std::string> ids = {id_, newSession("NONCE00000000B"), newSession("NONCE00000000C")};
    for (const std::string& id : ids) page(id, "NW");
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"CL", ""}, {"CL", ""}, {"NQ", ""}, {"CL", ""}, {"CL", ""}, {"PQ", ""}, {"CL", ""}, {"NA", "|03:>*Mixed"},
        {"CL", ""}, {"CL", ""}, {"EN", ""}, {"CL", ""}, {"TP", ""}, {"CL", ""}, {"CL", ""},
    };
    std::map<std::string, std::string> last;
    for (const std::string& id : ids) last[id] = page(id);
    for (const auto& [command, text] : steps)
        for (const std::string& id : ids) {
            // The answers go with the page the session was shown last.
            const std::string& shown = last[id];
            const auto at = shown.find("var CQuest=");
            const std::string quest =
                at == std::string::npos ? "1" : std::to_string(std::atoi(shown.c_str() + at + 11));
            const bool posts = command == "NA" || command == "NQ" || command == "PQ";
            last[id] = page(id, command, posts ? "|Quest=" + quest + "|" + text : text);
        }
    EXPECT_GT(kept().Found, 0U);
    EXPECT_EQ(kept().Differences, 0U);
}

}  // namespace
}  // namespace torvaline::testing
