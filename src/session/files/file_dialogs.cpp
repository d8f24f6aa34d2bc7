// The questionnaire file filter made from the product table, and the Open and Save As dialogs
// asked through the Ui, their chosen path split.
#include "session/files/file_dialogs.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "session/files/questionnaire_save.h"
#include "session/files/recent_files.h"
#include "session/files/session_state.h"
#include "session/users/client_references.h"

namespace torvaline {

namespace {

// Editions that name an unnamed questionnaire after a generated client reference.
constexpr CodeList clientReferenceFileNameEditions = "d6";

constexpr int openDialogFlags = 4100;  // the file must exist; no read-only box
constexpr int saveDialogFlags = 2054;  // ask before replacing; no read-only box; the path must exist

// Tests the first seven characters in whatever case, so "Unnamed.wq1" counts as not yet named, and
// so does "unnamed2.wq1".
bool isUnnamed(const std::string& name) { return LCase(Left(name, 7)) == "unnamed"; }

FileDialogRequest requestFor(Engine& engine, bool save) {
    // A CurrentPerson other than 2 counts as 1, so the extension digit is 1 or 2. Only a save uses
    // it: the Open filter is built for client 1 even while client 2 is current.
    const int person = engine.sessions().CurrentPerson == 2 ? 2 : 1;
    const QuestionnaireFileFilter filter = MakeQuestionnaireFileFilter(engine, save ? person : 1);
    FileDialogRequest request;
    request.save = save;
    request.title = save ? "Save As" : "Open";
    request.initialFolder = engine.paths().toHost(engine.session().SourcePath).string();
    request.filter = filter.filter;
    request.filterIndex = filter.index;
    request.flags = save ? saveDialogFlags : openDialogFlags;
    return request;
}

}  // namespace

// Turns the catalogue rows into "text |*.code+digit|" pairs. A row holds its two-letter code first
// and its text from the fourth character up to a bracket, if there is one. With person 1, "wq
// Will(x)" has its bracket at 8, so four characters are taken and the entry is "Will |*.wq1|".
QuestionnaireFileFilter MakeQuestionnaireFileFilter(Engine& engine, int person) {
    QuestionnaireFileFilter out;
    int listed = 0;
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        const std::string& entry = engine.catalogue().ProductRows[static_cast<std::size_t>(row)];
        if (entry.empty()) continue;
        const int bracket = InStr(entry, "(", 4);
        const std::string text = bracket > 0 ? Mid(entry, 4, bracket - 4) : Mid(entry, 4);
        const std::string code = Left(entry, 2);
        out.filter += text + " |*." + code + std::to_string(person) + "|";
        // Empty rows are skipped without being counted, so the index is a position in the filter
        // and not a row number. With row 1 empty and the current product in row 2, the index is 1.
        // If two rows share the code, the later one wins.
        ++listed;
        if (code == engine.session().ProductCode) out.index = listed;
    }
    return out;
}

void SplitChosenPath(const std::string& path, std::string& folder, std::string& name) {
    // The separator stays on the folder, so callers can join the two parts without adding one:
    // "C:\Wills\smith.wq1" gives "C:\Wills\" and "smith.wq1".
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, cut + 1);
    name = path.substr(cut + 1);
}

// Records the choice in the session and reads nothing itself. A cancelled dialog returns before
// SourcePath and CurrentFileName are touched.
void ShowOpenFileDialog(Engine& engine) {
    Session& session = engine.session();
    const auto chosen = engine.ui().fileDialog(requestFor(engine, false));
    if (!chosen) {
        session.MarkCancelled();
        return;
    }
    std::string folder, name;
    SplitChosenPath(*chosen, folder, name);
    session.SourcePath = folder;
    session.PendingAction = name;
    session.CurrentFileName = name;
    engine.commands().SetCurrentFileCaption(" ");
    AddRecentFile(engine, folder + name);
}

void ShowSaveAsDialog(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    // Taken before the dialog overwrites CurrentFileName, so that a save answering "NO SAVE" can
    // put it back.
    const std::string previousName = session.CurrentFileName;
    bool wasUnnamed = false;
    // A file that already has a name, with no "SaveAs" pending, skips the dialog and is saved
    // straight away under that name.
    if (sessions.SaveAsPending == "SaveAs" || isUnnamed(session.CurrentFileName)) {
        FileDialogRequest request = requestFor(engine, true);
        if (isUnnamed(session.CurrentFileName) && CodeIsOneOf(session.CompanyCode, clientReferenceFileNameEditions))
            request.fileName = SafeFileNamePart(GenerateClientReference(engine));
        const auto chosen = engine.ui().fileDialog(request);
        if (!chosen) {
            session.MarkCancelled();
            return;
        }
        std::string folder, name;
        SplitChosenPath(*chosen, folder, name);
        // Has to be read before CurrentFileName is replaced below, since the chosen name would no
        // longer show that the file was unnamed.
        wasUnnamed = isUnnamed(session.CurrentFileName);
        session.SourcePath = folder;
        session.PendingAction = name;
        session.CurrentFileName = name;
        engine.commands().ShowFileNameInMenu(folder + name);
    }
    SaveQuestionnaire(engine);
    // SaveQuestionnaire reports through PendingAction. A failure is "ERROR", one separator and a
    // number from the seventh character, so "ERROR 70" gives 70.
    if (Left(session.PendingAction, 5) == "ERROR" &&
        ShowFileError(engine, static_cast<int>(Val(Mid(session.PendingAction, 7)))) == 2)
        return;
    if (session.PendingAction == "NO SAVE") {
        // Nothing was written: a file never saved keeps its never-saved name.
        if (wasUnnamed) {
            session.CurrentFileName = previousName;
            engine.commands().ShowFileNameInMenu(session.SourcePath + previousName);
        }
        sessions.SaveAsPending.clear();
        return;
    }
    // A "Cancel" from the save leaves the recent files and the save command as they were, but the
    // pending "SaveAs" is still cleared below.
    if (session.PendingAction != "Cancel") {
        AddRecentFile(engine, session.SourcePath + session.CurrentFileName);
        SetSaveEnabled(engine, false);
    }
    sessions.SaveAsPending.clear();
}

}  // namespace torvaline
