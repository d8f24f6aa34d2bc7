// A build is kept when it ends as it began: its settings unchanged by itself, no call of an
// unknown source, no script, no failure. A redraw keeps the strip when all of these still
// hold: the same question, placed at the same top, with the same table entry and settings;
// no value it read or wrote and, where it looked at the names text, no name changed; no
// entry of the question table up to its question and no overview entry changed; and its
// picture, boxes and tables are as the build left them.
#include "questionnaire/page/kept_strips.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/answers/rich_answers.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// A section title no build writes: left in place while a build runs, it shows that the
// build took none.
const std::string untakenTitle("\x01untaken\x01");
// The changes of the question table remembered; a build older than all of them is built
// again.
constexpr std::size_t keptChanges = 64;
// The last call of a picture that holds none.
const CanvasCall noCall{};
// A register cell: kind 1, box code 2, question 3-4, ordinal 5.
constexpr std::size_t cellWidth = 5;
constexpr std::size_t cellQuestionAt = 2;

int cellQuestion(const std::string& list, std::size_t at) {
    return DecodeNumber2(std::string_view(list).substr(at + cellQuestionAt, 2));
}

bool cellOf(const std::string& list, std::size_t at, const std::string& code) {
    return list[at + cellQuestionAt] == code[0] && list[at + cellQuestionAt + 1] == code[1];
}

bool sameCall(const CanvasCall& a, const CanvasCall& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text &&
           a.font.name == b.font.name && a.font.size == b.font.size && a.font.bold == b.font.bold &&
           a.font.italic == b.font.italic && a.underline == b.underline && a.strikethru == b.strikethru &&
           a.transparent == b.transparent && a.colour == b.colour && a.drawWidth == b.drawWidth &&
           a.drawStyle == b.drawStyle && a.fillStyle == b.fillStyle && a.source.x == b.source.x &&
           a.source.y == b.source.y && a.source.width == b.source.width && a.source.height == b.source.height &&
           a.rasterOperation == b.rasterOperation && a.scaleWidth == b.scaleWidth && a.scaleHeight == b.scaleHeight;
}

// Whether a drawn position or a strip button stands as the build left it. The numbers are
// compared as stored, so that a value that compares equal but is stored otherwise (-0 for 0)
// counts as a change, as a build could have made it.
bool samePosition(const AnswerPosition& kept, const AnswerPosition& live) {
    return std::memcmp(kept.Field.data(), live.Field.data(), sizeof kept.Field) == 0 && kept.Text == live.Text &&
           kept.Letter == live.Letter;
}
// Every field of the entry: one added to it must be compared here too.
static_assert(sizeof(StripButton) == 4 * sizeof(double) + 3 * sizeof(std::string) + 4 * sizeof(int) + 8);
bool sameButton(const StripButton& kept, const StripButton& live) {
    return ((kept.Number ^ live.Number) | (kept.Present ^ live.Present) | (kept.Question ^ live.Question) |
            (kept.ImageCell ^ live.ImageCell)) == 0 &&
           std::memcmp(&kept.Left, &live.Left, sizeof(double)) == 0 &&
           std::memcmp(&kept.Top, &live.Top, sizeof(double)) == 0 &&
           std::memcmp(&kept.Width, &live.Width, sizeof(double)) == 0 &&
           std::memcmp(&kept.Height, &live.Height, sizeof(double)) == 0 && kept.ListCode == live.ListCode &&
           kept.Caption == live.Caption && kept.ButtonNumber == live.ButtonNumber;
}

// The comparison of a kept part with the live one.
struct SamePart {
    bool operator()(const AnswerPosition& kept, const AnswerPosition& live) const { return samePosition(kept, live); }
    bool operator()(const StripButton& kept, const StripButton& live) const { return sameButton(kept, live); }
    template <class T>
    bool operator()(const T& kept, const T& live) const {
        return kept == live;
    }
};

// Runs `part`(kept, live) over every part of the strip's face but the register cells and the
// picture's last call (`boxPart` over the answer boxes), and tells whether every call said yes.
template <class Face, class Part, class BoxPart>
bool eachPart(Face& face, PageModel& page, QuestionPresentation& p, int strip, Part part, BoxPart boxPart) {
    const std::size_t s = static_cast<std::size_t>(strip);
    QuestStrip& quest = page.Quest(strip);
    const Canvas& canvas = *quest.picture;
    bool same = part(face.height, quest.Height) && part(face.width, quest.Width) && part(face.tag, quest.Tag) &&
                part(face.markerText, quest.MarkerText) && part(face.headingOnly, quest.HeadingOnly);
    same = same && part(face.calls, quest.picture->calls.size()) && part(face.font.name, canvas.Font().name) &&
           part(face.font.size, canvas.Font().size) && part(face.font.bold, canvas.Font().bold) &&
           part(face.font.italic, canvas.Font().italic) && part(face.underline, canvas.FontUnderline()) &&
           part(face.strikethru, canvas.FontStrikethru()) && part(face.transparent, canvas.FontTransparent()) &&
           part(face.foreColor, canvas.ForeColor()) && part(face.backColor, canvas.BackColor()) &&
           part(face.fillColor, canvas.FillColor()) && part(face.currentX, canvas.CurrentX()) &&
           part(face.currentY, canvas.CurrentY()) && part(face.scaleWidth, canvas.ScaleWidth()) &&
           part(face.scaleHeight, canvas.ScaleHeight()) && part(face.drawWidth, canvas.DrawWidth()) &&
           part(face.drawStyle, canvas.DrawStyle()) && part(face.drawMode, canvas.DrawMode()) &&
           part(face.fillStyle, canvas.FillStyle());
    // The strip's ten codes of each table, from its first.
    const std::size_t first = s * 10;
    AnswerBox* boxes = &page.Qtxt(strip * 10);
    StripButton* buttons = &page.StripButtonTable.at(first);
    AnswerPosition* positions = &page.AnswerPositionTable.at(first);
    auto* singleBoxes = &page.SingleFieldBox.at(first);
    std::array<std::string, 10>& helpTexts = p.HelpItemTexts.at(s);
    same = same && part(face.boxes[0], boxes[0]);
    for (std::size_t k = 0; same && k < 10; ++k)
        same = (k == 0 || boxPart(face.boxes[k], boxes[k])) && part(face.buttons[k], buttons[k]) &&
               part(face.positions[k], positions[k]) && part(face.singleFieldBoxes[k], singleBoxes[k]) &&
               part(face.helpTexts[k], helpTexts[k]);
    return same && part(face.mask, page.StripMask[s]) && part(face.tableStyle, p.StripTableStyle[s]);
}

// A box the build did not place, still not loaded, would only be hidden again by a new build:
// of such a box only that shows. (The strip's first box is read by the build, and is
// compared whole.)
bool sameBox(const AnswerBox& kept, const AnswerBox& live) {
    if (!kept.Loaded && !live.Loaded) return kept.Visible == live.Visible;
    return kept == live;
}

// The register's cells of one question, in order.
void cellsOf(const std::string& list, int question, std::string& cells) {
    cells.clear();
    const std::string code = EncodeNumber2(question);
    for (std::size_t at = 0; at + cellWidth <= list.size(); at += cellWidth)
        if (cellOf(list, at, code)) cells.append(list, at, cellWidth);
}

bool sameCells(const std::string& list, int question, const std::string& cells) {
    std::size_t matched = 0;
    const std::string code = EncodeNumber2(question);
    for (std::size_t at = 0; at + cellWidth <= list.size(); at += cellWidth) {
        if (!cellOf(list, at, code)) continue;
        if (matched + cellWidth > cells.size() || list.compare(at, cellWidth, cells, matched, cellWidth) != 0)
            return false;
        matched += cellWidth;
    }
    return matched == cells.size();
}

// The first entry (1-based) at which two tables of `width`-character entries differ, or 0.
int firstDifferentEntry(const std::string& a, const std::string& b, std::size_t width) {
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return 0;
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at < common && a[at] == b[at]) ++at;
    return static_cast<int>(at / width) + 1;
}

}  // namespace

bool KeptStrips::KeepsStrips(Engine& engine) {
    const Session& session = engine.session();
    const QuestionPresentation& p = engine.presentation();
    return engine.page().Kept().Enabled && session.BrowserMode == 0 &&
           session.ServiceLaunchMode != EngineHostLaunchMode && !engine.surfaces().ToPrinter() && !p.ServiceConsoleOpen;
}

namespace {

// Runs `part`(kept, live) over every setting a build reads, and tells whether every call said
// yes.
template <class Settings, class Part>
bool eachSetting(Engine& engine, Settings& s, Part part) {
    const Session& session = engine.session();
    const QuestionFlow& flow = engine.flow();
    const PageModel& page = engine.page();
    const AnswerStore& store = engine.store();
    const QuestionPresentation& p = engine.presentation();
    return part(s.edition, session.CompanyCode) && part(s.product, session.ProductCode) &&
           part(s.companyType, session.CompanyType) && part(s.accessLevel, session.AccessLevel) &&
           part(s.userId, session.UserId) && part(s.language, session.CurrentLanguage) &&
           part(s.otherLanguage, session.OtherLanguage) && part(s.browserMode, session.BrowserMode) &&
           part(s.launchMode, session.ServiceLaunchMode) && part(s.sectionStart, flow.SectionStartQuestion) &&
           part(s.lockForward, flow.LockForwardQuestion) && part(s.locating, flow.LocatingQuestion) &&
           part(s.storeStep, flow.StoreStepOffset) && part(s.documentStep, flow.DocumentStepOffset) &&
           part(s.outstandingCount, flow.OutstandingCountActive) && part(s.buildingAll, flow.BuildingAllQuestions) &&
           part(s.backingWidth, page.BackingWidth) && part(s.backingEnabled, page.BackingEnabled) &&
           part(s.backRed, page.BackRed) && part(s.backGreen, page.BackGreen) && part(s.backBlue, page.BackBlue) &&
           part(s.firstShown, page.FirstShownQuestion) && part(s.focusEntryMode, page.FocusEntryMode) &&
           part(s.pressedButton, page.PressedButton) && part(s.personView, store.PersonView) &&
           part(s.multiLook, store.MultiLookMode) && part(s.infoStoreReads, store.InfoStoreReads) &&
           part(s.style, p.QuestionnaireStyle) && part(s.sessionLanguage, p.SessionLanguage) &&
           part(s.languageFontCode, p.LanguageFontCode) && part(s.questMode, p.QuestMode) &&
           part(s.languageFontName, p.LanguageFontName) &&
           part(s.presentationStyle, engine.scripts().Settings.PresentationStyle) &&
           part(s.columnConversions, p.QColConvert) && part(s.voice, p.VoiceCommandsOn) &&
           part(s.console, p.ServiceConsoleOpen) && part(s.disabledLock, p.DisabledLockMarker) &&
           part(s.spellCommand, engine.commands().SpellEnabled) && part(s.locked, p.QuestionnaireLocked) &&
           part(s.tablePowerSet, p.Options.TablePowerSet) && part(s.tablePowerFirst, p.Options.TablePowerFirst) &&
           part(s.tablePowerSecond, p.Options.TablePowerSecond) &&
           part(s.signatureCollecting, p.Options.SignatureCollecting) &&
           part(s.signatureStrip, p.Options.SignatureStrip) && part(s.signatureDisplay, p.Options.SignatureDisplay) &&
           part(s.questionFontSize, engine.systemOptions().QuestionFontSize) &&
           part(s.returnTableNoText, engine.systemOptions().ReturnTableNoText) &&
           part(s.printing, engine.surfaces().ToPrinter() ? 1 : 0);
}

}  // namespace

void KeptStrips::settingsOf(Engine& engine, StripSettings& s) {
    eachSetting(engine, s, [](auto& kept, const auto& live) {
        kept = live;
        return true;
    });
}

bool KeptStrips::settingsAre(Engine& engine, const StripSettings& s) {
    return eachSetting(engine, s, [](const auto& kept, const auto& live) {
        // Compared as the setting holds the value.
        using Kept = std::remove_cvref_t<decltype(kept)>;
        if constexpr (std::is_arithmetic_v<Kept>)
            return kept == static_cast<Kept>(live);
        else
            return kept == live;
    });
}

std::string KeptStrips::entryOf(Engine& engine, int question) {
    const QuestionFlow& flow = engine.flow();
    std::string entry;
    if (question < 1) return entry;
    const std::size_t k = static_cast<std::size_t>(question - 1);
    for (const auto& [table, width] :
         {std::pair<const std::string*, std::size_t>{&flow.QuestionEntries, QuestionFlow::EntryWidth},
          std::pair<const std::string*, std::size_t>{&flow.QuestionExtras, QuestionFlow::ExtrasWidth}})
        if (k * width < table->size()) entry.append(*table, k * width, std::min(width, table->size() - k * width));
    return entry;
}

// Whether the question's table entry and extras are still `kept`.
bool KeptStrips::sameEntry(Engine& engine, int question, const std::string& kept) {
    const QuestionFlow& flow = engine.flow();
    if (question < 1) return kept.empty();
    const std::size_t k = static_cast<std::size_t>(question - 1);
    std::size_t used = 0;
    for (const auto& [table, width] :
         {std::pair<const std::string*, std::size_t>{&flow.QuestionEntries, QuestionFlow::EntryWidth},
          std::pair<const std::string*, std::size_t>{&flow.QuestionExtras, QuestionFlow::ExtrasWidth}}) {
        if (k * width >= table->size()) continue;
        const std::size_t length = std::min(width, table->size() - k * width);
        if (kept.compare(used, length, *table, k * width, length) != 0) return false;
        used += length;
    }
    return used == kept.size();
}

void KeptStrips::syncShared(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    int first = 0;
    bool changed = false;
    if (overviewCount_ != flow.OverviewCount || overview_ != flow.OverviewList) {
        changed = true;
        overview_ = flow.OverviewList;
        overviewCount_ = flow.OverviewCount;
    }
    const int entry = firstDifferentEntry(entries_, flow.QuestionEntries, QuestionFlow::EntryWidth);
    const int extra = firstDifferentEntry(extras_, flow.QuestionExtras, QuestionFlow::ExtrasWidth);
    if (entry != 0 || extra != 0) {
        if (!changed) first = std::min(entry == 0 ? extra : entry, extra == 0 ? entry : extra);
        changed = true;
        entries_ = flow.QuestionEntries;
        extras_ = flow.QuestionExtras;
    }
    if (!changed) return;
    if (changes_.size() == keptChanges) {
        forgottenUpTo_ = changes_.front().clock;
        changes_.erase(changes_.begin());
    }
    changes_.push_back({++sharedClock_, first});
}

bool KeptStrips::sharedChangedSince(std::uint64_t clock, int question) const {
    if (clock < forgottenUpTo_) return true;
    for (auto change = changes_.rbegin(); change != changes_.rend() && change->clock > clock; ++change)
        if (change->firstEntry <= question) return true;
    return false;
}

void KeptStrips::BuildStarts(Engine& engine, const StripBuildArguments& arguments) {
    if (arguments.strip < 0 || arguments.strip >= StripCount) return;
    StoreCells& cells = engine.store().cells();
    if (watching_ >= 0) {
        // A build inside a build: neither is kept.
        if (StoreReadings* outer = cells.WatchedReadings()) outer->opaque = true;
        records_[static_cast<std::size_t>(arguments.strip)].kept = false;
        return;
    }
    Record& record = records_[static_cast<std::size_t>(arguments.strip)];
    record.kept = false;
    if (arguments.noDraw != 0 || arguments.recordLayout != 0 || !KeepsStrips(engine)) return;
    if (inRedraw_) {
        startSettings_ = current_;
    } else {
        syncShared(engine);
        settingsOf(engine, startSettings_);
    }
    QuestionPresentation& p = engine.presentation();
    scriptRunsAtStart_ = p.OptionScriptRuns;
    const RichAnswerBox& rich = engine.page().Entry.Rich;
    richSetupsAtStart_ = rich.Setups;
    richHidesAtStart_ = rich.Hides;
    sectionTitleAtStart_ = p.LastSectionTitle;
    p.LastSectionTitle = untakenTitle;
    record.readings.Clear();
    cells.WatchReadings(&record.readings);
    watching_ = arguments.strip;
}

void KeptStrips::BuildEnded(Engine& engine, const StripBuildArguments& arguments, bool failed) {
    if (watching_ < 0 || watching_ != arguments.strip) return;
    engine.store().cells().WatchReadings(nullptr);
    watching_ = -1;
    QuestionPresentation& p = engine.presentation();
    Record& record = records_[static_cast<std::size_t>(arguments.strip)];
    record.setSectionTitle = p.LastSectionTitle != untakenTitle;
    if (record.setSectionTitle)
        record.sectionTitle = p.LastSectionTitle;
    else
        p.LastSectionTitle = sectionTitleAtStart_;
    // Inside a redraw the build started from the settings as noted: unchanged, they need no
    // second look.
    const bool settled = settingsAre(engine, startSettings_);
    if (!settled) {
        settingsOf(engine, seen_);
        noteSettings(seen_);
    } else if (!inRedraw_) {
        noteSettings(startSettings_);
    }
    if (!settled || failed || record.readings.opaque || p.OptionScriptRuns != scriptRunsAtStart_ || p.StripBuildActive)
        return;
    // The rich box set up over the focused question's strip follows its answer's fields.
    const RichAnswerBox& rich = engine.page().Entry.Rich;
    if (rich.Setups != richSetupsAtStart_) return;
    // A grid keeps its working copy and cells for the clicks: it is always built again.
    if (InStr(p.Definition.OverlayText, "Style =") > 0) return;
    // A signature strip follows the signature window.
    if (p.Options.SignatureCollecting != 0 || p.Options.SignatureDisplay != 0) return;

    const Session& session = engine.session();
    const int question = arguments.question;
    record.readings.SortSlots();
    record.kept = true;
    record.hidesRichBox = rich.Hides != richHidesAtStart_;
    record.focused = question == engine.page().FocusedQuestion;
    record.question = question;
    record.top = -1;
    record.plainArguments = arguments.recordLayout == 0 && arguments.isCurrent == 0 && arguments.hasFocus == 0 &&
                            arguments.showMaskTemplate == 0 && arguments.keepStrip == 0;
    record.beyondCount = session.QuestionCount < question && question < 10000;
    record.closes = question == session.FirstQuestion && engine.flow().SectionStartQuestion == 0;
    record.settingsGeneration = settingsGeneration_;
    record.entry = entryOf(engine, question);
    record.storeClock = engine.store().cells().ChangeClock();
    record.sharedClock = sharedClock_;
    record.setFocus = p.Build.hasFocus == 1 && startSettings_.focusEntryMode != 98;
    record.focusElement = p.FocusElement;
    PageModel& page = engine.page();
    // A part the build left as the record holds it is not copied again.
    const auto take = [](auto& kept, const auto& live) {
        if (!SamePart{}(kept, live)) kept = live;
        return true;
    };
    eachPart(record.face, page, p, arguments.strip, take, take);
    const RecordingCanvas& canvas = *page.Quest(arguments.strip).picture;
    record.face.lastCall = canvas.calls.empty() ? noCall : canvas.calls.back();
    cellsOf(page.AnswerBoxRegister, question, record.face.registerCells);
    // The build took the question's register cells from any other strip that showed it.
    for (int strip = 0; strip < StripCount; ++strip)
        if (strip != arguments.strip && records_[static_cast<std::size_t>(strip)].question == question)
            records_[static_cast<std::size_t>(strip)].kept = false;
}

void KeptStrips::noteSettings(const StripSettings& settings) {
    if (settings == current_) return;
    current_ = settings;
    ++settingsGeneration_;
}

void KeptStrips::BeginRedraw(Engine& engine) {
    syncShared(engine);
    if (!settingsAre(engine, current_)) {
        settingsOf(engine, current_);
        ++settingsGeneration_;
    }
    richEdition_ = RichAnswerEdition(engine);
    inRedraw_ = true;
}

bool KeptStrips::MayKeep(Engine& engine, int strip, int question, double top) {
    if (strip < 0 || strip >= StripCount) return false;
    const Record& record = records_[static_cast<std::size_t>(strip)];
    if (!record.kept || !record.plainArguments || record.question != question || record.top != top) return false;
    // The rich box reads the focused question's answer for its fields.
    if (richEdition_ && record.focused != (question == engine.page().FocusedQuestion)) return false;
    const Session& session = engine.session();
    if (record.beyondCount != (session.QuestionCount < question && question < 10000)) return false;
    if (record.closes != (question == session.FirstQuestion && engine.flow().SectionStartQuestion == 0)) return false;
    if (record.settingsGeneration != settingsGeneration_) return false;
    if (!sameEntry(engine, question, record.entry)) return false;
    const int lastEntryRead = record.readings.wholeQuestionTable ? std::numeric_limits<int>::max() : question;
    if (sharedChangedSince(record.sharedClock, lastEntryRead)) return false;
    if (engine.store().cells().ChangedSince(record.readings, record.storeClock)) return false;
    PageModel& page = engine.page();
    const RecordingCanvas& canvas = *page.Quest(strip).picture;
    if (!sameCall(canvas.calls.empty() ? noCall : canvas.calls.back(), record.face.lastCall)) return false;
    if (!eachPart(record.face, page, engine.presentation(), strip, SamePart{}, sameBox)) return false;
    return sameCells(page.AnswerBoxRegister, question, record.face.registerCells);
}

void KeptStrips::Keep(Engine& engine, int strip) {
    const Record& record = records_[static_cast<std::size_t>(strip)];
    QuestionPresentation& p = engine.presentation();
    if (record.setFocus) p.FocusElement = record.focusElement;
    if (record.setSectionTitle) p.LastSectionTitle = record.sectionTitle;
    if (record.hidesRichBox) HideRichAnswerBox(engine);
}

void KeptStrips::Placed(int strip, double top) {
    if (strip >= 0 && strip < StripCount) records_[static_cast<std::size_t>(strip)].top = top;
}

void KeptStrips::OrderRegister(std::string& list, int firstQuestion, int lastQuestion) {
    if (list.size() < cellWidth || lastQuestion < firstQuestion) return;
    std::string ordered;
    ordered.reserve(list.size());
    for (int question = firstQuestion; question <= lastQuestion; ++question)
        for (std::size_t at = 0; at + cellWidth <= list.size(); at += cellWidth)
            if (cellQuestion(list, at) == question) ordered.append(list, at, cellWidth);
    for (std::size_t at = 0; at + cellWidth <= list.size(); at += cellWidth) {
        const int question = cellQuestion(list, at);
        if (question < firstQuestion || question > lastQuestion) ordered.append(list, at, cellWidth);
    }
    ordered.append(list, list.size() - list.size() % cellWidth, std::string::npos);
    list = std::move(ordered);
}

}  // namespace torvaline
