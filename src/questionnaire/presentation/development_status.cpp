// The testing-mode status line written from the question just built, and the save-mark test.
#include "questionnaire/presentation/development_status.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions that hold the save mark back in an unnamed file until a script opens it.
constexpr CodeList HeldSaveMarkEditions = "b5 a8 c4 b4 c5 b7 c9";

}  // namespace

void ShowDevelopmentStatus(Engine& engine) {
    const Session& session = engine.session();
    // Nothing is written outside testing mode or before there is a current question, so the panel
    // then keeps its earlier text.
    if (!session.TestingMode || session.CurrentQuestion <= 0) return;
    // Padded or cut to eight characters, so the text behind it in the status line starts at a
    // fixed place.
    const std::string variable = Left(AccessQuestionTable(engine, 1, "") + Space(8), 8);
    const int count = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    // Entry 2 of the question's table row is turned into the name of the store variable by the
    // "STORENAME" operation.
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAME";
    std::string option;
    const std::string storeVariable = engine.store().AccessStore(slot, op, option);
    // The store key is the name in eight characters followed by the encoded count; without the
    // padding a short name would move the count forward.
    const std::string value = engine.store().Look(Left(storeVariable + Space(8), 8) + EncodeNumber2(count), "ANY");
    engine.commands().status.InfoText = " Development Mode: Question (" + std::to_string(session.CurrentQuestion) +
                                        ")= " + variable + "Store = " + storeVariable + " Count = " + Str(count) +
                                        "     Value = " + value;
    if (engine.commands().BuildInfoOn)
        engine.commands().ShowBuildInfo("QuestRef=" + Trim(variable) + " StoreRef=" + Trim(storeVariable) +
                                        " CountRef=" + std::to_string(count));
}

// The tests run from general to special. Without SaveWhenIdentified at 1 nothing is held back.
// With it, a SaveAsRequired of 0 suppresses the mark in every edition.
int IsSaveMarkSuppressed(Engine& engine) {
    if (engine.presentation().Options.SaveWhenIdentified != 1) return 0;
    if (engine.scripts().Settings.SaveAsRequired == 0) return 1;
    // In these editions the mark also waits for TMPSTOPN. For edition "b5" with SaveAsRequired 1,
    // any content other than exactly ">*1" gives 1, and ">*1" gives 0.
    if (CodeIsOneOf(engine.session().CompanyCode, HeldSaveMarkEditions) &&
        engine.store().Look("TMPSTOPN", "ANY") != ">*1")
        return 1;
    return 0;
}

}  // namespace torvaline
