// The answer store's shared small routines: name padding and status prefixes, grid and table
// cells, fixed texts, path pieces and the edition tests.
#include "store/cells/store_support.h"

#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/file_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// The edition whose "_AQ1" instances are mapped.
constexpr CodeList aq1InstanceEditions = "a3";

// Edition g4, whose store rules differ in several places.
constexpr CodeList g4Editions = "g4";

constexpr CodeList referredExemptEditions = FirstGroupOwnEditions;
constexpr CodeList clientNameEditions = "b3 b5 a8 c4 b4 c5 b7 c9 a2 a4 a1 a6 a3 a5";
constexpr CodeList literaryEditions = "c3 b8 c6";
constexpr std::array<std::string_view, 3> fullCaretNames = {"^USERNAME", "^ANSG1415", "^ANG1415"};
// Each code is a full eight characters, blanks included, because it is compared exactly with the
// first eight characters of a cell. Without its blank, "_TP106N " would match no cell.
constexpr std::array<std::string_view, 4> tp106Codes = {"_TP106MA", "_TP106PA", "_TP106N ", "_TP106P "};
constexpr std::array<std::string_view, 6> jointGroupWords = {"JONE", "JTWO", "JTHRE", "JFOUR", "JFIVE", "JSIX"};

}  // namespace

// Cuts before it pads, so the result has exactly `width` characters: at width 8, "ANSG19" gains
// two blanks and a nine-character text loses its last. Comparisons with the eight-character code
// of a cell rely on this.
std::string PadTo(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Together with TextAfterPrefix this splits a value without loss: prefix and text joined again
// give the value. A lone ">" comes back as the prefix, with empty text.
std::string StatusPrefixOf(std::string_view value) {
    return value.starts_with(">") ? std::string(value.substr(0, 2)) : std::string{};
}

std::string TextAfterPrefix(std::string_view value) {
    return value.starts_with(">") ? Mid(value, 3) : std::string(value);
}

std::string NormaliseStoreName(std::string_view name) {
    if (name.starts_with("\xB3")) return PadTo(Mid(name, 2, 7), 8);
    if (Mid(name, 2, 5) == "TMPST" || Mid(name, 2, 7) == "SURNAME")
        return PadTo(Mid(Replace(name, std::string(1, '\0'), " "), 2, 8), 8);
    // Character 9 is dropped and a blank stands in its place, so the instance lands at 9 and 10:
    // "^_TP106M 05" gives "_TP106M 05".
    return PadTo(Mid(name, 2, 7), 8) + Mid(name, 10, 2);
}

std::string GetGridCellText(std::string_view value, int row, int column, bool returnTableNoText) {
    std::string mark(1, '[');
    mark += CStr(row);
    mark += ',';
    mark += CStr(column);
    mark += '=';
    // The mark holds the opening bracket and the "=", so cell 1,2 is not mistaken for 11,2 or
    // 1,21. In "[1,2=Yes]" it is found at 1 and is 5 long, so the text starts at 6, the "]" is at
    // 9 and three characters are taken. A cell without a closing "]" gives "", not "No".
    const int at = InStr(value, mark);
    if (at == 0) return returnTableNoText ? "No" : "";
    const int start = at + static_cast<int>(mark.size());
    const int end = InStr(value, "]", start);
    return end == 0 ? std::string{} : Mid(value, start, end - start);
}

std::string GetJointGroupWord(std::string_view digit, const std::string& fallback) {
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > '6') return fallback;
    return std::string(jointGroupWords[static_cast<std::size_t>(digit[0] - '1')]);
}

int CharacterToNumber(std::string_view character) {
    if (character.empty()) return 1;
    const int code = static_cast<unsigned char>(character[0]);
    // These are whole-text comparisons, so a longer text at the top of a range falls outside it:
    // "85" gives 8, but "95" sorts after "9" and ends at the final 1.
    if (character >= "0" && character <= "9") return code - '0';
    if (character >= "A" && character <= "Z") return code - 64;
    if (character >= "a" && character <= "z") return code - 70;
    return 1;
}

std::string MapAq1Instance(const Session& session, std::string& key) {
    if (!CodeIsOneOf(session.CompanyCode, aq1InstanceEditions) || Left(key, 8) != "_AQ1    ") return key;
    // 27 becomes 20, and 20 stays 20. The key passed in is overwritten, so a caller that still
    // needs the exact instance must copy it first.
    const int instance = DecodeNumber2(Mid(key, 9, 2));
    key = Left(key, 8) + EncodeNumber2(instance - instance % 10);
    return key;
}

std::string BlankUnansweredMarker(std::string_view text) {
    return text == UnansweredMarker ? std::string{} : std::string(text);
}

// The empty text is ruled out first, since every text starts with it.
bool IsUnansweredMarkerPrefix(std::string_view text) { return !text.empty() && UnansweredMarker.starts_with(text); }

std::string_view GetOrdinalsText() {
    return " 1st 2nd 3rd 4th 5th 6th 7th 8th 9th10th11th12th13th14th15th16th17th18th19th20th";
}

std::string_view GetFixedVariableList() {
    return "AND241ZAAND241ZBAND241Z AND241ZCAND241ZDAND241ZEAND1281AAND641  AND541  _D173   _D814   "
           "_D314   _D354   _D76    AND241  _D133   _D933   _D1933  _D2933  _D633   _D173   _D1933  "
           "ANDA641 ANDB641 *v      *gb     *gc     *gd     *ge     *gf     *gg     *fa     *mo     "
           "*mr     *mu     *po     *pr     *pu     ";
}

std::string GetTranslationNote() {
    return "Please check ALL input areas to ensure ALL translations have been included\r\nNote:\r\n"
           "Text that has been typed in and NOT selected from a Pick List will NOT have been translated";
}

std::string GetFileNameOfPath(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string_view::npos ? std::string(path) : std::string(path.substr(at + 1));
}

// The first path to arrive while the folder is empty fixes it in the store; later paths get that
// folder whatever their own is.
std::string InterviewFolderForPath(Engine& engine, const std::string& path) {
    std::string& folder = engine.store().InterviewFolder;
    if (folder.empty()) folder = GetFolderOfPath(path);
    return folder;
}

// Folder and file name are joined with nothing between them, so the folder kept in the store has
// to end with its separator.
std::string RehomePath(Engine& engine, const std::string& path) {
    return InterviewFolderForPath(engine, path) + GetFileNameOfPath(path);
}

bool IsEditionG4(const Session& session) { return CodeIsOneOf(session.CompanyCode, g4Editions); }
bool IsNotEditionG4(const Session& session) { return !IsEditionG4(session); }

bool IsExemptReferredCode(const Session& session, std::string_view code) {
    // The code is looked for inside one long text, so it must come padded to its eight characters;
    // a shorter piece such as "ANSG1" would be found as well.
    return CodeIsOneOf(session.CompanyCode, referredExemptEditions) &&
           InStr("ANSG1415,ANSG19  ,ANSG141A,ANSG19B ,ANSG23B ,", code) > 0;
}

bool ComposesClientNames(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, clientNameEditions) ||
           (SameText(session.CompanyCode, "b1") && SameText(session.ProductCode, "d8")) || IsFirstGroupEdition(session);
}

bool UsesFullCaretCode(const Session& session, std::string_view name) {
    // The names are tested with their "^" still in front, so this has to be asked before the mark
    // is taken off. A code that does not begin with "_" keeps its whole code under every product.
    return CodeIsOneOf(session.ProductCode, FullCaretProducts) || StartsWithAny(name, fullCaretNames) ||
           Mid(name, 2, 5) == "TMPST" || Mid(name, 2, 1) != "_";
}

bool IsLiteraryMatch(const Session& session, std::string_view value, std::string_view option) {
    return option == "lite" && (CodeIsOneOf(session.CompanyCode, literaryEditions) || IsSecondGroupEdition(session)) &&
           InStr(value, "literary") > 0;
}

void LowerTp106Instances(Engine& engine) {
    AnswerStore& store = engine.store();
    if (store.Look("ANTP2A", "ANY") != "B") return;
    StoreCells& cells = store.cells();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        if (!TextIsOneOf(Left(cells.Cell(slot), 8), tp106Codes)) continue;
        int instance = cells.Instance(slot);
        // Instances up to 5,599 stay, so a second run changes nothing. 6,100 goes to 5,700 and
        // then 5,300; a lowered instance ends between 5,200 and 5,599.
        if (instance <= 5599) continue;
        while (instance > 5599) instance -= 400;
        cells.SetInstanceCode(slot, EncodeNumber2(instance));
    }
}

}  // namespace torvaline
