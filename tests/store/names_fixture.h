// Helpers for the computed names' tests: the resolvers, the holders of the subsystems they
// read, a chosen edition, and a question table of a few questions that the test lays out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/kb/activity_list.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "store/computed/computed_names.h"
#include "store/computed/store_routines.h"
#include "store/files/interview_file.h"
#include "store/store_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

class NamesTest : public StoreTest {
protected:
    ComputedNames& names() { return store().computedNames(); }
    StoreRoutines& routines() { return names().routines(); }
    Session& session() { return engine().session(); }

    void edition(const std::string& code, const std::string& product = "wq") {
        session().CompanyCode = code;
        session().ProductCode = product;
    }
    void at(int year, int month, int day, int hour = 9, int minute = 0, int second = 0) {
        clock().set({year, month, day, hour, minute, second, 0});
    }

    // The first resolver alone: the value when it handles the name, nothing when it declines.
    std::optional<std::string> resolve(std::string name, std::string op = "LOOK") {
        std::string option;
        if (names().ResolveSystemVariable(name, op, option) == 0) return std::nullopt;
        return names().ResolvedValue;
    }
    std::optional<std::string> resolveExtra(std::string name, std::string op = "LOOK", std::string option = {}) {
        if (names().ResolveExtraVariable(name, op, option) == 0) return std::nullopt;
        return names().ResolvedValue;
    }

    // A question of the table: its answer's slot, its variable code and its location.
    struct Question {
        int slot;
        std::string code;
        int location = 0;
    };
    // Lays out the table of questions to ask (mode 7's field holding the location given),
    // and the route ends at the last.
    void questions(std::vector<Question> table) {
        AccessQuestionTable(engine(), 100, "");
        for (std::size_t k = 0; k < table.size(); ++k)
            SetMid(engine().flow().QuestionEntries, static_cast<int>(k) * QuestionFlow::EntryWidth + 1,
                   slotCode(table[k].slot) + PadTo(table[k].code, 8) + EncodeNumber2(table[k].location) + "?");
        session().QuestionCount = static_cast<int>(table.size());
        session().RouteEnd = static_cast<int>(table.size());
    }
    static std::string PadTo(const std::string& text, std::size_t width) {
        std::string padded = text.substr(0, width);
        padded.resize(width, ' ');
        return padded;
    }
    // Writes a value straight into a slot, as a question's answer is kept.
    void answer(int slot, const std::string& code, const std::string& value) {
        store().cells().SetCell(slot, PadTo(code, 10));
        store().cells().SetValue(slot, value);
    }
};

}  // namespace torvaline::testing
