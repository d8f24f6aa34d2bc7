// The question table for the tests of the names that walk it: each question has its answer's
// slot, its variable code and its location (count id) in the instance grid. Every question
// before the current one is asked, the route ends at the last question, and the current
// question is the one after it.
#pragma once

#include <string>
#include <vector>

#include "engine/session.h"
#include "store/names_fixture.h"

namespace torvaline::testing {

class QuestionTableTest : public NamesTest {
protected:
    using Entry = Question;

    void table(const std::vector<Entry>& entries) {
        questions(entries);
        session().CurrentQuestion = session().RouteEnd + 1;
    }
    // Writes a value into a question's slot under its code and an instance.
    void give(int slot, const std::string& code, int instance, const std::string& value) {
        store().cells().SetCell(slot, PadTo(code, 8) + EncodeNumber2(instance));
        store().cells().SetValue(slot, value);
    }
};

}  // namespace torvaline::testing
