#include <benchmark/benchmark.h>

#include "foundation/text/number_words.h"

namespace {

// Words for 100,000 values spread over the whole range, from units to billions.
void BM_NumberToWords(benchmark::State& state) {
    std::size_t length = 0;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < 100000; ++i) length += torvaline::NumberToWords(i * 21473 + i % 1000).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_NumberToWords);

}  // namespace
