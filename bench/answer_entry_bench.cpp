// Answer entry: the auto-insert refresh over an interview of 1,000 rich answers (it runs
// after every key that changes a rich answer), and a million keys typed under masks.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_keys.h"
#include "questionnaire/page/answers/auto_inserts.h"
#include "questionnaire/page/page_model.h"

namespace {

using torvaline::Engine;

void AutoInsertRefresh(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    Engine& engine = home.startEngine();
    engine.store().SetStoreSize(2000);
    engine.session().CompanyCode = "a3";
    engine.session().ProductCode = "ep";
    torvaline::FillQuestionTable(engine);
    constexpr int answers = 1000;
    // A reference, so the records written below land in the engine's own question table.
    std::string& entries = engine.flow().QuestionEntries;
    for (int q = 0; q < answers; ++q) {
        // Pads to eight characters: 7 gives "EP000007", 999 gives "EP000999".
        const std::string label = "EP" + std::string(6 - std::to_string(q).size(), '0') + std::to_string(q);
        // Runs from 1 to 50 and starts again: 49 gives 50, 50 gives 1. Each field number is thus
        // shared by 20 of the 1,000 answers.
        const int field = q % 50 + 1;
        const std::string value = ">*To [INSERT~PL1~F" + std::to_string(field) +
                                  "~Beneficiary~Ann Lee and Bob Ray] and " + "[AUTO-INSERT/FN~F" +
                                  std::to_string(field) + "~~Names~] who [AUTO-INSERT/IA~F" + std::to_string(field) +
                                  "~~is~] named.";
        const std::string slot = engine.store().Write(label + torvaline::EncodeNumber2(0), value);
        // Records lie 14 characters apart, so the four parts must add up to 14 or later offsets
        // would shift. The string must already reach each offset, 13,986 for the last, because
        // replace throws beyond the end.
        entries.replace(static_cast<std::size_t>(q) * 14, 14, slot + label + torvaline::EncodeNumber2(0) + "*");
    }
    engine.session().QuestionCount = answers;
    // Only the refresh is timed. Nothing restores the answers between passes, so each pass starts
    // from what the one before left.
    for (auto _ : state) torvaline::updateAutoInserts(engine);
    state.SetItemsProcessed(state.iterations() * answers);
}
BENCHMARK(AutoInsertRefresh)->Unit(benchmark::kMillisecond);

// Each key gets the text and caret the previous key returned, so the keys of one entry cannot be
// reordered or run apart.
void MaskedKeys(benchmark::State& state) {
    torvaline::Session session;
    session.CompanyCode = "zz";
    const std::string date = "DD/MM/YYYY", money = "9999.99";
    const std::string dateKeys = "31122020", moneyKeys = "12.5";
    std::int64_t keys = 0;
    for (auto _ : state) {
        for (int round = 0; round < 1000; ++round) {
            // Blank entry as long as its mask, 10 characters, with the slashes in the mask's
            // places; the money text below does the same with 7.
            std::string text = "  /  /    ";
            int caret = 0;
            for (char key : dateKeys) {
                const torvaline::MaskKey result =
                    torvaline::ApplyMaskKey(session, date, text, caret, 0, 10, static_cast<unsigned char>(key), 0);
                text = result.text;
                caret = result.caret;
            }
            text = "    .  ";
            caret = 0;
            for (char key : moneyKeys) {
                const torvaline::MaskKey result =
                    torvaline::ApplyMaskKey(session, money, text, caret, 0, 7, static_cast<unsigned char>(key), 0);
                text = result.text;
                caret = result.caret;
            }
            benchmark::DoNotOptimize(text);
            // Eight date keys and four money keys.
            keys += 12;
        }
    }
    state.SetItemsProcessed(keys);
}
// 84 passes of 1,000 rounds of 12 keys make 1,008,000 keys.
BENCHMARK(MaskedKeys)->Unit(benchmark::kMillisecond)->Iterations(84);

}  // namespace
