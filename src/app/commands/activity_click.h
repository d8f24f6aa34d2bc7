// The client's documents of editions b6 and a4 appended to the Activity list.
#pragma once

namespace torvaline {

class Engine;

// A line of 30 "-", "No Documents Listed" when the first slot is empty, then each named
// document followed by a non-breaking space, which marks the entry as a document.
void FillActivityDocumentList(Engine& engine);

}  // namespace torvaline
