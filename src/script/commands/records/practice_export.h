// AXXIA EXPORT: a finished PDF handed to the practice-management system with its matter
// reference and description. `PracticeExport` is the hand-over; its default form places the
// PDF and a description file in the configured hand-over folder, where the practice system
// collects them.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

class PracticeExport {
public:
    virtual ~PracticeExport() = default;
    // Hands the PDF over; false, with the reason, when it could not be.
    [[nodiscard]] virtual bool ImportDocument(const std::filesystem::path& pdf, const std::string& matter,
                                              const std::string& description, std::string& error) = 0;
};

// The default hand-over: `folder`/<matter>_<file name> and beside it the same name with
// ".txt" holding "Matter=", "Description=" and "File=" lines.
class FolderPracticeExport final : public PracticeExport {
public:
    explicit FolderPracticeExport(std::filesystem::path folder) : folder_(std::move(folder)) {}
    [[nodiscard]] bool ImportDocument(const std::filesystem::path& pdf, const std::string& matter,
                                      const std::string& description, std::string& error) override;

private:
    std::filesystem::path folder_;
};

// The company setting naming the hand-over folder.
inline constexpr const char* PracticeExportFolderSetting = "Practice Export Path";

// AXXIA EXPORT: the file of -PFILE with MATTER and -PDESC; errors are ignored.
void PracticeSystemExport(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
