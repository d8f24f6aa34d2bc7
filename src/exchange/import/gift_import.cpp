// The gifts of the three distributions: money gifts and specific gifts, their shares and
// substitutes, and the distributions' scheme answers.
#include <algorithm>
#include <array>
#include <string_view>

#include "exchange/import/beneficiary_blocks.h"
#include "exchange/import/online_import.h"
#include "exchange/import/online_sections.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The answer codes of a money gift's own beneficiary, handed to WriteQualifyingAnswers and
// WriteBeneficiaryAnswers together with the gift's instance number. A member not named here keeps
// its default, as percentage and groupAlso do. One code may serve two members: _D24 is both
// listForm and groupForm, and the condition's yes and no lists are the same. slotCount states how
// many rows of slots are filled.
constexpr NodeVariables MoneyGift{.condition = {.yes = {"_D69", "_D69A"}, .no = {"_D69", "_D69A"}, .text = "_D71"},
                                  .cpsp = "_D68B",
                                  .cpspAge = "_D68E",
                                  .cpspOtherAge = "_D73A",
                                  .cpspMode = "_D68C",
                                  .living = "_D26",
                                  .kind = "_D19",
                                  .personName = "_D20",
                                  .personRelationship = "_D22",
                                  .personAddress = "_D21",
                                  .charityName = "_D76",
                                  .charityNumber = "_D78",
                                  .charityAddress = "_D77",
                                  .classKind = "_D66A",
                                  .listForm = "_D24",
                                  .groupForm = "_D24",
                                  .group = "_D25",
                                  .slots = {{{nullptr, "_D27", "_D29", "_D30"},
                                             {nullptr, "_D31", "_D33", "_D34"},
                                             {"_D35", "_D36", "_D38", "_D39"},
                                             {"_D40", "_D41", "_D43", "_D44"},
                                             {"_D45", "_D46", "_D48", "_D49"},
                                             {"_D50", "_D51", "_D53", "_D54"},
                                             {"_D55", "_D56", "_D58", "_D59"},
                                             {"_D60", "_D61", "_D63", "_D64"}}},
                                  .slotCount = 8,
                                  .further = "_D9TH"};

// writeMoneyGifts stores these at the same instance as the gift itself, so the codes must differ
// from MoneyGift's, or the substitute would overwrite the main beneficiary. The one shared code is
// _D9TH: if both blocks write a text there, the substitute's comes later and replaces the gift's,
// and SetImportedVariable notes the change.
constexpr NodeVariables MoneySubstitute{.condition = {.yes = {"_D1937"}, .no = {"_D1937"}, .text = "_D1939"},
                                        .cpsp = "_D1900A",
                                        .cpspAge = "_D1900C",
                                        .cpspOtherAge = "_D1941C",
                                        .cpspMode = "_D1903A",
                                        .living = "_D1903",
                                        .kind = "_D79H",
                                        .personName = "_D1997",
                                        .personRelationship = "_D1999",
                                        .personAddress = "_D1998",
                                        .charityName = "_D1933",
                                        .charityNumber = "_D1935",
                                        .charityAddress = "_D1934",
                                        .listForm = "_D1901",
                                        .groupForm = "_D1901",
                                        .group = "_D1902",
                                        .slots = {{{nullptr, "_D1904", "_D1906", "_D1907"},
                                                   {nullptr, "_D1908", "_D1910", "_D1911"},
                                                   {"_D1912", "_D1913", "_D1915", "_D1916"},
                                                   {"_D1917", "_D1918", "_D1920", "_D1921"},
                                                   {"_D1922", "_D1923", "_D1925", "_D1926"},
                                                   {"_D1927", "_D1928", "_D1930", "_D1931"},
                                                   {"_D1932A", "_D1932B", "_D1932D", "_D1932E"},
                                                   {"_D1932F", "_D1932G", "_D1932J", "_D1932K"}}},
                                        .slotCount = 8,
                                        .further = "_D9TH"};

// Used for a gift left whole. A gift split into shares bypasses this table and takes SpecificShare
// for each part.
constexpr NodeVariables SpecificGift{
    .condition = {.yes = {"_D136", "_D137", "_D138"}, .no = {"_D136", "_D137", "_D138"}, .text = "_D139"},
    .cpsp = "_D100A",
    .cpspAge = "_D100C",
    .cpspOtherAge = "_D141C",
    .cpspMode = "_D103A",
    .living = "_D103",
    .kind = "_D96",
    .personName = "_D97",
    .personRelationship = "_D98",
    .personAddress = "_D99",
    .charityName = "_D133",
    .charityNumber = "_D135",
    .charityAddress = "_D134",
    .classOrShares = "_D101A",
    .listForm = "_D101",
    .groupForm = "_D101",
    .group = "_D102",
    .slots = {{{nullptr, "_D104", "_D106", "_D107"},
               {nullptr, "_D108", "_D110", "_D111"},
               {"_D112", "_D113", "_D115", "_D116"},
               {"_D117", "_D118", "_D120", "_D121"},
               {"_D122", "_D123", "_D125", "_D126"},
               {"_D127", "_D128", "_D130", "_D131"},
               {"_D132A", "_D132B", "_D132D", "_D132E"},
               {"_D132F", "_D132G", "_D132J", "_D132K"}}},
    .slotCount = 8,
    .further = "_D9TH"};

// A share of a specific gift: a person list writes "B" and "A" as the residue's does.
constexpr NodeVariables SpecificShare{.percentage = "_D786",
                                      .condition = {.single = "_D820"},
                                      .cpsp = "_D820A",
                                      .cpspAge = "_D820B",
                                      .cpspOtherAge = "_D859D",
                                      .cpspMode = "_D818",
                                      .living = "_D794",
                                      .kind = "_D787",
                                      .personName = "_D788",
                                      .personRelationship = "_D790",
                                      .personAddress = "_D789",
                                      .charityName = "_D814",
                                      .charityNumber = "_D816",
                                      .charityAddress = "_D815",
                                      .listForm = "_D792",
                                      .groupForm = "_D792",
                                      .group = "_D793",
                                      .slots = {{{nullptr, "_D795", "_D797", "_D798"},
                                                 {nullptr, "_D799", "_D801", "_D802"},
                                                 {"_D803", "_D804", "_D806", "_D807"},
                                                 {"_D808", "_D809", "_D811", "_D812"}}},
                                      .slotCount = 4,
                                      .further = "_D812A"};

// Stored at the gift's own instance, so these codes must stay apart from SpecificGift's; _D9TH is
// the only one in both. groupAlso names _D141A, which writeSpecificGifts has already set to "A"
// when it calls WriteBeneficiaryAnswers, so whatever that call writes there comes second.
constexpr NodeVariables SpecificSubstitute{
    .condition = {.yes = {"_D936", "_D938"}, .no = {"_D936", "_D937", "_D938"}, .text = "_D939"},
    .cpsp = "_D900A",
    .cpspAge = "_D900C",
    .cpspOtherAge = "_D941C",
    .cpspMode = "_D903A",
    .living = "_D903",
    .kind = "_D141B",
    .personName = "_D997",
    .personRelationship = "_D999",
    .personAddress = "_D998",
    .charityName = "_D933",
    .charityNumber = "_D935",
    .charityAddress = "_D934",
    .listForm = "_D901",
    .groupForm = "_D901",
    .groupAlso = "_D141A",
    .group = "_D902",
    .slots = {{{nullptr, "_D904", "_D906", "_D907"},
               {nullptr, "_D908", "_D910", "_D911"},
               {"_D912", "_D913", "_D915", "_D916"},
               {"_D917", "_D918", "_D920", "_D921"},
               {"_D922", "_D923", "_D925", "_D926"},
               {"_D927", "_D928", "_D930", "_D931"},
               {"_D932A", "_D932B", "_D932D", "_D932E"},
               {"_D932F", "_D932G", "_D932J", "_D932K"}}},
    .slotCount = 8,
    .further = "_D9TH"};

// One row of the category table: the wording expected in the will data and the letter stored for
// it under _D96M.
struct Category {
    std::string_view text;
    const char* letter;
};
// The wording is compared whole and with its case, after the XML parser has decoded entities,
// hence the plain "&" in the first row. "Bank accounts" gives "D"; a text that fits no row leaves
// _D96M unwritten.
constexpr Category Categories[] = {{"Personal effects & furniture", "A"},
                                   {"Motor car and other vehicles", "B"},
                                   {"Bank accounts", "D"},
                                   {"Investments insurance policies and loans", "E"},
                                   {"Other", "L"}};

// The first instance of each distribution's list, indexed by distribution number; the leading 0
// only fills index 0. Money and specific lists alternate (4400, 4800, 8400, 8800, 12400, 12800),
// so a money list has 400 instances before the specific list of its distribution begins.
constexpr std::array<int, 4> MoneyBases{0, 4400, 8400, 12400};
constexpr std::array<int, 4> SpecificBases{0, 4800, 8800, 12800};
// An upper bound both for the gifts of a list and for the shares of one gift. The instance ranges
// are tighter: 40 gifts and 9 shares with a step of 10, 20 gifts and 19 shares with a step of 20.
// This bound takes effect only if the step or the 400 changes.
constexpr int GiftTableSize = 50;

// A money gift as read, before anything is stored. substitute stays default-built unless
// block.substitute is "Y", and the writer tests the same flag before using it.
struct MoneyGiftData {
    std::string amount;
    std::string freeOfTax;
    BeneficiaryBlock block;
    BeneficiaryBlock substitute;
};

struct SpecificGiftData {
    std::string category;
    std::string description;
    std::string freeOfTax;
    BeneficiaryBlock block;
    BeneficiaryBlock substitute;
};

// What is read for one distribution. Both answers are read for each of the three, but scheme takes
// effect only for distribution 1 and anyGifts only for 2 and 3.
struct Distribution {
    std::string scheme;
    std::string anyGifts;
    std::vector<MoneyGiftData> money;
    std::vector<SpecificGiftData> specific;
};

// Gathers one distribution from the indexed fields and stores no answer; CutCount may leave a
// note. Entries are found by built paths: for d = 2 the third money gift is "qyMO0203", its own
// fields lie under "qyMO02030000" and its substitute under "qyMS0203".
Distribution readDistribution(OnlineImport& in, int d) {
    const std::string D = TwoDigits(d);
    // The fixed 0 makes the number two digits wide, "qyWILD020000" for distribution 2, which holds
    // only while d is below 10.
    const std::string own = "qyWILD0" + std::to_string(d) + "0000";
    Distribution data;
    data.scheme = in.ImportFieldText("qyWILDisScheme", own);
    data.anyGifts = in.ImportFieldText("qyWILDisAnyGifts", own);
    // A list ends where its next entry would reach the next list's instances.
    const int giftLimit = std::min(GiftTableSize, 400 / in.Step());
    // A gift takes its own instance and its shares the ones after it, so a step of 10 leaves room
    // for nine shares before the next gift starts.
    const int shareLimit = std::min(GiftTableSize, in.Step() - 1);
    const std::string where = " of distribution " + std::to_string(d);
    // An empty count gives 0 and the loop does not run. With a step of 10 a count of 45 is cut to
    // 40, which puts the last gift of distribution 1 at 4400 + 39 * 10 = 4790, still below the
    // specific gifts at 4800.
    const int moneyCount =
        in.CutCount(in.ImportFieldCount("qyWILMOCount", "qyMO" + D + "0000"), giftLimit, "Money gifts" + where);
    for (int i = 1; i <= moneyCount; ++i) {
        const std::string path = "qyMO" + D + TwoDigits(i);
        MoneyGiftData gift;
        gift.amount = in.ImportFieldText("qyWILDMOGftValue", path + "0000");
        gift.freeOfTax = in.ImportFieldText("qyWILDMOGftFoT", path + "0000");
        gift.block = ReadBeneficiaryBlock(in, MoneyFields, NodeShape::Gift, path, {.s = true});
        // Only an exact "Y" reads a substitute. It carries the gift's own number under another
        // prefix, so no other link between the two is needed.
        if (gift.block.substitute == "Y")
            gift.substitute =
                ReadBeneficiaryBlock(in, MoneyFields, NodeShape::Gift, "qyMS" + D + TwoDigits(i), {.s = true});
        data.money.push_back(std::move(gift));
    }
    const int specificCount =
        in.CutCount(in.ImportFieldCount("qyWILSPCount", "qySP" + D + "0000"), giftLimit, "Specific gifts" + where);
    for (int k = 1; k <= specificCount; ++k) {
        const std::string path = "qySP" + D + TwoDigits(k);
        SpecificGiftData gift;
        gift.category = in.ImportFieldText("qyWILDSPGftCat", path + "0000");
        gift.description = in.ImportFieldText("qyWILDSPGftDesc", path + "0000");
        gift.freeOfTax = in.ImportFieldText("qyWILDSPGftFoT", path + "0000");
        // shareLimit goes along because the shares are later laid out on the instances between
        // this gift and the next, and the writer does not check their number again.
        gift.block = ReadBeneficiaryBlock(in, SpecificFields, NodeShape::Gift, path, {.p = true}, shareLimit);
        if (gift.block.substitute == "Y")
            gift.substitute = ReadBeneficiaryBlock(in, SpecificFields, NodeShape::Gift, "qySS" + D + TwoDigits(k), {});
        data.specific.push_back(std::move(gift));
    }
    return data;
}

// Distribution 1 must be written first: it sets SchemeFlag, by which distributions 2 and 3 choose
// their answers. None of the codes here begins with an underscore, so SetImportedVariable ignores
// the instance 0.
void writeDistributionAnswers(OnlineImport& in, int d, const Distribution& data) {
    if (d == 1) {
        const std::string& scheme = data.scheme;
        // S, O and N become A, B and C in all four answers, and the flag is true for the first
        // two. An empty scheme clears the flag and writes no scheme answer; any other text touches
        // neither, so the flag keeps the value it had.
        if (scheme == "S" || scheme == "O" || scheme == "N") {
            const std::string letter = scheme == "S" ? "A" : scheme == "O" ? "B" : "C";
            for (const char* code : {"AND11", "AND12", "AND13", "AND14"}) in.SetImportedVariable(code, 0, letter);
            in.SchemeFlag = scheme != "N";
        } else if (scheme.empty()) {
            in.SchemeFlag = false;
        }
        // Here the lists that were read decide, not anyGifts.
        if (!data.money.empty() || !data.specific.empty()) in.SetImportedVariable("AND14B", 0, "A");
    } else if (data.anyGifts == "Y") {
        // With the flag set, distribution 2 gets the first pair of answers and distribution 3 the
        // second. Without it, distribution 2 gets the second pair and distribution 3 neither,
        // though its gifts are still stored by the two writers below.
        if (d == 2 && in.SchemeFlag) {
            in.SetImportedVariable("AND198", 0, "A");
            in.SetImportedVariable("AND2064", 0, "A");
        } else if (d == 2 || in.SchemeFlag) {
            in.SetImportedVariable("AND372", 0, "A");
            in.SetImportedVariable("NNNNNNN2", 0, "A");
        }
    }
}

void writeMoneyGifts(OnlineImport& in, int d, const Distribution& data) {
    if (data.money.empty()) return;
    // Written once for a list that is not empty. For distribution 2 the code is "S2NNNNN1",
    // exactly the eight characters that SetImportedVariable keeps.
    in.SetImportedVariable("S" + std::to_string(d) + "NNNNN1", 0, "A");
    for (std::size_t i = 0; i < data.money.size(); ++i) {
        const MoneyGiftData& gift = data.money[i];
        // With a step of 10 the third money gift of distribution 2 lands at 8400 + 2 * 10 = 8420.
        // The count limit in readDistribution is what keeps this below the next base.
        const int n = MoneyBases[static_cast<std::size_t>(d)] + static_cast<int>(i) * in.Step();
        // The first gift gets no _COUNT; each later one gets it at its own instance, ahead of its
        // other answers.
        if (i > 0) in.SetImportedVariable("_COUNT", n, "A");
        in.SetImportedVariable("_D66", n, gift.amount);
        in.SetImportedVariable("_D68", n, YesNo(gift.freeOfTax));
        WriteQualifyingAnswers(in, gift.block.qualifying, MoneyGift, n);
        WriteBeneficiaryAnswers(in, gift.block, MoneyGift, n);
        if (gift.block.substitute != "Y") continue;
        in.SetImportedVariable("_D79G", n, "A");
        if (i > 0) in.SetImportedVariable("_COUNT", n, "A");
        WriteQualifyingAnswers(in, gift.substitute.qualifying, MoneySubstitute, n);
        WriteBeneficiaryAnswers(in, gift.substitute, MoneySubstitute, n);
    }
}

// Works like writeMoneyGifts with one more level: a gift of kind "P" spreads its shares over the
// instances from n + 1 on, while the gift's own answers and its substitute stay at n.
void writeSpecificGifts(OnlineImport& in, int d, const Distribution& data) {
    if (data.specific.empty()) return;
    in.SetImportedVariable("S" + std::to_string(d) + "NNNNN2", 0, "A");
    for (std::size_t k = 0; k < data.specific.size(); ++k) {
        const SpecificGiftData& gift = data.specific[k];
        const int n = SpecificBases[static_cast<std::size_t>(d)] + static_cast<int>(k) * in.Step();
        if (k > 0) in.SetImportedVariable("_COUNT", n, "A");
        for (const Category& category : Categories)
            if (category.text == gift.category) in.SetImportedVariable("_D96M", n, category.letter);
        in.SetImportedVariable("_D96C", n, gift.description);
        in.SetImportedVariable("_D140A", n, YesNo(gift.freeOfTax));
        const bool shares = gift.block.kind == "P";
        if (!shares) {
            WriteQualifyingAnswers(in, gift.block.qualifying, SpecificGift, n);
            WriteBeneficiaryAnswers(in, gift.block, SpecificGift, n);
        } else {
            // WriteBeneficiaryAnswers is not called for the gift as a whole in this branch, so
            // these two answers are set by hand. They are the codes SpecificGift holds as kind and
            // classOrShares, and a change there has to be repeated here.
            in.SetImportedVariable("_D96", n, "B");
            in.SetImportedVariable("_D101A", n, "B");
            for (std::size_t s = 0; s < gift.block.shares.size(); ++s) {
                const BeneficiaryBlock& share = gift.block.shares[s];
                // The extra 1 keeps the gift's own instance free. With n = 4810 and a step of 10
                // the first share is at 4811 and the ninth at 4819, just before the next gift at
                // 4820.
                const int at = n + static_cast<int>(s) + 1;
                in.SetImportedVariable("_D786", at, share.percentage);
                WriteQualifyingAnswers(in, share.qualifying, SpecificShare, at);
                WriteBeneficiaryAnswers(in, share, SpecificShare, at);
            }
        }
        if (gift.block.substitute != "Y") continue;
        in.SetImportedVariable("_D141A", n, "A");
        // The substitute of a split gift is stored without its qualifying answers. Its beneficiary
        // answers are written once for the gift, not once for each share.
        if (!shares) WriteQualifyingAnswers(in, gift.substitute.qualifying, SpecificSubstitute, n);
        WriteBeneficiaryAnswers(in, gift.substitute, SpecificSubstitute, n);
    }
}

}  // namespace

// Reads all three distributions before storing any, so the notes of cut gift lists come ahead of
// those of replaced texts. The second loop must run upwards, because distribution 1 sets the flag
// the other two depend on.
void ImportGifts(OnlineImport& in) {
    // Four places let the distribution number serve as the index; place 0 stays empty.
    std::array<Distribution, 4> distributions;
    for (int d = 1; d <= 3; ++d) distributions[static_cast<std::size_t>(d)] = readDistribution(in, d);
    for (int d = 1; d <= 3; ++d) {
        const Distribution& data = distributions[static_cast<std::size_t>(d)];
        writeDistributionAnswers(in, d, data);
        writeMoneyGifts(in, d, data);
        writeSpecificGifts(in, d, data);
    }
}

}  // namespace torvaline
