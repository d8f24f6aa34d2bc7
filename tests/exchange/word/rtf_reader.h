// A small RTF reader for the tests: the text of the body with its paragraphs, runs and
// their bold flag and alignment, the document's control words, and the destinations
// (header, field instructions) by name. Enough to read back what the builder writes.
#pragma once

#include <cctype>
#include <deque>
#include <string>
#include <vector>

namespace torvaline::testing {

struct RtfRun {
    std::string text;
    bool bold = false;
};

struct RtfParagraph {
    std::string alignment = "ql";
    std::vector<RtfRun> runs;
    int tabs = 0;
    std::string text() const {
        std::string out;
        for (const RtfRun& run : runs) out += run.text;
        return out;
    }
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    std::vector<std::string> words;        // every control word, in order ("margl1480")
    std::deque<std::string> destinations;  // the text of each header, footer and field instruction
    std::string bodyText() const {
        std::string out;
        for (const RtfParagraph& p : paragraphs) out += p.text() + "\n";
        return out;
    }
};

inline RtfDocument ReadRtf(const std::string& rtf) {
    RtfDocument doc;
    struct State {
        bool bold = false;
        bool skip = false;  // a destination that is not body text
        std::string* capture = nullptr;
    };
    std::vector<State> stack(1);
    doc.paragraphs.emplace_back();
    std::size_t at = 0;
    const auto add = [&](const std::string& text) {
        State& s = stack.back();
        if (s.capture) {
            *s.capture += text;
            return;
        }
        if (s.skip) return;
        RtfParagraph& p = doc.paragraphs.back();
        if (!p.runs.empty() && p.runs.back().bold == s.bold)
            p.runs.back().text += text;
        else
            p.runs.push_back({text, s.bold});
    };
    bool groupStart = false;
    while (at < rtf.size()) {
        const char c = rtf[at];
        if (c == '{') {
            stack.push_back(stack.back());
            groupStart = true;
            ++at;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1) stack.pop_back();
            ++at;
            continue;
        }
        if (c == '\\') {
            const char next = at + 1 < rtf.size() ? rtf[at + 1] : 0;
            if (next == '\\' || next == '{' || next == '}') {
                add(std::string(1, next));
                at += 2;
            } else if (next == '\'') {
                add(std::string(1, static_cast<char>(std::stoi(rtf.substr(at + 2, 2), nullptr, 16))));
                at += 4;
            } else if (next == '*') {
                // An ignorable destination: skipped unless its word is read below.
                stack.back().skip = true;
                at += 2;
                continue;
            } else {
                std::size_t end = at + 1;
                while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
                const std::string word = rtf.substr(at + 1, end - at - 1);
                std::size_t digits = end;
                while (digits < rtf.size() &&
                       (std::isdigit(static_cast<unsigned char>(rtf[digits])) || rtf[digits] == '-'))
                    ++digits;
                const std::string number = rtf.substr(end, digits - end);
                at = digits;
                if (at < rtf.size() && rtf[at] == ' ') ++at;
                doc.words.push_back(word + number);
                State& s = stack.back();
                if (groupStart && (word == "header" || word == "headerf" || word == "footer" || word == "fldinst")) {
                    doc.destinations.emplace_back(word + ":");
                    s.capture = &doc.destinations.back();
                    s.skip = false;
                } else if (groupStart &&
                           (word == "fonttbl" || word == "stylesheet" || word == "colortbl" || word == "pict")) {
                    s.skip = true;
                } else if (word == "b") {
                    s.bold = number != "0";
                } else if (word == "par" && !s.skip && !s.capture) {
                    doc.paragraphs.emplace_back();
                } else if (word == "tab") {
                    add("\t");
                    if (!s.skip && !s.capture) ++doc.paragraphs.back().tabs;
                } else if ((word == "ql" || word == "qc" || word == "qr" || word == "qj") && !s.skip && !s.capture) {
                    doc.paragraphs.back().alignment = word;
                }
            }
            groupStart = false;
            continue;
        }
        groupStart = false;
        if (c != '\r' && c != '\n') add(std::string(1, c));
        ++at;
    }
    // The mark that ends the last paragraph opens no paragraph of its own.
    if (doc.paragraphs.size() > 1 && doc.paragraphs.back().runs.empty()) doc.paragraphs.pop_back();
    return doc;
}

}  // namespace torvaline::testing
