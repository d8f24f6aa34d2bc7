// Web page stepping: which run of consecutive questions of the questions table the
// browser's next page shows. The navigation commands store the posted answers, rebuild the
// table so that new answers can change the route, and move the page's first question
// (WebItemCount) by whole pages, to the first or last page, to the next or previous
// unanswered question, or to a question chosen by number, section or variable.
#pragma once

#include <string>

namespace torvaline {

class Engine;
class ServiceHost;

// Two location codes share a page when they are equal (edition a5: also when their
// sections, the number divided by 400, differ).
[[nodiscard]] bool CompareQuestionPositions(Engine& engine, const std::string& a, const std::string& b);
// The full rebuild (edition a5 with the flag: full, every question, full again) and the
// rebuild from the current question.
void RebuildQuestionsFull(Engine& engine, bool flag);
void RebuildQuestionsPart(Engine& engine);

// The stepping commands of the dispatcher ("NQ", "PQ", "TP", "EN", "PO", "NO", "JT", "JX",
// "JV", "OG", "CW", "NA", "FB"); false for any other command. Each ends by showing the page.
[[nodiscard]] bool RunSteppingCommand(ServiceHost& host, const std::string& command);
// The forward rule: the next page, or the same page again when the answers lengthened it.
void StepForward(ServiceHost& host);
// The page locator: the page that holds question `anchor` (0: the page stays).
void LocatePage(ServiceHost& host, int anchor);
// The rebuild the profile asks for: full when it has outstanding-question buttons.
void ProfileRebuild(Engine& engine);
// Stores the posted answers with the current question at the page's first question; the
// refused ones go to the host's notes and the event log.
void StorePagePostedAnswers(ServiceHost& host);
// What tells the session's current page from another page with the same first question:
// the questions it shows (their variables and store slots), as a short code. The page
// declares it ("var CPage=") and its script posts it back ("|Page=").
std::string PageStamp(Engine& engine);
// Whether the posted text comes from a page the session is no longer on: its "|Quest="
// number (the first question of the page that posted it) is not the current page's, or its
// "|Page=" code is not the current page's (answers have changed the page's questions since).
[[nodiscard]] bool PostedFromAnotherPage(ServiceHost& host);

}  // namespace torvaline
