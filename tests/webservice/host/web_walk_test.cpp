// Random walks of several browsers through the service program's real front: sessions and
// tabs of sessions answer the sample will's questions and press Next, Previous, the first and
// last page, Check, Save and PDF, reload, and open second tabs, each request in between
// another's. A model of what each session was given is checked after every step: each
// question shows exactly the last answer given to it, or the page said why not; no other
// question and no other session changes; each PDF's text (pdftotext) holds the answers the
// will's clauses print and none of another session's. A failing walk prints its seed and
// the shortest replay of its steps that still fails. FUZZ_SECONDS runs random seeds for that
// long; WALK_SESSIONS walks more sessions at once and WALK_ENGINES runs more engines over Redis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/message_queue.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "webservice/host/service_process.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;

// One question of a page as the browser has it: its place, its caption, its choice letters or
// text fields (the question's own, "I", and its further fields, "I1" ...), and what they show.
struct ShownQuestion {
    std::string caption;
    int state = 0;  // the page's QT value: 1 a choice, 2 or 3 a text field
    std::string letters;
    char chosen = 0;
    std::map<std::string, int> widths;          // field -> maxlength
    std::map<std::string, std::string> values;  // field -> value shown
    bool notApplicable = false;
};

struct ShownPage {
    std::string session;
    int start = 0;
    std::string code;  // what tells it from another page with the same first question
    std::map<int, ShownQuestion> questions;
};

std::string unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {{"&quot;", "\""}, {"&#39;", "'"},  {"&lt;", "<"},
                                                            {"&gt;", ">"},    {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

std::string attribute(const std::string& tag, const std::string& name) {
    const std::regex quoted(name + "=\"([^\"]*)\"", std::regex::icase);
    const std::regex bare(name + "=([^ >]*)", std::regex::icase);
    std::smatch match;
    if (std::regex_search(tag, match, quoted)) return unescape(match[1]);
    if (std::regex_search(tag, match, bare)) return match[1];
    return {};
}

// The text with each run of white space one blank and none at its ends.
std::string oneBlankBetweenWords(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += c;
        }
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// The text a piece of a page shows: its markup dropped.
std::string textOf(const std::string& html) {
    static const std::regex markup("<[^>]*>");
    return oneBlankBetweenWords(unescape(std::regex_replace(html, markup, " ")));
}

// The page's questions: captions stand before their controls.
std::optional<ShownPage> parsePage(const std::string& html) {
    ShownPage page;
    const auto quest = html.find("var CQuest=");
    const auto idAt = html.find("var CLIENTENDID=\"");
    if (quest == std::string::npos || idAt == std::string::npos) return std::nullopt;
    page.start = std::atoi(html.c_str() + quest + 11);
    page.session = html.substr(idAt + 17, html.find('"', idAt + 17) - idAt - 17);
    if (const auto code = html.find("var CPage=\""); code != std::string::npos)
        page.code = html.substr(code + 11, html.find('"', code + 11) - code - 11);
    std::map<int, int> states;
    const std::regex state("QT(\\d\\d)=(\\d)");
    for (std::sregex_iterator it(html.begin(), html.end(), state), end; it != end; ++it)
        states[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    // A caption's cell may hold markup of its own (a coloured word, a table of two lines):
    // its text runs from the cell to the question's first control.
    const std::regex token("<TD width=\\* valign=top>|<INPUT[^>]*>|<TEXTAREA[^>]*>([^<]*)</TEXTAREA>",
                           std::regex::icase);
    std::string caption;
    std::size_t captionFrom = std::string::npos;
    for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it) {
        const std::string whole = (*it)[0];
        const auto at = static_cast<std::size_t>(it->position());
        if (whole.starts_with("<TD") || whole.starts_with("<td")) {
            captionFrom = at + whole.size();
            continue;
        }
        if (captionFrom != std::string::npos) caption = textOf(html.substr(captionFrom, at - captionFrom));
        captionFrom = std::string::npos;
        const std::string name = attribute(whole, "name");
        std::smatch parts;
        static const std::regex control("Q(\\d\\d)(I\\d*|NA)?");
        if (!std::regex_match(name, parts, control)) continue;
        const int place = std::stoi(parts[1]);
        ShownQuestion& question = page.questions[place];
        if (question.caption.empty()) question.caption = caption;
        question.state = states[place];
        const std::string field = parts[2];
        const bool checked = std::regex_search(whole, std::regex("\\schecked", std::regex::icase));
        if (field == "NA") {
            question.notApplicable = checked;
        } else if (field.empty()) {
            const std::string letter = attribute(whole, "value");
            if (letter.size() == 1) {
                question.letters += letter;
                if (checked) question.chosen = letter[0];
            }
        } else {
            question.widths[field] = std::atoi(attribute(whole, "maxlength").c_str());
            question.values[field] = (*it)[1].matched ? unescape((*it)[1]) : attribute(whole, "value");
        }
    }
    return page;
}

std::string encodeAnswer(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '%')
            out += "[PCT]";
        else if (c == '|')
            out += "[PIPE]";
        else if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

enum class Action { Answer, Next, Previous, First, Last, Check, Save, Pdf, Reload, NewTab, Unanswered, KillEngine };
constexpr const char* actionNames[] = {"answer",          "next",          "previous", "first",  "last",
                                       "check",           "save",          "pdf",      "reload", "new tab",
                                       "next unanswered", "kill an engine"};
constexpr const char* actionCommands[] = {"", "NQ", "PQ", "TP", "EN", "NA", "F2", "PF", "", "CL", "NO", ""};

struct Step {
    Action action;
    int session;
    int tab;
    std::uint32_t pick;
};

std::string describe(const Step& step) {
    return std::string(actionNames[static_cast<int>(step.action)]) + " s" + std::to_string(step.session) + " t" +
           std::to_string(step.tab) + " #" + std::to_string(step.pick);
}

// A step as `describe` wrote it, or nothing.
std::optional<Step> parseStep(const std::string& line) {
    static const std::regex written(R"(^\s*(.+) s(\d+) t(\d+) #(\d+)\s*$)");
    std::smatch parts;
    if (!std::regex_match(line, parts, written)) return std::nullopt;
    const auto named = std::ranges::find(actionNames, parts[1].str());
    if (named == std::end(actionNames)) return std::nullopt;
    return Step{static_cast<Action>(named - std::begin(actionNames)), std::stoi(parts[2]), std::stoi(parts[3]),
                static_cast<std::uint32_t>(std::stoul(parts[4]))};
}

// `kills`: an engine may be killed and started again between two steps.
std::vector<Step> drawSteps(std::uint32_t seed, int count, int sessions, bool kills) {
    std::mt19937 random(seed);
    // Answers come most often, as a user gives them.
    const int weights[] = {30, 20, 4, 2, 3, 3, 2, 3, 3, 3, 2, kills ? 1 : 0};
    std::discrete_distribution<int> action(std::begin(weights), std::end(weights));
    std::vector<Step> steps;
    for (int k = 0; k < count; ++k)
        steps.push_back({static_cast<Action>(action(random)), static_cast<int>(random() % sessions),
                         static_cast<int>(random() % 2), static_cast<std::uint32_t>(random())});
    return steps;
}

// A browser's tab: the page it shows, what the user has changed on it and the request that
// brought it (a reload sends that again).
struct Tab {
    std::optional<ShownPage> page;
    std::map<std::string, std::string> edits;  // model key -> value typed or chosen
    std::string lastRequest;
    std::map<std::string, std::string> lastPosted;
    bool lastStores = false;
};

struct WalkSession {
    testing::FrontBrowser browser;
    std::string id;
    int current = 0;  // the page the service holds the session at
    std::string currentCode;
    std::vector<Tab> tabs;
    std::map<std::string, std::string> model;  // key -> the last answer given
};

// The sample's questions asked once for each child, each gift and each share of a gift: one
// caption stands for every one of them.
bool askedForEach(const std::string& caption) {
    static const char* const captions[] = {"Full names of the child?",
                                           "Is this child a son or a daughter?",
                                           "Date of birth of the child?",
                                           "Are there more children to name?",
                                           "Full names of the beneficiary of this gift?",
                                           "Relationship of the beneficiary to the client?",
                                           "What is this gift?",
                                           "Describe the gift",
                                           "Share of the gift to this beneficiary?",
                                           "This gift is shared by nine beneficiaries",
                                           "Does another beneficiary share this gift?",
                                           "Share of the gift to the next beneficiary?",
                                           "Full names of the beneficiary of this share?",
                                           "Are there more gifts?"};
    return std::ranges::any_of(captions, [&](const char* each) { return caption.starts_with(each); });
}

// A question's model key: its caption and the field. A question's number is no part of it:
// an answer that asks more or fewer questions before it (a spouse's, an executor's) moves it
// to another number and it keeps its answer there. A question asked for each child or gift
// is told from the others by its number as well, and so is one shown without a caption.
std::string keyOf(const ShownPage& page, int place, const ShownQuestion& question, const std::string& field) {
    if (!question.caption.empty() && !askedForEach(question.caption)) return question.caption + "/" + field;
    return question.caption + "#" + std::to_string(page.start + place - 1) + "/" + field;
}

// Each session's words start with a mark of its own, a word the sample's pages and documents
// never use: a page or a PDF showing another session's mark shows that session's answer.
constexpr const char* sessionMarks[] = {"Jay", "Kite", "Lark", "Moss", "Newt", "Owl", "Pike", "Quail"};
constexpr int mostSessions = static_cast<int>(std::size(sessionMarks));

// Whether the text holds the word on its own, not as part of a longer word.
bool holdsWord(const std::string& text, const std::string& word) {
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if ((at == 0 || !letter(text[at - 1])) && (at + word.size() == text.size() || !letter(text[at + word.size()])))
            return true;
    return false;
}

// Another session's mark the text holds, or nothing.
std::optional<std::string> otherSessionsMark(const std::string& text, int session) {
    for (int other = 0; other < mostSessions; ++other)
        if (other != session && holdsWord(text, sessionMarks[other])) return std::string(sessionMarks[other]);
    return std::nullopt;
}

// A value for a text field of this width: dates for the date fields, the session's mark and
// words for the rest.
std::string valueFor(int width, std::uint32_t pick, int session) {
    if (width == 10) return two(1 + pick % 28) + "/" + two(1 + pick / 28 % 12) + "/19" + two(40 + pick % 50);
    static const char* const words[] = {"Ash", "Birch", "Cedar", "Elm", "Hazel", "Oak", "Rowan", "Yew"};
    std::string value = std::string(sessionMarks[session]) + " " + words[pick % 8] + " " + std::to_string(pick % 1000);
    if (width > 0 && static_cast<int>(value.size()) > width) value.resize(static_cast<std::size_t>(width));
    return value;
}

// The text pdftotext reads from a PDF (written to `file` first), every run of white space
// one blank, so that an answer broken over two lines reads whole; "" when it cannot be read.
std::string pdfText(const fs::path& file, const std::string& bytes) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::string command = "pdftotext '" + file.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    if (!pipe) return text;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get())) text.append(chunk, got);
    return oneBlankBetweenWords(text);
}

// A session's model read by the questions' captions: a caption is found by a part of it
// (the page may show more after it).
class GivenAnswers {
public:
    explicit GivenAnswers(const std::map<std::string, std::string>& model) : model_(model) {}
    // The answer given to the field of the question asked once; "" when none was given.
    std::string text(std::string_view caption, std::string_view field = "I") const {
        const auto found = each(caption, field, false);
        return found.empty() ? std::string() : found.front();
    }
    // The letter chosen for the question; 0 when none was.
    char choice(std::string_view caption) const {
        const std::string letter = text(caption, "L");
        return letter.empty() || letter == " " ? 0 : letter[0];
    }
    // The answers given to the field of a question asked once for each gift or child.
    std::vector<std::string> each(std::string_view caption, std::string_view field = "I", bool forEach = true) const {
        return matching(caption, field, forEach);
    }
    // The answers given to every field of the question asked once, in the fields' order.
    std::vector<std::string> fields(std::string_view caption) const { return matching(caption, {}, false); }

private:
    // The answers given, no field named: to every field.
    std::vector<std::string> matching(std::string_view caption, std::string_view field, bool forEach) const {
        std::vector<std::string> found;
        for (const auto& [key, value] : model_) {
            const std::size_t slash = key.rfind('/');
            if (value.empty() || (!field.empty() && key.compare(slash + 1, std::string::npos, field) != 0)) continue;
            const std::string_view question(key.data(), slash);
            if ((question.find('#') != std::string_view::npos) == forEach &&
                question.find(caption) != std::string_view::npos)
                found.push_back(value);
        }
        return found;
    }

    const std::map<std::string, std::string>& model_;
};

// A date typed as DD/MM/YYYY as the will writes it out: "2nd January, 1963"; "" for any
// other text.
std::string dateInWords(const std::string& typed) {
    static const std::regex date(R"((\d\d)/(\d\d)/(\d{4}))");
    std::smatch parts;
    if (!std::regex_match(typed, parts, date)) return {};
    const int day = std::stoi(parts[1]);
    const int month = std::stoi(parts[2]);
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    if (day < 1 || day > 31 || month < 1 || month > 12) return {};
    const int last = day % 10;
    const char* suffix = day / 10 == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return std::to_string(day) + suffix + " " + months[month - 1] + ", " + parts[3].str();
}

struct PrintedAnswer {
    std::string what;  // what the will says with it
    std::string text;
};

// What the sample will's clauses print of the answers a session gave, whatever else was
// answered or left: a clause's answers only where the choices its tests read were given, and
// only while the choices given ask their questions (the document reads the answer of a
// question off the interview's road as empty).
std::vector<PrintedAnswer> printedAnswers(const std::map<std::string, std::string>& model) {
    const GivenAnswers given(model);
    std::vector<PrintedAnswer> printed;
    const auto print = [&](const char* what, const std::string& text) {
        if (!text.empty()) printed.push_back({what, text});
    };
    // An address prints after the name, its lines as given, once its first line is.
    const auto printAddress = [&](const char* what, std::string_view caption) {
        if (given.text(caption).empty()) return;
        for (const std::string& line : given.fields(caption)) print(what, line);
    };
    const auto printHomeAddress = [&] {
        const std::string street = given.text("Street of the client's home address?");
        if (street.empty()) return;
        print("the client's address", street);
        print("the client's address", given.text("Town of the client's home address?"));
        print("the client's address", given.text("Postcode of the client's home address?"));
    };
    // The heading and the signing name the client by the forenames and the surname.
    const std::string forenames = given.text("Forenames of the client?");
    const std::string surname = given.text("Surname of the client?");
    if (!forenames.empty() && !surname.empty()) print("the client's name", forenames + " " + surname);
    printHomeAddress();

    // The executors: the spouse (with the second executor) for a married client who chose
    // so, else the named executors, a clause that waits for the first one's name; the named
    // executors are asked for unless the spouse is to be the sole executor.
    const char marital = given.choice("Marital status of the client?");
    const bool married = marital == 'B' || marital == 'C';
    const bool unmarried = marital == 'A' || marital == 'D' || marital == 'E';
    const char executors = given.choice("Who are to be the executors?");
    const std::string spouse = given.text("Full names of the client's spouse");
    const std::string firstExecutor = given.text("Full names of the first executor?");
    if (married && (executors == 'A' || executors == 'B')) {
        print("the spouse as executor", spouse);
        if (executors == 'B') print("the second executor", given.text("Full names of the second executor?"));
    } else if ((executors == 'C' || (executors == 'B' && unmarried)) && !firstExecutor.empty()) {
        print("the first executor", firstExecutor);
        printAddress("the first executor's address", "Address of the first executor?");
        print("the second executor", given.text("Full names of the second executor?"));
    }
    // A clause for each gift.
    if (given.choice("Does the client wish to leave gifts?") == 'B') {
        for (const std::string& name : given.each("Full names of the beneficiary of this gift?"))
            print("a gift's beneficiary", name);
        for (const std::string& gift : given.each("Describe the gift")) print("a gift", gift);
    }
    // The residue: to the spouse of a married client, or to the named beneficiaries once the
    // first is named.
    const char residue = given.choice("Who receives the residue of the estate?");
    if (residue == 'A' && married) print("the spouse's residue", spouse);
    const std::string residuary = given.text("Full names of the residuary beneficiary?");
    if (residue == 'C' && !residuary.empty()) {
        print("the residuary beneficiary", residuary);
        print("the second residuary beneficiary", given.text("Full names of a second residuary beneficiary"));
    }
    const char funeral = given.choice("Funeral wishes of the client?");
    if (funeral == 'A' || funeral == 'B') {
        print("the funeral wish", funeral == 'A' ? "my body to be buried" : "my body to be cremated");
        print("the further funeral wishes", given.text("Any further funeral wishes?"));
    }
    print("the date of signing", dateInWords(given.text("Date of signing?")));
    print("the first witness", given.text("Full names of the first witness?"));
    print("the second witness", given.text("Full names of the second witness?"));
    return printed;
}

// The sample's questions asked only for some answers of a choice: a question whose caption
// holds `question` is asked while the choice whose caption holds `choice` has one of the
// letters `asking`; one that no answer of the walks asks for certain has no choice.
struct AskedWhen {
    const char* question;
    const char* choice;
    const char* asking;
};
constexpr AskedWhen askedWhen[] = {
    {"of the client's spouse", "Marital status of the client?", "BC"},
    {"of the spouse or civil partner?", "Marital status of the client?", "BC"},
    // Not asked when the first executor is the spouse.
    {"Relationship of the first executor", nullptr, ""},
    {"first executor", "Who are to be the executors?", "BC"},
    {"second executor", "Who are to be the executors?", "BC"},
    {"this gift", "Does the client wish to leave gifts?", "B"},
    {"Relationship of the beneficiary", "Does the client wish to leave gifts?", "B"},
    {"What is this gift?", "Does the client wish to leave gifts?", "B"},
    {"Describe the gift", "Does the client wish to leave gifts?", "B"},
    {"Share of the gift", "Does the client wish to leave gifts?", "B"},
    {"shared by nine beneficiaries", "Does the client wish to leave gifts?", "B"},
    {"of this share", "Does the client wish to leave gifts?", "B"},
    {"Are there more gifts?", "Does the client wish to leave gifts?", "B"},
    {"of the charity", "Does the client wish to leave gifts?", "C"},
    {"residuary beneficiary", "Who receives the residue of the estate?", "C"},
    {"Share of the residue", "Who receives the residue of the estate?", "C"},
    {"Any further funeral wishes?", "Funeral wishes of the client?", "AB"},
    {"The client's declaration", "Where is the original will to be stored?", "A"},
    {"certificate", "Where is the original will to be stored?", "A"},
    {"Deeds of the property", "Where is the original will to be stored?", "A"},
    // The children's questions and the guardians' follow the children's answers and dates.
    {"of the child?", nullptr, ""},
    {"this child", nullptr, ""},
    {"more children", nullptr, ""},
    {"guardian", nullptr, ""},
};

// Whether the model's answer may be to a question the interview does not ask now.
bool mayBeOffTheRoad(const std::map<std::string, std::string>& model, const std::string& key) {
    const std::string_view question(key.data(), key.rfind('/'));
    const auto row = std::ranges::find_if(
        askedWhen, [&](const AskedWhen& each) { return question.find(each.question) != std::string_view::npos; });
    if (row == std::end(askedWhen)) return false;
    if (row->choice == nullptr) return true;
    const char chosen = GivenAnswers(model).choice(row->choice);
    return chosen == 0 || std::string_view(row->asking).find(chosen) == std::string_view::npos;
}

class WebWalker {
public:
    // `killEngine` kills an engine (by the step's pick) and starts it again.
    WebWalker(int port, int sessionCount, std::function<void(std::uint32_t)> killEngine = {})
        : port_(port), sessions_(sessionCount), killEngine_(std::move(killEngine)) {}

    // Runs the steps with fresh sessions; the first model break, or nothing.
    std::optional<std::string> run(const std::vector<Step>& steps) {
        walked.assign(static_cast<std::size_t>(sessions_), {});
        std::optional<std::string> broken;
        for (std::size_t k = 0; k < steps.size() && !broken; ++k)
            if (auto fault = step(steps[k]))
                broken = "step " + std::to_string(k + 1) + " (" + describe(steps[k]) + "): " + *fault;
        // The walk's sessions end, so that the next walk finds free slots.
        for (WalkSession& session : walked)
            if (!session.id.empty()) session.browser.get(port_, "WQQN" + session.id + "RS=wq");
        return broken;
    }
    std::vector<WalkSession> walked;
    // What the walks did: answers the service took, answers checked on pages shown, requests
    // refused as out of date, PDFs.
    long stored = 0, checked = 0, refusedStale = 0, pdfs = 0, pdfAnswers = 0, restarts = 0;
    int furthest = 0;  // the furthest page reached

private:
    std::optional<std::string> opened(WalkSession& session) {
        if (!session.id.empty()) return std::nullopt;
        const std::string loader = session.browser.get(port_, "WQXS");
        const auto at = loader.find("WQXX");
        if (at == std::string::npos) return "no loader page";
        session.id = loader.substr(at + 4, 14);
        session.browser.get(port_, "WQXX" + session.id + ",1024,768,IERS=wq");
        Tab tab;
        tab.lastRequest = "WQNW" + session.id + "RS=wq";
        session.tabs.push_back(tab);
        return show(session, session.tabs.back(), session.browser.get(port_, tab.lastRequest), false, false);
    }

    // Checks a reply shown in a tab against the session's model and makes it the tab's page.
    std::optional<std::string> show(WalkSession& session, Tab& tab, const std::string& reply, bool stale, bool pdf) {
        const int index = static_cast<int>(&session - walked.data());
        if (pdf) return readPdf(session, index, reply);
        const auto page = parsePage(reply);
        if (!page) return "no question page came back: " + reply.substr(0, 300);
        if (page->session != session.id) return "the page of session " + page->session + " came back";
        if (const auto mark = otherSessionsMark(reply, index))
            return "the page shows an answer of the session marked " + *mark;
        const bool told = reply.find("This page was out of date") != std::string::npos;
        if (stale && !told) return "an answer from an out-of-date page was not refused with a notice";
        if (!stale && told) return "a request from the current page was refused as out of date";
        refusedStale += told ? 1 : 0;
        for (const auto& [place, question] : page->questions) {
            if (question.state == 1) {
                const auto found = session.model.find(keyOf(*page, place, question, "L"));
                checked += found != session.model.end() ? 1 : 0;
                if (found != session.model.end() &&
                    std::string(1, question.chosen ? question.chosen : ' ') != found->second)
                    return "question \"" + question.caption + "\" shows " +
                           std::string(1, question.chosen ? question.chosen : '-') + ", was given " + found->second;
            }
            for (const auto& [field, value] : question.values) {
                const auto found = session.model.find(keyOf(*page, place, question, field));
                checked += found != session.model.end() ? 1 : 0;
                if (found != session.model.end() && !question.notApplicable && value != found->second)
                    return "question \"" + question.caption + "\" (" + field + ") shows \"" + value +
                           "\", was given \"" + found->second + "\"";
            }
        }
        session.current = page->start;
        session.currentCode = page->code;
        furthest = std::max(furthest, page->start);
        tab.page = page;
        tab.edits.clear();
        return std::nullopt;
    }

    // WALK_TRACE prints each request and the page that came back.
    static void trace(const Step& step, const std::string& request, const std::string& reply) {
        std::cerr << describe(step) << "\n  " << request.substr(0, 600) << "\n";
        const auto shown = parsePage(reply);
        if (!shown) return;
        std::cerr << "  page " << shown->start << " " << shown->code
                  << (reply.find("This page was out of date") != std::string::npos ? " (out of date)" : "") << "\n";
        for (const auto& [place, question] : shown->questions) {
            std::cerr << "    " << place << " " << question.caption << ": "
                      << (question.chosen ? question.chosen : '-');
            for (const auto& [field, value] : question.values) std::cerr << " " << field << "=" << value;
            std::cerr << "\n";
        }
    }

    // The PDF holds the answers its clauses print and no other session's.
    std::optional<std::string> readPdf(const WalkSession& session, int index, const std::string& reply) {
        if (reply.rfind("%PDF", 0) != 0) return "the PDF request gave no PDF: " + reply.substr(0, 200);
        ++pdfs;
        const std::string text = pdfText(folder_.path() / "walk.pdf", reply);
        if (text.empty()) return "pdftotext read no text from the PDF";
        if (const auto mark = otherSessionsMark(text, index))
            return "the PDF holds an answer of the session marked " + *mark + ": " + text.substr(0, 600);
        for (const PrintedAnswer& answer : printedAnswers(session.model)) {
            ++pdfAnswers;
            if (text.find(answer.text) == std::string::npos)
                return "the PDF lacks " + answer.what + " \"" + answer.text + "\": " + text.substr(0, 1500);
        }
        return std::nullopt;
    }

    // What the tab's page posts, as the page's script composes it, and the model keys of it.
    std::string answersText(const Tab& tab, std::map<std::string, std::string>& posted) {
        std::string text;
        const ShownPage& page = *tab.page;
        for (const auto& [place, question] : page.questions) {
            if (question.state == 1) {
                const auto edit = tab.edits.find(keyOf(page, place, question, "L"));
                const char letter = edit != tab.edits.end() ? edit->second[0] : question.chosen;
                if (letter == 0) continue;
                text += "|" + two(place) + ":" + std::string(1, letter);
                posted[keyOf(page, place, question, "L")] = std::string(1, letter);
            } else if (question.state == 2 || question.state == 3) {
                bool edited = false;
                for (const auto& [field, value] : question.values)
                    edited = edited || tab.edits.count(keyOf(page, place, question, field)) > 0;
                const bool na = question.notApplicable && !edited;
                for (const auto& [field, value] : question.values) {
                    const auto edit = tab.edits.find(keyOf(page, place, question, field));
                    const std::string given = na ? std::string() : edit != tab.edits.end() ? edit->second : value;
                    text += "|" + two(place) + (field == "I" ? std::string() : field) + ":" + encodeAnswer(given);
                    if (!na) posted[keyOf(page, place, question, field)] = given;
                }
            }
        }
        return text;
    }

    std::optional<std::string> step(const Step& step) {
        WalkSession& session = walked[static_cast<std::size_t>(step.session)];
        if (auto broken = opened(session)) return broken;
        if (step.action == Action::KillEngine) {
            // Every answer acknowledged before must still be there, whichever engine serves next.
            if (killEngine_) killEngine_(step.pick);
            restarts += killEngine_ ? 1 : 0;
            return std::nullopt;
        }
        if (step.action == Action::NewTab) {
            if (session.tabs.size() >= 2) return std::nullopt;
            Tab tab;
            tab.lastRequest = "WQCL" + session.id + "RS=wq";
            session.tabs.push_back(tab);
            return show(session, session.tabs.back(), session.browser.get(port_, tab.lastRequest), false, false);
        }
        Tab& tab = session.tabs[static_cast<std::size_t>(step.tab) % session.tabs.size()];
        if (!tab.page) return std::nullopt;
        const ShownPage& page = *tab.page;
        if (step.action == Action::Answer) {
            // The questions of the page that show no answer yet come first, as a user fills a page.
            std::vector<int> places, open;
            for (const auto& [place, question] : page.questions) {
                if (!((question.state == 1 && !question.letters.empty()) || !question.values.empty())) continue;
                places.push_back(place);
                const bool answered =
                    question.chosen != 0 || std::any_of(question.values.begin(), question.values.end(),
                                                        [](const auto& field) { return !field.second.empty(); });
                if (!answered) open.push_back(place);
            }
            if (places.empty()) return std::nullopt;
            if (!open.empty() && step.pick % 4 != 0) places = open;
            const int place = places[step.pick % places.size()];
            const ShownQuestion& question = page.questions.at(place);
            if (question.state == 1) {
                tab.edits[keyOf(page, place, question, "L")] =
                    std::string(1, question.letters[step.pick / 7 % question.letters.size()]);
            } else {
                auto field = question.values.begin();
                std::advance(field, static_cast<long>(step.pick / 7 % question.values.size()));
                tab.edits[keyOf(page, place, question, field->first)] =
                    valueFor(question.widths.at(field->first), step.pick / 13, step.session);
            }
            return std::nullopt;
        }
        const bool pdf = step.action == Action::Pdf;
        std::string request;
        std::map<std::string, std::string> posted;
        bool stores = false;
        if (step.action == Action::Reload) {
            request = tab.lastRequest;
            posted = tab.lastPosted;
            stores = tab.lastStores;
        } else {
            const std::string command = actionCommands[static_cast<int>(step.action)];
            stores = !pdf;
            request = "WQ" + command + session.id + "|Page=" + page.code + "|Quest=" + std::to_string(page.start) +
                      "|" + (pdf ? std::string() : answersText(tab, posted)) + "TableData=CS=0RS=wq";
        }
        // The service holds the session at another page than the one this request was posted from.
        const int from = std::atoi(request.c_str() + request.find("|Quest=") + 7);
        const std::size_t codeAt = request.find("|Page=") + 6;
        const std::string code = request.substr(codeAt, request.find('|', codeAt) - codeAt);
        const bool stale = stores && (from != session.current || code != session.currentCode);
        const std::string reply = session.browser.get(port_, request);
        if (std::getenv("WALK_TRACE")) trace(step, request, reply);
        if (!stale && stores && reply.find("was not kept") == std::string::npos) {
            // A choice changed may ask more or fewer questions before a child's or a gift's,
            // so that their numbers no longer say which child or gift they are: those are
            // not checked again until they are answered again.
            const bool choiceChanged = std::ranges::any_of(posted, [&](const auto& answer) {
                return answer.first.ends_with("/L") && session.model[answer.first] != answer.second;
            });
            if (choiceChanged)
                std::erase_if(session.model, [&](const auto& answer) {
                    return answer.first.find('#') != std::string::npos && posted.count(answer.first) == 0;
                });
            for (const auto& [key, value] : posted) {
                stored += session.model[key] != value ? 1 : 0;
                session.model[key] = value;
            }
        }
        // A save frees the answers of the questions the interview no longer asks.
        if (request.starts_with("WQF2"))
            std::erase_if(session.model,
                          [&](const auto& answer) { return mayBeOffTheRoad(session.model, answer.first); });
        // The PDF opens in a window of its own: the tab keeps its page and its request.
        if (pdf) return show(session, tab, reply, stale, pdf);
        tab.lastRequest = request;
        tab.lastPosted = posted;
        tab.lastStores = stores;
        return show(session, tab, reply, stale, pdf);
    }

    int port_;
    int sessions_;
    std::function<void(std::uint32_t)> killEngine_;
    testing::TempFolder folder_;  // the PDFs read
};

// The steps of a failing walk left after dropping the steps after the failing one and then
// every run of steps (halves, quarters ... single steps) it still fails without.
std::vector<Step> shortestReplay(WebWalker& walker, std::vector<Step> steps, const std::string& failure,
                                 std::chrono::seconds limit) {
    const std::size_t failing = static_cast<std::size_t>(std::atoi(failure.c_str() + 5));
    if (failing > 0 && failing < steps.size()) steps.resize(failing);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Most breaks are one session's own: its steps alone, when they still fail, are the
    // quickest cut of a long walk.
    std::vector<Step> own;
    std::ranges::copy_if(steps, std::back_inserter(own), [&](const Step& step) {
        return step.session == steps.back().session || step.action == Action::KillEngine;
    });
    if (own.size() < steps.size() && walker.run(own)) steps = own;
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        for (std::size_t at = steps.size(); at > 0 && std::chrono::steady_clock::now() < deadline;) {
            const std::size_t from = at >= chunk ? at - chunk : 0;
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(from),
                          shorter.begin() + static_cast<std::ptrdiff_t>(at));
            if (!shorter.empty() && walker.run(shorter)) steps = shorter;
            at = from;
        }
        if (chunk <= 1) break;
    }
    return steps;
}

std::string replayText(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) text += "  " + describe(step) + "\n";
    return text;
}

class WebWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = temp_.path() / "zz";
        fs::copy(testing::KbDir() / "zz", home_, fs::copy_options::recursive);
        // Every browser of the walks comes from the loopback address.
        testing::AddServiceSettings(home_, "Sessions Per Client=1000\r\nUnanswered Sessions=1000\r\n");
    }
    // Walks the seeds (or random ones for FUZZ_SECONDS); each failure with its replay.
    void walk(int port, const std::vector<std::uint32_t>& seeds, int steps, int sessions,
              std::function<void(std::uint32_t)> killEngine = {}) {
        // WALK_SESSIONS walks more sessions at once.
        if (const char* count = std::getenv("WALK_SESSIONS")) sessions = std::atoi(count);
        ASSERT_LE(sessions, mostSessions) << "each session needs a mark of its own";
        const bool kills = static_cast<bool>(killEngine);
        WebWalker walker(port, sessions, std::move(killEngine));
        const char* fuzz = std::getenv("FUZZ_SECONDS");
        const auto shortenFor = std::chrono::seconds(
            std::getenv("WALK_SHORTEN_SECONDS") ? std::atoi(std::getenv("WALK_SHORTEN_SECONDS")) : 240);
        // WALK_REPLAY walks the steps of a file, one a line as a failure prints them.
        if (const char* file = std::getenv("WALK_REPLAY")) {
            std::ifstream lines(file);
            std::vector<Step> replay;
            for (std::string line; std::getline(lines, line);)
                if (const auto step = parseStep(line)) replay.push_back(*step);
            const auto broken = walker.run(replay);
            if (broken) replay = shortestReplay(walker, replay, *broken, shortenFor);
            EXPECT_FALSE(broken) << *broken << "\nshortest replay (" << replay.size()
                                 << " steps), failing with: " << walker.run(replay).value_or("(passes alone)") << "\n"
                                 << replayText(replay);
            return;
        }
        // WALK_SEED and WALK_STEPS walk one seed of a long run again.
        std::vector<std::uint32_t> chosen = seeds;
        if (const char* seed = std::getenv("WALK_SEED")) chosen = {static_cast<std::uint32_t>(std::stoul(seed))};
        if (const char* length = std::getenv("WALK_STEPS")) steps = std::atoi(length);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(fuzz ? std::atoi(fuzz) : 0);
        const std::uint32_t firstRandom = static_cast<std::uint32_t>(std::random_device{}());
        std::uint32_t next = firstRandom;
        long walked = 0;
        for (std::size_t k = 0;; ++k) {
            std::uint32_t seed = 0;
            if (k < chosen.size())
                seed = chosen[k];
            else if (fuzz && std::chrono::steady_clock::now() < until)
                seed = next++;
            else
                break;
            // Random walks go on longer, to reach the interview's later pages.
            const int count = k < chosen.size() ? steps : 4 * steps;
            const std::vector<Step> drawn = drawSteps(seed, count, sessions, kills);
            walked += count;
            if (const auto broken = walker.run(drawn)) {
                const auto replay = shortestReplay(walker, drawn, *broken, shortenFor);
                ADD_FAILURE() << "seed " << seed << ": " << *broken << "\nshortest replay (" << replay.size()
                              << " steps), failing with: " << walker.run(replay).value_or("(passes alone)") << "\n"
                              << replayText(replay);
            }
        }
        // The random seeds walked, so that a run can be walked again seed by seed.
        if (next != firstRandom) std::cout << "random seeds " << firstRandom << " to " << next - 1 << "\n";
        std::cout << "walked " << walked << " steps of " << sessions << " sessions: " << walker.stored
                  << " answers given, " << walker.checked << " checked on the pages shown, " << walker.refusedStale
                  << " out-of-date pages refused, " << walker.pdfs << " PDFs read (" << walker.pdfAnswers
                  << " answers checked in them), " << walker.restarts
                  << " engines killed and started again, pages up to question " << walker.furthest << "\n";
    }
    // The service program with its front and engine in one process; its front's port (0 when
    // it did not start).
    int startOneProcess() {
        service_ = std::make_unique<testing::ServiceProcess>(home_, "", "both", 0);
        if (!service_->started()) return 0;
        const int port = service_->port();
        return port > 0 && service_->ready() ? port : 0;
    }
    // The walker after the steps in the one-process service, each step keeping the model;
    // none when the service did not start.
    std::unique_ptr<WebWalker> replayed(const std::vector<Step>& steps) {
        const int port = startOneProcess();
        if (port == 0) return nullptr;
        auto walker = std::make_unique<WebWalker>(port, 3);
        const auto broken = walker->run(steps);
        EXPECT_FALSE(broken) << *broken;
        return walker;
    }
    testing::TempFolder temp_;
    fs::path home_;
    std::unique_ptr<testing::ServiceProcess> service_;
};

TEST_F(WebWalkTest, SessionsAndTabsInOneProcessKeepEveryAnswerWhereItWasGiven) {
    const int port = startOneProcess();
    ASSERT_GT(port, 0);
    walk(port, {1, 2, 3}, 60, 3);
}

// What a long walk found: a tab cleared the date of signing while it was question 28; a
// choice on the page before it then asked one more question, the date moved to question 29
// and was given there; the choice taken back moved it to 28 again, with its answer. The walk
// took the date at 28 for a question of its own and its answer for lost.
TEST_F(WebWalkTest, AnAnswerKeepsItsQuestionWhenAnEarlierChoiceMovesItToAnotherNumber) {
    const int port = startOneProcess();
    ASSERT_GT(port, 0);
    walk(port, {2572629414U}, 240, 3);
}

// What a long walk found: two tabs of one session on the executors' page; one answers and
// saves, the other, showing the page as it was before the answer changed its questions,
// saves too. Its answers were taken for the page's new questions and the first tab's answer
// was lost; now its page is out of date and refused with a notice.
TEST_F(WebWalkTest, ATabShowingAPageWhoseQuestionsChangedCannotOverwriteTheOtherTabsAnswers) {
    const std::vector<Step> replay = {
        {Action::Unanswered, 1, 0, 550449686U}, {Action::Next, 1, 1, 1312165146U},  {Action::Next, 1, 0, 2502336992U},
        {Action::Answer, 1, 1, 1249205655U},    {Action::Answer, 1, 0, 511322142U}, {Action::NewTab, 1, 0, 2585373932U},
        {Action::Answer, 1, 1, 1395754290U},    {Action::Save, 1, 0, 577894134U},   {Action::Answer, 1, 0, 2138612226U},
        {Action::Save, 1, 1, 83680313U},        {Action::Next, 1, 0, 3017752178U},
    };
    const auto walker = replayed(replay);
    ASSERT_TRUE(walker);
    EXPECT_GE(walker->refusedStale, 1) << "the second tab's save was refused";
}

// What a long walk found: a civil partner named, then "Widowed" chosen and the interview
// saved. The save frees the partner's answers, which a widow's interview does not ask, so
// "In a civil partnership" chosen again shows the partner's name empty; the walk held the
// name as given and took it for lost.
TEST_F(WebWalkTest, ASaveFreesTheAnswersOfQuestionsTheInterviewNoLongerAsks) {
    const std::vector<Step> replay = {
        {Action::Next, 1, 1, 3542791654U},   {Action::Answer, 1, 0, 1377086780U},  {Action::Next, 1, 0, 3311055375U},
        {Action::Answer, 1, 1, 4154657271U}, {Action::First, 1, 0, 78965944U},     {Action::Next, 1, 0, 2290101756U},
        {Action::Answer, 1, 0, 1090399096U}, {Action::Previous, 1, 0, 983467183U}, {Action::Save, 1, 0, 3808818755U},
        {Action::Next, 1, 0, 1870033462U},   {Action::Answer, 1, 0, 3440688215U},  {Action::Next, 1, 0, 2803190783U},
    };
    const auto walker = replayed(replay);
    ASSERT_TRUE(walker);
    const auto& page = walker->walked[1].tabs[0].page;
    ASSERT_TRUE(page);
    const auto partner = std::ranges::find_if(page->questions, [](const auto& question) {
        return question.second.caption.starts_with("Full names of the client's spouse");
    });
    ASSERT_NE(partner, page->questions.end()) << "the partner's questions are asked again";
    EXPECT_EQ(partner->second.values.at("I"), "") << "the save freed the partner's name";
}

// What a long walk found: a gift's first share answered "Yes, another beneficiary shares it"
// on a tab reloaded over another tab's page. The next share asks the same question again
// under the next count id, answered "No" until the user names one more; the walk took the two
// for one question and the "No" for the "Yes" lost.
TEST_F(WebWalkTest, EachShareOfAGiftAsksOfItsOwnWhetherAnotherBeneficiaryShares) {
    const std::vector<Step> replay = {
        {Action::NewTab, 1, 1, 1402170503U},
        {Action::Next, 1, 0, 2702038960U},
        {Action::Last, 1, 1, 2210490997U},
        {Action::Next, 1, 1, 1698036604U},
        {Action::Next, 1, 1, 3179945216U},
        {Action::Unanswered, 1, 1, 4127925838U},
        {Action::Answer, 1, 1, 1299731671U},
        {Action::Next, 1, 1, 1242142762U},
        {Action::Unanswered, 1, 1, 1208590026U},
        {Action::Answer, 1, 1, 3156307819U},
        {Action::Check, 1, 1, 3781289585U},
        {Action::Reload, 1, 0, 615632122U},
        {Action::Answer, 1, 0, 2040606071U},
        {Action::Next, 1, 0, 2890798464U},
        {Action::Previous, 1, 0, 1U},
    };
    const auto walker = replayed(replay);
    ASSERT_TRUE(walker);
    // Back on the first share's page: its "another beneficiary?", question 27, shows the "Yes".
    const auto& page = walker->walked[1].tabs[0].page;
    ASSERT_TRUE(page);
    std::map<int, char> shown;  // question number -> the letter shown
    for (const auto& [place, question] : page->questions)
        if (question.caption.starts_with("Does another beneficiary share this gift?"))
            shown[page->start + place - 1] = question.chosen;
    EXPECT_EQ(shown, (std::map<int, char>{{27, 'B'}})) << "the first share keeps its \"Yes\"";
}

// Over the test servers' Redis: the program's front and two engines, each session's requests
// served by whichever engine holds it; now and then one engine is killed and started again.
TEST_F(WebWalkTest, SessionsOnTwoEnginesOverRedisKeepEveryAnswerWhileEnginesAreKilledAndStartedAgain) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_PORT");
    RedisQueueSettings redis;
    redis.host = testing::ServiceValue("TORVALINE_REDIS_HOST");
    if (redis.host.empty()) redis.host = "127.0.0.1";
    redis.port = std::stoi(testing::ServiceValue("TORVALINE_REDIS_PORT"));
    redis.password = testing::ServiceValue("TORVALINE_REDIS_PASSWORD");
    testing::AddServiceSettings(home_, "Queue Server=" + redis.host + ":" + std::to_string(redis.port) + "\r\n");
    // The programs read the password from the environment, never from the settings file.
    setenv("TORVALINE_QUEUE_PASSWORD", redis.password.c_str(), 1);
    RedisMessageQueue queue(redis);
    ASSERT_TRUE(queue.Connected()) << queue.LastError();
    const std::string queuePath = ".\\PRIVATE$\\VKT_Q_wq";
    (void)queue.Delete(queuePath);
    {
        // WALK_ENGINES runs more engines (up to four).
        const char* const names[] = {"TORV01", "TORV02", "TORV03", "TORV04"};
        const std::size_t count =
            std::getenv("WALK_ENGINES") ? std::clamp<std::size_t>(std::stoul(std::getenv("WALK_ENGINES")), 1, 4) : 2;
        std::vector<std::unique_ptr<testing::ServiceProcess>> engines(count);
        for (std::size_t k = 0; k < count; ++k) {
            engines[k] = std::make_unique<testing::ServiceProcess>(home_, names[k]);
            ASSERT_TRUE(engines[k]->ready());
        }
        testing::ServiceProcess front(home_, "", "front", 0);
        const int port = front.port();
        ASSERT_GT(port, 0);
        walk(port, {4, 5}, 60, 4, [&](std::uint32_t pick) {
            const std::size_t k = pick % count;
            engines[k]->stop(SIGKILL);
            engines[k] = std::make_unique<testing::ServiceProcess>(home_, names[k]);
            EXPECT_TRUE(engines[k]->ready()) << names[k] << " started again";
        });
    }
    (void)queue.Delete(queuePath);
}

}  // namespace
}  // namespace torvaline
