// The pocketsphinx decoder with its grammars by name, listening on a thread of its own whose
// phrases the window thread polls, or reading a 16 kHz mono WAV file.
#include "platform/devices/pocketsphinx_recognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/ad.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace torvaline {

// Recognises spoken phrases against named grammars, from the microphone or from a file. Grammars
// are loaded by name, one is made active, and activating it starts a listener thread if a
// microphone can be opened. That thread feeds sound to the decoder and queues each phrase in
// heard_, which poll() empties on the caller's thread. The mutex in this struct guards the decoder
// and is taken for each stretch of work on it, while the recogniser's own mutex_ guards only the
// queue. Clearing listening_ is what asks the thread to end.
struct PocketSphinxRecognizer::Decoder {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;
    // Used as a set: activate() only asks whether a name is present, and the stored value is never
    // read.
    std::map<std::string, bool> searches;
    std::mutex mutex;  // one utterance at a time: the listener's or a file's
    // Either pointer is still null when ready() gave up early, hence the tests.
    ~Decoder() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }
};

namespace {

// A 16-bit mono WAV file's samples: the "data" chunk found by walking the chunks.
bool readWav(const std::string& path, std::vector<std::int16_t>& samples) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    // The first 12 bytes are "RIFF", a four-byte size that is not used here, and "WAVE".
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
    char header[8];
    while (in.read(header, 8)) {
        // The size is little-endian: bytes 00 7D 00 00 give 32000, which is 16000 samples or one
        // second at 16 kHz. The casts to unsigned char keep bytes from 80 upwards from turning
        // negative.
        const std::uint32_t size = static_cast<unsigned char>(header[4]) | static_cast<unsigned char>(header[5]) << 8 |
                                   static_cast<unsigned char>(header[6]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(header[7])) << 24;
        if (std::string(header, 4) == "data") {
            samples.resize(size / 2);
            in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a 27-byte
        // chunk is skipped with 28.
        in.seekg(size + (size & 1), std::ios::cur);
    }
    return false;
}

}  // namespace

PocketSphinxRecognizer::PocketSphinxRecognizer(std::string modelFolder) : modelFolder_(std::move(modelFolder)) {}

// The thread works on this object and its decoder, so it has to be joined before the members are
// destroyed.
PocketSphinxRecognizer::~PocketSphinxRecognizer() { stopListening(); }

bool PocketSphinxRecognizer::ready() {
    // The first attempt is final: if the model was missing then, decoder_ exists without a ps and
    // later calls return false without looking again.
    if (decoder_) return decoder_->ps != nullptr;
    decoder_ = std::make_unique<Decoder>();
    const std::string hmm = modelFolder_ + "/en-us";
    const std::string dict = modelFolder_ + "/cmudict-en-us.dict";
    std::error_code error;
    if (!std::filesystem::is_directory(hmm, error) || !std::filesystem::is_regular_file(dict, error)) return false;
    // The arguments are a variable-length list of name and value pairs, and the closing nullptr
    // marks its end. The log goes to /dev/null to keep the decoder's messages off the error
    // output.
    decoder_->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                   "/dev/null", nullptr);
    if (!decoder_->config) return false;
    decoder_->ps = ps_init(decoder_->config);
    return decoder_->ps != nullptr;
}

bool PocketSphinxRecognizer::loadVocabulary(const std::string& name, const std::string& grammar) {
    if (!ready()) return false;
    // The mutex lives inside the decoder, so ready() has to succeed before it can be locked.
    const std::lock_guard<std::mutex> lock(decoder_->mutex);
    if (ps_set_jsgf_string(decoder_->ps, name.c_str(), grammar.c_str()) != 0) return false;
    // Noted only after the grammar was accepted, so activate() refuses a name whose grammar failed
    // to parse.
    decoder_->searches[name] = true;
    return true;
}

bool PocketSphinxRecognizer::activate(const std::string& name) {
    if (!ready() || !decoder_->searches.count(name)) return false;
    {
        const std::lock_guard<std::mutex> lock(decoder_->mutex);
        if (ps_set_search(decoder_->ps, name.c_str()) != 0) return false;
        active_ = name;
    }
    // Without a microphone the grammar still becomes active and the result is true, which leaves
    // recognizeFile() usable.
    if (!listening_ && microphoneOn()) {
        // Set before the thread starts, because listen() runs only while the flag is set and could
        // otherwise end at once.
        listening_ = true;
        listener_ = std::thread([this] { listen(); });
    }
    return true;
}

void PocketSphinxRecognizer::deactivate(const std::string& name) {
    // A name other than the active one changes nothing, so a late call for an earlier grammar does
    // not stop the current one.
    if (active_ != name) return;
    stopListening();
    active_.clear();
}

bool PocketSphinxRecognizer::microphoneOn() {
    // While the listener runs it holds the device itself, so no second open is tried.
    if (listening_) return true;
    ad_rec_t* device = ad_open_dev(nullptr, 16000);
    if (!device) return false;
    ad_close(device);
    return true;
}

std::optional<std::string> PocketSphinxRecognizer::recognizeFile(const std::string& wavPath) {
    std::vector<std::int16_t> samples;
    if (active_.empty() || !ready() || !readWav(wavPath, samples)) return std::nullopt;
    const std::lock_guard<std::mutex> lock(decoder_->mutex);
    ps_start_utt(decoder_->ps);
    // The last argument says that the samples are the whole utterance, unlike the piecemeal calls
    // in listen().
    ps_process_raw(decoder_->ps, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(decoder_->ps);
    std::int32_t score = 0;
    const char* hypothesis = ps_get_hyp(decoder_->ps, &score);
    if (!hypothesis || !*hypothesis) return std::nullopt;
    // The text belongs to the decoder and may change with its next use, so it is copied while the
    // lock is held.
    return std::string(hypothesis);
}

void PocketSphinxRecognizer::listen() {
    ad_rec_t* device = ad_open_dev(nullptr, 16000);
    if (!device) {
        listening_ = false;
        return;
    }
    ad_start_rec(device);
    // 2048 samples are at most 128 ms of sound at 16 kHz for each read.
    std::vector<std::int16_t> buffer(2048);
    bool inSpeech = false;
    {
        const std::lock_guard<std::mutex> lock(decoder_->mutex);
        ps_start_utt(decoder_->ps);
    }
    while (listening_) {
        const std::int32_t read = ad_read(device, buffer.data(), static_cast<std::int32_t>(buffer.size()));
        if (read < 0) break;
        // Taken after the read and released with each pass, so other users of the decoder need not
        // wait for the microphone.
        const std::lock_guard<std::mutex> lock(decoder_->mutex);
        ps_process_raw(decoder_->ps, buffer.data(), static_cast<std::size_t>(read), FALSE, FALSE);
        const bool speaking = ps_get_in_speech(decoder_->ps) != 0;
        if (speaking) inSpeech = true;
        // A phrase ends at the first quiet buffer after speech. For quiet, speech, speech, quiet
        // only the fourth buffer gets here; the opening silence does not, as inSpeech is still
        // false.
        if (!speaking && inSpeech) {
            ps_end_utt(decoder_->ps);
            std::int32_t score = 0;
            if (const char* hypothesis = ps_get_hyp(decoder_->ps, &score); hypothesis && *hypothesis) {
                // Locked inside the decoder's mutex. poll() takes this one alone, so the two
                // cannot block each other.
                const std::lock_guard<std::mutex> heardLock(mutex_);
                heard_.emplace_back(hypothesis);
            }
            ps_start_utt(decoder_->ps);
            inSpeech = false;
        }
    }
    {
        const std::lock_guard<std::mutex> lock(decoder_->mutex);
        // Closes the utterance left open by the loop. Its text is not read, so a phrase cut short
        // by stopping is dropped.
        ps_end_utt(decoder_->ps);
    }
    ad_stop_rec(device);
    ad_close(device);
}

void PocketSphinxRecognizer::stopListening() {
    listening_ = false;
    // A thread that was never started is not joinable and is passed over. The call waits for the
    // current pass of the loop, and must not come from the listener itself.
    if (listener_.joinable()) listener_.join();
}

void PocketSphinxRecognizer::poll() {
    std::deque<std::string> phrases;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The queue is emptied in one swap and the lock released before the callbacks run, so the
        // listener can go on adding phrases and a callback may itself call deactivate().
        phrases.swap(heard_);
    }
    for (const std::string& phrase : phrases)
        if (onPhrase) onPhrase(phrase);
}

}  // namespace torvaline
