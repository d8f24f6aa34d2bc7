// The sample's service with the insurance product qy beside it (tests/fixtures/quotes): its
// quote scripts, grid templates, chain templates and client XML document are in the data
// folder, and its scripts run under product qy while the pages stay those of product wq.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "support/route_fixture.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {

inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class QuotePageTest : public WebPageTest {
protected:
    void SetUp() override {
        WebPageTest::SetUp();
        const std::filesystem::path from = std::filesystem::path(TORVALINE_FIXTURES_DIR) / "quotes" / "data";
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), home() / "data" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        engine().sessions().CorporateMode = true;  // the mode in which scripts run
        AskEverySlot(engine());                    // every answer a test stores is on the route
    }
    // Runs quote script `id` of product qy.
    void runQuoteScript(const std::string& id) {
        withQuoteScripts([&] { engine().scripts().RunScript(id, "NO MESSAGE"); });
    }
    // Runs `work` with the scripts of product qy.
    template <class Work>
    void withQuoteScripts(Work work) {
        std::string& product = engine().scripts().ScriptProductOverride;
        const std::string kept = product;
        product = "qy";
        work();
        product = kept;
    }
    // The strip of a question whose text is HTMLFILE= and `name`, for browser kind `kind`, with
    // TableSet emptied first; `adjust` runs on the strip's presentation before the body.
    template <class Adjust>
    std::string htmlFileStrip(const std::string& name, const std::string& kind, Adjust adjust) {
        engine().service().BrowserKind = kind;
        engine().service().Pages.TableSetScript.clear();
        return stripOf("CL14", 1, [&](QuestionPresentation& p) {
            p.Export.ExportQuestionText = "HTMLFILE=\"" + name + "\"";
            adjust();
        });
    }
    // The six insurer columns: product identifiers (empty: not used).
    void useInsurers(const std::array<std::string, 6>& ids) {
        for (int n = 1; n <= 6; ++n)
            answer("TMPSTPI" + std::to_string(n),
                   ids[static_cast<std::size_t>(n - 1)].empty() ? "" : ">*" + ids[static_cast<std::size_t>(n - 1)]);
    }
    // Every cover of every column quoted, and every cover wanted.
    void quoteEveryCover() {
        for (const char* stem : {"TMPSTMO", "TMPSTCO", "TMPSTBU", "TMPSTAR", "TMPSTMC", "TMPSTCA", "TMPSTWC", "TMPSTAC",
                                 "TMPSTFE", "TMPSTLI", "TMPSTEE"})
            for (int n = 1; n <= 6; ++n) answer(stem + std::to_string(n), ">*120.00");
        for (const char* letter : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
            answer(std::string("TMPSTPR") + letter, ">*1");
    }
};

}  // namespace torvaline::testing
