// The system clipboard's text: clear, set and get. The desktop program uses the Qt form
// (ui/platform/qt_clipboard); tests and the web service the headless form, which holds the
// text in memory.
#pragma once

#include <string>

namespace torvaline {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    // Windows-1252 text, as the engine holds it.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
    // Whether the clipboard holds text (an empty text counts as none).
    [[nodiscard]] bool HasText() { return !GetText().empty(); }
};

class HeadlessClipboard final : public Clipboard {
public:
    void Clear() override { text_.clear(); }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() override { return text_; }

private:
    std::string text_;
};

}  // namespace torvaline
