// CRegistry over the registry file: one key opened at a time, its values read, written and
// deleted, its sub-keys listed, and failures carried as error results.
#include "session/registry/registry_class.h"

#include <ctime>

namespace torvaline {

namespace {

constexpr std::size_t ValueBufferBytes = 255;

std::optional<std::string> rootName(std::uint32_t section) {
    switch (section) {
        case HKeyClassesRoot: return "HKEY_CLASSES_ROOT";
        case HKeyCurrentUser: return "HKEY_CURRENT_USER";
        case HKeyLocalMachine: return "HKEY_LOCAL_MACHINE";
        case HKeyUsers: return "HKEY_USERS";
        default: return std::nullopt;
    }
}

// Forward slashes become backslashes and one leading backslash goes, so "/Software/Test"
// names Software\Test.
std::string normalisedPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    if (!path.empty() && path.front() == '\\') path.erase(0, 1);
    return path;
}

RegistryClassError error(const char* member, std::string description) {
    return {std::string("CRegistry:") + member, std::move(description)};
}

RegistryClassError noKeyOpen(const char* member) { return error(member, "No key is currently open."); }

}  // namespace

std::optional<RegistryClassError> CRegistry::OpenKey(std::uint32_t Section, const std::string& strKey,
                                                     bool blnCreateNew, bool blnReadOnly) {
    CloseKey();
    const std::string path = normalisedPath(strKey);
    const auto root = rootName(Section);
    const bool exists = root && registry_.keyExists(*root, path);
    if (!exists) {
        if (!blnCreateNew) return error("OpenKey", "Failed to open key " + path + ".");
        if (blnReadOnly)
            return error("OpenKey", "Failed to create key " + path + ". Key was opened with Read-Only access.");
        if (!root || !registry_.createKey(*root, path)) return error("OpenKey", "Failed to create key " + path + ".");
    }
    open_ = true;
    readOnly_ = blnReadOnly;
    section_ = Section;
    currentKey_ = path;
    return std::nullopt;
}

std::optional<RegistryClassError> CRegistry::DeleteKey() {
    const std::string path = currentKey_;
    const std::uint32_t section = section_;
    CloseKey();
    const auto root = rootName(section);
    if (!root || !registry_.eraseKey(*root, path)) return error("DeleteKey", "Failed to delete key " + path + ".");
    return std::nullopt;
}

void CRegistry::CloseKey() {
    if (!open_) return;
    open_ = false;
    readOnly_ = false;
    currentKey_.clear();
}

std::optional<RegistryClassError> CRegistry::ReadValue(const std::string& strValueName, std::string& value) {
    value.clear();
    if (!open_) return noKeyOpen("ReadValue");
    const auto root = rootName(section_);
    const auto found = root ? registry_.read(*root, currentKey_, strValueName) : std::nullopt;
    if (!found) return std::nullopt;
    // A number is read as its digits, as the program's other registry readers give it.
    std::string data = std::holds_alternative<std::string>(*found) ? std::get<std::string>(*found)
                                                                   : std::to_string(std::get<std::int32_t>(*found));
    if (data.size() > ValueBufferBytes) return std::nullopt;
    // Values are stored without a terminating null: the text ends at its first null, if any.
    value = data.substr(0, data.find('\0'));
    return std::nullopt;
}

std::optional<RegistryClassError> CRegistry::WriteValue(const std::string& strValueName,
                                                        const std::string& strNewValue) {
    if (!open_) return noKeyOpen("WriteValue");
    const auto root = rootName(section_);
    if (readOnly_ || !root || !registry_.keyExists(*root, currentKey_) ||
        !registry_.write(*root, currentKey_, strValueName, strNewValue))
        return error("WriteValue", "Failed to write new value to " + strValueName + " from Registry.");
    return std::nullopt;
}

std::optional<RegistryClassError> CRegistry::DeleteValue(const std::string& strValueName) {
    if (!open_) return noKeyOpen("DeleteValue");
    const auto root = rootName(section_);
    if (readOnly_ || !root || !registry_.eraseValue(*root, currentKey_, strValueName))
        return error("DeleteValue", "Failed to delete value " + strValueName + " from Registry.");
    return std::nullopt;
}

std::optional<RegistryClassError> CRegistry::EnumerateSections(std::vector<std::string>& pstrSections) {
    pstrSections.clear();
    if (!open_) return noKeyOpen("ReadValue");
    if (const auto root = rootName(section_)) pstrSections = registry_.subKeys(*root, currentKey_);
    return std::nullopt;
}

std::optional<RegistryClassError> CRegistry::RefreshKeyInfo() {
    const auto root = rootName(section_);
    const auto info = open_ && root ? registry_.keyInfo(*root, currentKey_) : std::nullopt;
    if (!info) return error("RefreshKeyInfo", "Failed to retrieve key information.");
    keyClass_.clear();
    subKeys_ = info->subKeys;
    maxSubKeyName_ = info->longestSubKeyName;
    maxClassName_ = 0;
    values_ = info->values;
    maxValueName_ = info->longestValueName;
    maxValueData_ = info->longestValueData;
    securityDescriptor_ = 0;
    lastWrite_ = info->written;
    return std::nullopt;
}

RegistryStatistic<std::int32_t> CRegistry::statistic(const std::int32_t& field) {
    if (auto failure = RefreshKeyInfo()) return {0, std::move(failure)};
    return {field, std::nullopt};
}

RegistryStatistic<std::string> CRegistry::KeyClass() {
    if (auto failure = RefreshKeyInfo()) return {{}, std::move(failure)};
    return {keyClass_, std::nullopt};
}

std::optional<DateTime> CRegistry::LastWriteTime() {
    if (RefreshKeyInfo() || !lastWrite_) return std::nullopt;
    const std::time_t seconds = static_cast<std::time_t>(*lastWrite_);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return std::nullopt;
    return DateTime{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

RegistryStatistic<std::int32_t> CRegistry::NumOfSubKeys() { return statistic(subKeys_); }
RegistryStatistic<std::int32_t> CRegistry::MaxSubkeyNameLength() { return statistic(maxSubKeyName_); }
RegistryStatistic<std::int32_t> CRegistry::MaxClassNameLength() { return statistic(maxClassName_); }
RegistryStatistic<std::int32_t> CRegistry::NumOfValues() { return statistic(values_); }
RegistryStatistic<std::int32_t> CRegistry::MaxValueNameLength() { return statistic(maxValueName_); }
RegistryStatistic<std::int32_t> CRegistry::MaxValueLength() { return statistic(maxValueData_); }
RegistryStatistic<std::int32_t> CRegistry::SecurityDescriptor() { return statistic(securityDescriptor_); }

}  // namespace torvaline
