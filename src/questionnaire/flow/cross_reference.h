// The company specification file ("comp.ini") held as lines, the settings read from it by
// key, and its exchange with the answer store through the knowledge base's cross-reference
// lines: the system-parameters questionnaire (product "sq") shows each setting as the
// answer of a question and writes the answers back as the file's lines.
//
// A setting line is an optional position tag ("<a,b>": the repeating-group member
// a x 400 + b x the instance step), the key, "=" and the value (the text after the first
// "="); other lines (the section line, empty lines) are held as they stand.
//
// A cross-reference line is "target,key,A1,B1,A2,B2...": the store variable that holds the
// setting, the setting's key, and pairs mapping answer letter Ak to setting value Bk ("*" a
// wildcard; the single pair "*,*" maps the value as free text; "N/A" and "No" stand for an
// empty setting). The system cross-reference is the member "<cc>xref.sqq"; the product's
// is its member "xref" of kind "q".
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class CrossReference {
public:
    static constexpr std::size_t MaxLines = 500;
    // A system cross-reference this long or longer is not taken.
    static constexpr std::size_t SystemCrossReferenceLimit = 30000;

    explicit CrossReference(Engine& engine) : engine_(engine) {}

    // Mode 1 loads the system cross-reference (a missing or too long member keeps the one
    // held). Mode 2 (argument: a stored file path) replaces the lines with the file's; a
    // missing file leaves none. Mode 3 (argument: a key) gives the setting's value. Mode 4
    // fills the store from the lines through the system cross-reference, mode 14 through
    // the product's. Mode 5 rebuilds the lines from the store through the product's cross-
    // reference, sorted (a product without the member keeps its lines). Mode 6 (argument:
    // a stored file path) writes "[System Parameters]" and the lines, replacing the file
    // whole. Mode 7 (argument: a variable code) gives the answer a system-questionnaire
    // variable takes from the lines. Other modes give "".
    std::string AccessCrossReference(int mode, const std::string& argument);

    // The key of a setting line: the text between a leading tag and the first "=", or
    // before the first "=" when there is no tag; "" for a line without "=".
    static std::string SettingKey(const std::string& line);

    const std::vector<std::string>& CompanySpecLines() const { return lines_; }
    const std::string& SystemCrossReference() const { return systemText_; }

private:
    void loadLines(const std::string& file);
    std::string settingValue(const std::string& key) const;
    void loadSystemCrossReference();
    void fillStore(bool fromProduct);
    void rebuildLines();
    void writeFile(const std::string& file);
    std::string systemAnswer(const std::string& variable) const;
    // The lines or the system cross-reference change: what the store read of them is stale.
    void settingsChanged();

    Engine& engine_;
    std::vector<std::string> lines_;
    std::string systemText_;
    // Edition e4: the value of the "DocumentAccess" setting, which the store shows masked.
    std::string documentAccessValue_;
};

}  // namespace torvaline
