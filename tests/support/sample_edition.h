// An engine on the sample edition "zz" with its will product current in a corporate
// installation: the edition's report made and the product's tables read.
#pragma once

#include <gtest/gtest.h>

#include "app/edition_report.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

class SampleEditionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        engine().session().ProductCode = "wq";
        engine().sessions().CorporateMode = true;
        engine().kbTables().InitProductTables();
    }
};

}  // namespace torvaline::testing
