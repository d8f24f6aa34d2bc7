// DraftWill: the sample answers stored, the will built from its precedents, and the document
// given back as plain text.
#include "app/sample_will.h"

#include <algorithm>
#include <set>

#include "app/session_reset.h"

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/paragraph_number.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Tags, answer marks and emphasis left out; clause headings and " && " as line breaks.
std::string PlainText(const std::string& text) {
    std::string out;
    const std::string plain = WithoutAnswerMarks(text);
    for (std::size_t k = 0; k < plain.size(); ++k) {
        const char c = plain[k];
        if (c == '{') {
            const std::size_t close = plain.find('}', k);
            if (close != std::string::npos) {
                k = close;
                continue;
            }
        }
        out += c;
    }
    // An upper-case code prints the word after it in capitals, as the layout does.
    for (const std::string upper : {"BLDUPR", "UPR"})
        for (std::size_t at = out.find(upper); at != std::string::npos; at = out.find(upper, at)) {
            out.erase(at, upper.size());
            const std::size_t end = std::min(out.find(' ', at), out.size());
            out.replace(at, end - at, UCase(out.substr(at, end - at)));
        }
    out = Replace(out, "BLD", "");
    out = Replace(out, "<<HEAD", "");
    out = Replace(out, "<<", "");
    out = Replace(out, ">>TAB(0) ", "\n    ");
    out = Replace(out, " && ", "\n    ");
    out = Replace(out, "&&", "\n    ");
    for (int at = InStr(out, "TAB("); at > 0; at = InStr(out, "TAB(")) {
        const int close = InStr(out, ")", at);
        out = Left(out, at - 1) + (close > 0 ? Mid(out, close + 1) : std::string());
    }
    return out;
}

}  // namespace

SampleAnswers SampleWillAnswers(Engine& engine) {
    const DateTime today = engine.clock().now();
    const std::string tenYearsAgo =
        Format(today.day, "00") + "/" + Format(today.month, "00") + "/" + std::to_string(today.year - 10);
    return {
        {"CL11", "A"},
        {"CL1T", ">*Mr."},
        {"CL12", ">*John Smith"},
        {"CL16", ">*12 Oak Lane"},
        {"CL16T", ">*Kingsbridge"},
        {"CL16P", ">*TQ7 1AB"},
        {"MS24", "B"},
        {"MS22", ">*Mary Smith"},
        {"CH30", "B"},
        {"CH31", ">*Lucy Smith"},
        {"CH32", "B"},
        {"CH33", ">*" + tenYearsAgo},
        {"CH34", "A"},
        {"GU50", "A"},
        {"GU51", ">*Peter Jones"},
        {"EX40", "A"},
        {"GF90", "B"},
        {"GF91", ">*Anne Brown"},
        {"GF94", ">*my gold watch"},
        {"GF96", "B"},
        {"GF91", ">*Oxfam"},
        {"GF94", ">*the sum of 500 pounds"},
        {"GF96", "A"},
        {"RE60", "C"},
        {"RE61", ">*Lucy Smith"},
        {"RE62", ">*60"},
        {"RE64", ">*Mary Smith"},
        {"RE65", ">*40"},
        {"FU70", "B"},
        {"SG80", ">*01/02/2026"},
        {"SG81", ">*Robert Green"},
        {"SG82", ">*Susan White"},
    };
}

void DraftWill(Engine& engine, const SampleAnswers& answers) {
    ResetQuestionnaireSession(engine);
    AnswerStore& store = engine.store();
    std::set<std::string> answered;
    for (const auto& [label, value] : answers) {
        if (label.starts_with("=")) continue;
        RebuildQuestionList(engine, "FULL");
        const std::string& entries = engine.flow().QuestionEntries;
        for (int k = 1; k <= engine.session().QuestionCount; ++k) {
            if (Trim(EntryLabel(entries, k)) != label) continue;
            std::string slot = EntrySlotCode(entries, k);
            std::string op = "STORENAM2";
            std::string option;
            const std::string cell = store.AccessStore(slot, op, option);
            if (!answered.insert(cell).second) continue;
            store.Write(cell, value);
            break;
        }
    }
    RebuildQuestionList(engine, "FULL");
    for (const auto& [label, value] : answers)
        if (label.starts_with("=")) store.Write(label.substr(1), value);
    engine.session().PendingAction = "CreateandLose";
    RedoDocument(engine);
    engine.session().PendingAction.clear();
}

std::string DocumentAsPlainText(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    std::string out;
    for (int row = 1; row < tables.ParagraphCount && static_cast<std::size_t>(row) < tables.Document.size(); ++row) {
        const std::array<std::string, 10>& columns = tables.Row(row);
        if (columns[1].empty() || columns[1][0] == 'D') continue;
        const std::string& levels = columns[4];
        int l1 = levels.size() > 0 ? static_cast<unsigned char>(levels[0]) : 0;
        int l2 = levels.size() > 1 ? static_cast<unsigned char>(levels[1]) : 0;
        int l3 = levels.size() > 2 ? static_cast<unsigned char>(levels[2]) : 0;
        int l4 = 0;
        // An unnumbered row has no number, whatever the style makes of a level 0.
        const std::string number = l1 == 0 ? std::string() : FormatParagraphNumber(engine, l1, l2, l3, l4);
        out += (number.empty() ? std::string() : number + " ") + PlainText(columns[7]) + "\n";
    }
    return out;
}

}  // namespace torvaline
