// An engine with a questionnaire loaded for the flow engine's tests: the fixture "flow"
// (tests/fixtures/flow) or a knowledge base written in the test, edition zz and product tq.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

class FlowTest : public EngineTest {
protected:
    // The fixture interview: client, marriage, spouse, children as a repeating group and
    // a guardian (tests/fixtures/flow/data/zzDATA.tqB/zz.qst).
    void useFlowFixture() {
        useFixture("flow");
        loadProduct();
    }
    // A questionnaire of the question set given (kbc's ".qst" form) and of the members
    // given, in product tq of `edition`; a fresh engine each time.
    void useQuestions(const std::string& questionSet, std::vector<KbSource> members = {},
                      const std::string& edition = "zz") {
        useFixture("");
        members.push_back({edition + ".qst", questionSet});
        BuildKbDataFile(home() / "data", edition + "DATA.tqB", members);
        loadProduct(edition);
    }
    void loadProduct(const std::string& edition = "zz") {
        UseProduct(engine(), edition, "tq");
        engine().kbTables().InitProductTables();
    }

    QuestionFlow& flow() { return engine().flow(); }
    Session& session() { return engine().session(); }

    void rebuild() { RebuildQuestionList(engine(), "FULL"); }
    // The trimmed labels of the questions of the last walk.
    std::vector<std::string> labels() {
        std::vector<std::string> result;
        for (int k = 1; k <= session().QuestionCount; ++k)
            result.push_back(Trim(EntryLabel(flow().QuestionEntries, k)));
        return result;
    }
    std::string status(int k) { return EntryStatus(flow().QuestionEntries, k); }
    std::int32_t countId(int k) { return DecodeNumber2(EntryCountId(flow().QuestionEntries, k)); }
    // The answer held in the store cell of question k.
    std::string answerOf(int k) {
        std::string slot = EntrySlotCode(flow().QuestionEntries, k);
        std::string op = "POS";
        std::string none;
        return engine().store().AccessStore(slot, op, none);
    }

    void answer(const std::string& name, const std::string& value) { engine().store().Write(name, value); }
    // Every cell of the store counts as asked, so conditions see every answer.
    void askEverySlot() { AskEverySlot(engine()); }
    // A code padded to 8 characters with the 2-character code of a count id.
    static std::string instanced(const std::string& code, int count) {
        return Left(code + Space(8), 8) + EncodeNumber2(count);
    }
};

}  // namespace torvaline::testing
