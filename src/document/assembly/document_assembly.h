// The document assembly of one engine: the precedent index, the paragraph list, the
// document and build tables and the build's shared values.
#pragma once

#include <memory>
#include <string>

#include "document/assembly/document_table.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/assembly/paragraphs/report_codes.h"
#include "document/assembly/precedent_index.h"
#include "document/assembly/wording/phrase_translation.h"

namespace torvaline {

class Engine;

class DocumentAssembly {
public:
    explicit DocumentAssembly(Engine& engine) : index_(engine), paragraphs_(engine) {}

    PrecedentIndex& index() { return index_; }
    ParagraphList& paragraphs() { return paragraphs_; }
    DocumentTables& tables() { return tables_; }
    PhraseTranslation& translation() { return translation_; }
    Calculations& calculations() { return calculations_; }
    ReportCodes& reportCodes() { return reportCodes_; }

    // A build is running (the store's "*" and "#" names read the current paragraph's groups).
    bool Building = false;
    // Paragraph numbers: the indent of an indented number and the text being laid out.
    int NumberIndent = 0;
    std::string TranslatedText;
    // The build's review summary, and the script's CREATE DOCUMENT keep flag.
    std::string ReviewSummary;
    bool ScriptKeepsEdits = false;
    // What the last build had to report besides its messages (a cut document, a failed merge).
    std::string BuildProblem;
    // Set by the language switches of the paragraph texts for the rest of a build: the
    // document translation off, the document language forced to 2 or 1 (0 none).
    bool DocumentTranslationOff = false;
    int ForcedDocumentLanguage = 0;
    // The clause-number text a substitution line gives for the layout's CLAUSENO.
    std::string ClauseNumberText;

private:
    PrecedentIndex index_;
    ParagraphList paragraphs_;
    DocumentTables tables_;
    PhraseTranslation translation_;
    Calculations calculations_;
    ReportCodes reportCodes_;
};

}  // namespace torvaline
