// The voice commander: the window `VCommand` showing what the recognizer heard and what
// can be said, the phrases interpreted as commands on the questionnaire page, the document
// view and the selection dialog (`CommandFilter`), and the main window's 250 ms timer
// that carries on a continuous move and opens a question's list (`form1.Timer3`).
#pragma once

#include <memory>
#include <random>
#include <string>

#include "platform/devices/speech.h"

namespace torvaline {

class Engine;

// The JSGF grammar of a vocabulary ("torvnav" or "torvlist"), from the command tables.
std::string VoiceGrammar(const std::string& vocabulary);
// A recognised phrase in the command tables' spelling: command words capitalised, the
// number words as they are ("move down five" -> "Move Down five").
std::string PhraseInTableSpelling(const std::string& heard);

class VoiceCommander {
public:
    explicit VoiceCommander(Engine& engine);

    // The speech kit; the headless forms until the desktop program gives its own.
    void setSpeech(SpeechRecognizer* recognizer, SpeechVoice* voice);
    SpeechRecognizer& recognizer() { return *recognizer_; }

    // The window's texts.
    bool Interact = true;
    std::string VStatus = "Ready and Waiting";
    std::string VYouCanSay = "Nothing at the moment.";
    // Program-wide values.
    bool VoiceCommanderOn = false;
    std::string ActiveVocabulary;
    bool SpeechObjectsReady = false;
    int VoiceMoveDirection = 0;
    std::string VoiceListRequest;
    bool Timer3Enabled = false;

    void LoadVoiceCommandList();
    void SetVoiceVocabulary(const std::string& name);
    void CommandFilter(const std::string& phrase);
    void Set_VCaption(const std::string& text);
    void SpeakVoiceCaption(const std::string& text);
    std::string Confirmed();
    void Vselect(int option);
    void Timer3Timer();
    // "On" and "Off" of the Voice Commander menu.
    void SwitchOn();
    void SwitchOff();

private:
    void navigation(const std::string& w1, const std::string& w2, const std::string& w3);
    void selection(const std::string& w1, const std::string& w2, const std::string& w3);
    void jumpBy(int step, bool acknowledge);
    void selectOption(int option);
    void press(const std::string& button, const std::string& refused, bool available);
    Engine& engine_;
    HeadlessRecognizer ownRecognizer_;
    HeadlessVoice ownVoice_;
    SpeechRecognizer* recognizer_ = &ownRecognizer_;
    SpeechVoice* voice_ = &ownVoice_;
    std::mt19937 random_{std::random_device{}()};
};

// The engine's voice commander, made on first use.
VoiceCommander& Voice(Engine& engine);

}  // namespace torvaline
