// The load, in order: the open-mode dispatch; the file load (the header file read, the
// store's LOAD, the damaged-file fall-back, the mirror check); for a client without a file
// of its own, the initial status and the mirror prompt or the header merge; then the steps
// after every load (GTPRIM, the header file removed, the rebuild) and the page shown.
#include "session/files/questionnaire_open.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/session_reset.h"
#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/editing/edit_state.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/status_keys.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/client_switch.h"
#include "session/files/document_view_opening.h"
#include "session/files/file_dialogs.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "session/users/access_levels.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Editions besides the first group that run RESET before a questionnaire opens.
constexpr CodeList resetOnOpenEditions = "a6 a3";
// Editions whose store is cleared of the last client's answers before a file opens.
constexpr CodeList clearedStoreOnOpenEditions = "e6 c3 b8 d4 c6 d9 d1 d3 b7 b5 a8 c4 b4 c5 d8 c1 c7 b9 c8";
// Editions that never load the document of the client's own file.
constexpr CodeList ownFileNoDocumentEditions = "e5";
// Editions that load no document with the first person's own file.
constexpr CodeList firstPersonNoDocumentEditions = "a8 c4 b4 b5 c5 b7 c9 f6 f1 f3 d8";
// Editions that keep a file against its partner's newer one: other files load their document unasked, the kept file is
// marked with keys A and M, and a failed binary load of another product goes unreported.
constexpr CodeList partnerFileEditions = "a1";
// Editions that run no FILEGT after loading a document.
constexpr CodeList noFileGetAfterDocumentEditions = "b1 d2";
// Editions whose will reference is the client reference.
constexpr CodeList willReferenceFromClientEditions = "a8";
// Editions that reopen the file just loaded without reading it again.
constexpr CodeList sameFileReloadEditions = "c4 b4 a3";
// Editions that run no FILEGT after a load (but the "iw" product of b1 does).
constexpr CodeList noFileGetOnLoadEditions = "d2 a4 b6 b1";
// Editions whose status is kept through a reload: no mirror check once an I status is set, ONLOAD with "-RELD" for a
// new client.
constexpr CodeList caseStatusEditions = "a3";
// Editions that keep the status when a file is read to finish.
constexpr CodeList finishKeepsStatusEditions = "b5 a8 c4 b4 c5 b7 c9";
// Editions that reset the questionnaire session before a new questionnaire.
constexpr CodeList resetSessionOnNewEditions =
    "a7 a9 c2 e2 a8 c3 b8 d4 c6 d9 k1 d1 d3 c1 c7 b9 c8 e5 e6 h3 g5 a6 a3 a5";
// Editions whose unnamed file counts as named.
constexpr CodeList namedTempFileEditions = "a9";
// Editions whose unnamed "fp" file counts as named.
constexpr CodeList namedFpFileEditions = "a2 a1";
constexpr CodeList namedFpFileProducts = "fp";
// Editions whose unnamed "pq" file counts as named.
constexpr CodeList namedPqFileEditions = "a2";
constexpr CodeList namedPqFileProducts = "pq";
// Editions that run GTPRIM when a pending action opens a questionnaire.
constexpr CodeList primaryScriptEditions = "a4 c2 b2 a7 a8 c4 b4 e4 d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6 d9 d5 f4 f5";
// Editions besides the first group that reload on a wake-up.
constexpr CodeList wakeupEditionList = "a2 a1 b6 a4 e5 e6 h3 g5 a6 a3 a5";
// Editions that take the case system's parameters on a new questionnaire.
constexpr CodeList caseSystemParameterEditions = "e6";
// Editions that run FILEGT again while a name answer is unfinished.
constexpr CodeList namesCheckEditions = "a4";
// Editions that run TESTBR after an open.
constexpr CodeList branchTestEditions = "d2 b1 a2 a1 b6 a4";
// Editions whose "(Form)" row needs no binary file.
constexpr CodeList formRowEditions = "a6";
// Editions that run OPNQ after every open.
constexpr CodeList openScriptEditions = "b5 a8 c4 b4 c5 b7";
// Editions that run OPNQ after opening the "sq" product.
constexpr CodeList sqOpenScriptEditions = "c1 c7 b9 e7 c3 b8 d4 c6 d9 d5";
// Editions with the "hs" product, which runs OPNQ after an open and has commands of its own.
constexpr CodeList hsProductEditions = "d6";
// Editions besides the second group that keep Open enabled.
constexpr CodeList openAlwaysEditions = "d1 d3 c1 c7 b9 c8 c3 b8 d4 c6";
// Editions that choose the file to open through the tracker.
constexpr CodeList trackerOpenEditions = "a8 c2 b2 a2 b5 c5 b7 c9 a1 b6 a4 b3";
// Editions that use the tracker in temp-file mode.
constexpr CodeList tempFileTrackerEditions = "a9";
// Editions that use the tracker below access level 3.
constexpr CodeList levelledTrackerEditions = "d2 a3 b1";
// Editions that show no file name for an "fp" product or one without a binary file.
constexpr CodeList noFileMenuEditions = "a4";
// Products that never show their file in the menu in the editions of `noFileMenuEditions`.
constexpr CodeList noFileMenuProducts = "fp";
// Products whose files are named with the alternative product's letters.
constexpr CodeList alternativeCodeProducts = "ad";
constexpr CodeList caseStatusFreeProducts = "ep";
constexpr CodeList hsProducts = "hs";

bool fileExists(Engine& engine, const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(engine.paths().toHost(path), error);
}
std::string& statusString(Engine& engine) { return engine.session().StatusString; }
void runQuiet(Engine& engine, const char* script) { engine.scripts().RunScript(script, "NO MESSAGE"); }

void storeLoad(Engine& engine, const std::string& path) {
    std::string name = "LOAD";
    std::string op = path;
    std::string option;
    engine.store().AccessStore(name, op, option);
    engine.sessions().StoreClearedSinceLoad = false;
}

void runStoreName(Engine& engine, const char* special) {
    std::string name = special;
    std::string op;
    std::string option;
    engine.store().AccessStore(name, op, option);
}

// The file's last write as local date and time fields.
std::tm fileTime(Engine& engine, const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(engine.paths().toHost(path), error);
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string sortableTime(const std::tm& t) {
    return std::to_string(t.tm_year + 1900) + Format(t.tm_mon + 1, "00") + Format(t.tm_mday, "00") +
           Format(t.tm_hour, "00") + Format(t.tm_min, "00") + Format(t.tm_sec, "00");
}

std::string shownTime(const std::tm& t) {
    return Format(t.tm_mday, "00") + "/" + Format(t.tm_mon + 1, "00") + "/" + std::to_string(t.tm_year + 1900) + "-" +
           Format(t.tm_hour, "00") + ":" + Format(t.tm_min, "00") + ":" + Format(t.tm_sec, "00");
}

struct LoadPaths {
    std::string file, partner, header;
};

// The code that the files of product "ad" carry after their dot: the "AltProduct" entry
// beside the catalogue's "ad" entry, kept to a plain two-character name part.
std::string alternativeProductCode(Engine& engine) {
    CompanyConfig& company = engine.company();
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        if (LCase(Left(company.ReadProductIni("Products", "Product" + std::to_string(row)), 2)) != "ad") continue;
        return SafeFileNamePart(
            Left(LCase(Trim(company.ReadProductIni("Products", "AltProduct" + std::to_string(row)))), 2));
    }
    return {};
}

// The two characters after the file name's dot become `code`; a name without a dot, or
// an empty code, stays as it is.
void replaceProductLetters(std::string& path, const std::string& code) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    if (code.empty() || dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
    path.replace(dot + 1, std::min<std::size_t>(2, path.size() - dot - 1), code);
}

LoadPaths pathsOf(Engine& engine) {
    const Session& session = engine.session();
    LoadPaths paths;
    paths.file = session.SourcePath + session.CurrentFileName;
    paths.partner = paths.file;
    if (!paths.partner.empty()) paths.partner.back() = engine.sessions().CurrentPerson == 1 ? '2' : '1';
    if (CodeIsOneOf(session.ProductCode, alternativeCodeProducts)) {
        const std::string code = alternativeProductCode(engine);
        replaceProductLetters(paths.file, code);
        replaceProductLetters(paths.partner, code);
    }
    paths.header = HeaderFilePath(engine, session.CurrentFileName);
    return paths;
}

void clearEngrossed(Engine& engine) {
    FileDetailLists& details = engine.fileDetails();
    if (details.GetFileDetail("WILLEngrossed") == "1") details.SetFileDetail("WILLEngrossed=", "0");
}

void runReset(Engine& engine) {
    if (IsFirstGroupEdition(engine.session()) || CodeIsOneOf(engine.session().CompanyCode, resetOnOpenEditions))
        runQuiet(engine, "RESET");
}

void setInitialStatus(Engine& engine, bool initial) {
    if (initial) statusString(engine) = engine.status().MakeInitialStatus();
    std::string& handedOver = engine.status().PendingStatusText;
    if (!handedOver.empty()) statusString(engine) = handedOver;
    engine.fileDetails().SetFileDetail("1st Status=", statusString(engine));
    engine.status().RefreshStatusMenu();
}

// File details into answers, after the partner's details arrived.
void headerMerge(Engine& engine) {
    Session& session = engine.session();
    MergeClientTexts(engine, 2);
    MergeClientTexts(engine, 4);
    runStoreName(engine, "SAME_SEX");
    runReset(engine);
    if (CodeIsOneOf(session.CompanyCode, clearedStoreOnOpenEditions)) {
        AnswerStore& store = engine.store();
        bool flip = store.Look("ANSIN25", "ANY") == "C" || store.Look("ANSIN25", "ANY") == "D";
        for (const char* name : {"ANSIN24", "ANSIN24A", "WIN24", "WIN24A"})
            flip = flip || store.Look(name, "ANY") == "H";
        if (flip) store.Write("ANSIN11", store.Look("ANSIN11", "ANY") == "A" ? "B" : "A");
    }
    session.CurrentQuestion = 1;
    RebuildQuestionList(engine, "FULL");
}

enum class Answer { Yes, No };

std::string mirrorQuestion(int person, bool ownFile, const std::string& when) {
    const char* crlf = "\r\n";
    std::string text = crlf;
    if (person == 1) {
        text += "The existing document for second person was last reviewed on " + when + crlf + crlf +
                "NOTE: You may wish to use the second persons document as the basis" + crlf +
                "for the document now being selected." + crlf;
        if (ownFile)
            return text + "In this case any information or changes in the previously stored document" + crlf +
                   "for the first person will be lost." + crlf + crlf +
                   "Do you wish to regenerate using information from the second person?";
        return text + "Do you wish to generate using information from the second person?";
    }
    text += "The existing document for first person was last reviewed on " + when + crlf + crlf +
            "NOTE: You may wish to use the first persons document" + crlf +
            "as the basis for the document now being selected" + crlf;
    if (ownFile)
        return text + "In this case any information or changes in the previously" + crlf +
               "stored document for the second person will be lost" + crlf + crlf +
               "Do you wish to regenerate using information from the first person?";
    return text + crlf + "Do you wish to generate using information from the first person?";
}

Answer askMirror(Engine& engine, const LoadPaths& paths, bool ownFile) {
    const Session& session = engine.session();
    const int person = engine.sessions().CurrentPerson;
    engine.SetMousePointer(1);
    if (ownFile && (CodeIsOneOf(session.CompanyCode, ownFileNoDocumentEditions) ||
                    (CodeIsOneOf(session.CompanyCode, firstPersonNoDocumentEditions) && person == 1)))
        return Answer::No;
    if (InStr(LCase(Replace(paths.file, "/", "\\")), "\\inbox\\") > 0) return Answer::No;
    if (CodeIsOneOf(session.CompanyCode, partnerFileEditions) && !ownFile) return Answer::Yes;
    const std::string title =
        person == 1 ? "Loading Document for the First Person" : "Loading Document for the Second Person";
    const int defaultSecond = person == 2 && !ownFile ? 0 : 256;
    Messages& messages = engine.messages();
    messages.MessageResult = defaultSecond == 0 ? ButtonYes : ButtonNo;
    messages.ShowMessage(title, mirrorQuestion(person, ownFile, shownTime(fileTime(engine, paths.partner))),
                         4 + 48 + defaultSecond);
    return messages.MessageResult == ButtonYes ? Answer::Yes : Answer::No;
}

// Fills the store from the partner's file, marked as changed.
void regenerateFromPartner(Engine& engine, const LoadPaths& paths) {
    Session& session = engine.session();
    session.PendingAction = "swap data and open";
    AccessQuestionTable(engine, 100, "");
    storeLoad(engine, paths.partner);
    engine.sessions().PartnerRegenerated = true;
    clearEngrossed(engine);
    if (!CodeIsOneOf(session.CompanyCode, noFileGetAfterDocumentEditions)) runQuiet(engine, "FILEGT");
    engine.sessions().RebuildRequested = true;
    SetSaveEnabled(engine, true);
    engine.document().tables().ClearDocument();
    setInitialStatus(engine, !CodeIsOneOf(session.CompanyCode, partnerFileEditions));
    runStoreName(engine, "DO_MENTION");
    engine.messages().ShowMessage(
        "Important Note", "Please check any relationships in this Questionnaire.\r\nUse 'Relationship Check Mode'", 48);
}

// The mirror prompt; afterwards the load goes on with the steps after every load.
void mirrorPrompt(Engine& engine, const LoadPaths& paths, bool ownFile) {
    if (askMirror(engine, paths, ownFile) == Answer::No) {
        // Edition a1 marks a file kept against its partner's newer one with keys A and M.
        if (CodeIsOneOf(engine.session().CompanyCode, partnerFileEditions)) {
            // A status string without the keys stays as it is.
            (void)MarkStatusKey(engine, 'A');
            (void)MarkStatusKey(engine, 'M');
        }
        if (ownFile) {
            runReset(engine);
            return;
        }
    } else {
        regenerateFromPartner(engine, paths);
    }
    if (CodeIsOneOf(engine.session().CompanyCode, willReferenceFromClientEditions))
        engine.store().Write("WILREF", ">*" + engine.sessions().ClientReference);
    engine.SetMousePointer(11);
    headerMerge(engine);
}

bool sameFileKept(Engine& engine) {
    const QuestionnaireSessions& s = engine.sessions();
    return CodeIsOneOf(engine.session().CompanyCode, sameFileReloadEditions) && !s.StoreClearedSinceLoad &&
           LCase(engine.session().CurrentFileName) == LCase(s.PreviousFileName);
}

// False when the load stopped (a damaged file started a new questionnaire).
bool loadExistingFile(Engine& engine, const LoadPaths& paths) {
    Session& session = engine.session();
    if (engine.productSettings().BinaryFileRequired && !sameFileKept(engine)) storeLoad(engine, paths.file);
    engine.sessions().PreviousFileName = session.CurrentFileName;
    if (engine.interviewFiles().LoadFailedFlag != 0 &&
        !(CodeIsOneOf(session.CompanyCode, partnerFileEditions) &&
          !CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts))) {
        engine.messages().ShowMessage("File Error", "File not loaded.\r\nThe load of this binary file has failed!", 48);
        session.PendingAction.clear();
        NewQuestionnaire(engine, 0);
        return false;
    }
    if (!CodeIsOneOf(session.CompanyCode, noFileGetOnLoadEditions) ||
        (CodeIsOneOf(session.CompanyCode, IwProductEditions) && CodeIsOneOf(session.ProductCode, IwProducts)))
        runQuiet(engine, "FILEGT");
    engine.status().RefreshStatusMenu();
    engine.sessions().RebuildRequested = true;
    const bool mirrorChecked = (!CodeIsOneOf(session.CompanyCode, caseStatusEditions) ||
                                statusString(engine).find('I') == std::string::npos) &&
                               IsQuestionnaireLocked(engine) == 0 && IsWillProduct(session) &&
                               fileExists(engine, paths.partner);
    if (mirrorChecked && sortableTime(fileTime(engine, paths.partner)) > sortableTime(fileTime(engine, paths.file))) {
        mirrorPrompt(engine, paths, true);
        return true;
    }
    runReset(engine);
    return true;
}

void loadNewClient(Engine& engine, const LoadPaths& paths) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, caseStatusEditions)) {
        // A new client has no earlier answers to offer; ONLOAD runs with "-RELD" set.
        AnswerStore& store = engine.store();
        store.sessionValues().ClearPreviousResponseStore();
        store.Write("-RELD", "1");
        runQuiet(engine, "ONLOAD");
        store.Write("-RELD", "0");
    }
    engine.document().tables().ClearDocument();
    const bool keepsStatus =
        CodeIsOneOf(session.CompanyCode, caseStatusEditions) ||
        (CodeIsOneOf(session.CompanyCode, partnerFileEditions) &&
         session.ProductCode != GetDefaultProductCode(session)) ||
        (session.PendingAction == "read and finish" && CodeIsOneOf(session.CompanyCode, finishKeepsStatusEditions));
    setInitialStatus(engine, !keepsStatus);
    const bool partner = fileExists(engine, paths.partner);
    if (!partner && fileExists(engine, paths.header)) {
        headerMerge(engine);
        return;
    }
    if (!IsWillProduct(session) || !partner) return;
    mirrorPrompt(engine, paths, false);
}

// False when the load stopped early.
bool fileLoad(Engine& engine) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, resetSessionOnNewEditions)) {
        ResetQuestionnaireSession(engine);
        engine.sessions().StoreClearedSinceLoad = true;
    }
    if (CodeIsOneOf(session.CompanyCode, caseStatusEditions) &&
        !CodeIsOneOf(session.ProductCode, caseStatusFreeProducts) && InStr(session.CurrentFileName, "_") == 0) {
        const int dot = InStr(session.CurrentFileName, ".");
        if (dot > 0)
            session.CurrentFileName = Left(session.CurrentFileName, dot - 1) + "_" +
                                      SafeFileNamePart(Mid(engine.store().Look("-SELDOCC"), 3)) +
                                      Mid(session.CurrentFileName, dot);
    }
    const LoadPaths paths = pathsOf(engine);
    const bool namedFile = InStr(LCase(paths.file), "unnamed") == 0 ||
                           CodeIsOneOf(session.CompanyCode, namedTempFileEditions) ||
                           (CodeIsOneOf(session.CompanyCode, namedFpFileEditions) &&
                            CodeIsOneOf(session.ProductCode, namedFpFileProducts)) ||
                           (CodeIsOneOf(session.CompanyCode, namedPqFileEditions) &&
                            CodeIsOneOf(session.ProductCode, namedPqFileProducts));
    const bool existing = fileExists(engine, paths.file) && namedFile;
    // A client without a file starts from an empty store.
    if (!existing && engine.productSettings().BinaryFileRequired) storeLoad(engine, paths.file);
    if (!CodeIsOneOf(session.CompanyCode, namedTempFileEditions)) {
        std::string header;
        if (fileExists(engine, paths.header) && ReadWholeFile(engine.paths().toHost(paths.header), header)) {
            engine.fileDetails().ReplaceFileDetails(header);
            clearEngrossed(engine);
        }
    }
    if (existing) return loadExistingFile(engine, paths);
    loadNewClient(engine, paths);
    return true;
}

void afterEveryLoad(Engine& engine, bool regenerating) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    const bool gtprimEditions = CodeIsOneOf(session.CompanyCode, primaryScriptEditions);
    if (!regenerating && !session.PendingAction.empty() && !sessions.NewQuestionnaireRunning &&
        (engine.scripts().Settings.SaveAsRequired == 0 || gtprimEditions))
        runQuiet(engine, "GTPRIM");
    if (!sessions.FirstLoadDone && !sessions.RebuildRequested) DrawQuestionStrips(engine, 0);
    sessions.FirstLoadDone = true;
    const bool wakeupEditions = IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, wakeupEditionList);
    if (session.PendingAction == "Wakeup" && wakeupEditions && IsQuestionnaireLocked(engine) == 0) {
        session.PendingAction.clear();
        engine.commands().SetCurrentFileCaption(" New Questionnaire");
        if (CodeIsOneOf(session.CompanyCode, caseSystemParameterEditions)) TakeCaseSystemParameters(engine);
        if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts)) SetSaveEnabled(engine, true);
    }
    const std::string header = HeaderFilePath(engine, session.CurrentFileName);
    std::error_code ignored;
    std::filesystem::remove(engine.paths().toHost(header), ignored);
    if (sessions.RebuildRequested || session.QuestionCount == 0) RebuildQuestionList(engine, "FULL");
    sessions.RebuildRequested = false;
    if (CodeIsOneOf(session.CompanyCode, namesCheckEditions) && InStr(engine.store().Look("GNAMES"), "?..") > 0)
        runQuiet(engine, "FILEGT");
}

bool rowHas(Engine& engine, const char* text) {
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        const std::string& entry = engine.catalogue().ProductRows[static_cast<std::size_t>(row)];
        if (Left(entry, 2) == engine.session().ProductCode) return InStr(entry, text) > 0;
    }
    return false;
}

void showPage(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    PageModel& page = engine.page();
    const std::string action = session.PendingAction;
    if (CodeIsOneOf(session.CompanyCode, branchTestEditions) && action != "read and finish" && action != "read silent")
        runQuiet(engine, "TESTBR");
    if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts)) {
        engine.commands().SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
        engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
        const bool formException = CodeIsOneOf(session.CompanyCode, formRowEditions) && rowHas(engine, "(Form)");
        if (!engine.productSettings().BinaryFileRequired || (!rowHas(engine, "(Document)") && !formException))
            engine.commands().ShowNoBinaryFile();
    } else {
        engine.commands().SetCurrentFileCaption(" ");
        engine.commands().ShowFileNameInMenu(engine.company().GetCompanyIniPath());
    }
    if (action == "ERROR") return;
    const int count = session.QuestionCount;
    if (session.ProductCode != sessions.RememberedPageProduct) {
        page.StartAtFirstQuestion();
        page.VScroll1.Max = count - 1;
        session.CurrentQuestion = 1;
        sessions.RememberedPageProduct = session.ProductCode;
    } else {
        page.VScroll1.Max = std::max(count - 1, sessions.RememberedPageScroll);
        page.VScroll1.Value = sessions.RememberedPageScroll;
    }
    DrawQuestionStrips(engine, 1);
}

// The document view's part of the load: the document laid out again when it holds the
// user's edits, else brought up to date with the answers; the scroll bar at the top
// unless the views scroll together.
void showDocument(Engine& engine) {
    DocumentView& view = engine.documentView();
    MainCommands& commands = engine.commands();
    commands.SetMenuItemEnabled("SetNumberFormat", true);
    commands.SetMenuItemEnabled("fontnameset", true);
    if (!view.ScrollSync) {
        view.ScrollValue = 0;
        if (DocumentEditState(engine) == 2)
            engine.layout().LayoutDocument();
        else
            RedoDocument(engine);
        const int linesPerPage = std::max(engine.layout().LinesPerPage(), 1);
        const int pages = (engine.layout().LastPageLine() + linesPerPage - 1) / linesPerPage;
        if (pages > 1) view.ScrollMax = pages - 1;
    }
    view.ScrollSync = true;
}

}  // namespace

void TakeCaseSystemParameters(Engine& engine) {
    CrossReference& references = engine.crossReference();
    references.AccessCrossReference(2, std::string(CaseSystemParameterFile));
    references.AccessCrossReference(14, {});
    references.AccessCrossReference(1, {});
    references.AccessCrossReference(2, engine.company().GetCompanyIniPath());
}

bool ReportProductWithoutQuestions(Engine& engine) {
    Session& session = engine.session();
    if (CodeIsOneOf(session.ProductCode, SystemParameterProducts) || session.QuestionCount > 0) return false;
    QuestionnaireSessions& sessions = engine.sessions();
    if (sessions.DocumentOpen) {
        CloseDocumentView(engine);
        sessions.DocumentOpen = false;
    }
    ClearDocumentTable(engine);
    engine.document().tables().ParagraphCount = 0;
    if (sessions.QuestionnaireOpen) CloseQuestionnaireView(engine);
    std::string activity = engine.activity().ActivityText;
    if (activity.empty()) activity = session.ProductCode;
    engine.messages().ShowMessage("No Questions",
                                  "The knowledge base of \"" + activity + "\" holds no questions." + "\r" +
                                      "No questionnaire can be opened for this activity.",
                                  48);
    return true;
}

bool IsOpenMode(const std::string& action) {
    return action == "read data" || action == "read and finish" || action == "read silent" ||
           Left(action, 9) == "swap data" || action == "Wakeup";
}

void LoadQuestionnaireSession(Engine& engine, int mode) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    const bool documentMode = mode % 2 != 0;
    if (engine.sessions().QuestionnaireOpen) FinishCommand(engine, 0);
    engine.SetMousePointer(11);
    if (documentMode) {
        engine.sessions().DocumentOpen = true;
        if (session.QuestionCount != 0) {
            showDocument(engine);
            engine.SetMousePointer(1);
            session.PendingAction.clear();
            return;
        }
    }
    sessions.PartnerRegenerated = false;
    if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts)) {
        if (IsOpenMode(session.PendingAction)) {
            engine.commands().SetCurrentFileCaption(" New Questionnaire");
            if (!fileLoad(engine)) {
                engine.SetMousePointer(1);
                return;
            }
            // Another interview is on the page: it starts at its first question, not at the
            // place the last one was left.
            sessions.RememberedPageScroll = 0;
            engine.page().StartAtFirstQuestion();
        }
    } else if (session.PendingAction == "Read System Questionnaire") {
        session.PendingAction.clear();
        engine.crossReference().AccessCrossReference(4, {});
        engine.crossReference().AccessCrossReference(3, "Address");
        engine.commands().ShowFileNameInMenu({});
        sessions.RebuildRequested = true;
    }
    afterEveryLoad(engine, false);
    if (!documentMode)
        showPage(engine);
    else
        showDocument(engine);
    engine.SetMousePointer(1);
    session.PendingAction.clear();
}

void OpenQuestionnaire(Engine& engine) {
    Session& session = engine.session();
    MainCommands& commands = engine.commands();
    const bool opensScript =
        CodeIsOneOf(session.CompanyCode, openScriptEditions) ||
        (CodeIsOneOf(session.CompanyCode, sqOpenScriptEditions) &&
         CodeIsOneOf(session.ProductCode, SystemParameterProducts)) ||
        (CodeIsOneOf(session.CompanyCode, hsProductEditions) && CodeIsOneOf(session.ProductCode, hsProducts)) ||
        (CodeIsOneOf(session.CompanyCode, IwProductEditions) && CodeIsOneOf(session.ProductCode, IwProducts));
    if (opensScript) runQuiet(engine, "OPNQ");
    engine.sessions().QuestionnaireOpen = true;
    if (engine.sessions().DocumentOpen) {
        commands.SetCommandChecked("editdoc", false);
        commands.SetCommandEnabled("editdoc", false);
    }
    // The page is shown (loaded on its first showing), its backing hidden until the load
    // has drawn the strips, and the main window lays the views out around it.
    if (!engine.sessions().PageLoaded) {
        engine.sessions().PageLoaded = true;
        LoadQuestionnairePage(engine);
    }
    engine.page().HideBacking();
    MainWindowResize(engine);
    commands.SetCommandEnabled("toolbar", false);
    LoadQuestionnaireSession(engine, 0);
    if (!engine.sessions().QuestionnaireOpen) return;  // a damaged file opened a new questionnaire in its place
    engine.outstandingQuestions().UpdateOutstandingQuestions();
    if (CodeIsOneOf(session.CompanyCode, openAlwaysEditions) || IsSecondGroupEdition(session))
        commands.SetCommandEnabled("open", true);
    const int viewMode = DocumentViewModeOf(engine);
    commands.SetCommandChecked("viewq", true);
    for (const char* name : {"fontsize", "im1", "im2", "overview", "locator"}) commands.SetCommandEnabled(name, true);
    if (IsWillProduct(session)) {
        const bool persons = !(CodeIsOneOf(session.CompanyCode, ClientReferencePersonsEditions) &&
                               engine.sessions().ClientReference.empty());
        commands.SetCommandEnabled("person1", persons);
        commands.SetCommandEnabled("person2", persons);
        commands.SetCommandChecked("person1", engine.sessions().CurrentPerson == 1);
        commands.SetCommandChecked("person2", engine.sessions().CurrentPerson == 2);
    }
    commands.SetCommandEnabled("rcm", viewMode == 1);
    // The spelling commands come with the product's spelling flag ("Global Spell").
    for (const char* name : {"spell", "currentspell"})
        commands.SetCommandEnabled(name, engine.productSettings().GlobalSpell);
    if (CodeIsOneOf(session.CompanyCode, hsProductEditions)) {
        const bool hs = CodeIsOneOf(session.ProductCode, hsProducts);
        commands.SetCommandEnabled("qtext", hs);
        commands.SetCommandEnabled("overview", hs);
        commands.SetCommandEnabled("saveas", hs);
    }
    commands.SetMenuItemEnabled("MnuGotoQuestion", true);
    commands.SetCommandEnabled("viewd", viewMode == 1 || viewMode == 2);
    commands.SetCommandEnabled("toolbar", true);
    QuestionnaireSessions& sessions = engine.sessions();
    // The document view beside the page is laid out again for its new size.
    const int arrangement = sessions.DocumentOpen ? 3 : 1;
    if (arrangement != sessions.ViewArrangement && sessions.DocumentOpen) {
        DocumentView& view = engine.documentView();
        view.ScrollSync = false;
        sessions.DocumentScrollPosition = 0;
        OpenDocumentView(engine);
    }
    sessions.ViewArrangement = arrangement;
}

void OpenChosenQuestionnaire(Engine& engine, const std::string& openMode) {
    Session& session = engine.session();
    MainCommands& commands = engine.commands();
    commands.SetCommandEnabled("toolbar", false);
    const std::string extension = Right(session.CurrentFileName, 3);
    const char digit = extension.empty() ? ' ' : extension.back();
    if (digit == '1' || digit == '2') {
        engine.sessions().CurrentPerson = digit - '0';
        commands.SetCommandChecked("person1", digit == '1');
        commands.SetCommandChecked("person2", digit == '2');
    }
    const std::string product = LCase(Left(extension, 2));
    if (product.size() == 2 && product != session.ProductCode) {
        session.ProductCode = product;
        engine.activity().LoadActivityList();
    }
    if (CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        !CodeIsOneOf(session.CompanyCode, AttorneyFormFreeEditions)) {
        FormPages& forms = engine.printing().formPages();
        forms.FormDefinitionName = CodeIsOneOf(session.CompanyCode, InternationalAttorneyEditions)
                                       ? "IPPOA Power of Attorney"
                                       : "UPPOA Power of Attorney";
        forms.LookupDocumentId();
        forms.ImageIndex = 1;
    }
    engine.kbTables().InitProductTables();
    ResetQuestionnaireSession(engine);
    engine.sessions().StoreClearedSinceLoad = true;
    SetSaveEnabled(engine, false);
    CloseDocumentView(engine);
    if (engine.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine);
    session.PendingAction = openMode;
    OpenQuestionnaire(engine);
    // The scripts the load runs fill computed answers in; the file opened is unchanged
    // unless the load took the partner's answers in.
    if (!engine.sessions().PartnerRegenerated && openMode != "Wakeup") SetSaveEnabled(engine, false);
    if (LCase(Left(session.CurrentFileName, 8)) != "unnamed.") {
        engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
        commands.SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
    }
    commands.SetCommandEnabled("toolbar", true);
}

void OpenQuestionnaireFile(Engine& engine) {
    Session& session = engine.session();
    const bool asks =
        !(CodeIsOneOf(session.CompanyCode, SaveAsOptionalEditions) && engine.scripts().Settings.SaveAsRequired == 0);
    if (asks && ConfirmSaveChanges(engine, 0) == "Cancel") return;
    if (!engine.sessions().CorporateMode || engine.systemOptions().ManualFileNaming) {
        session.PendingAction = "Open";
        ShowOpenFileDialog(engine);
        if (session.PendingAction == "Cancel") return;
        OpenChosenQuestionnaire(engine, "read data");
        return;
    }
    // Corporate installations with generated names choose through the file explorer.
    const bool tracker =
        CodeIsOneOf(session.CompanyCode, trackerOpenEditions) ||
        (CodeIsOneOf(session.CompanyCode, tempFileTrackerEditions) && engine.commands().startup.TempFileMode != 0) ||
        (CodeIsOneOf(session.CompanyCode, levelledTrackerEditions) && session.AccessLevel != "3" &&
         !(CodeIsOneOf(session.CompanyCode, IwProductEditions) && CodeIsOneOf(session.ProductCode, IwProducts)));
    session.PendingAction = tracker ? "Tracker" : "Open";
    const std::string keptStatus = statusString(engine);
    ShowExplorerWindow(engine);
    if (session.PendingAction == "Cancel" || session.PendingAction == "Exit") {
        statusString(engine) = keptStatus;
        session.PendingAction.clear();
        return;
    }
    engine.SetMousePointer(1);
    CloseDocumentView(engine);
    if (engine.sessions().QuestionnaireOpen) CloseQuestionnaireView(engine);
    session.PendingAction = "read and finish";
    OpenQuestionnaire(engine);
    const bool noFileMenu =
        CodeIsOneOf(session.CompanyCode, noFileMenuEditions) &&
        (CodeIsOneOf(session.ProductCode, noFileMenuProducts) || !engine.productSettings().BinaryFileRequired);
    if (!noFileMenu) engine.commands().ShowFileNameInMenu(session.SourcePath + session.CurrentFileName);
    engine.commands().SetCurrentFileCaption(ComposeFileIdText(engine, 0) + " ");
    engine.activity().LoadActivityList();
    session.PendingAction.clear();
}

}  // namespace torvaline
