// The store routines: question counters and increment numbers, the forward reset, overlay
// files, previous-entry selections, XML node counts and cell searches.
#include "store/computed/store_routines.h"
#include "document/assembly/assembly_services.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "script/commands/xml/xml_documents.h"
#include "script/commands/xml/xml_state.h"
#include "session/files/client_switch.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/store_editions.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The place of a kind here is its index in PreviousEntrySelections, for both the reader and the
// writer. The spellings must match the list kinds that PreviousEntries passes in.
constexpr std::array<std::string_view, 4> selectionKinds = {"QNames", "QAddrs", "QGroup", "QGifts"};

// Editions whose unasked-answer purge keeps the scripts' temporaries.
constexpr CodeList temporariesKeptEditions = "a8 c4 b4 b9 c8 a9 c2 b2 a7 b3 e4 g6 d8 f3 b5 c5 b7 c9 e9 h8";
// Editions besides the first group whose mirror switch runs the script "RESET".
constexpr CodeList resetScriptEditions = "a6 a3";

// Ties a requested image name to the ending of its file, which CheckDocumentImage puts after the
// start of the interview file's name.
struct ImageSuffix {
    std::string_view name;
    std::string_view suffix;
};
constexpr std::array<ImageSuffix, 3> imageSuffixes = {
    {{"bmpTREE1", "_FamilyTree_1.bmp"}, {"bmpTREE2", "_FamilyTree_2.bmp"}, {"bmpASST", "_AssetStructure.bmp"}}};

// The last cell the mirror switch frees and the position it leaves its scan at.
constexpr int lastTemporaryCell = 990;

std::string two(int value) { return Format(value, "00"); }

// The fields of a comma-separated file as the sequential reader takes them: a field ends at
// a comma or a line end; leading blanks and tabs are skipped; a field in double quotes
// keeps its commas and ends at its closing quote; trailing blanks of an unquoted field go.
std::vector<std::string> readFields(const std::string& content) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    const std::size_t end = content.size();
    // Each pass takes one field and the separator after it, so the position moves on even for an
    // empty field. For example, a, then a line end, then b gives three fields: "a", "" and "b".
    while (at < end) {
        while (at < end && (content[at] == ' ' || content[at] == '\t')) ++at;
        // Blanks at the very end of the content do not make a field of their own.
        if (at >= end) break;
        std::string field;
        if (content[at] == '"') {
            // A quote that is never closed takes everything up to the end of the content, line
            // ends included.
            const std::size_t close = content.find('"', at + 1);
            const std::size_t stop = close == std::string::npos ? end : close;
            field = content.substr(at + 1, stop - at - 1);
            // Whatever stands between the closing quote and the next comma or line end is dropped.
            at = stop == end ? end : stop + 1;
            while (at < end && content[at] != ',' && content[at] != '\r' && content[at] != '\n') ++at;
        } else {
            const std::size_t stop = content.find_first_of(",\r\n", at);
            field = RTrim(content.substr(at, (stop == std::string::npos ? end : stop) - at));
            at = stop == std::string::npos ? end : stop;
        }
        // Exactly one separator is used up, with a carriage return and line feed together counting
        // as one. An empty line therefore gives an empty field, but a comma that ends the content
        // does not add one.
        if (at < end && content[at] == ',') {
            ++at;
        } else {
            if (at < end && content[at] == '\r') ++at;
            if (at < end && content[at] == '\n') ++at;
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// `position` is the start of a cell, counted from 1, so the instance is in characters 9 and 10 of
// that cell's name. Two blanks mean no instance and give 0 without being decoded.
int instanceAt(const std::string& names, int position) {
    const std::string code = Mid(names, position + 8, 2);
    return code == "  " ? 0 : DecodeNumber2(code);
}

// The value of a slot of the previous-responses store, "" past its values.
const std::string& previousValue(const PreviousResponseStore& previous, int slot) {
    // The function returns a reference, so the empty text must outlive the call.
    static const std::string none;
    const auto at = static_cast<std::size_t>(slot);
    return slot >= 1 && at < previous.Values.size() ? previous.Values[at] : none;
}

// The mark is two characters long although only the first is tested: ">*abc" gives "abc".
std::string withoutPrefix(const std::string& value) { return value.starts_with(">") ? Mid(value, 3) : value; }

// The question table is asked by the slot's three-character code. A slot that cannot be encoded is
// asked for with an empty code.
bool slotAskedSoFar(Engine& engine, int slot) {
    const std::string code = EncodeNumber3(slot).value_or(std::string{});
    return AccessQuestionTable(engine, 6, code) == "1";
}

}  // namespace

bool KeepsTemporariesOnPurge(Engine& engine) {
    return engine.store().computedNames().routines().KeepsTemporariesOnPurge();
}

// Names lie end to end in cells of one width, so a match counts only when it begins a cell; one
// that starts inside a name or runs across two is passed over. A key shorter than a cell matches
// the start of a name. Positions count from 1, a `from` below 1 means the beginning, and 0 means
// nothing found.
int FindAtCellStart(const std::string& names, std::string_view key, int from) {
    // An empty key would match at the first cell, so it is answered as not found.
    if (key.empty()) return 0;
    for (std::size_t at = names.find(key, static_cast<std::size_t>(std::max(from, 1) - 1)); at != std::string::npos;
         at = names.find(key, at + 1))
        if (at % StoreCells::CellWidth == 0) return static_cast<int>(at) + 1;
    return 0;
}

StoreRoutines::StoreRoutines(Engine& engine) : engine_(engine) {
    // Giving the lists their full length here lets SetStoreListItem write by index without growing
    // them.
    for (int list = 1; list <= WorkListCount; ++list) ClearStoreList(std::to_string(list));
}

std::string StoreRoutines::PreviousEntrySelection(const std::string& kind) const {
    for (std::size_t at = 0; at < selectionKinds.size(); ++at)
        if (selectionKinds[at] == kind) return PreviousEntrySelections[at];
    // An unknown kind reads as an empty text, just as StorePreviousEntrySelection ignores one.
    return {};
}

std::string StoreRoutines::CountHowManyQuestions() {
    // While a document is being built, each call raises the counter, so reading the value twice
    // gives two different numbers.
    if (IsDocumentBuilding(engine_)) return ">*" + CStr(++HowManyCounter);
    Session& session = engine_.session();
    const std::map<std::string, std::string>& texts = engine_.flow().QuestionTexts;
    // AccessQuestionTable works on the current question, so the loop moves CurrentQuestion and the
    // original is put back afterwards.
    const int current = session.CurrentQuestion;
    // The count starts at 1 for the current question itself. With question 6 current and
    // "$HOWMANY" in the texts of questions 2 and 4, the result is 3.
    int count = 1;
    for (int question = 1; question < current; ++question) {
        session.CurrentQuestion = question;
        const auto text = texts.find(RTrim(AccessQuestionTable(engine_, 1, {})));
        if (text != texts.end() && InStr(text->second, "$HOWMANY") > 0) ++count;
    }
    session.CurrentQuestion = current;
    return ">*" + CStr(count);
}

// The key is the question's code joined with its location, kept as text, so that codes
// holding letters are numbered as well as numeric ones.
bool StoreRoutines::NextIncrementNumber() {
    ComputedNames& names = engine_.store().computedNames();
    const std::string key =
        RTrim(AccessQuestionTable(engine_, 1, {})) + CStr(DecodeNumber2(AccessQuestionTable(engine_, 7, {})));
    // A question met before gets its first number again: the key stored third gives "3" at every
    // later call. The number goes out through ResolvedValue, and the return value is true in every
    // case.
    const auto found = std::find(incrementKeys_.begin(), incrementKeys_.end(), key);
    if (found != incrementKeys_.end()) {
        names.ResolvedValue = CStr(static_cast<double>(found - incrementKeys_.begin() + 1));
        return true;
    }
    // This comes after the search, so a full list still answers for the keys it holds and only new
    // keys get an empty value.
    if (static_cast<int>(incrementKeys_.size()) >= IncrementCapacity) {
        names.ResolvedValue.clear();
        return true;
    }
    incrementKeys_.push_back(key);
    names.ResolvedValue = CStr(static_cast<double>(incrementKeys_.size()));
    return true;
}

void StoreRoutines::ResetForwardAnswers() {
    Session& session = engine_.session();
    AnswerStore& store = engine_.store();
    // The table and store calls below follow CurrentQuestion, which is restored after the walk.
    const int kept = session.CurrentQuestion;
    for (int question = ForwardStartQuestion; question <= session.RouteEnd; ++question) {
        session.CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine_, 2, {});
        std::string op = "POS";
        std::string option;
        // Values that begin with ">" are left alone; only the others from the start question to
        // the end of the route are blanked.
        if (store.AccessStore(slot, op, option).starts_with(">")) continue;
        op = "STORENAME";
        const std::string code = store.AccessStore(slot, op, option);
        // The store name and the question's location together make the name of the cell to blank,
        // so other instances of the same question are not touched.
        store.Write(code + AccessQuestionTable(engine_, 7, {}), "");
    }
    session.CurrentQuestion = kept;
}

// The overlay file lies beside the interview file: its name up to the first "." and ".ovl".
void StoreRoutines::ReadOverlayFile() {
    // Entry 0 is a filler so that items count from 1. Everything is reset before the file is
    // opened, so a missing file leaves an empty list and not the previous one.
    OverlayList.assign(1, std::string{});
    OverlayCount = 0;
    OverlayTotal = 0;
    const Session& session = engine_.session();
    const std::string& file = session.CurrentFileName;
    const int dot = InStr(file, ".");
    const std::string path = session.SourcePath + (dot > 0 ? Left(file, dot - 1) : file) + ".ovl";
    // Binary mode passes line ends through unchanged, and readFields handles them itself.
    std::ifstream in(engine_.paths().toHost(path), std::ios::binary);
    if (!in) return;
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::string& field : readFields(content)) OverlayList.push_back(std::move(field));
    // The filler is not counted. Three fields give a list of four and a total of 3, from which
    // NextOverlayItem works out its first position as 3 - 3 + 1 = 1.
    OverlayTotal = static_cast<int>(OverlayList.size()) - 1;
    OverlayCount = OverlayTotal;
}

void StoreRoutines::StorePreviousEntrySelection(const std::string& kind, const std::string& text) {
    for (std::size_t at = 0; at < selectionKinds.size(); ++at)
        if (selectionKinds[at] == kind) PreviousEntrySelections[at] = text;
}

std::string StoreRoutines::CountXmlNodes() {
    // The test is for a count being present, not for its size: a path that selects no nodes
    // answers "0", and only a missing count leads to the message and an empty text.
    if (const auto count = CountXmlPathNodes(engine_)) return CStr(*count);
    engine_.messages().ShowMessage("XML Error",
                                   "Unable to read number of nodes from XML tag:\r\n" + XmlNodePath(engine_), 16);
    return {};
}

std::string StoreRoutines::FormatTimestamp14() const {
    // The clock is read once so that all the parts belong to the same moment. Their fixed widths
    // make 14 characters, which sort as text in order of time.
    const DateTime now = engine_.clock().now();
    return Format(now.year, "0000") + two(now.month) + two(now.day) + two(now.hour) + two(now.minute) + two(now.second);
}

std::string StoreRoutines::CheckDocumentImage(const std::string& name) {
    const Session& session = engine_.session();
    // Only interview files with a hyphen as the fifth character of their name are looked up; for
    // others the answer is no without touching the disk.
    if (Mid(session.CurrentFileName, 5, 1) != "-") return ">*0";
    for (const ImageSuffix& image : imageSuffixes) {
        if (image.name != name) continue;
        // The image is named after the first fifteen characters of the interview file's name. A
        // failed lookup counts as no image.
        const std::string path =
            session.ExplorerPath + "\\documentImages\\" + Left(session.CurrentFileName, 15) + std::string(image.suffix);
        std::error_code error;
        return std::filesystem::exists(engine_.paths().toHost(path), error) ? ">*1" : ">*0";
    }
    return ">*0";
}

bool StoreRoutines::SearchPreviousResponses(const std::string& name, const std::string& op,
                                            const std::string& compare) {
    // The answer goes to ResolvedValue, while the return value tells whether any cell bore the
    // name. The starting values are what holds before any cell is looked at, and the walk can only
    // turn them over. Another op returns false and leaves ResolvedValue as it was.
    std::string result;
    if (op == "EVER" || op == "NOTEVER")
        result = "0";
    else if (op == "NEVER" || op == "NOTNEVER")
        result = "1";
    else
        return false;

    const PreviousResponseStore& previous = engine_.store().sessionValues().PreviousResponses;
    // "EVER" cuts the name to eight characters, which leaves out the instance and so takes in
    // every instance; the other ops search for the name as given.
    const std::string key = op == "EVER" ? Left(name, 8) : name;
    bool counted = false;
    bool failed = false;
    for (int at = FindAtCellStart(previous.Names, key, 1); at > 0; at = FindAtCellStart(previous.Names, key, at + 1)) {
        const std::string& value = previousValue(previous, StoreCells::SlotOfPosition(at));
        // A value holding "?." compares as empty, and a value longer than two characters loses its
        // two-character mark: ">*Yes" compares as "Yes".
        const std::string compared = InStr(value, "?.") > 0 ? std::string{} : value.size() > 2 ? Mid(value, 3) : value;
        counted = true;
        if (op == "EVER") {
            // Only "EVER" also accepts a literary match; the other three ops need the texts to be
            // equal. A cell that fails is remembered for the empty comparison after the loop.
            if (compared == compare || IsLiteraryMatch(engine_.session(), compared, compare))
                result = "1";
            else
                failed = true;
        } else if (op == "NEVER") {
            if (compared == compare) result = "0";
        } else if (op == "NOTEVER") {
            if (compared != compare) result = "1";
        } else if (compared != compare) {
            result = "0";
        }
    }
    // Comparing with an empty text succeeds when no cell contradicted it, which includes finding
    // no cell. For an unknown name and an empty text the answers are "1" for "EVER", "NEVER" and
    // "NOTEVER", and "0" for "NOTNEVER".
    if (op == "EVER" && !failed && compare.empty()) result = "1";
    if (!counted && compare.empty()) {
        if (op == "NOTEVER") result = "1";
        if (op == "NOTNEVER") result = "0";
    }
    engine_.store().computedNames().ResolvedValue = result;
    return counted;
}

std::string StoreRoutines::NextGroupInstanceValue(const std::string& groupCode, bool continueWalk) {
    // The place reached is kept between calls. A caller starts with `continueWalk` false and
    // passes true for each further instance.
    if (!continueWalk) groupWalkPosition_ = 0;
    GroupInstanceFound = 0;
    AnswerStore& store = engine_.store();
    const bool previousStore = CodeIsOneOf(engine_.session().ProductCode, PreviousStoreProducts);
    const PreviousResponseStore& previous = store.sessionValues().PreviousResponses;
    const std::string& names = previousStore ? previous.Names : store.cells().StoreNames();

    // The search resumes one character after the last match, so the same cell is not found twice.
    const int at = FindAtCellStart(names, groupCode, groupWalkPosition_ + 1);
    // An empty text ends the walk, which is why a cell without a usable value answers with a blank
    // below.
    if (at == 0) return {};
    groupWalkPosition_ = at;
    const int slot = StoreCells::SlotOfPosition(at);
    const std::string& value = previousStore ? previousValue(previous, slot) : store.cells().Value(slot);
    // The test for a question asked so far applies to the current store only. GroupInstanceFound
    // stays 0 for such a cell, although the walk has moved past it.
    if (value.empty() || (!previousStore && !slotAskedSoFar(engine_, slot))) return " ";
    GroupInstanceFound = instanceAt(names, at);
    // A marked value loses its mark and gains a blank at the end, so ">*Ann" gives "Ann "; an
    // unmarked one is returned unchanged.
    return value.starts_with(">") ? Mid(value, 3) + " " : value;
}

std::string StoreRoutines::ReadStoreValue(const std::string& name) {
    AnswerStore& store = engine_.store();
    if (CodeIsOneOf(engine_.session().ProductCode, PreviousStoreProducts)) {
        const PreviousResponseStore& previous = store.sessionValues().PreviousResponses;
        const int at = FindAtCellStart(previous.Names, name, 1);
        return at == 0 ? std::string{} : withoutPrefix(previousValue(previous, StoreCells::SlotOfPosition(at)));
    }
    const int at = store.cells().Find(name);
    if (at == 0) return {};
    const int slot = StoreCells::SlotOfPosition(at);
    const std::string& value = store.cells().Value(slot);
    // An answer left behind by a question not asked so far reads as empty. The previous-responses
    // branch above makes no such test.
    if (value.empty() || !slotAskedSoFar(engine_, slot)) return {};
    return withoutPrefix(value);
}

void StoreRoutines::ClearStoreList(const std::string& list) {
    // The digit becomes the index as it stands, so element 0 of WorkLists is not used by these
    // routines. Other texts are ignored.
    if (list.size() != 1 || list[0] < '1' || list[0] > '5') return;
    WorkLists[static_cast<std::size_t>(list[0] - '0')].assign(WorkListLast + 1, std::string{});
}

bool StoreRoutines::SetStoreListItem(const std::string& text) {
    const int first = InStr(text, ",");
    const int second = first > 0 ? InStr(text, ",", first + 1) : 0;
    // Only the first two commas separate, so "2,0,a,b" puts "a,b" in entry 0 of list 2. Incomplete
    // text and unknown lists change nothing and still return true.
    if (second == 0) return true;
    const std::string list = Left(text, first - 1);
    const std::string index = Mid(text, first + 1, second - first - 1);
    const std::string value = Mid(text, second + 1);
    if (list.empty() || index.empty() || value.empty()) return true;
    if (list.size() != 1 || list[0] < '1' || list[0] > '5') return true;
    const double entry = Val(index);
    // An entry outside the list is the one case that returns false. It is tested as a double,
    // before the conversion to an index.
    if (entry < 0 || entry > WorkListLast) return false;
    WorkLists[static_cast<std::size_t>(list[0] - '0')][static_cast<std::size_t>(entry)] = value;
    return true;
}

void StoreRoutines::ResetTemporaryStores() {
    AnswerStore& store = engine_.store();
    Session& session = engine_.session();
    StoreCells& cells = store.cells();
    // The limit is the smaller of the two, so a short store is not read past its end, and cells
    // after `lastTemporaryCell` keep their content.
    for (int slot = 1; slot <= std::min(lastTemporaryCell, cells.StoreSize()); ++slot)
        if (cells.Cell(slot).starts_with("TMPST")) cells.FreeCell(slot);
    store.LastFoundPosition = StoreCells::PositionOfSlot(lastTemporaryCell + 1);

    engine_.flow().EndLocating();
    // No question is current while the client texts are merged and the script runs; the first one
    // becomes current afterwards.
    session.CurrentQuestion = 0;
    MergeClientTexts(engine_, 2);
    MergeClientTexts(engine_, 4);
    store.Write("SAME_SEX", "");
    if (IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, resetScriptEditions))
        engine_.scripts().RunScript("RESET", "NO MESSAGE");

    session.CurrentQuestion = 1;
    engine_.service().WebItemCount = 1;
    // The list is rebuilt only after the cells are freed, "SAME_SEX" is blanked and the script has
    // run, so that it starts from the store they leave.
    RebuildQuestionList(engine_, "FULL");
    CrossReference& crossReference = engine_.crossReference();
    crossReference.AccessCrossReference(14, {});
    crossReference.AccessCrossReference(1, {});
    crossReference.AccessCrossReference(2, engine_.company().GetCompanyIniPath());
}

// Pages are served by the browser presentation service ("uvra") and in the browser shell.
bool StoreRoutines::PageServiceMode() const { return engine_.session().BrowserMode != 0; }

// Any one of the four conditions is enough. The edition list is only one of them, so taking an
// edition out of it does not by itself end the keeping.
bool StoreRoutines::KeepsTemporariesOnPurge() const {
    const Session& session = engine_.session();
    return PageServiceMode() || session.CompanyType == "council" ||
           CodeIsOneOf(session.CompanyCode, temporariesKeptEditions) || IsSecondWillProduct(session);
}

}  // namespace torvaline
