// The small vocabulary the page furniture is written in: rows of runs at the current page
// line, empty lines, widths on the printer, translated labels and answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"

namespace torvaline {

class FurnitureWriter {
public:
    explicit FurnitureWriter(DocumentLayout& layout);

    DocumentLayout& l;
    Engine& engine;
    const Session& s;

    // Whether the open product is one of the products listed ("wq wi"), a list checked where
    // it is written.
    [[nodiscard]] bool product(const CodeList& products) const { return CodeIsOneOf(s.ProductCode, products); }
    int lines() const;

    // A letter answer as it stands; a typed answer without its status prefix.
    std::string look(const std::string& code, const std::string& option = "") const;
    std::string text(const std::string& code, const std::string& option = "") const;

    int W(const std::string& words) const;
    // W measured with the printer's bold on.
    int boldWidth(const std::string& words) const;
    std::string T(const std::string& phrase) const;
    static std::string dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

    // A run at `line`: mode 1 makes it the whole line, 0 appends it.
    void put(int line, int mode, std::int32_t x, const std::string& words, int bold = 0, int lineCode = 0) const;
    void put(int line, int mode, std::int32_t printerX, std::int32_t viewX, const std::string& words, int bold) const;
    // The empty line at `line` (one empty run).
    void clear(int line) const;
    [[nodiscard]] bool hasWords(int line) const;
    // At the current line, which then advances.
    void empty(int count = 1) const;
    void row(std::int32_t x, const std::string& words, int bold = 0, int lineCode = 0) const;
    // A two-column row: the left text at SignatureColumnX, the right at SignatureRightX.
    void columns(const std::string& left, const std::string& right, int bold = 0) const;
    // The spacer entry: x, right edge, "Spacer", Str(index), Str(number).
    std::string spacer(int index, int number) const;
    void writeSpacer(int line, int index, int number) const;
};

}  // namespace torvaline
