// The OpenSSL calls the engine makes (the scripts' AES decryption), answered here: OpenSSL's
// crypto library is loaded on the first call instead of at every program's start, whose
// relocations and set-up cost more than most runs do with it. The definitions are hidden,
// so they serve the engine alone and a program or module that links the library itself
// keeps its own calls. Without the library no cipher context is made, and the decryption
// fails as it does on a bad key.
#include <openssl/evp.h>

#include "platform/loaded_library.h"

namespace {

struct CryptoLibrary {
    decltype(&::EVP_CIPHER_CTX_new) contextNew = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) contextFree = nullptr;
    decltype(&::EVP_aes_256_cbc) aes256Cbc = nullptr;
    decltype(&::EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&::EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&::EVP_DecryptFinal_ex) decryptFinal = nullptr;
    bool loaded = false;
};

const CryptoLibrary& crypto() {
    static const CryptoLibrary library = [] {
        CryptoLibrary made;
        torvaline::LoadedLibrary loaded("libcrypto.so.3", false);
        loaded.take(made.contextNew, "EVP_CIPHER_CTX_new");
        loaded.take(made.contextFree, "EVP_CIPHER_CTX_free");
        loaded.take(made.aes256Cbc, "EVP_aes_256_cbc");
        loaded.take(made.decryptInit, "EVP_DecryptInit_ex");
        loaded.take(made.decryptUpdate, "EVP_DecryptUpdate");
        loaded.take(made.decryptFinal, "EVP_DecryptFinal_ex");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// Every call below that takes a context was given one only by the library.
EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() { return crypto().loaded ? crypto().contextNew() : nullptr; }

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* context) {
    if (crypto().loaded) crypto().contextFree(context);
}

const EVP_CIPHER* EVP_aes_256_cbc() { return crypto().loaded ? crypto().aes256Cbc() : nullptr; }

int EVP_DecryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine, const unsigned char* key,
                       const unsigned char* iv) {
    return crypto().loaded ? crypto().decryptInit(context, cipher, engine, key, iv) : 0;
}

int EVP_DecryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* written, const unsigned char* in, int length) {
    return crypto().loaded ? crypto().decryptUpdate(context, out, written, in, length) : 0;
}

int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char* out, int* written) {
    return crypto().loaded ? crypto().decryptFinal(context, out, written) : 0;
}

}  // extern "C"
#pragma GCC visibility pop
