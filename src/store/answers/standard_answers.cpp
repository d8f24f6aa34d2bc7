// The model answers file chosen from the key answers, confirmed with the user and merged into
// the interview, or laid under it as a stencil, the client's reference kept.
#include "store/answers/standard_answers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_list.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/files/interview_file.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

// Editions that keep the reference under CLNTREF.
constexpr CodeList clientReferenceKeptEditions = "b5";

constexpr int stencilEntries = 1000;
constexpr int yesNoQuestion = 4 + 32;
constexpr int exclamationOk = 48;
// Model files no longer than this hold no answers.
constexpr std::uintmax_t smallestAnswersFile = 10'000;
constexpr std::string_view messageTitle = "Standard Answers";

// Editions whose first choice is the client's sex answer ANSIN11 rather than DEF1 (besides
// the first edition group).
constexpr CodeList sexFirstChoiceEditions = "a6 a3 a5 b1 d2 a2 a1 b6 a4";
// Editions whose file name takes six choices, unanswered ones counting as "A", and no "df".
constexpr CodeList sixChoiceEditions = "b1 d2 a2 a1 b6 a4 f5 a5";
// Editions that always lay the model under the interview, after asking, and then run "PSTLD".
constexpr CodeList confirmedStencilEditions = "b5 a8 c4 b4 c5 b7 b1 d2 a2 a1 b6 a4 f5";
// Of those, the editions that keep the temporary reference TMPSTREF through the merge.
constexpr CodeList templateReferenceEditions = "a8 c4 b4 c5 b7";
// Of the other editions, those that lay the model under the interview (besides the first
// edition group); the rest load it as the interview.
constexpr CodeList stencilEditions = "a6 a3 a5";

// Choices 1 to 6 (entry 0 unused).
using Choices = std::array<std::string, 7>;

Choices readChoices(Engine& engine) {
    const Session& session = engine.session();
    const bool sexFirst = CodeIsOneOf(session.CompanyCode, sexFirstChoiceEditions) || IsFirstGroupEdition(session);
    constexpr std::array<std::string_view, 6> codes = {"DEF1", "DEF2", "DEF3", "ANSIN1G", "DEF5", "DEF6"};
    QuestionWalk walk(engine);
    walk.moveTo(session.FirstQuestion);
    Choices choices;
    for (std::size_t choice = 1; choice <= codes.size(); ++choice) {
        const std::string_view code = choice == 1 && sexFirst ? std::string_view("ANSIN11") : codes[choice - 1];
        choices[choice] = engine.store().Look(std::string(code));
    }
    return choices;
}

bool isChoiceLetter(const std::string& choice) { return choice.size() == 1 && choice[0] >= 'A' && choice[0] <= 'Z'; }

bool isNamePart(std::string_view part) {
    for (const char c : part)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return !part.empty();
}

void report(Engine& engine, const std::string& prompt) {
    engine.messages().ShowMessage(std::string(messageTitle), prompt + "\r\nThe interview's answers are unchanged.",
                                  exclamationOk);
}

// The model file of the choices, checked: every choice it is named by is one letter, the
// name lies in the data folder and the file is there. Nothing (and the user told) otherwise.
std::optional<std::string> standardAnswersFile(Engine& engine, const Choices& choices, bool sixChoices) {
    const Session& session = engine.session();
    if (choices[3] == "Z" || choices[3].empty()) {
        report(engine, "There are no standard answers for the choices made.");
        return std::nullopt;
    }
    constexpr std::array<std::size_t, 6> sixChoiceOrder = {1, 5, 4, 3, 6, 2};
    constexpr std::array<std::size_t, 4> fourChoiceOrder = {1, 2, 3, 4};
    std::string letters;
    auto take = [&](std::size_t choice) {
        if (!isChoiceLetter(choices[choice])) return false;
        letters += choices[choice];
        return true;
    };
    const bool allLetters = sixChoices ? std::all_of(sixChoiceOrder.begin(), sixChoiceOrder.end(), take)
                                       : std::all_of(fourChoiceOrder.begin(), fourChoiceOrder.end(), take);
    const std::string edition = Left(session.CompanyCode, 2);
    if (!allLetters || !isNamePart(edition) || !isNamePart(session.ProductCode)) {
        report(engine,
               "The standard answers cannot be found: each choice they are chosen by must be one letter "
               "from A to Z.");
        return std::nullopt;
    }

    const std::string fileName = edition + (sixChoices ? "" : "df") + letters + "." + session.ProductCode + "1";
    const std::string path = session.NewDataPath + fileName;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = engine.paths().toHost(session.NewDataPath);
    if (folder.filename().empty()) folder = folder.parent_path();
    const fs::path file = engine.paths().toHost(path);
    const bool inDataFolder = fs::weakly_canonical(file, error).parent_path() == fs::weakly_canonical(folder, error);
    if (!inDataFolder || !fs::is_regular_file(file, error) || fs::file_size(file, error) <= smallestAnswersFile) {
        report(engine, "No standard answers file was found for the choices made (" + path + ").");
        return std::nullopt;
    }
    return path;
}

void cancel(Engine& engine, bool beep) {
    engine.session().MarkCancelled();
    if (beep) SoundBeep(engine);
}

// Asks the user, then finds the model file: nothing, with PendingAction "Cancel", when
// the user declines (a beep when `beepOnNo`) or there is no file to merge.
std::optional<std::string> confirmedFile(Engine& engine, const std::string& prompt, bool beepOnNo,
                                         const Choices& choices, bool sixChoices) {
    Messages& messages = engine.messages();
    // A box that is not shown (messages silenced) must not pass for a "Yes".
    messages.MessageResult = 0;
    messages.ShowMessage("Please Confirm", prompt, yesNoQuestion);
    const bool confirmed = messages.MessageResult == ButtonYes;
    const auto file = confirmed ? standardAnswersFile(engine, choices, sixChoices) : std::nullopt;
    if (!file) cancel(engine, beepOnNo && !confirmed);
    return file;
}

void accessFile(Engine& engine, std::string name, std::string path) {
    std::string option;
    engine.store().AccessStore(name, path, option);
}

// Reads an answer wherever its question stands on the route.
std::string readAnywhere(Engine& engine, const std::string& code) {
    QuestionWalk walk(engine);
    walk.moveTo(engine.session().RouteEnd);
    return engine.store().Look(code, "ANY");
}

// The reference answer the edition keeps through the merge, or "".
std::string keptReferenceCode(const Session& session) {
    if (CodeIsOneOf(session.CompanyCode, clientReferenceKeptEditions)) return "CLNTREF";
    if (CodeIsOneOf(session.CompanyCode, templateReferenceEditions)) return "TMPSTREF";
    return {};
}

void mergeConfirmedStencil(Engine& engine, const Choices& choices, bool sixChoices) {
    Session& session = engine.session();
    const auto file = confirmedFile(engine, "Merge standard answers now", true, choices, sixChoices);
    if (!file) return;
    const std::string referenceCode = keptReferenceCode(session);
    const std::string reference = referenceCode.empty() ? std::string{} : readAnywhere(engine, referenceCode);
    accessFile(engine, "STENCIL ", *file);
    session.PendingAction = "OK";
    if (!referenceCode.empty()) {
        std::string name = referenceCode;
        std::string value = reference;
        std::string option = "ANY";
        engine.store().AccessStore(name, value, option);
        RebuildQuestionList(engine, "FULL");
    }
    engine.scripts().RunScript("PSTLD", "NOMESSAGE");
    RebuildQuestionList(engine, "FULL");
    engine.commands().SetCommandEnabled("save", true);
}

void mergeWillAnswers(Engine& engine, const Choices& choices, bool sixChoices) {
    Session& session = engine.session();
    if ((choices[1] + choices[2] + choices[3] + choices[4]).size() != 4) {
        cancel(engine, true);
        return;
    }
    const auto file = confirmedFile(engine, "Merge standard Will answers now", false, choices, sixChoices);
    if (!file) return;
    if (CodeIsOneOf(session.CompanyCode, stencilEditions) || IsFirstGroupEdition(session)) {
        accessFile(engine, "STENCIL ", *file);
    } else {
        accessFile(engine, "LOAD", *file);
        engine.scripts().RunScript("FILEGT", "NO MESSAGE");
        engine.status().RefreshStatusMenu();
    }
    RebuildQuestionList(engine, "FULL");
    session.PendingAction = "OK";
}

}  // namespace

void MergeStandardAnswers(Engine& engine) {
    Choices choices = readChoices(engine);
    const std::string& edition = engine.session().CompanyCode;
    const bool sixChoices = CodeIsOneOf(edition, sixChoiceEditions);
    if (sixChoices)
        for (std::size_t choice = 1; choice < choices.size(); ++choice)
            if (Trim(choices[choice]).empty()) choices[choice] = "A";
    if (CodeIsOneOf(edition, confirmedStencilEditions))
        mergeConfirmedStencil(engine, choices, sixChoices);
    else
        mergeWillAnswers(engine, choices, sixChoices);
}

void ResetStencilStore(Engine& engine, int mode) {
    std::vector<std::string>& values = engine.interviewFiles().StencilValues;
    if (mode == 1) {
        values.assign(stencilEntries + 1, std::string{});
        return;
    }
    values.assign(1, std::string{});
    engine.store().StencilNames.clear();
}

}  // namespace torvaline
