/*
 * Times 100,000 number-code round trips a pass; their sum, near five billion when exact, needs 64
 * bits and keeps the work from being optimised away.
 */
#include <benchmark/benchmark.h>

#include "foundation/text/number_codes.h"

namespace {

void BM_NumberCodeRoundTrip(benchmark::State& state) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (std::int32_t value = 0; value < 100000; ++value)
            sum += torvaline::DecodeNumber3(*torvaline::EncodeNumber3(value));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NumberCodeRoundTrip);

}  // namespace
