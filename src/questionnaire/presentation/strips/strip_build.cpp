// The build runs its steps in a fixed order: reset, the strip's own tables, the record, the
// text, the items; then a no-draw build fills the export and ends, an empty or heading
// strip gets its bar, and a full build lays the fields out and finishes the strip (height,
// colour bars, lines) before the closing banner and the focus. In engine mode the bars,
// lines and headings are records instead of drawings.
#include "questionnaire/presentation/strips/strip_build.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <string>

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/kept_strips.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/answers/answer_references.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/development_status.h"
#include "questionnaire/presentation/grids/column_questions.h"
#include "questionnaire/presentation/grids/grid_layout.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/question_text.h"
#include "questionnaire/presentation/question_wording.h"
#include "questionnaire/presentation/signatures.h"
#include "questionnaire/presentation/strips/section_strips.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "questionnaire/presentation/strips/strip_layout.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/host/engine/engine_message.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose drawn section titles are not translated.
constexpr CodeList untranslatedDrawnTitleEditions = "a2 a1";

// Room for the heading band alone; its lowest shape, the tab, ends at this y.
constexpr int HeadingStripHeight = 615;
// Used when recordLayout is 1: a single pixel row of 15 twips.
constexpr int PrintedHeadingStripHeight = 15;
// Where the strip's colour bar starts under a heading, 15 twips below the band's bar, which ends
// at 545.
constexpr int HeadingBandOffset = 560;
// This and the next two are values of the page's FocusEntryMode that placeFocus tells apart; with
// this one it leaves the focus alone.
constexpr int NoFocusRequest = 98;
constexpr int FirstFieldRequest = 99;
constexpr int LastStopRequest = 1;

// What the section test found for the question being built.
struct SectionData {
    // Stays false when neither the text nor the overview list gives a section; the other fields
    // then keep their empty defaults.
    bool opens = false;
    std::string colourCode;  // three digits
    std::string title;
    // The number read from the text less one, so a missing or zero level gives -1;
    // drawSectionHeading raises that to 0.
    int level = 0;
};

// One object serves one call of BuildQuestionStrip. run does the work and has several early ways
// out, each with its own closing steps; recoverFromFailure is called only after run has thrown.
// The steps pass their results to each other through the shared presentation and page state, so
// their order matters.
class StripBuild {
public:
    StripBuild(Engine& engine, StripBuildArguments arguments)
        : engine_(engine),
          p_(engine.presentation()),
          page_(engine.page()),
          session_(engine.session()),
          args_(arguments) {}

    void run();
    void recoverFromFailure();

private:
    // A no-draw build prepares the same text and items but must not touch the canvas; it ends in
    // exportForBrowser.
    bool drawing() const { return args_.noDraw == 0; }
    bool engineMode() const { return session_.ServiceLaunchMode == EngineHostLaunchMode; }
    // Valid only after run has checked the strip number.
    QuestStrip& strip() { return page_.Quest(args_.strip); }
    Canvas& canvas() { return strip().canvas(); }
    // Slots left out go as zeros and empty texts. A section colour travels in the fifth text,
    // which is why its callers pass four empty ones first.
    void send(const std::string& command, std::array<int, 4> numbers = {}, std::array<std::string, 5> texts = {}) {
        engine_.engineMessages().BuildEngineMessage(command, numbers, texts);
    }

    void reset();
    void clearStripTables();
    void setLineWidth();
    void setFonts();
    void buildEmptyStrip();
    void readAndPrepare();
    void exportForBrowser();
    SectionData sectionOf(bool forDrawing);
    void drawColourBar(double top, double bottom, const std::string& code);
    void fillBackground();
    void layout();
    void drawSectionHeading(const SectionData& section);
    void finish();
    void closingBanner(const SectionData& section);
    void tidyTables();
    void placeFocus();
    void end();

    Engine& engine_;
    QuestionPresentation& p_;
    PageModel& page_;
    Session& session_;
    // A copy: reset and run may change hasFocus here without altering the arguments that
    // BuildQuestionStrip reports to the page.
    StripBuildArguments args_;
    // run points the session at the question being built; tidyTables, buildEmptyStrip and
    // recoverFromFailure put this one back.
    int savedQuestion_ = 0;
    // Stays 0 until clearStripTables stores the person view, which lets recoverFromFailure tell
    // that nothing was saved yet.
    int savedPerson_ = 0;
};

// Clears what the previous build left in the shared presentation state. It runs before anything is
// read or measured, since the later steps add to these counters and tables.
void StripBuild::reset() {
    p_.CarriedTextColour = 0;
    p_.TabContinuationX = 0;
    p_.Options.ClearForBuild();
    p_.QuestionLocked = 0;
    ResetItemTables(engine_);
    ResetBoxMarks(engine_);
    ApplyCouncilFont(engine_, args_.strip);
    // In browser mode the session's own language is taken up again for each strip, with language 1
    // when none is set.
    if (engine_.session().BrowserMode == 1) session_.CurrentLanguage = p_.SessionLanguage > 0 ? p_.SessionLanguage : 1;
    p_.AnswerFormatCode.clear();
    p_.TabOffset = 0;
    p_.Options.IconExtension.clear();
    p_.PrintColumn = 0;
    p_.Export.CurrentAnswerValue.clear();
    p_.Export.CurrentAnswerLetter.clear();
    p_.Export.TextWithNotKnown = -1;
    // The first shown question asks for the focus whatever the caller passed. This comes before
    // the copy into p_.Build, so that both agree.
    if (args_.question == page_.FirstShownQuestion) args_.hasFocus = 1;
    p_.Build = args_;
    p_.BuiltStrip = args_.strip;
    // Every way out of the build has to clear this flag again, including the early returns and the
    // recovery after an exception.
    p_.StripBuildActive = true;
    engine_.flow().ForcedRewriteDone();
    // These tables describe printed output, so a build for the screen leaves them as they are.
    if (engine_.surfaces().ToPrinter()) {
        p_.PrintedBoxTable.clear();
        p_.PrintedWordTable.clear();
        p_.PrintedChoices.clear();
    }
    // Each strip owns ten control codes: strip 3 has 30 to 39. The counters start one below, at
    // 29, and are raised before use, so a counter still at 29 means that nothing was placed.
    const int base = args_.strip * 10 - 1;
    p_.TextBoxCounter = base;
    p_.ChoiceCounter = base;
    p_.ButtonCounter = base;
    p_.ItemOrdinal = 0;
}

// Empties the tables that belong to this strip or are refilled for each strip, so nothing of the
// question shown before can be taken for this one's.
void StripBuild::clearStripTables() {
    const std::size_t s = static_cast<std::size_t>(args_.strip);
    // The texts are emptied in place, so that each strip reuses the last one's buffers.
    for (const std::span<std::string> texts :
         {std::span<std::string>(p_.HelpItemTexts[s]), std::span<std::string>(p_.Export.ExportItemTexts),
          std::span<std::string>(p_.VoiceAnswerTexts)})
        for (std::string& text : texts) text.clear();
    // These slots are numbered from 1.
    for (int k = 1; k <= 10; ++k) p_.HelpItemNumbers[static_cast<std::size_t>(k)] = 0;
    p_.StripTableStyle[s].clear();
    page_.ClearFocusStops();
    // The ten codes the strip owns, for example 30 to 39 for strip 3; other strips' entries stay
    // untouched.
    for (int code = args_.strip * 10; code <= args_.strip * 10 + 9; ++code) {
        page_.AnswerPositionTable[static_cast<std::size_t>(code)].Reset();
        page_.StripButtonTable[static_cast<std::size_t>(code)].Reset();
    }
    page_.StripMask[s].clear();
    // The strip's grid layout and kind are those of the question it shows now: a strip that
    // showed a grid takes typed answers as text again once it shows another question.
    page_.GridCellTable[s].Reset();
    // Saved before the question text is prepared, because that preparation can change the person
    // view.
    savedPerson_ = engine_.store().PersonView;
    // 0 means that no field has asked for the focus; placeFocus then takes the first.
    p_.FocusTarget = 0;
}

// The later rules override the earlier ones. A page 12000 wide gives 11730, or 9730 at font size
// 10, and an open service console replaces either with 8350. On a printer the device width is used
// instead of the page's.
void StripBuild::setLineWidth() {
    double width = page_.BackingWidth - 270;
    if (engine_.surfaces().ToPrinter()) width = engine_.surfaces().OutputDevice().ScaleWidth() * 3.75 - 270;
    // The limit applies before the deduction for font size 10, so at that size a line is at most
    // 30000 wide.
    width = std::min(width, 32000.0);
    if (engine_.systemOptions().QuestionFontSize == 10) width -= 2000;
    if (p_.ServiceConsoleOpen) width = 8350;
    p_.StripLineWidth = static_cast<int>(width);
}

void StripBuild::setFonts() {
    const double size = engine_.systemOptions().QuestionFontSize;
    // Set even when nothing is drawn, so that this form has the question font in no-draw builds
    // too.
    engine_.surfaces().PseudoForm1().SetFontSize(size);
    if (!drawing()) return;
    canvas().SetFontSize(size);
    // A current strip, or one the caller wants kept, is not wiped here. For the others 3500 is
    // only a working height; the later steps set the final one.
    if (args_.isCurrent == 0 && args_.keepStrip == 0) {
        strip().Height = 3500;
        canvas().SetFontBold(false);
        canvas().Cls();
    }
}

void StripBuild::fillBackground() {
    canvas().SetBackColor(page_.BackColour());
    canvas().Cls();
}

// Covers the same columns, 75 to 185, as the undivided bar that finish draws.
void StripBuild::drawColourBar(double top, double bottom, const std::string& code) {
    const Colour colour = GetStripColour(engine_, SectionColour(code), false);
    canvas().Line(75, top, 185, bottom, colour, LineShape::FilledBox);
}

// For a question number beyond the questionnaire. No record is read, and since layout and end are
// not reached, the closing steps are done here.
void StripBuild::buildEmptyStrip() {
    if (drawing()) {
        strip().Height = 1;
        fillBackground();
        drawColourBar(0, p_.StripContentHeight, GetSectionColourCode(engine_));
    }
    // Comes after the colour bar, because GetSectionColourCode looks the section up by the
    // session's current question.
    session_.CurrentQuestion = savedQuestion_;
    placeFocus();
    engine_.store().PersonView = savedPerson_;
    p_.StripBuildActive = false;
    if (engineMode()) send("V", {static_cast<int>(strip().Height)});
    SetupRichAnswerBox(engine_, args_.strip, args_.question);
}

// Brings the record to its final wording before anything is placed: read, put in names and
// product, prepare the text, prepare the items, measure. The measuring comes last because it needs
// the finished items, and is left out when there is no drawing.
void StripBuild::readAndPrepare() {
    QuestionDefinition& d = p_.Definition;
    page_.RemoveRegisterCells(args_.question, args_.strip);
    // finish uses this width to find where the two parts of the bottom line meet.
    p_.RightColumnWidth = session_.CompanyType == "council" ? 1500 : 1600;
    // Lines are set 30 twips closer than the measured text; a grid question gets the 30 back once
    // its record has been read.
    if (drawing()) p_.StripLineHeight = static_cast<int>(canvas().TextHeight("Text Height Setting")) - 30;
    // A question without a readable record is drawn from the empty definition.
    (void)ReadQuestionRecord(engine_, args_.question);
    if (InStr(d.OverlayText, "Style =") > 0) p_.StripLineHeight += 30;
    SwapSecondPersonNames(engine_, d.CurrentQuestionLabel);
    for (int k = 1; k <= d.ItemCount; ++k)
        d.AnswerChoices[k] = Replace(d.AnswerChoices[k], "<PRODID>", engine_.scripts().Settings.PresentationStyle);
    if (drawing()) {
        // The last three digits of the number and then the choice letters: question 7 with choices
        // A and B gives "007AB". This replaces the plain number that run stored.
        std::string tag = Right("000" + std::to_string(args_.question), 3);
        for (int k = 1; k <= d.ItemCount; ++k) tag += d.ChoiceList[k];
        strip().Tag = tag;
    }
    PrepareQuestionText(engine_, args_.strip);
    PrepareItems(engine_, args_.strip);
    if (drawing()) MeasureStripItems(engine_, args_.strip);
}

// The section the question opens: an overview entry that begins with its number, or a
// "HEADING" in its text (colour code 1-3, level 4-5, title 6-65 of the text after it).
SectionData StripBuild::sectionOf(bool forDrawing) {
    SectionData section;
    const std::string& text = p_.Definition.OverlayText;
    const QuestionFlow& flow = engine_.flow();
    // A heading in the text takes precedence over the overview list. "HEADING12302Payment" leaves
    // "12302Payment" after the seven letters: colour "123", level 2 less 1, title "Payment".
    if (const int at = InStr(text, "HEADING"); at > 0) {
        const std::string heading = Mid(text, at + 7);
        section.opens = true;
        section.colourCode = Left(heading, 3);
        section.level = static_cast<int>(Val(Mid(heading, 4, 2))) - 1;
        // The drawn band takes at most 30 characters of the title, the export 60.
        section.title = Trim(Mid(heading, 6, forDrawing ? 30 : 60));
        const std::string& edition = session_.CompanyCode;
        // Only the drawn title of the listed editions stays untranslated; the exported one is
        // translated for every edition.
        if (!forDrawing || !CodeIsOneOf(edition, untranslatedDrawnTitleEditions))
            section.title = TranslateQuestionPhrase(engine_, section.title);
        return section;
    }
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& entry = flow.OverviewList[static_cast<std::size_t>(k)];
        // An empty entry reads as question 0 and is passed over before the numbers are compared.
        if (entry.empty() || OverviewEntryQuestion(entry) != args_.question) continue;
        section.opens = true;
        // Fixed columns, counted from 1: question 1 to 5, colour 6 to 8, level 9 and 10, title 11
        // to 40 and a second title 42 to 71.
        section.colourCode = Mid(entry, 6, 3);
        section.level = static_cast<int>(Val(Mid(entry, 9, 2))) - 1;
        section.title = Trim(Mid(entry, 11, 30));
        const std::string backOffice = Trim(Mid(entry, 42, 30));
        // The second title is used in questionnaire style 2 only, and a blank one leaves the first
        // in place.
        if (p_.QuestionnaireStyle == 2 && !backOffice.empty()) section.title = backOffice;
        // The first matching entry decides, unlike GetSectionColourCode, where the last one does.
        break;
    }
    return section;
}

// Ends a no-draw build: it copies the prepared question, its stored answer and its section into
// the export instead of laying out fields. It relies on readAndPrepare having filled the
// definition.
void StripBuild::exportForBrowser() {
    QuestionDefinition& d = p_.Definition;
    BrowserExport& e = p_.Export;
    // Numbers from 10000 up are given no slot and no stored answer; reset has already emptied the
    // answer value and letter.
    if (args_.question <= 9999) {
        e.CurrentSlotCode = AccessQuestionTable(engine_, 2, "");
        std::string slot = e.CurrentSlotCode;
        std::string op = "POS";
        std::string option;
        const std::string stored = engine_.store().AccessStore(slot, op, option);
        // In the stored text the second character is the choice letter and the value starts at the
        // third, so " B150" gives "B" and "150".
        e.CurrentAnswerValue = Mid(stored, 3);
        std::string letter = Mid(stored, 2, 1);
        e.CurrentAnswerLetter = MatchChoiceAnswer(engine_, letter, Mid(stored, 3));
    } else {
        e.CurrentSlotCode.clear();
    }
    if (engine_.session().BrowserMode != 0) ClassifyHostedItems(engine_, args_.strip);
    e.ExportQuestionText = d.OverlayText;
    if (InStr(d.OverlayText, "Style =") > 0) {
        // A grid goes to the page as its table cells.
        const int first = engine_.service().WebItemCount;
        // The row is counted from the first question: with 21 as the first, question 23 is row 3.
        // Without a first question, row 1 is used.
        LayoutGridHtml(engine_, first > 0 ? args_.question - first + 1 : 1);
        e.ExportQuestionText = "TABLE";
    } else {
        p_.Grid.TableFlag.clear();
    }
    // The texts are copied into the export's own buffers, which each strip reuses.
    for (int k = 1; k <= MaxItems; ++k) {
        std::string& text = e.ExportItemTexts[static_cast<std::size_t>(k)];
        std::string& letter = e.ExportItemLetters[static_cast<std::size_t>(k)];
        // The loop runs over all slots and not just the items in use, so a shorter question leaves
        // no texts of a longer one behind.
        if (k > d.ItemCount) {
            text.clear();
            letter.clear();
            continue;
        }
        text = d.AnswerChoices[k];
        std::ranges::replace(text, '`', ' ');
        letter = d.ChoiceList[k];
    }
    e.ExportItemCount = d.ItemCount;
    e.WebItemCount = d.ItemCount;
    p_.PrintedSectionTitle.clear();
    const SectionData section = sectionOf(false);
    // Without a section the title and colour fields of the export are not written.
    if (!section.opens) return;
    // The text is cleared only after sectionOf has read the title and colour from it.
    if (InStr(d.OverlayText, "HEADING") > 0) d.OverlayText.clear();
    e.SectionTitle = section.title;
    e.PageSectionTitle = section.title;
    e.HeadingTitle = section.title;
    e.SectionColourCode = section.colourCode;
}

// Settles the final title, then draws the band or sends it as records. layout calls it before the
// fields are placed, because drawing the band wipes the strip and the fields have to start below
// it.
void StripBuild::drawSectionHeading(const SectionData& section) {
    std::string title = section.title;
    ResolveDollarName(engine_, title);
    // An override from the question's options replaces the section's title completely.
    if (!p_.Options.HeadingOverride.empty()) title = p_.Options.HeadingOverride;
    // Kept beyond this strip: closingBanner reads it for the printed title and for the closing
    // record.
    p_.LastSectionTitle = title;
    if (engineMode()) {
        send("S", {}, {"", "", "", "", section.colourCode});
        send("H", {}, {title});
    } else if (drawing()) {
        // The band takes one of the strip's button codes, so tidyTables does not reset that entry.
        ++p_.ButtonCounter;
        DrawSectionHeading(engine_, args_.strip, ColourDigit(section.colourCode, 1), ColourDigit(section.colourCode, 2),
                           ColourDigit(section.colourCode, 3), title, std::max(0, section.level), p_.Options.FillSolid);
    }
    // Only on the page does the colour bar start below the band; for a recorded layout the offset
    // stays at the 0 that run set.
    if (args_.recordLayout == 0) p_.HeadingOffset = HeadingBandOffset;
    // A text of only a heading shows no question text.
    std::string& text = p_.Definition.OverlayText;
    // Done after sectionOf has read the heading. "Your cover HEADING12301Cover" keeps "Your
    // cover"; a text that begins with the word becomes empty.
    if (const int at = InStr(text, "HEADING"); at > 0) text = Trim(Left(text, at - 1));
}

// Turns the content height reached by the fields into the strip's final height and draws the frame
// for it. It needs the heading offset from drawSectionHeading and the session still set to the
// built question.
void StripBuild::finish() {
    p_.StripContentHeight += 80;
    // Follows the 80 twips of margin, because a signature strip gets a fixed height in place of
    // the measured one.
    SetSignatureStripHeight(engine_, args_.strip);
    const int height = p_.StripContentHeight;
    // Rounded up to whole pixels of 15 twips: 1001 becomes 1005.
    strip().Height = std::ceil(height / 15.0) * 15;
    // The signature window is placed by the strip, so the height has to be settled first.
    RefreshSignatureStrip(engine_, args_.strip);
    // The lookup uses the session's current question, so this has to run before tidyTables puts
    // the saved one back.
    const std::string code = GetSectionColourCode(engine_);
    const Colour stripColour = GetStripColour(engine_, SectionColour(code), false);
    const bool secondPerson = engine_.store().PersonView == 2;
    if (engineMode()) {
        send("S", {}, {"", "", "", "", code});
        send("W", {engine_.store().PersonView});
    } else {
        // For the second person the bar is split into two stripes, 75 to 105 and 145 to 185, with
        // a gap between them.
        if (secondPerson) canvas().Line(75, p_.HeadingOffset, 105, height, stripColour, LineShape::FilledBox);
        canvas().Line(secondPerson ? 145 : 75, p_.HeadingOffset, 185, height, stripColour, LineShape::FilledBox);
    }
    if (p_.Options.TopLine != 0) {
        if (engineMode())
            send("L");
        else
            canvas().Line(270, 15, p_.StripLineWidth + 170, 15, stripColour);
    }
    const QuestionOptions& o = p_.Options;
    if (o.LoseLine != 0 || o.NoEndGap != 0 || o.FillSolid != 0) {
        // Replaces the height set above so that the strip closes up to the next one: 1000 gives 61
        // whole pixels under 925, plus one, which is 930.
        strip().Height = std::floor((height - 75) / 15.0) * 15 + 15;
        p_.BottomLineOmitted = 1;
    } else if (engineMode()) {
        send("B");
    } else {
        p_.BottomLineOmitted = 0;
        const double y = height - 15;
        // The bottom line is drawn in two parts that meet here. With a line width of 9730 and a
        // right column of 1600, that is at 9175, and the line ends at 9900.
        const double middle = p_.StripLineWidth + 245 - p_.RightColumnWidth / 2.0;
        canvas().Line(270, y, middle, y, ColourBlack);
        canvas().Line(middle, y, p_.StripLineWidth + 170, y, ColourBlack);
    }
    // Clears the lower edge of the solid fill in three steps, starting at 245, 215 and 200 from
    // top to bottom, which leaves a rounded lower left corner.
    if (o.FillSolid != 0 && !engineMode()) {
        const double right = canvas().ScaleWidth() - 580;
        const Colour back = page_.BackColour();
        canvas().Line(200, height - 120, right, height, back, LineShape::FilledBox);
        canvas().Line(215, height - 160, right, height - 120, back, LineShape::FilledBox);
        canvas().Line(245, height - 175, right, height - 160, back, LineShape::FilledBox);
    }
}

void StripBuild::closingBanner(const SectionData& section) {
    // layout emptied the printed title before looking for a section, so it is filled only on a
    // strip that opens one.
    if (section.opens) p_.PrintedSectionTitle = p_.LastSectionTitle;
    const QuestionFlow& flow = engine_.flow();
    // The closing band belongs to the page only: a recorded layout never gets it, nor does any
    // question while SectionStartQuestion is set.
    if (args_.question != session_.FirstQuestion || flow.SectionStartQuestion != 0 || args_.recordLayout != 0) return;
    if (engineMode()) {
        send("E", {}, {p_.LastSectionTitle});
        return;
    }
    if (!drawing()) return;
    // The last used entry is one below the count. The clamp gives entry 0 for an empty list and
    // keeps a full one inside the array.
    const int last = std::clamp(flow.OverviewCount - 1, 0, QuestionFlow::OverviewSize);
    const std::string code = Mid(flow.OverviewList[static_cast<std::size_t>(last)], 6, 3);
    // The closing band takes a button code of its own, as the heading does.
    ++p_.ButtonCounter;
    DrawQuestionnaireEnd(engine_, args_.strip, ColourDigit(code, 1), ColourDigit(code, 2), ColourDigit(code, 3));
}

// Runs once the last button and box have been counted, because everything above the counters is
// treated as left over from the question shown before.
void StripBuild::tidyTables() {
    // With strip 3 and the counter at 31, codes 32 to 39 are reset; with the counter still at 29,
    // all ten are.
    for (int code = std::max(p_.ButtonCounter + 1, args_.strip * 10); code <= args_.strip * 10 + 9; ++code)
        page_.StripButtonTable[static_cast<std::size_t>(code)].Reset();
    // The strip's first box is hidden only when this build placed none at all.
    if (p_.TextBoxCounter < args_.strip * 10) page_.Qtxt(args_.strip * 10).Visible = false;
    // The strip's further boxes that this build did not place belonged to the question the
    // strip showed before: they go, so that no empty box stands over this question's text.
    for (int code = std::max(p_.TextBoxCounter + 1, args_.strip * 10 + 1); code <= args_.strip * 10 + 9; ++code)
        page_.Qtxt(code).Visible = false;
    session_.CurrentQuestion = savedQuestion_;
}

// Decides which field gets the focus. It runs after the layout, which supplies both the target
// field and the number of focus stops.
void StripBuild::placeFocus() {
    if (args_.hasFocus != 1 || page_.FocusEntryMode == NoFocusRequest) return;
    const int target = p_.FocusTarget == 0 ? 1 : p_.FocusTarget;
    if (page_.FocusEntryMode == FirstFieldRequest) {
        p_.FocusElement = target;
        // The request is used up here, so the next build does not jump to the first field again.
        page_.FocusEntryMode = 2;
    } else if (page_.FocusEntryMode == LastStopRequest) {
        // Goes to the last stop, as when the page is entered from below.
        p_.FocusElement = page_.FocusStopCount;
    } else {
        p_.FocusElement = target;
    }
    // Only a build that gives the strip the field focus draws it; a strip redrawn as no
    // longer current (mode 2) takes neither the focus nor a framed field.
    if (args_.isCurrent == 1) DrawCurrentQuestionStrip(engine_, p_.FocusElement);
}

// The usual way out. The answer box is set up last, when the build no longer counts as active; the
// early exits keep the same order.
void StripBuild::end() {
    engine_.store().PersonView = savedPerson_;
    p_.StripBuildActive = false;
    SetupRichAnswerBox(engine_, args_.strip, args_.question);
}

// Places the question on the strip. A heading-only question skips the fields and finish; the
// others are laid out as a box diagram, a grid or ordinary fields.
void StripBuild::layout() {
    QuestionDefinition& d = p_.Definition;
    // A first item with the letter "-" marks a question that shows nothing but a heading.
    const bool heading = d.ItemCount >= 1 && d.ChoiceList[1] == "-";
    if (heading) {
        if (drawing()) {
            fillBackground();
            drawColourBar(0, p_.StripContentHeight, GetSectionColourCode(engine_));
        }
    } else {
        p_.StripContentHeight = 0;
        // Rewrites the text of a column question before ArrangeStripFields takes positions from
        // it.
        if (InStr(d.OverlayText, "ColumnHeading") > 0 || InStr(d.OverlayText, "ColumnSelect") > 0)
            d.OverlayText = LayoutColumnQuestion(engine_, args_.strip, d.OverlayText);
        // Positions are taken while the yes/no words are still in the screen language.
        ArrangeStripFields(engine_, args_.strip);
        NormaliseYesNoItems(engine_);
        for (int k = 1; k <= d.ItemCount; ++k) {
            std::string& item = d.AnswerChoices[k];
            // A backquote is kept only in front of an s: "it`s" stays, "a`b" becomes "a b", and
            // one at the end turns into a blank. The search goes on behind each hit, so a kept one
            // is not found again.
            for (std::size_t at = item.find('`'); at != std::string::npos; at = item.find('`', at + 1))
                if (at + 1 >= item.size() || item[at + 1] != 's') item[at] = ' ';
        }
        ShowDevelopmentStatus(engine_);
    }
    p_.PrintedSectionTitle.clear();
    const SectionData section = sectionOf(true);
    // Has to come before the fields are laid out, since the band clears the whole strip and sets
    // the heading offset.
    if (section.opens) drawSectionHeading(section);
    if (heading) {
        if (section.opens) {
            strip().Height = args_.recordLayout == 1 ? PrintedHeadingStripHeight : HeadingStripHeight;
            strip().HeadingOnly = true;  // the page's focus steps over it
        } else {
            // A heading question without a section shrinks to almost nothing.
            strip().Height = 1;
        }
        closingBanner(section);
        tidyTables();
        placeFocus();
        end();
        return;
    }
    if (InStr(d.OverlayText, "BOXDIAG") > 0) {
        // Skips the seven letters of the word and the character after it: "BOXDIAG 3x2" hands on
        // "3x2".
        p_.StripContentHeight =
            BuildBoxDiagram(engine_, Mid(d.OverlayText, InStr(d.OverlayText, "BOXDIAG") + 8), args_.strip);
        strip().MarkerText = "BOXSHELF";
        d.OverlayText.clear();
    } else if (InStr(d.OverlayText, "Style =") > 0 && !engine_.flow().BuildingAllQuestions) {
        if (LayoutGridQuestion(engine_, args_.hasFocus) != "1") {
            p_.StripBuildActive = false;
            SetupRichAnswerBox(engine_, args_.strip, args_.question);
            return;
        }
    } else {
        LayoutStripFields(engine_, args_.strip);
        // A height given in the options is used as it is, even a small one; otherwise the content
        // gets at least 400 twips.
        p_.StripContentHeight =
            p_.Options.StripHeightOverride > 0 ? p_.Options.StripHeightOverride : std::max(p_.StripContentHeight, 400);
    }
    // finish fixes the height before the closing band adds its 600 twips, and the tables are
    // tidied after that band has taken its button code.
    finish();
    closingBanner(section);
    tidyTables();
    placeFocus();
    end();
}

// Carries one build from reset to layout. It leaves early for a strip number out of range, for a
// question beyond the end and for a no-draw build.
void StripBuild::run() {
    if (args_.strip < 0 || args_.strip >= StripCount) return;
    // Saved before anything can throw, so that the recovery has a question to return to.
    savedQuestion_ = session_.CurrentQuestion;
    reset();
    if (drawing()) {
        strip().Tag = Right("000" + std::to_string(args_.question), 3);
        strip().MarkerText.clear();
        strip().HeadingOnly = false;
        canvas().SetDrawMode(DrawModeCopyPen);
        canvas().SetDrawStyle(DrawStyleSolid);
        // While the page's backing is disabled no strip takes the focus, not even the first shown
        // question that reset chose. The copy in p_.Build is brought into line on the next line.
        if (!page_.BackingEnabled) args_.hasFocus = 0;
        p_.Build.hasFocus = args_.hasFocus;
    }
    for (std::size_t k = 0; k < p_.YesNoWords.size(); ++k) {
        static constexpr std::array<const char*, 6> words{"YES", "NO", "Yes", "No", "N/A", "n/a"};
        // The slots follow the order of the word list, so slot 0 holds the translated "YES" and
        // slot 5 the translated "n/a".
        p_.YesNoWords[k] = TranslateYesNoWord(engine_, words[k]);
    }
    clearStripTables();
    setLineWidth();
    // The overview lookups of the later steps go by the session's current question, so it has to
    // be set before any of them runs.
    session_.CurrentQuestion = args_.question;
    page_.StripQuestionTable[static_cast<std::size_t>(args_.strip)] = args_.question;
    if (engineMode()) send("I", {args_.question});
    setFonts();
    if (p_.VoiceCommandsOn && drawing()) fillBackground();
    // Numbers from 10000 up lie outside the questionnaire's count and are built even though they
    // exceed it.
    if (session_.QuestionCount < args_.question && args_.question < 10000) {
        buildEmptyStrip();
        return;
    }
    // Cleared for every strip, so that the colour bar starts at the top unless a heading is drawn.
    p_.HeadingOffset = 0;
    readAndPrepare();
    if (!drawing()) {
        exportForBrowser();
        // The calculations of a browser session store again once the text is prepared;
        // StorePerson stays as the text preparation set it for the page builders.
        p_.StripBuildActive = false;
        SetupRichAnswerBox(engine_, args_.strip, args_.question);
        return;
    }
    layout();
}

// Brings the shared state back to a usable point after an exception. The definition is reset so
// that no half-prepared question stays behind, and a saved person of 0 means the failure came
// before the view was stored.
void StripBuild::recoverFromFailure() {
    p_.Definition.Reset();
    session_.CurrentQuestion = savedQuestion_;
    engine_.store().PersonView = savedPerson_ == 0 ? engine_.store().PersonView : savedPerson_;
    p_.StripBuildActive = false;
}

}  // namespace

// Runs one build and keeps its failures from the caller. Around the build it informs the page's
// kept strips and protects the focus stops of the focused question's strip.
void BuildQuestionStrip(Engine& engine, int strip, int question, int recordLayout, int isCurrent, int hasFocus,
                        int showMaskTemplate, int keepStrip, int noDraw) {
    const StripBuildArguments arguments{strip,    question,         recordLayout, isCurrent,
                                        hasFocus, showMaskTemplate, keepStrip,    noDraw};
    StripBuild build(engine, arguments);
    // The page keeps what the build was made from; whatever ends the build ends the watch.
    struct Watch {
        Engine& engine;
        const StripBuildArguments& arguments;
        // True until run has returned, so an exception that the handler below does not catch is
        // also reported as a failure.
        bool failed = true;
        ~Watch() { engine.page().Kept().BuildEnded(engine, arguments, failed); }
    };
    PageModel& page = engine.page();
    // Each build fills the focus stops for its own drawing; the page keeps those of the
    // focused question's strip, drawn on the page, whatever strip was built last.
    const PageModel::FocusStops focusStops = page.KeptFocusStops();
    // Called before the watch exists, so each start is matched by one end.
    page.Kept().BuildStarts(engine, arguments);
    // The watch is destroyed when the function returns, so the page hears of the end only after
    // the focus stops and the drawing count are settled.
    Watch watch{engine, arguments};
    try {
        build.run();
        watch.failed = false;
    } catch (const std::exception&) {
        // The build keeps its own failures: the strip stays empty and the page usable.
        build.recoverFromFailure();
    }
    // Only a drawn, on-page build of the focused question may replace the kept focus stops.
    // Recorded layouts and no-draw builds of that same question do not count.
    const bool focusedStrip =
        question == page.FocusedQuestion && recordLayout == 0 && noDraw == 0 && strip >= 0 && strip < StripCount;
    if (!focusedStrip) page.RestoreFocusStops(focusStops);
    // Counts every drawing build of a valid strip, including one that failed, since its canvas may
    // have changed as well.
    if (noDraw == 0 && strip >= 0 && strip < StripCount) ++page.Quest(strip).Drawings;
}

}  // namespace torvaline
