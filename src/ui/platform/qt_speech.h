// The voice of the voice commander over Qt's text to speech (the flite engine on Linux);
// its default English voice speaks. Without a text-to-speech engine nothing is spoken.
#pragma once

#include <memory>

#include "platform/devices/speech.h"

class QTextToSpeech;

namespace torvaline {

class QtSpeechVoice final : public SpeechVoice {
public:
    QtSpeechVoice();
    ~QtSpeechVoice() override;
    void speak(const std::string& text) override;

private:
    std::unique_ptr<QTextToSpeech> speech_;
};

}  // namespace torvaline
