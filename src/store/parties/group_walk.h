// The walk over the table of questions to ask that the store's reserved and computed names
// share: the current question moved for the length of a walk (or of a read made at the end
// of the route) and put back on every way out, and what the table says of each question
// (its answer variable, slot, cell and location).
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct Session;

class QuestionWalk {
public:
    explicit QuestionWalk(Engine& engine);
    ~QuestionWalk();
    QuestionWalk(const QuestionWalk&) = delete;
    QuestionWalk& operator=(const QuestionWalk&) = delete;

    // The current question when the walk began.
    int start() const { return start_; }
    void moveTo(int question);

    // Of question `question` (the walk moves there to ask): its answer variable (8
    // characters), its 3-character slot code, the 10 characters of its answer cell ("" when
    // the slot is free or outside the store), and its location number.
    std::string variableOf(int question);
    std::string slotCodeOf(int question);
    std::string cellOf(int question);
    int locationOf(int question);

private:
    Engine& engine_;
    Session& session_;
    int start_;
};

// Whether a slot (a 3-character slot code) belongs to a question asked before the current one.
[[nodiscard]] bool SlotOnRoute(Engine& engine, const std::string& slotCode);
// The number of the question holding a slot, 0 when none does.
int QuestionOfSlot(Engine& engine, const std::string& slotCode);
// The 3-character code of a slot.
std::string SlotCode(int slot);

}  // namespace torvaline
