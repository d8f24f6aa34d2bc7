// Random numbers from the system's random source (getrandom, else /dev/urandom), for the
// parts of identifiers and keys that must not be guessed from the clock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvaline {

// Fills `size` bytes at `buffer`.
void RandomBytes(void* buffer, std::size_t size);
// A number from 0 to bound - 1, every one equally likely; 0 when bound is 0.
std::uint32_t RandomBelow(std::uint32_t bound);

}  // namespace torvaline
