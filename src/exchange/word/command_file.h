// The command file "OLE_External.tmp" of command-file mode: the session's lines gathered in
// memory and appended to the file as one block when the "Close:" line comes.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class WordCommandFile {
public:
    // `file` is the host path of "OLE_External.tmp" in the working folder.
    explicit WordCommandFile(std::filesystem::path file) : file_(std::move(file)) {}

    // A line beginning "Init" starts the buffer afresh; any other is appended. Every line
    // ends CR LF. A "Close:" line then appends the buffer and one empty line to the file;
    // the buffer is kept. False when that write failed.
    bool WriteWordCommand(const std::string& line);
    // Removes the file; a missing file is no error.
    void DeleteFile() const;

    const std::string& buffer() const { return buffer_; }
    const std::filesystem::path& file() const { return file_; }
    // The last "Close:" write failed (cleared by the next "Init").
    [[nodiscard]] bool writeFailed() const { return writeFailed_; }

private:
    std::filesystem::path file_;
    std::string buffer_;
    bool writeFailed_ = false;
};

}  // namespace torvaline
