// The command file's lines kept until "Close:" and appended as one block; and its deletion.
#include "exchange/word/command_file.h"

#include <fstream>
#include <system_error>

namespace torvaline {

bool WordCommandFile::WriteWordCommand(const std::string& line) {
    if (line.starts_with("Init")) {
        buffer_ = line + "\r\n";
        writeFailed_ = false;
    } else {
        buffer_ += line + "\r\n";
    }
    if (!line.starts_with("Close:")) return true;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (out) {
        out << buffer_ << "\r\n";
        out.close();
    }
    writeFailed_ = !out;
    return !writeFailed_;
}

void WordCommandFile::DeleteFile() const {
    std::error_code error;
    std::filesystem::remove(file_, error);
}

}  // namespace torvaline
