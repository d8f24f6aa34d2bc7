// The section table read from member "sect" up to its first empty line, and a label's
// section found by its code.
#include "questionnaire/flow/section_table.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose "cm" product lists its asset codes.
constexpr CodeList assetCodeEditions = "a3";
constexpr CodeList assetCodeProducts = "cm";

struct DisplayCodeRow {
    std::string_view flags;
    std::string_view code;
};
constexpr DisplayCodeRow DisplayCodes[] = {
    {"001", "00124"}, {"010", "01013"}, {"011", "01114"}, {"100", "10018"}, {"101", "10117"}, {"110", "11012"},
};

// Labels that edition a3's case-management product files under the assets section.
constexpr std::string_view AssetCodesA3Cm[] = {"AM", "AW", "AS", "AR", "AT"};

}  // namespace

std::string SectionTable::DisplayCode(const std::string& flags) {
    for (const DisplayCodeRow& row : DisplayCodes)
        if (flags == row.flags) return std::string(row.code);
    return flags + "00";
}

std::string SectionTable::LoadSectionTable(const std::string& label) {
    const bool nothingLoaded = lines_.empty() || lines_.front().empty();
    if (label == "INIT") memberMissing_ = false;
    if (label == "INIT" || (nothingLoaded && !memberMissing_)) load();
    return sectionOf(label);
}

void SectionTable::load() {
    lines_.clear();
    lastKept_ = false;
    KbFile& kb = engine_.kbFile();
    const auto lines = kb.ReadKbMemberLines(kb.MakeKbFileName("sect", "s"));
    memberMissing_ = !lines.has_value();
    if (!lines) return;
    // The table ends at the member's end or at its first empty line.
    for (const std::string& line : *lines) {
        if (line.empty() || lines_.size() == MaxLines) break;
        lines_.push_back(line);
    }
}

std::string SectionTable::sectionOf(const std::string& label) const {
    std::string_view sought = std::string_view(label).substr(0, 2);
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, assetCodeEditions) && CodeIsOneOf(session.ProductCode, assetCodeProducts)) {
        for (std::string_view code : AssetCodesA3Cm)
            if (sought == code) sought = "AQ";
    }
    if (lastKept_ && sought == lastSought_) return lastSection_;
    lastSection_.clear();
    // Compared in place: the walk asks for every question it enters.
    for (const std::string& line : lines_) {
        std::string_view code = std::string_view(line).substr(0, 2);
        if (code.size() == 2 && code[1] == '*') code = code.substr(0, 1);
        if (code.empty() || sought.substr(0, code.size()) != code) continue;
        lastSection_ = DisplayCode(Mid(line, 4, 3)) + Mid(line, 8);
        break;
    }
    lastSought_ = sought;
    lastKept_ = true;
    return lastSection_;
}

}  // namespace torvaline
