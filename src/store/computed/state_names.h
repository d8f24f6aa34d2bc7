// Questionnaire and document state names: outstanding and completed questions, the child
// list, the overlay list, remembered selections, the file's status letters, the person the
// store serves, the Activity entries, and the page and print counters of the document.
// Some of them act: they round the group instance, step through the overlay list or
// choose the person served.
#pragma once

#include <string>

namespace torvaline {

struct NameCall;

// The instance in characters 9 and 10 of a name rounded down to a multiple of `step`.
void RoundNameInstance(std::string& name, int step);

std::string SetMainInstance(NameCall& call);          // "SETMAIN "
std::string RoundD96Instance(NameCall& call);         // the first-group "_D96" names
std::string ChildName(NameCall& call);                // "GETCHILD"
std::string ChildRelationship(NameCall& call);        // "RELATED"
std::string PowerCount(NameCall& call);               // "PWRCCNT"
std::string OutstandingQuestionList(NameCall& call);  // "OSQUESTS", "OSQUESTT"
std::string CompletedUpTo(NameCall& call);            // "COMPUPTO"
std::string StartOverlay(NameCall& call);             // "ovlSTART"
std::string CountDownOverlay(NameCall& call);         // "ovlCNT"
std::string NextOverlayItem(NameCall& call);          // "ovlITEM"
std::string PreviousEntries(NameCall& call);          // "PreNames", "PreAdds", "PreGrps", "PreGifts"
std::string LockedState(NameCall& call);              // "LOCKED"
std::string BinaryStatus(NameCall& call);             // "BINARYSTATUS"
std::string TypedStatusLetter(NameCall& call);        // "TSTAT", "TSTATUS"
std::string StatusKeyText(NameCall& call);            // "STATL" + n, "STATD" + n
std::string CurrentPersonDigit(NameCall& call);       // "CURPERSN"
std::string SelectPerson(NameCall& call);             // "PERSON1" to "PERSON3"
std::string PersonServed(NameCall& call);             // "PERSON"
std::string ActivityPart(NameCall& call);             // "ACTIV", "ACTIVR", "ACTIVT" + n
std::string QuoteProviderId(NameCall& call);          // "PPQPID" + n
std::string DocumentPages(NameCall& call);            // "DOCPAGS"
std::string HeadingOff(NameCall& call);               // "HEADOFF"
std::string DiagramNumber(NameCall& call);            // "DIAGBOX", "DIAGSHLF"
std::string InsertTexts(NameCall& call);              // "ANYFN", "QTYFN" + code (edition d7)
std::string QuestionsMentioning(NameCall& call);      // "ANYCHOOS", "ANYINSER" (edition d7)

}  // namespace torvaline
