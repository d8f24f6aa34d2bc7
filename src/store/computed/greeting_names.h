// Greeting, time and user-check names: the names the extra resolver answers (alternative
// spacing, firm covers, file facts, help notes, the greeting), the previous-response lookup
// of edition a3, and the "NOW" date and time names and "USER" profile names.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct DateTime;
struct NameCall;

// A date in a format text such as "DD/MM/YYYY": "YYYY", "YY", "MMMM", "MMM", "MM", "M", "DD"
// and "D" in either case; any other character is written as it stands.
std::string FormatDatePattern(const DateTime& date, const std::string& format);

std::string NowValue(Engine& engine, const std::string& name);  // "" when not a "NOW" name
std::string UserProfileValue(Engine& engine, const std::string& name);

std::string AlternativeSpacing(NameCall& call);      // "ALTSPACE"
std::string CoverFirm(NameCall& call);               // "COVER" (editions c3, b8)
std::string KeyRetirement(NameCall& call);           // "KEYRET" (editions c3, b8)
std::string RoundItemInstance(NameCall& call);       // the "_AM" names of editions b2, a7, a3
std::string BeneficiaryDetail(NameCall& call);       // "BENDET" (edition a3)
std::string BeneficiaryCount(NameCall& call);        // "BENNUM" (edition a3)
std::string PreviousResponse(NameCall& call);        // the previous-response lookup (edition a3)
std::string PreviousResponseSearch(NameCall& call);  // "EVER" ... over that store (edition a3)
std::string HelpNote(NameCall& call);                // "HELPG" + slot
std::string HelpNoteViewed(NameCall& call);          // "HELPT" + code
std::string Greeting(NameCall& call);                // "GREETING"

}  // namespace torvaline
