// The question page of the web service: the page buffers and their appenders, the page
// assembly with its placeholders, the question table with its Previous and Next rows, the
// head's script block, and the request addresses and pop-up geometry the builders share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct ServiceProfile;
struct PageState;

// The page state of the engine's web service.
PageState& Pages(Engine& engine);

// A piece of page text as a view: a literal's length is known without counting it.
template <std::size_t N>
constexpr std::string_view PagePart(const char (&part)[N]) {
    return {part, N - 1};
}
inline std::string_view PagePart(std::string_view part) { return part; }

// Appends the parts to `text` in order and gives `text`: the long lines of a page are
// written piece by piece into one text rather than joined through a text for each piece.
template <class... Parts>
std::string& AppendParts(std::string& text, const Parts&... parts) {
    return (text += ... += PagePart(parts));
}

// Writes the whole page for an ordinary request into PageHtml and returns it. A failing
// step is not retried: the caller answers its error page.
std::string BuildQuestionPage(Engine& engine);
// Sets the quote character and empties the nine buffers.
void ResetPageBuffers(Engine& engine);
void AppendPage(Engine& engine, const std::string& text);
void AppendBody(Engine& engine, const std::string& text);
void AppendQuestionHtml(Engine& engine, const std::string& text);
void AppendQuestionScript(Engine& engine, const std::string& text);
void AppendSectionImage(Engine& engine, const std::string& text);
void AppendSectionHeading(Engine& engine, const std::string& text);
void AppendNavigation(Engine& engine, const std::string& text);
void AppendNavigationScript(Engine& engine, const std::string& text);
void AppendHeadScript(Engine& engine, const std::string& text);
// The question table: one strip per question of the page, then the Previous and Next rows;
// sets the page's first and last question numbers.
void BuildQuestionTable(Engine& engine);
// The head's script block: the page variables and QT01 to QT30.
void BuildPageScriptBlock(Engine& engine);
// Writes "-" into the script temporaries TMPSTSC1 to TMPSTSC6.
void ResetPageTemporaries(Engine& engine);

// The address the browser sends its next request to: the profile's URL for the component
// path, otherwise ASPURL, the control-message query and the queue token.
std::string BaseRequestAddress(Engine& engine);
// Question n of the questions table is unanswered: its stored value holds "?." and no "[".
// CurrentQuestion is left at n.
[[nodiscard]] bool IsUnansweredQuestion(Engine& engine, int question);

// The profile has the navigation column: menu type GETOVL2, or GETOVL3 with NavRqd on.
[[nodiscard]] bool NavigationColumnUp(const ServiceProfile& p);

// A pop-up of w x h centred on the browser's screen: "Width=w,height=h," + middle +
// "screenX=x,screenY=y,top=y,left=x".
std::string CentredPopupFeatures(Engine& engine, int width, int height, const std::string& middle = {});
// The screen the browser reported (640 x 480 when it reported none).
// A whole number written with at least `digits` digits, zeros in front (what the pictures
// "00" and "000" give), without the general number formatting a page writes many of.
std::string ZeroPadded(int value, int digits);

int ScreenWidth(Engine& engine);
int ScreenHeight(Engine& engine);

}  // namespace torvaline
