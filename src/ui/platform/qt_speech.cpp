// QtSpeechVoice::speak: the text handed to Qt's text to speech, when an engine is there.
#include "ui/platform/qt_speech.h"

#include <QTextToSpeech>

#include "ui/qt_text.h"

namespace torvaline {

QtSpeechVoice::QtSpeechVoice() : speech_(std::make_unique<QTextToSpeech>()) {}

QtSpeechVoice::~QtSpeechVoice() = default;

void QtSpeechVoice::speak(const std::string& text) {
    if (speech_->state() == QTextToSpeech::Error) return;
    speech_->say(ToQtText(text));
}

}  // namespace torvaline
