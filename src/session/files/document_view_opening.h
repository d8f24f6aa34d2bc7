// The document view: opening it (which of the product's documents, the check for newer
// knowledge-base wording, the commands that follow, the arrangement, the document built and
// shown through the loader), closing it (the commands given back, the scroll position
// kept), the form-page menu and the entry into document editing. The view's window only
// shows the laid-out document.
#pragma once

#include <filesystem>
#include <optional>

namespace torvaline {

class Engine;

void OpenDocumentView(Engine& engine);
// Does nothing visible when the view is not open.
void CloseDocumentView(Engine& engine);

// The "Form Page &1" menu: one item per page of the form shown, the current page ticked.
void UpdateFormPageMenu(Engine& engine);
// Loads (shows) item n of the form-page menu and enables it.
void LoadFormPageMenuItem(Engine& engine, int n);

// The Edit Document command: closes the editing tools when open (and rebuilds the
// document), else checks the edition's rules and access levels and opens them.
void StartDocumentEditing(Engine& engine);

// The minute a file was last changed, counted as (((year x 12 + month) x 31 + day) x 24 +
// hour) x 60 + minute, times 60; nothing when the file cannot be read.
[[nodiscard]] std::optional<long long> ModifiedMinuteStamp(const std::filesystem::path& file);

}  // namespace torvaline
