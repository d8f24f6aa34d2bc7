// The hiredis calls of the Redis form of the message-queue layer (redis_message_queue.cpp),
// answered here: libhiredis is loaded when the first queue connection is made instead of at
// every program's start, as only the processes that share queues over Redis reach it. The
// definitions are hidden, so they serve the engine alone and a program that links hiredis
// itself keeps its own calls. Without the library no connection is made: the connect call
// gives no context, as hiredis does when it cannot allocate one.
#include <hiredis/hiredis.h>

#include <cstdarg>

#include "platform/loaded_library.h"

namespace {

struct HiredisLibrary {
    decltype(&::redisConnectWithTimeout) connectWithTimeout = nullptr;
    decltype(&::redisFree) free = nullptr;
    decltype(&::freeReplyObject) freeReply = nullptr;
    decltype(&::redisvCommand) command = nullptr;
    decltype(&::redisvAppendCommand) appendCommand = nullptr;
    decltype(&::redisAppendCommandArgv) appendCommandArgv = nullptr;
    decltype(&::redisBufferWrite) bufferWrite = nullptr;
    decltype(&::redisGetReply) getReply = nullptr;
    decltype(&::redisSetTimeout) setTimeout = nullptr;
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const HiredisLibrary& hiredis() {
    static const HiredisLibrary library = [] {
        HiredisLibrary made;
        torvaline::LoadedLibrary loaded("libhiredis.so.0.14", false);
        loaded.take(made.connectWithTimeout, "redisConnectWithTimeout");
        loaded.take(made.free, "redisFree");
        loaded.take(made.freeReply, "freeReplyObject");
        loaded.take(made.command, "redisvCommand");
        loaded.take(made.appendCommand, "redisvAppendCommand");
        loaded.take(made.appendCommandArgv, "redisAppendCommandArgv");
        loaded.take(made.bufferWrite, "redisBufferWrite");
        loaded.take(made.getReply, "redisGetReply");
        loaded.take(made.setTimeout, "redisSetTimeout");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

redisContext* redisConnectWithTimeout(const char* ip, int port, const struct timeval tv) {
    return hiredis().loaded ? hiredis().connectWithTimeout(ip, port, tv) : nullptr;
}

// Contexts and replies exist only when the library loaded.
void redisFree(redisContext* c) {
    if (c) hiredis().free(c);
}

void freeReplyObject(void* reply) {
    if (reply) hiredis().freeReply(reply);
}

void* redisCommand(redisContext* c, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    void* reply = hiredis().command(c, format, arguments);
    va_end(arguments);
    return reply;
}

int redisAppendCommand(redisContext* c, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = hiredis().appendCommand(c, format, arguments);
    va_end(arguments);
    return result;
}

int redisAppendCommandArgv(redisContext* c, int argc, const char** argv, const size_t* argvlen) {
    return hiredis().appendCommandArgv(c, argc, argv, argvlen);
}

int redisBufferWrite(redisContext* c, int* done) { return hiredis().bufferWrite(c, done); }

int redisGetReply(redisContext* c, void** reply) { return hiredis().getReply(c, reply); }

int redisSetTimeout(redisContext* c, const struct timeval tv) { return hiredis().setTimeout(c, tv); }

}  // extern "C"
#pragma GCC visibility pop
