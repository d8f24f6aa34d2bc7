// Document tables for the editing tests, written as readable sources: one row a line,
//
//   key | numbering | kind | current text [| original text]
//
// (the bars separate the first four fields; a text holds no bar but the original's may)
//
// The key is the edit status, the paragraph reference and the review flag separated by
// blanks ("WP GIFT1 U"; "-" for an unused row). The numbering is a list of tokens: a number
// is the character with that code, anything else (quotes removed) stands for itself, so
// the keyed code of group "10", type "P", levels 1 and 2 is `"10P" 1 2 0 0`. In texts,
// "\xNN" gives a byte. "#" begins a comment line. The original text is the current one
// unless given.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "foundation/text/text.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

// The bytes a fixture text stands for.
inline std::string FixtureText(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

inline std::string FixtureCode(const std::string& tokens) {
    std::istringstream in(tokens);
    std::string code;
    for (std::string token; in >> token;) {
        if (token.find_first_not_of("0123456789") == std::string::npos)
            code += static_cast<char>(std::stoi(token));
        else
            code += Replace(token, "\"", "");
    }
    return code;
}

inline std::string FixtureKey(const std::string& field) {
    std::istringstream in(field);
    std::string status, reference, flag;
    in >> status >> reference >> flag;
    if (status == "-") return {};
    return status + Left(reference + Space(8), 8) + (flag.empty() ? " " : flag);
}

struct DocumentRow {
    std::string key, code, kind, text, original;
};

inline std::vector<DocumentRow> ParseDocumentRows(const std::string& source) {
    std::vector<DocumentRow> rows;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t bar = fields.size() < 4 ? line.find('|', start) : std::string::npos;
            std::string field = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            // One blank each side of a bar belongs to the bar.
            if (field.starts_with(" ")) field.erase(0, 1);
            if (field.ends_with(" ") && bar != std::string::npos) field.pop_back();
            fields.push_back(field);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        fields.resize(5);
        DocumentRow row{FixtureKey(fields[0]), FixtureCode(fields[1]), Trim(fields[2]), FixtureText(fields[3]), {}};
        row.original = fields[4].empty() ? row.text : FixtureText(fields[4]);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<DocumentRow> ReadDocumentRows(const std::string& name) {
    std::ifstream in(FixturesDir() / "editing" / name, std::ios::binary);
    if (!in) ADD_FAILURE() << "no fixture " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDocumentRows(text.str());
}

// The rows put into the document table from row 1 (the table emptied first); the paragraph
// count is one more than the last row.
inline void PutDocumentRows(Engine& engine, const std::vector<DocumentRow>& rows) {
    DocumentTables& tables = engine.document().tables();
    tables.Reset(std::max<int>(tables.DocumentRowLimit, static_cast<int>(rows.size()) + 12));
    tables.ClearDocument();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = tables.Row(static_cast<int>(i + 1));
        row[1] = rows[i].key;
        row[2] = rows[i].key.starts_with("UC") ? std::string() : rows[i].original;
        row[4] = rows[i].code;
        row[6] = rows[i].kind;
        row[7] = rows[i].text;
    }
    tables.ParagraphCount = static_cast<int>(rows.size()) + 1;
}

// The codes of a row's numbering, one number a character.
inline std::vector<int> CodesOf(const std::string& code) {
    std::vector<int> codes;
    for (const char c : code) codes.push_back(static_cast<unsigned char>(c));
    return codes;
}

// Levels 1 to 4 of a keyed code (after its group key and type letter).
inline std::vector<int> KeyedLevels(const std::string& code) {
    std::vector<int> codes = CodesOf(code);
    codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, codes.size())));
    codes.resize(4, 0);
    return codes;
}

}  // namespace torvaline::testing
