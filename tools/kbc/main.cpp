// kbc SOURCE_FOLDER OUTPUT_FILE: builds one knowledge-base data file from its readable
// source folder (see README.md); kbc --charity and kbc --addresses build the sample's charity
// and address files (sample_files.h). On a refusal it names the file and line at fault,
// leaves no output file and exits with status 1.
#include <cstdio>

#include "kbc/kb_builder.h"
#include "kbc/sample_files.h"

#include <string_view>

int main(int argc, char** argv) {
    if (argc == 4) {
        const std::string_view mode = argv[1];
        std::optional<torvaline::kbc::KbcFailure> failure;
        if (mode == "--charity")
            failure = torvaline::kbc::BuildCharityFile(argv[2], argv[3]);
        else if (mode == "--addresses")
            failure = torvaline::kbc::BuildAddressFile(argv[2], argv[3]);
        else
            failure = torvaline::kbc::KbcFailure{argv[1], 0, "unknown mode"};
        if (!failure) return 0;
        std::fprintf(stderr, "kbc: %s\n", failure->message().c_str());
        return 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: kbc SOURCE_FOLDER OUTPUT_FILE | kbc --charity|--addresses SOURCE OUTPUT\n");
        return 2;
    }
    if (const auto failure = torvaline::kbc::BuildDataFile(argv[1], argv[2])) {
        std::fprintf(stderr, "kbc: %s\n", failure->message().c_str());
        return 1;
    }
    return 0;
}
