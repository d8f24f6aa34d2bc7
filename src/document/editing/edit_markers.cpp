// The edit markers and stamps placed and drawn on the page pictures from each row's status
// and history, and the edit-access checks of the product.
#include "document/editing/edit_markers.h"

#include <algorithm>
#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Equals 0.74 * 61 / 63, the product PlaceCurrentRowMarker writes out, so both must change
// together or the arrow drifts from the boxes further down the page.
constexpr double verticalFactor = 0.7165079365079365;
constexpr Colour white = Rgb(255, 255, 255);
constexpr Colour labelColour = Rgb(255, 255, 0);
// The marker strip's rows: original, edited, created, deleted.
constexpr std::array<Colour, 4> statusColours = {Rgb(0, 128, 0), Rgb(0, 0, 192), Rgb(224, 128, 0), Rgb(192, 0, 0)};
constexpr std::array<Colour, 3> reviewColours = {Rgb(128, 0, 128), Rgb(192, 0, 0), Rgb(0, 0, 192)};
// Editions whose markers are drawn compact.
constexpr CodeList compactMarkerEditions = "b3 a3";
// Editions whose edited rows carry a history marker, and those that also mark rows changed
// from every original version.
constexpr CodeList historyMarkerEditions = "a5 a1";
constexpr CodeList changedMarkerEditions = "a5";
// The editions the corporate block rules name: staff products, level-1 users allowed to
// edit, engrossed wills (option E) and locked wills (option D).
constexpr CodeList staffProductEditions = "k6 f5";
constexpr CodeList levelOneEditingEditions = "a4 b4 a7";
constexpr CodeList engrossedWillEditions = "e5 e6";
constexpr CodeList lockedWillEditions = "b5 c5 b7 c9";
// Editions whose corporate edit block goes by access level and file name.
constexpr CodeList accessBlockEditions = "a2";
// Products whose documents level-1 users edit in the editions of `accessBlockEditions`.
constexpr CodeList levelOneEditProducts = "e1";

double scaleOf(Engine& engine) { return engine.editing().ScreenPixelsPerInch / 96.0; }
bool compactMarkers(Engine& engine) { return CodeIsOneOf(engine.session().CompanyCode, compactMarkerEditions); }
// The markers are drawn only while the palette is open and the questionnaire is not in front.
bool markersShown(Engine& engine) {
    return engine.editing().tools().IsOpen() && !engine.documentView().QuestionnaireViewActive;
}
// Floors after scaling, so at 120 pixels per inch 52 becomes 65 and 19 becomes 23; a negative
// position moves outwards instead of towards zero.
int scaled(Engine& engine, double pixels) { return static_cast<int>(std::floor(pixels * scaleOf(engine))); }

// A marker picture: a box of its colour at (x, y) screen pixels of the part.
void blit(Canvas& part, int x, int y, int width, int height, Colour colour) {
    // Pixels are turned into the part's own scale units by one horizontal ratio, used for y as
    // well; 15 stands in when a measure is not positive, which avoids a division by zero.
    const double perPixel =
        part.Width() > 0 && part.TwipsPerPixelX() > 0 ? part.ScaleWidth() / (part.Width() / part.TwipsPerPixelX()) : 15;
    part.Line(x * perPixel, y * perPixel, (x + width) * perPixel, (y + height) * perPixel, colour,
              LineShape::FilledBox);
}

const EditHistory& historyOf(Engine& engine) { return engine.interviewFiles().History; }

// A part not stamped yet: its probe point is still white (or the surface keeps no pixels).
bool unstamped(const Canvas& part) {
    const Colour probe = part.Point(2320, 350);
    return probe == white || probe == -1;
}

void stamp(Engine& engine, const std::string& name, int x, int y, int width, int height) {
    DocumentView& view = engine.documentView();
    for (int index = 0; index < 2; ++index) {
        Canvas* part = engine.surfaces().Part(index);
        // A stamp is remembered by name and part, so a repeated call adds nothing, and "Edited"
        // does not count as "Historical".
        const bool stamped = std::any_of(view.Stamps.begin(), view.Stamps.end(), [&](const DocumentView::Stamp& s) {
            return s.name == name && s.picture == index;
        });
        // A skipped part is not recorded, so a later call can still stamp it.
        if (!part || stamped || !unstamped(*part)) continue;
        blit(*part, scaled(engine, x), scaled(engine, y), scaled(engine, width), scaled(engine, height),
             Rgb(192, 0, 0));
        view.Stamps.push_back({name, index});
        ++view.Refreshes;
    }
}

// The rules that block changes in corporate mode, in the order they are tried.
struct BlockRule {
    const char* name;
    // A plain function pointer: a rule's lambda can capture nothing and has to reach all its state
    // through the engine.
    bool (*holds)(Engine& engine);
};
bool hasOption(Engine& engine, char letter) { return engine.editing().OptionLetters.find(letter) != std::string::npos; }
bool staffProduct(Engine& engine, const char* product) {
    const Session& session = engine.session();
    return CodeIsOneOf(session.CompanyCode, staffProductEditions) && session.ProductCode == product &&
           AccessLevelBelow(engine, 9);
}
// The size is part of the type: a seventh rule does not compile until it is raised, and raising it
// without adding a rule leaves a null function that IsDocumentEditBlocked would call.
const std::array<BlockRule, 6> blockRules = {{
    {"level 1 user",
     [](Engine& e) {
         return !CodeIsOneOf(e.session().CompanyCode, levelOneEditingEditions) && AccessLevelAbove(e, 0) &&
                AccessLevelBelow(e, 2);
     }},
    {"questionnaire locked", [](Engine& e) { return IsQuestionnaireLocked(e) != 0; }},
    {"closed account", [](Engine& e) { return staffProduct(e, "ne") && e.store().Look("AAC1", "ANY") == "A"; }},
    {"employee record", [](Engine& e) { return staffProduct(e, "ed") && !e.store().Look("NOEMPLOY", "ANY").empty(); }},
    {"engrossed will",
     [](Engine& e) {
         return IsWillProduct(e.session()) && CodeIsOneOf(e.session().CompanyCode, engrossedWillEditions) &&
                hasOption(e, 'E');
     }},
    {"locked draft",
     [](Engine& e) {
         // Option D alone does not block: the question lock of the script settings must be on too.
         return IsWillProduct(e.session()) && CodeIsOneOf(e.session().CompanyCode, lockedWillEditions) &&
                hasOption(e, 'D') && e.scripts().Settings.QuestionLock;
     }},
}};

}  // namespace

// Only calculates and draws nothing. The box comes out in screen pixels, while the label position
// stays in the page units of x and y, 15 to a pixel.
StatusMarkerPlacement PlaceStatusMarker(Engine& engine, int variant, int x, int y, const std::string& rowText) {
    StatusMarkerPlacement placement;
    DocumentTables& tables = engine.document().tables();
    const int row = static_cast<int>(Val(rowText));
    const std::string key =
        row >= 1 && row < static_cast<int>(tables.Document.size()) ? tables.Row(row)[1] : std::string();
    // The first two characters of column 1 are the status. A row number outside the table leaves
    // the key empty, and the marker falls back to the first strip row.
    std::string status = Left(key, 2);
    if (status == "WP")
        status = "OP";
    else if (status == "DP")
        status = "DO";
    // Any other status starting with D counts as deleted, and an unknown one as original.
    const int markerRow = status == "OP"            ? 0
                          : status == "UE"          ? 1
                          : status == "UC"          ? 2
                          : status.starts_with("D") ? 3
                                                    : 0;
    // Uses the status after the mapping above, so a "WP" row 12 is labelled "OP/12".
    placement.label = status + "/" + RTrim(rowText);
    placement.compact = compactMarkers(engine);
    placement.x = scaled(engine, std::floor(x / 15.0));
    // The pixel is added before flooring and scaling: y = 3000 gives 143.3 + 1, so 144 at 96
    // pixels per inch and 180 at 120.
    placement.y = scaled(engine, std::floor(y * verticalFactor / 15.0) + 1);
    placement.width = placement.compact ? 19 : 52;
    placement.height = placement.compact ? 14 : 18;
    placement.sourceX = variant * placement.width;
    // Must remain a whole multiple of the height, because DrawEditStatusMarker divides it again to
    // find the colour. A compact "UC" marker has 2 * 14 = 28, which leads back to colour 2.
    placement.sourceY = markerRow * placement.height;
    placement.labelX = x + variant * 10 + (engine.editing().LandscapePage ? 400 : 120);
    // The vertical factor cancels out except for the added pixel, so the label sits about 6 units
    // below y, and 15 more for variant 1.
    placement.labelY = (y * verticalFactor / 15 + 1) / verticalFactor * 15 - 15 + variant * 15;
    // Shrinks the points as the resolution grows, 8 at 96 and 6.4 at 120, so the text keeps its
    // pixel height inside a box whose size is not scaled.
    placement.labelPoints = 8.0 * 96 / engine.editing().ScreenPixelsPerInch;
    return placement;
}

SideMarkerPlacement PlaceCurrentRowMarker(Engine& engine, int x, int y) {
    SideMarkerPlacement arrow;
    arrow.width = 12;
    arrow.height = 19;
    arrow.sourceY = 0;
    // In portrait this equals the arrow's width, so with x = 1500 the arrow covers pixels 88 to
    // 100 and ends where the row's marker starts.
    const int back = engine.editing().LandscapePage ? 19 : 12;
    arrow.x = scaled(engine, std::floor(x / 15.0) - back);
    // Rounds to the nearest pixel where the status box floors and adds one: y = 3000 gives 143
    // here against 144 for the box.
    arrow.y = scaled(engine, std::floor(y * 0.74 / 63 * 61 / 15 + 0.5));
    return arrow;
}

// Draws a row's markers and records them in the view's lists, even when the part has no surface.
// The status box and the arrow depend on markersShown; the review, history and changed markers do
// not. rowText enters as the row number and leaves as the label when the box is shown, so the
// number is read first.
void DrawEditStatusMarker(Engine& engine, bool red, int /*kind*/, int x, int y, int picture, std::string& rowText) {
    Canvas* part = engine.surfaces().Part(picture);
    DocumentView& view = engine.documentView();
    DocumentTables& tables = engine.document().tables();
    const int row = static_cast<int>(Val(rowText));
    const std::string key =
        row >= 1 && row < static_cast<int>(tables.Document.size()) ? tables.Row(row)[1] : std::string();
    const int markerX = static_cast<int>(std::floor(x / 15.0));
    const int markerY = static_cast<int>(std::floor(y * verticalFactor / 15.0)) + 1;
    if (markersShown(engine)) {
        const StatusMarkerPlacement placement = PlaceStatusMarker(engine, red ? 1 : 0, x, y, rowText);
        rowText = placement.label;
        view.EditMarkers.push_back({picture, row, placement.x, placement.y, placement.compact ? "" : placement.label});
        if (part) {
            blit(*part, placement.x, placement.y, placement.width, placement.height,
                 statusColours[static_cast<std::size_t>(placement.sourceY / placement.height)]);
            // If Arial cannot be set, the box stays without its label.
            if (!placement.compact && part->SetFontName("Arial")) {
                part->SetFontBold(false);
                part->SetFontItalic(false);
                part->SetFontUnderline(false);
                part->SetFontSize(placement.labelPoints);
                // The fore colour is put back after printing, so later drawing does not inherit
                // the label's yellow.
                const Colour kept = part->ForeColor();
                part->SetForeColor(labelColour);
                part->SetCurrentX(placement.labelX);
                part->SetCurrentY(placement.labelY);
                part->Print(placement.label, true);
                part->SetForeColor(kept);
            }
        }
    }
    // The review flag's marker.
    if (key.size() > 10 && key[10] != ' ') {
        // Any flag other than R or U takes the first colour. The recorded offsets are 0, 17 and
        // 34, and the history and changed markers continue the same step with 51 and 68.
        const int n = key[10] == 'R' ? 1 : key[10] == 'U' ? 2 : 0;
        view.SideMarkers.push_back({picture, row, "review", 17 * n});
        if (part)
            blit(*part, scaled(engine, markerX + 50), scaled(engine, markerY), 17, 15,
                 reviewColours[static_cast<std::size_t>(n)]);
    }
    const std::string& code = engine.session().CompanyCode;
    const EditHistory& history = historyOf(engine);
    // Leaves out the two status letters, so a history row still matches after the paragraph's
    // status has changed; everything after them must be equal.
    const std::string reference = Mid(key, 3);
    if (CodeIsOneOf(code, historyMarkerEditions) && !Trim(Mid(key, 3, 3)).empty()) {
        bool edited = false;
        // History rows count from 1, and both the stored count and the real size limit the loop,
        // so a count that is too high reads nothing past the end.
        for (int i = 1; i <= history.EditHistoryCount && i < static_cast<int>(history.Rows.size()) && !edited; ++i)
            edited = history.Rows[static_cast<std::size_t>(i)][0] != "O" &&
                     Mid(history.Rows[static_cast<std::size_t>(i)][1], 3) == reference;
        if (edited) {
            view.SideMarkers.push_back({picture, row, "history", 51});
            if (part) blit(*part, scaled(engine, markerX + 84), scaled(engine, markerY), 11, 15, Rgb(0, 128, 128));
        }
    }
    if (CodeIsOneOf(code, changedMarkerEditions) && row >= 1 && row < static_cast<int>(tables.Document.size())) {
        bool originals = false, sameText = false;
        for (int i = 1; i <= history.EditHistoryCount && i < static_cast<int>(history.Rows.size()); ++i) {
            const EditHistory::Row& version = history.Rows[static_cast<std::size_t>(i)];
            if (version[0] != "O") continue;
            // Set by an original of any paragraph, not just this one: once the history holds an
            // "O" row, a paragraph without a matching original is marked too. With no "O" rows
            // nothing is marked.
            originals = true;
            if (Mid(version[1], 3) == reference && version[7] == tables.Row(row)[7]) sameText = true;
        }
        if (originals && !sameText) {
            view.SideMarkers.push_back({picture, row, "changed", 68});
            if (part) blit(*part, scaled(engine, markerX + 74), scaled(engine, markerY), 11, 15, Rgb(128, 128, 0));
        }
    }
    // Comes last so that the arrow lies on top of the row's other markers.
    if (row == engine.editing().CurrentRow) DrawCurrentRowMarker(engine, x, y, picture);
}

void DrawCurrentRowMarker(Engine& engine, int x, int y, int picture) {
    if (!markersShown(engine)) return;
    const SideMarkerPlacement arrow = PlaceCurrentRowMarker(engine, x, y);
    engine.documentView().SideMarkers.push_back({picture, engine.editing().CurrentRow, "current", 0});
    Canvas* part = engine.surfaces().Part(picture);
    if (!part) return;
    const double keptX = part->CurrentX(), keptY = part->CurrentY();
    // The size is scaled here because PlaceCurrentRowMarker scales only the position.
    blit(*part, arrow.x, arrow.y, scaled(engine, arrow.width), scaled(engine, arrow.height), Rgb(192, 0, 0));
    part->SetCurrentX(keptX);
    part->SetCurrentY(keptY);
}

void StampEditedMarker(Engine& engine) { stamp(engine, "Edited", 500, 15, 84, 84); }
void StampHistoricalMarker(Engine& engine) { stamp(engine, "Historical", 380, 15, 102, 26); }

// Gives 1 when changes are blocked and 0 otherwise; outside corporate mode no rule is tried.
int IsDocumentEditBlocked(Engine& engine) {
    if (!engine.sessions().CorporateMode) return 0;
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, accessBlockEditions)) {
        const bool asksName = session.CurrentFileName.empty();
        // In these editions level 7 skips every rule below, the questionnaire lock included. Level
        // 1 skips them once the file has a name, or for a product of levelOneEditProducts; with an
        // unnamed file and another product it goes on and is stopped by the "level 1 user" rule.
        const bool applies = !AccessLevelIs(engine, 7) && (asksName || !AccessLevelIs(engine, 1)) &&
                             (!CodeIsOneOf(session.ProductCode, levelOneEditProducts) || !AccessLevelIs(engine, 1));
        if (!applies) return 0;
    }
    for (const BlockRule& rule : blockRules)
        if (rule.holds(engine)) return 1;
    return 0;
}

std::string GetProductAccessFlag(Engine& engine) { return IsProductEnabled(engine, ""); }

}  // namespace torvaline
