// A beneficiary block read from its node's paths, and its answers written through the node's
// table of store variables, with the qualifying answers and further beneficiaries.
#include "exchange/import/beneficiary_blocks.h"

#include <algorithm>

#include "exchange/import/online_import.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The person's number is written as two digits in the path, so this limit must stay below 100.
constexpr int PersonListSize = 50;

// The suffixes of a node's beneficiary paths.
struct ShapePaths {
    // Each suffix is added to the node's path and, apart from listPrefix, is complete with its
    // closing "0000".
    const char* choice;
    const char* onePerson;
    const char* form;
    const char* count;
    const char* listPrefix;  // + the person's two digits + "0000"
    const char* groupPerson;
    // The shape whose paths are used when this node's shares are read, one level further down.
    NodeShape shares;
};
// The position of the answers below a node depends on its shape, so one reader can serve them all
// through this table. SubstituteShare leaves the switch and takes the final return.
constexpr ShapePaths pathsOf(NodeShape shape) {
    switch (shape) {
        case NodeShape::Gift:
            return {"01010000", "0101010000", "01010000", "01010000", "0101", "0101010000", NodeShape::GiftShare};
        case NodeShape::GiftShare:
            return {"010000", "01010000", "010000", "01010000", "0101", "01010000", NodeShape::GiftShare};
        case NodeShape::Residue:
            return {"0101010000", "010101010000", "0101010000",           "0101010000",
                    "010101",     "010101010000", NodeShape::ResidueShare};
        case NodeShape::ResidueShare:
            return {"01010000", "0101010000", "01010000", "01010000", "0101", "0101010000", NodeShape::SubstituteShare};
        case NodeShape::SubstituteShare: break;
    }
    return {"010000", "01010000", "010000", "010000", "01", "0101010000", NodeShape::SubstituteShare};
}

// The values are filled in by position, so their order must follow the members of
// BeneficiaryRecord.
BeneficiaryRecord recordOf(OnlineImport& in, const std::string& person) {
    return {CleanImportedText(in.ImportFieldText("qyPSNName1", person)),
            CleanImportedText(in.ImportFieldText("qyPSNRelationshp", person)), in.ReadImportedAddress(person),
            CleanImportedText(in.ImportFieldText("qyWILCharityNum", person))};
}

// These answers lie on the node's own record, whatever the block's kind. They too are filled in by
// position.
QualifyingFields qualifyingOf(OnlineImport& in, const std::string& own) {
    auto clean = [&](const char* field) { return CleanImportedText(in.ImportFieldText(field, own)); };
    return {clean("qyWILDGiftCond"),  clean("qyWILDGiftLText"), clean("qyWILDGiftCPSPs"),
            clean("qyWILDGiftCPSPa"), clean("qyWILDGiftCPSPm"), clean("qyWILDGiftLiving")};
}

// A null code means the node has no such variable. Skipping it here lets the writers below go
// through every answer without testing each node's table.
void write(OnlineImport& in, const char* code, int instance, const std::string& value) {
    if (code) in.SetImportedVariable(code, instance, value);
}

}  // namespace

// Anything but exactly "Y", an empty answer included, becomes "B".
std::string YesNo(std::string_view value) { return value == "Y" ? "A" : "B"; }

// The kind decides which paths are read: "W" gives one person, "E" and "S" a list or a group, and
// "P" shares, each read by a further call. "S" and "P" count only where `kinds` allows them.
// Another kind leaves persons and shares empty, but the qualifying answers are still read.
BeneficiaryBlock ReadBeneficiaryBlock(OnlineImport& in, const BlockFields& fields, NodeShape shape,
                                      const std::string& path, BlockKinds kinds, int shareLimit) {
    const ShapePaths paths = pathsOf(shape);
    const std::string own = path + "0000";
    BeneficiaryBlock block;
    block.kind = in.ImportFieldText(fields.kind, own);
    if (block.kind == "W") {
        block.choice = in.ImportFieldText(fields.choice, path + paths.choice);
        // One record is added whatever the choice says, so WriteBeneficiaryAnswers can take
        // persons.front() for kind "W".
        block.persons.push_back(recordOf(in, in.ResolvePersonRecord(path + paths.onePerson)));
    } else if (block.kind == "E" || (block.kind == "S" && kinds.s)) {
        block.form = in.ImportFieldText(fields.form, path + paths.form);
        if (block.form == "P") {
            // Persons are numbered from 1. For a Gift node the third is looked up at path + "0101"
            // + "03" + "0000".
            const int count = in.CutCount(in.ImportFieldCount(fields.count, path + paths.count), PersonListSize,
                                          "Beneficiaries of " + path);
            for (int b = 1; b <= count; ++b)
                block.persons.push_back(
                    recordOf(in, in.ResolvePersonRecord(path + paths.listPrefix + TwoDigits(b) + "0000")));
        } else if (block.form == "G") {
            // A group keeps a single record, whose name is later written as the name of the group.
            block.persons.push_back(recordOf(in, in.ResolvePersonRecord(path + paths.groupPerson)));
        }
    } else if (block.kind == "P" && kinds.p) {
        const int count = in.CutCount(in.ImportFieldCount(fields.count, own), shareLimit, "Shares of " + path);
        // A share names its beneficiaries as one person or a class, never shares again.
        const BlockKinds shareKinds{};
        // Share 2 of a node is the node at path + "02". It is read with the shape given by
        // paths.shares, and since shareKinds allows no "P", the recursion stops after this one
        // level.
        for (int s = 1; s <= count; ++s) {
            BeneficiaryBlock share = ReadBeneficiaryBlock(in, fields, paths.shares, path + TwoDigits(s), shareKinds);
            if (fields.percentage)
                share.percentage = in.ImportFieldText(fields.percentage, path + TwoDigits(s) + "0000");
            block.shares.push_back(std::move(share));
        }
    }
    // This runs for each share as well, since shares come through the same function, so every
    // share carries its own qualifying answers.
    block.qualifying = qualifyingOf(in, own);
    if (fields.substitute) block.substitute = CleanImportedText(in.ImportFieldText(fields.substitute, own));
    return block;
}

// The condition and cpsp flags are written for either answer, so "B" replaces an "A" left from
// before. The details of cpsp are written only when it is "Y".
void WriteQualifyingAnswers(OnlineImport& in, const QualifyingFields& values, const NodeVariables& vars, int instance) {
    const ConditionVariables& condition = vars.condition;
    if (values.condition == "Y") {
        for (const char* flag : condition.yes) write(in, flag, instance, "A");
        write(in, condition.text, instance, values.conditionText);
        // condition.single serves as flag and text in one: it takes the text itself when there is
        // a condition and "B" when there is none.
        write(in, condition.single, instance, values.conditionText);
        for (const char* text : condition.texts) write(in, text, instance, values.conditionText);
    } else {
        for (const char* flag : condition.no) write(in, flag, instance, "B");
        write(in, condition.single, instance, "B");
        // Empty text replaces whatever an earlier answer left in these variables.
        for (const char* text : condition.texts) write(in, text, instance, "");
    }
    const bool cpsp = values.cpsp == "Y";
    write(in, vars.cpsp, instance, cpsp ? "A" : "B");
    if (cpsp) {
        const std::string& age = values.cpspAge;
        // The age is compared as text: "18", "21" and "25" have their own codes, no age gives "E"
        // and the rest give "D". An age of "30" thus stores "D", and "30" itself goes to
        // cpspOtherAge.
        std::string code = age == "18" ? "A" : age == "21" ? "B" : age == "25" ? "C" : age.empty() ? "E" : "D";
        write(in, vars.cpspAge, instance, code);
        write(in, vars.cpspAgeAlso, instance, code);
        if (code == "D") write(in, vars.cpspOtherAge, instance, age);
        const std::string& mode = values.cpspMode;
        // "E" gives "A" and "B" gives "C"; any other mode, an empty one included, falls to "B".
        write(in, vars.cpspMode, instance, mode == "E" ? "A" : mode == "B" ? "C" : "B");
    }
    // Unlike cpsp, this has no default: an empty or unknown value writes nothing and the variable
    // keeps what it had.
    const std::string& living = values.living;
    if (living == "L" || living == "V" || living == "N")
        write(in, vars.living, instance, living == "L" ? "A" : living == "V" ? "B" : "C");
}

// Joins the persons that did not fit into the slots into one phrase. With five persons and two
// slots the last three become "C, D and E", each with "my" and the relationship before the name
// and "of" and the address after it, where given. The result is empty when everyone fits.
std::string FurtherBeneficiaries(const std::vector<BeneficiaryRecord>& persons, std::size_t slots) {
    std::string text;
    for (std::size_t i = slots; i < persons.size(); ++i) {
        const BeneficiaryRecord& person = persons[i];
        if (!person.relationship.empty()) text += "my " + person.relationship + " ";
        text += person.name + " ";
        if (!person.address.empty()) text += "of " + person.address + " ";
        // Each part above ends in a space, which must go before the separator is added. The
        // separator's own trailing space survives, because the next name is appended before the
        // next Trim.
        text = Trim(text);
        // Adding to the index avoids size() - 2, which would wrap round in unsigned arithmetic for
        // a single person.
        if (i + 2 == persons.size())
            text += " and ";
        else if (i + 1 != persons.size())
            text += ", ";
    }
    return text;
}

// Writes a block of one person, a list or a group. A block of shares gets nothing here, not even
// its kind.
void WriteBeneficiaryAnswers(OnlineImport& in, const BeneficiaryBlock& block, const NodeVariables& vars, int instance,
                             bool writePerson) {
    if (block.kind == "W") {
        const BeneficiaryRecord& one = block.persons.front();
        // When writePerson is false, a person choice leaves all variables alone, the kind
        // included; a charity is written either way.
        if (block.choice == "P" && writePerson) {
            write(in, vars.kind, instance, "A");
            write(in, vars.personName, instance, one.name);
            write(in, vars.personRelationship, instance, one.relationship);
            write(in, vars.personAddress, instance, one.address);
        } else if (block.choice == "C") {
            write(in, vars.kind, instance, "C");
            write(in, vars.charityName, instance, one.name);
            write(in, vars.charityNumber, instance, one.charityNumber);
            write(in, vars.charityAddress, instance, one.address);
        }
        return;
    }
    if (!block.isList() && !block.isGroup()) return;
    write(in, vars.kind, instance, "B");
    write(in, vars.classOrShares, instance, "A");
    write(in, vars.classKind, instance, block.kind == "S" ? "A" : "B");
    if (block.isGroup()) {
        write(in, vars.groupForm, instance, "B");
        write(in, vars.groupAlso, instance, "A");
        write(in, vars.group, instance, block.persons.front().name);
        return;
    }
    write(in, vars.listForm, instance, "A");
    const std::size_t slots = static_cast<std::size_t>(vars.slotCount);
    // The smaller of the two counts bounds the loop, so slots beyond the last person are not
    // written.
    for (std::size_t j = 0; j < std::min(slots, block.persons.size()); ++j) {
        const Slot& slot = vars.slots[j];
        const BeneficiaryRecord& person = block.persons[j];
        write(in, slot.further, instance, "A");
        write(in, slot.name, instance, person.name);
        write(in, slot.relationship, instance, person.relationship);
        write(in, slot.address, instance, person.address);
    }
    // Passing the same slot count makes the text start exactly where the loop stopped: with three
    // slots and five persons, the first three fill slots and the other two go into the text, so
    // nobody is lost or named twice.
    const std::string further = FurtherBeneficiaries(block.persons, slots);
    if (!further.empty()) write(in, vars.further, instance, further);
}

}  // namespace torvaline
