// The walk of the instance grid that the document build drives through the section, item,
// layer and part names, the ordinals of the items that question texts number, and the share
// totals of a group.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_paging.h"
#include "store/cells/answer_store.h"
#include "store/cells/person_codes.h"
#include "store/cells/store_support.h"
#include "store/cells/store_value_format.h"
#include "store/parties/group_names.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

// The edition whose "ep" groups of the first client stay in their block.
constexpr CodeList fixedEstateGroupEditions = "a3";
// The edition whose layers move on at SECTION2 rather than SECTION1 or SECTIONA.
constexpr CodeList sectionTwoLayerEditions = "g4";
// The edition whose "pa" layers also move on at SECTIONF.
constexpr CodeList sectionFLayerEditions = "a9";

constexpr CodeList twentyStepEditions = "b4 a9 a6 c3 b8 c6 a8 d1 d3 b7 c1 c7 b9 c8 d4 a5 d9 f4 d5";
constexpr int firstGroupBlock = 7200;
constexpr int usualBlock = 4000;
constexpr int secondLayer = 28000;
constexpr int secondLayerB2A7 = 28800;
// Editions whose second layer starts at `secondLayerB2A7`.
constexpr CodeList laterSecondLayerEditions = "b2 a7";
constexpr CodeList fixedEstateGroupProducts = "ep";
constexpr int lastLayerBlockStart = 21600;
constexpr int secondLayerBase = 32000;
constexpr double impossibleShareTotal = 9999;

int roundedDown(int value, int unit) { return unit <= 0 ? value : value / unit * unit; }

// Numbers given as digits have neither sign nor leading blank.
std::string digits(double value) { return CStr(std::fabs(value)); }

// The share totals: the code summed, the grid unit of the group, and what is reported (0 the
// share left over, 1 the total with unanswered shares counting as all of it, 2 the total).
struct ShareTotalName {
    std::string_view name;
    std::string_view code;
    bool itemUnit;  // InstanceStep; else a whole section
    int mode;
};
constexpr std::array<ShareTotalName, 8> shareTotalNames = {{
    {"_SPTO1", "_D786", true, 0},
    {"_SPTG1", "_D786", true, 1},
    {"_SPTGX", "_D786", true, 1},
    {"SPTGCHK", "_D786", true, 2},
    {"_PTO1", "_D286", false, 0},
    {"_PTG1", "_D286", false, 1},
    {"_PTGX", "_D286", false, 1},
    {"PTGCHK", "_D286", false, 2},
}};

// A share written as a fraction ("1/3", or "2 1/2" with its whole part): its number, or
// nothing when the denominator is not above 0.
std::optional<double> fractionShare(const std::string& text) {
    const int slash = InStr(text, "/");
    const int blank = InStr(text, " ");
    double whole = 0;
    std::string numerator = Left(text, slash - 1);
    if (blank > 0 && blank < slash) {
        whole = Val(Left(text, blank - 1));
        numerator = Mid(text, blank + 1, slash - blank - 1);
    }
    const double denominator = Val(Mid(text, slash + 1));
    if (denominator <= 0) return std::nullopt;
    return whole + Val(numerator) / denominator;
}

}  // namespace

int InstanceStepForEdition(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, twentyStepEditions) ? 20 : 10;
}

std::string ItemOrdinalText(int item) {
    if (item >= 1 && item <= 20) return Trim(GetOrdinalsText().substr(static_cast<std::size_t>(item - 1) * 4, 4));
    static constexpr std::array<std::string_view, 4> endings = {"th", "st", "nd", "rd"};
    const int last = item % 10;
    return CStr(item) + std::string(last >= 1 && last <= 3 ? endings[static_cast<std::size_t>(last)] : endings[0]);
}

int StoreGroups::BlockStart(int instance) const { return roundedDown(instance, BufferLimit()); }

int StoreGroups::InstanceStep() const { return engine_.session().InstanceStep; }
int StoreGroups::BufferLimit() const { return engine_.page().BufferLimit; }

int StoreGroups::largestSectionOffset(bool leaveOutAnswerVariables) const {
    QuestionWalk walk(engine_);
    int largest = 0;
    for (int question = 1; question <= engine_.session().RouteEnd; ++question) {
        if (leaveOutAnswerVariables && walk.variableOf(question).starts_with("A")) continue;
        const int location = walk.locationOf(question);
        if (location >= SectionFirst && location <= SectionLast) largest = std::max(largest, location % SectionSize);
    }
    return largest;
}

std::string StoreGroups::MoveToSection(const std::string& name) {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    ApplySectionSpanOverrides(engine_, SpanOverrides::QuestionRebuild);
    if (!IsDocumentBuilding(engine_)) return {};

    // A section name after "LAYER1" starts the next block: the first section of each
    // layer's groups repeats the walk one block further on.
    const std::string section = Left(name, 8);
    const bool servesSecondClient = engine_.store().PersonView == 2;
    if (!(CodeIsOneOf(edition, fixedEstateGroupEditions) &&
          CodeIsOneOf(session.ProductCode, fixedEstateGroupProducts) && !servesSecondClient)) {
        if (GroupInstance == secondLayerB2A7 && LayerMark) GroupInstance = lastLayerBlockStart;
        const bool movesOn = CodeIsOneOf(edition, sectionTwoLayerEditions)
                                 ? section == "SECTION2"
                                 : section == "SECTION1" || section == "SECTIONA" ||
                                       (CodeIsOneOf(edition, sectionFLayerEditions) &&
                                        CodeIsOneOf(session.ProductCode, AttorneyProducts) && section == "SECTIONF");
        if (movesOn && LayerMark) {
            GroupInstance = BlockStart(GroupInstance) + BufferLimit();
            LayerMark = false;
        }
    }

    GroupInstance = BlockStart(GroupInstance) + SectionSize * CharacterToNumber(Mid(name, 8, 1));
    SectionFirst = roundedDown(GroupInstance, SectionSize);
    SectionLast = SectionFirst + SectionSize - 1;
    const bool leaveOut = CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts) && IsFirstGroupEdition(session);
    WalkLimit = SectionItemCount = largestSectionOffset(leaveOut) / std::max(InstanceStep(), 1);
    ItemCounter = 0;
    return digits(SectionItemCount);
}

std::string StoreGroups::SetSectionSize() {
    const int keptFirst = SectionFirst;
    const int keptLast = SectionLast;
    SectionFirst = roundedDown(GroupInstance, SectionSize);
    SectionLast = SectionFirst + SectionSize - 1;
    SectionItemCount = largestSectionOffset(false) / std::max(InstanceStep(), 1);
    SectionFirst = keptFirst;
    SectionLast = keptLast;
    return {};
}

std::string StoreGroups::MoveToLayer(int layer) {
    if (!IsDocumentBuilding(engine_)) return {};
    if (layer == 1) {
        GroupInstance = 0;
        LayerMark = true;
        return {};
    }
    const std::string& edition = engine_.session().CompanyCode;
    GroupInstance = CodeIsOneOf(edition, laterSecondLayerEditions) ? secondLayerB2A7 : secondLayer;
    return {};
}

// The paragraphs of a group read "COUNT" once per item and get "0" after the last, and
// go on getting "0" until the next section name.
std::string StoreGroups::NextItem() {
    ++ItemCounter;
    PartCounter = 0;
    GroupInstance = roundedDown(GroupInstance, SectionSize) + InstanceStep() * (ItemCounter - 1);
    if (ItemCounter > WalkLimit) {
        ItemCounter = 0;
        WalkLimit = 0;
    }
    return digits(ItemCounter);
}

std::string StoreGroups::ItemOrdinal(bool subItem) {
    QuestionWalk walk(engine_);
    const int offset = QuestionTableParagraphOffset(engine_);
    int question = walk.start();
    if (offset != 0 && (!subItem || question > 1)) question -= 1;
    const int location = walk.locationOf(question);
    const int step = std::max(InstanceStep(), 1);
    int item = subItem ? location % step : 1 + (location % SectionSize) / step;
    if (item < 1) item = 1;
    const std::string ordinal = ItemOrdinalText(item);
    return subItem ? ordinal : TranslateQuestionPhrase(engine_, ordinal);
}

std::string StoreGroups::BlockPosition() {
    const int block = BlockStart(GroupInstance);
    if (GroupInstance > secondLayer) return digits(block - secondLayerBase);
    return digits(block - (IsFirstGroupEdition(engine_.session()) ? firstGroupBlock : usualBlock));
}

std::string StoreGroups::DocumentPart() {
    const DocumentView& services = engine_.documentView();
    if (services.ImagesPerPart <= 0) return {};  // no parts to count in
    const int part = services.DocumentImageNumber / services.ImagesPerPart + 1;
    GroupInstance = roundedDown(GroupInstance, SectionSize) + (part - 1) * InstanceStep();
    return Str(part);
}

// The shares of the group the question before the current one belongs to. The share left
// over keeps its sign: shares of 70 and 50 leave -20.
std::string StoreGroups::ShareTotal(const std::string& key) {
    const auto found = std::find_if(shareTotalNames.begin(), shareTotalNames.end(),
                                    [&](const ShareTotalName& row) { return row.name == key; });
    if (found == shareTotalNames.end()) return {};
    const ShareTotalName& row = *found;
    std::string code = PadTo(row.code, 8);
    if (engine_.store().PersonView == 2) code = SecondPersonCode(code);
    const int unit = row.itemUnit ? std::max(InstanceStep(), 1) : SectionSize;
    const bool routeOneLess = key != "_SPTGX" && key != "_PTGX";

    QuestionWalk walk(engine_);
    const int low = roundedDown(walk.locationOf(walk.start() - 1), unit);
    const int high = low + unit;
    const StoreCells& cells = engine_.store().cells();
    double total = 0;
    bool unanswered = false;
    for (int at = cells.Find(code); at > 0; at = cells.Find(code, at + StoreCells::CellWidth)) {
        walk.moveTo(walk.start());
        const int slot = StoreCells::SlotOfPosition(at);
        const std::string slotCode = SlotCode(slot);
        const int question = QuestionOfSlot(engine_, slotCode);
        if (question == 0) continue;  // a cell no question holds belongs to no group
        walk.moveTo(walk.start());
        const int location = DecodeNumber2(AccessQuestionTable(engine_, 9, EncodeNumber2(question)));
        if (location < low || location > high) continue;
        std::string value = cells.Value(slot);
        if (AccessQuestionTable(engine_, 11, slotCode) == "0") value.clear();
        if (row.mode != 2) {
            walk.moveTo(routeOneLess ? walk.start() - 1 : walk.start());
            if (!SlotOnRoute(engine_, slotCode)) value.clear();
        }
        if (InStr(value, "?.") > 0) unanswered = true;
        const std::string text = Mid(value, 3);
        if (InStr(value, "/") > 0) {
            const std::optional<double> share = fractionShare(text);
            if (!share) {
                total = impossibleShareTotal;  // the knowledge base's checks look for this total
                break;
            }
            total += *share;
        } else {
            total += Val(text);
        }
    }
    if (total != impossibleShareTotal) {
        total = Val(Left(CStr(std::fabs(total)), 9));
        if (total >= 99.99 && total <= 100.01) total = 100;
        if (row.mode == 1 && unanswered) total = 100;
    }
    if (row.mode != 0) return digits(total);
    const std::string left = CStr(100 - total);
    return row.itemUnit ? left : FormatNumberText(left, "##0.######");
}

}  // namespace torvaline
