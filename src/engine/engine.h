// The engine: owns the session values, the platform layers and every subsystem, and is
// what the subsystems reach each other through. A test makes a fresh Engine on a fixture
// folder and throws it away; nothing lives in globals.
#pragma once

#include <filesystem>
#include <memory>

namespace torvaline {

class ActivityList;
class AnswerCaches;
class AnswerStore;
class AskSkipList;
class Clipboard;
class Clock;
struct CaseLink;
class WordExchange;
struct CrmLink;
class CompanyConfig;
class CrossReference;
class DatabaseAccess;
class OutstandingQuestions;
class PageModel;
class QuestionPresentation;
class SectionTable;
class Dates;
class DrawingSurfaces;
class DocumentAssembly;
class DocumentEditing;
class DocumentLayout;
class DocumentStatus;
class EngineMessageBridge;
struct EngineOptions;
class FileDetailLists;
class FileExplorer;
class FontHelpers;
class FontMetrics;
class HeadlessUi;
class InterviewFiles;
class Identifiers;
class KbFile;
class KbLists;
class KbTables;
class ListNames;
class MainCommands;
class Messages;
class OnlineImport;
class PathMapper;
class PickLists;
class PercentWords;
class Printing;
class Mail;
class Network;
class Processes;
class ProductCatalogue;
class ProductSettings;
class QuestionDefaults;
class QuestionFlow;
struct QuestionnaireSessions;
class QuestionIndex;
class QuestionLocations;
class Registry;
class ScriptInterpreter;
class ServiceSession;
struct Session;
class SystemOptions;
class Ui;
class Timers;
class ManualTimers;
class ViewPictures;
class DocumentView;
struct TwoChoiceSelection;

class Engine {
public:
    // Made on the options' folders and layers (engine/engine_options.h).
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The session values (engine/session.h).
    Session& session() { return *session_; }
    const Session& session() const { return *session_; }

    Ui& ui() { return *ui_; }
    // The headless Ui when the engine made its own, else null.
    HeadlessUi* headlessUi() { return ownedUi_.get(); }
    Clock& clock() { return *clock_; }
    Timers& timers() { return *timers_; }
    // The hand-fired timers when the engine made its own, else null.
    ManualTimers* manualTimers() { return ownedTimers_.get(); }
    Clipboard& clipboard() { return *clipboard_; }
    Processes& processes() { return *processes_; }
    // The mail system the send commands and the e-mail window use (SMTP on the [Mail]
    // settings unless a test or a headless run sets another).
    Mail& mail() { return *mail_; }
    void setMail(std::unique_ptr<Mail> mail);
    Network& network() { return *network_; }
    Registry& registry() { return *registry_; }
    PathMapper& paths() { return *paths_; }
    const std::filesystem::path& configFolder() const { return configFolder_; }

    Messages& messages() { return *messages_; }
    EngineMessageBridge& engineMessages() { return *engineMessages_; }
    KbTables& kbTables() { return *kbTables_; }
    AnswerStore& store() { return *store_; }
    ScriptInterpreter& scripts() { return *scripts_; }
    MainCommands& commands() { return *commands_; }
    DatabaseAccess& database() { return *database_; }

    ProductCatalogue& catalogue() { return *catalogue_; }
    ProductSettings& productSettings() { return *productSettings_; }
    ActivityList& activity() { return *activity_; }
    FileDetailLists& fileDetails() { return *fileDetails_; }
    TwoChoiceSelection& twoChoice() { return *twoChoice_; }
    CompanyConfig& company() { return *company_; }
    SystemOptions& systemOptions() { return *systemOptions_; }
    CrossReference& crossReference() { return *crossReference_; }
    SectionTable& sectionTable() { return *sectionTable_; }
    OutstandingQuestions& outstandingQuestions() { return *outstandingQuestions_; }
    AskSkipList& askSkipList() { return *askSkipList_; }
    Identifiers& identifiers() { return *identifiers_; }
    Dates& dates() { return *dates_; }
    PercentWords& percentWords() { return *percentWords_; }
    KbFile& kbFile() { return *kbFile_; }
    QuestionIndex& questionIndex() { return *questionIndex_; }
    QuestionDefaults& questionDefaults() { return *questionDefaults_; }
    KbLists& kbLists() { return *kbLists_; }
    ListNames& listNames() { return *listNames_; }
    AnswerCaches& answerCaches() { return *answerCaches_; }
    QuestionLocations& questionLocations() { return *questionLocations_; }
    QuestionFlow& flow() { return *flow_; }
    const QuestionFlow& flow() const { return *flow_; }
    InterviewFiles& interviewFiles() { return *interviewFiles_; }
    ServiceSession& service() { return *service_; }
    FontMetrics& fonts() { return *fonts_; }
    DrawingSurfaces& surfaces() { return *surfaces_; }
    FontHelpers& fontHelpers() { return *fontHelpers_; }
    ViewPictures& viewPictures() { return *viewPictures_; }
    DocumentView& documentView() { return *documentView_; }
    DocumentAssembly& document() { return *document_; }
    DocumentEditing& editing() { return *editing_; }
    // Made on first use: a run that shows no question page (the PDF of a document) goes
    // without its strips and tables.
    PageModel& page();
    QuestionPresentation& presentation() { return *presentation_; }
    const QuestionPresentation& presentation() const { return *presentation_; }
    DocumentLayout& layout() { return *layout_; }
    QuestionnaireSessions& sessions() { return *sessions_; }
    PickLists& pickLists() { return *pickLists_; }
    Printing& printing() { return *printing_; }
    DocumentStatus& status() { return *status_; }
    FileExplorer& explorer() { return *explorer_; }
    OnlineImport& onlineImport() { return *onlineImport_; }
    // The customer-relationship and case-management links.
    CrmLink& crmLink() { return *crmLink_; }
    CaseLink& caseLink() { return *caseLink_; }
    // Word-processor output of the composed document (exchange/word).
    WordExchange& word() { return *word_; }

    // Sets the busy pointer (11) or the arrow (1) on every window.
    void SetMousePointer(int pointer);
    // Unloads every window and ends the program: the desktop program's event loop ends
    // when it sees the request.
    void EndProgram();
    bool endRequested() const { return endRequested_; }

private:
    void connectStepsAboveFoundation();

    std::unique_ptr<Session> session_;
    std::filesystem::path configFolder_;
    std::unique_ptr<HeadlessUi> ownedUi_;
    Ui* ui_ = nullptr;
    std::unique_ptr<Clock> ownedClock_;
    Clock* clock_ = nullptr;
    std::unique_ptr<ManualTimers> ownedTimers_;
    Timers* timers_ = nullptr;
    std::unique_ptr<Clipboard> ownedClipboard_;
    Clipboard* clipboard_ = nullptr;
    std::unique_ptr<Processes> processes_;
    std::unique_ptr<Mail> mail_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<PathMapper> paths_;
    std::unique_ptr<Messages> messages_;
    std::unique_ptr<EngineMessageBridge> engineMessages_;
    std::unique_ptr<KbTables> kbTables_;
    std::unique_ptr<AnswerStore> store_;
    std::unique_ptr<ScriptInterpreter> scripts_;
    std::unique_ptr<MainCommands> commands_;
    std::unique_ptr<DatabaseAccess> database_;
    std::unique_ptr<ProductCatalogue> catalogue_;
    std::unique_ptr<ProductSettings> productSettings_;
    std::unique_ptr<ActivityList> activity_;
    std::unique_ptr<FileDetailLists> fileDetails_;
    std::unique_ptr<TwoChoiceSelection> twoChoice_;
    std::unique_ptr<CompanyConfig> company_;
    std::unique_ptr<SystemOptions> systemOptions_;
    std::unique_ptr<CrossReference> crossReference_;
    std::unique_ptr<SectionTable> sectionTable_;
    std::unique_ptr<OutstandingQuestions> outstandingQuestions_;
    std::unique_ptr<AskSkipList> askSkipList_;
    std::unique_ptr<Identifiers> identifiers_;
    std::unique_ptr<Dates> dates_;
    std::unique_ptr<PercentWords> percentWords_;
    std::unique_ptr<KbFile> kbFile_;
    std::unique_ptr<QuestionIndex> questionIndex_;
    std::unique_ptr<QuestionDefaults> questionDefaults_;
    std::unique_ptr<KbLists> kbLists_;
    std::unique_ptr<ListNames> listNames_;
    std::unique_ptr<AnswerCaches> answerCaches_;
    std::unique_ptr<QuestionLocations> questionLocations_;
    std::unique_ptr<QuestionFlow> flow_;
    std::unique_ptr<InterviewFiles> interviewFiles_;
    std::unique_ptr<ServiceSession> service_;
    std::unique_ptr<FontMetrics> ownedFonts_;
    FontMetrics* fonts_ = nullptr;
    std::unique_ptr<DrawingSurfaces> surfaces_;
    std::unique_ptr<FontHelpers> fontHelpers_;
    std::unique_ptr<ViewPictures> viewPictures_;
    std::unique_ptr<DocumentView> documentView_;
    std::unique_ptr<DocumentAssembly> document_;
    std::unique_ptr<DocumentEditing> editing_;
    std::unique_ptr<PageModel> page_;
    std::unique_ptr<QuestionPresentation> presentation_;
    std::unique_ptr<DocumentLayout> layout_;
    std::unique_ptr<QuestionnaireSessions> sessions_;
    std::unique_ptr<PickLists> pickLists_;
    std::unique_ptr<Printing> printing_;
    std::unique_ptr<DocumentStatus> status_;
    std::unique_ptr<FileExplorer> explorer_;
    std::unique_ptr<OnlineImport> onlineImport_;
    std::unique_ptr<CrmLink> crmLink_;
    std::unique_ptr<CaseLink> caseLink_;
    std::unique_ptr<WordExchange> word_;
    bool endRequested_ = false;
};

// The warning sound of a refused key or click, through the Ui.
void SoundBeep(Engine& engine);

}  // namespace torvaline
