// The address file of our own that the three library finders read: an SQLite file
// "addresses.db" with one table
//   Addresses(postcode, organisation, premise, street, locality, town, county)
// in the address data folder. The folders the finders name ("C:\Address", the folder of
// "c:\qaddress\QADDRESS.INI") are found through the path mapper.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picklists/address/address_finders.h"

namespace torvaline {

class Engine;

struct AddressRow {
    std::string postcode, organisation, premise, street, locality, town, county;
};

inline constexpr const char* AddressFileName = "addresses.db";
inline constexpr const char* AddressDataFolder = "C:\\Address";
inline constexpr const char* QasSettingsFile = "c:\\qaddress\\QADDRESS.INI";

// A postcode in upper case with single blanks.
std::string NormalisePostcode(const std::string& text);

class AddressFile {
public:
    // The file in the host folder; false when it is missing or not an address file.
    [[nodiscard]] bool open(const std::filesystem::path& folder);
    [[nodiscard]] bool isOpen() const { return open_; }
    // The rows of a postcode, or of every postcode of an outward code given as "AB1 ???",
    // in postcode and premise order.
    std::vector<AddressRow> find(const std::string& postcode) const;

private:
    bool open_ = false;
    std::filesystem::path file_;
};

// The real forms over the address file.
std::unique_ptr<AddressComponent> MakeFileAddressComponent(Engine& engine);
std::unique_ptr<QuickAddressLibrary> MakeFileQuickAddressLibrary(Engine& engine);
std::unique_ptr<PostcodingLibrary> MakeFilePostcodingLibrary(Engine& engine);

}  // namespace torvaline
