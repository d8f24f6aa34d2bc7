// AES decryption is one OpenSSL EVP pass (aes-256-cbc with its standard padding check). The
// messages these commands show name lengths, never the key, the cipher text or the plain text.
#include "script/commands/xml/encoding_commands.h"

#include <openssl/evp.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/transfer/base64_text.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/store/store_cells.h"

namespace torvaline {

namespace {

// Turns pairs of hexadecimal digits, in either letter case, into bytes. An odd length or one
// foreign character gives nothing at all rather than a shortened result. An empty text is valid
// and gives no bytes, so DecryptAesValue tests for emptiness itself.
std::optional<std::vector<unsigned char>> bytesOfHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(hex.size() / 2);
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "3F" gives 3 * 16 + 15 = 63.
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

// Lets unique_ptr release the OpenSSL context on every way out of DecryptAesValue, the failing
// returns included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Starts the viewer program once for start() and again for each image. Nothing of a started
// process is kept, so the calls share only the engine and the program's path.
class ViewerImaging : public DocumentImaging {
public:
    ViewerImaging(Engine& engine, std::string viewer) : engine_(engine), viewer_(std::move(viewer)) {}
    std::string start() override { return run({}); }
    std::string viewImage(const std::string& reference) override { return run({reference}); }

private:
    // Returns "" on success and otherwise a text fit for ScriptError. An empty viewer setting is
    // refused before any process is started, and a start that fails without a reason gets a
    // general one, since an empty text would read as success.
    std::string run(std::vector<std::string> arguments) {
        if (viewer_.empty()) return "No document-imaging viewer is set (Viewer of [Document Imaging])";
        std::string error;
        if (!engine_.processes().start({engine_.paths().toHost(viewer_).string(), std::move(arguments), {}, {}},
                                       &error))
            return error.empty() ? "The document-imaging viewer could not be started" : error;
        return {};
    }
    // Held by reference, so the Engine has to outlive this object.
    Engine& engine_;
    std::string viewer_;
};

}  // namespace

AesResult DecryptAesValue(const std::string& cipherHex, const std::string& keyHex, const std::string& ivHex) {
    const auto cipher = bytesOfHex(Trim(cipherHex));
    const auto key = bytesOfHex(Trim(keyHex));
    const auto iv = bytesOfHex(Trim(ivHex));
    // The length checks come before any OpenSSL call because EVP_DecryptInit_ex takes bare
    // pointers and reads 32 key bytes and 16 vector bytes whatever the containers hold. Padded CBC
    // text is at least one block of 16 bytes, so an empty one is refused too.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0)
        return {std::nullopt, "the cipher text is not whole AES blocks in hexadecimal"};
    if (!key || key->size() != 32) return {std::nullopt, "the key is not 64 hexadecimal digits"};
    if (!iv || iv->size() != 16) return {std::nullopt, "the AES IV setting is not 32 hexadecimal digits"};
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    // The spare block is the room beyond the input length that EVP_DecryptUpdate may ask for.
    std::string plain(cipher->size() + 16, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key->data(), iv->data()) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, cipher->data(), static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1)
        return {std::nullopt, "the value does not decrypt with this key"};
    // Update holds back the last block until Final has checked its padding. With 20 plain bytes in
    // 32 cipher bytes, Update writes 16 and Final 4, so the buffer of 48 shrinks to 20.
    plain.resize(static_cast<std::size_t>(written + last));
    return {plain, {}};
}

std::string AesIvSetting(Engine& engine) { return OutsideSetting(engine, "Safety", "AES IV"); }

std::unique_ptr<DocumentImaging> MakeViewerImaging(Engine& engine) {
    return std::make_unique<ViewerImaging>(engine, OutsideSetting(engine, "Document Imaging", "Viewer"));
}

void DecryptAes256(ScriptContext& context, const std::string& argument) {
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    // Positions count from 1 and 0 means no match, so 0 here covers a missing first comma as well
    // as a missing second one.
    if (second == 0) return context.ScriptError("DECRYPT_AES256 needs a store name, the cipher text and the key");
    const std::string name = Trim(Left(argument, first - 1));
    const std::string cipher = Mid(argument, first + 1, second - first - 1);
    const std::string key = Mid(argument, second + 1);
    const AesResult result = DecryptAesValue(cipher, key, AesIvSetting(context.engine));
    // The store is written before the outcome is tested, so after a failure it holds "" and not a
    // value left from an earlier call.
    WriteStore(context.engine, name, result.plainText.value_or(std::string()));
    if (!result.plainText)
        context.ScriptError("DECRYPT_AES256 into " + name + ": " + result.fault + " (cipher text of " +
                            std::to_string(Trim(cipher).size()) + " characters)");
}

void EncryptToStore(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    if (engine.session().TestingMode &&
        InStr(LCase(WithoutStatusPrefix(LookStore(engine, "ANSIN12", "ANY"))), "trustref") > 0)
        engine.messages().ShowMessage("", "Parameters to pass: " + std::to_string(argument.size()) + " characters", 0);
    const int comma = InStr(argument, ",");
    if (comma == 0) return context.ScriptError("ENCRYPT2STORE needs a store name, a comma and the text");
    std::string encoded = EncodeBase64Text(Mid(argument, comma + 1));
    // One pass over single characters, so no replacement is replaced again: "+/8=" becomes "-_8:".
    for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c == '=' ? ':' : c;
    WriteStore(engine, Trim(Left(argument, comma - 1)), encoded);
}

void InitExsol(ScriptContext& context, const std::string&) {
    OutsideCommandState& state = OutsideStateOf(context.engine);
    // Made on the first INIT EXSOL and kept in the shared state, so the viewer setting is read
    // once; later calls start the same object again.
    if (!state.Imaging) state.Imaging = MakeViewerImaging(context.engine);
    if (std::string fault = state.Imaging->start(); !fault.empty()) return context.ScriptError(fault);
    // Set only after a start without fault, because ShowExsolImage takes it as leave to ask for
    // images.
    state.ImagingStarted = true;
}

void ShowExsolImage(ScriptContext& context, const std::string& argument) {
    OutsideCommandState& state = OutsideStateOf(context.engine);
    if (!state.ImagingStarted || !state.Imaging)
        return context.ScriptError("SHOW EXSOL IMAGE: the document-imaging system has not been started (INIT EXSOL)");
    if (std::string fault = state.Imaging->viewImage(argument); !fault.empty()) context.ScriptError(fault);
}

}  // namespace torvaline
