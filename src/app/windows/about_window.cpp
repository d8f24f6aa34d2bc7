// The About window's model: the version joined, the company texts unscrambled, the labels
// laid out, and the edition's picture used where there is one.
#include "app/windows/about_window.h"

#include "app/commands/help_commands.h"
#include "app/windows/window_centring.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "platform/printing/recording_canvas.h"

namespace torvaline {

namespace {

constexpr int edgeGap = 250;
constexpr int buttonWidth = 1215, buttonHeight = 375;

std::string joinedVersion(const std::array<int, 3>& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
}

}  // namespace

// Rotates the 94 printable characters from 33 to 126 by half their number, so the same call
// scrambles and unscrambles. 'A' (65) gives 33 + (32 + 47) % 94 = 112, 'p', and 'p' gives 'A'
// again. Spaces, control characters and bytes above 126 pass unchanged.
std::string UnscrambleText(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 33 && code <= 126) c = static_cast<char>(33 + (code - 33 + 47) % 94);
    }
    return out;
}

AboutWindow::AboutWindow(Engine& engine) : engine_(engine) {
    const Session& session = engine.session();
    const std::string ini = session.CompanyCode + "prod.ini";
    Messages& messages = engine.messages();
    const auto company = [&](const char* key) {
        const std::string stored = messages.ReadIniValue("Company", key, ini);
        return stored.empty() ? std::string{} : UnscrambleText(stored);
    };
    upper = company("Upper");
    middle = company("Middle");
    lower = company("Lower");
    appTitle = messages.ApplicationTitle;
    const StartupState& startup = engine.commands().startup;
    version = "Version: " + joinedVersion(startup.ProgramVersion);
    buildShown = !startup.BuildVersion.empty();
    buildNo = "Build: " + startup.BuildVersion;
    buildDate = "Date: " + startup.BuildDate;
    picture = DataFileInNewDataPath(engine, session.CompanyCode + "about.bmp");
    // Must come last: the layout measures the texts set above and branches on buildShown and
    // picture.
    layOut();
}

// Gives only a size, measured in the bold label font and cut to whole units; left and top stay 0
// until layOut places the label.
WindowPlace AboutWindow::labelOf(const std::string& text) const {
    auto measure = MeasuringCanvas(engine_);
    (void)measure->SetFontName("MS Sans Serif");
    measure->SetFontSize(8.25);
    measure->SetFontBold(true);
    return {0, 0, static_cast<int>(measure->TextWidth(text)), static_cast<int>(measure->TextHeight(text))};
}

void AboutWindow::layOut() {
    appTitleLabel = labelOf(appTitle);
    versionLabel = labelOf(version);
    buildNoLabel = labelOf(buildNo);
    buildDateLabel = labelOf(buildDate);
    upperLabel = labelOf(upper);
    // The names shift here: lowerLabel carries the text middle, and bottomLabel carries lower.
    lowerLabel = labelOf(middle);
    bottomLabel = labelOf(lower);
    okButton = {0, 0, buttonWidth, buttonHeight};
    // Reads window.width at the time of the call, so each branch below sets the width before using
    // it.
    const auto rightAligned = [&](WindowPlace& label, int top) {
        label.left = window.width - edgeGap - label.width;
        label.top = top;
    };
    PixelSize size;
    if (!picture.empty() && ReadBitmapSize(picture, size)) {
        // The picture dictates the window's size: 400 by 300 pixels give 6000 by 4750.
        window.width = size.width * 15;
        window.height = size.height * 15 + 250;
        appTitleLabel.left = 250;
        appTitleLabel.top = 100;
        upperLabel.left = 250;
        upperLabel.top = 540;
        rightAligned(versionLabel, 100);
        lowerLabel.left = 250;
        lowerLabel.top = window.height - 800 - lowerLabel.height;
        bottomLabel.left = 250;
        bottomLabel.top = window.height - okButton.height - bottomLabel.height + 100;
        okButton.top = window.height - 225 - okButton.height + 295;
        okButton.left = window.width - edgeGap - okButton.width;
    } else {
        // An unreadable picture ends up here as well as an absent one; clearing the path leaves
        // picture non-empty only when its size was read.
        picture.clear();
        window.width = 5500;
        appTitleLabel.left = 250;
        appTitleLabel.top = 100;
        rightAligned(versionLabel, 100);
        upperLabel.left = (window.width - upperLabel.width) / 2;
        // The lower start leaves room for the two build lines under the version.
        upperLabel.top = buildShown ? 940 : 540;
        lowerLabel.left = (window.width - lowerLabel.width) / 2;
        lowerLabel.top = upperLabel.top + upperLabel.height + 250;
        bottomLabel.left = lowerLabel.left;
        bottomLabel.top = lowerLabel.top + lowerLabel.height + 500;
        okButton.top = bottomLabel.top;
        okButton.left = window.width - edgeGap - okButton.width;
        // The height follows from the stacked labels. With the build shown and labels 200 high,
        // the tops are 940, 1390 and 2090, the button shares 2090, and the height is 2090 + 375 +
        // 535 = 3000.
        window.height = okButton.top + okButton.height + 535;
    }
    // Runs after either branch because both lines hang below the version label; without a build
    // version they keep left and top 0.
    if (buildShown) {
        rightAligned(buildNoLabel, versionLabel.top + versionLabel.height + 60);
        rightAligned(buildDateLabel, buildNoLabel.top + buildNoLabel.height + 60);
    }
    // Added after the controls are placed, so none of them moves, but before centring, which needs
    // the final size.
    if (engine_.session().ResizeForms) window.height += 90;
    const WindowPlace place = CentreOnMainWindow(engine_, window.width, window.height);
    window.left = place.left;
    window.top = place.top;
}

void AboutWindow::ok() { closed = true; }

// The window is a local object, so it exists only until the modal call returns.
void ShowAboutWindow(Engine& engine) {
    AboutWindow window(engine);
    engine.ui().showModalWindow("AboutFrm", window);
}

}  // namespace torvaline
