// The fontconfig calls of the font metrics (font_metrics.cpp), answered here: libfontconfig
// and the XML parser under it are loaded when a font file is first looked for beyond the
// files kept from earlier runs, instead of at every program's start. The definitions are
// hidden, so they serve this library alone and a program that links fontconfig itself (Qt)
// keeps its own calls. Without the library no configuration, cache or font set is made, and
// the metrics find no file, as with a machine whose fonts fontconfig cannot list.
#include <fontconfig/fontconfig.h>

#include <cstdarg>

#include "platform/loaded_library.h"

namespace {

struct FontconfigLibrary {
    decltype(&::FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
    decltype(&::FcConfigCreate) configCreate = nullptr;
    decltype(&::FcConfigDestroy) configDestroy = nullptr;
    decltype(&::FcConfigParseAndLoadFromMemory) configParseAndLoadFromMemory = nullptr;
    decltype(&::FcDirCacheLoad) dirCacheLoad = nullptr;
    decltype(&::FcDirCacheUnload) dirCacheUnload = nullptr;
    decltype(&::FcCacheCopySet) cacheCopySet = nullptr;
    decltype(&::FcCacheNumSubdir) cacheNumSubdir = nullptr;
    decltype(&::FcCacheSubdir) cacheSubdir = nullptr;
    decltype(&::FcFontSetCreate) fontSetCreate = nullptr;
    decltype(&::FcFontSetAdd) fontSetAdd = nullptr;
    decltype(&::FcFontSetDestroy) fontSetDestroy = nullptr;
    decltype(&::FcFontSetList) fontSetList = nullptr;
    decltype(&::FcFontList) fontList = nullptr;
    decltype(&::FcPatternCreate) patternCreate = nullptr;
    decltype(&::FcPatternReference) patternReference = nullptr;
    decltype(&::FcPatternDestroy) patternDestroy = nullptr;
    decltype(&::FcPatternAddString) patternAddString = nullptr;
    decltype(&::FcPatternGetString) patternGetString = nullptr;
    decltype(&::FcPatternGetInteger) patternGetInteger = nullptr;
    decltype(&::FcObjectSetVaBuild) objectSetVaBuild = nullptr;
    decltype(&::FcObjectSetDestroy) objectSetDestroy = nullptr;
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const FontconfigLibrary& fontconfig() {
    static const FontconfigLibrary library = [] {
        FontconfigLibrary made;
        torvaline::LoadedLibrary loaded("libfontconfig.so.1", false);
        loaded.take(made.initLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
        loaded.take(made.configCreate, "FcConfigCreate");
        loaded.take(made.configDestroy, "FcConfigDestroy");
        loaded.take(made.configParseAndLoadFromMemory, "FcConfigParseAndLoadFromMemory");
        loaded.take(made.dirCacheLoad, "FcDirCacheLoad");
        loaded.take(made.dirCacheUnload, "FcDirCacheUnload");
        loaded.take(made.cacheCopySet, "FcCacheCopySet");
        loaded.take(made.cacheNumSubdir, "FcCacheNumSubdir");
        loaded.take(made.cacheSubdir, "FcCacheSubdir");
        loaded.take(made.fontSetCreate, "FcFontSetCreate");
        loaded.take(made.fontSetAdd, "FcFontSetAdd");
        loaded.take(made.fontSetDestroy, "FcFontSetDestroy");
        loaded.take(made.fontSetList, "FcFontSetList");
        loaded.take(made.fontList, "FcFontList");
        loaded.take(made.patternCreate, "FcPatternCreate");
        loaded.take(made.patternReference, "FcPatternReference");
        loaded.take(made.patternDestroy, "FcPatternDestroy");
        loaded.take(made.patternAddString, "FcPatternAddString");
        loaded.take(made.patternGetString, "FcPatternGetString");
        loaded.take(made.patternGetInteger, "FcPatternGetInteger");
        loaded.take(made.objectSetVaBuild, "FcObjectSetVaBuild");
        loaded.take(made.objectSetDestroy, "FcObjectSetDestroy");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

const FontconfigLibrary* loadedFontconfig() { return fontconfig().loaded ? &fontconfig() : nullptr; }

}  // namespace

// The calls that make a configuration, cache, font set, pattern or object set answer null
// without the library; the others are given only what those made.
#pragma GCC visibility push(hidden)
extern "C" {

FcConfig* FcInitLoadConfigAndFonts() {
    const FontconfigLibrary* fc = loadedFontconfig();
    return fc ? fc->initLoadConfigAndFonts() : nullptr;
}

FcConfig* FcConfigCreate() {
    const FontconfigLibrary* fc = loadedFontconfig();
    return fc ? fc->configCreate() : nullptr;
}

void FcConfigDestroy(FcConfig* config) { fontconfig().configDestroy(config); }

FcBool FcConfigParseAndLoadFromMemory(FcConfig* config, const FcChar8* buffer, FcBool complain) {
    return fontconfig().configParseAndLoadFromMemory(config, buffer, complain);
}

FcCache* FcDirCacheLoad(const FcChar8* dir, FcConfig* config, FcChar8** cache_file) {
    const FontconfigLibrary* fc = loadedFontconfig();
    return fc ? fc->dirCacheLoad(dir, config, cache_file) : nullptr;
}

void FcDirCacheUnload(FcCache* cache) { fontconfig().dirCacheUnload(cache); }

FcFontSet* FcCacheCopySet(const FcCache* c) { return fontconfig().cacheCopySet(c); }

int FcCacheNumSubdir(const FcCache* c) { return fontconfig().cacheNumSubdir(c); }

const FcChar8* FcCacheSubdir(const FcCache* c, int i) { return fontconfig().cacheSubdir(c, i); }

FcFontSet* FcFontSetCreate() {
    const FontconfigLibrary* fc = loadedFontconfig();
    return fc ? fc->fontSetCreate() : nullptr;
}

FcBool FcFontSetAdd(FcFontSet* s, FcPattern* font) { return fontconfig().fontSetAdd(s, font); }

void FcFontSetDestroy(FcFontSet* s) { fontconfig().fontSetDestroy(s); }

FcFontSet* FcFontSetList(FcConfig* config, FcFontSet** sets, int nsets, FcPattern* p, FcObjectSet* os) {
    return fontconfig().fontSetList(config, sets, nsets, p, os);
}

FcFontSet* FcFontList(FcConfig* config, FcPattern* p, FcObjectSet* os) { return fontconfig().fontList(config, p, os); }

FcPattern* FcPatternCreate() {
    const FontconfigLibrary* fc = loadedFontconfig();
    return fc ? fc->patternCreate() : nullptr;
}

void FcPatternReference(FcPattern* p) { fontconfig().patternReference(p); }

void FcPatternDestroy(FcPattern* p) { fontconfig().patternDestroy(p); }

FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
    return fontconfig().patternAddString(p, object, s);
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    return fontconfig().patternGetString(p, object, n, s);
}

FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
    return fontconfig().patternGetInteger(p, object, n, i);
}

FcObjectSet* FcObjectSetBuild(const char* first, ...) {
    const FontconfigLibrary* fc = loadedFontconfig();
    if (!fc) return nullptr;
    va_list objects;
    va_start(objects, first);
    FcObjectSet* set = fc->objectSetVaBuild(first, objects);
    va_end(objects);
    return set;
}

void FcObjectSetDestroy(FcObjectSet* os) { fontconfig().objectSetDestroy(os); }

}  // extern "C"
#pragma GCC visibility pop
