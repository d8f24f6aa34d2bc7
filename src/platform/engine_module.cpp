// The module is found beside the engine library this code is in (the build's and the
// installation's layout alike), by the path the dynamic loader gives for it.
#include "platform/engine_module.h"

#include <dlfcn.h>

#include <filesystem>

namespace torvaline {

void* EngineModuleEntry(const char* file, const char* entry, const std::string& what, std::string& error) {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&EngineModuleEntry), &self) == 0 || !self.dli_fname) {
        error = "The " + what + " cannot be found";
        return nullptr;
    }
    const std::filesystem::path module = std::filesystem::path(self.dli_fname).parent_path() / file;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = "The " + what + " cannot be loaded: " + dlerror();
        return nullptr;
    }
    void* found = dlsym(handle, entry);
    if (!found) error = module.string() + " holds no " + entry;
    return found;
}

}  // namespace torvaline
