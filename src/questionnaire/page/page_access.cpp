// The page's access rules: input allowed by user and level, entry locks, the write guard, the
// edit commands enabled by the selection, and the permission test of a question.
#include "questionnaire/page/page_access.h"

#include <array>
#include <cctype>
#include <fstream>
#include <string_view>

#include "document/editing/edit_markers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/devices/clipboard.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_page_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions that lock no question.
constexpr CodeList noLockEditions = "a2";

constexpr CodeList brokerEditions = "d2 b1";
// Products the broker's level applies to besides the will product.
constexpr CodeList brokerProducts = "rg";
// Editions whose users below access level 2 still answer on the page.
constexpr CodeList lowLevelEntryEditions = "a7 b4 a2 a4";
// Editions whose corporate users below level 2 open the page with its input on.
constexpr CodeList lowLevelOpenEditions = "b4 a7";
// Editions whose page input stays off when the locator closes.
constexpr CodeList inputOffAfterLocatorEditions = "a4";
// Products whose users below level 9 (but level 2) fill in a form.
constexpr CodeList formUserProducts = "fp";

int accessLevel(Engine& engine) { return static_cast<int>(Val(engine.session().AccessLevel)); }

std::string productUserFlag(Engine& engine) { return IsProductEnabled(engine, engine.session().ProductCode); }

// The folder's test-file name, in the order the folders are tried.
struct TestFolder {
    std::string folder;
    const char* fileName;
};

std::string lettersAndDigits(const std::string& text) {
    std::string kept;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) kept += c;
    return kept;
}

}  // namespace

int IsBrokerUser(Engine& engine) {
    const Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, brokerEditions)) return 0;
    if (session.ProductCode != GetDefaultProductCode(session) && !CodeIsOneOf(session.ProductCode, brokerProducts))
        return 0;
    return accessLevel(engine) == 2 ? 1 : 0;
}

bool PageInputAllowed(Engine& engine) {
    if (IsBrokerUser(engine) == 1) return false;
    if (accessLevel(engine) < 2 && !CodeIsOneOf(engine.session().CompanyCode, lowLevelEntryEditions)) return false;
    return IsQuestionnaireLocked(engine) == 0;
}

void SetPageInputSwitch(Engine& engine) { engine.page().BackingEnabled = PageInputAllowed(engine); }

void RestorePageInputAfterLocator(Engine& engine) {
    engine.page().BackingEnabled = !CodeIsOneOf(engine.session().CompanyCode, inputOffAfterLocatorEditions) &&
                                   accessLevel(engine) > 1 && IsQuestionnaireLocked(engine) == 0;
}

// The corporate start-up rule of the page's set-up, kept beside the switch it feeds.
bool CorporateUserShutOut(Engine& engine) {
    if (!engine.sessions().CorporateMode) return false;
    if (engine.systemOptions().PerProductSecurity) return productUserFlag(engine) == "0";
    return !CodeIsOneOf(engine.session().CompanyCode, lowLevelOpenEditions) && accessLevel(engine) < 2;
}

int IsAnswerEntryLocked(Engine& engine, int question) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, LettersAsNumbersEditions) &&
        CodeIsOneOf(session.ProductCode, LettersAsNumbersProducts))
        return engine.presentation().QuestionLocked != 0 ? 1 : 0;
    const int level = accessLevel(engine);
    if (engine.systemOptions().PerProductSecurity)
        return engine.scripts().Settings.SaveAsRequired != 0 && productUserFlag(engine) == "0" && level != 9 &&
                       level != 0
                   ? 1
                   : 0;
    if (CodeIsOneOf(session.CompanyCode, noLockEditions)) return 0;
    const int lockFrom = engine.flow().LockForwardQuestion;
    if (lockFrom <= 0 || question < lockFrom) return 0;
    const bool willUser = session.ProductCode == GetDefaultProductCode(session) && level == 2;
    const bool formUser = CodeIsOneOf(session.ProductCode, formUserProducts) && level != 2 && level != 9;
    return willUser || formUser ? 1 : 0;
}

bool PageWritesAllowed(Engine& engine) {
    if (IsDocumentEditBlocked(engine) != 0) return false;
    return PageInputAllowed(engine);
}

std::string StoredAnswerAt(Engine& engine, int question) {
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = question;
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "POS";
    std::string option;
    const std::string value = engine.store().AccessStore(slot, op, option);
    session.CurrentQuestion = kept;
    return value;
}

void UpdateEditCommands(Engine& engine, int hasSelection) {
    MainCommands& commands = engine.commands();
    if (hasSelection == 0) {
        for (const char* name : {"cut", "copy", "paste"}) commands.SetCommandEnabled(name, false);
        return;
    }
    commands.SetCommandEnabled("cut", true);
    commands.SetCommandEnabled("copy", true);
    if (engine.clipboard().HasText()) commands.SetCommandEnabled("paste", true);
}

void TestPermissions(Engine& engine) {
    const Session& session = engine.session();
    // The working folder is drive C's root (PathMapper maps it onto the home folder).
    const std::string currentDirectory = "C:";
    const std::array<TestFolder, 7> folders = {{
        {currentDirectory, " Program Path Test.tmp"},
        {currentDirectory + "\\files\\", " Files Test.tmp"},
        {session.NewDataPath, " Data Path Test.tmp"},
        {session.SourcePath, " Source Path Test.tmp"},
        {session.ExplorerPath, " Destination Path Test.tmp"},
        {session.DatabasePath, " Database Path Test.tmp"},
        {engine.systemOptions().RemotePath, " Remote Path Test.tmp"},
    }};
    Messages& messages = engine.messages();
    const std::string user = lettersAndDigits(session.UserId);
    for (const TestFolder& test : folders) {
        messages.ShowMessage("", "Attempting to write to " + test.folder, 0);
        std::string folder = test.folder;
        if (!folder.ends_with('\\')) folder += '\\';
        const std::string name = folder + "AAA " + user + test.fileName;
        std::ofstream out(engine.paths().toHost(name), std::ios::binary | std::ios::trunc);
        if (out) out << "test write\r\n";
        out.close();
        if (!out) {
            messages.ShowMessage("", "There was an error: Path not found\r\nwriting to " + folder, 0);
            return;
        }
        messages.ShowMessage("", "Attempting to write to " + folder + "\r\nNo error detected", 0);
    }
}

}  // namespace torvaline
