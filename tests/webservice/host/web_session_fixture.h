// A browser session of the sample edition on its first question page, for the tests of the
// dispatcher's commands; a test may run it on the sample rebuilt with a few changes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/kb/kb_file.h"
#include "support/sample_rebuild.h"
#include "webservice/host/console/service_launch.h"
#include "webservice/host/host_fixture.h"

namespace torvaline::testing {

// A browser session of the sample on its first question page; `show` sends a request of
// the session and gives its page.
class WebSessionTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!sampleChanges_.empty()) rebuildSample();
        std::string error;
        ASSERT_TRUE(ApplyServiceLaunch(engine(), {"zz", "wq", "uvra", ""}, error)) << error;
        start();
        id_ = newSession();
        show("CL");
    }
    std::string show(const std::string& command, const std::string& text = {}) {
        post(id_, command, text);
        dispatch();
        return reply(id_);
    }
    // The page check that opens the posted answers of the current page.
    std::string quest() { return "|Quest=" + std::to_string(engine().service().WebItemCount) + "|"; }
    std::string id_;
    // Text replacements in the sample's question source (zz.qst) that a test's constructor
    // asks for; the session then runs on the sample built with them.
    std::vector<std::pair<std::string, std::string>> sampleChanges_;

private:
    void rebuildSample() {
        RebuildSampleData(engine(), home(), [&](const std::string& file, std::string& text) {
            if (file != "zz.qst") return;
            for (const auto& [from, to] : sampleChanges_) {
                const auto at = text.find(from);
                ASSERT_NE(at, std::string::npos) << from;
                text.replace(at, from.size(), to);
            }
        });
    }
};

}  // namespace torvaline::testing
