// CRegistry: one open key of the registry at a time, to read, write and delete its text
// values, list its sub-keys, delete it and report its statistics. A failure is a result
// carrying the error number, source and description the callers' error handlers show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/data/registry.h"

namespace torvaline {

// The root key handles, as the stored scripts and callers pass them.
inline constexpr std::uint32_t HKeyClassesRoot = 0x80000000u;
inline constexpr std::uint32_t HKeyCurrentUser = 0x80000001u;
inline constexpr std::uint32_t HKeyLocalMachine = 0x80000002u;
inline constexpr std::uint32_t HKeyUsers = 0x80000003u;

struct RegistryClassError {
    static constexpr std::int64_t Number = 0x80040002;  // an interface-defined error, code 2
    std::string source;
    std::string description;
};

template <typename T>
struct RegistryStatistic {
    T value{};
    std::optional<RegistryClassError> error;
};

class CRegistry {
public:
    explicit CRegistry(Registry& registry) : registry_(registry) {}
    ~CRegistry() { CloseKey(); }
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // The open key's sub-key names; the list is emptied first.
    [[nodiscard]] std::optional<RegistryClassError> EnumerateSections(std::vector<std::string>& pstrSections);
    [[nodiscard]] std::optional<RegistryClassError> OpenKey(std::uint32_t Section, const std::string& strKey,
                                                            bool blnCreateNew, bool blnReadOnly);
    [[nodiscard]] std::optional<RegistryClassError> DeleteKey();
    void CloseKey();
    // Empty when the value is missing or its data is longer than 255 bytes.
    [[nodiscard]] std::optional<RegistryClassError> ReadValue(const std::string& strValueName, std::string& value);
    [[nodiscard]] std::optional<RegistryClassError> WriteValue(const std::string& strValueName,
                                                               const std::string& strNewValue);
    [[nodiscard]] std::optional<RegistryClassError> DeleteValue(const std::string& strValueName);

    const std::string& CurrentKey() const { return currentKey_; }
    // Each statistic reads the key's information afresh.
    RegistryStatistic<std::string> KeyClass();
    // The local time of the key's last change; nothing (the empty date) when it cannot be told.
    [[nodiscard]] std::optional<DateTime> LastWriteTime();
    RegistryStatistic<std::int32_t> NumOfSubKeys();
    RegistryStatistic<std::int32_t> MaxSubkeyNameLength();
    RegistryStatistic<std::int32_t> MaxClassNameLength();
    RegistryStatistic<std::int32_t> NumOfValues();
    RegistryStatistic<std::int32_t> MaxValueNameLength();
    RegistryStatistic<std::int32_t> MaxValueLength();
    RegistryStatistic<std::int32_t> SecurityDescriptor();

private:
    [[nodiscard]] std::optional<RegistryClassError> RefreshKeyInfo();
    RegistryStatistic<std::int32_t> statistic(const std::int32_t& field);

    Registry& registry_;
    bool open_ = false;
    bool readOnly_ = false;
    std::uint32_t section_ = 0;
    std::string currentKey_;
    // The key's information as last read; classes and security descriptors are not kept,
    // so the class is empty and its sizes are 0.
    std::string keyClass_;
    std::int32_t subKeys_ = 0, maxSubKeyName_ = 0, maxClassName_ = 0, values_ = 0, maxValueName_ = 0, maxValueData_ = 0,
                 securityDescriptor_ = 0;
    std::optional<std::int64_t> lastWrite_;
};

}  // namespace torvaline
