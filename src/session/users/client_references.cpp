// User slots are walked in ascending order (60 to 69, then 100 to 108); a value is used
// without its two-character status prefix. References by edition are a table of rules.
#include "session/users/client_references.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "document/assembly/paragraphs/report_codes.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/dates.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/commands/store/reference_numbers.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose client reference codes its date in letters, read back as digits.
constexpr CodeList letterCodedReferenceDateEditions = "a3";
// Editions whose file id puts the surname first.
constexpr CodeList surnameFirstFileIdEditions = "a2";

// The order matters twice: userSlot relies on it to decide which match is first or last, and
// shortSlotCount takes the leading 13 entries as a prefix. A slot inserted before 102 would push
// 102 out of that prefix.
constexpr std::array<int, 19> userSlots = {60,  61,  62,  63,  64,  65,  66,  67,  68, 69,
                                           100, 101, 102, 103, 104, 105, 106, 107, 108};
constexpr int shortSlotCount = 13;  // 60 to 69 and 100 to 102
constexpr std::size_t clientDetailsLimit = 32000;

// A name without a suffix is filled with blanks to eight characters, so slot 60 gives "ANSY60" and
// two blanks, and slot 100 gives "ANSY100" and one. A name with a suffix, such as "ANSY60B", is
// not padded.
std::string slotName(int slot, const char* suffix) {
    const std::string base = "ANSY" + std::to_string(slot);
    return *suffix == '\0' ? Left(base + Space(8), 8) : base + suffix;
}

std::string slotValue(Engine& engine, int slot, const char* suffix) {
    return Mid(engine.store().Look(slotName(slot, suffix), "ANY"), 3);
}

bool slotIsUser(Engine& engine, int slot) {
    return UCase(slotValue(engine, slot, "B")) == UCase(engine.session().UserId);
}

// The slot of the user among the first `count` slots: the last match, or the first.
int userSlot(Engine& engine, int count, bool lastWins) {
    // Zero can stand for "not found" because no slot has that number; the callers test for it
    // before they build an answer name.
    int found = 0;
    for (int k = 0; k < count; ++k) {
        const int slot = userSlots[static_cast<std::size_t>(k)];
        if (!slotIsUser(engine, slot)) continue;
        found = slot;
        if (!lastWins) break;
    }
    return found;
}

std::string answerText(Engine& engine, const std::string& name) { return Mid(engine.store().Look(name, "ANY"), 3); }

std::string two(int value) { return Format(value, "00"); }
std::string dayMonthYear(const DateTime& t) { return two(t.day) + "-" + two(t.month) + "-" + std::to_string(t.year); }
std::string hourMinuteSecond(const DateTime& t) { return two(t.hour) + "-" + two(t.minute) + "-" + two(t.second); }
// Text already at the width or longer is returned uncut: "1234" at width 7 gives "0001234", while
// an eight-digit text stays as it is.
std::string zeroPadded(const std::string& text, int width) {
    return static_cast<int>(text.size()) >= width ? text : String(width - static_cast<int>(text.size()), '0') + text;
}

constexpr std::string_view unansweredMark = "?........?";

// The search starts again from the beginning after each erase, so a mark formed by the two joined
// ends is removed as well. Each pass shortens the text, so the loop ends.
std::string removeUnanswered(std::string text) {
    for (std::size_t at = text.find(unansweredMark); at != std::string::npos; at = text.find(unansweredMark))
        text.erase(at, unansweredMark.size());
    return text;
}

// Edition d6 names its files by the client's address.
std::string addressReference(Engine& engine) {
    QuestionnaireSessions& s = engine.sessions();
    // An unnamed file starts without a remembered address; otherwise the fallback at the end could
    // give it the address of the file handled before.
    if (LCase(Left(engine.session().CurrentFileName, 7)) == "unnamed") s.LastAddressReference.clear();
    AnswerStore& store = engine.store();
    const std::string owner = TextAfterPrefix(store.Look("AOR1"));
    const std::string pc14 = TextAfterPrefix(store.Look("APC14"));
    std::string reference;
    // The five APF answers are used when AOR1 is "B", or when it is "A" or "C" and APC14 is "B".
    // Any other combination takes ADDR1.
    if (owner == "B" || ((owner == "A" || owner == "C") && pc14 == "B")) {
        for (int k = 1; k <= 5; ++k) reference += (k > 1 ? " " : "") + answerText(engine, "APF" + std::to_string(k));
    } else {
        reference = answerText(engine, "ADDR1");
    }
    // A reference that begins as unanswered does not replace the remembered one, so the last
    // usable address is returned, or "" if none is kept. Marks further along are cut out of the
    // text instead.
    if (Left(reference, 4) != "?...") s.LastAddressReference = removeUnanswered(reference);
    return s.LastAddressReference;
}

struct ReferenceRule {
    CodeList editions;
    std::string (*make)(Engine&);
};

// GenerateClientReference takes the first row that lists the edition, so an edition repeated in a
// later row would never reach it. An edition in no row gets the date reference code.
const std::array<ReferenceRule, 12> referenceRules = {{
    {"e5", [](Engine& e) { return "adw" + Mid(e.sessions().ClientReference, 2, 5); }},
    {"b1",
     [](Engine& e) {
         // Outside browser mode the date code is used. In browser mode the product decides between
         // WILLRF, read without its prefix, and COMREF, which is taken whole.
         if (e.session().BrowserMode != 1) return MakeDateReferenceCode(e);
         if (CodeIsOneOf(e.session().ProductCode, IwProducts)) return answerText(e, "WILLRF");
         return e.store().Look("COMREF", "ANY");
     }},
    {"a2 a3 a9", [](Engine& e) { return answerText(e, "CLNTREF"); }},
    {"e8",
     [](Engine& e) {
         const DateTime now = e.clock().now();
         return MakeDateReferenceCode(e) + "_" + dayMonthYear(now) + "_" + hourMinuteSecond(now);
     }},
    {"b9 c8",
     [](Engine& e) {
         // The new reference is stored behind the two characters ">*", which answerText drops
         // again when it reads the answer back on the next line.
         e.store().Write("TMPSTREF", ">*" + MakeReference(e, "TMPSTREF"));
         return answerText(e, "TMPSTREF");
     }},
    {"c4 b4 c2 b2", [](Engine& e) { return answerText(e, "WILREF"); }},
    {"a5",
     [](Engine& e) {
         const DateTime now = e.clock().now();
         const std::string client =
             e.session().BrowserMode == 1 ? e.store().Look("COMREF", "ANY") : answerText(e, "CLNTID");
         // With client "1234" on 5 March 2024 at 09:07:02 the result is
         // "w0001234_05-03-2024_09-07-02".
         return "w" + zeroPadded(client, 7) + "_" + dayMonthYear(now) + "_" + hourMinuteSecond(now);
     }},
    {"e1", [](Engine& e) { return "quote_" + zeroPadded(answerText(e, "TMPSTREF"), 8); }},
    {"a4", [](Engine& e) { return answerText(e, "WILLNO"); }},
    {"d6", addressReference},
    {"c5 b7",
     [](Engine& e) {
         const std::string reference = answerText(e, "TMPSTREF");
         return reference.empty() ? answerText(e, "CLNTREF") : reference;
     }},
    {"a7",
     [](Engine& e) {
         const DateTime t = e.clock().now();
         return std::to_string(t.year) + two(t.month) + two(t.day) + two(t.hour) + two(t.minute) + "_" +
                e.session().UserId;
     }},
}};

// A file-id answer as the caption takes it; "" when it is not present.
std::string fileIdPart(Engine& engine, int k) {
    const std::string& name = engine.company().FileIdStores[static_cast<std::size_t>(k - 1)];
    if (Trim(name).empty()) return {};
    std::string value = engine.store().Look(name, "ANY");
    // Only a value that starts with ">" loses its two-character prefix. The unanswered mark has to
    // come through whole, since present() compares it in full.
    if (Left(value, 1) == ">") value = RTrim(Mid(value, 3));
    return value;
}
bool present(const std::string& part) { return !part.empty() && part != unansweredMark; }

std::string clientDetailsOf(const std::string& file) {
    constexpr std::size_t headerLength = 6;  // a 3-character tag and a 3-character length
    if (file.size() < 20) return {};
    const auto length = static_cast<std::size_t>(DecodeNumber3(std::string_view(file).substr(3, 3)));
    // The length comes from the file itself, so it is checked before use: a 100-byte file can hold
    // at most 94 bytes of details after the header. A length that fails either test gives no
    // details at all.
    if (length > clientDetailsLimit || headerLength + length > file.size()) return {};
    return file.substr(headerLength, length);
}

}  // namespace

std::string GetCurrentUserName(Engine& engine) {
    const int slot = userSlot(engine, static_cast<int>(userSlots.size()), true);
    return slot == 0 ? "NO USER NAME" : slotValue(engine, slot, "");
}

std::string GetCurrentUserExtension(Engine& engine) {
    const int slot = userSlot(engine, shortSlotCount, true);
    return slot == 0 ? "NO USER EXT" : slotValue(engine, slot, "C");
}

std::string GetCurrentUserAccess(Engine& engine) {
    // The first match counts here, while the name and extension come from the last. A user entered
    // in slots 61 and 64 has the level of 61 and the extension of 64.
    const int slot = userSlot(engine, shortSlotCount, false);
    return slot == 0 ? "0" : slotValue(engine, slot, "D");
}

bool HasUserRecords(Engine& engine) {
    for (int k = 0; k < shortSlotCount; ++k)
        if (!Trim(slotValue(engine, userSlots[static_cast<std::size_t>(k)], "B")).empty()) return true;
    return false;
}

std::string GenerateClientReference(Engine& engine) {
    const std::string& edition = engine.session().CompanyCode;
    for (const ReferenceRule& rule : referenceRules)
        if (CodeIsOneOf(edition, rule.editions)) return rule.make(engine);
    return MakeDateReferenceCode(engine);
}

std::string FormatReferenceDate(Engine& engine, const std::string& answerName) {
    if (CodeIsOneOf(engine.session().CompanyCode, letterCodedReferenceDateEditions)) {
        const std::string reference = answerText(engine, answerName.empty() ? "CLNTREF" : answerName);
        if (reference.size() < 8) return {};
        // "A" is 65 in ASCII and becomes "01". The seventh and eighth characters are read this
        // way, so a reference ending in "XC" at those places gives "2403\".
        const auto digits = [](char c) { return Format(static_cast<unsigned char>(c) - 64, "00"); };
        return digits(reference[6]) + digits(reference[7]) + "\\";
    }
    const DateTime now = engine.clock().now();
    const std::string month = MonthAbbreviation(Format(std::clamp(now.month, 1, 12), "00"));
    const std::string year = std::to_string(now.year);
    // The format is compared exactly, case included. In March 2024 "YYMM" gives "2403\" and
    // "MMYYYY" gives "032024\"; a format not tested below gives no sub-folder.
    const std::string& format = engine.company().FileSubPath;
    if (format == "YYMM") return Right(year, 2) + two(now.month) + "\\";
    if (format == "MMYYYY") return two(now.month) + year + "\\";
    if (format == "MMMYYYY") return month + year + "\\";
    if (format == "YYYYMM") return year + two(now.month) + "\\";
    if (format == "YYYYMMM") return year + month + "\\";
    return {};
}

std::string ComposeFileIdText(Engine& engine, int mode) {
    const std::string first = fileIdPart(engine, 1);
    const std::string second = fileIdPart(engine, 2);
    const bool a2 = CodeIsOneOf(engine.session().CompanyCode, surnameFirstFileIdEditions);
    if (mode == 1) {
        // Without a second part, a2 falls through to the general form below, which then yields the
        // first part alone.
        if (a2 && present(second)) return FormatSurnameFirst(first + " " + second);
        std::string text = present(second) ? second : std::string();
        if (present(first)) text += (text.empty() ? "" : " ") + first;
        return text;
    }
    std::string text = first == unansweredMark ? std::string() : first;
    if (a2) {
        // The text is replaced, not extended, because FormatSurnameFirst is given both parts and
        // the first is already in the text.
        if (present(second)) text = FormatSurnameFirst(first + " " + second);
    } else if (present(second)) {
        text += ", " + second;
    }
    for (int k = 3; k <= 4; ++k)
        if (const std::string part = fileIdPart(engine, k); present(part)) text += ", " + part;
    return text;
}

std::string HeaderFilePath(Engine& engine, const std::string& fileName) {
    // InStr counts from 1, so Left keeps the dot itself: for "abc.wq1" it returns 4 and the name
    // becomes "abc.hdr".
    const int dot = InStr(fileName, ".");
    return engine.session().SourcePath + (dot > 0 ? Left(fileName, dot) : std::string()) + "hdr";
}

bool WriteHeaderFile(Engine& engine) {
    const std::string path = HeaderFilePath(engine, engine.session().CurrentFileName);
    return ReplaceFileAtomically(engine.paths().toHostForWriting(path), engine.fileDetails().FileDetails + "\r\n");
}

void ReadClientFileDetails(Engine& engine) {
    QuestionnaireSessions& s = engine.sessions();
    // Clearing comes first so that no return below leaves the details of a previously read file in
    // the session.
    s.ClientFileDetails.clear();
    const std::string& name = engine.session().CurrentFileName;
    const int dot = InStr(name, ".");
    const std::string base = engine.session().SourcePath + (dot > 0 ? Left(name, dot) : name + ".");
    for (const char* extension : {"wq1", "wq2", "pa1", "pa2"}) {
        const std::filesystem::path host = engine.paths().toHost(base + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(host, error)) continue;
        std::string file;
        if (ReadWholeFile(host, file)) s.ClientFileDetails = clientDetailsOf(file);
        // The search ends at the first file that exists, even if it could not be read or its
        // details were refused; the later extensions are then not tried.
        return;
    }
}

std::string GetClientFileDetail(Engine& engine, const std::string& key) {
    const std::string& details = engine.sessions().ClientFileDetails;
    if (details.empty() || key.empty()) return {};
    // The "=" is part of the comparison, so the key "AB" does not match a line that begins "ABC=".
    // Case counts, and the first matching line wins.
    const std::string wanted = key + "=";
    std::size_t line = 0;
    while (line < details.size()) {
        std::size_t end = details.find("\r\n", line);
        if (end == std::string::npos) end = details.size();
        if (details.compare(line, wanted.size(), wanted) == 0)
            return RTrim(details.substr(line + wanted.size(), end - line - wanted.size()));
        // This steps over the two-character line end. After a last line without one it passes the
        // end of the text, which stops the loop.
        line = end + 2;
    }
    return {};
}

std::string SafeFileNamePart(const std::string& text) {
    std::string safe = text;
    for (char& c : safe) {
        // Bytes are judged one at a time, so a letter stored as two UTF-8 bytes becomes two
        // underscores.
        const auto u = static_cast<unsigned char>(c);
        const bool kept = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == ' ' ||
                          c == '-' || c == '_' || c == '.';
        if (!kept) c = '_';
    }
    // Names such as "." and ".." stand for folders, not files, so they are replaced. Empty text
    // stays empty, and callers must allow for that.
    if (!safe.empty() && safe.find_first_not_of('.') == std::string::npos) safe = "_";
    return safe;
}

}  // namespace torvaline
