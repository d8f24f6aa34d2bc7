// Writing builds the whole section as one string; reading first walks its lengths to find
// where it ends (exactly, then, for a large older file whose exact lengths run past its end,
// with blanks read as zero bytes) and only then fills the table row by row from the bytes.
#include "document/editing/edits_section.h"

#include <array>
#include <limits>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"

namespace torvaline {

namespace {

// Editions whose paragraph count comes from the rows when none is stored.
constexpr CodeList rowCountEditions = "e6";

constexpr std::string_view sectionTag = "NEWEDITS";
constexpr std::size_t largeFileSize = 250'001;  // from here lengths may hold blanks for zeros
constexpr std::size_t longestNumberSave = 10;
constexpr std::size_t longestField = 0xFFFFFF;  // what a 3-byte length can say
// Editions that stop reading quietly at a corrupt row.
constexpr CodeList quietCorruptionEditions = "c3 b8 d4 c1 c7 b4 a8 d1 d3 c8 b9 b7";
constexpr std::string_view councilCompanyType = "council";
constexpr int okOnly = 0;

// The bytes the plain codec gives back as others, and what they travel as instead.
constexpr std::array<std::pair<char, char>, 3> exactBytes = {{{'\xA4', '\n'}, {'\xA8', ','}, {'\xAE', '\r'}}};

int sectionRows(Engine& engine) { return DocumentRowLimitFor(engine.session()); }

bool isCodedColumn(std::size_t column) { return column == 2 || column == 7; }

// One field: its 3-byte length and its text; false when it runs past the end.
bool takeField(std::string_view bytes, std::size_t& at, bool blanksAsZero, std::string_view& text) {
    if (bytes.size() - at < 3) return false;
    const auto length = static_cast<std::size_t>(DecodeNumber3Padded(bytes.substr(at, 3), blanksAsZero ? -1 : 0));
    if (bytes.size() - at - 3 < length) return false;
    text = bytes.substr(at + 3, length);
    at += 3 + length;
    return true;
}

// The end of a section beginning at `start`, or nothing when its lengths do not fit.
std::optional<std::size_t> sectionEnd(std::string_view file, std::size_t start, int rows, bool blanksAsZero) {
    const bool tagged = file.substr(start, sectionTag.size()) == sectionTag;
    std::size_t at = start + (tagged ? sectionTag.size() : 0);
    const int fields = rows * (tagged ? 10 : 9);
    std::string_view text;
    for (int field = 0; field < fields; ++field)
        if (!takeField(file, at, blanksAsZero, text)) return std::nullopt;
    // The option letters; an older file may end after the rows, and the untagged form may
    // go straight on to the closing numbers.
    const std::size_t rowsEnd = at;
    if (at < file.size() && !takeField(file, at, blanksAsZero, text)) {
        if (tagged) return std::nullopt;
        at = rowsEnd;
    }
    return at;
}

struct Located {
    std::size_t end = 0;
    bool blanksAsZero = false;
};

std::optional<Located> locate(std::string_view file, std::size_t start, int rows) {
    if (start >= file.size()) return std::nullopt;
    if (const auto end = sectionEnd(file, start, rows, false)) return Located{*end, false};
    if (file.size() < largeFileSize) return std::nullopt;
    if (const auto end = sectionEnd(file, start, rows, true)) return Located{*end, true};
    return std::nullopt;
}

std::string encodeLength(std::size_t length) { return *EncodeNumber3(static_cast<std::int32_t>(length)); }

void blankStatusKeys(DocumentTables& tables, int fromRow) {
    for (int row = fromRow; row < static_cast<int>(tables.Document.size()); ++row) tables.Row(row)[1].clear();
}

void reportCorruptEdits(Engine& engine) {
    engine.messages().ShowMessage("Binary File Load Error",
                                  "The Edits within this Binary file are corrupt.\r\n"
                                  "Loading of document portion of this file has been aborted!",
                                  okOnly);
}

bool readsCorruptionQuietly(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, quietCorruptionEditions) || session.CompanyType == councilCompanyType;
}

// A column as the table holds it, from its field text.
std::string columnFromField(Engine& engine, std::size_t column, std::string_view text) {
    switch (column) {
        case 0: {
            std::string save(text);
            for (char& c : save)
                if (c == '\0') c = ' ';
            return Trim(save);
        }
        case 1: return text.size() == 10 ? std::string(text) + " " : std::string(text);
        case 2:
        case 7: return DecodeEditsText(engine, text);
        case 4: {
            std::string code = Trim(text);
            return code.size() == 2 ? " " + code : code;
        }
        default: return Trim(text);
    }
}

// e6 keeps no paragraph count of its own in older files: one more than the last used row.
void setParagraphCountFromRows(DocumentTables& tables) {
    for (int row = static_cast<int>(tables.Document.size()) - 1; row >= 1; --row) {
        if (!tables.Row(row)[1].empty()) {
            tables.ParagraphCount = row + 1;
            return;
        }
    }
}

}  // namespace

std::string EncodeEditsText(Engine& engine, std::string_view text) {
    std::string coded = EncodeStoredText(engine.session(), text, 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        for (const auto& [plain, carried] : exactBytes)
            if (text[i] == plain) coded[i] = carried;
    return coded;
}

std::string DecodeEditsText(Engine& engine, std::string_view coded) {
    std::string text = EncodeStoredText(engine.session(), coded, 2, 0);
    for (std::size_t i = 0; i < coded.size(); ++i)
        for (const auto& [plain, carried] : exactBytes)
            if (coded[i] == carried) text[i] = plain;
    return text;
}

std::string WriteEditsSection(Engine& engine) {
    DocumentEditing& editing = engine.editing();
    if (editing.UnreadEditsSection) return *editing.UnreadEditsSection;
    DocumentTables& tables = engine.document().tables();
    const int rows = sectionRows(engine);
    if (static_cast<int>(tables.Document.size()) <= rows) tables.Reset(std::max(rows, tables.DocumentRowLimit));
    std::string section(sectionTag);
    for (int row = 1; row <= rows; ++row) {
        const std::array<std::string, 10>& columns = tables.Row(row);
        for (std::size_t column = 0; column < 10; ++column) {
            std::string text = isCodedColumn(column) ? EncodeEditsText(engine, columns[column]) : columns[column];
            if (text.size() > longestField) text.resize(longestField);
            section += encodeLength(text.size());
            section += text;
        }
    }
    const std::string letters = Left(editing.OptionLetters, static_cast<int>(longestField));
    return section + encodeLength(letters.size()) + letters;
}

std::optional<std::string> ReadEditsSection(Engine& engine, std::string_view file, std::size_t& position) {
    const auto found = locate(file, position, sectionRows(engine));
    if (!found) return std::nullopt;
    std::string section(file.substr(position, found->end - position));
    position = found->end;
    return section;
}

void ApplyEditsSection(Engine& engine, const std::string& section, std::size_t fileSize) {
    DocumentEditing& editing = engine.editing();
    DocumentTables& tables = engine.document().tables();
    const Session& session = engine.session();
    const int rows = sectionRows(engine);
    if (static_cast<int>(tables.Document.size()) <= rows) tables.Reset(std::max(rows, tables.DocumentRowLimit));
    editing.UnreadEditsSection.reset();
    if (section.empty()) {
        tables.ClearDocument();
        return;
    }
    const bool blanksAsZero = fileSize >= largeFileSize && !sectionEnd(section, 0, rows, false);
    const bool tagged = std::string_view(section).substr(0, sectionTag.size()) == sectionTag;
    std::size_t at = tagged ? sectionTag.size() : 0;
    std::string_view text;
    for (int row = 1; row <= rows; ++row) {
        std::array<std::string, 10>& columns = tables.Row(row);
        for (std::size_t column = tagged ? 0 : 1; column < 10; ++column) {
            if (!takeField(section, at, blanksAsZero, text)) {
                // The section was found whole, so this is only a section handed in cut.
                reportCorruptEdits(engine);
                blankStatusKeys(tables, 1);
                editing.UnreadEditsSection = section;
                return;
            }
            if (column == 0 && text.size() > longestNumberSave) {
                editing.UnreadEditsSection = section;
                if (readsCorruptionQuietly(session)) {
                    // The rows from here on hold nothing of an earlier document.
                    for (int rest = row; rest < static_cast<int>(tables.Document.size()); ++rest)
                        for (std::size_t c = 1; c < 10; ++c) tables.Row(rest)[c].clear();
                    return;
                }
                reportCorruptEdits(engine);
                blankStatusKeys(tables, 1);
                return;
            }
            columns[column] = columnFromField(engine, column, text);
        }
    }
    // The option letters are the session's own: the ones read are passed over.
    if (CodeIsOneOf(session.CompanyCode, rowCountEditions) && tables.ParagraphCount == 0)
        setParagraphCountFromRows(tables);
}

void LoadEditsSection(Engine& engine, std::string_view file, std::size_t& position) {
    if (position >= file.size()) {
        ClearDocumentTable(engine);
        position = file.size();
        return;
    }
    const auto section = ReadEditsSection(engine, file, position);
    if (!section) {
        reportCorruptEdits(engine);
        blankStatusKeys(engine.document().tables(), 1);
        engine.editing().UnreadEditsSection = std::string(file.substr(position));
        position = file.size();
        return;
    }
    ApplyEditsSection(engine, *section, file.size());
}

}  // namespace torvaline
