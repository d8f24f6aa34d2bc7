// SwapPartyAnswers: the waiting first client's answers exchanged value for value with the
// second's, letters turned round and variant answers renamed in their order.
#include "store/parties/party_swap.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "store/answers/previous_responses.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// The edition that swaps the parties' answers.
constexpr CodeList partySwapEditions = "a9";

// The two clients' own answers, exchanged value for value.
constexpr std::array<std::array<std::string_view, 2>, 4> clientPairs = {
    {{"GNAMES", "GNAMES2"}, {"SURNAME", "SURNAME2"}, {"PARTYID", "SPOUSEID"}, {"DOB1", "DOB2"}}};

// Variant answers renamed when a flag is set, in this order: the first cell of `from` takes
// the code `to`, and the first cell of `replaced` takes `from` (so a row whose `to` is its
// `replaced` exchanges two codes).
struct FlagRename {
    std::string_view flag;
    std::string_view from;
    std::string_view to;
    std::string_view replaced;
};
constexpr std::array<FlagRename, 7> flagRenames = {{
    {"-hIN24A", "ANSIN24A", "ANSIN24", ""},
    {"-hIN24", "ANSIN24", "ANSIN24A", ""},
    {"-hIN26A", "ANSIN14", "IN27A", "IN26A"},
    {"-hIN27A", "ANSIN14", "IN26A", "IN27A"},
    {"-hIN28A", "ANSIN14", "IN28A", "IN28A"},
    {"-hIN27X", "ANSIN15A", "ANSIN27X", "ANSIN27X"},
    {"-hIN26X", "ANSIN15A", "ANSIN26X", "ANSIN26X"},
}};

// Renamed one way when the flag is set, the other way when it is not.
struct EitherWayRename {
    std::string_view flag;
    std::string_view first;
    std::string_view second;
};
constexpr std::array<EitherWayRename, 3> eitherWayRenames = {
    {{"-hAND11", "AND11", "AND12"}, {"-hAND195", "AND195", "AND201"}, {"-hND2063", "AND2063", "AND2064"}}};

// Repeating groups whose letter "A" stands for the client and the partner letter for the
// partner, by their block of instances (walked in steps of 10 whatever the edition's item
// step). In block 10800 the two variants of "_AQ475" also change names.
struct GroupLetter {
    std::string_view code;
    std::string_view partnerLetter;
};
struct GroupBlock {
    int first;
    int last;
    std::array<GroupLetter, 3> groups;
    bool renamesAq475 = false;
};
constexpr int blockStep = 10;
constexpr std::array<GroupBlock, 13> groupBlocks = {{
    {9600, 9990, {{{"_AQ425", "H"}, {"_AQ2", "B"}}}},
    {10000, 10390, {{{"_AQ1", "C"}, {"_AQ2", "B"}}}},
    {10400, 10590, {{{"_AQ1", "C"}, {"_AQ2", "B"}}}},
    {10800, 10990, {{{"_AQ2", "B"}}}, true},
    {11200, 11390, {{{"_AQ1", "C"}}}},
    {11600, 11790, {{{"_AQ1", "C"}}}},
    {12000, 12390, {{{"_AQ1", "C"}}}},
    {12400, 12790, {{{"_AQ1", "C"}}}},
    {12800, 13190, {{{"_AQ1", "C"}}}},
    {13200, 13590, {{{"_AQ1", "C"}}}},
    {13600, 13990, {{{"_AQ4303", "B"}, {"_AQ4306", "B"}, {"_AQ4308A", "B"}}}},
    {14000, 14390, {{{"_AQ802C", "B"}}}},
    {14400, 14790, {{{"_AQ1", "C"}}}},
}};

bool flagSet(Engine& engine, std::string_view flag) { return !engine.store().Look(std::string(flag)).empty(); }

std::string groupCell(std::string_view code, int instance) { return PadTo(code, 8) + EncodeNumber2(instance); }

std::string earlierValue(Engine& engine, std::string name) { return GetPreviousResponse(engine, name, {}, 0); }

void exchangeLetter(Engine& engine, const GroupLetter& group, int instance) {
    const std::string cell = groupCell(group.code, instance);
    const std::string value = earlierValue(engine, cell);
    const std::string partner(group.partnerLetter);
    SessionValues& values = engine.store().sessionValues();
    if (value == "A")
        values.SetPreviousResponse(cell, partner);
    else if (value == partner)
        values.SetPreviousResponse(cell, "A");
}

void renameAq475(Engine& engine, int instance) {
    const std::string given = groupCell("_AQ475B", instance);
    const std::string other = groupCell("_AQ475A", instance);
    SessionValues& values = engine.store().sessionValues();
    if (!earlierValue(engine, given).empty())
        values.RenamePreviousResponse(given, other);
    else
        values.RenamePreviousResponse(other, given);
}

}  // namespace

void SwapPartyAnswers(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, partySwapEditions)) return;
    SwapPreviousResponseValues(engine, "ANSIN11", "SET");
    for (const auto& [first, second] : clientPairs)
        SwapPreviousResponseValues(engine, std::string(first), std::string(second));

    for (const FlagRename& rename : flagRenames) {
        if (!flagSet(engine, rename.flag)) continue;
        ReassignPreviousResponseCodes(engine, std::string(rename.from), std::string(rename.to),
                                      std::string(rename.replaced));
    }
    SessionValues& values = engine.store().sessionValues();
    for (const EitherWayRename& rename : eitherWayRenames) {
        const bool set = flagSet(engine, rename.flag);
        values.RenamePreviousResponse(std::string(set ? rename.first : rename.second),
                                      std::string(set ? rename.second : rename.first));
    }

    for (const GroupBlock& block : groupBlocks) {
        for (int instance = block.first; instance <= block.last; instance += blockStep) {
            for (const GroupLetter& group : block.groups)
                if (!group.code.empty()) exchangeLetter(engine, group, instance);
            if (block.renamesAq475) renameAq475(engine, instance);
        }
    }
}

}  // namespace torvaline
