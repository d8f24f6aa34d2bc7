// The working state of one strip's body and the steps that share it: the body builder
// (question_body.cpp), the answer controls (answer_controls.cpp) and the buttons and pop-up
// launchers (body_buttons.cpp). Internal to the page builders.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

struct StripWork {
    static constexpr int MaxItems = 20;

    int strip = 0;
    std::string nn;  // the strip number as two digits
    std::string q = "\"";
    std::string imageBorder;
    std::string back;  // the question background of this strip
    bool ns = false;
    // The display words YES NO Yes No N/A n/a.
    std::array<std::string, 6> words{};
    enum Word { WordYES, WordNO, WordYes, WordNo, WordNA, Wordna };

    int itemCount = 0;
    std::array<std::string, MaxItems + 1> texts{};
    std::array<std::string, MaxItems + 1> letters{};
    std::array<bool, MaxItems + 1> consumed{};
    std::string questionText;
    std::string answer;        // without its status prefix; "" when open
    std::string answerLetter;  // the letter of the item the answer selects
    // Per item: the store cell a later field of the question keeps its own answer in, and
    // that answer (without its status prefix; "" when open). Empty cell: the question's.
    std::array<std::string, MaxItems + 1> fieldCells{};
    std::array<std::string, MaxItems + 1> fieldAnswers{};

    int yesItem = 0, noItem = 0, listItem = 0, actionItem = 0, htmlHelpItem = 0, helpItem = 0, naItem = 0,
        displayItem = 0, fieldItem = 0;
    int choiceCount = 0;
    bool dropDown = false;
    int dropDownItem = 0;  // the list item shown as a drop-down list
    std::string dropDownOptions;
    std::string rowTailCells;
    bool closed = false;

    bool locked = false, noShow = false, outstanding = false, firstPerson = false, ofb = false, password = false,
         vAlign = false;
    std::string keyFormat;
    std::string iconExtension;
    std::string splitPowerCall;
    std::string includeButton;
};

// The strip's entry of QT01..QT30: "2" only over "0", "3" never over "0 ".
void SetStripState(Engine& engine, const StripWork& work, const std::string& state);
// The client reference of the session (its client end id while it has none), as it goes
// into a page address.
std::string ClientReferenceInAddress(Engine& engine);
// The request code: question number and item number, three digits each.
std::string RequestCode(int question, int item);
// The item's text is visible (not consumed).
[[nodiscard]] inline bool Visible(const StripWork& work, int k) { return !work.consumed[static_cast<std::size_t>(k)]; }

// Answer controls.
void BuildDropDownOptions(Engine& engine, StripWork& work);
void AppendYesNoPair(Engine& engine, StripWork& work);
void WriteItemRows(Engine& engine, StripWork& work);
void WriteChoiceRadios(Engine& engine, StripWork& work);
std::string NaBesideListCell(Engine& engine, StripWork& work);

// Buttons and launchers; each adds its cell to the row tail and its function to the page.
void AppendHelpButton(Engine& engine, StripWork& work);
void AppendHtmlHelpButton(Engine& engine, StripWork& work);
void AppendGoButton(Engine& engine, StripWork& work);
void AppendListButton(Engine& engine, StripWork& work);
// The Go button of an action item not written in the text row, for the field's table.
std::string LateGoButtonCell(Engine& engine, StripWork& work);

}  // namespace torvaline
