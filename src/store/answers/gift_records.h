// Gift records: the specific gifts of a will are a repeating group in a fixed block of
// instance numbers, 4800 to 5199, one item every `InstanceStep` (10 or 20) numbers, so 40
// or 20 places. Beside the items the knowledge base keeps one session value per place, the
// record values "-R00101" to "-R00120"; two further series ("-R101..", "-R201..") and the
// marker "-RRUN" are only cleared here.
//
// When the answer AND92A changes from "A" or "B" to "C" the first gift is removed and the
// later ones move down a place; when it changes back, every gift moves up a place to free
// the first again.
#pragma once

#include <string>

namespace torvaline {

class Engine;

class GiftRecords {
public:
    static constexpr int FirstInstance = 4800;
    static constexpr int LastInstance = 5199;
    static constexpr int RecordPlaces = 20;

    explicit GiftRecords(Engine& engine) : engine_(engine) {}

    // Empties every record value and the marker. Runs whenever another interview is opened
    // (after a load, at a new questionnaire), so it also forgets the remembered AND92A value:
    // a change is only ever judged against the open interview's own answer.
    void ClearGiftStores();
    // Keeps the gift places in step with AND92A (run after an answer to it is committed).
    // The first call after an interview is opened only remembers the answer. An insertion
    // when the highest place is taken is refused with a message and changes nothing.
    void UpdateGiftRecords();

    // The AND92A answer the last call saw; empty until a call has seen one.
    std::string RememberedAnswer;

private:
    std::string readAnswer();
    int step() const;
    [[nodiscard]] bool highestPlaceTaken() const;
    void removeFirstGift();
    void insertFirstPlace();
    void moveRecordValues(bool down);

    Engine& engine_;
};

// The record value name of a gift place (1 to 20) in a series (0, 1 or 2): "-R001" + "07".
std::string GiftRecordName(int series, int place);

}  // namespace torvaline
