// The state names over the question table and store: outstanding and completed questions,
// children, overlays, status letters and locks, the instance-rounding names among them.
#include "store/computed/state_names.h"
#include "database/database_access.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"

#include <algorithm>
#include <array>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/activity_list.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/answers/previous_entries.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "store/computed/store_routines.h"
#include "store/files/interview_file.h"
#include "store/parties/group_names.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The edition whose "so1" answers turn the heading off.
constexpr CodeList headingOffEditions = "b9";

// Editions whose locked state is asked of the questionnaire.
constexpr CodeList lockedStateEditions = "e8";
// Editions whose M status names the second person.
constexpr CodeList mirrorStatusEditions = "d8";
// Editions whose diagram places are two digits.
constexpr CodeList twoDigitDiagramEditions = "a2";

// Editions in which a bare "Z" is an answer rather than an outstanding question.
constexpr CodeList zAnsweredEditions = "a5 a1 a2";

std::string answered(std::string_view text) { return ">*" + std::string(text); }
std::string number(double value) { return CStr(value); }

// The number written after a name's fixed part ("ACTIV12" gives 12).
int numberAfter(const std::string& name, int fixedLength) { return static_cast<int>(Val(Mid(name, fixedLength + 1))); }

// The value of the current question's answer, read by its slot.
std::string valueOfCurrentQuestion(Engine& engine) {
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = "POS";
    std::string option;
    return engine.store().AccessStore(slot, op, option);
}

// Moves CurrentQuestion for the length of a walk and puts it back.
class QuestionCursor {
public:
    explicit QuestionCursor(Session& session) : session_(session), kept_(session.CurrentQuestion) {}
    ~QuestionCursor() { session_.CurrentQuestion = kept_; }
    QuestionCursor(const QuestionCursor&) = delete;
    QuestionCursor& operator=(const QuestionCursor&) = delete;
    int kept() const { return kept_; }

private:
    Session& session_;
    int kept_;
};

bool isOutstanding(const Session& session, const std::string& value) {
    if (value == "Z") return !CodeIsOneOf(session.CompanyCode, zAnsweredEditions);
    return value.size() > 2 && IsUnansweredMarkerPrefix(std::string_view(value).substr(2));
}

const StatusKey* statusKey(NameCall& call, int key) {
    if (key < 1 || key > 20) return nullptr;
    return &call.engine.status().Keys[static_cast<std::size_t>(key)];
}

// The child on the row of the child list that the op gives (rows from 1).
const StoreGroups::Child* childOnRow(NameCall& call) {
    const auto& children = call.engine.store().groups().ChildList;
    const double row = Val(call.op);
    if (row < 1 || row > static_cast<double>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(row) - 1];
}

}  // namespace

void RoundNameInstance(std::string& name, int step) {
    if (name.size() < 10 || step <= 0) return;
    const int instance = DecodeNumber2(std::string_view(name).substr(8, 2));
    name.replace(8, 2, EncodeNumber2(instance / step * step));
}

std::string SetMainInstance(NameCall& call) {
    StoreGroups& groups = call.engine.store().groups();
    const int step = call.engine.session().InstanceStep;
    if (step > 0) groups.GroupInstance = groups.GroupInstance / step * step;
    groups.PartCounter = 0;
    return {};
}

std::string RoundD96Instance(NameCall& call) {
    RoundNameInstance(call.name, call.engine.session().InstanceStep);
    return {};
}

std::string ChildName(NameCall& call) {
    const StoreGroups::Child* child = childOnRow(call);
    return child ? child->name : std::string{};
}

std::string ChildRelationship(NameCall& call) {
    const StoreGroups::Child* child = childOnRow(call);
    return child ? child->relationship : std::string{};
}

// Pages served: the page service's own count. Otherwise the question from which the
// questions ahead are counted becomes current (and stays so) and its location is given.
std::string PowerCount(NameCall& call) {
    StoreRoutines& routines = call.routines();
    if (routines.PageServiceMode()) return answered(number(call.engine.service().Web.PageServiceCount));
    call.session().CurrentQuestion = routines.ForwardStartQuestion;
    return answered(number(DecodeNumber2(AccessQuestionTable(call.engine, 7, {}))));
}

std::string OutstandingQuestionList(NameCall& call) {
    Session& session = call.session();
    QuestionFlow& flow = call.engine.flow();
    const bool toRouteEnd = call.key8() == "OSQUESTS" && !call.engine.flow().WholeQuestionnairePass;
    const int limit = toRouteEnd ? session.RouteEnd : session.CurrentQuestion;

    flow.OutstandingCountActive = true;
    int count = 0;
    {
        QuestionCursor cursor(session);
        for (int question = 1; question <= limit; ++question) {
            session.CurrentQuestion = question;
            if (isOutstanding(session, valueOfCurrentQuestion(call.engine))) ++count;
        }
    }
    flow.OutstandingCountActive = false;
    return answered(number(count));
}

std::string CompletedUpTo(NameCall& call) {
    if (!call.engine.session().TestingMode) return {};
    Session& session = call.session();
    const int routeEnd = session.RouteEnd;
    std::string result;
    QuestionCursor cursor(session);
    for (int question = 1; question <= routeEnd; ++question) {
        session.CurrentQuestion = question;
        std::string value = valueOfCurrentQuestion(call.engine);
        if (value.starts_with(">")) value = Mid(value, 3);
        value = Replace(value, ".", "");
        if (value.size() < 2 || value.find_first_not_of('?') == std::string::npos) continue;
        result = "completed to " + RTrim(AccessQuestionTable(call.engine, 1, {})) + " question " + number(question) +
                 " of " + number(routeEnd);
    }
    return result;
}

std::string StartOverlay(NameCall& call) {
    call.routines().ReadOverlayFile();
    return {};
}

std::string CountDownOverlay(NameCall& call) {
    StoreRoutines& routines = call.routines();
    if (routines.OverlayCount > 0) --routines.OverlayCount;
    return answered(number(routines.OverlayCount));
}

// The items are taken in order from the first to the last, then from the first again. Each
// "~" of an item goes with the three characters after it (a layout code).
std::string NextOverlayItem(NameCall& call) {
    StoreRoutines& routines = call.routines();
    if (routines.OverlayCount < 1) routines.OverlayCount = routines.OverlayTotal;
    const int position = routines.OverlayTotal - routines.OverlayCount + 1;
    if (routines.OverlayCount > 0) --routines.OverlayCount;
    if (position < 1 || position >= static_cast<int>(routines.OverlayList.size())) return answered("");
    std::string item = routines.OverlayList[static_cast<std::size_t>(position)];
    for (std::size_t at = item.find('~'); at != std::string::npos; at = item.find('~', at)) item.erase(at, 4);
    return answered(item);
}

std::string PreviousEntries(NameCall& call) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kinds = {
        {{"PreNames", "QNames"}, {"PreAdds", "QAddrs"}, {"PreGrps", "QGroup"}, {"PreGifts", "QGifts"}}};
    std::string kind;
    for (const auto& [name, listKind] : kinds)
        if (call.name.starts_with(name)) kind = listKind;
    if (call.op != "LOOK") {
        call.routines().StorePreviousEntrySelection(kind, call.op);
        return {};
    }
    return BuildPreviousEntryList(call.engine, kind);
}

std::string LockedState(NameCall& call) {
    if (CodeIsOneOf(call.session().CompanyCode, lockedStateEditions)) {
        IsQuestionnaireLocked(call.engine);
        return answered(call.engine.sessions().LockedApplicationFlag ? "1" : "0");
    }
    return answered(Trim(number(IsQuestionnaireLocked(call.engine))));
}

// The file's status letters are kept in the store's housekeeping slot 998; the list
// table's current row gets them too.
std::string BinaryStatus(NameCall& call) {
    const std::string status = call.engine.store().cells().Value(998);
    call.engine.session().StatusString = status;
    call.engine.database().ListTableStatus = status;
    return {};
}

std::string TypedStatusLetter(NameCall& call) {
    const std::string& status = call.engine.session().StatusString;
    std::string letter;
    for (int key = 1; key <= 20; ++key) {
        const StatusKey* entry = statusKey(call, key);
        if (entry->Letter.empty() || entry->AType != "T" || entry->PTDesc.empty()) continue;
        const std::string mark = Mid(status, key, 1);
        if (mark.size() == 1 && mark[0] >= 'A' && mark[0] <= 'Z') letter = mark;
    }
    return letter;
}

std::string StatusKeyText(NameCall& call) {
    const StatusKey* entry = statusKey(call, numberAfter(call.name, 5));
    if (!entry) return {};
    return call.name.starts_with("STATL") ? entry->Letter : Replace(entry->Desc, "&", "");
}

std::string CurrentPersonDigit(NameCall& call) {
    const Session& session = call.session();
    if (CodeIsOneOf(session.CompanyCode, mirrorStatusEditions) && InStr(call.engine.session().StatusString, "M") > 0)
        return "2";
    return Right(session.CurrentFileName, 1) == "1" ? "1" : "2";
}

std::string SelectPerson(NameCall& call) {
    call.engine.store().PersonView = call.key8()[6] - '0';
    return "1";
}

std::string PersonServed(NameCall& call) {
    const int person = call.engine.store().PersonView;
    return person == 2 || person == 3 ? number(person) : "1";
}

// An Activity entry is the product code, a blank, the title, "(", a kind and ")".
std::string ActivityPart(NameCall& call) {
    const bool code = call.name.starts_with("ACTIVR");
    const bool kind = call.name.starts_with("ACTIVT");
    const int entry = numberAfter(call.name, code || kind ? 6 : 5);
    const auto& rows = call.engine.activity().ActivityRows;
    if (entry < 0 || entry >= static_cast<int>(rows.size())) return {};
    const std::string& row = rows[static_cast<std::size_t>(entry)];
    if (code) return Left(row, 2);
    const int open = InStr(row, "(");
    if (open == 0) return {};
    if (!kind) return Trim(Mid(row, 4, open - 4));
    const int close = InStr(row, ")", open + 1);
    return close == 0 ? std::string{} : Trim(Mid(row, open + 1, close - open - 1));
}

std::string QuoteProviderId(NameCall& call) {
    const auto& ids = call.engine.service().Web.QuoteProviderIds;
    const int entry = numberAfter(call.name, 6);
    if (entry < 1 || entry > static_cast<int>(ids.size())) return {};
    return ids[static_cast<std::size_t>(entry) - 1];
}

std::string DocumentPages(NameCall& call) {
    call.engine.layout().ResetPrinterPage();
    const int lineHeight = call.engine.layout().LinesPerPage();
    if (lineHeight <= 0) return "0";  // no page laid out yet: no pages rather than a fault
    return number(Int(call.engine.layout().LastPageLine() / static_cast<double>(lineHeight) + 0.99));
}

std::string HeadingOff(NameCall& call) {
    if (!CodeIsOneOf(call.session().CompanyCode, headingOffEditions)) return {};
    return LCase(call.text("ANSY0")).starts_with("so1") ? "1" : "0";
}

// "BOXSHELF" holds the box and the shelf of the will's deposit, "box,shelf".
std::string DiagramNumber(NameCall& call) {
    const std::string place = Trim(call.text("BOXSHELF", "ANY"));
    const int comma = InStr(place, ",");
    if (comma == 0) return "0";
    const double value = Val(call.key8() == "DIAGBOX" ? Left(place, comma - 1) : Mid(place, comma + 1));
    return CodeIsOneOf(call.session().CompanyCode, twoDigitDiagramEditions) ? Format(value, "00") : number(value);
}

std::string InsertTexts(NameCall& call) {
    const std::string texts = CollectInsertTexts(call.engine, Trim(Mid(call.name, 6, 3)));
    if (call.name.starts_with("ANYFN")) return texts;
    int marks = 0;
    for (int at = InStr(texts, "&&"); at > 0; at = InStr(texts, "&&", at + 2)) ++marks;
    return answered(number(marks / 2));
}

std::string QuestionsMentioning(NameCall& call) { return CountQuestionsMentioning(call.engine, Mid(call.name, 4, 5)); }

}  // namespace torvaline
