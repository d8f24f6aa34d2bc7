// The interview file read (header, names, values, details, trailer) into the store and written
// from it, the housekeeping slots filled, paths rewritten, and what follows a save or a load.
#include "store/files/interview_file.h"
#include "app/form1.h"
#include "document/assembly/assembly_services.h"
#include "document/layout/document_layout.h"
#include "explorer/status/document_status.h"
#include "foundation/config/system_options.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/notes.h"
#include "script/commands/outside/back_office_commands.h"
#include "script/control/client_guides.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/help_topics.h"
#include "app/session_reset.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/editing/edits_section.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_answers_file.h"
#include "exchange/crm/crm_link.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/pop_store.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/answers/gift_records.h"
#include "store/answers/standard_answers.h"
#include "store/answers/unasked_purge.h"
#include "store/cells/answer_store.h"
#include "store/cells/person_codes.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/files/imported_codes.h"
#include "store/files/questionnaire_reconcile.h"
#include "store/files/save_verification.h"
#include "store/files/value_blocks.h"
#include "store/store_editions.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The edition that traces its SQL on load.
constexpr CodeList sqlTraceEditions = "a1";
// The edition whose client reference is kept as loaded.
constexpr CodeList rawReferenceEditions = "d8";
// The edition that runs OPNQ for every product but "e5" and "wq".
constexpr CodeList opnqOtherProductsEditions = "c5";

// Editions whose saved files hold scrambled values and say they are encrypted.
constexpr CodeList scrambledFileEditions = "e8";
// Editions whose interview files are found under the home folder.
constexpr CodeList rehomedPathEditions = "a5";
// Editions that copy the interview file through the temp folder in temp-file mode.
constexpr CodeList tempFileCopyEditions = "a9";
// Editions whose executor answers are settled on a load.
constexpr CodeList executorAnswerEditions = "a5";
// Editions whose client reference is an item code whatever the product.
constexpr CodeList itemReferenceEditions = "h8";
// Editions whose file name ends with the person's number.
constexpr CodeList personFileEditions = "a5";
// Editions whose status and question list are set again after a load.
constexpr CodeList pendingStatusEditions = "e6";
// Editions whose answers are in the file's language.
constexpr CodeList fileLanguageEditions = "b1 d2";
// Editions that fill missing status answers after a load.
constexpr CodeList statusAnswerEditions = "a4";
// Editions that run no CLSQ while their own save is active.
constexpr CodeList keptSaveScriptEditions = "a5";

constexpr std::array<std::string_view, 3> olderHeaderWords = {"HD2", "HD3", "HD4"};
constexpr std::array<std::string_view, 5> headerWords = {"HD2", "HD3", "HD4", "HD5", "HDR"};
constexpr std::string_view newestHeaderWord = "HD5";
constexpr std::string_view scrambledDetailsMark = "ENC";
constexpr std::string_view unnamedFile = "unnamed.wq";
constexpr std::string_view stencilStopCode = "ANSIN1K ";
// Files no longer than this are not read.
constexpr std::size_t smallestInterviewFile = 10'000;
// The cells of a file whose header word sorts before "HD5", and of every stencil model.
constexpr int olderFileCells = 1000;
// An info length above 10,000 is read from its last two characters (old files rely on
// that), so a longer block could not be read back.
constexpr std::size_t longestDetailsBlock = 65'535;
constexpr std::size_t cellWidth = StoreCells::CellWidth;
// A cell: the answer's code in characters 1-8, its instance in 9-10.
constexpr std::size_t cellCodeWidth = 8;
constexpr int noButtons = 0;
constexpr int exclamationOk = 48;

// Editions whose new interview keeps "TMPSTREF" and the product of "FILEEXT".
constexpr CodeList keepReferenceEditions = "b7 a8 c4 b4 c5";
// Editions that never take the client reference from the file.
constexpr CodeList ownReferenceEditions = "b6 a2 a8 c4 b4 b3 f5 b1 d2 a1 a4 a5 a6 a3";
// Editions (besides the second group) whose RouteEnd starts from 0 after a load.
constexpr CodeList routeEndResetEditions = "b3 b5 a8 c4 b4 c5 b7 c9 a2 a1 b6 a4 d7 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6 a5 e6";
// Editions that run "OPNQ" after a load only for a product other than the default one.
constexpr CodeList opnqForOtherProductEditions = "b6 b1 d2 a2 a1 a4";
// Editions that otherwise do not run "OPNQ" after a load.
constexpr CodeList opnqSkippedEditions = "b7 a8 c4 b4 c5 b1 d2 a2 a1 b6 a4";
// Editions that run "ONLOAD" after a load.
constexpr CodeList onloadEditions = "a3 a8 c4 b4";
// Products that never run OPNQ for the other products of `opnqOtherProductsEditions`.
constexpr CodeList opnqOwnProducts = "e5 wq";

bool isOlderHeaderWord(std::string_view word) { return TextIsOneOf(word, olderHeaderWords); }

std::int16_t slotNumber(const std::string& text) { return CInt(Val(text)).value_or(0); }

char driveOf(Engine& engine, std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return UCaseChar(path[0]);
    return engine.paths().currentDrive();
}

std::string sessionValueText(Engine& engine, const std::string& name) {
    return TextAfterPrefix(engine.store().Look(name));
}

// The file's header word, its info block and where its names begin.
struct FileHead {
    std::string headerWord;
    bool hasDetails = false;
    std::string details;
    std::size_t namesStart = 0;
};

// Whether `details` has the form the writer gives an info block: "NODATA", nothing, or
// lines each ended by CR LF with no other line break. An info length that is off ends the
// block inside a line or takes the first cells into it, and the block then fails this.
bool isDetailsList(std::string_view details) {
    if (details.empty() || details == NoFileDetails) return true;
    if (!details.ends_with("\r\n")) return false;
    for (std::size_t at = 0; at < details.size(); ++at) {
        const bool pairedCr = details[at] == '\r' && at + 1 < details.size() && details[at + 1] == '\n';
        const bool pairedLf = details[at] == '\n' && at > 0 && details[at - 1] == '\r';
        if ((details[at] == '\r' && !pairedCr) || (details[at] == '\n' && !pairedLf)) return false;
    }
    return true;
}

// The details in the form isDetailsList accepts: every line break becomes CR LF and the last
// line gets one. A list taken from an outside header file may have neither.
std::string asDetailsList(std::string_view details) {
    if (isDetailsList(details)) return std::string(details);
    std::string list;
    for (std::size_t at = 0; at < details.size(); ++at) {
        const char c = details[at];
        if (c != '\r' && c != '\n') {
            list += c;
            continue;
        }
        if (c == '\r' && at + 1 < details.size() && details[at + 1] == '\n') ++at;
        list += "\r\n";
    }
    if (!list.ends_with("\r\n")) list += "\r\n";
    return list;
}

std::optional<FileHead> readHead(std::string_view file) {
    FileHead head;
    head.headerWord = std::string(file.substr(0, 3));
    if (!TextIsOneOf(head.headerWord, headerWords)) return head;
    if (file.size() < 6) return std::nullopt;
    auto length = static_cast<std::size_t>(DecodeNumber3(file.substr(3, 3)));
    if (length > 10'000) length = static_cast<std::size_t>(DecodeNumber2(file.substr(4, 2)));
    if (file.size() - 6 < length) return std::nullopt;
    head.details = std::string(file.substr(6, length));
    if (head.details.starts_with(scrambledDetailsMark))
        head.details = ScrambleStoredAnswer(std::string_view(head.details).substr(scrambledDetailsMark.size()), 1);
    if (!isDetailsList(head.details)) return std::nullopt;
    head.hasDetails = true;
    head.namesStart = 6 + length;
    return head;
}

// Whether a cell's eight code characters are a free cell's NULs or a code: codes are text
// padded with blanks, with no control character. The two instance characters may hold any
// byte, so names read a few characters early or late put instance bytes, and an info
// block's line ends, where a code should be.
bool isCellCode(std::string_view code) {
    if (code.find_first_not_of('\0') == std::string_view::npos) return true;
    return std::ranges::none_of(code, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Whether the names read from a file line up with its cells. The writer also never gives
// the empty list "NODATA" a length of 0.
bool namesLineUp(const FileHead& head, std::string_view file, std::string_view names) {
    if (head.hasDetails && head.details.empty() && file.substr(head.namesStart).starts_with(NoFileDetails))
        return false;
    for (std::size_t cell = 0; cell + cellWidth <= names.size(); cell += cellWidth)
        if (!isCellCode(names.substr(cell, cellCodeWidth))) return false;
    return true;
}

bool marksEncryptedValues(const std::string& details) {
    FileDetailLists lists;
    lists.FileDetails = details;
    return lists.GetFileDetail("FileType") == "Encrypted";
}

// An interview file read through, not yet applied to the store.
struct InterviewImage {
    FileHead head;
    std::string names;
    std::vector<std::string> values;
    bool scrambled = false;
    std::string signature;
    std::size_t afterValues = 0;
    std::size_t afterEdits = 0;
    std::string edits;
};

// Whether `rest`, what follows the edits section, is the trailer the housekeeping slots
// promise (the paragraph count and the update flag, as numbers between blanks or line
// breaks) or the start of it: a file cut inside its trailer lost nothing the slots do not
// hold, while an edits section whose lengths ran into the trailer leaves something else.
bool isTrailerOrItsStart(std::string_view rest, const std::vector<std::string>& values) {
    const std::size_t count = values.size();
    if (count < static_cast<std::size_t>(StoreCells::HousekeepingSlots)) return false;
    const std::array<std::string, 2> expected = {Trim(values[count - 4]), Trim(values[count - 5])};
    auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    std::size_t at = 0;
    for (const std::string& number : expected) {
        while (at < rest.size() && separator(rest[at])) ++at;
        if (at == rest.size()) return true;
        std::size_t end = at;
        while (end < rest.size() && !separator(rest[end])) ++end;
        const std::string_view word = rest.substr(at, end - at);
        const bool cutInside = end == rest.size() && std::string_view(number).starts_with(word);
        if (!cutInside && Val(word) != Val(number)) return false;
        if (word.find_first_not_of("-0123456789") != std::string_view::npos) return false;
        at = end;
    }
    while (at < rest.size() && separator(rest[at])) ++at;
    return at == rest.size();
}

std::optional<InterviewImage> readInterview(Engine& engine, std::string_view file, int storeSize) {
    auto head = readHead(file);
    if (!head) return std::nullopt;
    InterviewImage image;
    image.head = std::move(*head);
    const int cells = image.head.headerWord < newestHeaderWord ? olderFileCells : storeSize;
    const std::size_t namesLength = static_cast<std::size_t>(cells) * cellWidth;
    if (file.size() - image.head.namesStart < namesLength) return std::nullopt;
    image.names = std::string(file.substr(image.head.namesStart, namesLength));
    if (!namesLineUp(image.head, file, image.names)) return std::nullopt;
    image.afterValues = image.head.namesStart + namesLength;
    image.scrambled =
        CodeIsOneOf(engine.session().CompanyCode, scrambledFileEditions) && marksEncryptedValues(image.head.details);
    if (image.scrambled) {
        if (!ReadScrambledStoreValues(file, image.afterValues, image.values, image.signature)) return std::nullopt;
    } else {
        image.values = ReadPlainStoreValues(file, image.afterValues, cells);
        // A whole file holds a value line for every cell, the housekeeping slots last.
        if (image.values.size() < static_cast<std::size_t>(cells)) return std::nullopt;
    }
    // The edits section must end inside the file and leave the trailer as it was written.
    image.afterEdits = image.afterValues;
    const auto edits = ReadEditsSection(engine, file, image.afterEdits);
    if (!edits) return std::nullopt;
    image.edits = *edits;
    std::string_view trailer = file.substr(image.afterEdits);
    // Editions a5 and a1 write their edit history after the trailer.
    if (CodeIsOneOf(engine.session().CompanyCode, HistoryEditions))
        trailer = trailer.substr(0, trailer.find(EditHistoryTag));
    if (!isTrailerOrItsStart(trailer, image.values)) return std::nullopt;
    return image;
}

// The store takes the names and the values; slots the file gave no value are empty.
void storeNamesAndValues(StoreCells& cells, std::string names, const std::vector<std::string>& values) {
    cells.ReplaceNames(std::move(names));
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        cells.SetValue(slot, index < values.size() ? values[index] : std::string{});
    }
}

// The cells the file is written with. A file keeps its older header word, which promises
// 1000 cells, as long as the store's cells beyond the 990th are free; otherwise it becomes
// an "HD5" file of the whole store, so no answer is lost and every reader lines up.
int cellsToWrite(const StoreCells& cells, std::string& headerWord) {
    if (!isOlderHeaderWord(headerWord) || cells.StoreSize() <= olderFileCells) return cells.StoreSize();
    for (int slot = olderFileCells - StoreCells::HousekeepingSlots + 1; slot <= cells.StoreSize(); ++slot) {
        if (!cells.IsFree(slot)) {
            headerWord = newestHeaderWord;
            return cells.StoreSize();
        }
    }
    return olderFileCells;
}

void fillHousekeepingSlots(Engine& engine, int last) {
    StoreCells& cells = engine.store().cells();
    const bool willProduct = IsWillProduct(engine.session());
    cells.SetValue(last, Str(engine.session().RouteEnd));
    if (willProduct) {
        cells.SetValue(last - 1, engine.sessions().ClientReference);
        cells.SetValue(last - 2, engine.session().StatusString);
    }
    cells.SetValue(last - 3, Str(engine.document().tables().ParagraphCount));
    cells.SetValue(last - 4, Str(engine.page().UpdateRequired));
    if (willProduct) cells.SetValue(last - 5, Str(engine.scripts().Settings.SaveAsRequired));
    cells.SetValue(last - 6, PackNotes(engine));
    cells.SetValue(last - 8, Str(static_cast<double>(engine.layout().LastPageLine()) * PageTopScale));
    cells.SetValue(last - 9, JoinHelpTopicList(engine));
}

// The info block as it is written: edition e8's saved files carry it scrambled and are
// marked encrypted; the plain copy never claims to be encrypted, so it reads back.
std::string detailsBlock(Engine& engine, InterviewFileForm form) {
    FileDetailLists& lists = engine.fileDetails();
    if (form == InterviewFileForm::AsSaved && CodeIsOneOf(engine.session().CompanyCode, scrambledFileEditions)) {
        lists.SetFileDetail("FileType=", "Encrypted");
        return std::string(scrambledDetailsMark) + ScrambleStoredAnswer(asDetailsList(lists.FileDetails), 0);
    }
    if (lists.GetFileDetail("FileType") != "Encrypted") return asDetailsList(lists.FileDetails);
    FileDetailLists plain;
    plain.FileDetails = lists.FileDetails;
    plain.SetFileDetail("FileType=", "");
    return asDetailsList(plain.FileDetails);
}

void showTrace(Engine& engine, int position) {
    if (!CodeIsOneOf(engine.session().CompanyCode, sqlTraceEditions) || !engine.systemOptions().SqlTraceOn) return;
    engine.messages().ShowMessage({}, "STORE:Save position " + std::to_string(position), noButtons);
}

void reportSaveFailure(Engine& engine, const std::string& path, const std::string& reason) {
    engine.messages().ShowMessage(
        "Save Error",
        "The interview could not be saved as " + path + ": " + reason + "\r\nThe file as it was before is unchanged.",
        exclamationOk);
}

// Edition a5 keeps interviews in their own folder; edition a9's back-office modes save
// into the network folder or the program's temporary folder.
void rewriteSavePath(Engine& engine, std::string& path) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, rehomedPathEditions)) path = RehomePath(engine, path);
    if (!CodeIsOneOf(session.CompanyCode, tempFileCopyEditions)) return;
    if (engine.commands().startup.TempFileMode == 1 && sessionValueText(engine, "-EXCLSQ") == "1")
        path = sessionValueText(engine, "-NETPATH") + session.CurrentFileName;
    else if (engine.commands().startup.TempFileMode == 2 && engine.store().Look("FILEMODE") == "NETWORK")
        path = engine.commands().startup.StartDirectory + "\\temp\\" + session.CurrentFileName;
}

void rewriteLoadPath(Engine& engine, std::string& path) {
    const Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, tempFileCopyEditions)) return;
    if (engine.commands().startup.TempFileMode == 2 && driveOf(engine, path) != engine.paths().currentDrive()) {
        path = engine.commands().startup.StartDirectory + "\\temp\\" + session.CurrentFileName;
        DownloadBackOfficeFile(engine, {});
    } else if (engine.commands().startup.TempFileMode == 1 && IsFolderMissing(engine, GetFolderOfPath(path)) != 0) {
        path = sessionValueText(engine, "-NETPATH") + session.CurrentFileName;
    }
}

// The last steps of a completed save; false when the pending action refuses the save.
bool afterSave(Engine& engine) {
    Session& session = engine.session();
    if (session.PendingAction == "NO SAVE") return false;
    if (session.CompanyType == "council") {
        session.CurrentQuestion = session.FirstQuestion;
        AccessParagraphList(engine, 0);
    }
    engine.status().RefreshStatusMenu();
    engine.flow().SetNearCapacityWarned(true);
    if (engine.crmLink().CrmLinkedMode) WriteCrmAnswersXml(engine);
    return true;
}

void startNewInterview(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const bool keepsReference = CodeIsOneOf(session.CompanyCode, keepReferenceEditions);
    std::string reference;
    if (keepsReference) {
        reference = store.Look("TMPSTREF");
        const std::string product = LCase(Left(store.Look("FILEEXT"), 2));
        if (!product.empty()) session.ProductCode = product;
        engine.kbTables().InitProductTables();
    }
    ResetQuestionnaireSession(engine);
    // A new interview carries no file details of the one open before it (another product's,
    // or another client's): they would pass to the file it is saved as, and a mirror switch
    // would make the second client from them. The switch hands its own details over after
    // this.
    engine.fileDetails().FileDetails = std::string(NoFileDetails);
    engine.page().PendingAnswerEdit.clear();
    store.InterviewFolder.clear();
    if (keepsReference) store.Write("TMPSTREF", reference);
}

// Steps 8 to 12 of a load: what the file's housekeeping slots, its edits section and its
// history give back, and the adjustments after them.
void readBackInterview(Engine& engine, const std::string& path, const std::string& file, InterviewImage& image) {
    Session& session = engine.session();
    InterviewFiles& files = engine.interviewFiles();
    AnswerStore& store = engine.store();
    StoreCells& cells = store.cells();
    const int last = cells.StoreSize();

    session.RouteEnd = slotNumber(cells.Value(last));
    engine.document().tables().ParagraphCount = slotNumber(cells.Value(last - 3));
    engine.page().RestoreUpdateRequired(slotNumber(cells.Value(last - 4)));
    UnpackNotes(engine, cells.Value(last - 6));
    engine.layout().LastPageLine() = CInt(Val(cells.Value(last - 8)) / PageTopScale).value_or(0);
    ParseHelpTopicList(engine, cells.Value(last - 9));
    files.DocumentClearPending = true;

    if (CodeIsOneOf(session.CompanyCode, executorAnswerEditions)) {
        if (store.Look("ANSYEXE") == "B" && store.Look("ANSE200", "ANY") == "B") {
            engine.messages().ShowMessage(
                "IMPORTANT",
                "The document you are attempting to load can only be viewed/edited with the System "
                "Questionnaire executorship option set to yes.\r\n"
                "Please modify your System Questionnaire settings or load this document on a machine with "
                "the appropriate settings.",
                noButtons);
            session.PendingAction = "Quit Loading";
        }
    } else {
        engine.scripts().RequireSaveAs(1);
        engine.service().WebSessionFlag = 1;
    }

    std::string& clientReference = engine.sessions().ClientReference;
    if (!CodeIsOneOf(session.CompanyCode, rawReferenceEditions) &&
        (CodeIsOneOf(session.CompanyCode, itemReferenceEditions) || IsWillProduct(session))) {
        clientReference = NormaliseItemCode(clientReference);
        if (CodeIsOneOf(session.CompanyCode, personFileEditions) && !path.empty() &&
            path.back() == static_cast<char>('0' + engine.sessions().CurrentPerson))
            clientReference = cells.Value(last - 1);
        // A file opened without the explorer keeps the reference and the status letters it
        // holds, so a save writes them back; values the session gave stay the newer ones.
        if (IsWillProduct(session)) {
            if (clientReference.empty()) clientReference = cells.Value(last - 1);
            if (engine.session().StatusString.empty()) engine.session().StatusString = cells.Value(last - 2);
        }
    } else if (!CodeIsOneOf(session.CompanyCode, ownReferenceEditions) && IsNotFirstGroupEdition(session)) {
        clientReference = cells.Value(last - 1);
    }

    session.RouteEnd = slotNumber(cells.Value(last));
    LowerTp106Instances(engine);
    ConvertImportedAnswerCodes(engine);
    if (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, routeEndResetEditions)) session.RouteEnd = 0;

    ApplyEditsSection(engine, image.edits, file.size());
    std::size_t position = image.afterEdits;
    if (CodeIsOneOf(session.CompanyCode, HistoryEditions))
        files.History.ReadHistoricEditsAt(engine, file, position);
    else
        files.History.Clear();
    session.CurrentQuestion = 1;
    engine.page().PendingAnswerEdit.clear();
    // The case system's status of the document is applied once, by the load after its
    // parameter file was read.
    if (CodeIsOneOf(session.CompanyCode, pendingStatusEditions) && !engine.status().PendingStatusText.empty()) {
        engine.session().StatusString =
            Left(engine.status().PendingStatusText, static_cast<int>(engine.status().PendingStatusText.size()) - 1);
        engine.status().PendingStatusText.clear();
    }
    if (CodeIsOneOf(session.CompanyCode, fileLanguageEditions)) RefreshAnswerLanguage(engine);
    files.LoadFailedFlag = 0;
}

// Steps 13 to 15, for every load.
void finishLoad(Engine& engine, int rememberedStoreSize) {
    Session& session = engine.session();
    StoreCells& cells = engine.store().cells();
    engine.store().gifts().ClearGiftStores();
    if (rememberedStoreSize > cells.StoreSize()) {
        const auto missing = static_cast<std::size_t>(rememberedStoreSize - cells.StoreSize()) * cellWidth;
        cells.ReplaceNames(cells.StoreNames() + std::string(missing, '\0'));
    }

    if (session.PendingAction != "read silent") {
        const std::string& edition = session.CompanyCode;
        const bool runOpnq =
            (CodeIsOneOf(edition, opnqForOtherProductEditions) &&
             GetDefaultProductCode(session) != session.ProductCode) ||
            !CodeIsOneOf(edition, opnqSkippedEditions) ||
            (CodeIsOneOf(edition, opnqOtherProductsEditions) && !CodeIsOneOf(session.ProductCode, opnqOwnProducts));
        if (runOpnq) engine.scripts().RunScript("OPNQ", "NO MESSAGE");
        ForceMainWindowRelayout(engine);
    }

    engine.sessions().RecordHistoryEvent("V", "Viewed");
    engine.scripts().ReleaseLocks();
    engine.commands().SetCommandEnabled("saveas", true);
    if (InStr(engine.commands().FileNameCaption, "No Binary File") == 0)
        engine.commands().SetCommandEnabled("addnotes", true);
    if (CodeIsOneOf(session.CompanyCode, pendingStatusEditions)) RebuildQuestionList(engine, "FULL");
    if (CodeIsOneOf(session.CompanyCode, statusAnswerEditions)) FillMissingStatusAnswers(engine);
    if (CodeIsOneOf(session.CompanyCode, onloadEditions)) {
        engine.sessions().RememberOpenedFile(session.CurrentFileName);
        engine.store().sessionValues().ClearPreviousResponseStore();
        engine.scripts().RunScript("ONLOAD", "NO MESSAGE");
    }
    engine.commands().status.InfoText.clear();
}

// Gives the answers of the questions before "ANSIN1K" their values from the stencil
// tables (the current client's answers); the store holds the model's answers.
void restoreAnswersBeforeStencilStop(Engine& engine) {
    Session& session = engine.session();
    AnswerStore& store = engine.store();
    const std::vector<std::string>& stencilValues = engine.interviewFiles().StencilValues;
    const std::string freeCode(8, '\0');
    const int lastQuestion = std::min(olderFileCells, session.QuestionCount);
    int stop = 0;
    for (int question = 1; question <= lastQuestion; ++question) {
        session.CurrentQuestion = question;
        std::string slotCode = AccessQuestionTable(engine, 2, {});
        std::string op = "STORENAME2";
        std::string option;
        const std::string code = store.AccessStore(slotCode, op, option);
        if (code == stencilStopCode) {
            stop = question;
            break;
        }
        if (code.size() != 8 || code == freeCode || Trim(code).empty()) continue;
        for (std::size_t at = store.StencilNames.find(code); at != std::string::npos;
             at = store.StencilNames.find(code, at + 1)) {
            if (at % cellWidth != 0) continue;
            const std::size_t slot = at / cellWidth + 1;
            store.Write(code, slot < stencilValues.size() ? stencilValues[slot] : std::string{});
            break;
        }
    }
    session.CurrentQuestion = stop;
}

void reportDamagedFile(Engine& engine, const std::string& path) {
    engine.messages().ShowMessage("Load Error",
                                  "The interview file " + path +
                                      " could not be read: it is damaged, unreadable or not an interview file.\r\n"
                                      "The interview open before is unchanged.",
                                  exclamationOk);
}

}  // namespace

bool BuildInterviewFile(Engine& engine, InterviewFileForm form, std::string& content, std::string& errorText) {
    InterviewFiles& files = engine.interviewFiles();
    const Session& session = engine.session();
    StoreCells& cells = engine.store().cells();
    std::string headerWord = isOlderHeaderWord(files.HeaderWord) ? files.HeaderWord : std::string(newestHeaderWord);
    const int cellCount = cellsToWrite(cells, headerWord);

    const std::string details = detailsBlock(engine, form);
    if (details.size() > longestDetailsBlock) {
        errorText = "the file details are too long to be kept in an interview file";
        return false;
    }
    fillHousekeepingSlots(engine, cellCount);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(cellCount));
    for (int slot = 1; slot <= cellCount; ++slot) values.push_back(cells.Value(slot));

    content = headerWord + EncodeNumber3(static_cast<std::int32_t>(details.size())).value_or(std::string(3, '\0')) +
              details + cells.StoreNames().substr(0, static_cast<std::size_t>(cellCount) * cellWidth);
    if (form == InterviewFileForm::AsSaved && CodeIsOneOf(session.CompanyCode, scrambledFileEditions)) {
        const auto block = WriteScrambledStoreValues(values, files.SignatureText);
        if (!block) {
            errorText = "a value is too long to be kept in an interview file";
            return false;
        }
        content += *block;
    } else {
        content += WritePlainStoreValues(values);
    }
    content += WriteEditsSection(engine);
    content += Str(engine.document().tables().ParagraphCount) + " " + Str(engine.page().UpdateRequired) + " ";
    if (form == InterviewFileForm::AsSaved && CodeIsOneOf(session.CompanyCode, HistoryEditions)) {
        const auto history = files.History.WriteEditHistoryBlock(session);
        if (!history) {
            errorText = "an edit history text is too long to be kept in an interview file";
            return false;
        }
        content += *history;
    }
    return true;
}

bool SaveInterviewFile(Engine& engine, std::string& path) {
    Session& session = engine.session();
    showTrace(engine, 1);
    if (CodeIsOneOf(session.CompanyCode, EditorRightEditions) && CodeIsOneOf(session.ProductCode, EditorRightProducts))
        SetClientGuides(engine);
    if (path.empty()) {
        // Nothing can be written without a name; a new interview saved without one is a
        // quiet refusal, anything else is told.
        const bool unnamed =
            LCase(engine.store().Look("FILENAME")) == "unnamed" && !engine.service().WebServiceRunning();
        if (!unnamed) reportSaveFailure(engine, path, "no file name was given");
        return false;
    }
    showTrace(engine, 2);
    rewriteSavePath(engine, path);
    PurgeUnaskedAnswers(engine);
    if (!VerifyBeforeSave(engine, path)) {
        return false;
    }
    showTrace(engine, 3);

    std::string content;
    std::string error;
    if (!BuildInterviewFile(engine, InterviewFileForm::AsSaved, content, error) ||
        !ReplaceFileAtomically(engine.paths().toHost(path), content, &error)) {
        reportSaveFailure(engine, path, error);
        return false;
    }
    showTrace(engine, 4);
    showTrace(engine, 5);

    if (!engine.company().DuplicateDestinationPath.empty()) CopySavedInterviewFile(engine);
    if (CodeIsOneOf(session.CompanyCode, tempFileCopyEditions) && engine.commands().startup.TempFileMode == 2 &&
        (driveOf(engine, path) != engine.paths().currentDrive() || sessionValueText(engine, "-EXCLSQ") != "1")) {
        UploadBackOfficeFile(engine);
        if (engine.scripts().ScriptFailedFlag == 1) {
            return false;
        }
    }
    showTrace(engine, 6);
    if (!(CodeIsOneOf(session.CompanyCode, keptSaveScriptEditions) && engine.sessions().FileSaveActive))
        engine.scripts().RunScript("CLSQ");
    return afterSave(engine);
}

void LoadInterviewFile(Engine& engine, std::string& path) {
    InterviewFiles& files = engine.interviewFiles();
    AnswerStore& store = engine.store();
    const int rememberedStoreSize = store.cells().StoreSize();
    files.LoadFailedFlag = -1;
    // The figures the last interview's calculations stored are not this one's.
    ClearCalcStore(engine);
    const std::string folder = GetFolderOfPath(path);
    rewriteLoadPath(engine, path);

    const std::filesystem::path host = engine.paths().toHost(path);
    std::error_code ignored;
    std::string file;
    if (InStrNoCase(path, unnamedFile) > 0 || !std::filesystem::exists(host, ignored)) {
        startNewInterview(engine);
    } else if (!ReadWholeFile(host, file)) {
        // A file that is there but cannot be read is no reason to drop the open interview.
        reportDamagedFile(engine, path);
        return;
    } else if (file.size() > smallestInterviewFile) {
        auto image = readInterview(engine, file, store.cells().StoreSize());
        if (!image) {
            reportDamagedFile(engine, path);
            return;
        }
        store.InterviewFolder = folder;
        files.HeaderWord = image->head.headerWord;
        // A file without a header carries no details: none may pass from the interview
        // open before.
        engine.fileDetails().ReplaceFileDetails(image->head.hasDetails ? image->head.details
                                                                       : std::string(NoFileDetails));
        storeNamesAndValues(store.cells(), ReconcileQuestionnaire(engine, std::move(image->names)), image->values);
        // Only the scrambled form carries a signature; a plain file is unsigned, never
        // signed with the interview open before it.
        files.SignatureText = image->scrambled ? image->signature : std::string();
        files.SignatureImage = DrawSignatureImage(files.SignatureText);
        readBackInterview(engine, path, file, *image);
    }
    finishLoad(engine, rememberedStoreSize);
}

namespace {

std::string withStatusLetters(std::string_view old, std::string_view status) {
    return std::string(status) + (old.size() > status.size() ? std::string(old.substr(status.size())) : std::string());
}

}  // namespace

std::optional<std::string> WithFileStatus(Engine& engine, std::string_view file, std::string_view status) {
    auto head = readHead(file);
    if (!head || !head->hasDetails || marksEncryptedValues(head->details)) return std::nullopt;
    if (file.substr(6, head->namesStart - 6).starts_with(scrambledDetailsMark)) return std::nullopt;
    const int cells = head->headerWord < newestHeaderWord ? olderFileCells : engine.store().cells().StoreSize();
    const std::size_t namesLength = static_cast<std::size_t>(cells) * cellWidth;
    if (file.size() - head->namesStart < namesLength) return std::nullopt;
    if (!namesLineUp(*head, file, file.substr(head->namesStart, namesLength))) return std::nullopt;

    FileDetailLists details;
    details.FileDetails = head->details;
    const std::string oldStatus = details.GetFileDetail("1st Status");
    if (InStr(head->details, "1st Status=") > 0)
        details.SetFileDetail("1st Status=", withStatusLetters(oldStatus, status));
    const auto length = EncodeNumber3(static_cast<std::int32_t>(details.FileDetails.size()));
    if (!length) return std::nullopt;

    // The status slot is the third cell from the end: its value line is found by reading
    // the lines before it.
    std::size_t slotStart = head->namesStart + namesLength;
    const int before = cells - 3;
    if (ReadPlainStoreValues(file, slotStart, before).size() != static_cast<std::size_t>(before)) return std::nullopt;
    std::size_t slotEnd = slotStart;
    const std::vector<std::string> slot = ReadPlainStoreValues(file, slotEnd, 1);
    if (slot.size() != 1) return std::nullopt;
    std::string slotLine(file.substr(slotStart, slotEnd - slotStart));
    if (!slot[0].empty() && slotLine.size() >= 2) {
        const std::string_view letters = std::string_view(slotLine).substr(0, slotLine.size() - 2);
        slotLine = withStatusLetters(letters, status) + "\r\n";
    }
    std::string out(file.substr(0, 3));
    out += *length + details.FileDetails;
    out += file.substr(head->namesStart, slotStart - head->namesStart);
    out += slotLine;
    out += file.substr(slotEnd);
    return out;
}

void LoadStencilFile(Engine& engine, const std::string& path) {
    InterviewFiles& files = engine.interviewFiles();
    AnswerStore& store = engine.store();
    StoreCells& cells = store.cells();
    std::string file;
    if (!ReadWholeFile(engine.paths().toHost(path), file) || file.size() <= smallestInterviewFile) return;
    auto head = readHead(file);
    const std::size_t namesLength = static_cast<std::size_t>(olderFileCells) * cellWidth;
    if (!head || file.size() - head->namesStart < namesLength ||
        !namesLineUp(*head, file, file.substr(head->namesStart, namesLength))) {
        reportDamagedFile(engine, path);
        return;
    }

    ResetStencilStore(engine, 1);
    store.StencilNames = cells.StoreNames();
    files.StencilValues.assign(1, std::string{});
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) files.StencilValues.push_back(cells.Value(slot));

    if (head->hasDetails) engine.fileDetails().ReplaceFileDetails(head->details);
    std::size_t position = head->namesStart + namesLength;
    // Only the model's 1000 cells line up with its values; a larger store keeps the rest
    // of its cells free.
    const std::vector<std::string> values = ReadPlainStoreValues(file, position, olderFileCells);
    const int storeSize = cells.StoreSize();
    std::string names = ReconcileQuestionnaire(engine, std::string(file.substr(head->namesStart, namesLength)));
    if (storeSize > olderFileCells) names.resize(static_cast<std::size_t>(storeSize) * cellWidth, '\0');
    storeNamesAndValues(cells, std::move(names), values);

    restoreAnswersBeforeStencilStop(engine);
    ResetStencilStore(engine, 0);
}

std::optional<std::string> InterviewFileDetails(std::string_view file) {
    const std::optional<FileHead> head = readHead(file);
    if (!head || !head->hasDetails) return std::nullopt;
    return head->details;
}

std::optional<InterviewFileParts> ReadInterviewFileParts(Engine& engine, std::string_view file) {
    if (file.size() <= smallestInterviewFile) return std::nullopt;
    std::optional<InterviewImage> image = readInterview(engine, file, engine.store().cells().StoreSize());
    if (!image) return std::nullopt;
    InterviewFileParts parts;
    parts.hasDetails = image->head.hasDetails;
    parts.details = std::move(image->head.details);
    parts.names = std::move(image->names);
    parts.values = std::move(image->values);
    parts.edits = std::move(image->edits);
    return parts;
}

}  // namespace torvaline
