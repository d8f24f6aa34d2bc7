// The strip grid cells read and written by slot, and the cells a browser page posts stored
// back one "TableData=" entry at a time, a bad list refused.
#include "questionnaire/presentation/strips/strip_cells.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "script/commands/records/matrix_lists.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose AQX0 slot counts as a question.
constexpr CodeList aqxSlotEditions = "e1";
// Editions that show "false" as "No".
constexpr CodeList falseAsNoEditions = "a3";

// Guards the indexing of StripCellList: 0 to 14 are the strips, 15 and 16 the scratch lists.
bool validList(int list) { return list >= 0 && list < CellListCount; }

// The slot is looked up again on each call and no question is passed, so CurrentQuestion must be
// set before calling.
std::string storeAtSlot(Engine& engine, const std::string& operation, std::string value = {}) {
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = operation;
    return engine.store().AccessStore(slot, op, value);
}

// Without a list to collect the lines, a refused entry is simply dropped.
void refuse(std::vector<std::string>* refused, const std::string& line) {
    if (refused) refused->push_back(line);
}

}  // namespace

std::string GetStripCellValue(Engine& engine, int list, int column, int row) {
    if (!validList(list)) return {};
    return GetCellInList(engine.page().StripCellList[static_cast<std::size_t>(list)], column, row);
}

void SetStripCellValue(Engine& engine, int list, int column, int row, const std::string& value) {
    // A list number out of range changes nothing, just as reading one gives the empty text.
    if (!validList(list)) return;
    SetCellInList(engine.page().StripCellList[static_cast<std::size_t>(list)], column, row, value);
}

void StorePostedGridCells(Engine& engine, const std::string& posted, std::vector<std::string>* refused) {
    Session& session = engine.session();
    const ServiceSession& service = engine.service();
    std::string cells = posted;
    while (!cells.empty()) {
        // The bar separates entries, so the last one needs none after it and doubled bars give
        // empty entries that are skipped. "020304Yes" reads as place 2, column 3, row 4, value
        // "Yes".
        const int bar = InStr(cells, "|");
        const std::string entry = bar > 0 ? Left(cells, bar - 1) : cells;
        cells = bar > 0 ? Mid(cells, bar + 1) : std::string();
        if (entry.empty()) continue;
        const std::string digits = Left(entry, 6);
        // All six places must be digits. Anything else leaves column and row at 0, which the range
        // test below refuses.
        const bool numeric = digits.size() == 6 && digits.find_first_not_of("0123456789") == std::string::npos;
        const int place = numeric ? static_cast<int>(Val(Left(entry, 2))) : 0;
        const int column = numeric ? static_cast<int>(Val(Mid(entry, 3, 2))) : 0;
        const int row = numeric ? static_cast<int>(Val(Mid(entry, 5, 2))) : 0;
        if (column < 1 || column > GridSize || row < 1 || row > GridSize) {
            refuse(refused, "cell refused: " + Left(entry, 6) + " is no cell of a grid");
            continue;
        }
        // WebItemCount is the question at place 1: with 12 there, place 2 is question 13.
        session.CurrentQuestion = service.WebItemCount + place - 1;
        // In the listed edition a slot named "AQX0" is stepped over once, so the place means the
        // question after it.
        if (CodeIsOneOf(session.CompanyCode, aqxSlotEditions) && Left(storeAtSlot(engine, "STORENAM2"), 4) == "AQX0")
            ++session.CurrentQuestion;
        // Kept in a local and put back after the build, so that the store calls below work on this
        // question whatever the build leaves current.
        const int question = session.CurrentQuestion;
        bool grid = false;
        if (place >= 1 && question <= service.PageLastQuestion && question <= session.QuestionCount) {
            // Building with noDraw 2 draws nothing; it is run for the export it fills, whose
            // "TABLE" marks a grid question. A place outside the page is never built and stays
            // refused.
            BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 2);
            grid = engine.presentation().Export.ExportQuestionText == "TABLE";
        }
        session.CurrentQuestion = question;
        if (!grid) {
            refuse(refused, "cell refused: place " + Left(entry, 2) + " is no grid question of the page");
            continue;
        }
        if (engine.presentation().QuestionLocked != 0) {
            refuse(refused, "cell refused: the grid of place " + Left(entry, 2) + " is locked");
            continue;
        }
        // The value's own bars arrive as "[PIPE]" and are turned back only after the split, or
        // they would have cut the entry short.
        std::string value = Replace(Mid(entry, 7), "[PIPE]", "|");
        if (LCase(value) == "true")
            value = "Yes";
        else if (LCase(value) == "false")
            value = CodeIsOneOf(session.CompanyCode, falseAsNoEditions) ? "No" : "";
        std::string& list = engine.page().StripCellList[PostedCellList];
        // The whole stored list is read, changed in one cell and written back for each entry, so
        // several entries for one grid add up and a later one for the same cell replaces the
        // earlier.
        list = storeAtSlot(engine, "POS");
        SetStripCellValue(engine, PostedCellList, column, row, value);
        storeAtSlot(engine, "PLACE", list);
    }
}

}  // namespace torvaline
