// The question record: finding the record of a question number (defined questions above
// 9999 through their "QD" labels), reading it into the current question definition, and
// the language and style sections of question and item texts.
//
// A record (member "answer"): text length L (3-byte code), the text, the item count (3-byte
// code), then per item its length m (3-byte code), the letter, m - 9 characters of text and
// an 8-character store name; the next item starts m + 3 characters after this one.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class Engine;
struct QuestionDefinition;

// The label of defined question `question` (above 9999): "QD", the last two digits of
// question - 10000 and four blanks.
std::string DefinedQuestionLabel(int question);

// The section of `text` for questionnaire language `language` and style `style` (1
// "Interview", 2 "Back Office"): markers "Q" 2n-1, "Q" 2n and "Q" 2n+1 each followed by one
// separating character. Item texts end an unsectioned part at the first of "Q2" to "Q5".
std::string SelectTextSection(const std::string& text, int language, int style, bool itemText);

// The questionnaire language of question texts: the Language menu's choice, 1 in edition a2.
int QuestionTextLanguage(const Engine& engine);

// Reads the record of `question` (CurrentQuestion already set to it) into the definition:
// the text (cut before "OVL" and to its section), the items (at most 20, each adapted and
// cut before "OVL"). False, with an empty definition, when the question has no record or
// the record cannot be read whole (a member cut short, an offset past its end, a label the
// locations do not know, an item running past the record).
[[nodiscard]] bool ReadQuestionRecord(Engine& engine, int question);

// The bytes of record `recordNumber` of the member "answer", with the first byte of the next
// record; empty for a question without a record, nothing when the index or the member
// cannot give them whole.
[[nodiscard]] std::optional<std::string> ReadQuestionRecordBytes(Engine& engine, int recordNumber);

// The question text of the question at location `label` (blank-padded to 8), as its record
// holds it; "" with the definition's item count 0 when the question has no record or the
// record cannot be read.
std::string ReadQuestionTextAt(Engine& engine, const std::string& label);

// Browser-hosted mode: items whose text holds "*" move ahead of the other items before
// them, the fields keeping their own order.
void ReorderHostedItems(QuestionDefinition& definition);

}  // namespace torvaline
