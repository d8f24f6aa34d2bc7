// The sample edition's service with one session, for the page builders: a page is built
// for the question of a label, with a fixed session id so pages can be
// compared byte for byte with the golden pages under tests/fixtures/pages/.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_store.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/question_body.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline::testing {

inline constexpr const char* FixedSessionId = "1SAMPLESESSION";

class WebPageTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        start();
        newSession();
        host().slots[static_cast<std::size_t>(host().currentSlot)].id = FixedSessionId;
        PageRequest& request = engine().service().Pages.Request;
        request.ClientEndId = FixedSessionId;
        request.PageProductCode = "wq";
        request.QueueToken = host().BuildQueueToken();
    }
    // The position of the question labelled `label` (0 when none).
    int questionLabelled(const std::string& label) {
        Session& session = engine().session();
        const int kept = session.CurrentQuestion;
        int found = 0;
        for (int k = 1; k <= session.QuestionCount && found == 0; ++k) {
            session.CurrentQuestion = k;
            if (Trim(AccessQuestionTable(engine(), 1, {})) == label) found = k;
        }
        session.CurrentQuestion = kept;
        return found;
    }
    // The page whose first question is `question`, for browser kind `kind`.
    std::string pageAt(int question, const std::string& kind) {
        engine().service().BrowserKind = kind;
        engine().service().WebItemCount = static_cast<std::int16_t>(question);
        return host().BuildQuestionPage();
    }
    // The body of `label`'s question on strip `strip`; `adjust` may change what the
    // presentation left before the body is written.
    template <class Adjust>
    std::string stripOf(const std::string& label, int strip, Adjust adjust) {
        PageState& pages = engine().service().Pages;
        pages.QuestionHtml.clear();
        pages.QuestionScripts.clear();
        for (auto& state : pages.QuestionStates) state = "0";
        Session& session = engine().session();
        const int question = questionLabelled(label);
        session.CurrentQuestion = question;
        BuildQuestionStrip(engine(), 1, question, 0, 0, 0, 0, 0, 1);
        adjust(engine().presentation());
        BuildQuestionBodyHtml(engine(), strip);
        return pages.QuestionHtml + pages.QuestionScripts;
    }
    std::string stripOf(const std::string& label, int strip = 1) {
        return stripOf(label, strip, [](QuestionPresentation&) {});
    }
    void answer(const std::string& name, const std::string& value) { engine().store().Write(name, value); }
    // Item k of the question the presentation read last.
    static void setItem(QuestionPresentation& p, int k, const std::string& text, const std::string& letter) {
        p.Export.ExportItemTexts[static_cast<std::size_t>(k)] = text;
        p.Export.ExportItemLetters[static_cast<std::size_t>(k)] = letter;
        p.Export.ExportItemCount = std::max(p.Export.ExportItemCount, k);
    }
    const std::string& stripState(int strip) {
        return engine().service().Pages.QuestionStates[static_cast<std::size_t>(strip)];
    }
};

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares a page with its golden file; a different page is left beside the build's copy
// of the golden file as "<name>.actual" for review.
inline ::testing::AssertionResult MatchesGoldenPage(const std::string& page, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(TORVALINE_FIXTURES_DIR) / "pages" / name;
    const std::string expected = ReadWhole(golden);
    if (page == expected) return ::testing::AssertionSuccess();
    std::ofstream(golden.string() + ".actual", std::ios::binary) << page;
    std::size_t at = 0;
    while (at < page.size() && at < expected.size() && page[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << name << " differs from byte " << at << ": got \""
                                         << page.substr(at > 40 ? at - 40 : 0, 120) << "\"";
}

}  // namespace torvaline::testing
