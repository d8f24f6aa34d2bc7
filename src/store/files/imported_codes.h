// Interview files first made with another maker's will-drafting product (editions c3, b8
// and c6 accept them): right after such a file is loaded, the cells of the other product's
// variable codes get this system's codes, a few letter answers are rewritten on the way,
// and the user is warned once.
#pragma once

namespace torvaline {

class Engine;

void ConvertImportedAnswerCodes(Engine& engine);

}  // namespace torvaline
