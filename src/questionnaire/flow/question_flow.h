// The questionnaire flow engine's program-wide values: the question table of the last walk
// and the walk's state between calls. The operations live in the rooms beside this one
// (question_table, rebuild_walk, asked_question, conditions, branch_codes, question_list);
// the current question and the counts of the last walk are session values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "questionnaire/flow/settled_steps.h"

namespace torvaline {

class Engine;

class QuestionFlow {
public:
    static constexpr int EntryWidth = 14;   // slot code 3, label 8, count id 2, status letter 1
    static constexpr int ExtrasWidth = 16;  // return label 8, derived answer name 8
    static constexpr int OverviewSize = 50;

    explicit QuestionFlow(Engine& engine);

    // Sets QuestionCapacity by the edition (1000 in the editions with long questionnaires
    // and for company type "council", else 600); done at start-up and product load.
    void SetQuestionCapacity();

    // The next rebuild walks from the top: nothing is left to resume, no scrolled-to
    // question waits to become current.
    void WalkFromTop() {
        SectionStartQuestion = 0;
        PendingQuestionPosition = 0;
    }
    // Where the next rebuild call resumes, as a web session file kept it.
    void ResumeWalkAt(int question) { SectionStartQuestion = question; }
    // The question table and the overview list a web session file kept; the overview's
    // unused element 0 stays empty.
    void RestoreTables(std::string entries, std::array<std::string, OverviewSize + 1> overview) {
        QuestionEntries = std::move(entries);
        OverviewList = std::move(overview);
        OverviewList[0].clear();
    }
    // The purge of unasked answers walks the whole questionnaire while it runs.
    void SetWholeQuestionnairePass(bool whole) { WholeQuestionnairePass = whole; }
    // No question location is being tested.
    void EndLocating() { LocatingQuestion = 0; }
    // The near-capacity warning is shown once an interview: after a save, not again; for
    // the next client, again.
    void SetNearCapacityWarned(bool warned) { NearCapacityWarningShown = warned; }
    // While answers are loaded in bulk the question list is not rebuilt.
    void SuppressRebuild(bool suppressed) { RebuildSuppressed = suppressed; }
    // The strip's write pass has taken the forced rewrite.
    void ForcedRewriteDone() { ForcedRewrite = false; }
    // A person was picked from the list of previous persons at this question.
    void MarkPickedPerson(int question) { PickedPersonMark = question; }

    // The question table: QuestionCapacity entries of 14 characters, empty (no text at
    // all) until the first rebuild call fills it, and a parallel text of 16-character
    // extras (return label and derived answer name).
    std::string QuestionEntries;
    // The question text of each variable code, as the knowledge base's "answer" member holds it.
    std::map<std::string, std::string> QuestionTexts;
    std::string QuestionExtras;
    int QuestionCapacity = 600;
    // Where the next rebuild call resumes; 0 when nothing is left to walk.
    int SectionStartQuestion = 0;

    // The overview list: entries 1 to 50 (element 0 unused) and the next free entry.
    std::array<std::string, OverviewSize + 1> OverviewList{};
    // The purge of unasked answers walks the whole questionnaire, not only to the route's end.
    bool WholeQuestionnairePass = false;
    int OverviewCount = 1;

    // Walk state.
    std::int32_t CurrentCountId = 0;  // count id given to asked questions
    // 1 while a question location is tested (the table's searches then stop one earlier)
    // and while the store purges unasked answers.
    int LocatingQuestion = 0;
    // Positions the answer store and the document builder subtract from the table's
    // searches while they step through entries (each normally 0).
    int StoreStepOffset = 0;
    int DocumentStepOffset = 0;
    // Set while the store counts outstanding questions (edition a9 then hides "PR" questions
    // from the route filter).
    bool OutstandingCountActive = false;
    bool NearCapacityWarningShown = false;
    bool BuildingAllQuestions = false;
    bool RebuildSuppressed = false;   // set while an application form is imported
    int PendingQuestionPosition = 0;  // a question the page's scroll handler left to make current
    // The question at which the walk met the location label "SETLKFWD" (0 none): answers
    // from it on may be locked for some users.
    int LockForwardQuestion = 0;
    int BadDataQuestion = 0;  // the question whose failed data check blocks saving
    // Set while a strip's list-button action rebuilds after its cut script: every asked
    // question is written anew.
    bool ForcedRewrite = false;
    // The position a strip's list button leaves after a person is picked from the list of
    // previous persons; 0 when none.
    int PickedPersonMark = 0;
    // Set while the first person's answers of a section are copied for the second person.
    bool ReviewCopyActive = false;

    // The GOTO steps taken since the last asked question.
    std::string GotoTrace;
    // The steps of the last walks that a walk may take as done.
    SettledSteps Steps;

private:
    Engine& engine_;
};

}  // namespace torvaline
