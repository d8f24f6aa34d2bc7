// The answers a browser page posts with its request, written into the answer store: the
// page check, a pass-back of outside selections, grid cells and the answers of the page's
// places 01 to 30. Each value is checked against its question and stored in the form the
// question's kind gives it, whatever form the browser sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;

// Stores the answers of `posted` (the text is changed on the way); CurrentQuestion is the
// same afterwards. Each answer that is refused (a place beyond the page, a letter that is
// not one of the question's items, a text longer than its field, a cell for a question that
// is no grid) leaves a line in `refused`; an answer the user typed too long for its field
// also leaves the sentence that tells the user so in `notices`.
void StorePostedAnswers(Engine& engine, std::string& posted, std::vector<std::string>* refused = nullptr,
                        std::vector<std::string>* notices = nullptr);

// The posted text with "%20" as a blank and "[PCT]" (the client's "%") as "%", in one pass.
std::string DecodePostedText(std::string_view text);

// The store value of a composed question from its posted value: the free-text or
// not-applicable letter of the question's items.
std::string ComposedAnswerValue(Engine& engine, const std::string& posted);

}  // namespace torvaline
