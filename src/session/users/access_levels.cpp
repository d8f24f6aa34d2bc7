// The lock rules run in order over one small state: the result so far and the verdict of
// each rule (go on, or give a value now). Status letters count once their key is reached
// (upper case), so they are tested case-sensitively.
#include "session/users/access_levels.h"

#include <array>
#include <functional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose files are never changed.
constexpr CodeList neverChangedEditions = "c8";
// The edition whose "wi" and "pi" files are kept for viewing.
constexpr CodeList viewedProductEditions = "b9";
constexpr CodeList viewedProducts = "wi pi";
// Editions whose files close at a stage: a7 at D, b3 at U, c2 at D or X.
constexpr CodeList closedAtDEditions = "a7";
constexpr CodeList closedAtUEditions = "b3";
constexpr CodeList closedAtDOrXEditions = "c2";
// The edition whose files lock at stages L and X, and at U when kept locally.
constexpr CodeList localLockEditions = "a9";
// The edition that carries its lock in the locked-application flag.
constexpr CodeList lockFlagEditions = "e8";
// The edition whose level one locks identified clients' files without per-product security.
constexpr CodeList levelOneLockEditions = "a4";
// The edition whose files lock at stage C, and at A below level 8.
constexpr CodeList completedLockEditions = "j3";
// Editions that lock will files only when a script asked for it (SET QLOCK).
constexpr CodeList scriptLockEditions = "b5 a8 c4 b4 c5 b7 c9 a5";
// Editions that leave an executed ("E") file open.
constexpr CodeList executedOpenEditions = "a2 a1 b6 a4 a9 a7";
// Editions that lock identified clients' checked ("C") will files.
constexpr CodeList checkedLockEditions = "b5 a8 c4 b4 c5 b7 c9 a2 a1 b6 a4";
// The products locked with the will once checked.
constexpr CodeList checkedLockProducts = "vq cq tq dq";
// Editions that lock for level 7, and for other branches below level 6.
constexpr CodeList approvalEditions = "a2 a1";
// The product that a2's level-one and region locks leave open.
constexpr CodeList regionFreeProducts = "pq";
// The product that a5 locks at stage L.
constexpr CodeList poaStageLockProducts = "pa";
// The product whose a1 files need level 2 or 8.
constexpr CodeList levelTwoProducts = "fp";
// The edition whose level one locks identified clients' files (but in "pq").
constexpr CodeList levelOneIdentifiedEditions = "a2";
// The edition whose "pa" files lock at stage L.
constexpr CodeList poaStageLockEditions = "a5";
// The edition whose will files lock by stage and access level.
constexpr CodeList willStageLockEditions = "a5";
// The edition that tells of, and locks, files from another region.
constexpr CodeList regionLockEditions = "a2";
// The edition whose levels 6 and 8 lock other branches' files.
constexpr CodeList branchLevelEditions = "a1";
// The edition that locks for the checkers of an APDC file but never for its originator before stage S.
constexpr CodeList originatorEditions = "a1";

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
        if (CodeIsOneOf(s.session().CompanyCode, neverChangedEditions) ||
            (CodeIsOneOf(s.session().CompanyCode, viewedProductEditions) &&
             CodeIsOneOf(s.session().ProductCode, viewedProducts)))
            return lock;
        return goOn;
    },
    // A stage reached that closes the file.
    [](LockState& s) {
        if ((CodeIsOneOf(s.session().CompanyCode, closedAtDEditions) && s.status('D')) ||
            (CodeIsOneOf(s.session().CompanyCode, closedAtUEditions) && s.status('U')) ||
            (CodeIsOneOf(s.session().CompanyCode, closedAtDOrXEditions) && (s.status('D') || s.status('X'))))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, localLockEditions)) return goOn;
        if (s.status('L') || s.status('X')) return lock;
        if (s.status('U') &&
            (s.engine.commands().startup.TempFileMode == 0 || s.engine.store().Look("FILEMODE") == "LOCAL"))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (CodeIsOneOf(s.session().CompanyCode, levelOneIdentifiedEditions) &&
            !CodeIsOneOf(s.session().ProductCode, regionFreeProducts) && AccessLevelIs(s.engine, 1) && s.identified()) {
            s.engine.sessions().FilePossible = false;
            return lock;
        }
        return goOn;
    },
    // Edition e8 carries its lock in the flag, not in the result.
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, lockFlagEditions)) return goOn;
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
        const bool levelOne = GetProductAccessLevel(s.engine) == "1" ||
                              (CodeIsOneOf(s.session().CompanyCode, levelOneLockEditions) &&
                               !s.engine.systemOptions().PerProductSecurity && AccessLevelIs(s.engine, 1));
        if (s.identified() && levelOne) {
            s.engine.sessions().FilePossible = false;
            return lock;
        }
        return goOn;
    },
    [](LockState& s) {
        if (CodeIsOneOf(s.session().CompanyCode, poaStageLockEditions) &&
            CodeIsOneOf(s.session().ProductCode, poaStageLockProducts) && s.identified() && s.status('L'))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, willStageLockEditions) ||
            s.session().ProductCode != GetDefaultProductCode(s.session()))
            return goOn;
        if (!s.identified() || (!s.status('E') && !s.status('W') && Val(s.session().AccessLevel) > 3))
            return give(s.result);
        return lock;
    },
    [](LockState& s) {
        if (CodeIsOneOf(s.session().CompanyCode, completedLockEditions) &&
            (s.status('C') || (s.status('A') && AccessLevelBelow(s.engine, 8))))
            return lock;
        return goOn;
    },
    [](LockState& s) {
        if (CodeIsOneOf(s.session().CompanyCode, regionLockEditions) && s.foreignBranch() && s.identified()) {
            regionNotice(s.engine);
            if (!CodeIsOneOf(s.session().ProductCode, regionFreeProducts)) s.result = 1;
        }
        return goOn;
    },
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, branchLevelEditions) || s.engine.sessions().BatchRunActive)
            return goOn;
        if ((AccessLevelIs(s.engine, 6) || AccessLevelIs(s.engine, 8)) && s.foreignBranch() && s.identified()) {
            regionNotice(s.engine);
            s.result = 1;
        }
        if (AccessLevelIsNot(s.engine, 2) && AccessLevelIsNot(s.engine, 8) &&
            CodeIsOneOf(s.session().ProductCode, levelTwoProducts) && s.identified())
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
        if (CodeIsOneOf(s.session().CompanyCode, scriptLockEditions) && !s.engine.scripts().Settings.QuestionLock)
            return give(0);
        return goOn;
    },
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, executedOpenEditions) && s.status('E')) s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        const bool lockedProduct = CodeIsOneOf(s.session().ProductCode, checkedLockProducts) ||
                                   s.session().ProductCode == GetDefaultProductCode(s.session());
        if (CodeIsOneOf(s.session().CompanyCode, checkedLockEditions) && s.identified() && s.status('C') &&
            lockedProduct)
            s.result = 1;
        return goOn;
    },
    [](LockState& s) {
        if (!CodeIsOneOf(s.session().CompanyCode, approvalEditions)) return goOn;
        if (AccessLevelIs(s.engine, 7) || (AccessLevelBelow(s.engine, 6) && s.foreignBranch())) s.result = 1;
        if (!CodeIsOneOf(s.session().CompanyCode, originatorEditions)) return goOn;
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
