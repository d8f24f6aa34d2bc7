// The file explorer's search: the search boxes and their keys, the search run and the pages
// of its results.
#include "explorer/file_explorer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "database/database_access.h"
#include "database/pages/result_pages.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer_parts.h"
#include "explorer/status/document_status.h"
#include "explorer/transfer_notice.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "session/users/logon.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose explorer has no menu once a search has run.
constexpr CodeList searchNoMenuEditions = "d2 b1 a2 a1 b6 a4";

// Editions whose lists sort by the first column.
constexpr CodeList firstColumnSortEditions = "a4 a1";

// Editions whose column widths stay as laid out.
constexpr CodeList fixedColumnEditions = "e5";

// Editions whose search boxes take masked keys.
constexpr CodeList maskedSearchEditions = "a6 a3 a9 c2 b2 a7 b1 d2 a2 a1 b6 a4 a5";

// Editions whose backspace never blanks a masked character.
constexpr CodeList noBlankBackspaceEditions = "a1";

// Editions whose searches take digits and colons.
constexpr CodeList timeSearchEditions = "a3";

// Editions whose searches take "%".
constexpr CodeList wildcardSearchEditions = "a2";

char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

void FileExplorer::runSearch(bool fromKeys) {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    for (int i = 0; i < 5; ++i) {
        ExplorerControl& box = control("search" + std::to_string(i));
        box.text = Trim(box.text);
        State.SearchFields[static_cast<std::size_t>(i)] = box.text;
    }
    const std::string listed = StatusListIndex >= 0 && StatusListIndex < static_cast<int>(StatusList.size())
                                   ? StatusList[static_cast<std::size_t>(StatusListIndex)]
                                   : std::string{};
    const bool statusCriterion = fromKeys ? ExplorerMode == "Tracker" && !CodeIsOneOf(edition, noTrackerStatusEditions)
                                          : (!CodeIsOneOf(edition, noTrackerStatusEditions) &&
                                             (ExplorerMode == "Tracker" || e.systemOptions().StatusSearch)) ||
                                                CodeIsOneOf(edition, statusSearchEditions);
    if (statusCriterion) State.SearchFields[4] = listed;
    State.StatusFilter = control("search4").text;
    State.ExplorerMode = ExplorerMode == "HOST" && control("LocalButton").pressed ? "HOST" : "";
    e.database().action.PagedSearchRequested = true;
    e.database().ClearActionData();
    e.scripts().RunScript("SEARCH", "NO MESSAGE");
    PageFirstRecord = 1;
    PageLastRecord = std::min(PageSize, e.database().records.ListRowCount);
    LoadRecordList();
    ListSorted = 0;
    control("flistlab").visible = false;
    control("OpenButton").enabled = false;
}

void FileExplorer::SearchButtonClick() {
    Engine& e = engine_;
    const std::string& edition = e.session().CompanyCode;
    runSearch(false);
    if (CodeIsOneOf(edition, searchNoMenuEditions)) Menu.enabled = false;
    SortColumn = e.company().EditionRulesActive                  ? "Column4"
                 : CodeIsOneOf(edition, firstColumnSortEditions) ? "Column0"
                                                                 : "Column1";
    if (!CodeIsOneOf(edition, fixedColumnEditions)) {
        for (int c = 1; c <= 5; ++c)
            if (isDateFormat(Columns[static_cast<std::size_t>(c)].format)) {
                SortColumn = "Column" + std::to_string(c);
                Rows.newestFirst = -1;
            }
    }
    Rows.newResult = -1;
    display_files();
    if (ExplorerMode == "Archive" || FilingMode)
        for (const char* name : {"CopyButton", "MoveButton", "DeleteButton"}) control(name).enabled = false;
    control("HistoryButton").enabled = false;
}

bool FileExplorer::SearchKeyPress(int box, int& key, int& caret) {
    const std::string& edition = engine_.session().CompanyCode;
    if (key == 13 || key == 27) {
        if (ExplorerMode != "Open" && ExplorerMode != "Tracker") return false;
        runSearch(true);
        display_files();
        return true;
    }
    ExplorerControl& field = control("search" + std::to_string(box));
    if (!CodeIsOneOf(edition, maskedSearchEditions) || field.mask.empty()) return false;
    std::string& text = field.text;
    const int p = caret + 1;
    const std::string m = Mid(field.mask, p, 1);
    if (key == 8) {
        if (CodeIsOneOf(edition, noBlankBackspaceEditions) || p <= 1) return false;
        if (caret - 1 < static_cast<int>(text.size())) text[static_cast<std::size_t>(caret - 1)] = ' ';
        --caret;
        return true;
    }
    const char c = static_cast<char>(key);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    bool accepted = false;
    if (m == "U" || m == "L") {
        accepted = c == '_' || letter || c == ' ' || c == '-' || c == '/' || c == '\'' ||
                   (CodeIsOneOf(edition, timeSearchEditions) && (digit || c == ':')) ||
                   (m == "U" && CodeIsOneOf(edition, wildcardSearchEditions) && c == '%');
        if (accepted)
            key = m == "U" ? static_cast<unsigned char>(upperChar(c)) : static_cast<unsigned char>(lowerChar(c));
    } else if (m == "#") {
        accepted = digit || c == ':' || (CodeIsOneOf(edition, wildcardSearchEditions) && c == '%');
    } else {
        return false;
    }
    if (!accepted) {
        SoundBeep(engine_);
        return true;
    }
    // Overtype: the space at the caret gives way, so the box keeps its length.
    if (caret < static_cast<int>(text.size()) && text[static_cast<std::size_t>(caret)] == ' ')
        text = Left(text, caret) + Mid(text, caret + 2);
    return false;
}

void FileExplorer::SearchKeyUp(int box, int keyCode, int& caret) {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    ExplorerControl& field = control("search" + std::to_string(box));
    const auto value = [&](const std::string& name) {
        const std::string v = e.store().Look(name, "ANY");
        return Left(v, 1) == ">" ? Mid(v, 3) : v;
    };
    if (keyCode == 121 && ((CodeIsOneOf(edition, ownUserBranchEditions) && box == 2) ||
                           (CodeIsOneOf(edition, ownUserIdEditions) && box == 3)))
        field.text = value("USERID");
    if (keyCode == 122 && CodeIsOneOf(edition, ownUserBranchEditions) && box == 3) field.text = value("USERBRAN");
    if (keyCode != 123) return;
    // The special-characters window answers through the pending action; the explorer's own
    // outcome is kept aside meanwhile.
    const std::string outcome = session.PendingAction;
    const std::string chosen = ShowSpecialCharacterDialog(e);
    session.PendingAction = outcome;
    if (chosen == "Cancel" || chosen.empty()) return;
    caret = std::clamp(caret, 0, static_cast<int>(field.text.size()));
    field.text = FormatAnswerText(session, Left(field.text, caret) + chosen + Mid(field.text, caret + 1), box);
    ++caret;
}

void FileExplorer::NextPageClick() { showResultPage(ShowNextResultPage); }

void FileExplorer::LastPageClick() { showResultPage(ShowPreviousResultPage); }

// A page button: the database layer loads the page into the record array, the list is
// rebuilt from it.
void FileExplorer::showResultPage(void (*page)(DatabaseAccess&)) {
    Engine& e = engine_;
    e.SetMousePointer(11);
    page(e.database());
    PageFirstRecord = e.database().action.PageStart;
    PageLastRecord = e.database().action.PageEnd;
    LoadRecordList();
    ListSorted = 0;
    Rows.newResult = -1;
    display_files();
    e.SetMousePointer(1);
}

}  // namespace torvaline
