// The engine made in its order: platform layers, then each room on those below it, the hooks
// from foundation to the rooms above connected; and its mouse pointer and end.
#include "engine/engine.h"

#include <cstdlib>

#include "app/commands/activity_click.h"
#include "app/commands/option_menus.h"
#include "app/commands/product_menus.h"
#include "app/help_topics.h"
#include "app/session_reset.h"
#include "database/database_access.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/view_pictures.h"
#include "document/layout/document_layout.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "exchange/case/case_link.h"
#include "exchange/crm/crm_link.h"
#include "exchange/import/online_import.h"
#include "exchange/word/word_exchange.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/ask_skip_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/kb/list_names.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/percent_words.h"
#include "picklists/pick_lists.h"
#include "platform/clock.h"
#include "platform/data/registry.h"
#include "platform/devices/clipboard.h"
#include "platform/mail/mail.h"
#include "platform/network.h"
#include "platform/printing/font_metrics.h"
#include "platform/processes.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/section_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/check_form.h"
#include "session/dialogs/path_dialogs.h"
#include "session/dialogs/view_commands.h"
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/computed/identifiers.h"
#include "store/files/interview_file.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The first variable that is set and not empty wins; one set to an empty string counts as unset.
// TORVALINE_CONFIG is used exactly as given, while the others get a subfolder:
// XDG_CONFIG_HOME=/cfg gives /cfg/torvaline. With none of them, the folder sits under the current
// directory, so it then depends on where the program was started. The path is only worked out
// here; no folder is created.
std::filesystem::path defaultConfigFolder() {
    if (const char* set = std::getenv("TORVALINE_CONFIG"); set && *set) return set;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "torvaline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "torvaline";
    return std::filesystem::current_path() / ".torvaline";
}

}  // namespace

// The order of the statements is part of the design. Many members receive the engine itself while
// it is still half built, so a constructor called here may use only what was made above it; the
// pointers below are still null. The session comes first of all, in the initialiser list. When
// adding a member, place it after everything its constructor reads.
Engine::Engine(EngineOptions options) : session_(std::make_unique<Session>()) {
    std::filesystem::path home = options.home.empty() ? std::filesystem::current_path() : options.home;
    // The environment is consulted only when the options name no folder.
    configFolder_ = options.configFolder.empty() ? defaultConfigFolder() : options.configFolder;

    // The same pattern serves the ui, clipboard, clock, timers and fonts. An object passed in the
    // options is borrowed: the engine keeps a plain pointer, does not delete it, and needs it to
    // outlive the engine. Otherwise a default is made, held by the owned member, and reached
    // through the same pointer, so the rest of the code need not know which case applies.
    if (options.ui) {
        ui_ = options.ui;
    } else {
        ownedUi_ = std::make_unique<HeadlessUi>();
        ui_ = ownedUi_.get();
    }
    if (options.clipboard) {
        clipboard_ = options.clipboard;
    } else {
        ownedClipboard_ = std::make_unique<HeadlessClipboard>();
        clipboard_ = ownedClipboard_.get();
    }
    if (options.clock) {
        clock_ = options.clock;
    } else {
        ownedClock_ = std::make_unique<SystemClock>();
        clock_ = ownedClock_.get();
    }
    if (options.timers) {
        timers_ = options.timers;
    } else {
        ownedTimers_ = std::make_unique<ManualTimers>();
        timers_ = ownedTimers_.get();
    }
    if (options.fonts) {
        fonts_ = options.fonts;
    } else {
        ownedFonts_ = std::make_unique<FontMetrics>();
        fonts_ = ownedFonts_.get();
    }
    // Built on the fonts directly, so it has to come after the choice between given and default
    // fonts.
    surfaces_ = std::make_unique<DrawingSurfaces>(*fonts_);
    fontHelpers_ = std::make_unique<FontHelpers>(*this);
    viewPictures_ = std::make_unique<ViewPictures>(*this);
    documentView_ = std::make_unique<DocumentView>(*this);
    // Needs the clock settled above, since the reference is taken here and not looked up later.
    processes_ = std::make_unique<Processes>(*clock_);
    network_ = std::make_unique<Network>();
    mail_ = std::make_unique<ConfiguredMail>(*this);
    // The pump reads ui_ each time it runs, not now. It captures this, so the engine must stay at
    // the same address for as long as the processes may call it.
    processes_->setEventPump([this] { ui_->serveEvents(); });
    // Depends on configFolder_ from the top of the constructor; another folder in the options
    // therefore means separate registry contents.
    registry_ = std::make_unique<Registry>(configFolder_ / "registry.ini");
    paths_ = std::make_unique<PathMapper>(home);
    messages_ = std::make_unique<Messages>(*this);
    engineMessages_ = std::make_unique<EngineMessageBridge>(this);
    kbTables_ = std::make_unique<KbTables>(*this);
    store_ = std::make_unique<AnswerStore>(*this);
    scripts_ = std::make_unique<ScriptInterpreter>(*this);
    commands_ = std::make_unique<MainCommands>(*this);
    sessions_ = std::make_unique<QuestionnaireSessions>();
    database_ = std::make_unique<DatabaseAccess>(*this);
    catalogue_ = std::make_unique<ProductCatalogue>(*this);
    productSettings_ = std::make_unique<ProductSettings>(*this);
    activity_ = std::make_unique<ActivityList>(*this);
    fileDetails_ = std::make_unique<FileDetailLists>();
    twoChoice_ = std::make_unique<TwoChoiceSelection>();
    company_ = std::make_unique<CompanyConfig>(*this);
    systemOptions_ = std::make_unique<SystemOptions>(*this);
    crossReference_ = std::make_unique<CrossReference>(*this);
    sectionTable_ = std::make_unique<SectionTable>(*this);
    outstandingQuestions_ = std::make_unique<OutstandingQuestions>(*this);
    askSkipList_ = std::make_unique<AskSkipList>(*this);
    identifiers_ = std::make_unique<Identifiers>(*this);
    dates_ = std::make_unique<Dates>(*this);
    percentWords_ = std::make_unique<PercentWords>(*this);
    kbFile_ = std::make_unique<KbFile>(*this);
    questionIndex_ = std::make_unique<QuestionIndex>(*this);
    questionDefaults_ = std::make_unique<QuestionDefaults>(*this);
    kbLists_ = std::make_unique<KbLists>(*this);
    listNames_ = std::make_unique<ListNames>(*this);
    answerCaches_ = std::make_unique<AnswerCaches>(*this);
    questionLocations_ = std::make_unique<QuestionLocations>(*this);
    flow_ = std::make_unique<QuestionFlow>(*this);
    interviewFiles_ = std::make_unique<InterviewFiles>();
    service_ = std::make_unique<ServiceSession>(*this);
    document_ = std::make_unique<DocumentAssembly>(*this);
    // The tables belong to the assembly just made, so this cannot move above it. The row limit is
    // worked out from the session as it stands at this point, before editing and layout are made.
    document_->tables().Reset(DocumentRowLimitFor(*session_));
    editing_ = std::make_unique<DocumentEditing>(*this);
    presentation_ = std::make_unique<QuestionPresentation>(*this);
    layout_ = std::make_unique<DocumentLayout>(*this);
    pickLists_ = std::make_unique<PickLists>();
    printing_ = std::make_unique<Printing>(*this);
    status_ = std::make_unique<DocumentStatus>(*this);
    explorer_ = std::make_unique<FileExplorer>(*this);
    onlineImport_ = std::make_unique<OnlineImport>(*this);
    crmLink_ = std::make_unique<CrmLink>();
    caseLink_ = std::make_unique<CaseLink>();
    word_ = std::make_unique<WordExchange>(*this);
    // Has to stay last, or at least below the members it touches: it assigns into company_,
    // systemOptions_, kbTables_, activity_ and productSettings_, which would be null earlier. It
    // also means that the hooks are not yet connected while the constructors above run.
    connectStepsAboveFoundation();
}

// The settings and tables of foundation hand their window and questionnaire steps to the
// rooms above them through these hooks, so that foundation includes none of those rooms.
void Engine::connectStepsAboveFoundation() {
    // The only hook here that hands a result back to its caller; the others just run their step.
    // Each one captures this, so it may be called only while the engine lives.
    company_->EditDefaultPaths = [this] { return ShowProductPathWindow(*this); };
    systemOptions_->ShowOnMainWindow = [this] { ShowSystemOptions(*this); };
    // Kept apart from ShowOnMainWindow, so the options can apply the language without showing
    // themselves again, and the other way round.
    systemOptions_->ApplyLanguage = [this] { ApplyQuestionnaireLanguage(*this); };
    kbTables_->ClearViewedHelpTopics = [this] { ClearHelpTopicList(*this); };
    // The command is finished with the fixed value 0, as the hook itself takes no argument.
    kbTables_->FinishPendingCommand = [this] { FinishCommand(*this, 0); };
    activity_->ShowOnMainWindow = [this] { ShowActivityCommands(*this); };
    productSettings_->CloseQuestionnaireView = [this] { CloseQuestionnaireView(*this); };
    productSettings_->StartNewInterview = [this] { ResetQuestionnaireSession(*this); };
    productSettings_->ShowOnMainWindow = [this] { ShowProductSettings(*this); };
}

// Defaulted here, where the included headers make the member types complete, because a unique_ptr
// needs the full type to delete its object. Members go in reverse order of their declaration in
// the class, whatever the order of the statements in the constructor. Borrowed objects from the
// options are left alone.
Engine::~Engine() = default;

PageModel& Engine::page() {
    // Made on the first request rather than in the constructor, and then kept, so later calls
    // return the same model with its state. It uses the fonts chosen at construction.
    if (!page_) page_ = std::make_unique<PageModel>(*fonts_);
    return *page_;
}

// Replaces and destroys the ConfiguredMail made in the constructor, so a reference to the earlier
// mail must not be kept across this call. The engine owns the new one.
void Engine::setMail(std::unique_ptr<Mail> mail) { mail_ = std::move(mail); }

// The pointer state is left to the commands, so this works only once commands_ has been made.
void Engine::SetMousePointer(int pointer) { commands_->SetMousePointer(pointer); }

// Goes through the engine's ui, so a ui passed in the options also receives the beep.
void SoundBeep(Engine& engine) { engine.ui().beep(); }

// Only raises a flag and returns; the caller carries on, and nothing is closed or destroyed here.
// Calling it again changes nothing.
void Engine::EndProgram() { endRequested_ = true; }

}  // namespace torvaline
