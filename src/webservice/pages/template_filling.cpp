// The template helpers: files read, bodies and marked spans cut, store names filled, and the
// quote pop-up's arguments.
#include "webservice/pages/template_filling.h"

#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline {

// Turns a template's text into page text by reading it, cutting it and putting store values in
// place of its "$" names. Positions are counted from 1 and 0 means not found, which the helpers
// test before they cut. The cutting helpers report a missing mark and leave the rest to their
// caller, while the filling takes its values from here, where an open answer ("?.") becomes empty
// and a ">" prefix loses its two characters.
std::string TemplateValue(Engine& engine, const std::string& name, const std::string& option) {
    const std::string value = engine.store().Look(name, option);
    if (value.starts_with("?.")) return {};
    return value.starts_with(">") ? Mid(value, 3) : value;
}

std::optional<std::string> ReadTemplateFile(Engine& engine, const std::string& name) {
    // Counted before the file is opened, so an attempt that fails counts too.
    ++Pages(engine).TemplateReads;
    std::ifstream file(engine.paths().toHost(engine.session().NewDataPath + name), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file is not a failure: it gives an empty text, not nothing.
    if (file.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> TemplateBody(const std::string& text, bool anyCase) {
    // Positions found in the upper-case copy are used on `text`, so UCase must keep the length.
    // "<body class=a>Hi</body>" gives tagEnd 14 and close 17, hence the two characters from 15.
    const std::string searched = anyCase ? UCase(text) : text;
    const int open = InStr(searched, "<BODY");
    if (open == 0) return std::nullopt;
    const int tagEnd = InStr(searched, ">", open);
    if (tagEnd == 0) return std::nullopt;
    const int close = InStr(searched, "</BODY", tagEnd);
    if (close == 0) return std::nullopt;
    return Mid(text, tagEnd + 1, close - tagEnd - 1);
}

bool CutSpan(std::string& text, const std::string& start, const std::string& end, bool withEnd, int from) {
    const int at = InStr(text, start, from);
    if (at == 0) return false;
    const int stop = InStr(text, end, at);
    if (stop == 0) return false;
    // For "ab[x]cd" cut from "[" to "]", `last` is 5 with the end and 4 without, leaving "abcd" or
    // "ab]cd".
    const int last = withEnd ? stop + static_cast<int>(end.size()) - 1 : stop - 1;
    text = Left(text, at - 1) + Mid(text, last + 1);
    return true;
}

bool ReplaceFirst(std::string& text, const std::string& word, const std::string& with) {
    const int at = InStr(text, word);
    if (at == 0) return false;
    text = Left(text, at - 1) + with + Mid(text, at + static_cast<int>(word.size()));
    return true;
}

std::string FillStoreNames(Engine& engine, const std::string& source, EmptyStoreValue empty, bool withTerminator) {
    std::string text = source;
    for (int dollar = InStr(text, "$"); dollar > 0; dollar = InStr(text, "$", dollar)) {
        const int size = static_cast<int>(text.size());
        const int blank = InStr(text, " ", dollar + 1);
        const int angle = InStr(text, "<", dollar + 1);
        // In "Dear $NAME<BR>" the "$" is at 6 and the end at 11. Other punctuation does not end a
        // name.
        int end = size + 1;
        if (blank > 0) end = blank;
        if (angle > 0 && angle < end) end = angle;
        const std::string name = Mid(text, dollar + 1, end - dollar - 1);
        const std::string value = name.empty() ? std::string() : TemplateValue(engine, name);
        bool takeTerminator = withTerminator;
        std::string inserted;
        if (!value.empty()) {
            // `dollar` counts from 1, so index dollar - 2 is the character before the "$": "'$A '"
            // becomes "''".
            inserted = IsBuiltPanelName(name) ? value : EscapeHtml(value);
        } else if (empty == EmptyStoreValue::BlankOrQuoteGap && dollar > 1 &&
                   text[static_cast<std::size_t>(dollar - 2)] == '\'') {
            takeTerminator = true;
        } else if (empty != EmptyStoreValue::Nothing) {
            inserted = "&nbsp;";
        }
        const int after = takeTerminator && end <= size ? end + 1 : end;
        text = Left(text, dollar - 1) + inserted + Mid(text, after);
        // With nothing inserted the position stays, as the following text has moved up to it.
        dollar += static_cast<int>(inserted.size());
    }
    return text;
}

std::string QuotePopupArguments(Engine& engine, const std::string& reference, int width, int height) {
    const std::string q = "\"";
    // The quote closes before +HTMLVal, so the browser's script adds that variable's value to the
    // address.
    return q + BaseRequestAddress(engine) + UCase(engine.session().ProductCode) + "PU" + reference + "|" + q +
           "+HTMLVal," + q + "TorvPopUp" + q + "," + q + CentredPopupFeatures(engine, width, height) + q;
}

}  // namespace torvaline
