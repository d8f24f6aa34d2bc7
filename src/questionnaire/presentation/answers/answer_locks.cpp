// Order: the edition rules that force a lock ("LOCK*" in front, or the first token made
// "LOCK*"), then the first token is read and removed, then a locked question with
// "DROPDOWN=ON" outside the browser loses its first "Defined" item.
#include "questionnaire/presentation/answers/answer_locks.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The edition whose answers lock at the TMPSTSC and TMPSTSD stages.
constexpr CodeList stageLockEditions = "b4";
// The edition whose column choices lock while "-LOCKED" is "*".
constexpr CodeList columnLockEditions = "e4";
// The edition whose answers lock at stage F, but the "PR" ones and CI304.
constexpr CodeList finalLockEditions = "a9";

// Editions whose level 0 answers are locked.
constexpr CodeList levelZeroLockEditions = "d7";

constexpr CodeList StatusLockEditions = "a8 c4";
// Products whose answers the stage locks never hold.
constexpr CodeList stageLockFreeProducts = "ad sq";

std::string answerOf(Engine& engine, const std::string& name) {
    std::string value = engine.store().Look(name, "ANY");
    if (value.starts_with(">")) value = Mid(value, 3);
    return Trim(value);
}

void forceLock(std::string& text) {
    const int at = InStr(text, "LOCK");
    if (at == 0) {
        text = "LOCK* " + text;
        return;
    }
    text = Replace(text, "\r\n", "");
    const int start = InStr(text, "LOCK");
    const int blank = InStr(text, " ", start);
    const int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
    text = Left(text, start - 1) + "LOCK*" + Mid(text, end);
}

bool statusHolds(Engine& engine, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (InStr(answerOf(engine, name), "Y") > 0) return true;
    return false;
}

void applyEditionLocks(Engine& engine, std::string& text, const std::string& variable) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const bool otherProduct = !CodeIsOneOf(session.ProductCode, stageLockFreeProducts) && !variable.starts_with("AD");
    if (CodeIsOneOf(edition, stageLockEditions) && otherProduct && statusHolds(engine, {"TMPSTSC", "TMPSTSD"}))
        forceLock(text);
    if (CodeIsOneOf(edition, StatusLockEditions) && otherProduct &&
        statusHolds(engine, {"TMPSTSC", "TMPSTSD", "TMPSTRP"}))
        forceLock(text);
    if (CodeIsOneOf(edition, columnLockEditions) && InStr(text, "ColumnSelect") > 0 &&
        answerOf(engine, "-LOCKED") == "*")
        text = "LOCK* " + text;
    if (CodeIsOneOf(edition, finalLockEditions) && InStr(engine.session().StatusString, "F") > 0 &&
        !variable.starts_with("PR") && Trim(variable) != "CI304")
        forceLock(text);
}

}  // namespace

std::string ApplyAnswerLocks(Engine& engine, std::string& text, const std::string& questionVariable) {
    applyEditionLocks(engine, text, questionVariable);
    QuestionPresentation& p = engine.presentation();
    const int at = InStr(text, "LOCK");
    if (at > 0) {
        std::string token = Mid(text, at, 5);
        if (Mid(token, 5, 1) == "$") {
            const int blank = InStr(text, " ", at + 5);
            const int cr = InStr(text, "\r", at + 5);
            int end = blank > 0 ? blank : static_cast<int>(text.size()) + 1;
            if (cr > 0 && cr < end) end = cr;
            const std::string code = Mid(text, at + 5, end - at - 5);
            token = "LOCK" + answerOf(engine, code);
            text = Left(text, at - 1) + Mid(text, end);
        } else {
            text = Left(text, at - 1) + Mid(text, at + 5);
        }
        const std::string level = Mid(token, 5, 1);
        const int saveAsRequired = engine.scripts().Settings.SaveAsRequired;
        bool locked = false;
        if (level == "0" && (saveAsRequired == 1 || CodeIsOneOf(engine.session().CompanyCode, levelZeroLockEditions)))
            locked = true;
        else if (level == "*")
            locked = true;
        else if (!level.empty() && level != "0")
            locked = Val(level) > Val(engine.session().AccessLevel);
        if (locked) p.QuestionLocked = 1;
    }
    if (p.QuestionLocked == 1 && p.Options.DropDownOn != 0 && engine.session().BrowserMode == 0) {
        QuestionDefinition& d = p.Definition;
        for (int k = 1; k <= d.ItemCount; ++k) {
            if (InStr(d.AnswerChoices[k], "Defined") == 0) continue;
            d.AnswerChoices[k].clear();
            --d.ItemCount;
            break;
        }
    }
    return text;
}

}  // namespace torvaline
