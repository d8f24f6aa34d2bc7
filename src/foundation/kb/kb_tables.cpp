// The product's tables loaded in their fixed order, traced when asked, with the caches built
// from them reset at each load and reload.
#include "foundation/kb/kb_tables.h"

#include "document/assembly/assembly_services.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/messages.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/section_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_caches.h"
#include "webservice/host/requests/question_groups.h"

namespace torvaline {

namespace {

// The loads that a product load and a reload share, in their order, each with the name a
// traced product load shows before it.
struct LoadStep {
    const char* trace;
    void (*load)(Engine& engine);
};
constexpr LoadStep TableLoads[] = {
    {"Init Question Index", [](Engine& e) { e.questionLocations().LocateQuestion("INIT", 0); }},
    {"Init Language", [](Engine& e) { LoadTranslationTable(e); }},
    {"Init Question data", [](Engine& e) { e.questionIndex().GetAnswerIndexEntry(0, 0, ""); }},
    {"Init Default Goto", [](Engine& e) { e.questionDefaults().GetDefaultGoto(0, 0); }},
    {"Init Default Relationship",
     [](Engine& e) {
         e.questionDefaults().GetDefaultRelationship(0, 0);
         e.questionDefaults().GetRelationshipCheckFlag("INIT");
     }},
    {"Init Precedent Index", [](Engine& e) { LocatePrecedent(e, "INIT", 0, 0); }},
    {"Init Joint Stores",
     [](Engine& e) {
         e.kbLists().LoadJointIndex();
         e.crossReference().AccessCrossReference(1, "");
     }},
    {"Init Comp spec", [](Engine& e) { e.crossReference().AccessCrossReference(2, e.company().GetCompanyIniPath()); }},
    {"Init Sections", [](Engine& e) { e.sectionTable().LoadSectionTable("INIT"); }},
    {"Init Maths", [](Engine& e) { LoadCalculationTable(e); }},
    {"Init Status Definitions", [](Engine& e) { LoadStatusKeys(e); }},
};

// The caches built from the tables. The list-text memo is emptied with them: its keys do
// not name the product, so another product's texts must not stay in it.
void resetCaches(Engine& engine) {
    AnswerCaches& caches = engine.answerCaches();
    caches.BuildAnswerCodeCache();
    caches.ClearLocationCache();
    caches.ClearNameValueItems();
}

}  // namespace

void KbTables::trace(bool on, const char* step) {
    if (on) engine_.messages().ShowMessage("", step, 0);
}

void KbTables::loadTables(bool traced) {
    for (const LoadStep& step : TableLoads) {
        trace(traced, step.trace);
        step.load(engine_);
    }
}

void KbTables::InitProductTables() {
    Session& session = engine_.session();
    if (LoadedProductCode == session.ProductCode) return;
    // Another product's calculated figures are not this product's.
    ClearCalcStore(engine_);
    loadTables(TraceMode);
    trace(TraceMode, "Setting Cache");
    resetCaches(engine_);
    // The help topics viewed are a new product's own.
    if (ClearViewedHelpTopics) ClearViewedHelpTopics();
    trace(TraceMode, "Setting System Options");
    engine_.systemOptions().Set_System_Options();

    CompanyConfig& company = engine_.company();
    const std::string prefix = engine_.catalogue().GetProductKeyPrefix();
    for (std::size_t i = 0; i < company.FileIdStores.size(); ++i)
        company.FileIdStores[i] = company.ReadProductIni("File IDs", "fileID" + std::to_string(i + 1) + prefix);
    LoadedProductCode = session.ProductCode;
    ++LoadCount;
    trace(TraceMode, "Initialising Complete");
}

void KbTables::ReloadKnowledgeBase(int beep) {
    if (FinishPendingCommand) FinishPendingCommand();
    Session& session = engine_.session();
    session.PendingAction = "Reloading";
    loadTables(false);
    LoadQuestionGroups(engine_);
    resetCaches(engine_);
    ++LoadCount;
    session.PendingAction.clear();
    RebuildQuestionList(engine_, "FULL");
    if (beep == 1) SoundBeep(engine_);
}

}  // namespace torvaline
