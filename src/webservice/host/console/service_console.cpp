// The console's model: LED glyphs and lamps placed and drawn, the focus and statistics, the
// buttons, the keys, and the 250 ms tick that serves the queue.
#include "webservice/host/console/service_console.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/control/web_settings.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "webservice/host/console/settings_editor.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/product_scripts.h"

namespace torvaline {

namespace {

// Editions whose "cq" product opens the database at once.
constexpr CodeList cqDatabaseEditions = "e1";
// Both lists must match before Load opens the database outside queue mode: the company code
// against the editions and the product code against this one.
constexpr CodeList cqDatabaseProducts = "cq";
// Editions that write the monthly report.
constexpr CodeList monthlyReportEditions = "c1 c7";

// The order of the characters is the order of the glyphs on the sheet: a character's place in its
// string, counted from 1, is its column in LedGlyphSource. Adding, removing or moving one shifts
// the source rectangle of each one after it.
constexpr std::string_view sheetRow1 = "ABCDEFGHIJKLMNOPQRSTUVWX";
// The doubled backslash is an escape for one character, so this row has 12 glyphs and ")" is the
// tenth.
constexpr std::string_view sheetRow2 = "YZ-_.:/\\()[]";
constexpr std::string_view sheetRow3 = "0123456789";

// Only the low eight bits are written, so a value above 255 would wrap round; QuestionBackShades
// caps its results at 255 before calling.
std::string hexByte(int value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// Drops the fraction, takes a negative value as 0 and fills with zeros on the left: 42.9 in 5
// digits gives "00042".
std::string padded(double value, int digits) {
    std::string text = std::to_string(static_cast<long long>(value < 0 ? 0 : value));
    if (static_cast<int>(text.size()) < digits)
        text = std::string(static_cast<std::size_t>(digits) - text.size(), '0') + text;
    // A number too long for its field keeps its last digits, so the field never grows: 123456 in 5
    // digits shows "23456".
    return Right(text, digits);
}

std::string turnText(double value) { return Format(value, "00.00"); }

}  // namespace

TwipRect LedCellRect(int line, int character) {
    return {2855 + 270 * (character - 1), 440 + 390 * (line - 1), 225, 345};
}

// Finds the glyph by searching the three rows in turn. "Z" is second in row 2, so its source is at
// 1265, 1430. A character in no row, such as a space or a small letter, keeps the starting values
// of row 2, column 24, well past that row's 12 glyphs.
TwipRect LedGlyphSource(char shown) {
    int row = 2, column = 24;
    if (const auto at = sheetRow1.find(shown); at != std::string_view::npos)
        row = 1, column = static_cast<int>(at) + 1;
    else if (const auto at2 = sheetRow2.find(shown); at2 != std::string_view::npos)
        row = 2, column = static_cast<int>(at2) + 1;
    else if (const auto at3 = sheetRow3.find(shown); at3 != std::string_view::npos)
        row = 3, column = static_cast<int>(at3) + 1;
    return {995 + 270 * (column - 1), 1040 + 390 * (row - 1), 225, 345};
}

// Column, row and lamp count from 1. A state of 10 or more marks the heartbeat lamp, drawn 1730
// twips further left: lamp 1 of column 1, row 1 is at x 2670 with state 0 and at x 940 with state
// 10.
TwipRect LampRect(int column, int row, int lamp, int state) {
    int x = column * 1490 + lamp * 165 + 1015;
    if (state >= 10) x -= 1730;
    return {x, row * 240 + 1520, 140, 200};
}

// Heartbeat states lose their 10 first, so 11 takes the same picture as 1. State 1 has its own
// place at 2270; the others are found by their number, 0 at 2450 and 2 at 2810.
TwipRect LampSource(int state) {
    if (state >= 10) state -= 10;
    return {state == 1 ? 2270 : 2450 + 180 * state, 2310, 140, 200};
}

// Uses the same row formula as LampRect, so the mark stays level with its slot's lamps; change the
// two together.
TwipRect FocusRect(int column, int row) { return {column * 1485 + 455, row * 240 + 1520, 170, 200}; }

// x and y are pixels, turned into twips at 15 to the pixel; index counts digits from 1. The second
// digit at 54, 150 is at 975, 2250.
TwipRect StatDigitRect(int x, int y, int index) { return {x * 15 + 165 * (index - 1), y * 15, 150, 200}; }

// Makes two shades that stand out from a "#RRGGBB" background. A light one is divided by 3 and by
// 1.5: "#C0C0C0" gives "#404040" and "#808080". Any other is multiplied by the same factors, each
// part capped at 255: "#204060" gives "#60C0FF" and "#306090".
std::pair<std::string, std::string> QuestionBackShades(const std::string& colour) {
    const std::string hex = Mid(colour, 2, 6);
    int parts[3];
    for (int i = 0; i < 3; ++i) parts[i] = static_cast<int>(std::strtol(Mid(hex, i * 2 + 1, 2).c_str(), nullptr, 16));
    // All three parts must be above 128, so one dark part, or one of exactly 128, makes the whole
    // colour count as dark.
    const bool light = parts[0] > 128 && parts[1] > 128 && parts[2] > 128;
    std::string first = "#", second = "#";
    for (int part : parts) {
        const int a = light ? part / 3 : std::min(255, part * 3);
        const int b = light ? static_cast<int>(part / 1.5) : std::min(255, static_cast<int>(part * 1.5));
        first += hexByte(a);
        second += hexByte(b);
    }
    return {first, second};
}

// Tells the drawing code what a stored character looks like: itself if the sheet has it, otherwise
// a blank. Small letters are blank too, which is why DrawLed raises the text to capitals first.
char ServiceConsole::LedGlyph(char c) {
    if (sheetRow1.find(c) != std::string_view::npos || sheetRow2.find(c) != std::string_view::npos ||
        sheetRow3.find(c) != std::string_view::npos)
        return c;
    return ' ';
}

// Cuts or pads the text to exactly LedWidth, so a shorter message leaves nothing of the one before
// it. The result is stored and returned; characters without a glyph stay in it and turn blank only
// when drawn. A line outside 1 to 3 changes nothing and returns an empty string.
std::string ServiceConsole::DrawLed(int line, const std::string& text) {
    if (line < 1 || line > 3) return {};
    std::string drawn = Left(UCase(text), LedWidth);
    drawn.resize(LedWidth, ' ');
    led[static_cast<std::size_t>(line - 1)] = drawn;
    ++repaints;
    return drawn;
}

// A position outside the 5 columns, 20 rows and 4 lamps reads as 0, the same as a lamp whose state
// is 0.
int ServiceConsole::lamp(int column, int row, int which) const {
    if (column < 1 || column > 5 || row < 1 || row > 20 || which < 1 || which > 4) return 0;
    return lamps_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)]
                 [static_cast<std::size_t>(which - 1)];
}

// States of 10 and above belong to the single heartbeat lamp and must be taken out before the
// range check: column, row and lamp are ignored for them, and no slot lamp changes.
void ServiceConsole::DrawStatusLight(int column, int row, int which, int state) {
    if (state >= 10) {
        heartbeat = state - 10;
        ++repaints;
        return;
    }
    if (column < 1 || column > 5 || row < 1 || row > 20 || which < 1 || which > 4) return;
    lamps_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)]
          [static_cast<std::size_t>(which - 1)] = state;
    ++repaints;
}

// Keeps no state of its own. FocusUser has already stored the slot, so asking for a repaint is
// enough to move the mark.
void ServiceConsole::LightFocus(int column, int row, int state) {
    (void)column;
    (void)row;
    (void)state;
    ++repaints;
}

// Keeps focusSlot and the host's focusedSlot equal, so change the focus through here and not by
// setting either field. Slots run down the columns, 20 to each: slot 45 is column 3, row 5. A slot
// out of range leaves the focus where it was.
void ServiceConsole::FocusUser(int slot) {
    if (slot < 1 || slot > Slots) return;
    focusSlot = slot;
    host_.focusedSlot = slot;
    LightFocus((slot - 1) / 20 + 1, (slot - 1) % 20 + 1, -1);
    const std::string& id = host_.slots[static_cast<std::size_t>(slot)].id;
    DrawLed(3, "User:" + (slot == 100 ? std::string("100") : Format(slot, "00")) + ":" +
                   (id.empty() ? "No Connection" : id));
}

// The position is the key, so new digits replace the old ones at the same place.
void ServiceConsole::DrawStatDigits(int x, int y, const std::string& text) {
    statDigits[{x, y}] = text;
    ++repaints;
}

// Adds the hits and the last turn to the current hour's figures, or starts a new hour when the
// clock hour has changed, then redraws the six figures. Callers set lastTurn and busyTime
// beforehand.
void ServiceConsole::UpdateServiceStatistics(int hits) {
    ServiceStatistics& s = stats;
    const std::int64_t now = host_.nowMillis();
    if (s.hourStartMillis < 0) s.hourStartMillis = now;
    const int hour = static_cast<int>(host_.engine().clock().secondsSinceMidnight() / 3600) + 1;
    s.maximumTurn = std::max(s.maximumTurn, s.lastTurn);
    const double elapsed = static_cast<double>(now - s.hourStartMillis) / 1000.0;
    // Busy seconds as a share of the time since the hour's count began: 90 busy seconds in 1800
    // give 5. The test avoids dividing by zero in the first millisecond.
    s.loading = elapsed > 0 ? static_cast<int>(std::lround(s.busyTime / elapsed * 100)) : 0;
    s.maximumLoading = std::max(s.maximumLoading, s.loading);
    // Taken before the branch below, because a change of hour overwrites hitsThisHour and the
    // finished hour's count would be lost.
    s.maximumHits = std::max(s.maximumHits, s.hitsThisHour);
    if (hour == s.hour) {
        s.hitsThisHour += hits;
        s.totalHits += hits;
        s.turnTotal += s.lastTurn;
        s.averageTurn = s.turnTotal / (s.hitsThisHour + 1);
    } else {
        s.hitsThisHour = hits;
        s.totalHits += hits;
        s.turnTotal += s.lastTurn;
        s.averageTurn = s.turnTotal;
        s.hoursCounted += 1;
        s.hour = hour;
        s.hourStartMillis = now;
        s.busyTime = 0;
        s.turnTotal = 0;
    }
    // The 1 added keeps the divisor above zero before any hour has been counted.
    s.averageHits = s.totalHits / (s.hoursCounted + 1);
    DrawStatDigits(54, 150, padded(s.averageHits, 5));
    DrawStatDigits(54, 166, padded(s.maximumHits, 5));
    DrawStatDigits(54, 198, turnText(s.averageTurn));
    DrawStatDigits(54, 214, turnText(s.maximumTurn));
    DrawStatDigits(62, 245, padded(s.loading, 3));
    DrawStatDigits(62, 261, padded(s.maximumLoading, 3));
    // A negative time means nothing has been logged yet, so the first call writes at once; later
    // lines are more than a minute apart, however often this is called.
    if (s.lastLogMillis < 0 || now - s.lastLogMillis > 60000) {
        s.lastLogMillis = now;
        const DateTime when = host_.engine().clock().now();
        host_.settings().WriteStatisticsLog(
            Format(when.day, "00") + "/" + Format(when.month, "00") + "/" + Format(when.year, "0000") + " " +
            Format(when.hour, "00") + ":" + Format(when.minute, "00") + " Avg Hits:" + padded(s.averageHits, 5) +
            " Avg Turn:" + turnText(s.averageTurn) + " Loading: " + std::to_string(s.loading) + "%");
    }
    // Cleared so that the same turn is not added again by a call that brings no new one.
    s.lastTurn = 0;
}

// The order matters: settings are loaded before anything reads them, the database is tried before
// the start scripts run, and the shades and page files are made from the finished settings. shown
// is set last, once all of it has succeeded.
void ServiceConsole::Load() {
    Engine& engine = host_.engine();
    const Session& session = engine.session();
    const auto& version = engine.commands().startup.ProgramVersion;
    mainCaption = "TorvNet Internet/Intranet Knowledge Server " + std::to_string(version[0]) + "." +
                  std::to_string(version[1]) + "." + std::to_string(version[2]);
    timerRunning = true;
    std::string products;
    for (int i = 1; i <= ProductCatalogue::RowCount; ++i) {
        const std::string& row = engine.catalogue().ProductRows[static_cast<std::size_t>(i)];
        // A catalogue row starts with its two-letter product code and the name follows; the line
        // shows the name and then the code.
        if (Left(row, 2) == session.ProductCode) products += Trim(Mid(row, 3)) + session.ProductCode;
    }
    DrawLed(1, products);
    const DateTime now = engine.clock().now();
    DrawLed(2, Format(now.hour, "00") + ":" + Format(now.minute, "00") + ":" + Format(now.second, "00") + " " +
                   Format(now.day, "00") + "/" + Format(now.month, "00") + "/" + Format(now.year, "0000"));
    DrawLed(3, "Ready");
    FocusUser(1);
    ServiceSettings& settings = host_.settings();
    settings.ApplyServiceDefaults();
    settings.LoadServiceSettings();
    // The restart key file is made at the first start, for RESTART ISERVER to read.
    (void)host_.CarriesRestartKey({});
    host_.PageProductCode = session.ProductCode;
    if (host_.queueMode() || (CodeIsOneOf(session.CompanyCode, cqDatabaseEditions) &&
                              CodeIsOneOf(session.ProductCode, cqDatabaseProducts))) {
        host_.RunServiceScript("ODBC");
        if (host_.queueMode()) settings.RereadFirstConnection();
    }
    // Runs only if the database is still not connected, whether ODBC was skipped above or did not
    // connect.
    if (!engine.database().settings.DbConnected) host_.RunServiceScript("TESTDB");
    host_.RunServiceScript("QSTART");
    host_.RunServiceScript("QVAR");
    WebQuestionnaireSettings(engine).RunSettingsScripts();
    const auto shades = QuestionBackShades(settings.Current().Text(ProfileKey::QBackColour));
    firstShade = shades.first;
    secondShade = shades.second;
    // Each profile's script and style files, written with that profile current.
    const int currentProfile = settings.currentProfile;
    // The loop changes both the current profile and the page product, which the rest of the
    // service shares, so both are kept here and put back after it.
    const std::string pageProduct = host_.PageProductCode;
    for (std::size_t row = 0; row < settings.profiles.size(); ++row) {
        if (settings.profiles[row].entry.empty()) continue;
        // Profiles are numbered from 1 while rows count from 0. Empty rows are passed over but
        // keep their number, so the third row is profile 3 even if the second is empty.
        settings.currentProfile = static_cast<int>(row) + 1;
        host_.PageProductCode = LCase(Left(settings.profiles[row].entry, 2));
        WriteProductScripts(engine, host_.PageProductCode);
        productScriptsWritten.push_back(host_.PageProductCode);
    }
    settings.currentProfile = currentProfile;
    host_.PageProductCode = pageProduct;
    LoadQuestionGroups(engine);
    shown = true;
}

// Lowers timerRunning while the work is done and raises it again at the end, unless a stop was
// requested during the tick.
void ServiceConsole::Tick() {
    timerRunning = false;
    // A failure inside one tick is noted and the service goes on with the next.
    try {
        tickOnce();
    } catch (const std::exception& error) {
        host_.serviceNotes.push_back(std::string("tick failed: ") + error.what());
        DrawLed(3, "Server Ready");
    }
    // The tick goes on in every mode.
    timerRunning = !host_.stopRequested;
}

// After the monthly report check, queue mode serves one dispatch per tick with its upkeep in
// front; the other mode steps the engine's request and does its upkeep afterwards. Each job has
// its own interval, and a negative time makes it run on the first tick.
void ServiceConsole::tickOnce() {
    const std::int64_t now = host_.nowMillis();
    Engine& engine = host_.engine();
    if (CodeIsOneOf(engine.session().CompanyCode, monthlyReportEditions)) {
        // The monthly report: at 22:00 on the 5th, once for each new month and year.
        const DateTime when = engine.clock().now();
        // This holds for a whole minute, about 240 ticks, so the remembered month and year are
        // what limit the report to one run.
        if (when.day == 5 && when.hour == 22 && when.minute == 0) {
            std::string name = "MONYEAR", op = "LOOK", option = "ANY";
            const std::string monthYear = Mid(engine.store().AccessStore(name, op, option), 3);
            if (monthYear != lastMonYear_) {
                // Stored before the script runs, so a script that throws is not started again by
                // the next tick.
                lastMonYear_ = monthYear;
                host_.ForgetWrittenSession();
                engine.scripts().RunScript("RPT1", "NOMESSAGE");
            }
        }
    }
    if (host_.queueMode()) {
        if (stats.hourStartMillis < 0) stats.hourStartMillis = now;
        // Only a tick that goes straight to the next request leaves the current session as
        // the last request wrote it.
        if (firstTick_) {
            // Cleared first, so a failure in the initialising is not repeated on each tick.
            firstTick_ = false;
            host_.ForgetWrittenSession();
            host_.ControlSessions("initialise");
        }
        if (lastHeartbeatMillis_ < 0 || now - lastHeartbeatMillis_ > 2000) {
            lastHeartbeatMillis_ = now;
            host_.ForgetWrittenSession();
            // State 10 sets the heartbeat to 0 while the sessions are serviced and 11 sets it to 1
            // afterwards, so a failure in between leaves it at 0.
            DrawStatusLight(1, 1, 1, 10);
            host_.ControlSessions("service");
            DrawStatusLight(1, 1, 1, 11);
            // Beyond the heartbeat, on the same clock: the other instances learn this one's
            // free slots, the sessions of a stopped instance are taken over and sessions whose
            // browser never came back are released.
            host_.PublishInstance();
            host_.AdoptStoppedInstances();
            host_.ReleaseSessionsHeldElsewhere();
            host_.ReleaseUnansweredSessions();
        }
        // The idle release runs in this mode too, every 30 seconds.
        if (lastAdoptionMillis_ < 0 || now - lastAdoptionMillis_ > 30000) {
            lastAdoptionMillis_ = now;
            host_.ForgetWrittenSession();
            host_.ReleaseIdleSessions();
        }
        std::string text;
        host_.DispatchServiceRequest({}, text);
        // Follows the dispatch because a request may have taken or freed a slot.
        host_.PublishFreeSlots();
    } else {
        host_.ForgetWrittenSession();
        host_.StepEngineRequest();
        if (lastUpkeepMillis_ < 0 || now - lastUpkeepMillis_ > 10000) {
            host_.WriteInstanceProfile();
            // Set only after the profile is written, so if the writing throws, the next tick tries
            // again instead of waiting ten seconds.
            lastUpkeepMillis_ = now;
            for (int slot = 1; slot <= Slots; ++slot) {
                UserSlot& user = host_.slots[static_cast<std::size_t>(slot)];
                // Empties a slot after more than 20 minutes without activity; one idle for exactly
                // 1,200,000 ms is kept until a later pass.
                if (user.id.empty() || now - user.lastActivityMillis <= 1200 * 1000) continue;
                host_.RunServiceScript("SAVEFL");
                user = UserSlot{};
                // Keeps the host from treating an emptied slot as the current one.
                if (host_.currentSlot == slot) host_.currentSlot = 0;
                host_.SetUserLight(slot, 1, 0);
                host_.SetUserLight(slot, 2, 0);
            }
        }
        if (lastAdoptionMillis_ < 0 || now - lastAdoptionMillis_ > 30000) {
            lastAdoptionMillis_ = now;
            DrawLed(3, "Adopting Users");
            host_.AdoptOrphanSessions(false);
            DrawLed(3, "Server Ready");
        }
    }
}

void ServiceConsole::PressSettings() {
    timerRunning = false;
    host_.ForgetWrittenSession();
    // The editor stays open beside the console; the timer goes on serving.
    host_.settingsEditor().Load();
    timerRunning = true;
}

SettingsEditor& ServiceConsole::settingsEditor() { return host_.settingsEditor(); }

// The update with no hits redraws the figures from the fresh statistics, so the old digits do not
// stay on the console.
void ServiceConsole::PressResetStats() {
    stats = ServiceStatistics{};
    UpdateServiceStatistics(0);
}

void ServiceConsole::PressDisconnectUser() {
    timerRunning = false;
    host_.ForgetWrittenSession();
    host_.ControlSessions("disconnect");
    timerRunning = true;
}

void ServiceConsole::KeyUp(ConsoleKey key) {
    int slot = focusSlot;
    switch (key) {
        case ConsoleKey::Right:
            if (slot <= 80) slot += 20;
            break;
        case ConsoleKey::Left:
            if (slot > 20) slot -= 20;
            break;
        case ConsoleKey::Up:
            if (slot > 1) slot -= 1;
            break;
        case ConsoleKey::Down:
            if (slot < 100) slot += 1;
            break;
    }
    FocusUser(slot);
}

// Returns true only for the one code it handles, so the caller can tell whether the key was used.
bool ServiceConsole::KeyPress(int keyCode) {
    if (keyCode != 11) return false;
    host_.ForgetWrittenSession();
    host_.engine().kbTables().ReloadKnowledgeBase(1);
    return true;
}

}  // namespace torvaline
