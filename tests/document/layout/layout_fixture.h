// An engine set up for layout: Arial 12 on the printer and the document view, the document
// view open, and the document table filled from a readable row list.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

struct FixtureRow {
    std::string key;
    std::string text;
};

// The rows of a fixture under tests/fixtures/layout: "key | text" lines, "#" comments;
// "[[" and "]]" become the bytes that enclose a typed answer.
inline std::vector<FixtureRow> ReadLayoutRows(const std::string& name) {
    std::ifstream in(FixturesDir() / "layout" / name, std::ios::binary);
    std::vector<FixtureRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | ");
        if (bar == std::string::npos) continue;
        std::string text = Replace(Replace(line.substr(bar + 3), "[[", "\x01"), "]]", "\x02");
        rows.push_back({RTrim(line.substr(0, bar)), text});
    }
    return rows;
}

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prepare();
    }
    void prepare() {
        SystemOptions& options = engine().systemOptions();
        options.DocumentFontName = "Arial";
        options.EditFontName = "Arial";
        options.FontSize = 12;
        options.FullJustification = false;
        engine().sessions().DocumentOpen = true;
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "zq";
    }
    DocumentLayout& layout() { return engine().layout(); }
    PageLineBuffer& buffer() { return layout().buffer(); }

    // Answers of questions asked on the route, the current question after them: what the
    // layout's reads see.
    void answers(const std::vector<std::pair<std::string, std::string>>& values) {
        AccessQuestionTable(engine(), 100, "");
        int k = 0;
        for (const auto& [code, value] : values) {
            const std::string slot = engine().store().Write(code, value);
            SetMid(engine().flow().QuestionEntries, k * QuestionFlow::EntryWidth + 1,
                   slot + Left(code + "        ", 8) + EncodeNumber2(0) + "?");
            ++k;
        }
        engine().session().QuestionCount = k;
        engine().session().RouteEnd = k;
        engine().session().CurrentQuestion = 1;
    }
    void setRows(const std::vector<FixtureRow>& rows) {
        DocumentTables& tables = engine().document().tables();
        tables.Reset(std::max<int>(100, static_cast<int>(rows.size()) + 1));
        tables.ClearDocument();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            tables.Row(static_cast<int>(i) + 1)[1] = Left(rows[i].key + "        ", 8) + std::string(2, '\0');
            tables.Row(static_cast<int>(i) + 1)[7] = rows[i].text;
        }
        tables.ParagraphCount = static_cast<int>(rows.size()) + 1;
    }
    void setTexts(const std::vector<std::string>& texts) {
        std::vector<FixtureRow> rows;
        for (std::size_t i = 0; i < texts.size(); ++i) rows.push_back({"PARA" + std::to_string(i + 1), texts[i]});
        setRows(rows);
    }
    // The runs of every written line from `first`, in order.
    std::vector<PageRun> runsOf(int line) { return DecodePageRuns(buffer().Line(line)); }
    // The lines that hold words other than the paragraph marker and the page furniture's
    // placeholders and page breaks.
    std::vector<int> textLines() {
        std::vector<int> lines;
        const auto furniture = [](const std::string& words) {
            return words == "(Page/Pages)" || words == "(Page of Pages)" || words == "---Page Break ---";
        };
        for (int n = 1; n <= buffer().Size(); ++n)
            for (const PageRun& run : runsOf(n))
                if (!run.words.empty() && !IsParagraphMarker(run.words) && !furniture(run.words)) {
                    lines.push_back(n);
                    break;
                }
        return lines;
    }
    std::vector<PageRun> wordRuns(int line) {
        std::vector<PageRun> out;
        for (PageRun& run : runsOf(line))
            if (!IsParagraphMarker(run.words)) out.push_back(run);
        return out;
    }
    int printerWidth(const std::string& text, bool bold = false) {
        Canvas& printer = engine().surfaces().OutputDevice();
        const bool saved = printer.FontBold();
        printer.SetFontBold(bold);
        const int width = layout().PrinterWidth(text);
        printer.SetFontBold(saved);
        return width;
    }
};

}  // namespace torvaline::testing
