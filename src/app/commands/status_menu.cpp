// A choice in the Status menu: the edition's refusals first (b2's checked-final item, c2's
// edited document, a9's veto script and rewinds), then the outstanding-question check,
// then the change itself (or a2's and a1's rewind), the history text and follow-up scripts,
// and whether the document may now be edited. The history event is cleared on every path.
#include <string_view>

#include "app/commands/locator_commands.h"
#include "app/form1.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/explorer_editions.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_list.h"
#include "script/control/interview_control.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose status changes never check for outstanding questions, or not for the
// first item.
constexpr CodeList noOutstandingCheckEditions = "a5 e5 a1";
constexpr CodeList firstItemUncheckedEditions = "c2 a9 b3 a4";
// Editions whose changes write a history text and run the follow-up scripts.
constexpr CodeList followUpEditions = "c2 b2 b5 a8 c4 b4 c5 b7 c9 g1 b1 a2 a1 b6 a4";
// Editions whose letter K does not refer on through REFER3.
constexpr CodeList referKEditionsExcluded = "b6 a4 b1";
// Editions that save the file before its status changes.
constexpr CodeList saveBeforeStatusEditions = "a7";
// Editions whose "Checked Final" is refused to the drafter and to users below level 6.
constexpr CodeList checkedFinalGuardEditions = "b2";
// Editions whose edited document is checked only by users of level 6 and above.
constexpr CodeList editedCheckGuardEditions = "c2";
// Editions whose status scripts A_STAT (which may veto) and A_STA2 run around a change;
// they check outstanding questions only for the statuses C, F, P and E.
constexpr CodeList statusScriptEditions = "a9";
// Editions whose first item lowers the N and R letters instead of checking questions, and
// whose changes write the history through WRHIST and UDSTAT.
constexpr CodeList historyScriptEditions = "a3";
// Editions whose status change marks the file as unsaved.
constexpr CodeList saveAfterStatusEditions = "a5";
// Editions whose first two items rewind the status; in the first list's editions the rewind
// stops at the letter j and refers on from K, else at f and from D.
constexpr CodeList rewindEditions = "a2 a1";
constexpr CodeList rewindToJEditions = "a2";
// Editions whose will keeps history suffixes of its own (the table's edition + "w") and
// whose fourth item prints PDF_Q.
constexpr CodeList willSuffixEditions = "b2";
// Editions whose questionnaire is drawn again after a change.
constexpr CodeList refreshAfterStatusEditions = "b3";
// The letter after which the follow-up refers on through REFER3, by edition; a8 archives on
// V instead and prints on D and E.
constexpr CodeList referEEditions = "b2";
constexpr CodeList archiveFollowUpEditions = "a8";

struct Suffix {
    std::string_view edition;
    int item;
    std::string_view text;
};

// History suffixes by edition and item; b2's depend on the product (its will has no
// "Documents Fully Executed" step), kept under "b2w" for the will.
constexpr Suffix suffixes[] = {
    {"c2", 2, " - Document Drafted"},
    {"c2", 3, " - Document Checked"},
    {"c2", 4, " - Document Sent to Client"},
    {"c2", 5, " - Document Signed"},
    {"c2", 6, " - Query"},
    {"c2", 7, " - Abandoned"},
    {"b2", 2, " - Document Drafted"},
    {"b2", 3, " - Instruction Unsigned"},
    {"b2", 4, " - Executed Unchecked"},
    {"b2", 5, " - Documents Fully Executed"},
    {"b2", 6, " - Documents Scanned"},
    {"b2", 7, " - Checked Final"},
    {"b2", 8, " - Query"},
    {"b2w", 2, " - Document Drafted"},
    {"b2w", 3, " - Instruction Unsigned"},
    {"b2w", 4, " - Executed Unchecked"},
    {"b2w", 5, " - Documents Scanned"},
    {"b2w", 6, " - Checked Final"},
    {"b2w", 7, " - Query"},
    {"a8", 2, " - Conflict Check"},
    {"a8", 3, " - Instructions Received"},
    {"a8", 4, " - Instructions Checked"},
    {"a8", 8, " - Questionnaire Completed"},
    {"a8", 10, " - Draft Will Checked"},
    {"a8", 11, " - Draft Will Dispached"},
    {"a8", 12, " - Draft Will Approved"},
    {"a8", 13, " - Engrossment Dispatched"},
    {"a8", 14, " - Will Signed"},
    {"a8", 15, " - Archived"},
    {"a8", 16, " - Aborted"},
    {"a1", 2, " - Payment/Invoice"},
    {"a1", 4, " - Drafted"},
    {"a1", 5, " - 1st Level Scrutiny"},
    {"a1", 6, " - 2nd Level Scrutiny"},
    {"a1", 7, " - Dispatched"},
    {"a1", 8, " - Legal Scrutiny"},
    {"a1", 9, " - Filed"},
    {"a1", 10, " - Uplifted"},
    {"a1", 11, " - Withdrawn due to death"},
    {"a1", 12, " - Temporary withdrawn"},
    {"a1", 13, " - Lost contact"},
};

std::string suffixFor(const std::string& table, int item) {
    for (const Suffix& s : suffixes)
        if (s.edition == table && s.item == item) return std::string(s.text);
    return {};
}

}  // namespace

int CheckedFinalItem(const std::string& productCode) {
    return CodeIsOneOf(productCode, WillQuestionnaireProducts) ? 6 : 7;
}

void Form1::StatusItemClick(int item) {
    statusItemClick(item);
    values.LogonStatusCode.clear();
    values.LogonStatusText.clear();
    commandValues.ChosenStatusCode.clear();
    engine_.layout().ChosenStatus.clear();
}

void Form1::statusItemClick(int i) {
    Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    Messages& messages = engine_.messages();
    std::string& status = engine_.session().StatusString;
    const std::string& edition = session.CompanyCode;
    const auto letter = [&](int k) { return Mid(status, k, 1); };
    const auto refuse = [&](const std::string& text) { messages.ShowMessage("Invalid Status Change", text, 48); };
    const std::string keyCaption = engine_.status().GetStatusKeyDescription(i);

    if (CodeIsOneOf(edition, saveBeforeStatusEditions)) {
        if (InStr(session.CurrentFileName, "Unnamed") == 0) session.PendingAction = "Save";
        RunSaveCommand(engine_, 2);
        if (session.PendingAction == "NO SAVE") return;
    }
    if (CodeIsOneOf(edition, checkedFinalGuardEditions)) {
        const bool checkedFinal = i == CheckedFinalItem(session.ProductCode);
        if (checkedFinal && !commandValues.DraftingUser.empty() && commandValues.DraftingUser == session.UserId) {
            refuse("Unable to move status to Checked Final for documents created by yourself");
            return;
        }
        if (checkedFinal && Val(session.AccessLevel) < 6) {
            refuse("Your Access Level does not permit you to move the status to Checked Final for any documents");
            return;
        }
        commandValues.ChosenStatusCode = statusCodeOf(keyCaption);
    }
    if (CodeIsOneOf(edition, editedCheckGuardEditions) && letter(2) == "B" && i == 4 && Val(session.AccessLevel) < 6) {
        refuse(
            "You are unable to raise Checked status as document has been edited.\r\n"
            "You must have Access Level 6 to check an edited document.");
        return;
    }
    if (CodeIsOneOf(edition, statusScriptEditions)) {
        commandValues.ChosenStatusCode = statusCodeOf(keyCaption);
        // The print run's reload and the cover page read the key chosen while it acts.
        engine_.layout().ChooseStatus(commandValues.ChosenStatusCode);
        values.LogonStatusCode = commandValues.ChosenStatusCode;
        values.LogonStatusText = Replace(keyCaption, "&", "");
        if (letter(6) == "P" && i <= 1) {
            refuse("Unable to rewind status once the status 'Printed' has been set");
            return;
        }
        if (letter(11) == "X" && i == 11) {
            refuse("Unable to rewind status once the status 'Abandoned' has been set");
            return;
        }
        engine_.scripts().RunScript("A_STAT", "NO MESSAGE");
        if (Mid(engine_.store().Look("-FAILED"), 3) == "1") return;
    }

    if (!CodeIsOneOf(edition, noOutstandingCheckEditions) &&
        !(CodeIsOneOf(edition, firstItemUncheckedEditions) && i == 1)) {
        bool check = true;
        if (CodeIsOneOf(edition, statusScriptEditions))
            check = InStr("CFPE", values.LogonStatusCode) > 0 && !values.LogonStatusCode.empty();
        if (CodeIsOneOf(edition, historyScriptEditions) && i == 1) {
            check = false;
            for (char& c : status)
                if (c == 'N' || c == 'R') c = static_cast<char>(c + ('a' - 'A'));
        }
        if (check) {
            ShowOutstandingQuestionNote(engine_, 1, "");
            // The count is a computed name: its value has no status prefix.
            const std::string outstanding = engine_.store().Look("OSQUEST");
            if (!outstanding.empty() && outstanding != "0") return;
        }
    }

    commands.SetMousePointer(11);
    if (CodeIsOneOf(edition, saveAfterStatusEditions)) commands.SetCommandEnabled("save", 1);
    const bool rewinding = CodeIsOneOf(edition, rewindEditions) && i <= 2;
    if (rewinding) {
        values.LogonStatusText = "Status Rewound from :" + status;
        values.LogonStatusCode = "R";
        const int keep = InStr(LCase(status), CodeIsOneOf(edition, rewindToJEditions) ? "j" : "f");
        for (int k = i + 1; k <= static_cast<int>(status.size()); ++k) {
            if (keep > 0 && k >= keep) break;
            status[static_cast<std::size_t>(k - 1)] = LCase(std::string(1, status[static_cast<std::size_t>(k - 1)]))[0];
        }
        const bool refer3 = letter(i) == (CodeIsOneOf(edition, rewindToJEditions) ? "K" : "D");
        engine_.scripts().RunScript(refer3 ? "REFER3" : "REFERF", "NO MESSAGE");
        if (engine_.sessions().QuestionnaireOpen) RebuildQuestionList(engine_, "FULL");
    } else {
        engine_.status().ChangeStatus(i - 1);
        if (CodeIsOneOf(edition, followUpEditions)) {
            const int blank = InStr(status, " ");
            const std::string table =
                CodeIsOneOf(edition, willSuffixEditions) && CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts)
                    ? edition + "w"
                    : edition;
            if (CodeIsOneOf(edition, willSuffixEditions) && i == 4) engine_.scripts().RunScript("PDF_Q", "NO MESSAGE");
            if (blank > 1) {
                values.LogonStatusCode = "S";
                values.LogonStatusText = "Status Changed :" + Left(status, blank - 1) + suffixFor(table, i);
            }
            runFollowUpScripts(letter(i));
            if (engine_.sessions().QuestionnaireOpen) RebuildQuestionList(engine_, "FULL");
        }
        if (CodeIsOneOf(edition, historyScriptEditions)) {
            engine_.scripts().RunScript("WRHIST", "NO MESSAGE");
            engine_.scripts().RunScript("UDSTAT", "NO MESSAGE");
        }
    }
    if (CodeIsOneOf(edition, refreshAfterStatusEditions)) RefreshQuestionnaire(engine_);
    engine_.status().RefreshStatusMenu();
    if (CodeIsOneOf(edition, statusScriptEditions)) engine_.scripts().RunScript("A_STA2", "NO MESSAGE");
    commands.SetMousePointer(1);
}

void Form1::runFollowUpScripts(const std::string& letter) {
    const std::string& edition = engine_.session().CompanyCode;
    ScriptInterpreter& scripts = engine_.scripts();
    if (CodeIsOneOf(edition, ReferDEditions)) {
        scripts.RunScript(letter == "D" ? "REFER3" : "REFERF", "NO MESSAGE");
    } else if (CodeIsOneOf(edition, archiveFollowUpEditions)) {
        scripts.RunScript(letter == "V" ? "ARCHIV" : "REFERF", "NO MESSAGE");
        if (letter == "D") scripts.RunScript("PDF_D", "NO MESSAGE");
        if (letter == "E") scripts.RunScript("PDF_E", "NO MESSAGE");
    } else if (CodeIsOneOf(edition, referEEditions)) {
        scripts.RunScript(letter == "E" ? "REFER3" : "REFERF", "NO MESSAGE");
    } else {
        const bool refer3 = letter == "K" && !CodeIsOneOf(edition, referKEditionsExcluded);
        scripts.RunScript(refer3 ? "REFER3" : "REFERF", "NO MESSAGE");
    }
}

std::string Form1::statusCodeOf(const std::string& keyCaption) {
    for (int key = 1; key <= 20; ++key) {
        const std::string description = engine_.status().GetStatusKeyDescription(key);
        if (!description.empty() && description == keyCaption) return engine_.status().GetStatusKeyLetter(key);
    }
    return {};
}

}  // namespace torvaline
