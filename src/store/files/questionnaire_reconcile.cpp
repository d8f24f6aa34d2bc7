// ReconcileQuestionnaire: the file's instance step inferred or read, and group cells sorted
// and renumbered to a step of ten where the edition converts.
#include "store/files/questionnaire_reconcile.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose instances always step by ten.
constexpr CodeList stepTenEditions = "a1";
// Editions whose step is read from the file's header word.
constexpr CodeList headerWordEditions = "a5";
// Editions that convert a file's step to ten.
constexpr CodeList convertedStepEditions = "e6";

constexpr std::size_t cellWidth = 10;
constexpr std::size_t codeWidth = 8;
constexpr int informationOk = 64;

// Editions whose files may use step 20 (besides the second edition group).
constexpr CodeList stepTwentyEditions = "c3 b8 d4 c6 a6 a7 a8 d1 d3 b7 c1 c7 b9 c8";

struct GroupCell {
    std::string code;
    int instance = 0;
};

bool mayUseStepTwenty(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, stepTwentyEditions) || IsSecondGroupEdition(session);
}

std::string_view codeOf(std::string_view names, std::size_t cell) { return names.substr(cell * cellWidth, codeWidth); }

int instanceOf(std::string_view names, std::size_t cell) {
    return DecodeNumber2(names.substr(cell * cellWidth + codeWidth, 2));
}

// Group cells (codes beginning "_", but not "_COUNT") in order of instance, cells of equal
// instance in their order in the names.
std::vector<GroupCell> sortedGroupCells(std::string_view names) {
    std::vector<GroupCell> cells;
    for (std::size_t cell = 0; cell < names.size() / cellWidth; ++cell) {
        const std::string_view code = codeOf(names, cell);
        if (code.front() != '_' || code == "_COUNT  ") continue;
        cells.push_back({std::string(code), instanceOf(names, cell)});
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const GroupCell& a, const GroupCell& b) { return a.instance < b.instance; });
    return cells;
}

// Walks every pair of cells of one code in sorted order: the first pair 10 apart (or 20
// apart where step 20 is allowed) sets the step; gives the most items of one code less one.
int inferStep(const std::vector<GroupCell>& cells, bool stepTwentyAllowed, int& step) {
    int most = 0;
    bool chosen = false;
    for (std::size_t s = 0; s < cells.size(); ++s) {
        int later = 0;
        for (std::size_t i = s + 1; i < cells.size(); ++i) {
            if (cells[i].code != cells[s].code) continue;
            most = std::max(most, ++later);
            const int distance = cells[i].instance - cells[s].instance;
            if (!chosen && (distance == 10 || (distance == 20 && stepTwentyAllowed))) {
                step = distance;
                chosen = true;
            }
        }
    }
    return most;
}

// Edition e6: every group instance moved from its step to step 10, the distance from the
// start of its block of 400 scaled and its units digit kept. Nothing when a cell does not
// sit on the step.
std::optional<std::string> convertToStepTen(std::string names, int step) {
    const std::size_t cells = names.size() / cellWidth;
    std::map<int, int> groupInstances;  // instance -> cells beginning "_" that hold it
    for (std::size_t cell = 0; cell < cells; ++cell)
        if (names[cell * cellWidth] == '_') ++groupInstances[instanceOf(names, cell)];
    for (std::size_t cell = 0; cell < cells; ++cell) {
        if (names[cell * cellWidth] != '_') continue;
        int n = instanceOf(names, cell);
        if (n % 100 == 32 && groupInstances[n] == 1) n = n / 100 * 100;
        if (n % step >= 10) return std::nullopt;
        const int block = n / 400 * 400;
        const int units = n % 10;
        const auto moved = CLng(block + 10.0 * (n - units - block) / step + units);
        if (!moved) return std::nullopt;
        names.replace(cell * cellWidth + codeWidth, 2, EncodeNumber2(*moved));
    }
    return names;
}

}  // namespace

std::string ReconcileQuestionnaire(Engine& engine, std::string names) {
    Session& session = engine.session();
    const std::string blankCell(cellWidth, ' ');
    for (std::size_t at = 0; at + cellWidth <= names.size(); at += cellWidth)
        if (names.compare(at, cellWidth, blankCell) == 0) names.replace(at, cellWidth, cellWidth, '\0');

    if (CodeIsOneOf(session.CompanyCode, stepTenEditions)) {
        session.InstanceStep = 10;
        return names;
    }
    const int most = inferStep(sortedGroupCells(names), mayUseStepTwenty(session), session.InstanceStep);
    if (CodeIsOneOf(session.CompanyCode, headerWordEditions)) {
        const std::string& header = engine.interviewFiles().HeaderWord;
        session.InstanceStep = header == "HD4" || header == "HD5" ? 20 : 10;
    }
    if (session.InstanceStep < most && !engine.scripts().ScriptAbort) {
        ShowBoxDirectly(engine, "Important Note: Distribution",
                        "This questionnaire appears to have included some distribution items that may now not "
                        "appear in the questionnaire and document. \r\n"
                        "Please review this questionnaire in line with the current application form and include "
                        "any missing items.",
                        informationOk);
    }
    if (CodeIsOneOf(session.CompanyCode, convertedStepEditions) && session.InstanceStep != 10 &&
        session.InstanceStep > 0) {
        if (auto converted = convertToStepTen(names, session.InstanceStep)) {
            session.InstanceStep = 10;
            return *converted;
        }
    }
    return names;
}

}  // namespace torvaline
