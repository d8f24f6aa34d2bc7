// Decryption, URL-safe encoding and the document-imaging system for scripts:
// `DecryptAesValue` behind DECRYPT_AES256 (AES-256-CBC, PKCS #7 padding, hexadecimal texts,
// the initialisation vector from the "AES IV" setting shared with whatever encrypts),
// ENCRYPT2STORE (Base64 with "-", "_" and ":" for "+", "/" and "="), and INIT EXSOL and SHOW
// EXSOL IMAGE over `DocumentImaging`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

// The plain text, or why there is none (a bad hexadecimal text, a key of other than 64
// digits, a padding that does not check: most often the wrong key). The decrypted bytes are
// Windows-1252 text as they stand.
struct AesResult {
    std::optional<std::string> plainText;
    std::string fault;
};
AesResult DecryptAesValue(const std::string& cipherHex, const std::string& keyHex, const std::string& ivHex);

// The installation's initialisation vector: "AES IV" of [Safety] in the company's product INI
// file (32 hexadecimal digits); "" when it is not set.
std::string AesIvSetting(Engine& engine);

// The outside document-imaging system: started once, then asked to show images by reference.
class DocumentImaging {
public:
    virtual ~DocumentImaging() = default;
    // Loads its configuration and shows its main window maximised; "" or why it could not.
    [[nodiscard]] virtual std::string start() = 0;
    [[nodiscard]] virtual std::string viewImage(const std::string& reference) = 0;
};

// The form of this platform: the viewer program named by "Viewer" of [Document Imaging] in
// the company's product INI file, started without arguments by start() and with the
// reference as its one argument by viewImage().
std::unique_ptr<DocumentImaging> MakeViewerImaging(Engine& engine);

// What a recording form was asked, in order ("start", "view <reference>").
class RecordingImaging : public DocumentImaging {
public:
    [[nodiscard]] std::string start() override {
        calls.push_back("start");
        return {};
    }
    [[nodiscard]] std::string viewImage(const std::string& reference) override {
        calls.push_back("view " + reference);
        return {};
    }
    std::vector<std::string> calls;
};

void DecryptAes256(ScriptContext& context, const std::string& argument);
void EncryptToStore(ScriptContext& context, const std::string& argument);
void InitExsol(ScriptContext& context, const std::string& argument);
void ShowExsolImage(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
