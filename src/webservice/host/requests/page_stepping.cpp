// The page steps: answers stored and the table rebuilt, then the page's first question moved
// forward, back, to a section, heading or variable, or kept for a refresh.
#include "webservice/host/requests/page_stepping.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/requests/posted_answers.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose pages join questions of different sections.
constexpr CodeList sectionJoiningEditions = "a5";

// Page positions are kept in 16-bit session fields, so every table position written to them passes
// through this cast and must fit in that range.
std::int16_t small(int n) { return static_cast<std::int16_t>(n); }

// The fields of table entry n; CurrentQuestion is left at n.
std::string locationAt(Engine& engine, int n) {
    // The table is read at the session's current question, so the position has to be set before
    // the access. It is not put back: a caller that needs another current question afterwards sets
    // it again, as StepForward does before storing.
    engine.session().CurrentQuestion = n;
    return AccessQuestionTable(engine, 7, {});
}
std::string variableAt(Engine& engine, int n) {
    engine.session().CurrentQuestion = n;
    // The table holds variable names padded with blanks, as the comparisons in clientWorksheet
    // show, so the name is trimmed before it is used for group matching or a location lookup.
    return Trim(AccessQuestionTable(engine, 1, {}));
}

// A question counts as hidden when the default goto of its location is "-". A variable without a
// location number (zero or less) counts as visible, so it can stop a search that skips hidden
// questions.
bool hiddenAt(Engine& engine, int n) {
    const std::string label = variableAt(engine, n);
    const long location = engine.questionLocations().LocationNumber(label);
    if (location <= 0) return false;
    return engine.questionDefaults().GetDefaultGoto(static_cast<std::int32_t>(location), 1) == "-";
}

// Question m joins the page of the anchor location.
bool joins(Engine& engine, const std::string& anchorLocation, int m) {
    // The position test comes first, so a question at a location that cannot share the page never
    // reaches the group matcher. Callers run the matcher on the anchor question beforehand and
    // drop the result. The current question ends at m.
    return CompareQuestionPositions(engine, anchorLocation, locationAt(engine, m)) &&
           MatchQuestionGroups(engine, variableAt(engine, m));
}

// The last page is sought from the entry before the final one. An empty table gives -1, which
// lastPage raises to 1.
int lastStart(Engine& engine) { return engine.session().QuestionCount - 1; }

// The answers go in before the rebuild, because the new table has to follow the route they open.
// The posted text is also read against the page's old first question, so callers move WebItemCount
// after this call.
void storeAndRebuildFull(ServiceHost& host, bool flag) {
    StorePagePostedAnswers(host);
    RebuildQuestionsFull(host.engine(), flag);
}

// Steps 2 to 4 of the backward rule; true when the page found holds only hidden questions
// and more pages stand before it.
bool backwardSteps(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    for (;;) {
        // The search starts one entry before the page now shown and never goes below 1. From 8 it
        // looks at 7; if 7 is hidden it goes on to 6, and if 5 and 4 join 6, the page starts at 4.
        service.WebItemCount = small(std::max(1, service.WebItemCount - 1));
        int count = 1;
        int hidden = 0;
        const std::string anchor = locationAt(engine, service.WebItemCount);
        // The anchor goes through the group matcher before its neighbours do; the result is not
        // needed, since the anchor is on the page in either case.
        MatchQuestionGroups(engine, variableAt(engine, service.WebItemCount));
        if (hiddenAt(engine, service.WebItemCount)) {
            if (service.WebItemCount > 1) {
                // The hidden anchor has already been through the matcher, so the groups are reset
                // before the entry before it becomes the new anchor.
                ResetQuestionGroups(engine);
                continue;
            }
            hidden = 1;
        }
        // The page grows backwards from its last question, and the first question that does not
        // join ends it. WebItemCount follows each joined question, so it ends at the page's first.
        for (int m = service.WebItemCount - 1; m >= 1 && joins(engine, anchor, m); --m) {
            ++count;
            if (hiddenAt(engine, m)) ++hidden;
            service.WebItemCount = small(m);
        }
        return service.WebItemCount > 1 && hidden > 0 && hidden == count;
    }
}

void backwardFromStep2(ServiceHost& host) {
    while (backwardSteps(host)) {}
}

// Storing must come before the move, since the posted answers belong to the page being left, and
// the rebuild must come before the search, which walks the new table.
void stepBackward(ServiceHost& host) {
    ResetQuestionGroups(host.engine());
    StorePagePostedAnswers(host);
    ProfileRebuild(host.engine());
    backwardFromStep2(host);
}

void lastPage(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    ResetQuestionGroups(engine);
    storeAndRebuildFull(host, true);
    // With 12 questions the search starts at 11; with one or none it starts at 1.
    service.WebItemCount = small(std::max(1, lastStart(engine)));
    const std::string anchor = locationAt(engine, service.WebItemCount);
    for (int m = service.WebItemCount - 1; m >= 1; --m) {
        // A hidden question is taken into the last page even when its group does not match, but it
        // still has to pass the position test below. A visible one must pass both.
        const bool member = MatchQuestionGroups(engine, variableAt(engine, m)) || hiddenAt(engine, m);
        if (!member || !CompareQuestionPositions(engine, anchor, locationAt(engine, m))) break;
        service.WebItemCount = small(m);
    }
}

// The search covers the entries before the page's first question. When none is unanswered,
// WebItemCount stays and the command acts as an ordinary step back.
void previousUnanswered(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    ResetQuestionGroups(engine);
    storeAndRebuildFull(host, true);
    for (int n = service.WebItemCount - 1; n >= 1; --n)
        if (IsUnansweredQuestion(engine, n)) {
            // One past the question found, because the backward step begins by subtracting one: an
            // unanswered question 5 sets 6, and the step lands on 5 and then finds the start of
            // its page.
            service.WebItemCount = small(n + 1);
            break;
        }
    backwardFromStep2(host);
}

void nextUnanswered(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    ResetQuestionGroups(engine);
    storeAndRebuildFull(host, true);
    // The search begins after the last question of the page shown, so unanswered questions on that
    // page are passed over.
    for (int n = service.PageLastQuestion + 1; n <= engine.session().QuestionCount; ++n)
        if (IsUnansweredQuestion(engine, n)) {
            // One past the question found, for the same reason as in previousUnanswered: the
            // backward step returns to it and moves to the first question of its page.
            service.WebItemCount = small(n + 1);
            break;
        }
    if (backwardSteps(host)) {
        backwardFromStep2(host);
        return;
    }
    // The backward step has fixed the first question only. From here the page is walked forward to
    // find its last, which the next search and StepForward start from.
    const std::string anchor = locationAt(engine, service.WebItemCount);
    MatchQuestionGroups(engine, variableAt(engine, service.WebItemCount));
    // Set before the loop, so that a page of one question has the same first and last position.
    service.PageLastQuestion = service.WebItemCount;
    for (int m = service.WebItemCount + 1; m <= engine.session().QuestionCount && joins(engine, anchor, m); ++m)
        service.PageLastQuestion = small(m);
}

// The heading of overview entry k from character 11, and its question number.
std::string overviewHeading(Engine& engine, int k) {
    return Mid(engine.flow().OverviewList[static_cast<std::size_t>(k)], 11);
}
// An entry opens with its question number in the first four characters, so "0012" gives 12.
int overviewQuestion(Engine& engine, int k) {
    return static_cast<int>(Val(Left(engine.flow().OverviewList[static_cast<std::size_t>(k)], 4)));
}

// The heading is compared without blanks and without regard to case, so the target "driverdetails"
// finds "Driver Details". The first match wins, and the page starts at that entry's question
// without a search for earlier members. With no match the page stays.
void jumpToHeading(ServiceHost& host) {
    Engine& engine = host.engine();
    storeAndRebuildFull(host, true);
    const std::string target = LCase(host.RequestTarget);
    for (int k = 1; k <= QuestionFlow::OverviewSize; ++k) {
        if (engine.flow().OverviewList[static_cast<std::size_t>(k)].empty()) continue;
        if (Replace(LCase(Trim(overviewHeading(engine, k))), " ", "") == target) {
            engine.service().WebItemCount = small(overviewQuestion(engine, k));
            break;
        }
    }
}

// The target takes two forms: "GT" and a question number, so "GT15" means question 15, or the
// number of a section in the profile's list. A section is found by its name among the overview
// headings, with blanks removed from the heading and case respected. There is no break, so the
// last matching entry decides.
void jumpToSection(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    storeAndRebuildFull(host, true);
    const std::string& target = host.RequestTarget;
    int anchor = 0;
    if (Left(target, 2) == "GT") {
        anchor = static_cast<int>(Val(Mid(target, 3)));
    } else {
        const int k = static_cast<int>(Val(target));
        const std::string name = NthSectionName(service.Settings.Current().Text(ProfileKey::NavSections), k);
        if (!name.empty())
            for (int e = 1; e < engine.flow().OverviewCount && e <= QuestionFlow::OverviewSize; ++e)
                if (Replace(overviewHeading(engine, e), " ", "") == name)
                    service.WebItemCount = small(overviewQuestion(engine, e));
        // An unknown section leaves WebItemCount as it was, so the page is located again around
        // its present first question.
        anchor = service.WebItemCount;
    }
    LocatePage(host, anchor);
}

// Only the first two characters of the target count, and the first question whose variable begins
// with them is taken. An empty target matches nothing, and the present page is then located again.
void jumpToVariable(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    storeAndRebuildFull(host, true);
    const std::string prefix = Left(host.RequestTarget, 2);
    for (int n = 1; n <= engine.session().QuestionCount; ++n) {
        engine.session().CurrentQuestion = n;
        if (!prefix.empty() && Left(AccessQuestionTable(engine, 1, {}), 2) == prefix) {
            service.WebItemCount = small(n);
            break;
        }
    }
    LocatePage(host, service.WebItemCount);
}

// This move neither stores answers nor rebuilds the table; it only chooses a page of the table as
// it stands.
void goToQuestion(ServiceHost& host) {
    Engine& engine = host.engine();
    ResetQuestionGroups(engine);
    engine.session().CurrentQuestion = engine.service().WebItemCount;
    // The first character of the posted text is skipped. Text that is not a number gives 0, which
    // leaves the page in place.
    int anchor = static_cast<int>(Val(Mid(host.PostedText, 2)));
    // With 20 questions a request for 25 becomes 19, while 20 itself is kept.
    if (anchor > engine.session().QuestionCount) anchor = engine.session().QuestionCount - 1;
    LocatePage(host, anchor);
}

void clientWorksheet(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    StorePagePostedAnswers(host);
    // The limit is taken before the loop, because the loop changes WebItemCount. The last of the
    // three variables at or before the old first question wins; with none of them there, the page
    // stays. The names are compared with their padding blanks.
    const int upTo = service.WebItemCount;
    for (int n = 1; n <= upTo; ++n) {
        engine.session().CurrentQuestion = n;
        const std::string variable = AccessQuestionTable(engine, 1, {});
        if (variable == "MC10A1  " || variable == "BC10    " || variable == "HC17    ") service.WebItemCount = small(n);
    }
}

// This chooses the rebuild as ProfileRebuild does, but passes the flag as true, so edition a5 also
// gets the pass over all questions.
void firstPage(ServiceHost& host) {
    Engine& engine = host.engine();
    StorePagePostedAnswers(host);
    if (engine.service().Settings.Current().Flag(ProfileKey::OSButtons))
        RebuildQuestionsFull(engine, true);
    else
        RebuildQuestionsPart(engine);
    engine.service().WebItemCount = 1;
}

// "NA": the answers are stored and the page stays where it is.
void refreshInPlace(ServiceHost& host) {
    storeAndRebuildFull(host, true);
    // Anchor 0 skips the search for page members and returns on the first pass, leaving
    // WebItemCount unchanged.
    LocatePage(host, 0);
}

void refreshAfterFeedback(ServiceHost& host) { storeAndRebuildFull(host, false); }

struct SteppingRow {
    const char* code;
    void (*run)(ServiceHost& host);
};

// The stepping commands; each ends by showing the page.
constexpr SteppingRow steppingTable[] = {
    {"NQ", StepForward},          {"PQ", stepBackward},   {"TP", firstPage},       {"EN", lastPage},
    {"PO", previousUnanswered},   {"NO", nextUnanswered}, {"JT", jumpToHeading},   {"JX", jumpToSection},
    {"JV", jumpToVariable},       {"OG", goToQuestion},   {"CW", clientWorksheet}, {"NA", refreshInPlace},
    {"FB", refreshAfterFeedback},
};

}  // namespace

// Locations 805 and 810 both lie in section 2 (divided by 400) and do not join, while 805 and 1210
// lie in sections 2 and 3 and do join in edition a5. Other editions need equal numbers.
bool CompareQuestionPositions(Engine& engine, const std::string& a, const std::string& b) {
    const std::int32_t first = DecodeNumber2(a);
    const std::int32_t second = DecodeNumber2(b);
    if (first == second) return true;
    return CodeIsOneOf(engine.session().CompanyCode, sectionJoiningEditions) && first / 400 != second / 400;
}

void RebuildQuestionsFull(Engine& engine, bool flag) {
    RebuildQuestionList(engine, "FULL");
    // The flag matters to edition a5 alone. The list is built again after the pass over all
    // questions, so that it reflects what that pass changed.
    if (CodeIsOneOf(engine.session().CompanyCode, sectionJoiningEditions) && flag) {
        RebuildAllQuestions(engine);
        RebuildQuestionList(engine, "FULL");
    }
}

void RebuildQuestionsPart(Engine& engine) { RebuildQuestionList(engine, "PART"); }

// The flag is false here, so even edition a5 gets a single full pass on ordinary steps.
void ProfileRebuild(Engine& engine) {
    if (engine.service().Settings.Current().Flag(ProfileKey::OSButtons))
        RebuildQuestionsFull(engine, false);
    else
        RebuildQuestionsPart(engine);
}

// Call this while WebItemCount still names the page that was posted. Refused answers and notices
// are kept apart: the first go to the notes and the log, the second to the user as alerts.
void StorePagePostedAnswers(ServiceHost& host) {
    Engine& engine = host.engine();
    engine.session().CurrentQuestion = engine.service().WebItemCount;
    std::vector<std::string> refused;
    std::vector<std::string> notices;
    StorePostedAnswers(engine, host.PostedText, &refused, &notices);
    for (const std::string& line : refused) {
        host.serviceNotes.push_back(line);
        engine.service().Settings.WriteEventLog("Client Request Refused : " + line, false);
    }
    // The page that comes back tells the user what was not kept.
    for (const std::string& notice : notices) host.PendingOnLoadScript += "alert(\"" + notice + "\");";
}

std::string PageStamp(Engine& engine) {
    Session& session = engine.session();
    const ServiceSession& service = engine.service();
    // The reads below move the current question, so it is saved here and put back at the end;
    // asking for the stamp leaves the session as it was.
    const int kept = session.CurrentQuestion;
    // FNV-1a over the page's questions, each its variable and its store slot.
    std::uint32_t hash = 2166136261U;
    // A rebuild may have left the table shorter than the stored page end, so the range is capped
    // at the table's length. An empty range leaves the starting value and gives "811c9dc5".
    const int last = std::min<int>(service.PageLastQuestion, session.QuestionCount);
    for (int n = service.WebItemCount; n >= 1 && n <= last; ++n) {
        session.CurrentQuestion = n;
        for (const char c : AccessQuestionTable(engine, 1, {}) + AccessQuestionTable(engine, 2, {}) + ";") {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619U;
        }
    }
    session.CurrentQuestion = kept;
    static constexpr char digits[] = "0123456789abcdef";
    std::string stamp(8, '0');
    // The digits are filled from the right, four bits at a time, so the code keeps its leading
    // zeros: a hash of 1a (hexadecimal) gives "0000001a".
    for (int k = 7; k >= 0; --k, hash >>= 4) stamp[static_cast<std::size_t>(k)] = digits[hash & 15U];
    return stamp;
}

namespace {

// The text of a posted field ("|Quest=", "|Page=") up to the next "|"; nothing when the
// field is not there.
std::optional<std::string> postedField(const std::string& posted, const std::string& field) {
    // In "|Quest=12|Page=ab" the field stands at 1 and its text starts at 8. The next bar is at
    // 10, so two characters are taken, "12". Without a later bar the rest of the text is the
    // value.
    const int at = InStr(posted, field);
    if (at == 0) return std::nullopt;
    const int from = at + static_cast<int>(field.size());
    const int end = InStr(posted, "|", from);
    return end > 0 ? Mid(posted, from, end - from) : Mid(posted, from);
}

}  // namespace

// A post without "|Quest=" is taken as coming from the current page, and one without "|Page=" is
// judged by its question number alone. The comparison uses the session's present page, so it
// belongs before any step that moves it.
bool PostedFromAnotherPage(ServiceHost& host) {
    const std::string& posted = host.PostedText;
    const auto quest = postedField(posted, "|Quest=");
    if (!quest) return false;
    if (static_cast<int>(Val(*quest)) != host.engine().service().WebItemCount) return true;
    const auto page = postedField(posted, "|Page=");
    return page && *page != PageStamp(host.engine());
}

void LocatePage(ServiceHost& host, int anchor) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    const int count = engine.session().QuestionCount;
    // A page made up of hidden questions has nothing to show, so the next question is tried as
    // anchor. If 5 to 7 form such a page, anchors 6 and 7 both find three members, all hidden, and
    // 8 is tried next.
    for (int n = anchor;; ++n) {
        int members = 1;
        int hidden = 0;
        if (n > 0) {
            service.WebItemCount = small(n);
            MatchQuestionGroups(engine, variableAt(engine, n));
            const std::string location = locationAt(engine, n);
            for (int m = n - 1; m >= 1 && joins(engine, location, m); --m) {
                ++members;
                if (hiddenAt(engine, m)) ++hidden;
                service.WebItemCount = small(m);
            }
            if (hiddenAt(engine, n)) ++hidden;
            // The members after the anchor are counted to tell whether anything on the page is
            // visible; PageLastQuestion is not set here.
            for (int m = n + 1; m <= count && joins(engine, location, m); ++m) {
                ++members;
                if (hiddenAt(engine, m)) ++hidden;
            }
        }
        // The last question ends the search even when its page is wholly hidden. An anchor of 0
        // also ends here, with one member and none hidden.
        if (members != hidden || n >= count) return;
    }
}

void StepForward(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    host.MovedForwardFlag = true;
    ResetQuestionGroups(engine);
    const int oldLast = service.PageLastQuestion == 0 ? 1 : service.PageLastQuestion;
    // Read before the rebuild, because afterwards the same position may hold another question.
    const std::string oldVariable = variableAt(engine, oldLast);
    engine.session().CurrentQuestion = service.WebItemCount;
    // The flag skips the storing for one step and is cleared as it is used.
    if (host.AutoAdvanceFlag)
        host.AutoAdvanceFlag = false;
    else
        StorePagePostedAnswers(host);
    ProfileRebuild(engine);
    const int count = engine.session().QuestionCount;
    const std::string anchor = locationAt(engine, service.WebItemCount);
    MatchQuestionGroups(engine, variableAt(engine, service.WebItemCount));
    int newLast = service.WebItemCount;
    // The page is measured again from the same first question in the rebuilt table, to see whether
    // the answers changed where it ends.
    for (int m = service.WebItemCount + 1; m <= count && joins(engine, anchor, m); ++m) {
        service.PageLastQuestion = small(m);
        newLast = m;
    }
    // If a page of 4 to 6 now reaches 7, or another variable stands at 6, the same page is shown
    // again so that the new question can be answered. Otherwise the next page starts at 7.
    if (newLast != oldLast || variableAt(engine, newLast) != oldVariable) return;
    service.WebItemCount = small(service.PageLastQuestion + 1);
    // Hidden questions are not used as the start of a page, except that the search stops at the
    // last question in any case.
    while (service.WebItemCount < count && hiddenAt(engine, service.WebItemCount)) {
        ProfileRebuild(engine);
        service.WebItemCount = small(service.WebItemCount + 1);
    }
}

// Codes are compared whole and in their exact case; an unknown command changes nothing, so the
// caller can try it elsewhere.
bool RunSteppingCommand(ServiceHost& host, const std::string& command) {
    for (const SteppingRow& row : steppingTable)
        if (command == row.code) {
            row.run(host);
            return true;
        }
    return false;
}

}  // namespace torvaline
