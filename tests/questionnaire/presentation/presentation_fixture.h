// An engine with a small questionnaire for the question presentation's tests: questions
// written in the test (kbc's ".qst" form), product tq (not a will) or wq (a will), and
// helpers to build strips and read what a build left.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline::testing {

class PresentationTest : public FlowTest {
protected:
    // The questions in product `product` of edition zz, walked once.
    void useProductQuestions(const std::string& questionSet, const std::string& product = "tq",
                             std::vector<KbSource> members = {}) {
        useFixture("");
        members.push_back({"zz.qst", questionSet});
        BuildKbDataFile(home() / "data", "zzDATA." + product + "B", members);
        UseProduct(engine(), "zz", product);
        engine().kbTables().InitProductTables();
        engine().sessions().CorporateMode = true;
        rebuild();
    }
    // The sample edition's will product, with the answers given, walked once.
    void useSampleWill(const std::vector<std::pair<std::string, std::string>>& answers) {
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().sessions().CorporateMode = true;
        engine().kbTables().InitProductTables();
        for (const auto& [cell, value] : answers) answer(cell, value);
        rebuild();
    }
    // Stores an answer and enters its cell at the start of the question table, so that
    // reads with the empty option see it from every question after it.
    void answerAsked(const std::string& cell, const std::string& value) {
        const std::string slot = engine().store().Write(cell, value);
        std::string& entries = flow().QuestionEntries;
        entries.insert(0, slot + "ASKED   " + EncodeNumber2(0) + "?");
        entries.resize(entries.size() - QuestionFlow::EntryWidth);
        std::string& extras = flow().QuestionExtras;
        extras.insert(0, std::string(QuestionFlow::ExtrasWidth, ' '));
        extras.resize(extras.size() - QuestionFlow::ExtrasWidth);
        ++session().QuestionCount;
        ++session().FirstQuestion;
    }
    QuestionPresentation& presentation() { return engine().presentation(); }
    QuestionDefinition& definition() { return presentation().Definition; }
    BrowserExport& exported() { return presentation().Export; }
    PageModel& page() { return engine().page(); }
    void buildNoDraw(int question, int strip = 1) { BuildQuestionStrip(engine(), strip, question, 0, 0, 0, 0, 0, 1); }
    void buildDrawn(int question, int strip = 1, int recordLayout = 0) {
        BuildQuestionStrip(engine(), strip, question, recordLayout, 0, 0, 0, 0, 0);
    }
    // The engine records sent since the last clear, as their command letters.
    std::vector<std::string> engineCommands() {
        std::vector<std::string> commands;
        const std::string& message = engine().engineMessages().message();
        std::size_t start = 0;
        while (start < message.size()) {
            const std::size_t end = message.find(EngineRecordEnd, start);
            const std::string record = message.substr(start, end - start);
            const std::size_t field = record.find(EngineFieldSeparator);
            (void)field;
            commands.push_back(record.substr(0, 1));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return commands;
    }
    int questionNumber(const std::string& label) {
        for (int k = 1; k <= session().QuestionCount; ++k)
            if (Trim(EntryLabel(flow().QuestionEntries, k)) == label) return k;
        return 0;
    }
};

}  // namespace torvaline::testing
