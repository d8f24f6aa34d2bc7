// Edition mark-up of paragraph texts. Markers are looked for only outside the answers the
// build inserted, as everywhere in the build, except the inline fields: those are written
// into rich-text answers by the program itself and are resolved inside them.
#include "document/assembly/wording/edition_directives.h"

#include <algorithm>
#include <vector>

#include "document/assembly/assembly_editions.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose directives are written their own way.
constexpr CodeList ownDirectiveEditions = "a3";

// LANGOFF is obeyed in more editions than LANG1 and LANG2; the product test in IsE9OfB3 opens all
// three.
constexpr CodeList LanguageOffEditions = "a2 a1";
constexpr CodeList ForcedLanguageEditions = "a1";
// Editions that punctuate list blocks whatever the product, and those that do so for the
// wills and the powers of attorney only.
constexpr CodeList ListBlockEditions = "b8 c1 a5 a4 a2 a9 a1 d1 d3 b7 c7 b9 c8 c3 d4 c6 b5 a8 c4 b4 c5";
// For these editions the product must be in ListBlockProducts as well.
constexpr CodeList ListBlockProductEditions = "a3 c2 b2 a7";
constexpr CodeList ListBlockProducts = "pa wq";
// Editions whose list blocks keep their separators as written.
constexpr CodeList UnpunctuatedListEditions = "b9 c8";
// The products whose lists in the own-directive edition keep a separator after the last item.
constexpr CodeList closedListProducts = "wq pa";

// Edition and product must both be listed; either one alone is not enough.
bool IsE9OfB3(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, E9ProductEditions) && CodeIsOneOf(session.ProductCode, E9Products);
}

// The first occurrence of `marker` outside the answers removed; whether there was one.
bool RemoveFirst(std::string& text, const std::string& marker) {
    // Only the marker's own characters go, so blanks around it stay, and a marker inside an answer
    // is left as text.
    const std::size_t at = FindOutside(text, marker);
    if (at == std::string::npos) return false;
    text.erase(at, marker.size());
    return true;
}

// Part n (1-6) of a text whose parts are separated by "~": part 1 the text before the first
// "~" (empty when there is none), the last present part running to the end; else "".
std::string TildePart(const std::string& text, int n) {
    // With "INSERT~a~b~c~d", part 1 is "INSERT", part 4 "c", part 5 "d" and part 6 empty. A
    // missing part and an empty one can't be told apart.
    if (n < 1 || n > 6) return {};
    std::vector<std::size_t> tildes;
    for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + 1)) tildes.push_back(at);
    if (tildes.empty()) return {};
    if (n == 1) return text.substr(0, tildes[0]);
    if (static_cast<std::size_t>(n - 1) > tildes.size()) return {};
    const std::size_t from = tildes[static_cast<std::size_t>(n - 2)] + 1;
    const std::size_t to =
        static_cast<std::size_t>(n - 1) < tildes.size() ? tildes[static_cast<std::size_t>(n - 1)] : text.size();
    return text.substr(from, to - from);
}

// Every occurrence of `word` that starts a word (at the start or after a blank), outside the
// answers, replaced: "he " is not the end of "the ".
std::string ReplaceWord(const std::string& paragraph, const std::string& word, const std::string& with) {
    std::string text = paragraph;
    for (std::size_t at = FindOutside(text, word); at != std::string::npos; at = FindOutside(text, word, at)) {
        if (at > 0 && text[at - 1] != ' ') {
            // One step forward, so that the loop's next search doesn't find the same rejected
            // place again.
            ++at;
            continue;
        }
        text.replace(at, word.size(), with);
        // The search goes on behind the replacement. Otherwise replacing "he " by "she " could
        // find "he " again in its own result.
        at += with.size();
    }
    return text;
}

// The marks make later marker searches treat the value as an answer and pass over its content.
std::string Marked(const std::string& value) { return std::string(1, AnswerStart) + value + AnswerEnd; }

// A line of the share table: "name, share%, rest" as a three-cell table row; "" when the
// line holds no share.
std::string ShareTableRow(const std::string& line) {
    const std::string plain = WithoutAnswerMarks(line);
    const std::size_t percent = plain.find('%');
    if (percent == std::string::npos) return {};
    // The share runs from the blank before "%" to the blank after it: in "Ann 50% of the house"
    // the cells are "Ann", "50%" and "of the house". Without a blank before it, the share starts
    // the line and the name is empty.
    std::size_t start = plain.rfind(' ', percent);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = plain.find(' ', percent);
    if (end == std::string::npos) end = plain.size();
    // Commas separate the cells of the row, so those in the name become semicolons.
    const std::string name = Replace(Trim(plain.substr(0, start)), ",", ";");
    const std::string share = plain.substr(start, end - start);
    const std::string rest = Trim(plain.substr(end));
    return "TABLEENTRY 50," + Marked(name) + ",10," + Marked(share) + ",40," + Marked(rest) + " && ";
}

}  // namespace

std::string ApplyLanguageSwitches(Engine& engine, const std::string& paragraph) {
    const Session& session = engine.session();
    DocumentAssembly& document = engine.document();
    std::string text = paragraph;
    // The switches are only set here, never cleared, so they outlast this paragraph. The marker is
    // removed only in the editions that obey it; elsewhere it stays in the text.
    if (CodeIsOneOf(session.CompanyCode, LanguageOffEditions) || IsE9OfB3(session))
        if (RemoveFirst(text, "LANGOFF")) document.DocumentTranslationOff = true;
    if (CodeIsOneOf(session.CompanyCode, ForcedLanguageEditions) || IsE9OfB3(session)) {
        // LANG2 is handled before LANG1, so with both in one paragraph, language 1 stands.
        if (RemoveFirst(text, "LANG2")) document.ForcedDocumentLanguage = 2;
        if (RemoveFirst(text, "LANG1")) document.ForcedDocumentLanguage = 1;
    }
    return text;
}

std::string NumberItemMarkers(ParagraphBuild& build, const std::string& paragraph) {
    std::string text = paragraph;
    // Letters come before numbers: in a paragraph with both markers the letter still continues the
    // previous item's, and only then does the count restart. All letter markers of one paragraph
    // get the same letter, and after "z" the 27th is "a" again.
    if (FindOutside(text, "\xBC") != std::string::npos) {
        ++build.itemLetter;
        text =
            ReplaceOutside(text, "\xBC", std::string(1, static_cast<char>('a' + (build.itemLetter - 1) % 26)) + ") ");
    }
    if (FindOutside(text, "\xBD") != std::string::npos) {
        ++build.itemNumber;
        build.itemLetter = 0;
        text = ReplaceOutside(text, "\xBD", std::to_string(build.itemNumber) + ") ");
    }
    return text;
}

std::string ResolveInlineFields(const std::string& paragraph, const std::string& key) {
    std::string text = paragraph;
    for (;;) {
        std::size_t open = std::string::npos;
        // The field that opens first is taken; "not found" is the largest value, so the minimum
        // passes over it.
        for (const char* field : {"[FREETYPE", "[AUTO-INSERT", "[INSERT"}) open = std::min(open, text.find(field));
        if (open == std::string::npos) break;
        const std::size_t close = text.find(']', open);
        // A field without its "]" ends the loop, as it could never be replaced.
        if (close == std::string::npos) break;
        const std::string field = text.substr(open + 1, close - open - 1);
        std::string value = TildePart(field, 5);
        if (value.empty()) value = TildePart(field, 4);
        // The next search starts at the beginning again, so a field inside the inserted value is
        // resolved too.
        text.replace(open, close + 1 - open, value);
    }
    // An unclosed field is still there, so the text is returned before any table is made of it.
    for (const char* field : {"[FREETYPE", "[AUTO-INSERT", "[INSERT"})
        if (text.find(field) != std::string::npos) return text;
    if (!key.starts_with("SDBDB8") && !key.starts_with("SDNBN6")) return text;
    // Blanks around "&&" are first taken out and then put in, so both spellings end up as one
    // separator to split at.
    const std::string lines = Replace(Replace(WithoutTags(text), " && ", "&&"), "&&", " && ");
    std::string table;
    std::size_t from = 0;
    while (from <= lines.size()) {
        std::size_t end = lines.find(" && ", from);
        if (end == std::string::npos) end = lines.size();
        // A line without "%" adds nothing, so a share answer with no share at all comes back
        // empty.
        table += ShareTableRow(lines.substr(from, end - from));
        from = end + 4;
    }
    return table;
}

std::string NumberLetteredItems(const std::string& paragraph) {
    // Both strings have three characters per item, so a position found in one fits the other: "j)"
    // is found at 28, where the numbers hold "10)". Any change must keep the two aligned.
    static const std::string Letters = " a) b) c) d) e) f) g) h) i) j) k) l) m) n)";
    static const std::string Numbers = " 1) 2) 3) 4) 5) 6) 7) 8) 9)10)11)12)13)14)";
    std::string text = paragraph;
    for (std::size_t close = FindOutside(text, ")"); close != std::string::npos;
         close = FindOutside(text, ")", close + 1)) {
        // The word reaches back to a blank, "&" or line feed. Only a word of exactly two
        // characters counts, so "(a)" and "data)" stay.
        std::size_t start = close;
        while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '&' && text[start - 1] != '\n') --start;
        const std::string word = text.substr(start, close + 1 - start);
        const int at = word.size() == 2 ? InStr(Letters, " " + word) : 0;
        if (at == 0) continue;
        const std::string number = Trim(Mid(Numbers, at, 3));
        text.replace(start, word.size(), number);
        // Set to the new bracket, because "10)" is longer than "j)" and the old position would no
        // longer fit.
        close = start + number.size() - 1;
    }
    return text;
}

bool PunctuatesListBlocks(Engine& engine) {
    const Session& session = engine.session();
    return CodeIsOneOf(session.CompanyCode, ListBlockEditions) ||
           (CodeIsOneOf(session.CompanyCode, ListBlockProductEditions) &&
            CodeIsOneOf(session.ProductCode, ListBlockProducts)) ||
           IsSecondGroupEdition(session);
}

std::string PunctuateListBlocks(Engine& engine, const std::string& paragraph) {
    const Session& session = engine.session();
    std::string separator = TranslateDocumentPhrase(engine, " and ");
    // A blank translation would leave no separator to search for, so the English one is used.
    if (Trim(separator).empty()) separator = " and ";
    const bool secondLanguage = session.CurrentLanguage == 2;
    std::string text = paragraph;
    // The separator twice with one shared blank, " and and ". Removing all but one character of
    // the first leaves " and ", and the repeated search also reduces three in a row.
    const std::string doubled = separator + Mid(separator, 2);
    for (std::size_t at = FindOutside(text, doubled); at != std::string::npos; at = FindOutside(text, doubled))
        text.erase(at, separator.size() - 1);
    if (secondLanguage)
        for (std::size_t at = FindOutside(text, " en en "); at != std::string::npos; at = FindOutside(text, " en en "))
            text.erase(at, 3);

    const bool a3 = CodeIsOneOf(session.CompanyCode, ownDirectiveEditions);
    const bool pa = CodeIsOneOf(session.ProductCode, AttorneyProducts);
    // Where every item is followed by a separator, the last one has no item after it.
    const bool finalSeparator = (pa && !a3) || (a3 && !CodeIsOneOf(session.ProductCode, closedListProducts));
    const bool asWritten =
        CodeIsOneOf(session.CompanyCode, UnpunctuatedListEditions) || AnswerIsChoice(engine, "ANSYPUNC", 'B');
    const bool trimmed = (a3 || pa) && !(a3 && CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts));
    // Exactly as long as the separator, so replacing one doesn't move the positions collected for
    // the others. The extra blanks are closed up to ", " after the last replacement.
    const std::string comma = "," + std::string(separator.size() - 1, ' ');
    for (std::size_t start = FindOutside(text, "COMSTART"); start != std::string::npos;
         start = FindOutside(text, "COMSTART", start)) {
        const std::size_t end = FindOutside(text, "COMEND", start);
        // A block without its end stops the work; its marker and the rest of the text stay as they
        // are.
        if (end == std::string::npos) break;
        std::string block = text.substr(start, end - start);
        std::vector<std::size_t> separators;
        for (std::size_t at = FindOutside(block, separator); at != std::string::npos;
             at = FindOutside(block, separator, at + separator.size()))
            separators.push_back(at);
        if (!asWritten) {
            const std::size_t kept = finalSeparator ? 1 : 0;
            // Counted from the last separator. Normally that one stays and earlier ones become
            // commas: "A and B and C" gives "A, B and C". With a final separator, as in "A and B
            // and C and ", the last is blanked, the one before it stays and the rest become
            // commas.
            for (std::size_t visit = 0; visit < separators.size(); ++visit) {
                const std::size_t at = separators[separators.size() - 1 - visit];
                if (finalSeparator && visit == 0)
                    block.replace(at, separator.size(), std::string(separator.size(), ' '));
                else if (visit > kept)
                    block.replace(at, separator.size(), comma);
            }
        } else {
            // Left as written, the separators still read as a list: commas and a last " and ".
            for (std::size_t k = 0; k + 1 < separators.size(); ++k)
                block.replace(separators[k], separator.size(), comma);
        }
        // Drops the eight characters of COMSTART, then the one character before COMEND, whatever
        // it is.
        block = block.substr(8);
        if (!block.empty()) block.pop_back();
        if (trimmed) block = Trim(block);
        for (std::size_t at = block.find(comma); at != std::string::npos; at = block.find(comma, at + 1))
            block.replace(at, comma.size(), ", ");
        if (secondLanguage) block = Replace(block, separator, " en ");
        text.replace(start, end + 6 - start, block);
        // Continues behind the finished block, so its text isn't searched again.
        start += block.size();
    }
    return text;
}

std::string ApplyGenderWordList(Engine& engine, const std::string& paragraph, const std::string& wordList) {
    if (!AnswerIsChoice(engine, "REP4", 'B')) return paragraph;
    // Full stops and commas are set apart so that each word before them ends in a blank, which the
    // search below requires; the return puts them back.
    std::string text = Replace(Replace(paragraph, ".", " ."), ",", " ,");
    const bool female = AnswerIsChoice(engine, "GENDER", 'B');
    std::size_t from = 0;
    while (from < wordList.size()) {
        std::size_t end = wordList.find("><", from);
        if (end == std::string::npos) end = wordList.size();
        const std::string entry = wordList.substr(from, end - from);
        from = end + 2;
        const std::size_t first = entry.find('\xBC');
        const std::size_t second = first == std::string::npos ? first : entry.find('\xBC', first + 1);
        // An entry with fewer than two "\xBC" separators, or with an empty word, is skipped.
        if (second == std::string::npos || first == 0) continue;
        const std::string word = entry.substr(0, first);
        const std::string alternative = female ? entry.substr(second + 1) : entry.substr(first + 1, second - first - 1);
        // Entries work in list order on the result of those before, so a later entry can change a
        // word an earlier one put in. The blank at the end keeps "he" from matching the start of
        // "hers".
        text = ReplaceWord(text, word + " ", alternative + " ");
    }
    return Replace(Replace(text, " .", "."), " ,", ",");
}

}  // namespace torvaline
