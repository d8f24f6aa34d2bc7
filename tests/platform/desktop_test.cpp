/*
 * Checks the order in which DefaultDestination looks for a printer: LPDEST, then PRINTER, then the
 * name passed in. ScopedVariable sets the environment for a block, so one case cannot leak into
 * the next.
 */
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace torvaline {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied, as setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the literals used here do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DefaultDestination, LpdestThenPrinterThenTheCupsDefault) {
    {
        ScopedVariable lpdest("LPDEST", "TorvalinePDF");
        ScopedVariable printer("PRINTER", "Other");
        EXPECT_EQ(DefaultDestination("FromCups"), "TorvalinePDF");
    }
    {
        ScopedVariable lpdest("LPDEST", nullptr);
        ScopedVariable printer("PRINTER", "Other");
        EXPECT_EQ(DefaultDestination("FromCups"), "Other");
    }
    {
        ScopedVariable lpdest("LPDEST", "");
        ScopedVariable printer("PRINTER", nullptr);
        EXPECT_EQ(DefaultDestination("FromCups"), "FromCups");
        EXPECT_EQ(DefaultDestination(""), "");
    }
}

}  // namespace
}  // namespace torvaline
