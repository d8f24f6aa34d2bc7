// The question table: the ordered questions the interview asks, as the last walk of the
// question script found them, served to the whole program through AccessQuestionTable.
//
// Entry k (1-based) of QuestionEntries is characters (k-1)*14+1 to k*14: the 3-character
// slot code of the answer's store cell, the 8-character question label, the 2-character
// count id (base-256) the question was asked under, and its status letter ("A"-"Z" an
// option answer, "*" a text answer, "?" no answer class yet). An empty entry is 14 NUL
// characters. QuestionExtras holds 16 characters per entry: the return label of a call
// label passed at that position, and the derived answer name of a generic follow-up.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// (mode, find) -> result. Modes 1, 2, 3, 7, 12 and 13 read a field of the entry at
// CurrentQuestion; 4 sets its status letter from the last committed option; 6, 10, 11,
// 16, 26 and 27 test whether a slot was asked; 8 and 9 map slots and positions; 14 clears
// the answer of a position; 15 tests for "UF17"; 95 to 98 save and restore the two texts;
// 0, 99, 100 and every other number rebuild ("OK" when the walk reached its end). A bad
// position gives "" (and the "Build Error" box in testing mode).
std::string AccessQuestionTable(Engine& engine, int mode, const std::string& find);

// The offset the store subtracts from the table's searches while paragraph conditions run.
int QuestionTableParagraphOffset(Engine& engine);
void SetQuestionTableParagraphOffset(Engine& engine, int offset);

// Direct reads of entry fields for the flow engine's own rooms: position k, "" beyond the
// table or below 1.
std::string EntryLabel(const std::string& entries, int k);
std::string EntrySlotCode(const std::string& entries, int k);
std::string EntryCountId(const std::string& entries, int k);
std::string EntryStatus(const std::string& entries, int k);
std::string ExtrasReturnLabel(const std::string& extras, int k);
std::string ExtrasDerivedName(const std::string& extras, int k);

// Fills both texts anew for QuestionCapacity entries (entries NUL, extras blank); the
// emptying also sets QuestionCount to 0.
void FillQuestionTable(Engine& engine);
void EmptyQuestionTable(Engine& engine);

// Whether a text is the table's form of "nothing": every character NUL.
[[nodiscard]] bool IsAllNul(std::string_view text);

}  // namespace torvaline
