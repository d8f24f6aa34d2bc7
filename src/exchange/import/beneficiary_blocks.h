// The gift and residue beneficiary blocks of the online will data: every node that names
// beneficiaries (a gift, a share, a residue, a substitute) has one shape, read here once
// and written through the node's table of store variables.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class OnlineImport;

// Where a node's beneficiaries lie relative to its path.
enum class NodeShape { Gift, GiftShare, Residue, ResidueShare, SubstituteShare };

// The field names of a family of nodes.
struct BlockFields {
    const char* kind;
    const char* choice;
    const char* form;
    const char* count;
    const char* percentage;
    const char* substitute;
};
inline constexpr BlockFields MoneyFields{"qyWILDMOGSD",  "qyWILDMOCPC", "qyWILDMOCPG",
                                         "qyWILMOCount", nullptr,       "qyWILDMOSubRqd"};
inline constexpr BlockFields SpecificFields{"qyWILDSPGSD",  "qyWILDSPCPC", "qyWILDSPCPG",
                                            "qyWILSPCount", "qyWILDSPPtg", "qyWILDSPSubRqd"};
inline constexpr BlockFields ResidueFields{"qyWILDREGSD",  "qyWILDRECPC", "qyWILDRECPG",
                                           "qyWILRECount", "qyWILDREPtg", "qyWILDRESubRqd"};

struct BeneficiaryRecord {
    std::string name;
    std::string relationship;
    std::string address;
    std::string charityNumber;
};

struct QualifyingFields {
    std::string condition;
    std::string conditionText;
    std::string cpsp;
    std::string cpspAge;
    std::string cpspMode;
    std::string living;
};

struct BeneficiaryBlock {
    std::string kind;
    std::string choice;
    std::string form;
    std::vector<BeneficiaryRecord> persons;  // one for a single beneficiary and a group
    std::string percentage;
    QualifyingFields qualifying;
    std::string substitute;                // the node's substitute flag, cleaned
    std::vector<BeneficiaryBlock> shares;  // kind "P"
    [[nodiscard]] bool isList() const { return (kind == "E" || kind == "S") && form == "P"; }
    [[nodiscard]] bool isGroup() const { return (kind == "E" || kind == "S") && form == "G"; }
};

// Which kinds a node may take besides "W" and "E".
struct BlockKinds {
    bool s = false;  // a class written with the other class-kind answer (money gifts)
    bool p = false;  // divided into shares
};

// Reads the block of the node at `path`; its shares (kind "P") are nodes of `shareShape`
// read with the kinds "W" and "E", or, with `sharesMayDivide`, also "P". Shares past
// `shareLimit` and persons past 50 are cut and noted.
BeneficiaryBlock ReadBeneficiaryBlock(OnlineImport& in, const BlockFields& fields, NodeShape shape,
                                      const std::string& path, BlockKinds kinds, int shareLimit = 50);

struct Slot {
    const char* further;  // slots 3 and later: "A" before the slot's values
    const char* name;
    const char* relationship;
    const char* address;
};

// How a node writes its condition: flags "A" (yes) or "B" (no) with a text variable, a
// single variable holding the text or "B", or text variables holding the text or "".
struct ConditionVariables {
    std::array<const char*, 3> yes{};
    std::array<const char*, 3> no{};
    const char* text = nullptr;
    const char* single = nullptr;
    std::array<const char*, 3> texts{};
};

// A node's store variables.
struct NodeVariables {
    const char* percentage = nullptr;
    ConditionVariables condition{};
    const char* cpsp = nullptr;
    const char* cpspAge = nullptr;
    const char* cpspAgeAlso = nullptr;
    const char* cpspOtherAge = nullptr;
    const char* cpspMode = nullptr;
    const char* living = nullptr;
    const char* kind = nullptr;
    const char* personName = nullptr;
    const char* personRelationship = nullptr;
    const char* personAddress = nullptr;
    const char* charityName = nullptr;
    const char* charityNumber = nullptr;
    const char* charityAddress = nullptr;
    const char* classOrShares = nullptr;  // "A" a class, "B" shares
    const char* classKind = nullptr;      // "B" kind "E", "A" kind "S"
    const char* listForm = nullptr;       // "A" for a list
    const char* groupForm = nullptr;      // "B" for a group
    const char* groupAlso = nullptr;      // "A" again for a group
    const char* group = nullptr;
    std::array<Slot, 8> slots{};
    int slotCount = 0;
    const char* further = nullptr;
};

// The condition, CPSP and living answers of a node.
void WriteQualifyingAnswers(OnlineImport& in, const QualifyingFields& values, const NodeVariables& vars, int instance);
// The beneficiary answers of a node of kind "W", "E" or "S" (other kinds write nothing).
// `writePerson` false leaves a single person unwritten.
void WriteBeneficiaryAnswers(OnlineImport& in, const BeneficiaryBlock& block, const NodeVariables& vars, int instance,
                             bool writePerson = true);
// The running text of the persons after the first `slots`.
std::string FurtherBeneficiaries(const std::vector<BeneficiaryRecord>& persons, std::size_t slots);
// "A" for exactly "Y", otherwise "B".
std::string YesNo(std::string_view value);

}  // namespace torvaline
