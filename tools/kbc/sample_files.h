// The sample's stored files that are kept readable in the source tree and written in the
// program's own forms by the build:
//   kbc --charity SOURCE OUTPUT    a charity list file from UTF-8 lines "name | address | number"
//   kbc --addresses SOURCE OUTPUT  the address finders' SQLite address file from a CSV file
//                                  whose first line names the columns postcode, organisation,
//                                  premise, street, locality, town, county
// Lines that are empty or begin with "#" are left out. On a refusal nothing is written.
#pragma once

#include <filesystem>
#include <optional>

#include "kbc/kbc_failure.h"

namespace torvaline::kbc {

[[nodiscard]] std::optional<KbcFailure> BuildCharityFile(const std::filesystem::path& source,
                                                         const std::filesystem::path& output);
[[nodiscard]] std::optional<KbcFailure> BuildAddressFile(const std::filesystem::path& source,
                                                         const std::filesystem::path& output);

}  // namespace torvaline::kbc
