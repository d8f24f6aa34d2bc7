// The welcome panel's model: the intro text rendered word by word with its mark-up, the
// buttons, the scroll, and the "show again" choice written back.
#include "app/windows/welcome_panel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/commands/help_commands.h"
#include "app/windows/window_centring.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"

namespace torvaline {

namespace {

// Twips from the left edge. Text after a bullet starts here, and its wrapped lines return here
// until the paragraph ends.
constexpr int hangingIndent = 400;
constexpr char bulletCharacter = static_cast<char>(164);

// A line end is carried as an entry of its own with empty text, so render can deal with it before
// it looks for mark-up.
struct Word {
    std::string text;
    bool paragraphEnd = false;  // a line end follows the word
};

// The words of the text at blanks, tabs and line ends; a line end closes its paragraph.
std::vector<Word> wordsOf(const std::string& text) {
    std::vector<Word> words;
    std::string current;
    // An empty word is not pushed, so a run of blanks gives no entries. The call after the loop is
    // needed for a last word with nothing behind it.
    const auto flush = [&] {
        if (!current.empty()) words.push_back({current, false});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            flush();
        } else if (c == '\r' || c == '\n') {
            flush();
            // CR LF counts as one line end. Without the skip each such pair would close two
            // paragraphs and move the text down by 3 lines instead of 1.5.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            words.push_back({"", true});
        } else {
            current += c;
        }
    }
    flush();
    return words;
}

}  // namespace

// The flag is kept by reference and changed by showMeClick, so the caller's variable must outlive
// the panel.
WelcomePanel::WelcomePanel(Engine& engine, bool& showGettingStarted)
    : engine_(engine),
      showGettingStarted_(showGettingStarted),
      text_(std::make_unique<RecordingCanvas>(engine.fonts(),
                                              CanvasDevice{"Intext", TextWidth, ViewportHeight, 15, 15})) {
    Session& session = engine.session();
    Messages& messages = engine.messages();
    welcomeTitle = "Welcome to " + messages.ApplicationTitle;
    // The box says "Do not show", so its tick is the opposite of the flag.
    showMeTicked = !showGettingStarted;
    const std::string ini = session.CompanyCode + "prod.ini";
    for (const char* key : {"Distributor", "Support Telephone", "Fax", "Web Site"}) {
        const std::string line = messages.ReadIniValue("Welcome", key, ini);
        if (!line.empty()) contactLines.push_back(line);
    }
    // The panel's design height ends below the last contact line and the box.
    window.width = 7245;
    // With four contact lines this is 4400 + 4 * 240 + 500 = 5860 twips, or 5950 with the
    // ResizeForms addition. The height must be final before the window is centred.
    window.height = 4400 + static_cast<int>(contactLines.size()) * 240 + 500;
    if (session.ResizeForms) window.height += 90;
    const WindowPlace place = CentreOnMainWindow(engine, window.width, window.height);
    window.left = place.left;
    window.top = place.top;

    ProductCatalogue& catalogue = engine.catalogue();
    (void)engine.company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix());
    const std::string name = session.CompanyCode + "intro.dat";
    const std::string file = DataFileInNewDataPath(engine, name);
    std::string source;
    // Without a file the user is told and source stays empty; render still runs, so the canvas and
    // scroll values are set for a blank picture.
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream whole;
        whole << in.rdbuf();
        source = whole.str();
    } else {
        messages.ShowMessage("Help File Error", "Could not locate help file " + session.NewDataPath + name, 48);
    }
    // The title goes in before the text is split, so a title of several words wraps like any other
    // words.
    render(Replace(source, "PRODUCT", messages.ApplicationTitle));
}

// Defined here because RecordingCanvas is only declared in the header, and the unique_ptr needs
// the complete type to delete it.
WelcomePanel::~WelcomePanel() = default;

// Keeps a pen position, line in line heights and x in twips, and carries bold and hanging from
// word to word.
void WelcomePanel::render(const std::string& source) {
    RecordingCanvas& canvas = *text_;
    canvas.SetBackColor(ColourWhite);
    canvas.Cls();
    (void)canvas.SetFontName("MS Sans Serif");
    canvas.SetFontSize(8.25);
    // Measured only after the font is set, since every vertical position below is a multiple of
    // it.
    lineHeight = static_cast<int>(std::lround(canvas.TextHeight("j")));
    const double t = lineHeight;
    double line = 1;
    double x = 0;
    bool hanging = false;
    bool bold = false;
    textHeight = ViewportHeight;
    const auto grow = [&] { textHeight = std::max(textHeight, static_cast<int>(t * (line + 2))); };
    std::vector<Word> words = wordsOf(source);
    // A single character left at the very end of the text is not shown.
    if (!words.empty() && words.back().text.size() == 1) words.pop_back();
    for (const Word& word : words) {
        if (word.paragraphEnd) {
            line += 1.5;
            x = 0;
            hanging = false;
            grow();
            continue;
        }
        std::string shown = word.text;
        // The rule is drawn half a line below the current line's top. Neither line nor x moves, so
        // the paragraph end that follows makes the room.
        if (Left(shown, 5) == ".o0o.") {
            const double y = line * t + t / 2;
            canvas.Line(300, y, TextWidth - 300, y, ColourBlack);
            continue;
        }
        const bool bullet = Left(shown, 2) == ">>";
        if (bullet) shown = std::string(1, bulletCharacter);
        bool endsBold = false;
        // A leading slash acts before the word is printed and a trailing one after it, so "/two
        // words/" is bold from end to end.
        if (!shown.empty() && shown.front() == '/') {
            bold = true;
            shown.erase(0, 1);
        }
        if (!shown.empty() && shown.back() == '/') {
            endsBold = true;
            shown.pop_back();
        }
        canvas.SetFontBold(bold);
        // The gap belongs to the word and is measured with it. Bold is set first because it
        // changes the width.
        shown = " " + shown;
        const double w = canvas.TextWidth(shown);
        // A word of 500 twips at x = 3900 would end at 4400, past 4200, so it moves to the next
        // line at 0, or at 400 under a bullet.
        while (x + w > TextWidth) {
            const double start = hanging ? hangingIndent : 0;
            line += 1;
            grow();
            if (x == start) break;  // a word wider than the picture stays on its own line
            x = start;
        }
        canvas.SetCurrentX(x);
        canvas.SetCurrentY(line * t);
        canvas.Print(shown, true);
        if (bullet) {
            x = hangingIndent;
            hanging = true;
        } else {
            x += w;
        }
        if (endsBold) bold = false;
    }
    canvas.SetFontBold(false);
    // Text that fits the viewport gives 0, which leaves nothing to scroll.
    scrollMax = std::max(0, textHeight - ViewportHeight);
    scrollValue = 0;
}

void WelcomePanel::readGettingStarted() {
    const Session& session = engine_.session();
    const std::string own = session.NewDataPath + session.CompanyCode + "torv.hlp";
    // The edition's own help file is tried first. The common file name is passed on only when that
    // one did not open.
    ShowHelp(engine_, OpenHelpFile(engine_, own, 4010) ? std::string{} : session.NewDataPath + "torvaline.hlp", 4010);
}

// The close box comes here too, so closing the window counts as Continue.
void WelcomePanel::continueOn() {
    continued = true;
    closed = true;
}

// ShowWelcomePanel reads this action once the modal window has returned, and reports the exit from
// it.
void WelcomePanel::exit() {
    engine_.session().PendingAction = "EXIT";
    closed = true;
}

// The INI entry, the program's flag and the menu tick all take the opposite of the box and must
// change together.
void WelcomePanel::showMeClick(bool ticked) {
    showMeTicked = ticked;
    WriteShowGettingStarted(engine_, !ticked);
    showGettingStarted_ = !ticked;
    engine_.commands().SetMenuTicked("mnuShowGettingStarted", !ticked);
}

// render keeps scrollMax at 0 or more, as std::clamp needs a lower bound that is not above the
// upper one.
void WelcomePanel::scrollTo(int value) { scrollValue = std::clamp(value, 0, scrollMax); }

bool ShowWelcomePanel(Engine& engine, bool& showGettingStarted) {
    WelcomePanel panel(engine, showGettingStarted);
    engine.ui().showModalWindow("Wqpresel", panel);
    return engine.session().PendingAction == "EXIT";
}

void WriteShowGettingStarted(Engine& engine, bool show) {
    IniFile ini(engine.paths().toHostForWriting(engine.session().CompanyCode + "prod.ini"));
    if (!ini.write("Help File", "Show Getting Started", show ? "Yes" : "No"))
        engine.messages().ShowMessage(
            "Error", "The setting could not be written to " + engine.session().CompanyCode + "prod.ini", 48);
}

}  // namespace torvaline
