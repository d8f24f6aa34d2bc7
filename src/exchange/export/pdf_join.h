// Two PDF files joined into a third with qpdf: the pages of the first, then those of the
// second.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

// False, with the reason, when a file cannot be read or the result cannot be written.
[[nodiscard]] bool JoinPdfFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                                const std::filesystem::path& joined, std::string& error);

}  // namespace torvaline
