// The speech kit: a recognizer with command vocabularies (loaded and activated by name,
// one active at a time), the microphone's state and a phrase event with the recognised
// text; and a voice that speaks a text. The desktop program uses pocketsphinx for the
// recognizer (platform/devices/pocketsphinx_recognizer.h) and Qt's text to speech for the voice;
// tests use the headless forms, which record what they were asked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace torvaline {

class SpeechRecognizer {
public:
    virtual ~SpeechRecognizer() = default;
    // Loads the vocabulary `name` from its grammar text; false when it cannot be used.
    [[nodiscard]] virtual bool loadVocabulary(const std::string& name, const std::string& grammar) = 0;
    [[nodiscard]] virtual bool activate(const std::string& name) = 0;
    virtual void deactivate(const std::string& name) = 0;
    // Whether the default input can be listened to.
    [[nodiscard]] virtual bool microphoneOn() = 0;
    // Hands what was heard since the last call to onPhrase; the window thread calls it.
    virtual void poll() {}
    // Each recognised phrase, words parted by single blanks, on the window thread.
    std::function<void(const std::string&)> onPhrase;
};

class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    virtual void speak(const std::string& text) = 0;
};

class HeadlessRecognizer final : public SpeechRecognizer {
public:
    [[nodiscard]] bool loadVocabulary(const std::string& name, const std::string& grammar) override {
        grammars[name] = grammar;
        return !failLoading;
    }
    [[nodiscard]] bool activate(const std::string& name) override {
        if (failActivating || !grammars.count(name)) return false;
        active = name;
        return true;
    }
    void deactivate(const std::string& name) override {
        if (active == name) active.clear();
    }
    [[nodiscard]] bool microphoneOn() override { return microphone; }
    // A test says a phrase.
    void say(const std::string& phrase) {
        if (onPhrase) onPhrase(phrase);
    }

    std::map<std::string, std::string> grammars;
    std::string active;
    bool microphone = true;
    bool failLoading = false, failActivating = false;
};

class HeadlessVoice final : public SpeechVoice {
public:
    void speak(const std::string& text) override { spoken.push_back(text); }
    std::vector<std::string> spoken;
};

}  // namespace torvaline
