// The recognizer over pocketsphinx with the en-us acoustic model and its dictionary: each
// vocabulary is a JSGF grammar, searched by name; phrases come from the default input
// (listened to on a thread of its own, handed to the window thread by `poll`) or from a
// 16 kHz mono WAV file.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/devices/speech.h"

namespace torvaline {

class PocketSphinxRecognizer final : public SpeechRecognizer {
public:
    // The model folder holds "en-us" and "cmudict-en-us.dict".
    explicit PocketSphinxRecognizer(std::string modelFolder = "/usr/share/pocketsphinx/model/en-us");
    ~PocketSphinxRecognizer() override;
    PocketSphinxRecognizer(const PocketSphinxRecognizer&) = delete;
    PocketSphinxRecognizer& operator=(const PocketSphinxRecognizer&) = delete;

    [[nodiscard]] bool loadVocabulary(const std::string& name, const std::string& grammar) override;
    [[nodiscard]] bool activate(const std::string& name) override;
    void deactivate(const std::string& name) override;
    [[nodiscard]] bool microphoneOn() override;

    // The phrase of a WAV file under the active vocabulary; nothing when none was heard.
    [[nodiscard]] std::optional<std::string> recognizeFile(const std::string& wavPath);
    // Hands the phrases the listening thread heard to onPhrase (call from the window thread).
    void poll() override;

private:
    struct Decoder;
    [[nodiscard]] bool ready();
    void listen();
    void stopListening();

    std::string modelFolder_;
    std::unique_ptr<Decoder> decoder_;
    std::string active_;
    std::mutex mutex_;
    std::deque<std::string> heard_;
    std::thread listener_;
    std::atomic<bool> listening_{false};
};

}  // namespace torvaline
