// RunSampleInterview: an empty interview's questions read, a married client with one child
// answered, the added questions read, and the file saved and loaded back.
#include "app/sample_interview.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/codepage.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

struct Asked {
    std::string label;
    std::string variable;
};

std::vector<Asked> askedQuestions(Engine& engine) {
    std::vector<Asked> asked;
    const std::string& entries = engine.flow().QuestionEntries;
    for (int k = 1; k <= engine.session().QuestionCount; ++k) {
        std::string slot = EntrySlotCode(entries, k);
        std::string op = "STORENAME";
        std::string option;
        const std::string cell = engine.store().AccessStore(slot, op, option);
        asked.push_back({Trim(EntryLabel(entries, k)), Trim(Left(cell, 8))});
    }
    return asked;
}

std::string listOf(const std::vector<Asked>& asked) {
    std::string out;
    for (const Asked& question : asked) out += " " + Cp1252ToUtf8(question.label);
    return out;
}

// A code of a repeating group with the 2-character instance of its item.
std::string instanced(const std::string& code, int instance) {
    return Left(code + Space(8), 8) + EncodeNumber2(instance);
}

// A married client with one child under eighteen.
const std::vector<std::pair<std::string, std::string>> sampleAnswers = {
    {"ANSIN11", "A"},
    {"ANSIN13", ">*Mr"},
    {"ANSIN12", ">*John Andrew Smith"},
    {"GNAMES", ">*John Andrew"},
    {"SURNAME", ">*Smith"},
    {"DOB1", ">*04/07/1975"},
    {"ANSIN24", "B"},
    {"ANSIN30", "B"},
    {"GIFTAMT", ">*12345"},
};

// A question's prepared text as words to read: its layout codes (bold, centred, italic,
// underlined, colours, tab positions) taken out.
std::string readableText(const std::string& prepared) {
    std::string text = StripLayoutCodes(prepared);
    for (int at = InStr(text, "TAB"); at > 0; at = InStr(text, "TAB")) {
        int end = at + 3;
        if (Mid(text, end, 1) == "(") {
            const int close = InStr(text, ")", end);
            end = close > 0 ? close + 1 : end;
        }
        text = RTrim(Left(text, at - 1)) + " " + LTrim(Mid(text, end));
    }
    return Trim(text);
}

// Each asked question as the browser page shows it: its prepared text, then its items
// (letter and text).
std::string preparedQuestions(Engine& engine) {
    std::string out;
    Session& session = engine.session();
    const int current = session.CurrentQuestion;
    const BrowserExport& exported = engine.presentation().Export;
    for (int k = 1; k <= session.QuestionCount; ++k) {
        session.CurrentQuestion = k;
        BuildQuestionStrip(engine, 1, k, 0, 0, 0, 0, 0, 1);
        out += "  " + std::to_string(k) + ". " + Cp1252ToUtf8(readableText(exported.ExportQuestionText)) + "\n";
        const auto& masks = engine.presentation().Definition.ItemMasks;
        for (int item = 1; item <= exported.ExportItemCount; ++item) {
            const std::size_t i = static_cast<std::size_t>(item);
            out += "       " + Cp1252ToUtf8(exported.ExportItemLetters[i]) + " " +
                   Cp1252ToUtf8(exported.ExportItemTexts[i]);
            if (!masks[i].empty()) out += "   (mask " + Cp1252ToUtf8(masks[i]) + ")";
            out += "\n";
        }
    }
    session.CurrentQuestion = current;
    return out;
}

}  // namespace

SampleInterviewReport RunSampleInterview(Engine& engine) {
    SampleInterviewReport report;
    Session& session = engine.session();
    session.ProductCode = "wq";
    // The sample is a corporate installation, where the knowledge base's scripts run.
    engine.sessions().SetCorporateMode(true);
    engine.kbTables().InitProductTables();

    RebuildQuestionList(engine, "FULL");
    const std::vector<Asked> opening = askedQuestions(engine);
    if (opening.empty()) {
        report.text = "The will product asks no questions: its knowledge base did not load.\n";
        return report;
    }
    report.text +=
        "An empty will interview asks " + std::to_string(opening.size()) + " questions:" + listOf(opening) + "\n";

    AnswerStore& store = engine.store();
    for (const auto& [name, value] : sampleAnswers) store.Write(name, value);
    store.Write(instanced("_G103", 0), ">*Lucy Smith");
    store.Write(instanced("_G105", 0), ">*01/09/2015");
    RebuildQuestionList(engine, "FULL");
    const std::vector<Asked> answered = askedQuestions(engine);
    std::set<std::string> before;
    for (const Asked& question : opening) before.insert(question.label);
    std::vector<Asked> added;
    for (const Asked& question : answered)
        if (!before.count(question.label)) added.push_back(question);
    report.text += "A married client with a child under eighteen is asked " + std::to_string(answered.size()) +
                   " questions; added:" + listOf(added) + "\n";
    report.text += "The questions as they are asked:\n" + preparedQuestions(engine);

    const std::string file = session.SourcePath + "Sample Will.wq1";
    std::string name = "SAVE";
    std::string path = file;
    std::string option;
    store.AccessStore(name, path, option);
    const int savedAnswers = static_cast<int>(sampleAnswers.size()) + 2;
    store.Write("SURNAME", ">*changed");
    name = "LOAD";
    path = file;
    store.AccessStore(name, path, option);
    const bool loadedBack = store.Look("SURNAME", "ANY") == ">*Smith";
    report.text += "Saved " + std::to_string(savedAnswers) + " answers to " + Cp1252ToUtf8(file) +
                   (loadedBack ? " and loaded them back.\n" : "; loading it back failed.\n");
    report.ok = loadedBack;
    return report;
}

}  // namespace torvaline
