// Answer references in question text: "$" and a store variable code (optionally "(" and a
// count number) replaced by the stored answer, money after "÷", words for answers still
// open ("you", "your partner", "this person", the NULCVT list), and "<B>" bold words.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The text with every reference replaced and "<PRODID>", language terms and bold mark-up
// applied; `text` is changed too. Answers quoted into a text bound for the browser are
// HTML-escaped as they go in.
std::string FormatAnswerForDisplay(Engine& engine, std::string& text);
// The words that stand for the open answer of `code`.
std::string DescribeStoreReference(Engine& engine, const std::string& openValue, const std::string& code);
// Loads the NULCVT list from the lists member unless it is loaded.
void LoadNulcvtList(Engine& engine);
// The text with its first reference replaced by the stored answer (without its two status
// characters).
std::string ResolveDollarName(Engine& engine, std::string& text);
// The count number of the question table entry before the current question: 0 outside
// 2 to 9999, or (withFirst) the first entry's for question 1.
int PreviousEntryCount(Engine& engine, bool withFirst);
// The answer that stands for the generic inheritance codes ("INH ", "INW ", "ANSIN28 " in
// `code`): the override cell of the question before the current one, "" when it is empty
// or open, or when the edition keeps the codes as written.
std::string InheritedAnswer(Engine& engine, const std::string& code, int count);
// Whether the text being prepared goes to a browser (HTML page or browser-hosted mode).
[[nodiscard]] bool TextBoundForBrowser(Engine& engine);

}  // namespace torvaline
