// Plain stand-ins for operations whose subsystems are not built yet. Each stays here, in
// one place, until its subsystem replaces it:
//   ScriptNeighbours   - what the script interpreter needs of subsystems not built yet:
//                        FinishCommand, RefreshStatusMenu and LoadCalculationTable
//                        (counted, no effect)
//   CommandNeighbours  - what the script commands need of subsystems not built yet: no
//                        XML document, links and phrases unchanged, PopulateData counted,
//                        no effect
//   ShowProductPathWindow - the "Set Product Path" window: answers "cancelled"
//   ResolvePrinterFont - printing: the name as given
//   SetSigningAreaSize, ApplyQuestionnaireLanguage,
//   ReadClientFileDetails, AddRecentFile - do nothing
//   TranslateDocumentPhrase - document assembly: gives the phrase back unchanged
//   SoundBeep          - the system beep: counted in NeighbourServices (the Ui has no sound)
//   GetQuestionPageSpan - the questionnaire page: 16000, or 28000 for product "ep"
//   MeasureStripItems, LayoutStripFields, LayoutColumnQuestion, LayoutBoxDiagram,
//   LayoutGridQuestion ("1"), DrawSectionHeading, DrawQuestionnaireEnd, UpdateSignatureState,
//   RefreshSignatureStrip, SetupRichAnswerBox, DrawCurrentQuestionStrip - the question
//                        presentation's layout, section, grid, signature and rich-box steps
//                        and the page's current-strip drawing: do nothing
//   GetSectionColourCode - section strips: the colour digits of the last overview entry
//                        whose first question is not after the current one
//   IsAnswerEntryLocked - the page: edition e4 with product "sp" while the question is locked
//   EvaluateCalculation, ExpandInsertMarkers, GetCalculationText - document assembly: the
//                        text unchanged, no calculation texts
//   LoadTranslationTable - document assembly: loads nothing
//   SelectLanguagePart - document assembly: one language, the text without CR, LF and
//                        blanks around it
//   SelectQuestionTextVariant - document assembly: the first code between braces removed
//                        (kept with brace flag 1, and when "{" is the first character) and,
//                        with more than one language, the "Q3"/"Q4" section of the language
//   SubstituteStoreValues - web pages: each "$NAME" (up to a blank) by its stored answer
//   LowerCaseImagePaths - web pages: the page unchanged
//   ReadCachedRecordField - the script commands' record-array cache: holds nothing
//   LoadStatusKeys     - the file explorer: loads nothing
//   GetStatusKeyRow    - the file explorer: the status key's description, kind and letter
//                        as its neighbour values hold them
//   GetDocumentNumber, GetPageQuestionPosition - start-up and the questionnaire page: their
//                        values in NeighbourServices
//   NextWebQuestionInstance - the web service's question table: the questions-to-ask
//                        table's instance code at its web item count, decoded
// and the neighbouring services of engine/neighbour_services.h, with the Activity list's
// click (the main window's):
//   ShowFileNameInMenu (the caption as start-up makes it) - start-up and main window
//   CloseQuestionnaireView, IsProductEnabled, AccessLevelIs - questionnaire sessions
//   LookupDocumentId                                  - printed forms
//   SelectNumberingNAR, SelectNumberingWNA            - paragraph numbering
//   DrawQuestionStrips, updateAutoInserts, FocusQtxt - the
//                        questionnaire page: counted draws, the focus kept as a value
// and what the answer store asks of the subsystems not built yet (store/store_neighbours.h):
//   LookupInfoStore, ReadMappedFieldValue - the info store and the database record: hold
//                        nothing
//   IsPrintRunActive, GetCommentaryMode - the print run and the view: no print run,
//                        commentary off
//   TidyAnswerText, UnderscoresToSpaces - the page and web helpers: their plain rules
//   ReadDateValue      - a date text read in the machine's date order
// and what the interview file, the web session file and their routines ask of the
// subsystems not built yet (store/interview_neighbours.h):
//   WriteEditsSection, ReadEditsSection - document editing: the edits section is kept as read
//                        and written back unchanged (an empty document's for a new one); one
//                        whose lengths run past the end of the file is refused
//   PackNotes, UnpackNotes - the notes: kept as read and given back unchanged
//   WriteCrmAnswersXml, SetClientGuides,
//   UploadBackOfficeFile, DownloadBackOfficeFile - noted in the interview neighbours' calls,
//                        nothing more
//   BypassLocalFileCheck, FormatReferenceDate, MakeFolder - the session subsystem's folder
//                        rules: editions a5 and a3, the "YYMM" sub-folder, the folder made
//                        under the path mapper
// and what the computed names ask of them (store/resolver_neighbours.h):
//   ResolverNeighbours - the answers their holders keep, or plain defaults
// and what the answer store's group, person, address and overview names ask (stand_ins.h),
// reading the values NeighbourServices holds for them:
//   SetQuestionPaging  - the page's instance grid: the step by edition, the block size
//   DescribePartnerRelation - the text as given
//   BuildPartiesLine   - the client's full name ("ANSIN12" without its prefix)
//   FormatDateInWords  - the date text as given
//   EvaluateMathExpression, GetCalcStoreValue - "" (no calculations)
//   GetCurrentUserName - "NO USER NAME"
//   GetClientFileDetail, CountPairedFiles - the details and the pair count as held
//   FormatOverviewAnswer - the overview lines as held
//   WriteProductScripts - web pages: the product script and style files: writes none
// and what the document assembly asks (document/assembly/assembly_neighbours.h):
//   SelectWillTypeFont, ApplyRemoveFormPage, LayoutDocument, JustifyPageLine,
//   ResequenceNumbering, RefreshEditedDocument, KeepNumberingForUndo, ReloadDocumentView,
//   PositionDocumentParts, LoadPageImage, HideUpdateRequired - the layout, editing and view:
//                        noted in the assembly neighbours' calls, nothing more
//   ReplaceSpouseKeywords - CLAUSENO by the clause-number text, nothing else
//   SaveCurrentAnswer  - the questionnaire page's commit: the pending edit is dropped, noted
//   CountReviewItems, DocumentEditState - the review flags and row statuses of the table
//   EvaluateCalculations, CalculationTableText, ApplyRelationshipWording,
//   ApplyJointWillWording - calculations and wording: the text unchanged ("" for a table text)
// and what start-up and the main window's commands ask (engine/startup_neighbours.h): each
// call noted by name (the main window's save, open, views, status, printing, editing,
// exchange and shutdown operations with their argument), the save and the save question
// leave the scripted outcome, the file-error box the scripted button; the
// database test sets LogonRequired as scripted, the Windows user and the user record's
// access are the scripted values, the logon window leaves the next scripted pending
// action and FAILED flag, the initial status is the scripted text; nothing else happens
#include "engine/stand_ins.h"

#include "document/layout/document_layout.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "document/assembly/assembly_neighbours.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "app/form1.h"
#include "app/help_topics.h"
#include "app/main_commands.h"
#include "document/assembly/phrase_translation.h"
#include "engine/engine.h"
#include "engine/neighbour_services.h"
#include "engine/session.h"
#include "engine/startup_neighbours.h"
#include "foundation/activity_list.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/number_codes.h"
#include "foundation/path_mapper.h"
#include "foundation/product_catalogue.h"
#include "foundation/product_settings.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/outside_services.h"
#include "script/script_interpreter.h"
#include "script/script_neighbours.h"
#include "store/answer_store.h"
#include "store/computed_names.h"
#include "store/gift_records.h"
#include "store/group_names.h"
#include "store/resolver_neighbours.h"
#include "store/interview_file.h"
#include "store/interview_neighbours.h"
#include "store/session_values.h"
#include "store/value_blocks.h"
#include "store/store_neighbours.h"
#include "store/store_support.h"
#include "webservice/host/service_session.h"

namespace torvaline {

void ScriptNeighbours::FinishCommand(int /*stopAfterOneMove*/) { ++finishCommandCalls; }

void ScriptNeighbours::RefreshStatusMenu() { ++statusMenuRefreshes; }

void ScriptNeighbours::LoadCalculationTable() { ++calculationTableLoads; }

std::string CommandNeighbours::LookupXmlNodeValue(const std::string& /*key*/) { return {}; }

std::string CommandNeighbours::StripSpacesInLinks(const std::string& text) { return text; }

std::string CommandNeighbours::TranslateQuestionPhrase(const std::string& phrase) { return phrase; }

void CommandNeighbours::PopulateData(const std::string& /*argument*/) { ++populateDataCalls; }

bool ShowProductPathWindow(Engine& /*engine*/) { return false; }

std::string ResolvePrinterFont(Engine& /*engine*/, const std::string& fontName) { return fontName; }

void SetSigningAreaSize(Engine& /*engine*/) {}
void ApplyQuestionnaireLanguage(Engine& /*engine*/) {}
void ReadClientFileDetails(Engine& /*engine*/) {}
void AddRecentFile(Engine& /*engine*/, const std::string& /*path*/) {}
std::string TranslateDocumentPhrase(Engine& /*engine*/, const std::string& phrase) { return phrase; }

void NeighbourServices::ShowFileNameInMenu(const std::string& path) {
    fileNameCaption = FileNameMenuCaption(engine_.session().CompanyCode, path);
}


void NeighbourServices::CloseQuestionnaireView() { QuestionnaireViewOpen = false; }

std::string NeighbourServices::IsProductEnabled(const std::string& productCode) {
    return InStr(UCase(perProductAccess), UCase(productCode)) != 0 ? "1" : "0";
}

bool NeighbourServices::AccessLevelIs(int level) { return Val(engine_.session().AccessLevel) == level; }

void NeighbourServices::LookupDocumentId() { ++documentIdLookups; }

void NeighbourServices::SelectNumberingNAR() { numberingStyle = 2; }

void NeighbourServices::SelectNumberingWNA() { numberingStyle = 3; }

void NeighbourServices::DrawQuestionStrips(int /*hideAllFirst*/) { ++stripDraws; }

void NeighbourServices::updateAutoInserts() { ++autoInsertUpdates; }

bool NeighbourServices::FocusQtxt(int box) {
    if (!AnswerBoxes.contains(box)) return false;
    FocusedAnswerBox = box;
    DeadAreaFocused = false;
    return true;
}


void SoundBeep(Engine& engine) { ++engine.neighbours().Beeps; }


int GetQuestionPageSpan(Engine& engine) { return engine.session().ProductCode == "ep" ? 28000 : 16000; }

void MeasureStripItems(Engine& /*engine*/, int /*strip*/) {}
void LayoutStripFields(Engine& /*engine*/, int /*strip*/) {}
void LayoutColumnQuestion(Engine& /*engine*/, int /*strip*/) {}
void LayoutBoxDiagram(Engine& /*engine*/, int /*strip*/) {}
std::string LayoutGridQuestion(Engine& /*engine*/, int /*hasFocus*/) { return "1"; }
void DrawSectionHeading(Engine& /*engine*/, int /*strip*/, int /*red*/, int /*green*/, int /*blue*/,
                        const std::string& /*title*/, int /*level*/, int /*fill*/) {}
void DrawQuestionnaireEnd(Engine& /*engine*/, int /*strip*/, int /*red*/, int /*green*/, int /*blue*/) {}

std::string GetSectionColourCode(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    const int question = engine.session().CurrentQuestion;
    std::string code;
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& entry = flow.OverviewList[static_cast<std::size_t>(k)];
        if (Val(Left(entry, 5)) <= question) code = Mid(entry, 6, 3);
    }
    return code;
}

void UpdateSignatureState(Engine& /*engine*/) {}
void RefreshSignatureStrip(Engine& /*engine*/, int /*strip*/) {}
void SetupRichAnswerBox(Engine& /*engine*/, int /*strip*/, int /*question*/) {}
void DrawCurrentQuestionStrip(Engine& /*engine*/, int /*focusStop*/) {}

bool IsAnswerEntryLocked(Engine& engine, int /*question*/) {
    const Session& session = engine.session();
    return session.CompanyCode == "e4" && session.ProductCode == "sp" && engine.presentation().QuestionLocked != 0;
}


std::string EvaluateCalculation(Engine& /*engine*/, const std::string& text, int /*mode*/) { return text; }
std::string ExpandInsertMarkers(Engine& /*engine*/, const std::string& text, const std::string& /*name*/) { return text; }
std::string GetCalculationText(Engine& /*engine*/, int /*number*/) { return {}; }

void LoadTranslationTable(Engine& /*engine*/) {}

std::string SelectLanguagePart(Engine& /*engine*/, const std::string& text, const std::string& /*marker*/) {
    const std::size_t first = text.find_first_not_of("\r\n ");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of("\r\n ") - first + 1);
}

std::string SelectQuestionTextVariant(Engine& engine, const std::string& text, int braceFlag,
                                      int /*secondFlag*/, int /*thirdFlag*/) {
    std::string out = text;
    if (braceFlag != 1) {
        if (const int open = InStr(out, "{", 2); open > 0) {
            const int close = InStr(out, "}", open);
            out = Left(out, open - 1) + (close > 0 ? Mid(out, close + 1) : std::string());
        }
    }
    const Session& session = engine.session();
    if (session.LanguageCount == 1) return out;
    const auto before = [](const std::string& t, const char* marker) {
        const int at = InStr(t, marker);
        return at > 0 ? Trim(Left(t, at - 1)) : t;
    };
    if (session.CurrentLanguage == 1) return before(before(out, "Q4"), "Q3");
    if (const int at = InStr(out, "Q3"); at > 0) return Trim(Mid(out, at + 2));
    if (const int at = InStr(out, "Q4"); at > 0) return Trim(Mid(out, at + 2));
    return out;
}

std::string LowerCaseImagePaths(Engine& /*engine*/, const std::string& page) { return page; }

std::string SubstituteStoreValues(Engine& engine, const std::string& text, int /*mode*/) {
    std::string out = text;
    for (int dollar = InStr(out, "$"); dollar > 0; dollar = InStr(out, "$", dollar)) {
        const int blank = InStr(out, " ", dollar + 1);
        const std::string name =
            blank > 0 ? Mid(out, dollar + 1, blank - dollar - 1) : Mid(out, dollar + 1);
        const std::string value = Mid(engine.store().Look(name, "ANY"), 3);
        out = Left(out, dollar - 1) + value + (blank > 0 ? Mid(out, blank) : std::string());
        dollar += static_cast<int>(value.size());
    }
    return out;
}

std::vector<std::string> ReadCachedRecordField(Engine& /*engine*/, const std::string& /*slot*/,
                                               const std::string& /*field*/) {
    return {};
}
void LoadStatusKeys(Engine& /*engine*/) {}

StatusKeyRow GetStatusKeyRow(Engine& engine, int key) {
    if (key < 1 || key > 20) return {};
    const ExplorerState::StatusKey& row =
        engine.store().computedNames().neighbours().explorer.StatusKeys[static_cast<std::size_t>(key)];
    return {row.description, row.kind, row.letter};
}

std::int32_t GetDocumentNumber(Engine& engine) { return engine.neighbours().DocumentNumber; }
int GetPageQuestionPosition(Engine& engine) { return engine.neighbours().PageQuestionPosition; }

int NextWebQuestionInstance(Engine& engine) {
    const int items = engine.service().WebItemCount;
    if (items < 1) return 0;
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = items;
    const int next = DecodeNumber2(AccessQuestionTable(engine, 7, ""));
    session.CurrentQuestion = kept;
    return next;
}

std::string LookupInfoStore(Engine& /*engine*/, const std::string& /*name*/) { return {}; }
std::string ReadMappedFieldValue(Engine& /*engine*/, const std::string& /*storeName*/) { return {}; }

bool IsPrintRunActive(Engine& /*engine*/) { return false; }
int GetCommentaryMode(Engine& /*engine*/) { return 0; }

std::string TidyAnswerText(Engine& /*engine*/, const std::string& text, const std::string& /*name*/) {
    std::string tidy = RTrim(text);
    for (std::size_t at = tidy.find("  "); at != std::string::npos; at = tidy.find("  ", at)) tidy.erase(at, 1);
    return tidy;
}

std::string UnderscoresToSpaces(Engine& /*engine*/, const std::string& text, const std::string& from,
                                const std::string& to) {
    if (!from.empty() && text.find(from) == std::string::npos) return text;  // no word changes
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        result += word.find('@') == std::string::npos ? Replace(word, from, to) : word;
        if (end < text.size()) result += ' ';
        start = end + 1;
    }
    return result;
}

// A date of three numbers separated by "/" or "-", in the machine's order of day, month
// and year.
std::optional<DateParts> ReadDateValue(Engine& engine, std::string_view text) {
    const std::string date = Replace(Trim(text), "-", "/");
    const int first = InStr(date, "/");
    const int second = first > 0 ? InStr(date, "/", first + 1) : 0;
    if (second == 0) return std::nullopt;
    const std::array<int, 3> numbers = {static_cast<int>(Val(Left(date, first - 1))),
                                        static_cast<int>(Val(Mid(date, first + 1, second - first - 1))),
                                        static_cast<int>(Val(Mid(date, second + 1)))};
    DateParts parts;
    switch (engine.dates().ShortDateOrder) {
        case DateOrder::DayMonthYear: parts = {numbers[0], numbers[1], numbers[2]}; break;
        case DateOrder::MonthDayYear: parts = {numbers[1], numbers[0], numbers[2]}; break;
        case DateOrder::YearMonthDay: parts = {numbers[2], numbers[1], numbers[0]}; break;
    }
    const std::chrono::year_month_day checked{std::chrono::year{parts.year},
                                              std::chrono::month{static_cast<unsigned>(parts.month)},
                                              std::chrono::day{static_cast<unsigned>(parts.day)}};
    if (parts.day < 1 || parts.month < 1 || !checked.ok()) return std::nullopt;
    return parts;
}

namespace {

InterviewNeighbours& neighbours(Engine& engine) { return engine.interviewFiles().neighbours; }
void noteCall(Engine& engine, std::string call) { neighbours(engine).calls.push_back(std::move(call)); }

// One field of the section (a 3-character length and the text); false when the file ends
// inside it.
bool skipEditsField(std::string_view file, std::size_t& at) { return ReadLengthPrefixed(file, at).has_value(); }

}  // namespace

std::string WriteEditsSection(Engine& engine) {
    const std::string& kept = neighbours(engine).EditsSection;
    if (!kept.empty()) return kept;
    const auto emptyRows = static_cast<std::size_t>(DocumentRowLimitFor(engine.session())) * 10 * 3;
    return "NEWEDITS" + std::string(emptyRows, '\0') + std::string(3, '\0');
}

// The section as the document editor reads it: the tag (absent in the older form, whose
// rows have nine fields), every row of the table, and the option letters when the file
// goes on.
std::optional<std::string> ReadEditsSection(Engine& engine, std::string_view file, std::size_t& position) {
    std::size_t at = position;
    if (at >= file.size()) return std::nullopt;
    const bool tagged = file.substr(at, 8) == "NEWEDITS";
    if (tagged) at += 8;
    const int fields = DocumentRowLimitFor(engine.session()) * (tagged ? 10 : 9);
    for (int field = 0; field < fields; ++field)
        if (!skipEditsField(file, at)) return std::nullopt;
    // The option letters; a file that ends after the rows has none.
    if (at < file.size() && !skipEditsField(file, at)) return std::nullopt;
    std::string section(file.substr(position, at - position));
    position = at;
    return section;
}

std::string PackNotes(Engine& engine) { return neighbours(engine).PackedNotes; }
void UnpackNotes(Engine& engine, const std::string& packed) { neighbours(engine).PackedNotes = packed; }

// The joined list of an interview whose help topics were never read: "|" and ten empty slots.

void WriteCrmAnswersXml(Engine& engine) { noteCall(engine, "WriteCrmAnswersXml"); }
void SetClientGuides(Engine& engine) { noteCall(engine, "SetClientGuides"); }
void UploadBackOfficeFile(Engine& engine) { noteCall(engine, "UploadBackOfficeFile"); }
void DownloadBackOfficeFile(Engine& engine, const std::string& fileName) {
    noteCall(engine, "DownloadBackOfficeFile " + fileName);
}

bool BypassLocalFileCheck(Engine& engine) {
    const Session& session = engine.session();
    return session.CompanyCode == "a5" || (session.CompanyCode == "a3" && session.AccessLevel != "3");
}

std::string FormatReferenceDate(Engine& engine, const std::string& /*format*/) {
    const DateTime now = engine.clock().now();
    return Format(now.year % 100, "00") + Format(now.month, "00") + "\\";
}

bool MakeFolder(Engine& engine, const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(engine.paths().toHost(path), error);
    if (!error || std::filesystem::is_directory(engine.paths().toHost(path))) return true;
    engine.messages().ShowMessage("Error", "There was a problem creating the sub-directory " + path, 0);
    return false;
}

std::optional<std::string> ResolverNeighbours::QuestionTextOf(const std::string& variableCode) {
    const auto found = flow.QuestionTexts.find(RTrim(variableCode));
    return found == flow.QuestionTexts.end() ? std::string{} : found->second;
}

std::string ResolverNeighbours::CollectInsertTexts(const std::string& code) {
    const auto found = document.InsertTexts.find(code);
    return ">*" + (found == document.InsertTexts.end() ? std::string{} : found->second);
}

std::string ResolverNeighbours::CountQuestionsMentioning(const std::string& word) {
    const auto found = document.QuestionsMentioning.find(word);
    return ">*" + (found == document.QuestionsMentioning.end() ? std::string("0") : found->second);
}

int ResolverNeighbours::IsQuestionnaireLocked() { return sessions.QuestionnaireLock; }
std::string ResolverNeighbours::GetTerminalId() { return sessions.TerminalId; }
std::string ResolverNeighbours::GetCurrentUserExtension() { return sessions.UserExtension; }
std::string ResolverNeighbours::GetProductAccessLevel() { return sessions.ProductAccessLevel; }
void ResolverNeighbours::MergeClientTexts(int mode) { sessions.clientTextMerges.push_back(mode); }

std::string ResolverNeighbours::BuildScheduleHtml() { return engine_.service().Web.ScheduleHtml; }
std::string ResolverNeighbours::BuildChainHtml() { return engine_.service().Web.ChainHtml; }
std::optional<int> ResolverNeighbours::CountXmlPathNodes() { return commands.XmlNodeCount; }

void SetQuestionPaging(Engine& engine) {
    Session& session = engine.session();
    session.InstanceStep = InstanceStepForEdition(session);
    engine.neighbours().BufferLimit = session.CompanyType == "council" && session.InstanceStep == 10 ? 26000 : 4000;
}

std::string DescribePartnerRelation(Engine& /*engine*/, const std::string& word) { return word; }
std::string BuildPartiesLine(Engine& engine, int /*mode*/, int /*person*/) {
    return Trim(TextAfterPrefix(engine.store().Look("ANSIN12", "ANY")));
}
std::string FormatDateInWords(Engine& /*engine*/, const std::string& date) { return date; }
std::string EvaluateMathExpression(Engine& /*engine*/, const std::string& /*name*/) { return {}; }
std::string GetCalcStoreValue(Engine& /*engine*/, const std::string& /*name*/) { return {}; }
std::string GetCurrentUserName(Engine& /*engine*/) { return "NO USER NAME"; }

std::string GetClientFileDetail(Engine& engine, const std::string& key) {
    const std::map<std::string, std::string>& details = engine.neighbours().ClientFileDetails;
    const auto found = details.find(key);
    return found == details.end() ? std::string{} : found->second;
}

std::string CountPairedFiles(Engine& engine) { return engine.neighbours().PairedFileCount; }
void FormatOverviewAnswer(Engine& /*engine*/) {}


}  // namespace torvaline

// What the document assembly asks (document/assembly/assembly_neighbours.h).
namespace torvaline {

namespace {
void noteAssemblyCall(Engine& engine, std::string call) { engine.document().neighbours().calls.push_back(std::move(call)); }
}  // namespace

// The layout is built: the assembly's calls reach it, and are still noted for its tests.
void SelectWillTypeFont(Engine& engine) {
    noteAssemblyCall(engine, "SelectWillTypeFont");
    engine.layout().SelectWillTypeFont();
}
std::string ReplaceSpouseKeywords(Engine& engine, const std::string& text) {
    return Replace(text, "CLAUSENO", engine.document().ClauseNumberText);
}
void ApplyRemoveFormPage(Engine& engine) { noteAssemblyCall(engine, "ApplyRemoveFormPage"); }
void LayoutDocument(Engine& engine) {
    noteAssemblyCall(engine, "LayoutDocument");
    engine.layout().LayoutDocument();
}
void JustifyPageLine(Engine& engine) {
    noteAssemblyCall(engine, "JustifyPageLine");
    engine.layout().JustifyPageLine();
}
void ResequenceNumbering(Engine& engine) { noteAssemblyCall(engine, "ResequenceNumbering"); }

bool CountReviewItems(Engine& engine, int& edited, int& created, int& changed) {
    edited = created = changed = 0;
    DocumentTables& tables = engine.document().tables();
    for (int row = 1; row <= 100 && static_cast<std::size_t>(row) < tables.Document.size(); ++row) {
        const std::array<std::string, 10>& columns = tables.Row(row);
        if (columns[7].empty()) continue;
        const std::string flag = Mid(columns[1], 11, 1);
        edited += flag == "U";
        created += flag == "R";
        changed += flag == "C";
    }
    return edited + created + changed > 0;
}

int DocumentEditState(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    if (Trim(tables.Document.size() > 1 ? tables.Row(1)[1] : std::string()).empty()) return 0;
    for (std::size_t row = 1; row < tables.Document.size(); ++row) {
        const std::string& key = tables.Document[row][1];
        if (!key.empty() && Left(key, 2) != "WP") return 2;
    }
    return 1;
}

void RefreshEditedDocument(Engine& engine) { noteAssemblyCall(engine, "RefreshEditedDocument"); }
void KeepNumberingForUndo(Engine& engine) { noteAssemblyCall(engine, "KeepNumberingForUndo"); }
void ReloadDocumentView(Engine& engine, int kind) { noteAssemblyCall(engine, "ReloadDocumentView " + std::to_string(kind)); }
void PositionDocumentParts(Engine& engine, int mode) {
    noteAssemblyCall(engine, "PositionDocumentParts " + std::to_string(mode));
}
void LoadPageImage(Engine& engine, int image, int mode) {
    noteAssemblyCall(engine, "load_image " + std::to_string(image) + " " + std::to_string(mode));
}
void HideUpdateRequired(Engine& engine) { noteAssemblyCall(engine, "HideUpdateRequired"); }
void SaveCurrentAnswer(Engine& engine) {
    noteAssemblyCall(engine, "SaveCurrentAnswer");
    engine.neighbours().PendingAnswerEdit.clear();
}
std::string EvaluateCalculations(Engine& /*engine*/, const std::string& text) { return text; }
std::string CalculationTableText(Engine& /*engine*/, int /*number*/) { return {}; }
std::string ApplyRelationshipWording(Engine& /*engine*/, const std::string& text) { return text; }
std::string ApplyJointWillWording(Engine& /*engine*/, const std::string& text) { return text; }

void WriteProductScripts(Engine& /*engine*/) {}

void StartupNeighbours::TestDatabaseAtStart() {
    note("TestDatabaseAtStart");
    LogonRequired = databaseNeedsLogon;
}
void StartupNeighbours::GetTerminalId() { note("GetTerminalId"); }
std::string StartupNeighbours::GetWindowsLogonUser() {
    note("GetWindowsLogonUser");
    return windowsUser;
}
int StartupNeighbours::GetCurrentUserAccess() {
    note("GetCurrentUserAccess");
    return userRecordAccess;
}
void StartupNeighbours::OpenQuestionnaire() { note("OpenQuestionnaire"); }
void StartupNeighbours::OfferInboxFiles() { note("OfferInboxFiles"); }
void StartupNeighbours::SetSearchRowLimit() { note("SetSearchRowLimit"); }
void StartupNeighbours::CrmLogin() { note("CrmLogin"); }
void StartupNeighbours::ReadPrinterBins() { note("ReadPrinterBins"); }
std::string StartupNeighbours::MakeInitialStatus() {
    note("MakeInitialStatus");
    return initialStatus;
}
void StartupNeighbours::RefreshStatusMenu() { note("RefreshStatusMenu"); }
void StartupNeighbours::ShowLogonWindow() {
    note("ShowLogonWindow");
    std::string action;
    if (!logonWindowActions.empty()) {
        action = logonWindowActions.front();
        logonWindowActions.pop_front();
    }
    engine_.session().PendingAction = action;
    int failed = 0;
    if (!logonWindowFailed.empty()) {
        failed = logonWindowFailed.front();
        logonWindowFailed.pop_front();
    }
    engine_.scripts().ScriptFailedFlag = static_cast<std::int16_t>(failed);
}
void StartupNeighbours::ShowChangePasswordWindow() { note("ShowChangePasswordWindow"); }
void StartupNeighbours::ShowServiceConsole() { note("ShowServiceConsole"); }
void StartupNeighbours::ShowBrowserShell() { note("ShowBrowserShell"); }
void StartupNeighbours::ShowFileExplorer() { note("ShowFileExplorer"); }
void StartupNeighbours::ShowSetProductPathWindow() { note("ShowSetProductPathWindow"); }
void StartupNeighbours::ShowWelcomePanel() { note("ShowWelcomePanel"); }
void StartupNeighbours::ShowImportFromOnlineService() { note("ShowImportFromOnlineService"); }
void StartupNeighbours::ReadCrmLaunchFile() { note("ReadCrmLaunchFile"); }
void StartupNeighbours::ReadCaseLaunchParameters() { note("ReadCaseLaunchParameters"); }
void StartupNeighbours::ViewDocument() { note("ViewDocument"); }
void StartupNeighbours::SwitchActivity(const std::string& productCode) {
    note("SwitchActivity");
    engine_.session().ProductCode = productCode;
}
void StartupNeighbours::OpenHelp(const std::string& file, int context) {
    note("OpenHelp " + file + " " + std::to_string(context));
}
void StartupNeighbours::MainWindowCall(const std::string& call) { note(call); }
void StartupNeighbours::RunSaveCommand(int mode) {
    note("RunSaveCommand " + std::to_string(mode));
    if (savePendingActions.empty()) return;
    engine_.session().PendingAction = savePendingActions.front();
    savePendingActions.pop_front();
}
void StartupNeighbours::SaveQuestionnaire() {
    note("SaveQuestionnaire");
    if (savePendingActions.empty()) return;
    engine_.session().PendingAction = savePendingActions.front();
    savePendingActions.pop_front();
}
std::string StartupNeighbours::ConfirmSaveChanges(int mode) {
    note("ConfirmSaveChanges " + std::to_string(mode));
    if (confirmSaveReplies.empty()) return "OK";
    std::string reply = confirmSaveReplies.front();
    confirmSaveReplies.pop_front();
    return reply;
}
int StartupNeighbours::ShowFileError(int number) {
    note("ShowFileError " + std::to_string(number));
    if (fileErrorReplies.empty()) return 1;
    const int reply = fileErrorReplies.front();
    fileErrorReplies.pop_front();
    return reply;
}
std::string StartupNeighbours::GenerateClientReference() {
    note("GenerateClientReference");
    return clientReference;
}
int StartupNeighbours::count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

}  // namespace torvaline
