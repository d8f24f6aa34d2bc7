// What the interview file, the web session file and the routines around them ask of the
// subsystems that are not built yet. Their values are held in InterviewNeighbours and their
// operations answer from src/engine/stand_ins.cpp, each as plainly as it can, until its
// subsystem lands and takes it over. Values read from a file and not yet understood here
// (the document edits, the notes, the help topics) are kept exactly as read and written
// back unchanged, so a save never loses them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/flow/question_list.h"  // the questions to ask

namespace torvaline {

class Engine;

struct InterviewNeighbours {
    // Questionnaire flow.
    bool WholeQuestionnairePass = false;  // the purge walks the whole questionnaire
    // Script interpreter.
    bool ScriptAbort = false;
    bool QuestionnaireLocked = false;
    bool DocumentLocked = false;
    // Document layout and editing.
    int PageTop = 0;
    // Questionnaire page: the notes packed into one text, as last read.
    std::string PackedNotes;
    // Questionnaire sessions, files and users.
    bool FileSaveActive = false;  // the File Save command is saving
    std::string LogonStatusCode;
    std::string LogonStatusText;
    std::string PreviousFileName;
    // Start-up and main window.
    int TempFileMode = 0;
    std::string StartDirectory;   // the program's folder, without a closing backslash
    // Document status: a status waiting to replace the file's (Session::StatusString).
    std::string PendingStatusText;
    // System options: the SQL trace boxes of edition a1.
    bool SqlTraceOn = false;

    // The stand-ins called, in order, with their arguments: callers can be checked until
    // the subsystems land.
    std::vector<std::string> calls;
};

// Document editing: the edits section at the end of the interview file. The writer gives
// the section's bytes; the reader gives the bytes of the section that begins at `position`
// of `file` and leaves `position` just after it, or nothing, with `position` unchanged, when
// the section's lengths run past the end of the file; the document table is filled from it
// by ApplyEditsSection once the whole file is found sound (document/editing/edits_section.h).
std::string WriteEditsSection(Engine& engine);
std::optional<std::string> ReadEditsSection(Engine& engine, std::string_view file, std::size_t& position);
// Document assembly: columns 0 to 9 of a row of the document table.
std::array<std::string, 10> DocumentRowColumns(Engine& engine, int row);

// Questionnaire page: the notes packed into one text, and unpacked after a load.
std::string PackNotes(Engine& engine);
void UnpackNotes(Engine& engine, const std::string& packed);

// Start-up and main window.
void ForceMainWindowRelayout(Engine& engine);

// The other owners of what a load and a save refresh (the questions to ask are rebuilt
// through questionnaire/flow/question_list.h).
void SetClientGuides(Engine& engine);
void UploadBackOfficeFile(Engine& engine);
void DownloadBackOfficeFile(Engine& engine, const std::string& fileName);
// Whether the purge keeps the script temporaries (codes beginning "TMPST").
bool KeepsTemporariesOnPurge(Engine& engine);


}  // namespace torvaline
