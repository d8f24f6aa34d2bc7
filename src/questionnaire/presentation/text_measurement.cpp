// The working text is the text and one blank. A text with line breaks is first measured
// as the auto-size label measures it (one line a line of the text, the widest as its
// width); when that fits, it is done. Otherwise the blanks are visited from the start:
// the last blank whose text up to it fits ends a line; a word with no fitting blank is
// cut at the longest start narrower than the width less 100.
#include "questionnaire/presentation/text_measurement.h"

#include <algorithm>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"

namespace torvaline {

namespace {

constexpr int FitMargin = 70;
constexpr int CutMargin = 100;

// The number of characters of the longest start of `text` narrower than `limit`; at least
// one, so that every cut moves on.
std::size_t longestStart(const Canvas& canvas, const std::string& text, double limit) {
    std::size_t fits = 1;
    for (std::size_t n = 1; n <= text.size(); ++n) {
        if (canvas.TextWidth(std::string_view(text).substr(0, n)) >= limit) break;
        fits = n;
    }
    return fits;
}

}  // namespace

void MeasureTextLines(Engine& engine, const std::string& text, int width, int keepText) {
    QuestionPresentation& p = engine.presentation();
    Canvas& canvas = engine.surfaces().PseudoForm1();
    canvas.SetFontBold(false);
    p.WrappedText.clear();
    if (text.starts_with("DLIST")) return;
    std::string work = text + " ";
    int lines = 1;
    double widest = 0;
    bool wrap = true;
    if (InStr(text, "\r\n") > 0) {
        lines = 1;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
        widest = canvas.TextWidth(text);
        wrap = widest > width;
        if (wrap) widest = 0;
    }
    const auto keep = [&](const std::string& line) {
        if (keepText != 0) p.WrappedText += LTrim(line) + "\r\n";
    };
    while (wrap && !work.empty()) {
        std::size_t lastFit = std::string::npos;
        std::size_t visit = work.find(' ');
        bool cut = false;
        while (visit != std::string::npos) {
            if (work.compare(visit + 1, 3, "\r\n_") == 0) {
                ++lines;
                visit = work.find(' ', visit + 4);
                continue;
            }
            const double measured = canvas.TextWidth(std::string_view(work).substr(0, visit + 1));
            if (measured <= width - FitMargin) {
                lastFit = visit;
                widest = std::max(widest, measured);
                visit = work.find(' ', visit + 1);
                continue;
            }
            ++lines;
            if (lastFit != std::string::npos) {
                keep(work.substr(0, lastFit));
                work.erase(0, lastFit + 1);
            } else {
                const std::size_t n = longestStart(canvas, work, width - CutMargin);
                keep(work.substr(0, n));
                work.erase(0, n);
                widest = std::max(widest, static_cast<double>(width - CutMargin));
            }
            cut = true;
            break;
        }
        if (!cut) break;
    }
    if (keepText != 0) p.WrappedText += LTrim(work);
    if (text.empty()) lines = 1;
    p.MeasuredWidth = static_cast<int>(widest);
    p.MeasuredHeight = lines * p.StripLineHeight + 60;
}

}  // namespace torvaline
