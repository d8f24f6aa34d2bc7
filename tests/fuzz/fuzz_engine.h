// What every fuzz target shares: a fresh engine for each input, on an empty home folder of
// its own, in edition "zz" with product "wq".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace torvaline::fuzz {

// The engine clock's time of day as a request's stamp ("HH:MM:SS"): the service drops a
// request whose stamp is more than 120 seconds older than its clock.
std::string StampNow(Engine& engine);

// The input as engine text.
inline std::string InputText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

class FuzzEngine {
public:
    FuzzEngine();
    // An engine on a fresh copy of a built edition folder of the sample knowledge base
    // ("zz"), its will product current as in a corporate installation, its tables read.
    explicit FuzzEngine(const std::string& sampleEdition);
    ~FuzzEngine();
    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& home() const { return home_; }
    // Writes a file under the home folder (or at an absolute path), making its folders.
    void writeFile(const std::string& relativePath, std::string_view content) const;
    // Makes the edition's data file hold `section` as its script member; false when the
    // section cannot be packed.
    [[nodiscard]] bool writeScripts(const std::string& section) const;
    // The same for the one script "T" of the statements `body` ("><" between statements).
    [[nodiscard]] bool writeScriptT(const std::string& body) const { return writeScripts("T\r\n" + body + "\r\n"); }

private:
    void makeEngine();

    std::filesystem::path home_;
    std::filesystem::path config_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace torvaline::fuzz
