// Page furniture tests: a layout fixture with the page state set directly and helpers that
// read the page lines back as words.
#pragma once

#include <string>
#include <vector>

#include "document/layout/layout_fixture.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"

namespace torvaline::testing {

class PageFurnitureTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        layout().SetPageLines(61);
        layout().SigningBlockKind = 0;
        layout().FootReserveLines = 0;
        layout().FootReserveFixed = 0;
        layout().RightLimit = layout().PageRightLimit = 10700;
        engine().systemOptions().DiagonalLineMode = 0;
        engine().systemOptions().DocumentBorderStyle = 0;
    }
    void edition(const std::string& code, const std::string& product) {
        engine().session().CompanyCode = code;
        engine().session().ProductCode = product;
    }
    // The words of a line's runs, joined by "|".
    std::string words(int line) {
        std::string out;
        for (const PageRun& run : runsOf(line)) out += (out.empty() ? "" : "|") + run.words;
        return out;
    }
    std::vector<std::string> wordsOf(int from, int to) {
        std::vector<std::string> out;
        for (int line = from; line <= to; ++line) out.push_back(words(line));
        return out;
    }
    void clearBuffer() {
        std::int32_t x = 0, view = 0;
        buffer().WritePageLine(0, 999, x, view, 0, 0, 0, "", "", 0);
    }
    // A line of one run at the left margin.
    void text(int line, const std::string& words) {
        std::int32_t x = layout().LeftMargin, view = x;
        buffer().WritePageLine(line, 1, x, view, 0, 0, 0, "", words, 0);
    }
};

}  // namespace torvaline::testing
