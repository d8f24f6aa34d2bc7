// The default goto, relationship and check-flag tables read by location number, and the
// merge-variable and referred-name look-ups of the partner table.
#include "foundation/kb/question_defaults.h"

#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"

namespace torvaline {

namespace {

constexpr int CodeSize = 8;

// The editions that load and read the relationship-check flags.
constexpr CodeList relationshipCheckEditions = FirstGroupOwnEditions;

// The maintenance versions that first wrote the relationship members.
constexpr std::string_view index4Version = "1.80";
constexpr std::string_view index5Version = "2.2.3";

// Partners kept from one look-up to the next, at most.
constexpr std::size_t KeptPartners = 4096;

std::string paddedCode(std::string code) {
    code.resize(CodeSize, ' ');
    return code;
}

}  // namespace

// A product without a member has an empty table: nothing of the last product's is kept.
std::string QuestionDefaults::GetDefaultGoto(std::int32_t question, int part) {
    if (question == 0) {
        KbFile& kb = engine_.kbFile();
        gotos_ = kb.ReadKbMember(kb.MakeKbFileName("index3", "q")).value_or(std::string());
        return {};
    }
    if (question < 0 || question > static_cast<std::int32_t>(gotos_.size() / 9)) return {};
    if (part == 0) return Mid(gotos_, 9 * question - 8, CodeSize);
    if (part == 1) return Mid(gotos_, 9 * question, 1);
    return {};
}

std::string QuestionDefaults::GetDefaultRelationship(std::int32_t question, int part) {
    if (question == 0) {
        KbFile& kb = engine_.kbFile();
        std::optional<std::string> member = kb.ReadKbMember(kb.MakeKbFileName("index4", "q"));
        if (!member) warnMissing(std::string(index4Version));
        relationships_ = std::move(member).value_or(std::string());
        return {};
    }
    if (question < 0 || question > static_cast<std::int32_t>(relationships_.size() / 2)) return {};
    return part == 0 ? Mid(relationships_, 2 * question - 1, 1) : std::string();
}

std::string QuestionDefaults::GetRelationshipCheckFlag(const std::string& label) {
    const Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, relationshipCheckEditions)) return "N";
    if (label == "INIT") {
        KbFile& kb = engine_.kbFile();
        std::optional<std::string> member = kb.ReadKbMember(kb.MakeKbFileName("index5", "q"));
        if (!member) warnMissing(std::string(index5Version));
        checks_ = std::move(member).value_or(std::string());
        return "N";
    }
    if (session.CurrentQuestion < 3) return "N";
    const long question = engine_.questionLocations().LocationNumber(label);
    if (question <= 0) return "N";
    return Mid(checks_, static_cast<int>(question), 1);
}

void QuestionDefaults::warnMissing(const std::string& version) {
    const Session& session = engine_.session();
    if (session.ProductCode != GetDefaultProductCode(session)) return;
    engine_.messages().ShowMessage("Warning!",
                                   "Missing 'Default answer index' \r\n"
                                   "Knowledgebase must be compiled under Torvaline Maintenance Version " +
                                       version +
                                       " or higher.\r\n"
                                       "'Relationship Check' mode will not operate correctly in this session.",
                                   0);
}

// The partner table is the member's text after its "[As" heading (13 characters), framed by
// CR LF; each line pairs two codes: first, a comma, second.
std::string QuestionDefaults::MapMergeVariable(const std::string& name) {
    if (name == "INIT") {
        KbFile& kb = engine_.kbFile();
        const std::optional<std::string> member = kb.ReadKbMember(kb.MakeKbFileName("merge", "q"));
        partners_.clear();
        partnerOf_.clear();
        if (member) partners_ = "\r\n" + Mid(*member, InStr(*member, "[As") + 13) + "\r\n";
        return {};
    }
    if (const auto kept = partnerOf_.find(name); kept != partnerOf_.end()) return kept->second;
    std::string partner = partnerIn(name);
    if (partnerOf_.size() < KeptPartners) partnerOf_.emplace(name, partner);
    return partner;
}

std::string QuestionDefaults::partnerIn(const std::string& name) const {
    const std::string code = Trim(name);
    if (code.empty()) return name;
    // The first code, anywhere in a line (so the tail of a longer first code finds it too):
    // the partner is what follows its comma.
    if (const int at = InStr(partners_, code + ","); at > 0) {
        const int comma = InStr(partners_, ",", at);
        const int lineEnd = InStr(partners_, "\r\n", comma + 1);
        const int length = lineEnd > 0 ? lineEnd - comma - 1 : -1;
        return paddedCode(Left(Mid(partners_, comma + 1, length), CodeSize));
    }
    // The second code, ending its line: the partner is the line before its comma.
    if (const int at = InStr(partners_, code + "\r\n"); at > 0) {
        const int lineStart = InStrRev(partners_, "\n", at - 1) + 1;
        if (lineStart <= 1) return name;
        return paddedCode(Left(Mid(partners_, lineStart, at - 1 - lineStart), CodeSize));
    }
    return name;
}

// The referred persons are records of an 8-character code with "." for its blanks, each
// after a line feed; a record at the very start of the file is found only for ANSIN12.
bool QuestionDefaults::IsReferredPersonName(const std::string& name) {
    std::string code = Replace(paddedCode(Left(name, CodeSize)), "@", "");
    code = Replace(paddedCode(Left(code, CodeSize)), " ", ".");
    if (referredPersons_.empty()) {
        const Session& session = engine_.session();
        const auto file = engine_.paths().toHost(session.NewDataPath + session.CompanyCode + "QNAMES.dat");
        // A missing file reads empty, and is tried again at the next question.
        if (!ReadWholeFile(file, referredPersons_)) referredPersons_.clear();
    }
    if (code.starts_with('^')) code = code.substr(1) + ".";
    return InStr(referredPersons_, "\n" + code) > 0 || code == "ANSIN12.";
}

std::string MapMergeVariable(Engine& engine, const std::string& code) {
    return engine.questionDefaults().MapMergeVariable(code);
}

}  // namespace torvaline
