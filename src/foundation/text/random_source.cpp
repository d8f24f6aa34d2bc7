// Random bytes from getrandom, else /dev/urandom, else the clock, and a number below a bound
// drawn again until it is unbiased.
#include "foundation/text/random_source.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <random>

namespace torvaline {

namespace {

bool fromGetrandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool fromUrandom(unsigned char* out, std::size_t size) {
    std::ifstream device("/dev/urandom", std::ios::binary);
    device.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(device.gcount()) == size;
}

}  // namespace

void RandomBytes(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    if (fromGetrandom(out, size) || fromUrandom(out, size)) return;
    // Neither source answered (a sandbox without getrandom and without /dev): the
    // high-resolution clock is all that is left. Nothing here is a secret key.
    std::seed_seq seed{
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())};
    std::mt19937 generator(seed);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(generator());
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Values at or above the largest multiple of bound are drawn again, so that every
    // result is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        std::uint32_t value = 0;
        RandomBytes(&value, sizeof value);
        if (value < limit) return value % bound;
    }
}

}  // namespace torvaline
