// GUIDs from random bytes, registry values through the registry file, started programs'
// windows by title, the configuration folder as the system folder, a fixed free-resources figure.
#include "foundation/system/windows_helpers.h"

#include <sys/random.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "platform/processes.h"

namespace torvaline {

namespace {

// Sixteen bytes make the 32 digits of MakeGuidText, since each byte prints as two.
constexpr int kGuidBytes = 16;

// The error number ReadRegistryValue gives for each way a look-up can go.
constexpr struct {
    RegistryStatus status;
    int code;
} kReadCodes[] = {
    {RegistryStatus::Found, 0},          {RegistryStatus::NoSuchRoot, EINVAL},
    {RegistryStatus::NoSuchKey, ENOENT}, {RegistryStatus::NoSuchValue, ENOENT},
    {RegistryStatus::OtherType, -1},     {RegistryStatus::Unreadable, EIO},
};

// Fills the whole buffer or answers false, so a caller that gets true never sees a partly filled
// one.
bool randomBytes(unsigned char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        // getrandom may hand over fewer bytes than asked, so each pass asks for the rest, starting
        // behind what has already arrived.
        const ssize_t read = getrandom(buffer + got, size - got, 0);
        // A signal that interrupts the call is no failure; the same request is made again.
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    if (got == size) return true;
    // A kernel without getrandom: the random device gives the same bytes.
    std::ifstream device("/dev/urandom", std::ios::binary);
    // Reads the full size from the start of the buffer, overwriting whatever the loop had
    // gathered. A short read sets the stream's fail bit, so good() is false.
    return device.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size)).good();
}

}  // namespace

std::string MakeGuidText() {
    unsigned char bytes[kGuidBytes];
    if (!randomBytes(bytes, kGuidBytes)) return {};
    // Marked as a random (version 4) GUID, as the system's GUIDs are.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the variant mark: 0xFF turns into 0xBF, and the 17th digit is
    // one of 8, 9, A or B.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * kGuidBytes);
    for (unsigned char byte : bytes) {
        // The high half goes first, so 0x4F is written "4F".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

int ReadRegistryValue(const Registry& registry, const RegistryKey& key, const std::string& valueName,
                      RegistryValue& value) {
    RegistryLookup found = registry.lookup(key.root, key.path, valueName);
    if (found.status == RegistryStatus::Found) value = std::move(found.value);
    for (const auto& row : kReadCodes)
        if (row.status == found.status) return row.code;
    // Reached only by a status without a row in kReadCodes; it counts as a read error, not as
    // success.
    return EIO;
}

std::string GetRegistryValue(Engine& engine, const std::string& keyPath, const std::string& valueName,
                             const std::string& rootName) {
    const Registry& registry = engine.registry();
    RegistryValue value;
    // Each kind of failure ends as empty text here, so callers can't tell a missing value from a
    // stored empty one; ReadRegistryValue keeps them apart.
    if (ReadRegistryValue(registry, {rootName, keyPath}, valueName, value) != 0) return {};
    // The number is signed: one with all 32 bits set reads "-1".
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    // std::get throws when the variant holds anything but text, so a further alternative in
    // RegistryValue would need its own branch before this line.
    return std::get<std::string>(value);
}

std::string DescribeWindow(Engine& engine, int programId) {
    std::string description = "&H" + Hex(programId) + "\t";
    const auto started = engine.processes().program(programId);
    // The description already ends in a tab; the second one keeps the field count the same with
    // both names empty.
    if (!started) return description + "\t";
    const std::string file = std::filesystem::path(started->program).filename().string();
    return description + FileNameOfPath(file) + "\t" + std::string(kStartedProgramClass);
}

// "C:\Docs\a:b.txt" is cut to "a:b.txt" and then to "b.txt"; "C:b.txt", without a backslash, also
// gives "b.txt". A path ending in a backslash gives "".
std::string FileNameOfPath(std::string_view path) {
    if (const auto slash = path.rfind('\\'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (const auto colon = path.find(':'); colon != std::string_view::npos) path.remove_prefix(colon + 1);
    return std::string(path);
}

std::string GetWindowsFolder(const Engine& engine) {
    std::string folder = engine.configFolder().string();
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    // The file system root keeps its one separator.
    if (folder.empty()) return "/";
    return folder + "\\";
}

void CloseWindowByTitle(Engine& engine, const std::string& title) { engine.processes().endByTitle(title); }

int GetFreeResourcesPercent(int /*kind*/) { return 50; }

}  // namespace torvaline
