/*
 * Times a million word widths at size 12, first straight from the font metrics and then through a
 * recording canvas, so that the gap between the figures is the canvas's share. Both loops take the
 * same ten words in turn and sum the widths into a total that the compiler may not discard.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "platform/printing/canvas.h"
#include "platform/printing/recording_canvas.h"

namespace {

// The last word is split after \xA3 because a hex escape takes in every hex digit that follows;
// joined, the digits of 500 would become part of it.
constexpr std::array<std::string_view, 10> words = {"the",
                                                    "Last",
                                                    "Will",
                                                    "and",
                                                    "Testament",
                                                    "of",
                                                    "me,",
                                                    "John",
                                                    "Smith",
                                                    "\xA3"
                                                    "500"};

// A million widths of short words, as the layout measures every word of a document.
void BM_MillionWordWidths(benchmark::State& state) {
    torvaline::FontMetrics fonts;
    // The face is looked up once, outside the timed loop.
    const torvaline::FontFace* face = fonts.Face("Times New Roman", false, false);
    double total = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i)
            total += torvaline::FontMetrics::TextWidth(*face, 12, words[i % words.size()]);
        benchmark::DoNotOptimize(total);
    }
}
// With a million widths per iteration, a figure of 5 ms means 5 ns per width.
BENCHMARK(BM_MillionWordWidths)->Unit(benchmark::kMillisecond);

// The same through a canvas, with its font lookup and user scale.
void BM_MillionCanvasTextWidths(benchmark::State& state) {
    torvaline::FontMetrics fonts;
    torvaline::RecordingCanvas printer(fonts, {"Printer", 11400, 16550, 2.4, 2.4});
    // An error set before the loop stops it from iterating, so no width is timed in another font.
    if (!printer.SetFontName("Times New Roman")) state.SkipWithError("no Times New Roman");
    printer.SetFontSize(12);
    double total = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) total += printer.TextWidth(words[i % words.size()]);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MillionCanvasTextWidths)->Unit(benchmark::kMillisecond);

}  // namespace
