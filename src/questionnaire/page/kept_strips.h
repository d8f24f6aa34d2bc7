// What each strip's last drawing build was made from and what it left on the strip, so that
// the page's redraw after an answer builds again only the strips that would come out
// otherwise: a strip whose question, answers read, question-table entry, place, focus,
// colours or settings changed, or whose picture, boxes or tables something else touched since,
// is built; any other keeps what it shows.
//
// A build is watched from its start to its end: the answer store notes every value it read
// or wrote and whether it looked at the names text; a call whose value comes from elsewhere
// (a computed name, a search, a script) makes the build one that is never kept. Only page
// builds of the desktop are kept; a build for the printer, a browser or the engine host, a
// no-draw build and a build that failed forget what their strip kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"

namespace torvaline {

class Engine;
struct StripBuildArguments;

// The settings of the engine that a strip build reads besides its question and the store.
struct StripSettings {
    std::string edition, product, companyType, accessLevel, userId;
    int language = 0, otherLanguage = 0, browserMode = 0, launchMode = 0, sectionStart = 0;
    int lockForward = 0, locating = 0, storeStep = 0, documentStep = 0;
    bool outstandingCount = false, buildingAll = false;
    double backingWidth = 0;
    bool backingEnabled = false;
    int backRed = 0, backGreen = 0, backBlue = 0, firstShown = 0, focusEntryMode = 0, pressedButton = 0;
    int personView = 0;
    bool multiLook = false, infoStoreReads = false;
    int style = 0, sessionLanguage = 0, languageFontCode = 0;
    std::string questMode, languageFontName, presentationStyle;
    std::array<std::string, 3> columnConversions{};
    bool voice = false, console = false, disabledLock = false, spellCommand = false, locked = false;
    int tablePowerSet = 0, signatureCollecting = 0, signatureStrip = 0, signatureDisplay = 0;
    std::string tablePowerFirst, tablePowerSecond;
    double questionFontSize = 0;
    bool returnTableNoText = false;
    int printing = 0;
    bool operator==(const StripSettings&) const = default;
};

// What a build left on its strip that something else may change before the next redraw.
struct StripFace {
    double height = 0, width = 0;
    std::string tag, markerText;
    bool headingOnly = false;
    // The picture: how many calls it holds, the last of them, and the pens it draws with.
    std::size_t calls = 0;
    CanvasCall lastCall;
    FontSpec font;
    bool underline = false, strikethru = false, transparent = false;
    Colour foreColor = 0, backColor = 0, fillColor = 0;
    double currentX = 0, currentY = 0, scaleWidth = 0, scaleHeight = 0;
    int drawWidth = 0, drawStyle = 0, drawMode = 0, fillStyle = 0;
    std::array<AnswerBox, 10> boxes{};
    std::array<StripButton, 10> buttons{};
    std::array<AnswerPosition, 10> positions{};
    std::array<int, 10> singleFieldBoxes{};
    std::string mask;
    std::array<std::string, 10> helpTexts{};
    std::string tableStyle;
    std::string registerCells;  // the register's cells of the strip's question, in order
};

class KeptStrips {
public:
    // Off, every redraw builds every strip (tests hold the two ways to one page).
    bool Enabled = true;

    // Around every strip build.
    void BuildStarts(Engine& engine, const StripBuildArguments& arguments);
    void BuildEnded(Engine& engine, const StripBuildArguments& arguments, bool failed);

    // A redraw that may keep strips begins and ends.
    void BeginRedraw(Engine& engine);
    void EndRedraw() { inRedraw_ = false; }
    // Whether the redraw may keep the strip as it stands for a plain build of `question` at
    // `top`; `Keep` then leaves program-wide what the build would have left.
    [[nodiscard]] bool MayKeep(Engine& engine, int strip, int question, double top);
    void Keep(Engine& engine, int strip);
    // Where the redraw put the strip.
    void Placed(int strip, double top);
    // The redraw's register, its cells in the order a build of every strip leaves them.
    static void OrderRegister(std::string& list, int firstQuestion, int lastQuestion);
    // Whether redraws of this engine may keep strips at all.
    [[nodiscard]] static bool KeepsStrips(Engine& engine);

private:
    struct Record {
        bool kept = false;
        int question = 0;
        double top = -1;
        bool plainArguments = false;  // built as the redraw builds: every flag 0
        bool beyondCount = false, closes = false;
        std::uint64_t settingsGeneration = 0;
        std::string entry;  // the question's table entry and extras
        StoreReadings readings;
        std::uint64_t storeClock = 0;
        std::uint64_t sharedClock = 0;
        StripFace face;
        // What the build left program-wide besides its strip, given again when it is kept.
        bool setFocus = false;
        int focusElement = 0;
        bool setSectionTitle = false;
        std::string sectionTitle;
        bool hidesRichBox = false;
        bool focused = false;  // showed the focused question
    };

    void syncShared(Engine& engine);
    [[nodiscard]] bool sharedChangedSince(std::uint64_t clock, int question) const;
    // Fills `settings` in place, so that its texts keep their buffers from one look to the next.
    static void settingsOf(Engine& engine, StripSettings& settings);
    // Whether the engine's settings are still `settings`, looked at in place.
    [[nodiscard]] static bool settingsAre(Engine& engine, const StripSettings& settings);
    static std::string entryOf(Engine& engine, int question);
    [[nodiscard]] static bool sameEntry(Engine& engine, int question, const std::string& kept);

    std::array<Record, StripCount> records_{};
    // The build being watched (-1 none) and what it saw at its start.
    int watching_ = -1;
    // Inside a redraw the question table stands still and the settings are as last noted.
    bool inRedraw_ = false;
    // Whether the redraw's edition sets a rich box over the focused question.
    bool richEdition_ = false;
    StripSettings startSettings_;
    // The settings as last seen, and a number that moves on whenever they are seen changed.
    StripSettings current_;
    std::uint64_t settingsGeneration_ = 0;
    void noteSettings(const StripSettings& settings);
    // The settings as just read, before they are noted.
    StripSettings seen_;
    int scriptRunsAtStart_ = 0;
    int richSetupsAtStart_ = 0, richHidesAtStart_ = 0;
    std::string sectionTitleAtStart_;
    // The question table and the overview list as last seen, and the changes found since,
    // each with the first entry it touched (0: the overview list, so every question).
    std::string entries_, extras_;
    std::array<std::string, 51> overview_{};
    int overviewCount_ = 0;
    std::uint64_t sharedClock_ = 0;
    std::uint64_t forgottenUpTo_ = 0;
    struct SharedChange {
        std::uint64_t clock;
        int firstEntry;
    };
    std::vector<SharedChange> changes_;
};

}  // namespace torvaline
