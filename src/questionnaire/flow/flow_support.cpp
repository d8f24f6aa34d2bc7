// The store calls in the walk's forms, and labels and names padded to 8 characters.
#include "questionnaire/flow/flow_support.h"

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

std::string Pad8(std::string_view text) { return PadTo(text, 8); }

std::string WholeNumberText(long number) {
    std::string text = std::to_string(number);
    if (number >= 0) text.insert(text.begin(), ' ');
    return text;
}

std::string StoreCall(Engine& engine, std::string name, std::string op, std::string option) {
    return engine.store().AccessStore(name, op, option);
}

std::string StoreNameOfSlot(Engine& engine, const std::string& slotCode) {
    return StoreCall(engine, slotCode, "STORENAME", "");
}

std::string CellNameOfSlot(Engine& engine, const std::string& slotCode) {
    return StoreCall(engine, "STOREINFO", "", slotCode);
}

std::string LookAny(Engine& engine, const std::string& cellName) { return StoreCall(engine, cellName, "LOOK", "ANY"); }

bool IsLetterAnswer(std::string_view value) { return (value >= "A" && value <= "Z") || value == "-"; }

}  // namespace torvaline
