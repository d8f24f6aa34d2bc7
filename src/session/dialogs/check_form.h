// The two-choice selection window "Select": a prompt over two options of which the user
// ticks one. A caller puts "prompt,first option,second option" into CheckFormData, shows
// the window until it closes and reads CheckFormResult. This is the window's logic; the
// Qt window (ui/session/two_choice_window.h) shows it and forwards its events here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// The values the window shares with its caller.
struct TwoChoiceSelection {
    // The prompt, a comma, the first option, a comma, the second option (which may hold
    // further commas).
    std::string CheckFormData;
    // 1 the first option, 2 the second, 0 cancelled; OK with neither ticked keeps it.
    std::int16_t CheckFormResult = 0;
};

enum class CheckFormOwner { MainWindow, Questionnaire, Document };

// What only the window can tell, in twips.
struct CheckFormScreen {
    int mainLeft = 0;
    int mainTop = 0;
    int mainWidth = 0;
    int mainHeight = 0;
    int screenWorkWidth = 0;
    int screenWorkHeight = 0;
};

// Places of the window and its controls, in twips; the window's own place is on the
// screen, the controls' inside the window.
struct CheckFormLayout {
    int left = 0;
    int top = 0;
    int width = 4095;
    int height = 2250;
    int labelLeft = 120;
    int labelTop = 120;
    int optionLeft = 840;
    std::array<int, 2> optionTop{840, 1200};
    int optionWidth = 2415;
    int optionHeight = 255;
    int okLeft = 840;
    int cancelLeft = 2160;
    int buttonTop = 1680;
    int buttonWidth = 1095;
    int buttonHeight = 375;
};

class CheckForm {
public:
    explicit CheckForm(Engine& engine);

    // Chooses the owner, fills the texts from CheckFormData, lays the controls out under a
    // prompt of the height `labelHeight` gives (twips) and places the window over the
    // main window. Data without a second comma shows "Invalid Checkdata" and leaves the
    // design texts and places; the result is then false.
    [[nodiscard]] bool Load(const CheckFormScreen& screen, const std::function<int(const std::string&)>& labelHeight);

    // Makes the clicked option the only ticked one.
    void OptionClick(int index);
    // Sets CheckFormResult from the ticked option (unchanged when none is) and closes.
    void OKButtonClick();
    // Sets CheckFormResult to 0 and closes.
    void CancelButtonClick();

    CheckFormOwner owner = CheckFormOwner::MainWindow;
    std::string labelText = "Label1";
    std::array<std::string, 2> optionTexts{"Check1", "Check1"};
    std::array<bool, 2> ticked{false, false};
    CheckFormLayout layout;
    bool closed = false;

private:
    Engine& engine_;
    bool clickGuard_ = false;  // ticking in code must not count as a click
};

// The window "Select" as the platform shows it: the form loads a CheckForm over the
// engine's TwoChoiceSelection; a window closed by nobody answers as Cancel does.
class CheckFormRequest final : public ModalWindow {
public:
    explicit CheckFormRequest(Engine& engine) : engine_(engine) {}
    void closeBox() override;
    Engine& engine() { return engine_; }

private:
    Engine& engine_;
};

// Asks `data` ("prompt,first option,second option") in the window "Select" and gives
// CheckFormResult: 1 or 2 for the option chosen, 0 when cancelled.
int AskTwoChoice(Engine& engine, const std::string& data);

}  // namespace torvaline
