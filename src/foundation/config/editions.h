// Named tests of the edition and product codes that the program decides behaviour by.
// Codes are compared exactly: two lower-case letters (or a letter and a digit).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Codes that the rules write with more than two characters. Each is compared as written, so
// it matches only an edition (or product) of that very code, never a two-letter one.
// The "x" editions (b5x, a8x ...) are editions of their own beside b5, a8 ...; "d11" is an
// edition of three characters. "b2p", "d3v", "xb2" and "xa7" stand in rules as written but
// name no edition: those rules never apply.
inline constexpr std::array<std::string_view, 20> WrittenAsIsCodes = {
    "a4x", "b4x", "c2x", "pa8", "vktb2", "b5oxlo", "a6oxlo", "a7oxlo", "b5x", "a8x",
    "c4x", "c5x", "b7x", "c9x", "d11",   "a1x",    "b2p",    "d3v",    "xb2", "xa7"};

// A named list of edition (or product) codes, written as its rule names them with single
// blanks between them: `constexpr CodeList statusFillOnLoadEditions = "a4";`. Each list is
// checked where it is written: every code two lower-case letters or digits (or one of
// `WrittenAsIsCodes`), one blank between two codes, no code twice. A list that breaks this
// does not compile.
class CodeList {
public:
    consteval CodeList(const char* codes) : codes_(codes) {
        if (!WellFormed(codes_)) throw "an edition list holds two-character codes, one blank apart, each once";
    }

    // Whether `code` is one of the list's codes, compared exactly: one pass over the list,
    // code by code, comparing in place and calling nothing (lists are asked on every store
    // read). A code never holds a blank, so a text with one matches none.
    constexpr bool contains(std::string_view code) const {
        if (code.empty()) return false;
        const std::size_t size = codes_.size();
        for (std::size_t at = 0; at < size;) {
            std::size_t end = at;
            while (end < size && codes_[end] != ' ') ++end;
            if (end - at == code.size()) {
                std::size_t k = 0;
                while (k < code.size() && codes_[at + k] == code[k]) ++k;
                if (k == code.size()) return true;
            }
            at = end + 1;
        }
        return false;
    }

    // The codes as written, one blank apart.
    constexpr std::string_view text() const { return codes_; }

    // Whether a text is a sound list: the test every list passes where it is written.
    static consteval bool WellFormed(std::string_view codes) {
        if (codes.empty()) return false;
        std::size_t at = 0;
        for (;;) {
            std::size_t end = codes.find(' ', at);
            if (end == std::string_view::npos) end = codes.size();
            const std::string_view code = codes.substr(at, end - at);
            if (!isCode(code)) return false;
            // No code twice: each earlier code begins after a blank before this one.
            for (std::size_t earlier = 0; earlier < at; earlier = codes.find(' ', earlier) + 1)
                if (codes.substr(earlier, codes.find(' ', earlier) - earlier) == code) return false;
            if (end == codes.size()) return true;
            at = end + 1;
        }
    }

private:
    static constexpr bool isCodeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
    static constexpr bool isCode(std::string_view code) {
        if (code.size() == 2) return isCodeCharacter(code[0]) && isCodeCharacter(code[1]);
        for (const std::string_view asIs : WrittenAsIsCodes)
            if (code == asIs) return true;
        return false;
    }
    std::string_view codes_;
};

// Whether the edition (or product) code is one of the list: the one question every edition
// rule asks.
constexpr bool CodeIsOneOf(std::string_view code, const CodeList& list) { return list.contains(code); }

// The editions of the first group but e2: they share the group's page layout, wording and
// answer rules, which e2 does not follow.
inline constexpr CodeList FirstGroupOwnEditions = "a9 c2 b2 a7";

// Edition b1 sells two further will products; while one of them is open it is the will
// product.
inline constexpr CodeList AlternativeWillEditions = "b1";
inline constexpr CodeList AlternativeWillProducts = "sw d8";
// Edition b1's second will product, with its own answer, name, date and numbering rules.
inline constexpr CodeList SecondWillProducts = "d8";

// The products that rules of several rooms name by their code.
// The will questionnaire itself, "wq", whatever the edition's will product.
inline constexpr CodeList WillQuestionnaireProducts = "wq";
// The power of attorney questionnaire itself; `IsPowerOfAttorneyProduct` asks its family.
inline constexpr CodeList AttorneyProducts = "pa";
// The system parameters questionnaire, which keeps the installation's options, not a client's.
inline constexpr CodeList SystemParameterProducts = "sq";

// Whether `code` is one of a list of codes written with single blanks between them
// ("a3 c2 b2"): the form every edition and product list of the program is kept in.
bool IsListedCode(std::string_view list, std::string_view code);

bool IsFirstGroupEdition(const Session& session);
bool IsNotFirstGroupEdition(const Session& session);
bool IsSecondGroupEdition(const Session& session);
bool IsNotSecondGroupEdition(const Session& session);

// The will product's code: "wq", but in edition b1 the open product when it is one of that
// edition's alternative will products ("sw", "d8"). Callers use it wherever the will
// product is meant.
std::string GetDefaultProductCode(const Session& session);

// Whether edition b1's second will product is open.
bool IsSecondWillProduct(const Session& session);

bool IsPowerOfAttorneyProduct(const Session& session);
// "fm" in any edition; "fp" in the editions that treat it as the same form family.
bool IsFpOrFmProduct(const Session& session);
// Whether the open questionnaire is a will questionnaire.
bool IsWillProduct(const Session& session);
// Whether the installation offers a will product: the open product is one, or a row of the
// product table (rows 1 to 20, as loaded) starts with the will product's code in any case.
bool HasWillProduct(const Session& session, std::span<const std::string> productRows);

// The client firm the product "mo" was made for, when it is open; "" otherwise.
std::string GetProductClientName(const Session& session);

// The M value of the logged-on user from the user slots of the store, or "NO USER MALE"
// when no slot holds the user.
std::string GetCurrentUserM(Engine& engine);

}  // namespace torvaline
