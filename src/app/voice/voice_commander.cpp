// The voice grammar built from the window's commands and options, the vocabulary set, each
// heard phrase filtered into a page, view or dialog command, and moves carried on by the timer.
#include "app/voice/voice_commander.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "app/commands/locator_commands.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "platform/ui.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/strip_mouse.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/document_view_opening.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr std::array<const char*, 10> numberWords = {"one", "two",   "three", "four", "five",
                                                     "six", "seven", "eight", "nine", "ten"};
// The number words, each padded to five characters, in which a third word is looked up.
constexpr std::string_view numberText = "one  two  threefour five six  seveneightnine ten  ";
constexpr int pageStrips = 15;

// The standard number-to-text form: a leading blank for numbers of 0 and above.
std::string NumberToText(int number) { return (number >= 0 ? " " : "") + std::to_string(number); }

// The words of a phrase at single blanks.
std::vector<std::string> Split(const std::string& text, const std::string& blank) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t at = text.find(blank); at != std::string::npos; at = text.find(blank, start)) {
        words.push_back(text.substr(start, at - start));
        start = at + blank.size();
    }
    words.push_back(text.substr(start));
    return words;
}

int optionOfWord(const std::string& word) {
    for (std::size_t k = 0; k < numberWords.size(); ++k)
        if (word == numberWords[k]) return static_cast<int>(k) + 1;
    return 0;
}

// The third word's number: its place among the padded number words; 0 for none.
int numberOfWord(const std::string& word) {
    if (word.empty()) return 0;
    const std::size_t at = numberText.find(word);
    if (at == std::string_view::npos) return 0;
    return 1 + static_cast<int>((at + 1) / 5);
}

std::string capitalised(std::string word) {
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

}  // namespace

std::string VoiceGrammar(const std::string& vocabulary) {
    std::string numbers;
    for (const char* word : numberWords) numbers += std::string(numbers.empty() ? "" : " | ") + word;
    std::string grammar = "#JSGF V1.0;\ngrammar " + vocabulary + ";\n<number> = " + numbers + ";\n";
    if (vocabulary == "torvnav") {
        grammar +=
            "public <command> = <number> | n a | not applicable | yes | no | list | choose | update document"
            " | (next | previous) (question | section) | move (up | down) [<number>] | document (up | down) [<number>]"
            " | (start | stop) dictation | stop | (show | hide) (questionnaire | document);\n";
    } else {
        grammar +=
            "public <command> = add | clear | cancel | ok | insert | next | replace | main list | search"
            " | move (up | down) [<number>] | (start | stop) dictation;\n";
    }
    return grammar;
}

std::string PhraseInTableSpelling(const std::string& heard) {
    std::string phrase;
    for (const std::string& word : Split(Trim(heard), " ")) {
        if (word.empty()) continue;
        std::string spelt = optionOfWord(word)           ? word
                            : word == "ok"               ? std::string("OK")
                            : word == "n" || word == "a" ? UCase(word)
                                                         : capitalised(word);
        phrase += (phrase.empty() ? "" : " ") + spelt;
    }
    return phrase;
}

VoiceCommander::VoiceCommander(Engine& engine) : engine_(engine) {}

VoiceCommander& Voice(Engine& engine) {
    std::shared_ptr<VoiceCommander>& voice = engine.commands().voiceCommander;
    if (!voice) voice = std::make_shared<VoiceCommander>(engine);
    return *voice;
}

void VoiceCommander::setSpeech(SpeechRecognizer* recognizer, SpeechVoice* voice) {
    recognizer_ = recognizer ? recognizer : &ownRecognizer_;
    voice_ = voice ? voice : &ownVoice_;
    recognizer_->onPhrase = [this](const std::string& phrase) {
        if (VoiceCommanderOn) CommandFilter(PhraseInTableSpelling(phrase));
    };
}

void VoiceCommander::LoadVoiceCommandList() {
    VStatus = "Getting command list, please wait a moment.";
    if (!SpeechObjectsReady) {
        SpeakVoiceCaption("Getting Command List. Please wait a moment!");
        if (!recognizer_->onPhrase) setSpeech(recognizer_, voice_);
        for (const char* name : {"torvlist", "torvnav"}) (void)recognizer_->loadVocabulary(name, VoiceGrammar(name));
        SpeechObjectsReady = true;
    }
    SetVoiceVocabulary("torvnav");
    VStatus = recognizer_->microphoneOn() ? "Ready!" : "Mic is off!";
    SpeakVoiceCaption(VStatus);
}

void VoiceCommander::SetVoiceVocabulary(const std::string& name) {
    if (name == ActiveVocabulary) return;
    if (!ActiveVocabulary.empty()) {
        recognizer_->deactivate(ActiveVocabulary);
        ActiveVocabulary.clear();
    }
    if (name != "torvnav" && name != "torvlist") return;
    if (!recognizer_->activate(name)) {
        VYouCanSay = "Nothing at the moment.";
        VStatus = "No Vocab File";
        return;
    }
    ActiveVocabulary = name;
    VYouCanSay = name == "torvnav" ? "Move Up, Move Down, Previous, Next, Show/Hide Questionnaire/Document"
                                   : "Move Up, Move Down, Add, Clear, Insert, Next, OK & Cancel";
}

void VoiceCommander::Set_VCaption(const std::string& text) {
    engine_.ui().serveEvents();
    VStatus = text;
    if (Interact) SpeakVoiceCaption(text);
}

void VoiceCommander::SpeakVoiceCaption(const std::string& text) { voice_->speak(text); }

std::string VoiceCommander::Confirmed() {
    static constexpr std::array<const char*, 3> answers = {"OK?", "Yes", "OK!"};
    return answers[std::uniform_int_distribution<std::size_t>(0, 2)(random_)];
}

void VoiceCommander::CommandFilter(const std::string& phrase) {
    const std::vector<std::string> words = Split(phrase, " ");
    const auto word = [&](std::size_t k) { return k < words.size() ? words[k] : std::string{}; };
    std::string third = word(2);
    if (const int n = numberOfWord(third)) third = std::to_string(n);
    if (ActiveVocabulary == "torvnav")
        navigation(word(0), word(1), third);
    else if (ActiveVocabulary == "torvlist")
        selection(word(0), word(1), third);
}

void VoiceCommander::navigation(const std::string& w1, const std::string& w2, const std::string& w3) {
    QuestionnaireSessions& sessions = engine_.sessions();
    const bool questionnaire = sessions.QuestionnaireOpen;
    const auto& cells = engine_.presentation().VoiceAnswerTexts;
    const int number = static_cast<int>(Val(w3));
    if (const int option = optionOfWord(w1)) {
        if (!questionnaire) return Set_VCaption("Questionnaire not in view");
        if (!cells[static_cast<std::size_t>(option)].empty()) {
            Set_VCaption("Option Selected");
            return Vselect(option);
        }
        return Set_VCaption(std::string("Option ") + numberWords[static_cast<std::size_t>(option - 1)] +
                            " is not available");
    }
    const auto findCell = [&](const std::string& wanted, bool lower) {
        for (int k = 1; k <= 10; ++k) {
            const std::string& text = cells[static_cast<std::size_t>(k)];
            if ((lower ? LCase(text) : text) == wanted) return k;
        }
        return 0;
    };
    if ((w1 == "N" && w2 == "A") || (w1 == "Not" && w2 == "Applicable")) {
        if (!questionnaire) return Set_VCaption("Questionnaire not in view");
        if (const int cell = w1 == "N" ? findCell("N/A", false) : findCell("n/a", true)) {
            Set_VCaption("Option Selected");
            return Vselect(cell);
        }
        return Set_VCaption("Not applicable is not an option");
    }
    if (w1 == "N" || w1 == "Not") return;
    if (w1 == "Yes" || w1 == "No") {
        if (!questionnaire) return Set_VCaption("Questionnaire not in view");
        if (const int cell = findCell(LCase(w1), true)) {
            Set_VCaption("Option Selected");
            return Vselect(cell);
        }
        return Set_VCaption(w1 + " is not an option");
    }
    PageModel& page = engine_.page();
    if (w1 == "List") {
        for (int strip = 0; strip < pageStrips; ++strip) {
            if (page.StripQuestionTable[static_cast<std::size_t>(strip)] != page.FocusedQuestion) continue;
            for (int k = 0; k < 10; ++k)
                if (!page.StripButtonTable[static_cast<std::size_t>(strip * 10 + k)].ListCode.empty()) {
                    SetVoiceVocabulary("torvlist");
                    VoiceListRequest = "LIST:" + NumberToText(strip * 10 + k);
                    return;
                }
        }
        return Set_VCaption("There are no list options for the current question.");
    }
    if (w1 == "Choose") return;
    if (w1 == "Update") {
        if (w2 != "Document") return Set_VCaption("Incomplete command");
        return Set_VCaption(page.UpdateRequired == 1 ? "I would have re-created the document"
                                                     : "No outstanding document update!");
    }
    if (w1 == "Next" || w1 == "Previous") {
        if (w2 == "Question") return jumpBy(w1 == "Next" ? 1 : -1, true);
        if (w2 == "Section") return;
        return Set_VCaption("Incomplete command");
    }
    if (w1 == "Move") {
        if (w2 != "Up" && w2 != "Down") return Set_VCaption("Incomplete command");
        if (!questionnaire) return Set_VCaption("Questionnaire not in view");
        const int direction = w2 == "Up" ? -1 : 1;
        if (number > 0) return jumpBy(direction * number, true);
        VoiceMoveDirection = direction;
        return Set_VCaption(direction < 0 ? "Moving Up" : "Moving Down");
    }
    if (w1 == "Document") {
        if (w2 != "Up" && w2 != "Down") return Set_VCaption("Incomplete command");
        if (!sessions.DocumentOpen) return Set_VCaption("Document not in view");
        const int step = (w2 == "Up" ? -1 : 1) * (number > 0 ? number : 1);
        DocumentView& view = engine_.documentView();
        const int target = std::clamp(view.ScrollValue + step, 0, std::max(0, engine_.layout().LastPageLine()));
        Set_VCaption(Confirmed());
        view.ScrollValue = target;
        return;
    }
    if ((w1 == "Start" || w1 == "Stop") && w2 == "Dictation")
        return Set_VCaption(w1 == "Start" ? "Dictation Started" : "Dictation Stopped");
    if (w1 == "Start") return Set_VCaption("Incomplete command");
    if (w1 == "Stop") {
        if (VoiceMoveDirection == 0) return Set_VCaption("Command not valid");
        Set_VCaption("Stopped");
        VoiceMoveDirection = 0;
        return;
    }
    if (w1 == "Show") {
        if (w2 == "Questionnaire") {
            if (questionnaire) return Set_VCaption("Questionnaire already in view");
            Set_VCaption("Please wait a moment!");
            OpenQuestionnaire(engine_);
            return Set_VCaption("Questionnaire displayed");
        }
        if (w2 == "Document") {
            if (sessions.DocumentOpen) return Set_VCaption("Document already in view");
            Set_VCaption("Please wait a moment!");
            OpenDocumentView(engine_);
            return Set_VCaption("Document displayed");
        }
        return Set_VCaption("Incomplete command");
    }
    if (w1 == "Hide") {
        if (w2 == "Questionnaire") {
            if (!questionnaire) return Set_VCaption("Questionnaire not in view");
            Set_VCaption("Questionnaire hidden");
            return CloseQuestionnaireView(engine_);
        }
        if (w2 == "Document") {
            if (!sessions.DocumentOpen) return Set_VCaption("Document not in view");
            Set_VCaption("Document hidden");
            return CloseDocumentView(engine_);
        }
        return Set_VCaption("Incomplete command");
    }
    Set_VCaption("Command not recognized");
}

void VoiceCommander::press(const std::string& button, const std::string& refused, bool available) {
    SelectDlg* dialog = engine_.pickLists().OpenDialog;
    if (!dialog || !available) return Set_VCaption(refused);
    if (button == "OK" || button == "Cancel") SetVoiceVocabulary("torvnav");
    Set_VCaption(Confirmed());
    dialog->DlgClickButton(button);
}

void VoiceCommander::selection(const std::string& w1, const std::string& w2, const std::string& w3) {
    SelectDlg* dialog = engine_.pickLists().OpenDialog;
    const auto shown = [&](auto test) { return dialog != nullptr && test(*dialog); };
    if (w1 == "Add") return press("Add", "Add is not allowed", shown([](SelectDlg& d) { return d.CompositionShown; }));
    if (w1 == "Clear")
        return press("Clear", "Clear is not allowed", shown([](SelectDlg& d) { return d.CompositionShown; }));
    if (w1 == "Cancel")
        return press("Cancel", "Cancel is not allowed", shown([](SelectDlg& d) { return d.CancelShown; }));
    if (w1 == "OK") return press("OK", "OK is not allowed", shown([](SelectDlg& d) { return d.OkShown; }));
    if (w1 == "Insert")
        return press("Insert", "Insert is not allowed", shown([](SelectDlg& d) { return d.InsertEnabled; }));
    if (w1 == "Next")
        return press("Next", "Next is not allowed",
                     shown([](SelectDlg& d) { return d.NextEnabled || d.RtbNextEnabled; }));
    if (w1 == "Replace")
        return press("Replace", "Replace is not allowed", shown([](SelectDlg& d) { return d.ReplacementShown; }));
    if (w1 == "Main") {
        if (w2 != "List") return;
        return press("Main List", "Main List is not allowed",
                     shown([](SelectDlg& d) { return d.ListShown || d.TreeShown; }));
    }
    if (w1 == "Search")
        return press("Search", "Search is not allowed", shown([](SelectDlg& d) { return d.SearchShown; }));
    if (w1 == "Move") {
        if (w2 != "Up" && w2 != "Down") return Set_VCaption("Incomplete command");
        const int number = static_cast<int>(Val(w3));
        const int step = (w2 == "Up" ? -1 : 1) * (number > 0 ? number : 1);
        Set_VCaption(Confirmed());
        if (!dialog) return;
        const bool replacing = engine_.pickLists().VoiceListFocus == "replace";
        dialog->DlgClickButton((replacing ? "MoveR" : "MoveL") + NumberToText(step));
        return;
    }
    if (w1 == "Start" || w1 == "Stop") {
        if (w2 != "Dictation") return Set_VCaption("Incomplete command");
        return Set_VCaption(w1 == "Start" ? "Dictation Started" : "Dictation Stopped");
    }
    Set_VCaption("Command not recognized");
}

void VoiceCommander::jumpBy(int step, bool acknowledge) {
    PageModel& page = engine_.page();
    Session& session = engine_.session();
    int target = page.FocusedQuestion + step;
    if (step < 0)
        target = std::max(target, 1);
    else
        target = std::min(target, acknowledge ? page.VScroll1.Max : session.QuestionCount - 1);
    if (!acknowledge) target = std::max(target, 1);
    if (acknowledge) Set_VCaption(Confirmed());
    page.SectionQuestion = 0;
    MovePageToQuestion(engine_, target);
}

void VoiceCommander::Vselect(int option) {
    PageModel& page = engine_.page();
    for (int strip = 0; strip < pageStrips; ++strip) {
        if (page.StripQuestionTable[static_cast<std::size_t>(strip)] != page.FocusedQuestion) continue;
        const auto& field = page.AnswerPositionTable[static_cast<std::size_t>(strip * 10 + option - 1)].Field;
        StripMouseUp(engine_, strip, 1, 0, field[1] + 15, field[2] + 15);
        return;
    }
}

void VoiceCommander::Timer3Timer() {
    Timer3Enabled = false;
    recognizer_->poll();
    if (VoiceCommanderOn) {
        if (VoiceMoveDirection != 0) {
            if (engine_.sessions().QuestionnaireOpen) jumpBy(VoiceMoveDirection, false);
        } else if (!VoiceListRequest.empty()) {
            if (Left(VoiceListRequest, 4) == "LIST") {
                engine_.pickLists().VoiceListFocus = "list";
                const int code = static_cast<int>(Val(Mid(VoiceListRequest, InStr(VoiceListRequest, ":") + 1)));
                const StripButton& button =
                    engine_.page().StripButtonTable[static_cast<std::size_t>(std::clamp(code, 0, 149))];
                const int strip = code / 10;
                VoiceListRequest.clear();
                StripMouseDown(engine_, strip, 1, 0, button.Left + 10, button.Top + 10);
                StripMouseUp(engine_, strip, 1, 0, button.Left + 10, button.Top + 10);
            }
            VoiceListRequest.clear();
        }
    }
    Timer3Enabled = VoiceCommanderOn;
}

void VoiceCommander::SwitchOn() {
    MainCommands& commands = engine_.commands();
    VoiceCommanderOn = true;
    commands.SetMenuTicked("MnuVCOn", true);
    commands.SetMenuTicked("MnuVCOff", false);
    Timer3Enabled = true;
    engine_.SetMousePointer(11);
    engine_.ui().showToolWindow("VCommand", true);
    LoadVoiceCommandList();
    engine_.SetMousePointer(1);
}

void VoiceCommander::SwitchOff() {
    MainCommands& commands = engine_.commands();
    VoiceCommanderOn = false;
    commands.SetMenuTicked("MnuVCOff", true);
    commands.SetMenuTicked("MnuVCOn", false);
    Timer3Enabled = false;
    SetVoiceVocabulary("");
    engine_.ui().showToolWindow("VCommand", false);
}

}  // namespace torvaline
