// Interview files for tests, written as readable sources and built into the exact byte
// layout of the file. A source has one directive a line; bytes are given as kbc's record
// fields (tools/kbc/README.md: "TEXT" with \xNN escapes, n2 and n3 codes, pad, hex):
//
//   header  "HD5"              the header word; leave it out for a file without one
//   details "FileType=Will\r\n" the info block (its 3-character length is worked out)
//   cells   1000               cells in the names block (free cells are 10 NUL bytes)
//   cell 12 pad 8 "ANSIN12" "  "  the 10 bytes of cell 12
//   value 12 ">*John Smith"    the value of slot 12 as the file holds it (a comma is \x15)
//   values  1000               value lines after the names (default: one per cell)
//   emptyedits 100             the edits section of an empty document of that many rows
//   emptyrows 99               that many empty document rows (ten zero lengths each)
//   edits   "NEWEDITS" ...     bytes of the edits section
//   trailer " 3  0 "           bytes after the edits section
//
// Directives may repeat (their bytes are appended); "#" begins a comment.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "kbc/member_sources.h"

namespace torvaline::testing {

// The bytes of kbc record fields.
inline std::string FixtureBytes(const std::string& fields, const std::string& file, int line) {
    std::string bytes;
    if (const auto failure = kbc::PackRecordSource(fields, file + ":" + std::to_string(line), bytes)) {
        ADD_FAILURE() << failure->message();
        return {};
    }
    return bytes;
}

inline std::string BuildInterviewFixtureText(const std::string& source, const std::string& file) {
    std::string header;
    std::string details;
    bool hasHeader = false;
    int cells = 1000;
    int values = -1;
    std::map<int, std::string> cellBytes;
    std::map<int, std::string> valueBytes;
    std::string edits;
    std::string trailer;

    std::istringstream lines(source);
    std::string text;
    for (int line = 1; std::getline(lines, text); ++line) {
        std::istringstream words(text);
        std::string directive;
        if (!(words >> directive) || directive.starts_with("#")) continue;
        const bool numbered = directive == "cell" || directive == "value" || directive == "cells" ||
                              directive == "values" || directive == "emptyedits" || directive == "emptyrows";
        int number = 0;
        if (numbered && !(words >> number)) ADD_FAILURE() << file << ":" << line << ": a number is missing";
        std::string rest;
        std::getline(words, rest);
        const std::string bytes =
            numbered && directive != "cell" && directive != "value" ? std::string{} : FixtureBytes(rest, file, line);
        if (directive == "header") {
            header += bytes;
            hasHeader = true;
        } else if (directive == "details") {
            details += bytes;
        } else if (directive == "cells") {
            cells = number;
        } else if (directive == "values") {
            values = number;
        } else if (directive == "cell") {
            cellBytes[number] = bytes;
        } else if (directive == "value") {
            valueBytes[number] = bytes;
        } else if (directive == "emptyedits") {
            edits += "NEWEDITS" + std::string(static_cast<std::size_t>(number) * 30 + 3, '\0');
        } else if (directive == "emptyrows") {
            edits += std::string(static_cast<std::size_t>(number) * 30, '\0');
        } else if (directive == "edits") {
            edits += bytes;
        } else if (directive == "trailer") {
            trailer += bytes;
        } else {
            ADD_FAILURE() << file << ":" << line << ": unknown directive " << directive;
        }
    }

    std::string content = header;
    if (hasHeader) content += EncodeNumber3(static_cast<std::int32_t>(details.size())).value_or("") + details;
    for (int cell = 1; cell <= cells; ++cell) {
        std::string bytes = cellBytes.contains(cell) ? cellBytes[cell] : std::string(10, '\0');
        if (bytes.size() != 10) ADD_FAILURE() << file << ": cell " << cell << " is not 10 bytes";
        bytes.resize(10, '\0');
        content += bytes;
    }
    for (int slot = 1; slot <= (values < 0 ? cells : values); ++slot)
        content += (valueBytes.contains(slot) ? valueBytes[slot] : std::string{}) + "\r\n";
    return content + edits + trailer;
}

// Builds the interview file of a source file.
inline std::string BuildInterviewFixture(const std::filesystem::path& source) {
    std::string text;
    if (!ReadWholeFile(source, text)) {
        ADD_FAILURE() << "cannot read " << source;
        return {};
    }
    return BuildInterviewFixtureText(text, source.filename().string());
}

}  // namespace torvaline::testing
