// The hunspell calls of the Speller (questionnaire/page/answers/spelling.cpp), answered
// here: libhunspell is loaded when the first dictionary opens instead of at every program's
// start, as most runs check no spelling. The definitions are hidden, so they serve the
// engine alone and a program that links hunspell itself keeps its own calls. Without the
// library no dictionary opens.
#include <hunspell/hunspell.h>

#include "platform/loaded_library.h"

namespace {

struct HunspellLibrary {
    decltype(&::Hunspell_create) create = nullptr;
    decltype(&::Hunspell_destroy) destroy = nullptr;
    decltype(&::Hunspell_spell) spell = nullptr;
    decltype(&::Hunspell_suggest) suggest = nullptr;
    decltype(&::Hunspell_free_list) freeList = nullptr;
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const HunspellLibrary& hunspell() {
    static const HunspellLibrary library = [] {
        HunspellLibrary made;
        torvaline::LoadedLibrary loaded("libhunspell-1.7.so.0", false);
        loaded.take(made.create, "Hunspell_create");
        loaded.take(made.destroy, "Hunspell_destroy");
        loaded.take(made.spell, "Hunspell_spell");
        loaded.take(made.suggest, "Hunspell_suggest");
        loaded.take(made.freeList, "Hunspell_free_list");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

Hunhandle* Hunspell_create(const char* affpath, const char* dpath) {
    return hunspell().loaded ? hunspell().create(affpath, dpath) : nullptr;
}

// A handle exists only when the library loaded.
void Hunspell_destroy(Hunhandle* pHunspell) {
    if (pHunspell) hunspell().destroy(pHunspell);
}

int Hunspell_spell(Hunhandle* pHunspell, const char* word) { return hunspell().spell(pHunspell, word); }

int Hunspell_suggest(Hunhandle* pHunspell, char*** slst, const char* word) {
    return hunspell().suggest(pHunspell, slst, word);
}

void Hunspell_free_list(Hunhandle* pHunspell, char*** slst, int n) { hunspell().freeList(pHunspell, slst, n); }

}  // extern "C"
#pragma GCC visibility pop
