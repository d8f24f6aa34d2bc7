// The residue of the three distributions, its shares and their substitutes.
#include <algorithm>
#include <array>

#include "exchange/import/beneficiary_blocks.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_sections.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The residue's own answers, by name set. Set A's kind answer is AND369 in distribution 2.
constexpr NodeVariables ResidueSetA{.condition = {.yes = {"AND239A"}, .no = {"AND239A"}, .text = "AND247B"},
                                    .cpsp = "AND372A",
                                    .cpspAge = "AND372C",
                                    .cpspOtherAge = "AND372E",
                                    .cpspMode = "AND285A",
                                    .living = "AND247",
                                    .kind = "AND235",
                                    .personName = "AND236",
                                    .personRelationship = "AND238",
                                    .personAddress = "AND237",
                                    .charityName = "AND241",
                                    .charityNumber = "AND243",
                                    .charityAddress = "AND242",
                                    .classOrShares = "AND244",
                                    .listForm = "AND245",
                                    .groupForm = "AND245",
                                    .group = "AND246",
                                    .slots = {{{nullptr, "AND248", "AND250", "AND251"},
                                               {nullptr, "AND252", "AND254", "AND255"},
                                               {"AND256", "AND257", "AND259", "AND260"},
                                               {"AND261", "AND262", "AND264", "AND265"},
                                               {"AND266", "AND267", "AND269", "AND270"},
                                               {"AND271", "AND272", "AND274", "AND275"},
                                               {"AND276", "AND277", "AND279", "AND280"},
                                               {"AND281", "AND282", "AND284", "AND285"}}},
                                    .slotCount = 8,
                                    .further = "AND9TH1"};

// Set B takes distribution 2's answers while the scheme flag is clear and distribution 3's while
// it is set. `ImportResidue` writes it at index 0, so the names alone tell one distribution's
// residue from another's. The condition goes to a single answer here, where set A has yes, no and
// text answers.
constexpr NodeVariables ResidueSetB{.condition = {.single = "AND547B"},
                                    .cpsp = "AND586A",
                                    .cpspAge = "AND586C",
                                    .cpspOtherAge = "AND586E",
                                    .cpspMode = "AND585A",
                                    .living = "AND547",
                                    .kind = "AND535",
                                    .personName = "AND536",
                                    .personRelationship = "AND538",
                                    .personAddress = "AND537",
                                    .charityName = "AND541",
                                    .charityNumber = "AND543",
                                    .charityAddress = "AND542",
                                    .classOrShares = "AND544",
                                    .listForm = "AND545",
                                    .groupForm = "AND545",
                                    .group = "AND546",
                                    .slots = {{{nullptr, "AND548", "AND550", "AND551"},
                                               {nullptr, "AND552", "AND554", "AND555"},
                                               {"AND556", "AND557", "AND559", "AND560"},
                                               {"AND561", "AND562", "AND564", "AND565"},
                                               {"AND566", "AND567", "AND569", "AND570"},
                                               {"AND571", "AND572", "AND574", "AND575"},
                                               {"AND576", "AND577", "AND579", "AND580"},
                                               {"AND581", "AND582", "AND584", "AND585"}}},
                                    .slotCount = 8,
                                    .further = "AND9TH2"};

// Set C serves distribution 3 alone, and only while the scheme flag is clear. With the flag set,
// distributions 1, 2 and 3 use sets A, A and B, and these names are not written.
constexpr NodeVariables ResidueSetC{.condition = {.single = "AND647B"},
                                    .cpsp = "AND639B",
                                    .cpspAge = "AND639C",
                                    .cpspOtherAge = "AND374C",
                                    .cpspMode = "AND685A",
                                    .living = "AND647",
                                    .kind = "NNNNNNN6",
                                    .personName = "AND636",
                                    .personRelationship = "AND638",
                                    .personAddress = "AND637",
                                    .charityName = "AND641",
                                    .charityNumber = "AND643",
                                    .charityAddress = "AND642",
                                    .classOrShares = "AND644",
                                    .listForm = "AND645",
                                    .groupForm = "AND645",
                                    .group = "AND646",
                                    .slots = {{{nullptr, "AND648", "AND650", "AND651"},
                                               {nullptr, "AND652", "AND654", "AND655"},
                                               {"AND656", "AND657", "AND659", "AND660"},
                                               {"AND661", "AND662", "AND664", "AND665"},
                                               {"AND666", "AND667", "AND669", "AND670"},
                                               {"AND671", "AND672", "AND674", "AND675"},
                                               {"AND676", "AND677", "AND679", "AND680"},
                                               {"AND681", "AND682", "AND684", "AND685"}}},
                                    .slotCount = 8,
                                    .further = "AND9TH3"};

// The answers of one share of a divided residue. The same names serve every share of all three
// distributions, so only the index worked out in `writeShares` keeps them apart. There is no
// `classOrShares` name: a share is not divided again, only its substitute can be.
constexpr NodeVariables ResidueShare{.condition = {.texts = {"_D320", "_D321", "_D322"}},
                                     .cpsp = "_D320A",
                                     .cpspAge = "_D320B",
                                     .cpspOtherAge = "_D325B",
                                     .cpspMode = "_D318",
                                     .living = "_D294",
                                     .kind = "_D287",
                                     .personName = "_D288",
                                     .personRelationship = "_D290",
                                     .personAddress = "_D289",
                                     .charityName = "_D314",
                                     .charityNumber = "_D316",
                                     .charityAddress = "_D315",
                                     .listForm = "_D292",
                                     .groupForm = "_D292",
                                     .group = "_D293",
                                     .slots = {{{nullptr, "_D295", "_D297", "_D298"},
                                                {nullptr, "_D299", "_D301", "_D302"},
                                                {"_D303", "_D304", "_D306", "_D307"},
                                                {"_D308", "_D309", "_D311", "_D312"},
                                                {"_D312A", "_D312B", "_D312D", "_D312E"},
                                                {"_D312F", "_D312G", "_D312J", "_D312K"},
                                                {"_D312L", "_D312M", "_D312P", "_D312Q"},
                                                {"_D312R", "_D312S", "_D312U", "_D312V"}}},
                                     .slotCount = 8,
                                     .further = "_D9TH"};

// The substitute is written at the same index as the share it stands in for. When the substitute
// is itself divided, `writeShares` bypasses this table and writes "_D327" and "_D327A" by name, so
// those literals must stay equal to `kind` and `classOrShares` here. Four slots are filled, and
// `slotCount` has to match them.
constexpr NodeVariables ResidueSubstitute{.condition = {.texts = {"_D331A", "_D358A", "_D334A"}},
                                          .cpsp = "_D331B",
                                          .cpspAge = "_D331C",
                                          .cpspOtherAge = "_D359D",
                                          .cpspMode = "_D358",
                                          .living = "_D334",
                                          .kind = "_D327",
                                          .personName = "_D328",
                                          .personRelationship = "_D330",
                                          .personAddress = "_D329",
                                          .charityName = "_D354",
                                          .charityNumber = "_D356",
                                          .charityAddress = "_D355",
                                          .classOrShares = "_D327A",
                                          .groupForm = "_D332",
                                          .group = "_D333",
                                          .slots = {{{nullptr, "_D335", "_D337", "_D338"},
                                                     {nullptr, "_D339", "_D341", "_D342"},
                                                     {"_D343", "_D344", "_D346", "_D347"},
                                                     {"_D348", "_D349", "_D351", "_D352"}}},
                                          .slotCount = 4,
                                          .further = "_D9TH"};

// One share of a divided substitute, written at the indexes just after its parent share. Of the
// tables here only this one names a second age answer, `cpspAgeAlso`.
constexpr NodeVariables SubstituteShare{.condition = {.texts = {"_D820", "_D821", "_D823"}},
                                        .cpsp = "_D820A",
                                        .cpspAge = "_D819",
                                        .cpspAgeAlso = "_D820B",
                                        .cpspOtherAge = "_D859D",
                                        .cpspMode = "_D818",
                                        .living = "_D794",
                                        .kind = "_D787",
                                        .personName = "_D788",
                                        .personRelationship = "_D789",
                                        .personAddress = "_D790",
                                        .charityName = "_D814",
                                        .charityNumber = "_D815",
                                        .charityAddress = "_D816",
                                        .listForm = "_D792",
                                        .groupForm = "_D792",
                                        .group = "_D793",
                                        .slots = {{{nullptr, "_D795", "_D797", "_D798"},
                                                   {nullptr, "_D799", "_D801", "_D802"},
                                                   {"_D803", "_D804", "_D806", "_D807"},
                                                   {"_D808", "_D809", "_D811", "_D812"}}},
                                        .slotCount = 4,
                                        .further = "_D812A"};

// The first index of each distribution's shares, looked up by distribution number; entry 0 is
// unused. The gaps must hold a full table. With a step of 80, for example, distribution 2's
// fiftieth share is at 6000 + 49 * 80 = 9920 and its fiftieth substitute share at 9970, still
// below distribution 3's 10000.
constexpr std::array<int, 4> ShareBases{0, 6000, 10000, 14000};
// The limit passed for a residue's shares, and the upper bound for a substitute's. Raising it
// widens the index range each distribution takes, so check it against the gaps in `ShareBases`.
constexpr int ShareTableSize = 50;

// One share with its substitute. The substitute stays a default block unless the share's own
// `substitute` field is "Y", so test that field before using it.
struct ResidueShareData {
    BeneficiaryBlock share;
    BeneficiaryBlock substitute;
};

// What is read for one distribution. `shares` runs parallel to `residue.shares`, with the same
// length and order, and adds the substitutes.
struct ResidueData {
    BeneficiaryBlock residue;
    std::vector<ResidueShareData> shares;
};

// Reads one distribution in two passes: first the residue block with its shares, then a further
// block for each share that has a substitute. It writes no answers; that is left to
// `ImportResidue` and `writeShares`.
ResidueData readResidue(OnlineImport& in, int d) {
    const std::string D = TwoDigits(d);
    ResidueData data;
    data.residue = ReadBeneficiaryBlock(in, ResidueFields, NodeShape::Residue, "qyRE" + D, {.p = true}, ShareTableSize);
    // Substitute shares are written at n + 1, n + 2 and so on, while the next share of the residue
    // is at n + Step. The limit of Step - 1 keeps them short of it: with a step of 10, share 0 has
    // index 0, its substitute shares have 1 to 9, and share 1 starts at 10.
    const int subShareLimit = std::min(ShareTableSize, in.Step() - 1);
    for (std::size_t s = 0; s < data.residue.shares.size(); ++s) {
        // The share is copied, so `data.residue.shares` stays whole while the loop runs over it.
        ResidueShareData share{data.residue.shares[s], {}};
        // Only "Y" makes a second read. Its key carries the distribution and the share counted
        // from 1, while `s` counts from 0.
        if (share.share.substitute == "Y")
            share.substitute =
                ReadBeneficiaryBlock(in, ResidueFields, NodeShape::ResidueShare,
                                     "qyRS" + D + TwoDigits(static_cast<int>(s) + 1), {.p = true}, subShareLimit);
        // Shares without a substitute are added too. Skipping them would shift the later ones, and
        // `writeShares` takes each share's index from its position.
        data.shares.push_back(std::move(share));
    }
    return data;
}

// Writes the shares of a divided residue, each followed by its substitute. `d` must be 1 to 3, as
// it picks the entry of `ShareBases`. With no shares nothing is written.
void writeShares(OnlineImport& in, int d, const ResidueData& data) {
    for (std::size_t s = 0; s < data.shares.size(); ++s) {
        const ResidueShareData& entry = data.shares[s];
        // Each share gets a block of Step indexes: its own answers and its substitute's use the
        // first, and the substitute's shares use those after it. With a step of 100, distribution
        // 2's third share is at 6000 + 2 * 100 = 6200.
        const int n = ShareBases[static_cast<std::size_t>(d)] + static_cast<int>(s) * in.Step();
        in.SetImportedVariable("_D286", n, entry.share.percentage);
        WriteQualifyingAnswers(in, entry.share.qualifying, ResidueShare, n);
        WriteBeneficiaryAnswers(in, entry.share, ResidueShare, n);
        // Without a substitute the rest of this share's block stays unwritten, and the next share
        // still starts a full step further on.
        if (entry.share.substitute != "Y") continue;
        // These two are written for every substitute, before its kind is looked at, so they hold
        // for a divided and an undivided one alike.
        in.SetImportedVariable("_D324", n, "A");
        in.SetImportedVariable("_D325", n, "A");
        const BeneficiaryBlock& substitute = entry.substitute;
        // Any kind but "P" is one beneficiary block, written whole through the `ResidueSubstitute`
        // table. An empty kind takes this path as well.
        if (substitute.kind != "P") {
            WriteQualifyingAnswers(in, substitute.qualifying, ResidueSubstitute, n);
            WriteBeneficiaryAnswers(in, substitute, ResidueSubstitute, n);
            continue;
        }
        // A divided substitute gets "B" for both kind and class-or-shares, the same pair
        // `ImportResidue` writes for a divided residue. Its qualifying conditions are not written
        // here, because each of its shares carries its own.
        in.SetImportedVariable("_D327", n, "B");
        in.SetImportedVariable("_D327A", n, "B");
        for (std::size_t t = 0; t < substitute.shares.size(); ++t) {
            const BeneficiaryBlock& share = substitute.shares[t];
            // The added 1 leaves n to the parent share. For a parent at 6200, the substitute's
            // shares are at 6201, 6202 and onward.
            const int at = n + static_cast<int>(t) + 1;
            in.SetImportedVariable("_D786", at, share.percentage);
            WriteQualifyingAnswers(in, share.qualifying, SubstituteShare, at);
            WriteBeneficiaryAnswers(in, share, SubstituteShare, at);
        }
    }
}

}  // namespace

// Reads all three distributions before writing any, then writes them in the order 1, 2, 3. The
// order matters, because an empty distribution 3 overwrites an answer that distribution 2 may just
// have set. The scheme flag decides which set of names each distribution gets.
void ImportResidue(OnlineImport& in) {
    // Indexed by distribution number, so entry 0 stays empty.
    std::array<ResidueData, 4> distributions;
    for (int d = 1; d <= 3; ++d) distributions[static_cast<std::size_t>(d)] = readResidue(in, d);
    for (int d = 1; d <= 3; ++d) {
        const ResidueData& data = distributions[static_cast<std::size_t>(d)];
        const std::string& kind = data.residue.kind;
        // Distributions 2 and 3 can be absent, which an empty kind shows; they then write their
        // "B" answers and skip the rest. Distribution 1 has no such test, so its block goes
        // through the writers even when its kind is empty.
        if (d == 2) {
            if (kind.empty()) {
                in.SetImportedVariable("AND195", 0, "B");
                in.SetImportedVariable("AND198", 0, "B");
                continue;
            }
            // The flag picks which of the two answers says that distribution 2 exists. The other
            // is not touched here.
            in.SetImportedVariable(in.SchemeFlag ? "AND373" : "AND372", 0, "A");
        }
        if (d == 3) {
            // Written after distribution 2's: an empty residue here replaces its "A".
            if (kind.empty()) {
                // Both answers are reset whatever the flag, so it does not matter which one
                // distribution 2 set to "A".
                in.SetImportedVariable("AND372", 0, "B");
                in.SetImportedVariable("AND373", 0, "B");
                continue;
            }
            in.SetImportedVariable("AND586", 0, "A");
        }
        // Distribution 1 has set A in either case. Distributions 2 and 3 use B and C while the
        // flag is clear, and move down to A and B when it is set.
        const char set = d == 1 ? 'A' : d == 2 ? (in.SchemeFlag ? 'A' : 'B') : (in.SchemeFlag ? 'B' : 'C');
        // A copy, because the table is a constant and the next line may change its kind name for
        // this pass alone.
        NodeVariables vars = set == 'A' ? ResidueSetA : set == 'B' ? ResidueSetB : ResidueSetC;
        // With the flag set, distributions 1 and 2 share set A at index 0. The separate name keeps
        // distribution 2's kind from replacing the one distribution 1 wrote to "AND235".
        if (set == 'A' && d == 2) vars.kind = "AND369";
        // For a divided residue the conditions belong to the shares, and `writeShares` writes them
        // there.
        if (kind != "P") WriteQualifyingAnswers(in, data.residue.qualifying, vars, 0);
        if (kind == "P") {
            // A divided residue has no beneficiary of its own: these two answers mark it as
            // divided, and the percentages and names follow share by share. The `continue` below
            // keeps it from `WriteBeneficiaryAnswers`.
            in.SetImportedVariable(vars.kind, 0, "B");
            in.SetImportedVariable(vars.classOrShares, 0, "B");
            writeShares(in, d, data);
            continue;
        }
        // Distribution 1's residue to one person is written only while the scheme flag is clear.
        WriteBeneficiaryAnswers(in, data.residue, vars, 0, !(d == 1 && in.SchemeFlag));
    }
}

}  // namespace torvaline
