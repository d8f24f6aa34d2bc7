// The lock rules run in order over one small state: the result so far and the verdict of
// each rule (go on, or give a value now). Status letters count once their key is reached
// (upper case), so they are tested case-sensitively.
#include "session/users/access_levels.h"

#include <array>
#include <functional>

#include "app/commands/main_commands.h"
#include "engine/engine.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// An entry of the access string: product code 1-2, enabled 3, user flag 4, level 6.
constexpr int EntryEnabledAt = 3;
constexpr int EntryUserFlagAt = 4;
constexpr int EntryLevelAt = 6;

std::string entryField(Engine& engine, int offset) {
    const std::string& access = engine.sessions().ProductAccessString;
    const std::string& code = engine.session().ProductCode;
    if (code.empty()) return {};
    const int at = InStr(access, code);
    if (at == 0) return {};
    return Mid(access, at + offset - 1, 1);
}

int currentLevel(Engine& engine) {
    if (engine.systemOptions().PerProductSecurity) return static_cast<int>(Val(GetProductAccessLevel(engine)));
    return static_cast<int>(Val(engine.session().AccessLevel));
}

struct LockState {
    Engine& engine;
    int result = 0;
    const Session& session() const { return engine.session(); }
    bool edition(std::string_view list) const { return IsListedCode(list, engine.session().CompanyCode); }
    bool product(std::string_view list) const { return IsListedCode(list, engine.session().ProductCode); }
    bool status(char letter) const { return engine.session().StatusString.find(letter) != std::string::npos; }
    bool identified() const { return engine.scripts().Settings.SaveAsRequired != 0; }
    bool foreignBranch() const {
        const QuestionnaireSessions& s = engine.sessions();
        const std::string& branch = engine.session().UserBranch;
        return !s.OwningBranch.empty() && s.OwningBranch != branch && s.OwningBranch != s.UserAsscBranch &&
               s.OwningBranch != s.UserAsscBranch2;
    }
};

// What a rule decides: go on to the next, or give this value now.
struct Verdict {
    bool done = false;
    int value = 0;
};
constexpr Verdict goOn{};
constexpr Verdict lock{true, 1};
Verdict give(int value) { return {true, value}; }

void regionNotice(Engine& engine) {
    QuestionnaireSessions& s = engine.sessions();
    const std::string& reference = engine.sessions().ClientReference;
    if (s.RegionNoticeReference != reference || s.RegionNoticeReference.empty()) s.RegionNoticeShown = false;
    if (s.RegionNoticeShown) return;
    engine.messages().ShowMessage("Please note",
                                  "You are loading a client from another region.\r\n"
                                  "You will be able to view the questionnaire and/or document,\r\n"
                                  "but you will not be able to make any changes.",
                                  64);
    s.RegionNoticeShown = true;
    s.RegionNoticeReference = reference;
}

using Rule = Verdict (*)(LockState&);

constexpr std::array<Rule, 18> lockRules = {
    // Editions whose files are never changed, and products of b9 kept for viewing.
    [](LockState& s) {
        if (s.edition("c8") || (s.edition("b9") && s.product("wi pi"))) return lock;
        return goOn;
    },
    // A stage reached that closes the file.
    [](LockState& s) {
        if ((s.edition("a7") && s.status('D')) || (s.edition("b3") && s.status('U')) ||
            (s.edition("c2") && (s.status('D') || s.status('X'))))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (!s.edition("a9")) return goOn;
        if (s.status('L') || s.status('X')) return lock;
        if (s.status('U') &&
            (s.engine.commands().startup.TempFileMode == 0 || s.engine.store().Look("FILEMODE") == "LOCAL"))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (s.edition("a2") && !s.product("pq") && AccessLevelIs(s.engine, 1) && s.identified()) {
            s.engine.sessions().FilePossible = false;
            return lock;
        }
        return goOn;
    },
    // Edition e8 carries its lock in the flag, not in the result.
    [](LockState& s) {
        if (!s.edition("e8")) return goOn;
        s.engine.sessions().LockedApplicationFlag = s.engine.fileDetails().GetFileDetail("LockedApplication") == "Yes";
        return give(0);
    },
    // A user without the identified-client flag for this product.
    [](LockState& s) {
        if (!s.engine.sessions().ProductAccessString.empty() && s.engine.systemOptions().PerProductSecurity &&
            s.identified() && GetProductUserFlag(s.engine) == "0")
            s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        const bool levelOne =
            GetProductAccessLevel(s.engine) == "1" ||
            (s.edition("a4") && !s.engine.systemOptions().PerProductSecurity && AccessLevelIs(s.engine, 1));
        if (s.identified() && levelOne) {
            s.engine.sessions().FilePossible = false;
            return lock;
        }
        return goOn;
    },
    [](LockState& s) {
        if (s.edition("a5") && s.product("pa") && s.identified() && s.status('L')) return lock;
        return goOn;
    },
    [](LockState& s) {
        if (!s.edition("a5") || s.session().ProductCode != GetDefaultProductCode(s.session())) return goOn;
        if (!s.identified() || (!s.status('E') && !s.status('W') && Val(s.session().AccessLevel) > 3))
            return give(s.result);
        return lock;
    },
    [](LockState& s) {
        if (s.edition("j3") && (s.status('C') || (s.status('A') && AccessLevelBelow(s.engine, 8)))) return lock;
        return goOn;
    },
    [](LockState& s) {
        if (s.edition("a2") && s.foreignBranch() && s.identified()) {
            regionNotice(s.engine);
            if (!s.product("pq")) s.result = 1;
        }
        return goOn;
    },
    [](LockState& s) {
        if (!s.edition("a1") || s.engine.sessions().BatchRunActive) return goOn;
        if ((AccessLevelIs(s.engine, 6) || AccessLevelIs(s.engine, 8)) && s.foreignBranch() && s.identified()) {
            regionNotice(s.engine);
            s.result = 1;
        }
        if (AccessLevelIsNot(s.engine, 2) && AccessLevelIsNot(s.engine, 8) && s.product("fp") && s.identified())
            s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        const std::string& reference = s.engine.sessions().ClientReference;
        if (s.identified() || reference.empty()) s.engine.sessions().RegionNoticeReference = reference;
        return goOn;
    },
    [](LockState& s) {
        if (!IsWillProduct(s.session())) return give(s.result);
        return goOn;
    },
    // These editions lock will files only when a script asked for it (SET QLOCK); this
    // also lifts the identified-client rule above.
    [](LockState& s) {
        if (s.edition("b5 a8 c4 b4 c5 b7 c9 a5") && !s.engine.scripts().Settings.QuestionLock) return give(0);
        return goOn;
    },
    [](LockState& s) {
        if (!s.edition("a2 a1 b6 a4 a9 a7") && s.status('E')) s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        const bool lockedProduct =
            s.product("vq cq tq dq") || s.session().ProductCode == GetDefaultProductCode(s.session());
        if (s.edition("b5 a8 c4 b4 c5 b7 c9 a2 a1 b6 a4") && s.identified() && s.status('C') && lockedProduct)
            s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        if (!s.edition("a2 a1")) return goOn;
        if (AccessLevelIs(s.engine, 7) || (AccessLevelBelow(s.engine, 6) && s.foreignBranch())) s.result = 1;
        if (!s.edition("a1")) return goOn;
        const QuestionnaireSessions& sessions = s.engine.sessions();
        const std::string state = s.engine.store().Look("SSTATUS", "ANY");
        if ((state == "APDC" || Mid(state, 3) == "APDC") && !sessions.Originator.empty()) {
            for (int k = 6; k <= 10; ++k)
                if (sessions.Originator == sessions.UserChecks[static_cast<std::size_t>(k)]) s.result = 1;
        }
        // The originator may go on changing the file until its "S" stage is reached.
        if (!sessions.Originator.empty() && sessions.Originator == s.session().UserId && !s.status('S')) s.result = 0;
        return goOn;
    },
};

}  // namespace

bool AccessLevelIs(Engine& engine, int level) { return currentLevel(engine) == level; }
bool AccessLevelBelow(Engine& engine, int level) { return currentLevel(engine) < level; }
bool AccessLevelAbove(Engine& engine, int level) { return currentLevel(engine) > level; }
bool AccessLevelIsNot(Engine& engine, int level) { return currentLevel(engine) != level; }

std::string GetProductAccessLevel(Engine& engine) {
    if (!engine.systemOptions().PerProductSecurity) return "0";
    const std::string digit = entryField(engine, EntryLevelAt);
    return digit.empty() ? "0" : digit;
}

std::string GetProductUserFlag(Engine& engine) { return entryField(engine, EntryUserFlagAt) == "1" ? "1" : "0"; }

std::string IsProductEnabled(Engine& engine, const std::string& productCode) {
    const std::string code = productCode.empty() ? engine.session().ProductCode : productCode;
    if (code.empty()) return "0";
    static_assert(EntryEnabledAt == 3, "the enabled digit follows the two-letter code");
    return InStr(engine.sessions().ProductAccessString, code + "1") != 0 ? "1" : "0";
}

int IsQuestionnaireLocked(Engine& engine) {
    engine.sessions().LockedApplicationFlag = false;
    LockState state{engine};
    for (Rule rule : lockRules) {
        const Verdict verdict = rule(state);
        if (verdict.done) return verdict.value;
    }
    return state.result;
}

}  // namespace torvaline
