// A check that parts of a text stand in it in the order given.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace torvaline::testing {

// Each part is looked for from where the one before it was found; a missing part fails the
// test with the whole text shown, and the search goes on from where it stood.
template <class Parts>
void ExpectPartsInOrder(const std::string& text, const Parts& parts) {
    std::size_t at = 0;
    for (const auto& part : parts) {
        const std::size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << "\n---\n" << text;
        if (found != std::string::npos) at = found;
    }
}
inline void ExpectInOrder(const std::string& text, std::initializer_list<const char*> parts) {
    ExpectPartsInOrder(text, parts);
}
// The parts made at run time.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    ExpectPartsInOrder(text, parts);
}

}  // namespace torvaline::testing
