// A web browser nobody sees, with numbered pages (0 the scripts' browser, 1 the shell's
// second browser), driven only through this interface: load an address, put a page's HTML
// in, run a script in the page and read its text result, read the address shown. Every wait
// is bounded by `waitMillis`; a page that never loads ends the wait with a fault.
//
// `ChromiumBrowser` drives headless Chromium over the DevTools protocol on a pipe (no port
// is opened); `ScriptedBrowser` answers from what a test gives it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class HiddenBrowser {
public:
    virtual ~HiddenBrowser() = default;
    // Each gives "" on success, else why not.
    [[nodiscard]] virtual std::string navigate(int page, const std::string& url) = 0;
    // Replaces the page's document with `html` (UTF-8) and waits until it is complete.
    [[nodiscard]] virtual std::string setContent(int page, const std::string& html) = 0;
    // Runs `script` (an expression) in the page; its value as text, or nothing with `fault`.
    [[nodiscard]] virtual std::optional<std::string> evaluate(int page, const std::string& script,
                                                              std::string* fault = nullptr) = 0;
    // Waits until a navigation the page started (a form posted, a link followed) has loaded.
    [[nodiscard]] virtual std::string waitForNavigation(int page) = 0;
    virtual std::string currentUrl(int page) = 0;

    int waitMillis = 30000;
    // Called between the steps of every wait (the window's events).
    std::function<void()> whileWaiting;
};

// Where Chromium is and how long the waits last.
struct ChromiumSettings {
    std::string program = "chromium";
    int waitMillis = 30000;
};

// Starts Chromium on first use; nothing when it cannot be started (the reason in `fault`).
std::shared_ptr<HiddenBrowser> StartChromiumBrowser(const ChromiumSettings& settings, std::string& fault);

// A test's browser: each call is recorded as "navigate <page> <url>", "content <page>",
// "evaluate <page> <script>", "wait <page>", and `answer` gives the evaluations' values.
class ScriptedBrowser : public HiddenBrowser {
public:
    std::string navigate(int page, const std::string& url) override {
        calls.push_back("navigate " + std::to_string(page) + " " + url);
        urls[page] = url;
        return fault;
    }
    std::string setContent(int page, const std::string& html) override {
        calls.push_back("content " + std::to_string(page));
        contents[page] = html;
        return fault;
    }
    [[nodiscard]] std::optional<std::string> evaluate(int page, const std::string& script, std::string* why) override {
        calls.push_back("evaluate " + std::to_string(page) + " " + script);
        if (!fault.empty()) {
            if (why) *why = fault;
            return std::nullopt;
        }
        return answer ? answer(page, script) : std::string();
    }
    std::string waitForNavigation(int page) override {
        calls.push_back("wait " + std::to_string(page));
        return fault;
    }
    std::string currentUrl(int page) override { return urls[page]; }

    std::vector<std::string> calls;
    std::map<int, std::string> urls, contents;
    std::function<std::string(int page, const std::string& script)> answer;
    std::string fault;  // every call fails with it when set
};

}  // namespace torvaline
