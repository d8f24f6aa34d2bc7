// Searches are case-sensitive. A keyword with "=" has a value that ends before the first
// blank or carriage return after the keyword (or at the end of the text); that blank or
// carriage return stays in the text.
#include "questionnaire/presentation/answers/option_keywords.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/signatures.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Cuts `keyword` (found at `at`) and its value out of the text; gives the value.
std::string cutKeywordValue(std::string& text, int at, const std::string& keyword) {
    // Positions are 1-based and 0 means not found. With "A TABLEPOWER=3,5 B" and `at` 3, the value
    // starts at 14 and the blank at 17 ends it, so "3,5" is returned and the text becomes "A  B",
    // with both blanks kept.
    const int valueStart = at + static_cast<int>(keyword.size());
    const int blank = InStr(text, " ", valueStart);
    const int cr = InStr(text, "\r", valueStart);
    // One past the last character, so without a blank or carriage return the value runs to the end
    // and nothing is left behind it.
    int end = static_cast<int>(text.size()) + 1;
    if (blank > 0) end = blank;
    if (cr > 0 && cr < end) end = cr;
    const std::string value = Mid(text, valueStart, end - valueStart);
    text = Left(text, at - 1) + Mid(text, end);
    return value;
}

// Cuts all occurrences, also those inside a longer word, and tells whether there was one.
bool removeEvery(std::string& text, const std::string& keyword) {
    if (InStr(text, keyword) == 0) return false;
    text = Replace(text, keyword, "");
    return true;
}

// Cuts the text before a language marker, so "Name Q2 Naam" becomes "Name ". For each marker only
// its first place in the text is tested, and a blank or carriage return must follow: "Q12" or a
// marker at the very end cuts nothing.
void cutAtLanguageMarker(std::string& text) {
    static constexpr std::array<std::string_view, 9> markers{"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9"};
    for (const std::string_view marker : markers) {
        const int at = InStr(text, marker);
        if (at == 0) continue;
        const std::string after = Mid(text, at + 2, 1);
        if (after == "\r" || after == " ") text = Left(text, at - 1);
    }
}

// Unlike cutKeywordValue, the value ends at a full "\r\n" and both value and remaining text are
// trimmed. Without the keyword neither the text nor the earlier IconExtension changes.
void takeIconExtension(Engine& engine, std::string& text) {
    static const std::string keyword = "IconExtention=";
    const int at = InStr(text, keyword);
    if (at == 0) return;
    const int valueStart = at + static_cast<int>(keyword.size());
    const int blank = InStr(text, " ", valueStart);
    const int crlf = InStr(text, "\r\n", valueStart);
    int end = static_cast<int>(text.size()) + 1;
    if (blank > 0) end = blank;
    if (crlf > 0 && crlf < end) end = crlf;
    engine.presentation().Options.IconExtension = Trim(Mid(text, valueStart, end - valueStart));
    text = Trim(Left(text, at - 1) + Mid(text, end));
    // A keyword that had the first line to itself leaves that line's break at the start; one such
    // break is dropped.
    if (text.starts_with("\r\n")) text.erase(0, 2);
}

}  // namespace

// Works on the live options. The flags are set afresh on each call, but the signature collecting
// carries over from call to call, and TablePowerFirst and TablePowerSecond keep their old texts
// unless a new pair is read.
std::string ParseQuestionOptions(Engine& engine, std::string& text, int strip) {
    QuestionOptions& o = engine.presentation().Options;
    o.TablePowerSet = 0;
    o.DecimalOnly = 0;
    if (removeEvery(text, "DECIMALONLY")) o.DecimalOnly = -1;
    if (const int at = InStr(text, "TABLEPOWER="); at > 0) {
        const std::string value = cutKeywordValue(text, at, "TABLEPOWER=");
        // "3,5" gives "3" and "5". A value without a comma is still cut from the text, but the
        // flag stays 0.
        if (const int comma = InStr(value, ","); comma > 0) {
            o.TablePowerSet = -1;
            o.TablePowerFirst = Left(value, comma - 1);
            o.TablePowerSecond = Mid(value, comma + 1);
        }
    }
    // The keyword is already out of `text` and the run counter raised when the script starts. The
    // options further down are set after the script has run.
    if (const int at = InStr(text, "EXECUTESCRIPT="); at > 0) {
        const std::string script = cutKeywordValue(text, at, "EXECUTESCRIPT=");
        ++engine.presentation().OptionScriptRuns;
        engine.scripts().RunScript(script, "NO MESSAGE", 0);
    }
    if (removeEvery(text, "COLLECTSIGNATURE")) {
        o.SignatureCollecting = -1;
        // Stored one higher than the strip number, so strip 0 gives 1 and 0 stays free for "no
        // strip".
        o.SignatureStrip = strip + 1;
    } else if (o.SignatureCollecting != 0 && o.SignatureStrip == strip + 1) {
        // The strip that was collecting is now built without the keyword, which ends the
        // collecting. Building another strip leaves it running.
        o.SignatureCollecting = 0;
        o.SignatureStrip = 0;
        UpdateSignatureState(engine);
    }
    o.SignatureDisplay = 0;
    if (removeEvery(text, "DISPLAYSIGNATURE")) {
        o.SignatureDisplay = -1;
        // The collecting ends here, and with it the window.
        if (o.SignatureCollecting != 0) {
            o.SignatureCollecting = 0;
            UpdateSignatureState(engine);
        }
    }
    // Holds the keyword's position in the text as it is by now, not -1: "Name DISABLEINPUT" gives
    // 6. Test it against 0.
    o.InputDisabled = InStr(text, "DISABLEINPUT");
    if (o.InputDisabled > 0) removeEvery(text, "DISABLEINPUT");
    // The place of this cut matters: the keywords handled above are found even behind a language
    // marker, while OFBSet, NO-SHOW and UVRAFormat behind one go away with the cut text.
    cutAtLanguageMarker(text);
    o.OfbSet = removeEvery(text, "OFBSet=True") ? -1 : 0;
    ApplyServiceConversions(engine, text);
    o.NoShow = 0;
    if (const int at = InStr(text, "NO-SHOW"); at > 0) {
        o.NoShow = -1;
        text = RTrim(Left(text, at - 1)) + LTrim(Mid(text, at + 7));
    }
    // An empty result can mean a missing keyword or one with an empty value. The start of the text
    // is tidied only when the keyword was there.
    const int format = InStr(text, "UVRAFormat=");
    if (format == 0) return {};
    const std::string value = cutKeywordValue(text, format, "UVRAFormat=");
    TidyTextStart(text);
    return value;
}

// Cuts one occurrence per call. In the implied case the caller gets 1 although the keyword was not
// in the text.
int TakeOptionKeyword(Engine& engine, std::string& text, std::string_view keyword,
                      const std::string& questionVariable) {
    int result = 0;
    if (const int at = InStr(text, keyword); at > 0) {
        text = Left(text, at - 1) + Mid(text, at + static_cast<int>(keyword.size()));
        TidyTextStart(text);
        result = 1;
    } else if (CodeIsOneOf(engine.session().CompanyCode, OutstandingCountEditions) &&
               (keyword == "NOSAVERQD" || keyword == "NODOCUPDATE") && questionVariable.starts_with("PR")) {
        result = 1;
    }
    // Done whether or not the keyword was found. Since a call takes one value, a second
    // "IconExtention=" is taken by the next call and replaces the first.
    takeIconExtension(engine, text);
    return result;
}

}  // namespace torvaline
