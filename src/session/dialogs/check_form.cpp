// The two-choice window's model: its request split and laid out, the option clicks, OK and
// Cancel, and AskTwoChoice around it.
#include "session/dialogs/check_form.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Gaps of the layout, in twips.
constexpr int promptGap = 250;     // from the prompt's foot to the first option
constexpr int rowStep = 360;       // from one option (or the last option) to the next row
constexpr int bottomMargin = 500;  // below the buttons, frame included
constexpr int screenMargin = 300;  // kept free at the right and bottom of the screen
constexpr int resizeExtra = 90;

}  // namespace

CheckForm::CheckForm(Engine& engine) : engine_(engine) {}

bool CheckForm::Load(const CheckFormScreen& screen, const std::function<int(const std::string&)>& labelHeight) {
    owner = engine_.sessions().DocumentOpen        ? CheckFormOwner::Document
            : engine_.sessions().QuestionnaireOpen ? CheckFormOwner::Questionnaire
                                                   : CheckFormOwner::MainWindow;

    const std::string& data = engine_.twoChoice().CheckFormData;
    const int first = InStr(data, ",");
    const int second = first == 0 ? 0 : InStr(data, ",", first + 1);
    if (second == 0) {
        engine_.messages().ShowMessage("Error", "Invalid Checkdata", 0);
        return false;
    }
    labelText = Left(data, first - 1);
    optionTexts[0] = Mid(data, first + 1, second - first - 1);
    optionTexts[1] = Mid(data, second + 1);

    layout.optionTop[0] = layout.labelTop + labelHeight(labelText) + promptGap;
    layout.optionTop[1] = layout.optionTop[0] + rowStep;
    layout.buttonTop = layout.optionTop[1] + rowStep;
    layout.height = layout.buttonTop + layout.buttonHeight + bottomMargin;

    layout.left = screen.mainLeft + (screen.mainWidth - layout.width) / 2;
    layout.top = screen.mainTop + (screen.mainHeight - layout.height) / 2;
    if (layout.left + layout.width > screen.screenWorkWidth)
        layout.left = screen.screenWorkWidth - layout.width - screenMargin;
    if (layout.top + layout.height > screen.screenWorkHeight)
        layout.top = screen.screenWorkHeight - layout.height - screenMargin;
    if (engine_.session().ResizeForms) layout.height += resizeExtra;
    return true;
}

void CheckForm::OptionClick(int index) {
    if (clickGuard_ || index < 0 || index > 1) return;
    clickGuard_ = true;
    ticked = {false, false};
    ticked[static_cast<std::size_t>(index)] = true;
    clickGuard_ = false;
}

void CheckForm::OKButtonClick() {
    std::int16_t& result = engine_.twoChoice().CheckFormResult;
    if (ticked[0]) result = 1;
    if (ticked[1]) result = 2;
    closed = true;
}

void CheckForm::CancelButtonClick() {
    engine_.twoChoice().CheckFormResult = 0;
    closed = true;
}

void CheckFormRequest::closeBox() { engine_.twoChoice().CheckFormResult = 0; }

int AskTwoChoice(Engine& engine, const std::string& data) {
    TwoChoiceSelection& selection = engine.twoChoice();
    selection.CheckFormData = data;
    selection.CheckFormResult = 0;
    CheckFormRequest request(engine);
    engine.ui().showModalWindow("Select", request);
    return selection.CheckFormResult;
}

}  // namespace torvaline
