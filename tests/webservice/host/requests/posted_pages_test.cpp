// The pages a session is sent while answers are posted and pages stepped, byte for byte as
// recorded: each reply of a fixed run is compared, by its length and digest, with
// tests/fixtures/pages/posted_run.txt. A page that comes out otherwise is left beside the
// build's copy of the record as "posted_run_<n>.html.actual", and the whole run's lines as
// "posted_run.txt.actual", for review (and, for a change of the pages that is meant, to
// take the place of the record).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/system/file_replace.h"
#include "questionnaire/page/kept_strips.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline::testing {
namespace {

namespace fs = std::filesystem;

std::string digestOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int k = 15; k >= 0; --k, hash >>= 4) out[static_cast<std::size_t>(k)] = digits[hash & 15U];
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The page with each session's id, drawn at random, as a fixed word.
std::string withoutIds(std::string page, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        for (std::size_t at = page.find(id); !id.empty() && at != std::string::npos; at = page.find(id, at))
            page.replace(at, id.size(), "<session>");
    return page;
}

struct Step {
    const char* name;
    const char* command;
    const char* answers;  // posted after the page check
};

class PostedPagesTest : public WebSessionTest {};

TEST_F(PostedPagesTest, ARunOfPostsAndStepsSendsTheRecordedPages) {
    const std::vector<Step> run = {
        {"the first page", "CL", nullptr},  {"a name posted on it", "NA", "|03:>*Client Alpha"},
        {"the sex chosen", "NA", "|01:B"},  {"the same page asked for again", "CL", nullptr},
        {"the next page", "NQ", ""},        {"the page after", "NQ", ""},
        {"back one page", "PQ", ""},        {"the last page", "EN", ""},
        {"the first page again", "TP", ""}, {"the name changed", "NA", "|03:>*Client Beta"},
        {"the name emptied", "NA", "|03:"},
    };
    const fs::path record = fs::path(TORVALINE_FIXTURES_DIR) / "pages" / "posted_run.txt";
    std::string lines;
    std::vector<std::string> pages;
    for (const Step& step : run) {
        std::string page = show(step.command, step.answers ? quest() + step.answers : std::string());
        // The session's id is drawn at random: it stands as a fixed word in what is compared.
        for (std::size_t at = page.find(id_); at != std::string::npos; at = page.find(id_, at))
            page.replace(at, id_.size(), "<session>");
        ASSERT_NE(page.find("var CQuest="), std::string::npos) << step.name;
        lines += digestOf(page) + " " + std::to_string(page.size()) + " " + step.name + "\n";
        pages.push_back(std::move(page));
    }
    std::string recorded;
    EXPECT_TRUE(ReadWholeFile(record, recorded)) << record;
    if (lines == recorded) return;
    std::ofstream(record.string() + ".actual", std::ios::binary) << lines;
    const std::vector<std::string> expected = linesOf(recorded);
    const std::vector<std::string> sent = linesOf(lines);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string was = n < expected.size() ? expected[n] : std::string();
        if (sent[n] == was) continue;
        const fs::path actual = record.parent_path() / ("posted_run_" + std::to_string(n + 1) + ".html.actual");
        std::ofstream(actual, std::ios::binary) << pages[n];
        ADD_FAILURE() << run[n].name << ": recorded \"" << was << "\", sent \"" << sent[n] << "\" (" << actual.string()
                      << ")";
    }
}

// A random run of posted answers and page steps over two sessions taking turns in one engine
// gives every page the same with the pages and strips kept as with every page built: what is
// kept for one session is never sent to the other, and a kept page or strip is the built one.
class KeptAndBuiltRunsTest : public PostedPagesTest {
protected:
    struct Turn {
        std::size_t session;
        std::string command, answers;
    };
    // The pages a run of `turns` sends, on two sessions started for it.
    std::vector<std::string> pagesOf(const std::vector<Turn>& turns, bool keeping, const std::string& nonces) {
        host().keptPages.Enabled = keeping;
        engine().page().Kept().Enabled = keeping;
        const std::vector<std::string> ids = {newSession(nonces + "A"), newSession(nonces + "B")};
        std::vector<std::string> shownQuest(ids.size(), "1");
        std::vector<std::string> pages;
        for (const std::string& id : ids) {
            post(id, "NW");
            dispatch();
            reply(id);
        }
        for (const Turn& turn : turns) {
            const std::string& id = ids[turn.session];
            const bool posts = turn.command == "NA" || turn.command == "NQ" || turn.command == "PQ";
            // The answers go with the page the session was shown last.
            post(id, turn.command, posts ? "|Quest=" + shownQuest[turn.session] + "|" + turn.answers : std::string());
            dispatch();
            const std::string page = reply(id);
            const auto at = page.find("var CQuest=");
            if (at != std::string::npos) shownQuest[turn.session] = std::to_string(std::atoi(page.c_str() + at + 11));
            pages.push_back(withoutIds(page, ids));
        }
        return pages;
    }
};

TEST_F(KeptAndBuiltRunsTest, RandomPostsAndStepsOnTwoSessionsSendTheBuiltPages) {
    static const char* const commands[] = {"CL", "CL", "NA", "NA", "NA", "NQ", "PQ", "TP", "EN"};
    static const char* const answers[] = {"|03:>*Client Alpha",   "|03:>*Client Beta", "|03:", "|01:A", "|01:B",
                                          "|02:>*12 High Street", "|01:A|03:>*Both",   ""};
    const std::uint64_t found = host().keptPages.Found;
    for (const unsigned seed : {1U, 2U, 3U}) {
        std::mt19937 random(seed);
        std::vector<Turn> turns;
        for (int n = 0; n < 40; ++n) {
            const auto pick = [&](std::size_t count) {
                return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
            };
            const std::string command = commands[pick(std::size(commands))];
            turns.push_back({pick(2), command, command == "NA" ? answers[pick(std::size(answers))] : ""});
        }
        const std::string run = std::to_string(seed);
        const std::vector<std::string> kept = pagesOf(turns, true, "NONCEKEPT000" + run);
        const std::vector<std::string> built = pagesOf(turns, false, "NONCEBUILT00" + run);
        ASSERT_EQ(kept.size(), built.size());
        EXPECT_GT(std::set<std::string>(built.begin(), built.end()).size(), 4U) << "seed " << seed;
        for (std::size_t n = 0; n < kept.size(); ++n) {
            ASSERT_NE(built[n].find("var CQuest="), std::string::npos) << "seed " << seed << " turn " << n;
            EXPECT_EQ(kept[n], built[n]) << "seed " << seed << " turn " << n << ": " << turns[n].command
                                         << turns[n].answers << " on session " << turns[n].session;
        }
    }
    EXPECT_GT(host().keptPages.Found, found) << "no page was sent kept";
}

}  // namespace
}  // namespace torvaline::testing
