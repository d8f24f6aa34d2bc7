// The gift places of a will: the record values cleared, and moved with their items when a
// gift is removed or a first place inserted, by the group's instance step.
#include "store/answers/gift_records.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/parties/group_names.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

constexpr int recordSeries = 3;
constexpr std::string_view giftAnswer = "AND92A";
// The deletion request's mode: anything but "7" closes gaps by whole items.
constexpr std::string_view deletionMode = "237O";
// A counter code that the move up turns back into the group counter.
constexpr std::string_view countMarkerCode = "S1NNNNN2";
constexpr std::string_view groupCounterCode = "_COUNT  ";
constexpr int exclamationOk = 48;

bool isRemovalSide(const std::string& answer) { return answer == "A" || answer == "B"; }

}  // namespace

std::string GiftRecordName(int series, int place) {
    if (series < 0 || series > 9 || place < 0 || place > 99)
        return "-R" + Format(series, "0") + "01" + Format(place, "00");
    std::string name = "-R" + std::string(1, static_cast<char>('0' + series)) + "01";
    name += static_cast<char>('0' + place / 10);
    name += static_cast<char>('0' + place % 10);
    return name;
}

void GiftRecords::ClearGiftStores() {
    AnswerStore& store = engine_.store();
    // The record values are session values ("-" names), which the store's order hands to
    // the session table: they are emptied there directly. The marker takes the whole order,
    // so that the store is left as after any write.
    SessionValues& values = store.sessionValues();
    for (int series = 0; series < recordSeries; ++series)
        for (int place = RecordPlaces; place >= 1; --place)
            values.AccessSessionValue(GiftRecordName(series, place), "");
    store.Write("-RRUN", {});
    RememberedAnswer.clear();
}

void GiftRecords::UpdateGiftRecords() {
    if (RememberedAnswer.empty()) {
        RememberedAnswer = readAnswer();
        return;
    }
    const std::string answer = readAnswer();
    if (answer == RememberedAnswer) return;
    if (isRemovalSide(RememberedAnswer) && answer == "C") {
        removeFirstGift();
    } else if (RememberedAnswer == "C" && isRemovalSide(answer)) {
        // With the highest place taken there is nowhere for the last gift to go; the places
        // stay as the remembered answer left them, so a later change is judged from there.
        if (highestPlaceTaken()) {
            engine_.messages().ShowMessage("Gifts",
                                           "Every gift place is taken, so the first place cannot be made free "
                                           "for another gift.\r\nThe gifts are unchanged.",
                                           exclamationOk);
            return;
        }
        insertFirstPlace();
    } else {
        return;
    }
    RememberedAnswer = answer;
}

// AND92A counts wherever its question stands on the route.
std::string GiftRecords::readAnswer() {
    QuestionWalk walk(engine_);
    walk.moveTo(engine_.session().RouteEnd);
    return engine_.store().Look(std::string(giftAnswer));
}

int GiftRecords::step() const { return std::max(1, engine_.store().groups().InstanceStep()); }

bool GiftRecords::highestPlaceTaken() const {
    const StoreCells& cells = engine_.store().cells();
    const int highestPlace = LastInstance + 1 - step();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const int instance = cells.Instance(slot);
        if (!cells.IsFree(slot) && instance >= highestPlace && instance <= LastInstance) return true;
    }
    return false;
}

// The first item's cells are freed through the store's group deletion; every later item
// (each cell of it, whatever its place inside the item) moves down by one step.
void GiftRecords::removeFirstGift() {
    AnswerStore& store = engine_.store();
    const int itemStep = step();
    StoreGroups::Deletion& request = store.groups().DeletionRequest;
    request = {FirstInstance, FirstInstance + itemStep - 1, FirstInstance + itemStep - 1, std::string(deletionMode)};
    std::string name = "DELGIFT ";
    std::string op;
    std::string option;
    store.AccessStore(name, op, option);

    StoreCells& cells = store.cells();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const int instance = cells.Instance(slot);
        if (cells.IsFree(slot) || instance < FirstInstance + itemStep || instance > LastInstance) continue;
        cells.SetInstanceCode(slot, EncodeNumber2(instance - itemStep));
    }
    moveRecordValues(true);
}

void GiftRecords::insertFirstPlace() {
    const int itemStep = step();
    StoreCells& cells = engine_.store().cells();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        if (cells.IsFree(slot)) continue;
        const int instance = cells.Instance(slot);
        if (instance >= FirstInstance && instance <= LastInstance - itemStep)
            cells.SetInstanceCode(slot, EncodeNumber2(instance + itemStep));
        if (cells.Cell(slot).starts_with(countMarkerCode)) cells.SetCode(slot, groupCounterCode);
    }
    moveRecordValues(false);
}

// The record values follow the items one place (two with step 20, whose places the 20
// values were laid out for). Down: place 20 keeps its value; up: place 1 is emptied.
void GiftRecords::moveRecordValues(bool down) {
    AnswerStore& store = engine_.store();
    const int passes = step() >= 20 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (down) {
            for (int place = 1; place < RecordPlaces; ++place)
                store.Write(GiftRecordName(0, place), store.Look(GiftRecordName(0, place + 1)));
        } else {
            for (int place = RecordPlaces; place >= 2; --place)
                store.Write(GiftRecordName(0, place), store.Look(GiftRecordName(0, place - 1)));
            store.Write(GiftRecordName(0, 1), {});
        }
    }
}

}  // namespace torvaline
