// The three frames of a pop-up window of the web questionnaire (overview locator, pick list,
// help, charity list): Heading at the top, List in the middle, Options (the buttons) at the
// bottom. In the script form the frameset page writes each frame when it loads; in the plain
// form the frames are pages of their own. The OK and Goto buttons send the return requests
// "OD", "OC" and "OG" back to the opener page, with the chosen text percent-encoded.
#pragma once

#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class Engine;

// Editions whose pop-up frames come from the edition's own "_Dialog" pages (in Netscape a
// stored frame set), with a taller heading.
inline constexpr CodeList storedFrameEditions = "e1 b1";

// The Heading frame's page; editions e1 and b1 read it from their "_DialogHeading.htm" file
// (a missing file throws: the dispatcher answers its error page).
std::string BuildDialogHeading(Engine& engine, const std::string& title);
// The List frame: in the script form the write statements that write it into the frame
// named List, in the plain form its page. Empty when the pick list asks for the percentage
// selector (PendingAction then begins "Percent").
std::string BuildListFrame(Engine& engine, const std::string& kind, const std::string& code, bool plain);
// The Options frame, in the same two forms.
std::string BuildOptionsFrame(Engine& engine, const std::string& kind, const std::string& code, bool plain);

// A frame page as the write statement of the script form: the whole text is one script
// string, escaped so that no quote, line end or "</script" of it ends the string or the
// frameset page's script.
std::string FrameWriteStatement(const std::string& frame, const std::string& html);

// The help text of item `item` of question `question` ("Help not available at this time."
// beyond the question count). CurrentQuestion is left at the question.
std::string PopupHelpText(Engine& engine, int question, int item);

// The pick-list action of the question in characters 1 to 3 of `code` (web service mode 10):
// the list array holds its entries, or PendingAction asks for the percentage selector
// ("Percent" and the share still free). True when the selector was asked for.
[[nodiscard]] bool RunPopupListAction(Engine& engine, const std::string& code);
// The script of item `item` of question `question` when it is an address finder's Go (a
// "DLIST16" action whose script looks an address up), else "".
std::string AddressFinderScript(Engine& engine, int question, int item);

// The pieces of the return requests: the text before the chosen text ("OD" and "OC": the
// page product's request up to its "|", "OG": up to its "|"), and the tail after it.
std::string ReturnRequestPrefix(Engine& engine, const std::string& command, const std::string& code);
std::string ReturnRequestTail(Engine& engine);
// The script function the frames encode a chosen text with before it goes into a return
// request: percent-encoding, with "|" sent as "[PIPE]" so it cannot split the text.
inline constexpr const char* EncodeChoiceFunction =
    "function EncodeChoice(t) {return encodeURIComponent(String(t)).replace(/%7C/gi,'%5BPIPE%5D');}";

}  // namespace torvaline
