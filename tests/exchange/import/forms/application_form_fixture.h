// The sample edition with an application form written by the test: each field a path of
// elements below the root and its text. Answers are read back from the store's cells as
// written, a repeating group's by its instance number.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/engine.h"
#include "exchange/import/forms/application_form.h"
#include "foundation/text/codepage.h"
#include "platform/ui.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "support/route_fixture.h"
#include "support/sample_edition.h"

namespace torvaline::testing {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The fields and more after them; a later field of the same path gives that element its text.
inline FormFields with(FormFields fields, const FormFields& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

class ApplicationFormTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        AskEverySlot(engine());
    }
    // Writes the form (engine text) as forms/<name> in the home folder; gives its path.
    std::string writeForm(const FormFields& fields, const std::string& name = "form.xml") {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("ApplicationForm");
        for (const auto& [path, value] : fields) {
            pugi::xml_node at = root;
            std::size_t from = 0;
            for (;;) {
                const std::size_t slash = path.find('/', from);
                const std::string part = path.substr(from, slash == std::string::npos ? slash : slash - from);
                pugi::xml_node next = at.child(part.c_str());
                at = next ? next : at.append_child(part.c_str());
                if (slash == std::string::npos) break;
                from = slash + 1;
            }
            at.text().set(Cp1252ToUtf8(value).c_str());
        }
        const std::filesystem::path file = home() / "forms" / name;
        std::filesystem::create_directories(file.parent_path());
        document.save_file(file.c_str());
        return file.string();
    }
    void import(const FormFields& fields, bool primary = true) {
        ImportApplicationFormXml(engine(), writeForm(fields), primary);
    }
    // The value in a cell as written; "" when no cell has the name or it holds the
    // unanswered mark that the rebuild leaves on the route.
    std::string cell(const std::string& code, int instance = 0) {
        const StoreCells& cells = engine().store().cells();
        // A plain answer's cell has the instance 0, as two blanks or two NULs.
        const std::string key = PadTo(code, 8);
        for (int at = cells.Find(key); at != 0; at = cells.Find(key, at + 1)) {
            const int slot = StoreCells::SlotOfPosition(at);
            if ((at - 1) % StoreCells::CellWidth == 0 && cells.Instance(slot) == instance)
                return unanswered(cells.Value(slot)) ? std::string() : cells.Value(slot);
        }
        return {};
    }
    static bool unanswered(const std::string& value) {
        return BlankUnansweredMarker(value).empty() ||
               (value.starts_with(">*") && value.size() > 2 && BlankUnansweredMarker(value.substr(2)).empty());
    }
    bool written(const std::string& code, int instance = 0) { return !cell(code, instance).empty(); }
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }
};

}  // namespace torvaline::testing
