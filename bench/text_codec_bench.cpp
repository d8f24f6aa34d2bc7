/*
 * Measures how fast stored text is encoded and scrambled, as round trips over one set of 100,000
 * sample values. The set is built before the timed loop, so only the transforms count. In each
 * pass every value goes through one call and its result straight through the reverse call. The
 * lengths are summed into a total handed to the benchmark library, which keeps the compiler from
 * dropping the work; the text that comes back is not compared.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/text/text_codec.h"

namespace {

// 100,000 values of the kind the edits sections hold: words, numbers, commas and breaks.
std::vector<std::string> sampleValues() {
    std::vector<std::string> values;
    values.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        values.push_back("Gift " + std::to_string(i) + ", to Jane O'Neill\r\nof 12 High Street, Leeds");
    return values;
}

void codecRoundTrip(benchmark::State& state, const char* edition, int shift) {
    torvaline::Session session;
    session.CompanyCode = edition;
    const std::vector<std::string> values = sampleValues();
    std::size_t total = 0;
    for (auto _ : state) {
        for (const std::string& value : values) {
            // The third argument is 1 on the way in and 0 on the way back, while the shift must be
            // the same for both.
            const std::string encoded = torvaline::EncodeStoredText(session, value, 1, shift);
            total += torvaline::EncodeStoredText(session, encoded, 0, shift).size();
        }
        benchmark::DoNotOptimize(total);
    }
    // One item is one value there and back, so the reported rate covers two codec calls per item.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_TextCodecRoundTrip(benchmark::State& state) { codecRoundTrip(state, "zz", 0); }
void BM_TextCodecRoundTripShifted(benchmark::State& state) { codecRoundTrip(state, "d9", 1); }
BENCHMARK(BM_TextCodecRoundTrip);
BENCHMARK(BM_TextCodecRoundTripShifted);

void BM_AnswerScramblerRoundTrip(benchmark::State& state) {
    const std::vector<std::string> values = sampleValues();
    std::size_t total = 0;
    for (auto _ : state) {
        for (const std::string& value : values)
            total += torvaline::ScrambleStoredAnswer(torvaline::ScrambleStoredAnswerWithKey(value, 77), 1).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_AnswerScramblerRoundTrip);

}  // namespace
