// A hash for maps keyed by text that are looked up by a view of the key, so that a look-up
// makes no text of its own: std::unordered_map<std::string, T, TextKeyHash, std::equal_to<>>.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace torvaline {

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

}  // namespace torvaline
