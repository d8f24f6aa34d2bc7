// Names in the built text. Emphasis: which references print emphasised and with which
// layout command, by edition. Second mentions: "the said " before a name looks for the
// name's first mention in the text built so far and takes the words that described it
// there ("my friend "), or, for a child never named before, the child's relationship.
#include "document/assembly/wording/name_mentions.h"

#include <array>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/assembly/wording/spouse_wording.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Editions whose gift descriptions are written their own way.
constexpr CodeList ownDescriptionEditions = "a3";

// Editions that emphasise the client's names in the heading, the surname and given-name
// answers, and every referred person's name.
constexpr CodeList HeadingNameEditions = "d3 c4 b9 c8 b5 a8 b4 c5 a2 a1 d4";
constexpr CodeList NameAnswerEditions = FirstGroupOwnEditions;
constexpr CodeList ReferredPersonEditions = "b9 c8 d3 d4 a9 c2 b2 a7 a1 a5 a2 b5 a8 c4 b4 c5";
// Editions whose second mentions are worded for either client.
constexpr CodeList EitherPersonEditions = "d1 b2 a7";
// Editions whose -AALCC answer always names in full.
constexpr CodeList fullAalccEditions = "b9";

struct EmphasisRow {
    CodeList editions;
    std::string_view product;  // "" any
    std::string_view outer;    // before the name's tag
    std::string_view inner;    // before the tags inside the value
};
// The first row that fits gives the emphasis; any other edition prints names bold.
constexpr std::array<EmphasisRow, 7> EmphasisRows{{
    {"b2 a7", "", "BLDUPR", "BLDUPR"},
    {"a9 c2 b9 a1", "", "UPR", "UPR"},
    {"a5 c5", "", "BLDUPR", "BLDUPR"},
    {"b7", "", "BLD", "BLDUPR"},
    {"a8 b4", "wq", "BLDUPR", "BLDUPR"},
    {"a8 b4", "ew", "BLDUPR", ""},
    {"a8 b4", "", "", ""},
}};

const EmphasisRow* EmphasisFor(const Session& session) {
    for (const EmphasisRow& row : EmphasisRows)
        if (CodeIsOneOf(session.CompanyCode, row.editions) &&
            (row.product.empty() || row.product == session.ProductCode))
            return &row;
    return nullptr;
}

bool IsOneOf(const std::string& key, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (key == name) return true;
    return false;
}

// Whether the 8-character name is one of the fixed document variables (cells of eight).
bool IsFixedVariable(const std::string& name) {
    const std::string_view list = GetFixedVariableList();
    for (std::size_t at = 0; at + 8 <= list.size(); at += 8)
        if (list.substr(at, 8) == name) return true;
    return false;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) words.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

// A description is taken only when it is plain lower-case words: one that names anyone (an
// upper-case letter) is not, and the running text holds typed answers, so nothing that could
// act as mark-up (directives are upper case, tags and references use "{", "}", "$") comes
// out of it into the paragraph.
bool IsPlainDescription(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool letter = (c >= 'a' && c <= 'z') || (u >= 0xDF && u != 0xF7);
        if (!letter && c != ' ' && c != '\'' && c != '-') return false;
    }
    return true;
}

// The first mention of `value` in the running text that is not part of a list ("including ",
// "and " but not "band "); npos for none.
std::size_t FirstMention(const std::string& running, const std::string& value) {
    for (std::size_t at = running.find(value); at != std::string::npos; at = running.find(value, at + 1)) {
        const std::string head = running.substr(0, at);
        if (head.ends_with("including ")) continue;
        if (head.ends_with("and ") && !head.ends_with("band ")) continue;
        return at;
    }
    return std::string::npos;
}

// The words before a mention that describe it: back over at most five words to a "my " that
// does not start "my marriage " or "my estate ", stopping before " and " or the end of a
// phrase.
std::string DescriptionBefore(Engine& engine, const std::string& head) {
    const std::string andWord = Trim(TranslateDocumentPhrase(engine, " and "));
    const std::string my = Trim(TranslateDocumentPhrase(engine, "my "));
    const std::vector<std::string> words = Words(head);
    std::vector<std::string> taken;
    bool reachedMy = false;
    std::size_t limit = 5;
    for (auto it = words.rbegin(); it != words.rend() && taken.size() < limit; ++it) {
        const std::string& word = *it;
        if (word == andWord || word.ends_with(",") || word.ends_with(".") || word.ends_with(";") || word.ends_with(":"))
            break;
        taken.insert(taken.begin(), word);
        // "the daughter of " and "the son of " are reached back over.
        if (word == "the" && taken.size() >= 3 && (taken[1] == "daughter" || taken[1] == "son") && taken[2] == "of")
            limit += 3;
        if (word == my && !(taken.size() > 1 && (taken[1] == "marriage" || taken[1] == "estate"))) {
            reachedMy = true;
            break;
        }
    }
    if (!reachedMy) return {};
    std::string description;
    for (const std::string& word : taken) description += word + " ";
    return IsPlainDescription(description) ? description : std::string();
}

// What a description found before the first mention puts in place of "the said ".
std::string SaidReplacement(Engine& engine, const std::string& description, const std::string& said) {
    const auto begins = [&](const char* phrase) {
        return description.starts_with(TranslateDocumentPhrase(engine, phrase));
    };
    const bool a3 = CodeIsOneOf(engine.session().CompanyCode, ownDescriptionEditions);
    if (begins("my death") || begins("my ashes")) return {};
    if (begins("my executors") || begins("my executrices") || begins("my marriage to") || begins("my marriage with"))
        return a3 ? std::string() : said;
    return description;
}

std::string Answer(Engine& engine, const char* name, const std::string& op) {
    std::string cell = name;
    std::string operation = op;
    std::string option;
    return TextAfterPrefix(engine.store().AccessStore(cell, operation, option));
}

// "the said " before a child's name, never mentioned before: " my " and the relationship.
bool WordAsChild(Engine& engine, const std::string& value, std::string& before, std::size_t said) {
    const std::string born = TranslateDocumentPhrase(engine, "born");
    const int children = static_cast<int>(Val(Answer(engine, "CHILDREN", "")));
    for (int child = 1; child <= children; ++child) {
        std::string name = Answer(engine, "GETCHILD", std::to_string(child));
        if (const int open = InStr(name, "(" + born); open > 0)
            name = Left(name, open - 1);
        else if (const int bracket = InStr(name, "("); bracket > 0)
            name = Left(name, bracket - 1);
        if (Trim(name) != value) continue;
        // The relationship is an answer: it goes in as data.
        before = before.substr(0, said) + " my " + AnswerStart + Answer(engine, "RELATED", std::to_string(child)) +
                 AnswerEnd + " ";
        return true;
    }
    return false;
}

}  // namespace

bool IsEmphasisedReference(Engine& engine, int paragraph, const std::string& key) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const bool prefixed = !key.empty() && std::string("\xF5\xE7@^~\x9C").find(key[0]) != std::string::npos;
    if (CodeIsOneOf(edition, HeadingNameEditions) && paragraph == 1 &&
        (IsOneOf(key, {"INH", "-AALCG", "ANSIN12", "INW", "ANSIN51"}) || (prefixed && key.substr(1) == "ANSIN12")))
        return true;
    if (CodeIsOneOf(edition, fullAalccEditions) && key == "-AALCC") return true;
    if (CodeIsOneOf(edition, NameAnswerEditions) &&
        (key.starts_with("^*e") || key.starts_with("*e") ||
         IsOneOf(key, {"SURNAME2", "GNAMES", "GNAMES2", "SURNAME", "@GNAMES", "@SURNAME"})))
        return true;
    if (!CodeIsOneOf(edition, ReferredPersonEditions)) return false;
    const std::string name = Left((prefixed ? key.substr(1) : key) + Space(8), 8);
    return engine.questionDefaults().IsReferredPersonName(key) || IsFixedVariable(name);
}

std::string EmphasisPrefix(const Session& session) {
    const EmphasisRow* row = EmphasisFor(session);
    return row ? std::string(row->outer) : "BLD";
}

std::string InnerEmphasisPrefix(const Session& session) {
    const EmphasisRow* row = EmphasisFor(session);
    return row ? std::string(row->inner) : "BLD";
}

std::string PlainRunningText(const std::string& text) {
    const std::string plain = WithoutAnswerMarks(text);
    std::string out;
    for (std::size_t k = 0; k < plain.size(); ++k) {
        if (plain[k] == '{') {
            const std::size_t close = plain.find('}', k);
            if (close != std::string::npos) {
                for (const char* emphasis : {"BLDUPR", "BLD", "UPR"})
                    if (out.ends_with(emphasis)) {
                        out.resize(out.size() - std::string_view(emphasis).size());
                        break;
                    }
                k = close;
                continue;
            }
        }
        out += plain[k];
    }
    return out;
}

void WordSecondMention(Engine& engine, const ParagraphBuild& build, const std::string& key, std::string& before,
                       std::string& value) {
    const Session& session = engine.session();
    const std::string said = TranslateDocumentPhrase(engine, "the said ");
    std::size_t at = std::string::npos;
    for (std::size_t back = 0; back <= 2 && at == std::string::npos; ++back)
        if (before.size() >= said.size() + back &&
            before.compare(before.size() - said.size() - back, said.size(), said) == 0)
            at = before.size() - said.size() - back;
    if (at == std::string::npos || value.empty()) return;
    if (engine.document().paragraphs().AnswerPerson != 1 && !CodeIsOneOf(session.CompanyCode, EitherPersonEditions))
        return;
    const std::size_t mention = FirstMention(build.runningText, value);
    if (mention != std::string::npos) {
        const std::string description = DescriptionBefore(engine, build.runningText.substr(0, mention));
        // A name with no description before its first mention, other than the clients' own
        // names, is described by its spouse word when it is the wife's or the husband's.
        const bool spouseWorded = description.empty() && key != "INW" && key != "INH";
        before.replace(at, said.size(),
                       spouseWorded ? SpouseWordForName(engine, value) : SaidReplacement(engine, description, said));
    } else {
        WordAsChild(engine, value, before, at);
    }
    if (engine.systemOptions().FirstNamesAllowed)
        if (const int blank = InStr(value, " "); blank > 0) value = Left(value, blank - 1);
}

}  // namespace torvaline
