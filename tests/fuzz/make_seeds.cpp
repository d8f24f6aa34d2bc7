// Makes the seed folders of the fuzz targets from the test fixtures and the sample
// knowledge base: make_seeds SEEDS BUILT_FIXTURES BUILT_KB FIXTURE_SOURCES
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/neighbour_services.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/config/path_mapper.h"
#include "fuzz/fuzz_engine.h"
#include "store/cells/answer_store.h"
#include "store/interview_fixture.h"
#include "store/files/web_session_file.h"
#include "session/files/session_state.h"

namespace fs = std::filesystem;
using namespace torvaline;

namespace {

void writeSeed(const fs::path& folder, const std::string& name, const std::string& content) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

bool isDataFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() == 10 && name.substr(2, 5) == "DATA." && name.back() == 'B';
}

// The members of a data file whose names end "Action": its script sections.
std::vector<std::string> scriptSections(const std::string& file) {
    std::vector<std::string> sections;
    for (std::size_t entry = 0; entry < 50 && (entry + 1) * 20 <= file.size(); ++entry) {
        const std::string name = file.substr(entry * 20, 8);
        if (name.find("Action") == std::string::npos && name.find("ACTION") == std::string::npos) continue;
        const auto offset = static_cast<std::size_t>(DecodeNumber3(file.substr(entry * 20 + 12, 3)));
        const auto length = static_cast<std::size_t>(DecodeNumber3(file.substr(entry * 20 + 15, 3)));
        if (offset + length <= file.size()) sections.push_back(file.substr(offset, length));
    }
    return sections;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_seeds SEEDS BUILT_FIXTURES BUILT_KB FIXTURE_SOURCES\n");
        return 2;
    }
    const fs::path seeds = argv[1];
    const std::vector<fs::path> built = {argv[2], argv[3]};
    const fs::path sources = argv[4];

    for (const fs::path& source : filesBelow(sources))
        if (source.extension() == ".src" && source.stem().extension().string().starts_with(".wq"))
            writeSeed(seeds / "interview_file", source.stem().string(), torvaline::testing::BuildInterviewFixture(source));

    int scripts = 0;
    for (const fs::path& root : built) {
        for (const fs::path& file : filesBelow(root)) {
            std::string content;
            if (!ReadWholeFile(file, content)) continue;
            const std::string name = fs::relative(file, root).string();
            std::string flat = root.filename().string() + "_" + name;
            for (char& c : flat)
                if (c == '/') c = '_';
            if (isDataFile(file)) {
                writeSeed(seeds / "kb_file", flat, content);
                for (const std::string& section : scriptSections(content))
                    writeSeed(seeds / "run_script", flat + "_" + std::to_string(++scripts), section);
            }
            if (file.extension() == ".ini") writeSeed(seeds / "ini_file", flat, content);
        }
    }
    writeSeed(seeds / "ini_file", "lone_cr.ini", "[S]\r\nk=v\r");
    writeSeed(seeds / "ini_file", "only_cr.ini", "\r");
    writeSeed(seeds / "run_script", "goto_loop", "T\r\n:TOP><GOTO LABEL :TOP\r\n");
    writeSeed(seeds / "run_script", "rerun_loop", "T\r\nRERUN SCRIPT\r\n");

    // Session files of an empty state and of one with answers, in both table forms.
    for (const char* edition : {"zz", "a3"}) {
        fuzz::FuzzEngine fuzz;
        Engine& engine = fuzz.engine();
        engine.session().CompanyCode = edition;
        WriteSessionBinaryFile(engine, "EMPTY", 1);
        engine.store().Write("ANSIN12", ">*Smith, John");
        engine.store().Write("ANSIN13", ">*two\r\nlines");
        engine.sessions().ClientReference = "SMI001";
        WriteSessionBinaryFile(engine, "FULL", 1);
        for (const char* key : {"EMPTY", "FULL"}) {
            std::string content;
            if (ReadWholeFile(engine.paths().toHost(SessionFileName(engine.session(), key)), content))
                writeSeed(seeds / "web_session_file", std::string(edition) + "_" + key, content);
        }
    }
    return 0;
}
