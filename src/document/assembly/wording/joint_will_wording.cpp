// ApplyJointWillWording: singular wording turned plural at word starts, and each "my" relative
// worded by the joint relationship answers.
#include "document/assembly/wording/joint_will_wording.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "document/assembly/document_build.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

// The relationship groups of the joint index, by their digit 1 to 6.
constexpr std::array<std::string_view, 6> GroupWords = {"JONE", "JTWO", "JTHRE", "JFOUR", "JFIVE", "JSIX"};
constexpr int GroupInstanceBase = 60000;

// A phrase stands at a word start: at the text's start, after one of these characters, or
// with an ampersand (a line break " && ") up to three characters back.
bool atWordStart(const std::string& text, std::size_t at) {
    if (at == 0) return true;
    if (std::string_view(" }`'\\.)_").find(text[at - 1]) != std::string_view::npos) return true;
    for (std::size_t back = 1; back <= 3 && back <= at; ++back)
        if (text[at - back] == '&') return true;
    return false;
}

// A sentence begins here: at the text's start, or where only blanks stand between the
// phrase and a full stop or a line break.
bool atSentenceStart(const std::string& text, std::size_t at) {
    std::size_t before = at;
    while (before > 0 && text[before - 1] == ' ') --before;
    if (before == at) return true;  // directly after a brace, a stop, a mark ...
    return before == 0 || text[before - 1] == '.' || text[before - 1] == '&';
}

struct Plural {
    std::string_view phrase, upper, lower;  // lower empty: one replacement
    bool sentence = false;                  // upper at a sentence start, lower inside one
};

// In the order applied: "living at my death " before "my " takes its "my ", and "alive at
// the date of our death" after it has made the "our". The clause the "¿" marks stood in is
// written with commas.
constexpr Plural Plurals[] = {
    {"living at my death ", "living at the death of the survivor of us ", ""},
    {"I ", "We ", "we ", true},
    {"My ", "Our ", ""},
    {"my ", "our ", ""},
    {"alive at the date of our death",
     "alive at the date of our death, or at the date of death of the survivor of us, as the case may be", ""},
    {"grave ", "graves ", ""},
    {"grave.", "graves.", ""},
    {"estate ", "estates ", ""},
    {"body ", "bodies ", ""},
};

// The variable of a tag "{NAME}" starting at `at`, when the joint index knows it: its name
// and its group digit.
struct JointTag {
    std::string variable;
    int group = 0;
    std::size_t end = 0;  // after the "}"
};

std::optional<JointTag> jointTagAt(Engine& engine, const std::string& text, std::size_t at) {
    if (at >= text.size() || text[at] != '{') return std::nullopt;
    const std::size_t close = text.find('}', at);
    if (close == std::string::npos) return std::nullopt;
    const std::string variable = Trim(text.substr(at + 1, close - at - 1));
    if (variable.empty()) return std::nullopt;
    for (const std::string& item : engine.kbLists().JointIndex.items) {
        if (Trim(Mid(item, 12, 8)) != variable || item.empty()) continue;
        const char digit = item.back();
        if (digit < '1' || digit > '6') continue;
        return JointTag{variable, digit - '0', close + 1};
    }
    return std::nullopt;
}

// "my " followed by a tag of the joint index: left for the relationship wording.
bool beforeJointTag(Engine& engine, const std::string& text, std::size_t at, std::string_view phrase) {
    return phrase == "my " && jointTagAt(engine, text, at + phrase.size()).has_value();
}

std::string pluralWording(Engine& engine, std::string text) {
    const bool keepEstates =
        FindOutside(text, TranslateDocumentPhrase(engine, "estate of the first dying ")) != std::string::npos ||
        FindOutside(text, TranslateDocumentPhrase(engine, "estate of the survivor ")) != std::string::npos;
    const std::string ofThe = TranslateDocumentPhrase(engine, "of the ");
    for (const Plural& rule : Plurals) {
        const std::string phrase = TranslateDocumentPhrase(engine, std::string(rule.phrase));
        if (phrase.empty() || (rule.phrase == "estate " && keepEstates)) continue;
        const std::string upper = TranslateDocumentPhrase(engine, std::string(rule.upper));
        const std::string lower = rule.lower.empty() ? upper : TranslateDocumentPhrase(engine, std::string(rule.lower));
        for (std::size_t at = FindOutside(text, phrase); at != std::string::npos; at = FindOutside(text, phrase, at)) {
            if (!atWordStart(text, at) || beforeJointTag(engine, text, at, rule.phrase) ||
                (rule.phrase == "estate " && text.compare(at + phrase.size(), ofThe.size(), ofThe) == 0)) {
                ++at;
                continue;
            }
            const std::string& with = rule.sentence && !atSentenceStart(text, at) ? lower : upper;
            text.replace(at, phrase.size(), with);
            at += with.size();
        }
    }
    // "me" as a word of its own, after a blank or a comma.
    const std::string me = TranslateDocumentPhrase(engine, "me");
    const std::string us = TranslateDocumentPhrase(engine, "us");
    for (std::size_t at = FindOutside(text, me); !me.empty() && at != std::string::npos;
         at = FindOutside(text, me, at)) {
        const std::size_t end = at + me.size();
        const bool wordEnds = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (at == 0 || (text[at - 1] != ' ' && text[at - 1] != ',') || !wordEnds) {
            ++at;
            continue;
        }
        text.replace(at, me.size(), us);
        at += us.size();
    }
    return text;
}

// The relative's place within its group: the group's questions counted up to the one whose
// answer cell is the variable's (with or without the paragraph's instance code).
int positionInGroup(Engine& engine, const JointTag& tag, const std::string& instanceCode) {
    QuestionWalk walk(engine);
    const std::string_view word = GroupWords[static_cast<std::size_t>(tag.group - 1)];
    const std::string withCode = PadTo(tag.variable, 8) + instanceCode;
    int count = 0;
    for (int question = 1; question <= engine.session().QuestionCount; ++question) {
        if (!walk.variableOf(question).starts_with(word)) continue;
        ++count;
        const std::string cell = walk.cellOf(question);
        if (RTrim(Left(cell, 8)) == tag.variable || cell == withCode) return count;
    }
    return count;
}

// The relationship words after the tag: up to the next blank, taking in a following tag of
// the same variable and its word; the tags themselves left out.
std::size_t wordsEnd(const std::string& text, std::size_t from, const std::string& tagText) {
    std::size_t end = from;
    for (;;) {
        while (end < text.size() && (text[end] != ' ' || InsideAnswer(text, end))) ++end;
        std::size_t next = end;
        while (next < text.size() && text[next] == ' ') ++next;
        std::size_t marks = next;
        while (marks < text.size() && (text[marks] == AnswerStart || text[marks] == AnswerEnd)) ++marks;
        if (end >= text.size() || text.compare(marks, tagText.size(), tagText) != 0) return end;
        end = marks + tagText.size();
    }
}

std::string relationshipWording(Engine& engine, const ParagraphBuild& build, std::string text) {
    const std::string my = TranslateDocumentPhrase(engine, "my ");
    const std::string instanceCode = EncodeNumber2(build.base);
    AnswerStore& store = engine.store();
    for (std::size_t at = FindOutside(text, my); !my.empty() && at != std::string::npos;
         at = FindOutside(text, my, at)) {
        const auto tag = at == 0 || text[at - 1] == ' ' || text[at - 1] == '}'
                             ? jointTagAt(engine, text, at + my.size())
                             : std::nullopt;
        if (!tag) {
            ++at;
            continue;
        }
        const std::string tagText = "{" + tag->variable + "}";
        const std::size_t end = wordsEnd(text, tag->end, tagText);
        std::string words = Replace(text.substr(tag->end, end - tag->end), tagText, "");

        const int position = positionInGroup(engine, *tag, instanceCode);
        const std::string cellCode = EncodeNumber2(GroupInstanceBase + position);
        const std::string group = std::to_string(tag->group);
        const std::string code = store.Look(PadTo("_JSTORE" + group, 8) + cellCode, "ANY");
        const std::string freeText = Mid(store.Look(PadTo("_AR" + group, 8) + cellCode, "ANY"), 3);
        const std::string letter = Mid(code, 2, 1);
        if (letter == "-" && !freeText.empty()) words = freeText;

        std::string replacement;
        if (letter == "A")
            replacement = TranslateDocumentPhrase(engine, "our ") + words;
        else if (letter == "B")
            replacement = Mid(code, 3);
        else if (letter == "F")
            replacement = TranslateDocumentPhrase(engine, "the ") + words +
                          TranslateDocumentPhrase(engine, " of the 1st Testator");
        else if (letter == "G")
            replacement.clear();
        else if (letter == "H")
            replacement = my + freeText;
        else if (letter.empty() || letter == "-" || letter == "E" || letter == "C" || letter == "D")
            replacement = my + words;
        else
            replacement = TranslateDocumentPhrase(engine, "the said ") + freeText;
        if (build.listNamesLoaded) replacement = engine.listNames().ExpandListNames(replacement, 1);

        // A relative dropped with "my " leaves one blank where two would meet.
        std::size_t cut = end;
        if (replacement.empty() && cut < text.size() && text[cut] == ' ' && (at == 0 || text[at - 1] == ' ')) ++cut;
        text.replace(at, cut - at, replacement);
        at += replacement.size();
    }
    return text;
}

}  // namespace

std::string ApplyJointWillWording(Engine& engine, const ParagraphBuild& build, const std::string& text,
                                  const std::string& sectionCode) {
    if (sectionCode == "0" || sectionCode == "2" || !IsWillProduct(engine.session())) return text;
    std::string out = text;
    out.erase(0, out.find_first_not_of(' ') == std::string::npos ? out.size() : out.find_first_not_of(' '));
    return relationshipWording(engine, build, pluralWording(engine, out));
}

}  // namespace torvaline
