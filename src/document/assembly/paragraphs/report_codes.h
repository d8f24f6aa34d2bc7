// The report number of the script command "GET WILLS PRINTED" with its five-letter code,
// and the eight-character reference made from the date and time.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

struct ReportCodes {
    std::string ReportNumber;  // five digits (WILSPRTD)
    std::string ReportCode;    // five letters (WILSPRCD)
    // The last date reference, whole and by character.
    std::string DateReference;
    std::array<char, 8> DateReferenceCells{};
};

// Edition c7: marks the history records, runs the script REPORT and keeps the number it
// leaves in "TMPSTNR" with its code. Other editions: nothing.
void MakeReportNumberCode(Engine& engine);
// Eight characters of the letters and digits for the day, month, century, year digit, hour,
// tens of minutes and the seconds of now.
std::string MakeDateReferenceCode(Engine& engine);

}  // namespace torvaline
