// The service console: a three-line LED panel, 100 user slots of four lamps each, the
// heartbeat lamp, the focus mark and six statistics counters, with the buttons "Settings",
// "Reset Stats" and "Disconnect User", the arrow keys and the 250 ms tick that drives the
// service. This is the window's model: it keeps what the face shows and where (positions
// in twips), and the Qt form (ui/service_console_window.h) only paints it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace torvaline {

class ServiceHost;
class SettingsEditor;

struct TwipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Where the face draws, and from where on the glyph and lamp sheet.
TwipRect LedCellRect(int line, int character);
TwipRect LedGlyphSource(char shown);
TwipRect LampRect(int column, int row, int lamp, int state);
TwipRect LampSource(int state);
TwipRect FocusRect(int column, int row);
TwipRect StatDigitRect(int x, int y, int index);

// The two shades of a "#RRGGBB" question background colour: light colours are darkened
// (divided by 3 and by 1.5), dark ones lightened (times 3 and 1.5, at most 255).
std::pair<std::string, std::string> QuestionBackShades(const std::string& colour);

struct ServiceStatistics {
    int hitsThisHour = 0, totalHits = 0, hoursCounted = 0, averageHits = 0, maximumHits = 0;
    int loading = 0, maximumLoading = 0;
    double averageTurn = 0, maximumTurn = 0, lastTurn = 0, turnTotal = 0, busyTime = 0;
    int hour = 0;
    std::int64_t hourStartMillis = -1;  // monotonic; -1 before the first hour is noted
    std::int64_t lastLogMillis = -1;
};

enum class ConsoleKey { Left, Right, Up, Down };

class ServiceConsole {
public:
    static constexpr int LedWidth = 24;
    static constexpr int Slots = 100;

    explicit ServiceConsole(ServiceHost& host) : host_(host) {}

    // Writes a line (1-3): upper-cased, padded or cut to 24 characters; returns what shows.
    std::string DrawLed(int line, const std::string& text);
    // A character as the glyph sheet has it: itself, or a blank for one it lacks.
    static char LedGlyph(char c);
    void DrawStatusLight(int column, int row, int lamp, int state);
    // Moves the focus mark to the slot and names the slot's session on LED line 3.
    void FocusUser(int slot);
    void LightFocus(int column, int row, int state);
    void UpdateServiceStatistics(int hits);
    void DrawStatDigits(int x, int y, const std::string& text);

    // The window: start-up, the tick, the buttons and keys.
    void Load();
    void Tick();
    // Opens the settings editor beside the console (the form shows settingsEditor()).
    void PressSettings();
    SettingsEditor& settingsEditor();
    void PressResetStats();
    void PressDisconnectUser();
    void KeyUp(ConsoleKey key);
    // Ctrl+K reloads the knowledge base; true when the key was consumed.
    [[nodiscard]] bool KeyPress(int keyCode);

    // What the face shows.
    std::array<std::string, 3> led{std::string(LedWidth, ' '), std::string(LedWidth, ' '), std::string(LedWidth, ' ')};
    // Lamp states by column (1-5), row (1-20) and lamp (1-4).
    int lamp(int column, int row, int lamp) const;
    int heartbeat = 0;  // the heartbeat lamp's state: 0 off, 1 on
    int focusSlot = 0;
    std::map<std::pair<int, int>, std::string> statDigits;  // the digits painted at x, y
    std::string caption = "TorvNet Internet/Intranet Server";
    std::string mainCaption;
    bool shown = false;
    bool timerRunning = false;
    ServiceStatistics stats;
    // The question background's shades, for the pages.
    std::string firstShade, secondShade;
    // The page product codes whose script and style files the load wrote, in order.
    std::vector<std::string> productScriptsWritten;
    int repaints = 0;  // how often the face changed (the Qt form repaints on a change)

private:
    void tickOnce();
    ServiceHost& host_;
    std::array<std::array<std::array<int, 4>, 20>, 5> lamps_{};
    std::int64_t lastHeartbeatMillis_ = -1;
    std::int64_t lastUpkeepMillis_ = -1;
    std::int64_t lastAdoptionMillis_ = -1;
    bool firstTick_ = true;
    std::string lastMonYear_;
};

}  // namespace torvaline
