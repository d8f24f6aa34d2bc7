// The command's text after its first blank is: title, scale score, then label and score
// pairs, comma-separated, once every brace group is cut out. The chart's lines are written
// one run each; before every line after the first the page-end test runs, and the chart's
// first line is kept with the rest so the page end carries it whole to the next page.
#include "document/layout/forms/stress_chart.h"

#include <vector>

#include "document/layout/document_layout.h"
#include "document/layout/row_text.h"
#include "engine/engine.h"
#include "foundation/system/event_log.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr int FactorCapacity = 30;  // the factor table's rows
constexpr int ChartedFactors = 10;

struct Factor {
    std::string label, score;
};

struct ChartCommand {
    std::string title, scale;
    std::vector<Factor> factors;
    bool cut = false;  // pairs beyond the table were dropped
};

// The field from after `comma` up to the next comma (0 when it runs to the end).
std::string fieldAfter(const std::string& text, int comma, int& next) {
    next = InStr(text, ",", comma + 1);
    return next == 0 ? Mid(text, comma + 1) : Mid(text, comma + 1, next - comma - 1);
}

ChartCommand parseChart(const std::string& line) {
    ChartCommand chart;
    const std::string text = WithoutBracedGroups(line);
    const int blank = InStr(text, " ");
    const int titleEnd = blank == 0 ? 0 : InStr(text, ",", blank + 1);
    if (titleEnd == 0) return chart;
    chart.title = Replace(Mid(text, blank + 1, titleEnd - blank - 1), "\"", "");
    int at = 0;
    chart.scale = CStr(Val(fieldAfter(text, titleEnd, at)));
    while (at > 0) {
        const int labelEnd = InStr(text, ",", at + 1);
        if (labelEnd == 0) break;
        const std::string label = Mid(text, at + 1, labelEnd - at - 1);
        const std::string score = CStr(Val(fieldAfter(text, labelEnd, at)));
        if (static_cast<int>(chart.factors.size()) < FactorCapacity)
            chart.factors.push_back({label, score});
        else
            chart.cut = true;
    }
    return chart;
}

// The chart's lines, in order; an empty text is an empty line.
std::vector<std::string> chartLines(const ChartCommand& chart) {
    const std::size_t n = std::min<std::size_t>(chart.factors.size(), ChartedFactors);
    const auto bar = [&](std::size_t k) { return "STRESS4=" + chart.factors[k].label + "," + chart.factors[k].score; };
    std::vector<std::string> lines = {"STRESS0:STRESS0" + chart.title, "STRESS0:STRESS0"};
    if (n == 0) {
        for (const char* left : {"STRESS1", "STRESS2", "STRESS3"}) lines.push_back(std::string(left) + ":STRESS0");
        lines.push_back("STRESS4=" + chart.scale + ":STRESS0");
        lines.push_back("STRESS5:STRESS0");
        lines.insert(lines.end(), 3, std::string{});
        return lines;
    }
    lines.insert(lines.end(), {"STRESS1:STRESS1", "STRESS2:STRESS2", "STRESS3:STRESS3"});
    lines.push_back("STRESS4=" + chart.scale + ":" + bar(0));
    if (n == 1) {
        lines.push_back("STRESS5:STRESS5");
        lines.insert(lines.end(), 3, std::string{});
        return lines;
    }
    lines.push_back("STRESS5:" + bar(1));
    for (std::size_t k = 2; k < n; ++k) lines.push_back(":" + bar(k));
    lines.push_back(":STRESS5");
    lines.insert(lines.end(), n <= 3 ? 3 : 1, std::string{});
    return lines;
}

}  // namespace

std::string LayoutStressChart(DocumentLayout& layout, const std::string& text) {
    if (InStr(text, "STRESSCHART") == 0) return text;
    Engine& engine = layout.engine();
    ChartCommand chart = parseChart(text);
    if (chart.cut)
        AppendToLog(engine,
                    "Stress chart: only the first " + std::to_string(FactorCapacity) + " factor pairs are kept");
    // The knowledge base sets the lock when the factor scores may be shown as given.
    const bool unlocked = Mid(engine.store().Look("-LOCKED", ""), 3) == "*";
    if (!unlocked)
        for (Factor& factor : chart.factors) factor.score = "35";

    const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
    ++layout.CurrentPageLine;
    layout.KeepStartLine = layout.CurrentPageLine;
    const std::vector<std::string> words = chartLines(chart);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) {
            if ((layout.CurrentPageLine % lines) + 1 >= lines - layout.FootReserveLines - 2)
                layout.extensions().EmitPageEnd(layout);
            ++layout.CurrentPageLine;
        }
        std::int32_t x = k < 2 ? 0 : 20, viewX = x;
        layout.buffer().WritePageLine(layout.CurrentPageLine, 1, x, viewX, 1, 0, 0, "", words[k], 0);
    }
    return {};
}

}  // namespace torvaline
