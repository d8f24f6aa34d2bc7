// The question presentation's program-wide values: the current question definition that
// every strip build replaces, the option flags of the question built last, the print
// tables, the browser export and the state that lives between builds. The rooms beside this
// one hold the steps (strip_build, question_record, question_text, answer_items, ...).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "questionnaire/presentation/grids/grid_layout.h"

namespace torvaline {

class Engine;
class StripPictures;

// The engine control hosts the questionnaire: strips are sent as engine records.
inline constexpr int EngineHostLaunchMode = 2;

inline constexpr int MaxItems = 20;

// The current question definition: item tables are 1-based (element 0 unused).
struct QuestionDefinition {
    std::string OverlayText;
    int ItemCount = 0;
    std::array<std::string, MaxItems + 1> AnswerChoices{};
    std::array<std::string, MaxItems + 1> ChoiceList{};
    std::array<std::string, MaxItems + 1> ItemMasks{};
    std::array<int, MaxItems + 1> ItemLeft{};
    std::array<int, MaxItems + 1> ItemTop{};
    std::array<std::int32_t, MaxItems + 1> ItemWidth{};
    std::array<int, MaxItems + 1> ItemHeight{};
    std::array<bool, MaxItems + 1> ItemTabStop{};
    // Per item: the 8-character store name under which a field item keeps its own answer
    // (a later field of a question with several, whose record names a store other than the
    // question's variable); empty for an item answered in the question's own slot.
    std::array<std::string, MaxItems + 1> FieldStoreNames{};
    std::string CurrentQuestionLabel;
    std::string QuestionRecordText;
    std::string QuestionVariable;  // the question index's answer variable of the record
    int RecordNumber = 0;
    // Empties every table (ResetItemTables).
    void Reset();
};

// The flags and values the option keywords, the password marker and the locks leave.
// TakeOptionKeyword flags are 1 or 0; the others -1 or 0, as the knowledge bases expect.
struct QuestionOptions {
    int FillSolid = 0, LoseLine = 0, KillQuotes = 0, NoDocUpdate = 0, NoSaveRequired = 0, SaveWhenIdentified = 0,
        TopLine = 0, DropDownOn = 0, DropDownOff = 0, VAlign = 0, Align1 = 0, NoEndGap = 0, NoStartGap = 0;
    int DecimalOnly = 0;
    int TablePowerSet = 0;
    std::string TablePowerFirst, TablePowerSecond;  // kept until a value with a comma
    int SignatureCollecting = 0;
    int SignatureStrip = 0;  // strip + 1 of the collecting question
    int SignatureDisplay = 0;
    int InputDisabled = 0;  // position of "DISABLEINPUT"
    int OfbSet = 0;
    int NoShow = 0;
    std::string IconExtension;
    std::string HeadingOverride;
    int PasswordMode = 0;
    std::string PasswordChar;
    int FixedPositions = 0;
    int StripHeightOverride = 0;
    int HasPrefixField = 0;
    int SpellButton = 0;
    // Clears what each build sets anew (the table-power halves and the signature state
    // span builds and stay).
    void ClearForBuild();
};

struct PrintedBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;
};
struct PrintedWord {
    double X = 0, Y = 0;
    std::string Text;
};
struct PrintedChoice {
    double X = 0, Y = 0;
    int Chosen = 0;
};

// What a no-draw build leaves for the web page builders.
struct BrowserExport {
    std::string ExportQuestionText;
    std::array<std::string, MaxItems + 1> ExportItemTexts{};
    std::array<std::string, MaxItems + 1> ExportItemLetters{};
    int ExportItemCount = 0;
    int WebItemCount = 0;  // the second copy of the count, for the page builder
    std::string CurrentSlotCode;
    std::string CurrentAnswerValue;
    std::string CurrentAnswerLetter;
    std::string SectionTitle;
    std::string PageSectionTitle;  // the two further copies of the title
    std::string HeadingTitle;
    std::string SectionColourCode;
    int TextWithNotKnown = -1;
};

// The arguments of a build, kept program-wide while it runs.
struct StripBuildArguments {
    int strip = 0, question = 0, recordLayout = 0, isCurrent = 0, hasFocus = 0, showMaskTemplate = 0, keepStrip = 0,
        noDraw = 0;
};

// The measures of one strip layout (program-wide while the build runs).
struct StripMeasures {
    int AnswerWidth = 0;
    int TextWidth = 0, TextHeight = 0;
    bool LabelMode = false;
    int LabelColumnWidth = 0;
    int TotalWidth = 0, WidestItem = 0, OddColumnWidth = 0, EvenColumnWidth = 0;
    char Layout = ' ';  // the layout chosen, 'A' to 'F'
    int ButtonRow = 0;  // the rows of the button column and of the yes/no columns
    int YesNoRow = 0;
};

class QuestionPresentation {
public:
    explicit QuestionPresentation(Engine& engine);
    ~QuestionPresentation();

    QuestionDefinition Definition;
    QuestionOptions Options;
    BrowserExport Export;
    // The browser form of the grid built last.
    GridHtml Grid;
    StripBuildArguments Build;

    // Print tables, filled when recordLayout is 1.
    std::vector<PrintedBox> PrintedBoxTable;
    std::vector<PrintedWord> PrintedWordTable;
    std::vector<PrintedChoice> PrintedChoices;

    // Results of the build that callers read afterwards.
    int QuestionLocked = 0;
    int BuiltStrip = 0;
    std::string AnswerFormatCode;
    int StripContentHeight = 0;
    int HeadingOffset = 0;
    std::string PrintedSectionTitle;
    int BottomLineOmitted = 0;
    int StripLineWidth = 0;
    int StripLineHeight = 0;
    int RightColumnWidth = 1600;
    // The section title last taken, for the closing banner's "E" record.
    std::string LastSectionTitle;
    // The help items of each strip: text (k, strip) and number (item 1 to 20).
    std::array<std::array<std::string, 10>, 15> HelpItemTexts{};
    std::array<int, MaxItems + 1> HelpItemNumbers{};
    std::array<std::string, 11> VoiceAnswerTexts{};  // the spoken option words, cells 1 to 10
    std::array<int, 111> BoxMarks{};
    std::array<std::string, 15> StripTableStyle{};
    // The six yes/no words of the strip build, in the screen language: YES NO Yes No N/A n/a.
    std::array<std::string, 6> YesNoWords{"YES", "NO", "Yes", "No", "N/A", "n/a"};
    enum YesNoWord { WordYES, WordNO, WordYes, WordNo, WordNA, Wordna };

    // Set while a strip is being built: calculations then do not store their results.
    bool StripBuildActive = false;
    // The field the build gives the focus (the page's FocusEntryMode chooses it).
    int FocusElement = 0;
    int FocusTarget = 0;
    int CarriedTextColour = 0;
    // Where the lines after a "TAB(" line start (0 none).
    double TabContinuationX = 0;
    StripMeasures Measures;
    // What MeasureTextLines found: the widest line, the height, the wrapped lines.
    int MeasuredWidth = 0;
    int MeasuredHeight = 0;
    std::string WrappedText;
    int TabOffset = 0;
    int PrintColumn = 0;
    // The field counters of the build: text boxes, choices, buttons, and the items' ordinal.
    int TextBoxCounter = 0, ChoiceCounter = 0, ButtonCounter = 0, ItemOrdinal = 0;

    // Settings the presentation reads from the main window, the web service and start-up.
    int QuestionnaireStyle = 1;                // 1 "Interview", 2 "Back Office"
    int SessionLanguage = 0;                   // browser-hosted mode's session language (0 none)
    std::string QuestMode;                     // the web service's questionnaire mode
    std::array<std::string, 3> QColConvert{};  // "find,replacement" conversions
    bool VoiceCommandsOn = false;
    bool ServiceConsoleOpen = false;
    bool DisabledLockMarker = false;  // the marker file "DisabledLock" at start-up
    int LanguageFontCode = 0;
    std::string LanguageFontName = "Arial";
    bool QuestionnaireLocked = false;  // edition e8: the questionnaire is locked
    std::string PageNumberText;

    // The NULCVT list ("<CODE words>" entries with "><" appended) and whether it is loaded.
    std::string NulcvtList;
    bool NulcvtLoaded = false;
    // How often an "EXECUTESCRIPT=" script was run, for tests.
    int OptionScriptRuns = 0;

    // The page's hidden pictures (buttons, Yes/No boxes, bubbles, the drawing area), drawn
    // on first use.
    StripPictures& Pictures();

private:
    Engine& engine_;
    std::unique_ptr<StripPictures> pictures_;
};

}  // namespace torvaline
