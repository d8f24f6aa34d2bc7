// Dates, numbers, identifiers and references: today's date and time in several layouts, a
// due date in words, an age, random numbers and fresh identifiers, the parts of the client
// reference, and a few constants.
#pragma once

#include <string>

namespace torvaline {

class Clock;
struct NameCall;

// Today as the program writes dates ("dd/mm/yyyy") and the time as "hh:mm" (24 hours).
std::string ShortDate(const Clock& clock);
std::string ShortTime(const Clock& clock);

std::string MonthAndYear(NameCall& call);       // "MONTHYR"
std::string BillingMonth(NameCall& call);       // "GETSUBMONTH"
std::string DueDateInWords(NameCall& call);     // "DUEDAT" + two digits
std::string InterviewFileDate(NameCall& call);  // "TRUEDATE"
std::string AgeInYears(NameCall& call);         // "DOBCHK"
std::string BirthDateFromId(NameCall& call);    // "ID2DOB", "ID2DOB2"
std::string SigningDate(NameCall& call);        // "SIGNDATE"
std::string RandomIdentifier(NameCall& call);   // "RANDOMID"
std::string RandomNumber(NameCall& call);       // "RANDOMNO"
std::string NewNumberId(NameCall& call);        // "NEWNUMID"
std::string ScanImageKey(NameCall& call);       // "MGXKEY1" to "MGXKEY3"

}  // namespace torvaline
