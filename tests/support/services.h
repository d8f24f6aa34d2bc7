// The servers that scripts/services.sh starts for the tests, found through the environment
// it writes (build/services/env, sourced before ctest).
//
// A test that needs a server begins with TORVALINE_NEED_SERVICE("NAME"), NAME being the
// variable that holds its address. Run by hand without it, the test is skipped and says
// why; under CI (CI=true) or with TORVALINE_REQUIRE_SERVICES=1 a missing server fails the
// test instead, so a CI run can never pass without its servers.
//
// The variables:
//   TORVALINE_PG_DSN, TORVALINE_PG_HOST, TORVALINE_PG_PORT, TORVALINE_PG_USER,
//   TORVALINE_PG_PASSWORD, TORVALINE_PG_DATABASE, ODBCSYSINI, ODBCINI   PostgreSQL and its DSN
//   TORVALINE_REDIS_HOST, TORVALINE_REDIS_PORT                         Redis
//   CUPS_SERVER, TORVALINE_PDF_QUEUE, TORVALINE_TRAYS_QUEUE,
//   TORVALINE_PRINT_OUT (the folder where printed jobs land as PDF)    cupsd
//   TORVALINE_SMTP_HOST, TORVALINE_SMTP_PORT, TORVALINE_SMTP_SPOOL     the SMTP sink
//   TORVALINE_CHROMIUM                                                 headless Chromium
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace torvaline::testing {

// The variable's value, or "" when it is not set.
inline std::string ServiceValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// True when a missing server must fail a test rather than skip it.
inline bool ServicesRequired() {
    return ServiceValue("CI") == "true" || ServiceValue("TORVALINE_REQUIRE_SERVICES") == "1";
}

}  // namespace torvaline::testing

#define TORVALINE_NEED_SERVICE(name)                                                                         \
    do {                                                                                                     \
        if (::torvaline::testing::ServiceValue(name).empty()) {                                              \
            if (::torvaline::testing::ServicesRequired())                                                    \
                FAIL() << "the server named by " << (name) << " is not running (scripts/services.sh start)"; \
            GTEST_SKIP() << (name) << " is not set: scripts/services.sh has not started it";                 \
        }                                                                                                    \
    } while (false)
