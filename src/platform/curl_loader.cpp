// The libcurl calls the engine makes (mail, the address finder's web service, transfers,
// SOAP), answered here: libcurl and the libraries under it (LDAP, SASL, SSH, HTTP/2, ...)
// are loaded on the first call instead of at every program's start, as most runs send
// nothing over the network. The definitions are hidden, so they serve the engine alone and
// a program that links libcurl itself keeps its own calls. Without the library a transfer
// fails as libcurl's would: no handle, or CURLE_FAILED_INIT.
#include <curl/curl.h>

#include <cstdarg>

#include "platform/loaded_library.h"

namespace {

struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_escape) easyEscape = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_mime_init) mimeInit = nullptr;
    decltype(&::curl_mime_free) mimeFree = nullptr;
    decltype(&::curl_mime_addpart) mimeAddpart = nullptr;
    decltype(&::curl_mime_data) mimeData = nullptr;
    decltype(&::curl_mime_filedata) mimeFiledata = nullptr;
    decltype(&::curl_mime_type) mimeType = nullptr;
    decltype(&::curl_mime_encoder) mimeEncoder = nullptr;
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const CurlLibrary& curl() {
    static const CurlLibrary library = [] {
        CurlLibrary made;
        torvaline::LoadedLibrary loaded("libcurl.so.4");
        loaded.take(made.easyInit, "curl_easy_init");
        loaded.take(made.easyCleanup, "curl_easy_cleanup");
        loaded.take(made.easySetopt, "curl_easy_setopt");
        loaded.take(made.easyPerform, "curl_easy_perform");
        loaded.take(made.easyGetinfo, "curl_easy_getinfo");
        loaded.take(made.easyStrerror, "curl_easy_strerror");
        loaded.take(made.easyEscape, "curl_easy_escape");
        loaded.take(made.free, "curl_free");
        loaded.take(made.slistAppend, "curl_slist_append");
        loaded.take(made.slistFreeAll, "curl_slist_free_all");
        loaded.take(made.mimeInit, "curl_mime_init");
        loaded.take(made.mimeFree, "curl_mime_free");
        loaded.take(made.mimeAddpart, "curl_mime_addpart");
        loaded.take(made.mimeData, "curl_mime_data");
        loaded.take(made.mimeFiledata, "curl_mime_filedata");
        loaded.take(made.mimeType, "curl_mime_type");
        loaded.take(made.mimeEncoder, "curl_mime_encoder");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

}  // namespace

#pragma GCC visibility push(hidden)
// curl.h fixes the type of the named argument before the options' "..." (an enum, promoted to
// int when passed); the arguments after it are found where va_start looks on every target.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" {

CURL* curl_easy_init() { return curl().loaded ? curl().easyInit() : nullptr; }

void curl_easy_cleanup(CURL* handle) {
    if (curl().loaded) curl().easyCleanup(handle);
}

// An option's one argument is read by the option's type, as libcurl itself reads it.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = curl().easySetopt(handle, option, va_arg(arguments, long));
    } else if (option < CURLOPTTYPE_OFF_T) {
        // Object, string, list and function pointers alike.
        result = curl().easySetopt(handle, option, va_arg(arguments, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = curl().easySetopt(handle, option, va_arg(arguments, curl_off_t));
    } else {
        result = curl().easySetopt(handle, option, va_arg(arguments, void*));
    }
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) { return curl().loaded ? curl().easyPerform(handle) : CURLE_FAILED_INIT; }

CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl().easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().loaded ? curl().easyStrerror(code) : "libcurl could not be loaded";
}

char* curl_easy_escape(CURL* handle, const char* text, int length) {
    return curl().loaded ? curl().easyEscape(handle, text, length) : nullptr;
}

void curl_free(void* pointer) {
    if (curl().loaded) curl().free(pointer);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().loaded ? curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (curl().loaded) curl().slistFreeAll(list);
}

curl_mime* curl_mime_init(CURL* handle) { return curl().loaded ? curl().mimeInit(handle) : nullptr; }

void curl_mime_free(curl_mime* mime) {
    if (curl().loaded) curl().mimeFree(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) { return curl().loaded ? curl().mimeAddpart(mime) : nullptr; }

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    return curl().loaded ? curl().mimeData(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* part, const char* file) {
    return curl().loaded ? curl().mimeFiledata(part, file) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
    return curl().loaded ? curl().mimeType(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
    return curl().loaded ? curl().mimeEncoder(part, encoding) : CURLE_FAILED_INIT;
}

}  // extern "C"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#pragma GCC visibility pop
