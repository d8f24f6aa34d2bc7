// A fresh engine with helpers for the answer store's tests: reads, writes, names with
// instances, and a question table whose route the test decides.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {

class StoreTest : public EngineTest {
protected:
    // Unless a test says otherwise, every answer is on the route: the question table asks
    // every slot of the store.
    void SetUp() override {
        EngineTest::SetUp();
        routeAllBut({});
    }

    AnswerStore& store() { return engine().store(); }

    std::string look(std::string name, std::string option = {}) {
        return store().Look(std::move(name), std::move(option));
    }
    std::string write(std::string name, std::string value) { return store().Write(std::move(name), std::move(value)); }
    std::string access(std::string name, std::string op, std::string option = {}) {
        return store().AccessStore(name, op, option);
    }

    // A code padded to 8 characters with the 2-character code of an instance.
    static std::string instanced(const std::string& code, int instance) {
        std::string name = code;
        name.resize(8, ' ');
        return name + EncodeNumber2(instance);
    }
    static std::string slotCode(int slot) { return *EncodeNumber3(slot); }
    int slotOf(const std::string& slotCodeText) const { return DecodeNumber3(slotCodeText); }

    // The question table asks the slots given, in order, and the current question follows
    // the last of them, so each is on the route.
    void askSlots(const std::vector<int>& slots) { AskSlots(engine(), slots); }
    // Every slot of the store is asked except those put off the route.
    void routeAllBut(std::set<int> offRoute) {
        std::vector<int> slots;
        for (int slot = 1; slot <= store().cells().StoreSize(); ++slot)
            if (!offRoute.contains(slot)) slots.push_back(slot);
        askSlots(slots);
    }
};

}  // namespace torvaline::testing
