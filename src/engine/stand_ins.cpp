// Plain stand-ins for operations whose subsystems are not built yet. Each stays here, in
// one place, until its subsystem replaces it:
//   ScriptNeighbours   - what the script interpreter needs of subsystems not built yet:
//                        RefreshStatusMenu (counted, then the document status's)
//   NextWebQuestionInstance - the web service's question table: the questions-to-ask
//                        table's instance code at its web item count, decoded
// and what the answer store asks of the subsystems not built yet (store/store_neighbours.h):
//   ReadDateValue      - a date text read in the machine's date order
// and what the computed names ask of them (store/resolver_neighbours.h):
//   ResolverNeighbours - the answers their holders keep, or plain defaults
// and what the document assembly asks (document/assembly/assembly_neighbours.h):
//   SelectWillTypeFont, LayoutDocument, JustifyPageLine: noted in the assembly
//   neighbours' calls, nothing more
// and what start-up asks of the document status (engine/startup_neighbours.h): its
// operations are noted by name, then run
#include "engine/stand_ins.h"

#include "document/layout/document_layout.h"
#include "explorer/status/document_status.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "document/assembly/assembly_neighbours.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "app/form1.h"
#include "app/help_topics.h"
#include "app/commands/main_commands.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/editing/document_editing.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/neighbour_services.h"
#include "engine/session.h"
#include "engine/startup_neighbours.h"
#include "foundation/kb/activity_list.h"
#include "foundation/text/dates.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/text/text.h"
#include "foundation/kb/kb_lists.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/outside/outside_services.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_neighbours.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/answers/gift_records.h"
#include "store/parties/group_names.h"
#include "store/computed/resolver_neighbours.h"
#include "store/files/interview_file.h"
#include "store/files/interview_neighbours.h"
#include "store/cells/session_values.h"
#include "store/files/value_blocks.h"
#include "store/cells/store_neighbours.h"
#include "store/cells/store_support.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "store/cells/answer_caches.h"
#include "webservice/host/service_session.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_neighbours.h"

namespace torvaline {

void ScriptNeighbours::RefreshStatusMenu() {
    ++statusMenuRefreshes;
    engine_.status().RefreshStatusMenu();
}

















int NextWebQuestionInstance(Engine& engine) {
    const int items = engine.service().WebItemCount;
    if (items < 1) return 0;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = items;
    const int next = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    session.CurrentQuestion = kept;
    return next;
}


// A date of three numbers separated by "/" or "-", in the machine's order of day, month
// and year.
std::optional<DateParts> ReadDateValue(Engine& engine, std::string_view text) {
    const std::string date = Replace(Trim(text), "-", "/");
    const int first = InStr(date, "/");
    const int second = first > 0 ? InStr(date, "/", first + 1) : 0;
    if (second == 0) return std::nullopt;
    const std::array<int, 3> numbers = {static_cast<int>(Val(Left(date, first - 1))),
                                        static_cast<int>(Val(Mid(date, first + 1, second - first - 1))),
                                        static_cast<int>(Val(Mid(date, second + 1)))};
    DateParts parts;
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::DayMonthYear: parts = {numbers[0], numbers[1], numbers[2]}; break;
        case DateOrder::MonthDayYear: parts = {numbers[1], numbers[0], numbers[2]}; break;
        case DateOrder::YearMonthDay: parts = {numbers[2], numbers[1], numbers[0]}; break;
    }
    const std::chrono::year_month_day checked{std::chrono::year{parts.year},
                                              std::chrono::month{static_cast<unsigned>(parts.month)},
                                              std::chrono::day{static_cast<unsigned>(parts.day)}};
    if (parts.day < 1 || parts.month < 1 || !checked.ok()) return std::nullopt;
    return parts;
}

std::optional<std::string> ResolverNeighbours::QuestionTextOf(const std::string& variableCode) {
    const auto found = flow.QuestionTexts.find(RTrim(variableCode));
    return found == flow.QuestionTexts.end() ? std::string{} : found->second;
}

std::string ResolverNeighbours::GetTerminalId() { return sessions.TerminalId; }



}  // namespace torvaline

// What the document assembly asks (document/assembly/assembly_neighbours.h).
namespace torvaline {

namespace {
void noteAssemblyCall(Engine& engine, std::string call) { engine.document().neighbours().calls.push_back(std::move(call)); }
}  // namespace

// The layout is built: the assembly's calls reach it, and are still noted for its tests.
void SelectWillTypeFont(Engine& engine) {
    noteAssemblyCall(engine, "SelectWillTypeFont");
    engine.layout().SelectWillTypeFont();
}
void LayoutDocument(Engine& engine) {
    noteAssemblyCall(engine, "LayoutDocument");
    engine.layout().LayoutDocument();
}
void JustifyPageLine(Engine& engine) {
    noteAssemblyCall(engine, "JustifyPageLine");
    engine.layout().JustifyPageLine();
}


std::string StartupNeighbours::MakeInitialStatus() {
    note("MakeInitialStatus");
    return engine_.status().MakeInitialStatus();
}
void StartupNeighbours::RefreshStatusMenu() {
    note("RefreshStatusMenu");
    engine_.status().RefreshStatusMenu();
}
void StartupNeighbours::ChangeStatus(int keyIndex) {
    note("ChangeStatus " + std::to_string(keyIndex));
    engine_.status().ChangeStatus(keyIndex);
}
int StartupNeighbours::count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

}  // namespace torvaline

// What the questionnaire page asks (questionnaire/page/page_neighbours.h).
namespace torvaline {

namespace {
PageNeighbours& pageNeighbours(Engine& engine) { return engine.page().Neighbours; }

}  // namespace

int PageNeighbours::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}


}  // namespace torvaline
