// The word-processor generator of command-file mode: reads the command file
// "OLE_External.tmp" and, for each block from "Init"/"Init2:" to "Close:", builds the document
// with the program's own document builder and saves it (as RTF) under the block's "Close:"
// path. Pictures and templates are taken only from the folders given with --allow.
//
//   torvaline-word-generator --file OLE_External.tmp --home DIR [--network DIR]
//                            [--drive X=DIR ...] [--allow DIR ...]
//
// Stored (Windows-form) paths are mapped onto the file system as the program maps them.
// Exit status 0 when every block's document was saved, 1 otherwise, 2 for bad arguments.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/word/word_document.h"
#include "foundation/config/path_mapper.h"

using namespace torvaline;

int main(int argc, char** argv) {
    std::filesystem::path file = "OLE_External.tmp";
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path network;
    std::vector<std::pair<char, std::filesystem::path>> drives;
    std::vector<std::filesystem::path> allowed;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--file")
            file = value;
        else if (option == "--home")
            home = value;
        else if (option == "--network")
            network = value;
        else if (option == "--allow")
            allowed.emplace_back(value);
        else if (option == "--drive" && value.size() > 2 && value[1] == '=')
            drives.emplace_back(value[0], value.substr(2));
        else {
            std::cerr << "torvaline-word-generator: unknown option " << option << '\n';
            return 2;
        }
    }
    PathMapper paths(home);
    if (!network.empty()) paths.setNetworkRoot(network);
    for (const auto& [drive, folder] : drives) paths.setDriveFolder(drive, folder);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "torvaline-word-generator: cannot read " << file << '\n';
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto resolve = [&](const std::string& stored) { return FileWithin(paths.toHost(stored), allowed); };
    WordDocumentBuilder builder(resolve, resolve);
    bool allSaved = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line.empty()) continue;
        if (!ApplyWordCommandLine(builder, line)) continue;  // a line it does not know is skipped
        if (!line.starts_with("Close:")) continue;
        for (const std::string& refused : builder.refusals())
            std::cerr << "torvaline-word-generator: " << refused << '\n';
        const std::filesystem::path target = paths.toHostForWriting(builder.closedPath());
        if (!builder.save(target, 0)) {
            std::cerr << "torvaline-word-generator: cannot write " << target << '\n';
            allSaved = false;
        }
    }
    return allSaved ? 0 : 1;
}
