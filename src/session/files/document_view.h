// The document view: opening it (the commands that follow, the arrangement, the document
// built and shown through the loader) and closing it (the commands given back, the scroll
// position kept). The view's window only shows the laid-out document.
#pragma once

namespace torvaline {

class Engine;

void OpenDocumentView(Engine& engine);
// Does nothing visible when the view is not open.
void CloseDocumentView(Engine& engine);

}  // namespace torvaline
