// The pages a session is sent while answers are posted and pages stepped, byte for byte as
// recorded: each reply of a fixed run is compared, by its length and digest, with
// tests/fixtures/pages/posted_run.txt. A page that comes out otherwise is left beside the
// build's copy of the record as "posted_run_<n>.html.actual", and the whole run's lines as
// "posted_run.txt.actual", for review (and, for a change of the pages that is meant, to
// take the place of the record).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/system/file_replace.h"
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

}  // namespace
}  // namespace torvaline::testing
