// The merge rules parsed and applied between answers and file details, the switch between the
// two clients of a pair, and the pair's files counted.
#include "session/files/client_switch.h"

#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/records/matrix_lists.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition that switches clients only within a will ("Mirror Will Selection") and keeps a found name whole.
constexpr CodeList mirrorWillEditions = "a1";

// Editions that split a found client's name into given names and surname (besides the first group).
constexpr CodeList splitNameEditions = "b3 b5 a8 c4 b4 c5 b7 c9 a2 a4 a6 a3 a5";
// Editions that keep the spouse's id: an empty one stops the switch, and ANSIN14 sets the alias.
constexpr CodeList spouseIdEditions = "a6 a7";
// Editions whose client switch runs the MSWAP scripts.
constexpr CodeList swapScriptEditions = "a8 a1 c2x";

// Editions that forget the client reference and run RESET when the client changes.
constexpr CodeList resetOnSwitchEditions = "a5";
// Editions that copy the will to the partner's questionnaire on a switch.
constexpr CodeList partnerWillEditions = "a6";
// Editions that reload the activity list after a switch.
constexpr CodeList activityListEditions = "a1";

constexpr int markerLineLength = 15 + 2;  // the marker and its CR LF
// An empty detail is written into an answer as this text, and answersIntoDetails skips it on the
// way back, so the placeholder does not end up as a file detail.
constexpr std::string_view unansweredMark = "?........?";

// One rule line: the first two fields, then the rest taken two by two. In a pair, `first` is
// matched against or written to the answer, `second` against or to the detail.
// "Sex,SSEX,A,Male,B,Female" gives two pairs.
struct MergeRule {
    std::string detail;
    std::string store;
    std::vector<std::pair<std::string, std::string>> pairs;
};

// Cuts the section at CR LF and each line at its commas. Fields lose only their trailing blanks,
// so a blank after a comma stays part of the field. Blank lines and lines of one field are passed
// over.
std::vector<MergeRule> parseRules(const std::string& section) {
    std::vector<MergeRule> rules;
    std::size_t at = 0;
    while (at < section.size()) {
        std::size_t end = section.find("\r\n", at);
        if (end == std::string::npos) end = section.size();
        const std::string line = section.substr(at, end - at);
        // When the last line has no CR LF, this steps past the end of the section and the loop
        // stops.
        at = end + 2;
        if (Trim(line).empty()) continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(RTrim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (fields.size() < 2) continue;
        MergeRule rule{fields[0], fields[1], {}};
        // A last field without a partner is dropped: "Sex,SSEX,A,Male,B" keeps only the pair A,
        // Male.
        for (std::size_t k = 2; k + 1 < fields.size(); k += 2) rule.pairs.emplace_back(fields[k], fields[k + 1]);
        rules.push_back(std::move(rule));
    }
    return rules;
}

// Pads a short name with blanks to eight characters, so "SSEX" gets four; a name of eight or more
// stays as it is.
std::string storeName(const std::string& name) {
    return name.size() >= 8 ? name : name + Space(8 - static_cast<int>(name.size()));
}

// Replaces the rules held in the sessions. They are emptied first, so a missing member or opening
// marker leaves no rules and a later applyRules does nothing.
void loadSection(Engine& engine, const char* opening, const char* closing) {
    std::string& rules = engine.sessions().MergeRules;
    rules.clear();
    KbFile& kb = engine.kbFile();
    const std::optional<std::string> member = kb.ReadKbMember(kb.MakeKbFileName("merge", "q"));
    if (!member) return;
    const int start = InStr(*member, opening);
    if (start == 0) return;
    const int end = InStr(*member, closing, start + 1);
    // Positions count from 1. With the marker at 1 the rules start at 18; in a member of 100
    // characters without a closing marker the length is 101 - 18 = 83, which reaches the last
    // character.
    const int from = start + markerLineLength;
    const int length = (end > 0 ? end : static_cast<int>(member->size()) + 1) - from;
    rules = "\r\n" + (length > 0 ? Mid(*member, from, length) : std::string()) + "\r\n";
}

// Answers into details.
void answersIntoDetails(Engine& engine, const MergeRule& rule) {
    // A detail name ending in 1 or 2 belongs to that client: while client 1 is current, a rule for
    // "Name2" is passed over. Names with another ending apply to both.
    const char last = rule.detail.empty() ? ' ' : rule.detail.back();
    const int person = engine.sessions().CurrentPerson;
    if ((last == '2' && person == 1) || (last == '1' && person == 2)) return;
    const std::string value = engine.store().Look(storeName(rule.store));
    if (value.empty()) return;
    // A stored value is two prefix characters followed by the text: ">AJohn" has the letter "A"
    // and the text "John".
    const std::string text = Mid(value, 3);
    FileDetailLists& lists = engine.fileDetails();
    // SetFileDetail is given the name with its "=", whereas GetFileDetail in detailsIntoAnswers is
    // given the bare name.
    const std::string detail = rule.detail + "=";
    // The lone pair "*,*" copies the text whatever the letter. An empty or unanswered text leaves
    // the earlier detail standing.
    if (rule.pairs.size() == 1 && rule.pairs[0].first == "*" && rule.pairs[0].second == "*") {
        if (!text.empty() && text != unansweredMark) lists.SetFileDetail(detail, text);
        return;
    }
    const std::string letter = value.size() > 1 ? value.substr(1, 1) : value;
    // The first pair that fits wins, by letter or by the whole value. With A,Single,B,Married the
    // value ">B" sets "Married"; a value that fits no pair leaves the detail unchanged.
    for (const auto& [first, second] : rule.pairs) {
        if (first == letter) {
            lists.SetFileDetail(detail, second == "*" ? text : second);
            return;
        }
        if (first == value) {
            lists.SetFileDetail(detail, second);
            return;
        }
    }
}

// A full name split at its last blank into the two answers, each with the value's prefix.
void splitName(Engine& engine, const std::string& value, const char* forenames, const char* surname) {
    // The prefix goes onto both parts: ">AJohn Paul Smith" becomes ">AJohn Paul" and ">ASmith".
    const std::string prefix = Left(value, 2);
    const std::string name = Trim(Mid(value, 3));
    const int blank = InStrRev(name, " ");
    // A single word has no blank to split at, and neither does the unanswered mark; both answers
    // then keep what they held.
    if (blank == 0) return;
    engine.store().Write(forenames, prefix + Trim(Left(name, blank - 1)));
    engine.store().Write(surname, prefix + Trim(Mid(name, blank + 1)));
}

// Writes the answer itself, then the answers derived from it: ANSIN12 feeds GNAMES and SURNAME,
// ANSIN14 feeds ALGNAM and ALSUR, each only in the editions listed for it.
void writeFound(Engine& engine, const std::string& store, const std::string& value) {
    const Session& session = engine.session();
    AnswerStore& answers = engine.store();
    answers.Write(storeName(store), value);
    if (store == "ANSIN12" && !CodeIsOneOf(session.CompanyCode, mirrorWillEditions) &&
        (CodeIsOneOf(session.CompanyCode, splitNameEditions) || IsFirstGroupEdition(session))) {
        splitName(engine, value, "GNAMES", "SURNAME");
        return;
    }
    if (store == "ANSIN14" && CodeIsOneOf(session.CompanyCode, spouseIdEditions)) {
        const std::string text = Trim(Mid(value, 3));
        // No alias: ANSIN14A becomes "B" and both alias parts are emptied, so that nothing of an
        // earlier alias remains.
        if (text.empty() || text == "N/A") {
            answers.Write("ANSIN14A", "B");
            answers.Write("ALGNAM", "");
            answers.Write("ALSUR", "");
            return;
        }
        splitName(engine, value, "ALGNAM", "ALSUR");
    }
}

// Details into answers.
void detailsIntoAnswers(Engine& engine, const MergeRule& rule) {
    // Besides skipping a rule without values, this makes the access to pairs[0] below valid.
    if (rule.pairs.empty()) return;
    AnswerStore& store = engine.store();
    if (rule.store == "ANSIN11" && store.Look("SSEX", "ANY") == "B") return;
    const auto& [firstValue, secondValue] = rule.pairs[0];
    // A "Reset" rule reads no file detail; it sets the answer to a fixed value. A store name with
    // a dot is a matrix cell and is emptied whatever the pair says.
    if (rule.detail == "Reset") {
        if (InStr(rule.store, ".") > 0) {
            WriteMatrixCell(engine, rule.store, "");
            return;
        }
        // The pair A,* writes ">A?........?", A,N/A writes ">A" and A,Yes writes a plain "A".
        const bool marked = firstValue == "*" || secondValue == "*" || secondValue == "N/A";
        store.Write(storeName(rule.store),
                    (marked ? ">" : "") + firstValue + (secondValue == "*" ? std::string(unansweredMark) : ""));
        return;
    }
    const std::string detail = engine.fileDetails().GetFileDetail(rule.detail);
    if (rule.pairs.size() == 1 && firstValue == "*" && secondValue == "*") {
        writeFound(engine, rule.store, ">A" + (detail.empty() ? std::string(unansweredMark) : detail));
        return;
    }
    bool anyAnswerText = false;
    // One "*" among the pairs means that the answer can carry text, and then an exact match is
    // written with ">" too. With A,Yes,B,No the detail "Yes" writes "A"; with A,*,B,None the
    // detail "None" writes ">B".
    for (const auto& pair : rule.pairs) anyAnswerText = anyAnswerText || pair.second == "*";
    for (const auto& [first, second] : rule.pairs) {
        if (second == detail) {
            writeFound(engine, rule.store, (anyAnswerText ? ">" : "") + first);
            return;
        }
    }
    // Reached only when no pair equals the detail, so that a fixed value wins over "*". With
    // A,*,B,N/A an empty detail writes ">B" and "Smith" writes ">ASmith". If nothing fits here
    // either, the answer is not touched.
    for (const auto& [first, second] : rule.pairs) {
        if (detail.empty() && (second == "N/A" || second == "No")) {
            writeFound(engine, rule.store, ">" + first);
            return;
        }
        if (!detail.empty() && second == "*") {
            writeFound(engine, rule.store, ">" + first + detail);
            return;
        }
    }
}

// Applies whatever rules were loaded last, in their order. The first question is made current
// while they run, and the user's question is put back afterwards.
void applyRules(Engine& engine, int mode) {
    Session& session = engine.session();
    const int current = session.CurrentQuestion;
    session.CurrentQuestion = engine.session().FirstQuestion;
    for (const MergeRule& rule : parseRules(engine.sessions().MergeRules)) {
        if (mode == 3)
            answersIntoDetails(engine, rule);
        else
            detailsIntoAnswers(engine, rule);
    }
    session.CurrentQuestion = current;
}

// Sets both buttons, so it also undoes a press when switchTo is refused or cancelled.
void pressPersonButtons(Engine& engine, int person) {
    MainCommands& commands = engine.commands();
    commands.SetCommandChecked("person1", person == 1);
    commands.SetCommandChecked("person2", person == 2);
}

// Changes only the last character: "smith.wq1" with 2 becomes "smith.wq2". An empty name stays
// empty.
std::string withDigit(std::string name, int person) {
    if (!name.empty()) name.back() = static_cast<char>('0' + person);
    return name;
}

// False when an edition's check refuses the switch (its message shown).
bool switchAllowed(Engine& engine, int target) {
    const Session& session = engine.session();
    Messages& messages = engine.messages();
    AnswerStore& store = engine.store();
    // The text is taken from the third character on, so a value that is only a prefix, such as
    // ">A", counts as blank.
    if (target == 2 && CodeIsOneOf(session.CompanyCode, spouseIdEditions) &&
        Trim(Mid(store.Look("SPOUSEID", "ANY"), 3)).empty()) {
        messages.ShowMessage("Warning", "The ID number for the spouse/partner is blank.\r\nUnable to continue", 48);
        return false;
    }
    if (!CodeIsOneOf(session.CompanyCode, mirrorWillEditions)) return true;
    if (session.ProductCode != GetDefaultProductCode(session)) {
        messages.ShowMessage("Mirror Will Selection",
                             "Switching to a mirror Will can only be used when in Create/Modify Will activity", 48);
        return false;
    }
    // JOINT2 is read with the first question current; the real question is restored before a
    // message can appear.
    Session& live = engine.session();
    const int current = live.CurrentQuestion;
    live.CurrentQuestion = engine.session().FirstQuestion;
    const std::string joint = store.Look("JOINT2");
    live.CurrentQuestion = current;
    if (joint != "B") {
        messages.ShowMessage(
            "Mirror Will Selection",
            "Client must be married with 'Separate Wills' selected when using the Mirror Wills facility.", 48);
        return false;
    }
    return true;
}

// Runs in a fixed order: checks, saving, closing the views, changing client and file name, handing
// over, opening again. Up to the saving question a refusal only has to put the buttons back.
void switchTo(Engine& engine, int target) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    const int start = sessions.CurrentPerson;
    if (!switchAllowed(engine, target)) {
        pressPersonButtons(engine, start);
        return;
    }
    // Must be noted before CloseDocumentView, which clears DocumentOpen; otherwise the document
    // would not be opened again at the end.
    bool& documentWasOpen = target == 1 ? sessions.DocumentOpenBeforeSwitchTo1 : sessions.DocumentOpenBeforeSwitchTo2;
    documentWasOpen = engine.sessions().DocumentOpen;
    if (ConfirmSaveChanges(engine, 0) == "Cancel") {
        pressPersonButtons(engine, start);
        return;
    }
    SetSaveEnabled(engine, false);
    CloseDocumentView(engine);
    if (engine.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine);
    pressPersonButtons(engine, target);
    // Client and file name change together, and only after the old views are closed, so that these
    // close under the client they belong to.
    sessions.CurrentPerson = target;
    session.CurrentFileName = withDigit(session.CurrentFileName, target);
    session.PendingAction = "swap data and open";
    // A failed hand-over is reported but does not stop the switch.
    if (!WriteHeaderFile(engine))
        engine.messages().ShowMessage("File Error",
                                      "The details of " + session.CurrentFileName + " could not be handed over.", 48);
    session.QuestionCount = 0;
    sessions.RememberedPageScroll = 0;
    // 0 is neither of the arrangements OpenDocumentView uses (2 and 3), so if it still stands when
    // the document reopens, the scroll position starts at the top.
    sessions.ViewArrangement = 0;
    // The script runs with the new client's name and number already set, which is why a stay with
    // the starting client has to set both back.
    if (CodeIsOneOf(session.CompanyCode, swapScriptEditions)) {
        engine.scripts().RunScript(target == 2 ? "MSWAP1" : "MSWAP2", "NO MESSAGE");
        if (engine.store().Look("TMPSTNAT", "ANY") == "1") {
            // The script keeps the starting client open.
            pressPersonButtons(engine, start);
            sessions.CurrentPerson = start;
            session.CurrentFileName = withDigit(session.CurrentFileName, start);
            session.PendingAction.clear();
        }
    }
    if (CodeIsOneOf(session.CompanyCode, resetOnSwitchEditions)) engine.sessions().ClientReference.clear();
    OpenQuestionnaire(engine);
    session.PendingAction.clear();
    if (CodeIsOneOf(session.CompanyCode, resetOnSwitchEditions)) {
        engine.scripts().RunScript("RESET", "NO MESSAGE");
        engine.scripts().RunScript("CLSEAR", "NO MESSAGE");
        // For product "wq" and client 2 the name becomes "unnamed.wq2".
        if (sessions.PartnerRegenerated)
            session.CurrentFileName = "unnamed." + session.ProductCode + std::to_string(target);
    }
    if (target == 2 && CodeIsOneOf(session.CompanyCode, partnerWillEditions) &&
        CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts)) {
        // The script runs only when the partner has no file yet; a path that cannot be examined
        // counts as no file.
        std::error_code error;
        if (!std::filesystem::exists(engine.paths().toHost(session.SourcePath + session.CurrentFileName), error))
            engine.scripts().RunScript("S_PIR", "NO MESSAGE");
    }
    // Shown only now, because the steps above may still have changed the file name.
    engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine.commands().SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
    if (CodeIsOneOf(session.CompanyCode, activityListEditions)) engine.activity().LoadActivityList();
    // Comes after the questionnaire is opened, since OpenDocumentView chooses its arrangement by
    // whether the page is open.
    if (documentWasOpen) OpenDocumentView(engine);
    engine.status().RefreshStatusMenu();
}

}  // namespace

void SwitchToFirstPerson(Engine& engine) { switchTo(engine, 1); }
void SwitchToSecondPerson(Engine& engine) { switchTo(engine, 2); }
void RunMirrorWillScript(Engine& engine) { engine.scripts().RunScript("A_MIR", "NO MESSAGE"); }

// Used in two steps: load with 1 and apply with 3, or load with 2 and apply with 4. Each load
// replaces the rules of the one before; other modes do nothing.
void MergeClientTexts(Engine& engine, int mode) {
    switch (mode) {
        case 1: loadSection(engine, "[1st", "[2nd"); return;
        case 2: loadSection(engine, "[2nd", "[As"); return;
        case 3:
        case 4: applyRules(engine, mode); return;
        default: return;
    }
}

std::string CountPairedFiles(Engine& engine) {
    const Session& session = engine.session();
    const std::string& name = session.CurrentFileName;
    if (name.size() < 3) return "1";
    // A name ending in 1 is paired with 2, and any other ending with 1: for "smith.wq2" the file
    // sought in SourcePath is "smith.wq1". An error while looking counts as not found.
    const std::string partner = withDigit(name, name.back() == '1' ? 2 : 1);
    std::error_code error;
    return std::filesystem::is_regular_file(engine.paths().toHost(session.SourcePath + partner), error) ? "2" : "1";
}

}  // namespace torvaline
