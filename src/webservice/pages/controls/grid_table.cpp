// WriteGridTable: the laid-out table written with its TableSet terms and column totals.
#include "webservice/pages/controls/grid_table.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline {

namespace {

// Editions that always close the table.
constexpr CodeList tableCloseEditions = "e8";

}  // namespace

void WriteGridTable(Engine& engine) {
    const QuestionPresentation& p = engine.presentation();
    const GridHtml& g = p.Grid;
    PageState& pages = Pages(engine);
    if (!g.TableFlag.empty()) {
        if (p.Options.NoStartGap == 0) AppendQuestionHtml(engine, g.TableOpen);
        if (!g.MainHeadingCell.empty())
            AppendQuestionHtml(engine, "<TR>" + Left(g.MainHeadingCell, 4) + " colspan=" +
                                           std::to_string(g.HighestColumn) + " " + Mid(g.MainHeadingCell, 5) + "</TR>");
        for (int j = 1; j <= g.HighestRow; ++j) {
            AppendQuestionHtml(engine, "<TR>");
            for (int i = 1; i <= g.HighestColumn; ++i)
                AppendQuestionHtml(engine, g.Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
            AppendQuestionHtml(engine, "</TR>");
        }
        if (p.Options.NoEndGap == 0 || CodeIsOneOf(engine.session().CompanyCode, tableCloseEditions))
            AppendQuestionHtml(engine, g.TableClose);
        for (int i = 1; i <= g.HighestColumn; ++i) {
            for (int j = 1; j <= g.HighestRow; ++j)
                pages.TableSetScript += g.PostFragments[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const std::string& total = g.ColumnTotals[static_cast<std::size_t>(i)];
            if (i <= PageState::ColumnTotals && !total.empty())
                pages.ColumnTotalList[static_cast<std::size_t>(i)] = total;
        }
    }
    AppendQuestionHtml(engine, "</FONT>\r\n");
}

}  // namespace torvaline
