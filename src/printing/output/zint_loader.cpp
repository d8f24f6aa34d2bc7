// The zint calls the bar codes make (barcodes.cpp), answered here: libzint and the PNG
// library under it are loaded on the first bar code instead of at every program's start. The
// definitions are hidden, so they serve the engine alone. Without the library no symbol is
// made, and the bar code is not drawn.
#include <zint.h>

#include "platform/loaded_library.h"

namespace {

struct ZintLibrary {
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Delete) remove = nullptr;
    decltype(&::ZBarcode_Encode) encode = nullptr;
    decltype(&::ZBarcode_Buffer_Vector) bufferVector = nullptr;
    bool loaded = false;
};

const ZintLibrary& zint() {
    static const ZintLibrary library = [] {
        ZintLibrary made;
        torvaline::LoadedLibrary loaded("libzint.so.2.11", false);
        loaded.take(made.create, "ZBarcode_Create");
        loaded.take(made.remove, "ZBarcode_Delete");
        loaded.take(made.encode, "ZBarcode_Encode");
        loaded.take(made.bufferVector, "ZBarcode_Buffer_Vector");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

zint_symbol* ZBarcode_Create() { return zint().loaded ? zint().create() : nullptr; }

void ZBarcode_Delete(zint_symbol* symbol) {
    if (zint().loaded) zint().remove(symbol);
}

int ZBarcode_Encode(zint_symbol* symbol, const unsigned char* source, int length) {
    return zint().loaded ? zint().encode(symbol, source, length) : ZINT_ERROR_MEMORY;
}

int ZBarcode_Buffer_Vector(zint_symbol* symbol, int angle) {
    return zint().loaded ? zint().bufferVector(symbol, angle) : ZINT_ERROR_MEMORY;
}

}  // extern "C"
#pragma GCC visibility pop
