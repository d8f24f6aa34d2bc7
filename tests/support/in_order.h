// A check that parts of a text stand in it in the order given.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace torvaline::testing {

// Each part is looked for from where the one before it was found; a missing part fails the
// test with the whole text shown, and the search goes on from where it stood.
inline void ExpectInOrder(const std::string& text, std::initializer_list<const char*> parts) {
    std::size_t at = 0;
    for (const char* part : parts) {
        const std::size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << "\n---\n" << text;
        if (found != std::string::npos) at = found;
    }
}

}  // namespace torvaline::testing
