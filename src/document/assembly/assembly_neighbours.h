// What the document assembly asks of the subsystems that are not built yet: the layout
// engine, the document editing and numbering, the document view and the print run. Their
// values are held here and their operations answer from src/engine/stand_ins.cpp, each as
// plainly as it can, until its subsystem lands and takes it over.
#pragma once

#include <string>
#include <vector>

#include "document/editing/edit_state.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"

namespace torvaline {

class Engine;

struct AssemblyNeighbours {
    // Start-up, main window and view: what the product produces (1 a document in the text
    // view, 2 a form in page-image views, 3 a questionnaire), the view flags
    // and the document view's scroll bar.
    int ProductOutputKind = 1;
    bool DocumentViewOpen = false;
    bool EditToolsOpen = false;
    bool QuestionnaireViewActive = false;
    bool EditFacilityOn = false;
    bool PdfFormLoaded = false;
    bool ScrollSync = false;
    bool QuestionnaireChanged = false;
    int ImageIndex = 1;
    int ColumnParity = 0;
    int LineHeight = 1;
    int ScrollValue = 0;
    int ScrollMax = 0;
    // Printing and layout: a print run, its trace, the fill setting and the print-style flag.
    bool PrintingActive = false;
    bool PrintTestTrace = false;
    bool FillSetting = false;
    bool PrintStyle = false;
    // The calls made, in order, so callers can be checked until the subsystems land.
    std::vector<std::string> calls;
};

// Document layout.
void SelectWillTypeFont(Engine& engine);
void ApplyRemoveFormPage(Engine& engine);
void LayoutDocument(Engine& engine);
void JustifyPageLine(Engine& engine);

// Document editing: the edit tools palette shows the rebuilt document.
void RefreshEditedDocument(Engine& engine);


// The document view and page images.
void PositionDocumentParts(Engine& engine, int mode);
void HideUpdateRequired(Engine& engine);

}  // namespace torvaline
