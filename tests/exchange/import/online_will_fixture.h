// The online import's tests: an engine on the sample edition, will-data documents written as
// tables of (record, field, value) and the store read back by code and instance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "exchange/import/online_import.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline::testing {

struct WillField {
    std::string record;  // the "sc" attribute
    std::string field;   // without "tmp."
    std::string value;   // as the element's text, before XML escaping
};

inline std::string EscapedXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A will-data document of the fields, in order (UTF-8).
inline std::string WillDocument(const std::vector<WillField>& fields) {
    std::string xml = "<MUQIData>";
    for (const WillField& f : fields)
        xml += "<Ref sf=\"tmp." + EscapedXml(f.field) + "\" sc=\"" + EscapedXml(f.record) + "\">" +
               EscapedXml(f.value) + "</Ref>";
    return xml + "</MUQIData>";
}

// The store name of `code` at `instance` (repeating groups) as the import writes it.
inline std::string StoreName(const std::string& code, int instance = 0) {
    std::string name = code;
    name.resize(8, ' ');
    if (code.starts_with('_')) name += EncodeNumber2(instance);
    return name;
}

// The value of the cell `name` as it is stored, whether or not its question is on the route
// (AccessStore's reads pass the route filter).
inline std::string CellValue(Engine& engine, const std::string& name) {
    const StoreCells& cells = engine.store().cells();
    const int position = cells.Find(name);
    return position ? cells.Value(StoreCells::SlotOfPosition(position)) : std::string();
}

class OnlineWillTest : public SampleEditionTest {
protected:
    OnlineImport& import() { return engine().onlineImport(); }
    void load(const std::vector<WillField>& fields) { ASSERT_TRUE(import().LoadWillData(WillDocument(fields))); }
    // The stored value as written.
    std::string raw(const std::string& code, int instance = 0) {
        return CellValue(engine(), StoreName(code, instance));
    }
    // The stored value without the ">" and state letter of a text.
    std::string value(const std::string& code, int instance = 0) {
        const std::string stored = raw(code, instance);
        return stored.starts_with('>') ? stored.substr(std::min<std::size_t>(stored.size(), 2)) : stored;
    }
};

}  // namespace torvaline::testing
