// Opening the file chosen in the file explorer: the open buttons, the row's file, client
// reference and folder, and the scripts that follow.
#include "explorer/file_explorer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/session_reset.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "explorer/transfer_notice.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "session/users/logon.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose rows carry the product's mark.
constexpr CodeList productMarkEditions = "a2";

// Editions whose status cell marks forms rows.
constexpr CodeList formsRowEditions = "a1";

// Editions whose rows are hub rows.
constexpr CodeList hubRowEditions = "a3";

// Editions whose rows name a person and folder, which the explorer path follows.
constexpr CodeList tempFileFolderEditions = "a9";

// Editions whose opened file has no client reference of its own.
constexpr CodeList noReferenceEditions = "a5";

// Editions whose client reference is the name without blanks.
constexpr CodeList unspacedReferenceEditions = "e5";

// Editions that open with no client reference.
constexpr CodeList clearedReferenceEditions = "a6 a3 a9 c2 b2 a7";

// Editions whose client reference may hold blanks.
constexpr CodeList spacedReferenceEditions = "e5 d8 g6";

// Editions whose "fp" file opens as "Unnamed.fp1".
constexpr CodeList fpUnnamedEditions = "a4";
constexpr CodeList fpUnnamedProducts = "fp";

// Editions whose files are copied to the local folder before opening.
constexpr CodeList localCopyEditions = "a9 b3 a2 a3 a1 b5 a8 c4 b4 c5 b7 c9";

// Editions that never require Save As after the explorer.
constexpr CodeList noSaveAsAfterExplorerEditions = "a4";

// Editions whose file keeps its extension.
constexpr CodeList keptExtensionEditions = "a2 a1";

// Editions that run FILEGT after the explorer opens a file.
constexpr CodeList fileGetEditions = "g1 b1 d2 b6 a9 c2 b2 a7";

// Editions that run EXLOAD after the explorer opens a file.
constexpr CodeList explorerLoadEditions = "b3 b5 c9";
// Products that keep their own code for a file of another extension, which otherwise opens as "fp".
constexpr CodeList ownExtensionProducts = "cs pq";

}  // namespace

void FileExplorer::OpenButtonClick() {
    Engine& e = engine_;
    e.session().PendingAction.clear();
    e.sessions().PreviousFileName.clear();
    e.SetMousePointer(11);
    if (ExplorerMode == "HOST") {
        // The hub's host sends transfer notices for the selected files and stays open.
        SendTransferNotices();
        return;
    }
    OpenSelectedFile();
    e.SetMousePointer(1);
    CloseRequested = true;
}

// The product of a forms row or of a row's override, chosen through the main window's
// activity list: the first entry whose product row begins with the code and passes the test.
static bool chooseActivity(Engine& e, const std::string& code,
                           const std::function<bool(const std::string&, const std::string&)>& test) {
    ActivityList& list = e.activity();
    const ProductCatalogue& catalogue = e.catalogue();
    for (int i = 0; i < static_cast<int>(list.entries.size()); ++i) {
        const std::string& activity = list.entries[static_cast<std::size_t>(i)];
        for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
            const std::string& product = catalogue.ProductRows[static_cast<std::size_t>(row)];
            if (code.empty() || Left(product, static_cast<int>(code.size())) != code || !test(product, activity))
                continue;
            list.ListIndex = i;
            list.ActivityText = activity;
            e.session().ProductCode = code;
            return true;
        }
    }
    return false;
}

void FileExplorer::OpenSelectedFile() {
    Engine& e = engine_;
    Session& session = e.session();
    for (;;) {
        try {
            openSelectedRow();
            return;
        } catch (const std::exception& error) {
            e.SetMousePointer(1);
            const auto* fileError = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
            const std::string prompt =
                fileError ? "Path " + session.SourcePath + " not found" : std::string("Error: 5\r\n") + error.what();
            e.messages().ShowMessage("File Error", prompt + "\r\nTry again?", 4 + 32);
            if (e.messages().MessageResult != 6) {
                session.MarkCancelled();
                return;
            }
        }
    }
}

void FileExplorer::openSelectedRow() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    session.FirstQuestion = 0;
    OverrideProduct.clear();
    OverrideActivity.clear();
    e.SetMousePointer(11);
    std::string path, name, first, statusCell;
    for (int r = 0; r < Rows.count; ++r)
        if (Rows.selected[static_cast<std::size_t>(r)] == 1) {
            path = Rows.cells[5][static_cast<std::size_t>(r)];
            first = Rows.cells[0][static_cast<std::size_t>(r)];
            statusCell = Rows.cells[4][static_cast<std::size_t>(r)];
            name = Trim(first);
            break;
        }
    bool formsRow = false;
    std::string productPart, folder, rowReference;
    if (CodeIsOneOf(edition, productMarkEditions)) {
        const std::string mark = Trim(Right(first, 2));
        formsRow = mark == "L";
        struct Override {
            const char *mark, *product, *activity;
        };
        for (const Override& o : {Override{"C", "cq", "Modify Codicil"}, Override{"T", "tq", "Modify Trust Deed"},
                                  Override{"O", "dq", "Modify Ancillary Trust Documents"}})
            if (mark == o.mark) {
                OverrideProduct = o.product;
                OverrideActivity = o.activity;
            }
    } else if (CodeIsOneOf(edition, formsRowEditions)) {
        formsRow = Mid(statusCell, 2, 1) == "a";
    } else if (CodeIsOneOf(edition, hubRowEditions)) {
        const HubRow row = ReadHubRow(first);
        put("-CLNTREF", ">*" + row.reference);
        put("-SELDOCC", ">*" + row.documentCode);
        put("-SELDOCP", ">*" + row.person);
    } else if (CodeIsOneOf(edition, tempFileFolderEditions)) {
        const int blank = InStr(name, " ");
        rowReference = blank > 0 ? Left(name, blank - 1) : name;
        put("CLNTREF", ">*" + rowReference);
        productPart = Right(Trim(first), 2);
        if (Trim(path).size() >= 3) folder = Trim(path);
    }
    std::string reference = name;
    if (CodeIsOneOf(edition, noReferenceEditions)) {
        reference.clear();
        const RecordArray& records = e.database().records;
        for (int k = 0; k < 50; ++k) {
            const int c = FirstRecordColumn + k;
            if (c > records.actionData.lastColumn()) break;
            if (records.field(1, c) == name && records.field(3, c) == path) {
                reference = records.field(2, c);
                break;
            }
        }
    } else if (CodeIsOneOf(edition, unspacedReferenceEditions)) {
        reference = Replace(name, " ", "");
    }
    if (CodeIsOneOf(edition, clearedReferenceEditions)) reference.clear();
    if (!CodeIsOneOf(edition, spacedReferenceEditions) && InStr(reference, " ") > 0)
        reference = Left(reference, InStr(reference, " ") - 1);
    e.sessions().ClientReference = reference;
    if (CodeIsOneOf(edition, tempFileFolderEditions)) {
        if (!folder.empty() && Right(folder, 1) != "\\") folder += "\\";
        path = folder + rowReference + "." + productPart + "1";
    }
    const auto unnamedName = [&] {
        return "Unnamed." + session.ProductCode + std::to_string(e.sessions().CurrentPerson);
    };
    if (path.empty()) {
        path = unnamedName();
        session.CurrentFileName = path;
        e.commands().ShowFileNameInMenu(session.SourcePath + path);
    }
    path = Trim(path);
    if (CodeIsOneOf(edition, fpUnnamedEditions) && CodeIsOneOf(session.ProductCode, fpUnnamedProducts))
        path = "Unnamed.fp1";
    const int slash = InStrRev(path, "\\");
    if (slash > 0) {
        session.CurrentFileName = Mid(path, slash + 1);
        session.SourcePath = Left(path, slash);
        if (CodeIsOneOf(edition, tempFileFolderEditions)) session.ExplorerPath = session.SourcePath;
    }
    if (!CodeIsOneOf(edition, localCopyEditions)) {
        std::error_code ec;
        const std::filesystem::path folderPath = e.paths().toHost(session.SourcePath);
        const std::filesystem::path file = e.paths().toHost(session.SourcePath + session.CurrentFileName);
        bool failed = false;
        if (!std::filesystem::is_directory(folderPath, ec)) {
            e.messages().ShowMessage("Load Error",
                                     "Device/Path not found: " + session.SourcePath +
                                         "\r\nFilename: " + session.CurrentFileName + "\r\n\r\nBinary file NOT loaded",
                                     48);
            failed = true;
        } else if (!std::filesystem::is_regular_file(file, ec) && Left(session.CurrentFileName, 7) != "Unnamed") {
            e.messages().ShowMessage("Load Error", "Binary File not found: " + path + "\r\nBinary file NOT loaded", 48);
            failed = true;
        }
        if (failed) {
            ProductCatalogue& catalogue = e.catalogue();
            (void)e.company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix());
            session.CurrentFileName = unnamedName();
        }
    }
    bool& suppress = e.commands().SuppressUiEvents;
    const bool keptSuppress = suppress;
    suppress = true;
    const std::string last = Right(session.CurrentFileName, 1);
    if (last == "1" || last == "2") {
        e.sessions().CurrentPerson = last == "1" ? 1 : 2;
        e.commands().SetCommandChecked("person1", last == "1" ? 1 : 0);
        e.commands().SetCommandChecked("person2", last == "2" ? 1 : 0);
    }
    if (CodeIsOneOf(edition, noSaveAsAfterExplorerEditions)) {
        e.scripts().Settings.SaveAsRequired = 0;
    } else {
        if (!CodeIsOneOf(edition, keptExtensionEditions)) {
            const std::string extension = Right(session.CurrentFileName, 3);
            if (extension.size() == 3 &&
                Mid(session.CurrentFileName, static_cast<int>(session.CurrentFileName.size()) - 3, 1) == ".")
                session.ProductCode = LCase(Left(extension, 2));
        } else if (!CodeIsOneOf(session.ProductCode, ownExtensionProducts)) {
            session.ProductCode = "fp";
            bool found = false;
            const auto entryHolds = [](const std::string& product, const std::string& activity) {
                return InStr(product, activity) > 0;
            };
            if (formsRow)
                found = chooseActivity(e, OverrideProduct.empty() ? session.ProductCode : OverrideProduct, entryHolds);
            if (!found && !OverrideProduct.empty())
                found = chooseActivity(e, OverrideProduct, [&](const std::string&, const std::string& activity) {
                    return InStr(activity, OverrideActivity) > 0;
                });
            if (!found) (void)chooseActivity(e, GetDefaultProductCode(session), entryHolds);
        }
        e.scripts().Settings.SaveAsRequired = 0;
        if (IsWillProduct(session)) e.productSettings().LastWillProduct = session.ProductCode;
        e.kbTables().InitProductTables();
        ResetQuestionnaireSession(e);
    }
    suppress = keptSuppress;
    if (CodeIsOneOf(edition, fileGetEditions)) e.scripts().RunScript("FILEGT", "NO MESSAGE");
    if (CodeIsOneOf(edition, explorerLoadEditions)) e.scripts().RunScript("EXLOAD", "NO MESSAGE");
    if (CodeIsOneOf(edition, tempFileFolderEditions)) e.scripts().RunScript("S_EL", "NO MESSAGE");
    e.SetMousePointer(1);
}

void ShowExplorerWindow(Engine& engine) { engine.explorer().Show(); }

void OpenArchiveActivity(Engine& engine) {
    engine.commands().SetCurrentFileCaption(" Archiving");
    engine.SetMousePointer(1);
    Session& session = engine.session();
    const std::string kept = session.StatusString;
    session.PendingAction = "Archive";
    engine.explorer().Show();
    session.StatusString = kept;
    engine.explorer().State.SearchPagingOn = false;
}

}  // namespace torvaline
