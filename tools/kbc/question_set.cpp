/*
 * Packs a question source into eight members that run in parallel. readLine starts a question at
 * each "question" line and passes other keywords through the QuestionKeywords table to a reader
 * that fills the last question. packMembers then goes over the questions once and appends each
 * one's share to the members, so entry n of the five indexes and of the print flags belongs to the
 * same question. The offsets in index1 and index2 are the sizes of the condition and record
 * strings when the question is reached. PackQuestionSet runs both steps and adds to the caller's
 * list only when both succeed.
 */
#include "kbc/question_set.h"

#include <array>
#include <set>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "kbc/member_sources.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

constexpr int CodeWidth = 8;       // labels, variable codes, store names, condition names
constexpr int PrintFlagBytes = 7;  // 56 print flags per question
constexpr int PrintFlagCount = PrintFlagBytes * 8;

// One item of a question. An empty store name is resolved only in questionRecord, because the
// "variable" line may come after the item's line.
struct Item {
    std::string type;
    std::string text;
    std::string store;  // empty: the question's variable
};

// One question as read. The defaults are chosen so that a label alone gives complete entries:
// blank mark, status and default mark, "N" for both yes/no flags, and all 56 print flags set.
struct Question {
    int line = 0;
    std::string label;
    std::string variable;  // empty: the label
    std::string text;
    std::vector<Item> items;
    std::string mark = "  ";
    std::string status = " ";
    std::string gotoLabel;
    std::string defaultMark = " ";
    bool relationship = false;
    bool check = false;
    std::array<unsigned char, PrintFlagBytes> printFlags{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::string condition;             // 18-byte condition entries, one after another
    // These are views, so the characters behind them must stay alive as long as the question does,
    // beyond the reading of its line.
    std::set<std::string_view> given;  // the keywords given once so far
};

using Fault = std::optional<std::string>;

Fault readVariable(FieldReader& reader, Question& q) { return readText(reader, "the variable", CodeWidth, q.variable); }

// No length is checked here; packMembers compares the text with MaxCode3 before the record is
// built.
Fault readQuestionText(FieldReader& reader, Question& q) {
    std::string error;
    const std::optional<std::string> text = reader.text(error);
    if (!text) return "text: " + error;
    q.text = *text;
    return std::nullopt;
}

Fault readItem(FieldReader& reader, Question& q) {
    Item item;
    if (auto fault = readText(reader, "the item's type letter", 1, item.type, true)) return fault;
    std::string error;
    const std::optional<std::string> text = reader.text(error);
    if (!text) return "the item's text: " + error;
    item.text = *text;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the item's store name", CodeWidth, item.store)) return fault;
    // The item joins the question only once its fields have been read without fault. Source order
    // is kept and becomes the order in the record.
    q.items.push_back(std::move(item));
    return std::nullopt;
}

Fault readMark(FieldReader& reader, Question& q) {
    if (auto fault = readText(reader, "the mark", 2, q.mark)) return fault;
    // packMembers adds the mark to index2 without padding, so a single character is widened here
    // to keep the entries there equally long.
    q.mark = padded(q.mark, 2);
    return std::nullopt;
}

Fault readStatus(FieldReader& reader, Question& q) { return readText(reader, "the status letter", 1, q.status, true); }

Fault readGoto(FieldReader& reader, Question& q) {
    return readText(reader, "the default goto label", CodeWidth, q.gotoLabel);
}

Fault readDefault(FieldReader& reader, Question& q) {
    return readText(reader, "the default answer mark", 1, q.defaultMark, true);
}

// The keyword's presence is the whole value. The reader is not used, so a field written after the
// keyword is left for readLine to report.
Fault readRelationship(FieldReader&, Question& q) {
    q.relationship = true;
    return std::nullopt;
}

Fault readCheck(FieldReader&, Question& q) {
    q.check = true;
    return std::nullopt;
}

// "print all", "print none" or the numbers (1 to 56) of the flags that are set.
Fault readPrint(FieldReader& reader, Question& q) {
    if (reader.atEnd()) return std::string("print: expected all, none or flag numbers 1 to 56");
    // Clears the default of all flags set, so that only the numbers listed on the line remain on.
    q.printFlags.fill(0);
    bool first = true;
    while (!reader.atEnd()) {
        // The word is read from a copy of the reader; if it is neither "all" nor "none", the
        // original still stands before it and can read it as a number.
        FieldReader peek = reader;
        const std::string_view word = peek.word();
        // The two words count only in first place. After a flag number, they go to the number
        // reader like other fields.
        if (first && (EqualsNoCase(word, "all") || EqualsNoCase(word, "none"))) {
            reader = peek;
            if (EqualsNoCase(word, "all")) q.printFlags.fill(0xFF);
            if (!reader.atEnd()) return std::string("print: nothing may follow ") + std::string(word);
            return std::nullopt;
        }
        first = false;
        std::string error;
        const std::optional<std::int64_t> flag = reader.number(PrintFlagCount, error);
        if (!flag) return "print: " + error;
        if (*flag < 1) return std::string("print: flags are numbered 1 to 56");
        // Flags count from 1 and bits from 0, lowest bit first. Flag 10 becomes bit 9, which is
        // byte 1 with the mask 1 << 1, or 2; flag 56 is the top bit of byte 6. A repeated number
        // changes nothing, since the bits are OR-ed.
        const auto bit = static_cast<int>(*flag - 1);
        q.printFlags[static_cast<std::size_t>(bit / 8)] |= static_cast<unsigned char>(1 << (bit % 8));
    }
    return std::nullopt;
}

// cond KIND NAME [OPERATOR [VALUE]]: one 18-byte condition entry (kind 1, name 8,
// operator 1, value 8), each field blank-padded.
Fault readCondition(FieldReader& reader, Question& q) {
    std::string kind, name, op, value;
    if (auto fault = readText(reader, "the condition's kind", 1, kind, true)) return fault;
    if (auto fault = readText(reader, "the condition's name", CodeWidth, name)) return fault;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the condition's operator", 1, op, true)) return fault;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the condition's value", CodeWidth, value)) return fault;
    // Fields left out become blanks, so a kind and a name alone give those 9 bytes and 9 blanks.
    // Entries follow one another without a separator and can be told apart only by their fixed
    // size.
    q.condition += kind + padded(name, CodeWidth) + padded(op, 1) + padded(value, CodeWidth);
    return std::nullopt;
}

// The lines that describe a question, by keyword. `once`: the keyword may be given once.
constexpr RecordKeyword<Question> QuestionKeywords[] = {
    {"variable", readVariable, true}, {"text", readQuestionText, true},
    {"item", readItem, false},        {"mark", readMark, true},
    {"status", readStatus, true},     {"goto", readGoto, true},
    {"default", readDefault, true},   {"relationship", readRelationship, true},
    {"check", readCheck, true},       {"print", readPrint, true},
    {"cond", readCondition, false},
};

// Reads one line into the questions: "question LABEL" starts a question, the other
// keywords describe the last one.
Fault readLine(std::string_view line, int number, std::vector<Question>& questions) {
    FieldReader reader(line);
    if (reader.atEnd()) return std::nullopt;
    const std::string_view keyword = reader.word();
    if (EqualsNoCase(keyword, "question")) {
        Question q;
        q.line = number;
        if (auto fault = readText(reader, "the label", CodeWidth, q.label)) return fault;
        // The label also stands in for a missing variable, in index2 and as the items' store name,
        // so it may not be empty.
        if (q.label.empty()) return std::string("a question needs a label");
        questions.push_back(std::move(q));
    } else if (auto fault = ReadRecordKeyword(reader, keyword, QuestionKeywords, "question", "question", questions)) {
        return fault;
    }
    if (!reader.atEnd()) return "unexpected " + ShownWord(reader.word()) + " at the end of the line";
    return std::nullopt;
}

// The question record: text length, text, item count, then per item its length L (type
// letter, text and store name), the type letter, the text and the 8-character store name.
std::string questionRecord(const Question& q) {
    // The text's length code is used without a test; this relies on packMembers having refused a
    // text longer than MaxCode3 beforehand.
    std::string record = *NumberCode(static_cast<std::int64_t>(q.text.size()), 3) + q.text;
    record += *NumberCode(static_cast<std::int64_t>(q.items.size()), 3);
    const std::string variable = q.variable.empty() ? q.label : q.variable;
    for (const Item& item : q.items) {
        // The store name falls back in two steps: the item's own, then the question's variable,
        // which is itself the label when no variable was given.
        const std::string store = item.store.empty() ? variable : item.store;
        // The length leaves out its own 3 bytes. An item with the text "Yes" has length 1 + 3 + 8
        // = 12 and takes 15 bytes in the record.
        record += *NumberCode(static_cast<std::int64_t>(1 + item.text.size() + CodeWidth), 3);
        record += item.type + item.text + padded(store, CodeWidth);
    }
    return record;
}

// index1 holds offsets into cond and index2 offsets into answer. The others are found by position
// alone, with a fixed size per question: 9 bytes in index3, 2 in index4, 1 in index5 and 7 in
// printFlags.
struct Members {
    std::string answer, index1, index2, index3, index4, index5, printFlags, cond;
};

std::optional<KbcFailure> packMembers(const std::vector<Question>& questions, const std::string& file, Members& m) {
    for (const Question& q : questions) {
        const auto where = [&](const std::string& fault) { return KbcFailure{file, q.line, fault}; };
        if (q.text.size() > static_cast<std::size_t>(MaxCode3))
            return where("the question text is too long for its 3-byte length");
        if (auto fault = appendOffset(m.index1, m.cond.size(), "the condition texts")) return where(*fault);
        m.index1 += padded(q.label, CodeWidth);
        // The offset must be taken before the record is appended below. If the first question has
        // the text "Age?" and one item "Yes", its record takes 3 + 4 + 3 + 15 = 25 bytes, so the
        // offsets start 0, 25.
        if (auto fault = appendOffset(m.index2, m.answer.size(), "the question records")) return where(*fault);
        m.index2 += padded(q.variable.empty() ? q.label : q.variable, CodeWidth) + q.mark + q.status;
        m.index3 += padded(q.gotoLabel, CodeWidth) + q.defaultMark;
        m.index4 += q.relationship ? "Y " : "N ";
        m.index5 += q.check ? "Y" : "N";
        m.printFlags.append(q.printFlags.begin(), q.printFlags.end());
        m.answer += questionRecord(q);
        m.cond += q.condition;
    }
    // The closing entries: where the last condition text and the last record end.
    const int last = questions.empty() ? 0 : questions.back().line;
    // The closing offset gives the last question an end, as the next entry's offset does for the
    // others. Without questions, both indexes hold just their closing entry, with offset 0.
    if (auto fault = appendOffset(m.index1, m.cond.size(), "the condition texts"))
        return KbcFailure{file, last, *fault};
    if (auto fault = appendOffset(m.index2, m.answer.size(), "the question records"))
        return KbcFailure{file, last, *fault};
    // Fills the closing entry of index2 to the size of a full one: 8 blanks for the variable, 2
    // for the mark and 1 for the status. The closing entry of index1 stays a bare offset.
    m.index2 += std::string(CodeWidth + 3, ' ');
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> PackQuestionSet(std::string_view source, const std::string& file, const std::string& prefix,
                                          std::vector<KbMember>& members) {
    if (prefix.size() != 2)
        return KbcFailure{file, 0,
                          "a question set is named after the two-character edition code of its "
                          "members (such as zz.qst), not " +
                              shownText(prefix)};
    std::vector<Question> questions;
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        ++number;
        if (auto fault = readLine(line, number, questions)) return KbcFailure{file, number, *fault};
    }
    Members m;
    if (auto failure = packMembers(questions, file, m)) return failure;
    const std::pair<const char*, std::string*> named[] = {
        {"answer", &m.answer}, {"index1", &m.index1}, {"index2", &m.index2},     {"index3", &m.index3},
        {"index4", &m.index4}, {"index5", &m.index5}, {"PRTQST", &m.printFlags}, {"cond", &m.cond},
    };
    // Moves the strings out of m through the table's pointers; m is not read again.
    for (const auto& [name, bytes] : named) members.push_back({prefix + name, std::move(*bytes), file});
    return std::nullopt;
}

}  // namespace torvaline::kbc
