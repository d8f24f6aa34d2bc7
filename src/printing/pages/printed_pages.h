// The single pages and listings a print run puts around its documents: the cover sheet and
// the signing memorandum, the printed questionnaire, the rider sheet, the overview report
// and the power-of-attorney backsheet. Each draws through the output layer into the job the
// caller opened (the overview report opens and ends its own), on the current output device.
#pragma once

#include <optional>
#include <string>

#include "foundation/text/number_words.h"  // OverviewOrdinal

namespace torvaline {

class Engine;

// Every run of blanks becomes one blank; the ends are trimmed.
std::string CollapseSpaces(const std::string& text);

// Prints `text` centred on one of the cover's columns (mode 0 the page, 1 the right-hand
// column), wrapping at the first blank where the text so far reached the column's limit;
// `line` moves on by one for every printed line. The result is the lines printed less one.
int PrintCentredWrappedText(Engine& engine, int& line, const std::string& text, int columnMode);

// The cover's date from a "dd/mm/yyyy" date: "12th March 2026"; "" for a day above 31 or
// a month outside 1 to 12.
std::string CoverDateText(const std::string& date);
// The cover sheet of the item being printed, laid out by edition.
void print_coversheet(Engine& engine);
// The memorandum on signing the will, from the edition's "sign.dat"; nothing without it.
void print_memo(Engine& engine);
// The power of attorney's folded outside panel.
void print_backsheet(Engine& engine);
// The interview's questions from PrintQuestionFrom to PrintQuestionTo with their answers.
void print_questionnaire(Engine& engine, const std::string& ignored = {});
// One line of a printed strip's text at (x, y) of the page (2335 by 3380 units), with the
// codes of the text-run language ("TAB", "TAB(n)", "BLD", "CTR", the bullet mark).
void PrintStripTextRun(Engine& engine, double x, double y, const std::string& text);
// One framed answer box of a printed strip, with the codes of the text-box language; a text
// that does not fit ends with "..." below the box's last line.
void PrintStripTextBox(Engine& engine, double x, double y, double width, double height, const std::string& text);
// The riders the fitted field texts left in RiderTextTable, numbered; nothing when the
// first is empty.
void print_riders(Engine& engine);
// The questionnaire's overview, one line a question under its section bands, as one print
// job on the current output device (placed and ended here). The overview/locator window's
// "&Print" calls it; its row-to-question table is refilled (OverviewRows).
void BuildOverviewReport(Engine& engine);

// The overview line of the current question for its template (the text after "OVL"),
// under the locator's rules: "" when the question prints nothing. The line keeps its
// leading "[" and may hold the "!INCOMPLETE" marker.
std::string MakeOverviewLine(Engine& engine, const std::string& storeVariable, const std::string& overviewTemplate,
                             const std::string& instanceCode);
// The "OVL" text of the current question: what follows "OVL" in its last item of its status
// letter ("*" while the status is "A"; with `withDashItems` also of type "-"), else in the
// question text; nothing without one.
[[nodiscard]] std::optional<std::string> QuestionOverviewTemplate(Engine& engine, bool withDashItems);

}  // namespace torvaline
