// The record library as the tests stand it in: the request is kept in the file named by
// TORVALINE_ATL_REQUEST and the buffer is answered with the text of TORVALINE_ATL_REPLY.
#include <cstdlib>
#include <cstring>
#include <fstream>

extern "C" int AtlSU(char* buffer) {
    if (const char* path = std::getenv("TORVALINE_ATL_REQUEST"))
        std::ofstream(path, std::ios::binary).write(buffer, 4096);
    const char* reply = std::getenv("TORVALINE_ATL_REPLY");
    const std::size_t size = reply ? std::strlen(reply) : 0;
    std::memset(buffer, ' ', 4096);
    std::memcpy(buffer, reply ? reply : "", size < 4096 ? size : 4096);
    return 0;
}
