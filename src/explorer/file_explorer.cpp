#include "explorer/file_explorer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/commands/main_commands.h"
#include "app/session_reset.h"
#include "database/database_access.h"
#include "database/pages/result_pages.h"
#include "engine/engine.h"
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

// Editions whose third search box starts with the user's branch.
constexpr CodeList branchSearchEditions = "a3";
// Editions whose explorer pages hold 50 rows.
constexpr CodeList shortPageEditions = "b1 a5";
// Editions that choose between the hub and local files, as the temp-file mode allows.
constexpr CodeList hubSourceEditions = "a9";
// Editions without the browse button.
constexpr CodeList noBrowseEditions = "b9 c8";
// Editions without the server, local and disk choices.
constexpr CodeList noSourceChoiceEditions = "b2 a7";
// Editions whose explorer is always laid out for a laptop.
constexpr CodeList laptopExplorerEditions = "a9";
// Editions whose explorer is laid out for a laptop launched online, with products of their own.
constexpr CodeList onlineLaptopEditions = "b2";
// Editions whose open and tracker lists are never paged.
constexpr CodeList noPagingEditions = "a5";
// Editions besides the second group with the Delete button.
constexpr CodeList deleteButtonEditions = "d4 c7 e2 d1 d3 c1 b9 c8 c3 b8 c6";
// Editions without the Move button.
constexpr CodeList noMoveEditions = "f1";
// Editions whose tracker searches by no status.
constexpr CodeList noTrackerStatusEditions = "a8";
// Editions that always search by status.
constexpr CodeList statusSearchEditions = "a9";
// Editions whose status list has no "All".
constexpr CodeList noAllStatusEditions = "a2 a1 a3";
// Editions whose status list has "All" only for the will product.
constexpr CodeList willOnlyAllStatusEditions = "c9";
// Editions whose tracker has fixed actions.
constexpr CodeList fixedTrackerActionEditions = "a3";
// Editions whose level 6 tracker may advance drafting.
constexpr CodeList advanceDraftingEditions = "a9";
// Editions whose referral ids are 15 characters long.
constexpr CodeList longReferIdEditions = "a8 a1";
// Editions whose level 6 users refer by branch.
constexpr CodeList levelSixBranchEditions = "a2";
// Editions whose F10 and F11 give the user id and branch.
constexpr CodeList ownUserBranchEditions = "a8";
// Editions whose F10 gives the user id in the third box.
constexpr CodeList ownUserIdEditions = "a1";
// Editions whose second client id is shown in brackets.
constexpr CodeList bracketedIdEditions = "b3 b5 a8 c4 b4 c5 b7 c9 a2 a1 a3 b6 a4";
// Editions whose names keep their case.
constexpr CodeList keptCaseEditions = "a8 d2 b1 a2 a1 a6 a3 a5";
// Editions besides the second group whose file paths are built from the row.
constexpr CodeList builtPathEditions = "e2 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6 f2 f3 d8 c9 f6 f1";
// Editions that keep a row with a value but no second field.
constexpr CodeList valueRowEditions = "f5";
// Editions that keep every row.
constexpr CodeList everyRowEditions = "a9";
// Editions whose first client id is shown in brackets.
constexpr CodeList bracketedClientIdEditions = "a1";
// Editions whose cells join their values.
constexpr CodeList joinedCellEditions = "a3 a9";
// Editions whose masked column is always drawn masked.
constexpr CodeList alwaysMaskedEditions = "g1";
// Editions whose masked column is drawn plain.
constexpr CodeList plainColumnEditions = "e4 a8";
// Editions whose tracker rows are tagged, not chosen one at a time.
constexpr CodeList taggedTrackerEditions = "a3";
// Editions whose explorer menu is off once the rows are read.
constexpr CodeList noMenuEditions = "b3 b5 a8 c4 b4 c5 b7 c9 b1 a2 a1 b6 a4";
// Editions whose server browse button follows Open.
constexpr CodeList serverBrowseEditions = "b2 a7";
// Editions whose explorer keeps no menu and no previous file.
constexpr CodeList userModeMenuEditions = "d2 b1 a2 a1 b6 a4";
// Editions whose lists sort by the first column.
constexpr CodeList firstColumnSortEditions = "a4 a1";
// Editions whose column widths stay as laid out.
constexpr CodeList fixedColumnEditions = "e5";
// Editions whose search boxes take masked keys.
constexpr CodeList maskedSearchEditions = "a6 a3 a9 c2 b2 a7 b1 d2 a2 a1 b6 a4 a5";
// Editions whose backspace never blanks a masked character.
constexpr CodeList noBlankBackspaceEditions = "a1";
// Editions whose searches take digits and colons.
constexpr CodeList timeSearchEditions = "a3";
// Editions whose searches take "%".
constexpr CodeList wildcardSearchEditions = "a2";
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
// Editions whose files are copied to the local folder before opening.
constexpr CodeList localCopyEditions = "a9 b3 a2 a3 a1 b5 a8 c4 b4 c5 b7 c9";
// Editions that never require Save As after the explorer.
constexpr CodeList noSaveAsEditions = "a4";
// Editions whose file keeps its extension.
constexpr CodeList keptExtensionEditions = "a2 a1";
// Editions that run FILEGT after the explorer opens a file.
constexpr CodeList fileGetEditions = "g1 b1 d2 b6 a9 c2 b2 a7";
// Editions that run EXLOAD after the explorer opens a file.
constexpr CodeList explorerLoadEditions = "b3 b5 c9";

constexpr Colour Grey = Rgb(128, 128, 128);
constexpr int HeadingLeft = 360;
constexpr int HeadingTop = 720;
constexpr int HeadingHeight = 255;
constexpr int ScrollBarWidth = 255;
constexpr const char* dateFormat = " dd/mm/yy";

// A number as a signed number text: a leading space before a positive one.
std::string signedText(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Whether the knowledge base's script section holds a script of that name.
bool scriptSectionHolds(Engine& engine, const std::string& id) {
    KbFile& kb = engine.kbFile();
    const auto lines = kb.ReadKbMemberLines(kb.MakeKbFileName("Action", "s"));
    if (!lines) return false;
    for (std::size_t i = 0; i < lines->size(); i += 2)
        if (RTrim(Left((*lines)[i], 6)) == id) return true;
    return false;
}

bool isDateFormat(const std::string& format) { return LCase(Left(format, 9)) == dateFormat; }

// The sort key of a date cell (a space, then d/m/yy or d/m/yyyy and a time): the year first.
std::string dateKey(const std::string& d) {
    if (Mid(d, 10, 1) == " ") return Mid(d, 8, 2) + Mid(d, 4, 4) + Mid(d, 2, 2) + " " + Mid(d, 11);
    return Mid(d, 8, 4) + Mid(d, 4, 4) + Mid(d, 2, 2) + " " + Mid(d, 13);
}

}  // namespace

FileExplorer::FileExplorer(Engine& engine) : engine_(engine) {}
FileExplorer::~FileExplorer() = default;

ExplorerControl& FileExplorer::control(const std::string& name) { return controls_[name]; }

RecordingCanvas& FileExplorer::recordedSurface(int index) {
    auto& slot = surfaces_[static_cast<std::size_t>(std::clamp(index, 0, 4))];
    if (!slot) {
        slot = std::make_unique<RecordingCanvas>(engine_.fonts(),
                                                 CanvasDevice{"flist" + std::to_string(index), 4000, 29250, 15, 15});
        (void)slot->SetFontName(FontName);
        slot->SetFontSize(FontSize);
    }
    return *slot;
}

Canvas& FileExplorer::surface(int index) { return recordedSurface(index); }

double FileExplorer::textWidth(const std::string& text) {
    if (!measure_) {
        measure_ = std::make_unique<RecordingCanvas>(engine_.fonts(), CanvasDevice{"Explorer", 12000, 9000, 15, 15});
        (void)measure_->SetFontName(FontName);
        measure_->SetFontSize(FontSize);
    }
    return measure_->TextWidth(text);
}

int FileExplorer::selectedCount() const {
    return static_cast<int>(std::count(Rows.selected.begin(), Rows.selected.end(), 1));
}

// ---- Set-up and lifecycle --------------------------------------------------------------

void FileExplorer::Show() {
    Shown = true;
    Load();
    CloseRequested = false;
    engine_.ui().showModalWindow("Explorer", *this);
    Unload();
    Shown = false;
}

// Column n's INI value: caption|fields|sample|searchable|maximum length.
void FileExplorer::setUpColumn(int n, const std::string& value) {
    ExplorerColumn& column = Columns[static_cast<std::size_t>(n)];
    column = ExplorerColumn{};
    if (value.empty()) return;
    std::vector<std::string> parts = splitBars(value);
    if (parts.size() < 3) {
        // A malformed value names its key; the column is left out and the set-up goes on.
        const std::string key = "Column" + std::to_string(n) + LCase(engine_.catalogue().GetProductKeyPrefix());
        SetupErrors.push_back(key);
        engine_.messages().ShowMessage("File Explorer", "The setting " + key + " of [File Explorer] is not valid", 48);
        return;
    }
    ExplorerControl* box = n <= 5 ? &control("search" + std::to_string(n - 1)) : nullptr;
    if (parts.size() >= 4) {
        column.searchable = parts[3];
        column.format = parts[2] + " ";
        if (box && parts.size() >= 5) {
            box->maxLength = static_cast<int>(Val(parts[4]));
            box->mask = std::string(static_cast<std::size_t>(std::max(box->maxLength, 0)),
                                    Left(parts[2], 1).empty() ? ' ' : parts[2][0]);
        } else if (box) {
            box->maxLength = static_cast<int>(parts[2].size());
            box->mask = parts[2];
        }
    } else {
        column.format = parts[2] + " ";
    }
    const int sampleWidth = static_cast<int>(textWidth(column.format)) / 15 * 15;
    std::string fields = parts[1];
    for (int dollar = InStr(fields, "$"); dollar > 0; dollar = InStr(fields, "$")) {
        int end = InStr(fields, " ", dollar);
        if (end == 0) end = static_cast<int>(fields.size()) + 1;
        const std::string code = Mid(fields, dollar + 1, end - dollar - 1);
        if (!box) {
            SetupErrors.push_back("Column6 $" + code);
            break;
        }
        std::string found = engine_.store().Look(code, "ANY");
        if (Left(found, 1) == ">") found = Mid(found, 3);
        box->text = found;
        fields = Trim(Left(fields, dollar - 1) + Mid(fields, end));
    }
    column.fields = fields;
    if (n > 5) return;
    column.caption = parts[0] + " ";
    ExplorerControl& heading = control("Heading" + std::to_string(n - 1));
    heading.caption = column.caption;
    const int captionWidth = static_cast<int>(textWidth(column.caption)) / 15 * 15;
    heading.width = std::max(captionWidth, sampleWidth);
}

void FileExplorer::Load() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const int limit = std::max(e.database().action.DbRowLimit, CanvasRows);
    for (auto& cells : Rows.cells) cells.assign(static_cast<std::size_t>(limit + 1), std::string{});
    Rows.selected.assign(static_cast<std::size_t>(limit + 1), 0);
    Rows.count = 0;
    SelectedFileName.clear();
    SetupErrors.clear();
    controls_.clear();
    for (auto& canvas : surfaces_) canvas.reset();
    if (InStr(LCase(session.LaunchLine), "citrixhost") > 0) {
        // Single sign-on: the operating system's logon user; the access levels still apply.
        e.scripts().RunScript("ODBC", "NO MESSAGE");
        session.UserId = GetWindowsLogonUser(e);
        e.scripts().RunScript("USROK", "NO MESSAGE");
        session.ProductCode = "cm";
        e.database().DB_Disconnect(1);
    }
    if (CodeIsOneOf(edition, branchSearchEditions)) control("search3").text = Mid(e.store().Look("USERBRAN"), 3);
    // The filing layout is an installation's choice, off unless [File Explorer] asks for it.
    FilingMode = e.company().ReadProductIni("File Explorer", "Filing Mode") == "Yes";
    DefaultDevice = e.company().ReadProductIni("Default Paths", "Default Device");
    if (DefaultDevice.empty()) DefaultDevice = "Default";
    PageSize = CodeIsOneOf(edition, shortPageEditions) || e.database().action.DbRowLimit == 50 ? 50 : 150;
    control("Next50").caption = "Next" + signedText(PageSize);
    control("Last50").caption = "Last" + signedText(PageSize);
    control("Next50").visible = control("Last50").visible = false;
    control("Next50").enabled = false;
    // Drive A, the removable folder, is the mount point the settings name.
    if (const std::string removable = e.company().ReadProductIni("Default Paths", "Removable Folder");
        !removable.empty())
        e.paths().setDriveFolder('A', e.paths().toHost(removable));
    // The development computer's hub view on the local file is an explicit setting, off by default.
    DevelopmentHubOnLocalFile = e.company().ReadProductIni("File Explorer", "Hub View On Local File") == "Yes";
    LastSourceButton.clear();
    LastDestinationButton.clear();
    ExplorerMode = session.PendingAction;
    SetUpExplorerStatusMenu();
    // The tracker borrows the status string for its rows; the open file's comes back at the close.
    KeptStatus = session.StatusString;
    control("Explorer").caption = ExplorerMode == "HOST" ? "File Transfer Explorer" : "File Explorer";
    ScrollMax = std::max(e.database().records.ListRowCount - VisibleRows, 0);
    ScrollValue = 0;
    ScrollEnabled = ScrollMax > 0;

    const std::string tag = LCase(e.catalogue().GetProductKeyPrefix());
    int right = HeadingLeft - 15;
    for (int n = 1; n <= 6; ++n) {
        setUpColumn(n, e.company().ReadProductIni("File Explorer", "Column" + std::to_string(n) + tag));
        if (n > 5) continue;
        ExplorerControl& heading = control("Heading" + std::to_string(n - 1));
        heading.left = right + 15;
        heading.top = HeadingTop;
        heading.height = HeadingHeight;
        right = heading.left + heading.width;
    }
    int lastVisible = 4;
    bool hiding = false;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        ExplorerControl& heading = control("Heading" + n);
        ExplorerControl& box = control("search" + n);
        if (!hiding && Trim(heading.caption).empty()) {
            hiding = true;
            lastVisible = i - 1;
        }
        heading.visible = box.visible = control("Detail" + n).visible = control("flist" + n).visible = !hiding;
        if (hiding) box.top = -500;
        ExplorerControl& list = control("flist" + n);
        list.left = heading.left - HeadingLeft;
        list.top = 0;
        list.width = heading.width + 1000;
        list.height = CanvasRows * RowHeight;
        box.left = control("Detail" + n).left = heading.left;
        box.width = control("Detail" + n).width = heading.width;
        box.enabled = Columns[static_cast<std::size_t>(i + 1)].searchable == "Y";
        box.tag = Columns[static_cast<std::size_t>(i + 1)].format;
    }
    control("flistlab").visible = false;
    ExplorerControl& viewport = control("Picture1");
    viewport.left = HeadingLeft;
    viewport.width = lastVisible >= 0 ? control("Heading" + std::to_string(lastVisible)).left +
                                            control("Heading" + std::to_string(lastVisible)).width - HeadingLeft
                                      : 0;
    viewport.height = VisibleRows * RowHeight;
    layoutByMode();
    if (ExplorerMode == "HOST") {
        e.scripts().RunScript("ODBC", "NO MESSAGE");
        LocalButtonClick(true);
        e.database().DB_Disconnect(1);
    }
    if (CodeIsOneOf(edition, hubSourceEditions)) {
        const bool hubView = control("HubButton").pressed && control("HubButton").enabled;
        control("Explorer").height = hubView ? 8045 : 5700;
    }
    State.SearchPagingOn = true;
    e.database().action.SearchPagingOn = true;
}

// The layout of the mode's rows, buttons and lists; positions follow the window's design.
void FileExplorer::layoutByMode() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const bool openOrTracker = ExplorerMode == "Open" || ExplorerMode == "Tracker";
    ExplorerControl& viewport = control("Picture1");
    const int r = viewport.left + viewport.width + ScrollBarWidth;
    // The source row by edition, then the rows of the mode.
    ExplorerControl& browse = control("SBrowseButton");
    browse.caption = "Browse";
    browse.width = 1095;
    browse.top = 240;
    browse.height = 315;
    if (CodeIsOneOf(edition, noBrowseEditions)) browse.visible = false;
    if (CodeIsOneOf(edition, noSourceChoiceEditions))
        for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
    ExplorerControl& sourceBox = control("SourcePath");
    sourceBox.left = 960;
    sourceBox.top = 240;
    sourceBox.height = 315;
    ExplorerControl& local = control("LocalButton");
    ExplorerControl& hub = control("HubButton");
    ExplorerControl& removeHub = control("RemoveHub");
    local.visible = hub.visible = removeHub.visible = false;
    int headingTop = sourceBox.top + sourceBox.height + 100;
    const bool laptop =
        CodeIsOneOf(edition, laptopExplorerEditions) ||
        (CodeIsOneOf(edition, onlineLaptopEditions) && InStr(LCase(session.LaunchLine), "laptop,online") > 0);
    if (laptop) {
        sourceBox.visible = control("Label2").visible = browse.visible = false;
        layoutRibbons();
        local.caption = "Files on the local PC";
        hub.caption = "Files on the network";
        local.pressed = true;
        const int tempFileMode = e.commands().startup.TempFileMode;
        if (CodeIsOneOf(edition, hubSourceEditions) && tempFileMode != 0 && e.store().Look("ANSYLOC", "") != "A") {
            local.enabled = false;
            local.pressed = false;
            hub.pressed = true;
        } else if (CodeIsOneOf(edition, hubSourceEditions) && tempFileMode == 0) {
            hub.enabled = false;
        }
        if (CodeIsOneOf(edition, onlineLaptopEditions)) {
            ProductCatalogue& catalogue = e.catalogue();
            (void)e.company().InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix());
            const std::string laptopPath = e.store().Look("-LAPPATH", "ANY");
            if (laptopPath.size() > 2) session.DatabasePath = Mid(laptopPath, 3);
            DatabaseSettings& settings = e.database().settings;
            settings.JetOnly = false;
            e.database().DB_Disconnect(1);
            settings.Environment = DatabaseEnvironment::Ado;
            settings.DbDriverKind = "oracle";
            hub.enabled = hub.pressed = true;
            hub.text = "Show files on the network";  // the tool tip
            browse.visible = true;
            browse.enabled = false;
            browse.caption = "Copy files to Laptop";
            browse.width = removeHub.width > 0 ? removeHub.width : 2200;
            browse.left = r - browse.width;
            if (InStr(LCase(session.LaunchLine), "offline") > 0) hub.enabled = false;
        }
        headingTop = HeadingTop;
    } else if (ExplorerMode == "Tracker") {
        browse.visible = sourceBox.visible = control("Label2").visible = false;
        for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
        headingTop = 350;
    } else if (ExplorerMode == "HOST") {
        browse.visible = sourceBox.visible = control("Label2").visible = false;
        layoutRibbons();
        removeHub.visible = true;
        removeHub.width = hub.width;
        removeHub.left = r - hub.width;
        removeHub.top = hub.top;
        removeHub.height = hub.height;
        local.pressed = true;
    } else {
        browse.left = r - ScrollBarWidth - browse.width;
        if (FilingMode) {
            int left = browse.left - 250;
            for (const char* name : {"S_Disk", "S_Local", "S_Server"}) {
                ExplorerControl& button = control(name);
                button.width = 855;
                button.top = sourceBox.top;
                button.height = sourceBox.height;
                left -= button.width;
                button.left = left;
            }
            sourceBox.width = control("S_Server").left - 250 - sourceBox.left;
        } else {
            sourceBox.width = browse.left - 100 - sourceBox.left;
            for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
        }
    }
    for (int i = 0; i < 5; ++i) control("Heading" + std::to_string(i)).top = headingTop;
    ExplorerControl& open = control("OpenButton");
    open.caption = ExplorerMode == "HOST" ? "Upload Files" : "&Open";
    open.width = ExplorerMode == "HOST" ? 1550 : 1095;
    open.enabled = false;
    ExplorerControl& history = control("HistoryButton");
    history.caption = "&History";
    history.enabled = false;
    history.visible = openOrTracker;
    control("SearchButton").caption = "&Search Now";
    const bool paging =
        ExplorerMode == "Archive" || (openOrTracker && !CodeIsOneOf(edition, noPagingEditions) && pagingEnvironment());
    control("Next50").visible = control("Last50").visible = paging;
    control("OwnerFrame").visible = ExplorerMode == "Archive" || FilingMode;
    control("TrackerFrame").visible = ExplorerMode == "Tracker";
    if (ExplorerMode == "Archive" || FilingMode) session.ProductCode = "ar";
    if (ExplorerMode == "Archive") {
        control("Explorer").caption = "File Archiver";
        open.visible = history.visible = false;
        for (const char* name : {"CopyButton", "MoveButton", "DeleteButton"}) control(name).enabled = false;
        control("DeleteButton").visible = IsSecondGroupEdition(session) || CodeIsOneOf(edition, deleteButtonEditions);
        control("MoveButton").visible = !CodeIsOneOf(edition, noMoveEditions);
        control("UploadButton").visible = control("DownloadButton").visible = false;
        if (e.company().EditionRulesActive) session.ExplorerPath = "a:\\";
    } else if (FilingMode) {
        for (const char* name : {"CopyButton", "MoveButton", "DeleteButton"}) control(name).visible = false;
        for (const char* name : {"UploadButton", "DownloadButton"}) {
            control(name).visible = true;
            control(name).enabled = false;
        }
    } else {
        for (const char* name : {"CopyButton", "MoveButton", "DeleteButton", "UploadButton", "DownloadButton"})
            control(name).visible = false;
    }
    for (const char* name : {"CopyButton", "MoveButton", "DeleteButton", "UploadButton", "DownloadButton"})
        if (control(name).caption.empty())
            control(name).caption = Left(name, static_cast<int>(std::string(name).size()) - 6);
    // The status search list: "All" and the stage names of keys 1 to 20.
    StatusList.clear();
    StatusListIndex = -1;
    e.status().LoadStatusKeys();
    const auto addStages = [&] {
        for (int key = 1; key <= DocumentStatus::KeyCount; ++key) {
            const std::string stage = e.status().GetStatusKeyStage(key);
            if (!stage.empty()) StatusList.push_back(stage);
        }
    };
    const bool statusList = (ExplorerMode == "Tracker" && !CodeIsOneOf(edition, noTrackerStatusEditions)) ||
                            CodeIsOneOf(edition, statusSearchEditions) ||
                            (ExplorerMode != "Tracker" && e.systemOptions().StatusSearch);
    if (statusList) {
        if (!CodeIsOneOf(edition, noAllStatusEditions) &&
            !(CodeIsOneOf(edition, willOnlyAllStatusEditions) && session.ProductCode != GetDefaultProductCode(session)))
            StatusList.push_back("All");
        addStages();
        if (!StatusList.empty()) StatusListIndex = 0;
        ExplorerControl& combo = control("ComboStat");
        ExplorerControl& fifth = control("search4");
        combo.left = fifth.left;
        combo.width = fifth.width;
        combo.visible = true;
        fifth.visible = false;
        fifth.top = -500;
    } else {
        control("ComboStat").visible = false;
    }
    // History only when the knowledge base's scripts hold GTHIST.
    history.visible = history.visible && scriptSectionHolds(e, "GTHIST");
    session.PendingAction = ExplorerMode == "Open" ? "Cancel" : "Exit";
    SourcePathText = session.SourcePath;
    DestinationPathText = session.ExplorerPath;
    // The tracker's actions: fixed in edition a3, else the product's [Drafting Action] (for
    // level-2 users [Filing Action] first), in upper case.
    Actions.clear();
    if (ExplorerMode == "Tracker") {
        if (CodeIsOneOf(edition, fixedTrackerActionEditions)) {
            Actions = {"Drafting Required", "Attention Required", "Archive"};
        } else {
            if (CodeIsOneOf(edition, advanceDraftingEditions) && session.AccessLevel == "6")
                Actions.push_back("ADVANCE DRAFTING");
            const std::string tag = LCase(e.catalogue().GetProductKeyPrefix());
            for (int n = 0; n < 20; ++n) {
                const std::string key = "Action" + std::to_string(n) + tag;
                std::string action = session.AccessLevel == "2" ? e.company().ReadProductIni("Filing Action", key) : "";
                if (action.empty()) action = e.company().ReadProductIni("Drafting Action", key);
                if (!action.empty()) Actions.push_back(UCase(action));
            }
        }
    }
    const bool typed = DefaultDevice == "Default";
    control("SourcePath").enabled = control("DestinationPath").enabled = typed;
    control("DBrowseButton").caption = "Browse";
    for (const char* name : {"S_Server", "S_Local", "S_Disk", "D_Server", "D_Local", "D_Disk"}) {
        control(name).caption = Mid(name, 3);
        control(name).visible = !typed;
        control(name).enabled = !typed && name[0] == 'S';
    }
    // The starting locations of a default device, with the destination folders it names.
    struct Device {
        const char* device;
        const char* source;
        const char* destination;
        const char* files;
        const char* database;
        const char* prompt;
    };
    constexpr Device devices[] = {
        {"Server", "S_Server", "D_Local", "Local Files", "Local Database", "Local Path Error"},
        {"Local", "S_Local", "D_Server", "Server Files", "Server Database", "Server Path Error"},
        {"Diskette", "S_Disk", "D_Local", "Local Files", "Local Database", "Local Path Error"},
    };
    for (const Device& device : devices) {
        if (DefaultDevice != device.device) continue;
        control(device.source).pressed = control(device.destination).pressed = true;
        const auto folder = [&](const char* key) {
            std::string path = e.company().ReadProductIni("Default Paths", key);
            if (Right(path, 1) != "\\") path += "\\";
            return path;
        };
        session.ExplorerPath = folder(device.files);
        DestinationDatabasePath = folder(device.database);
        if (IsFolderMissing(e, session.ExplorerPath) || IsFolderMissing(e, DestinationDatabasePath))
            e.messages().ShowMessage("Error", device.prompt, 16);
        DestinationPathText = session.ExplorerPath;
    }
    control("SourcePath").text = SourcePathText;
    control("DestinationPath").text = DestinationPathText;
    // Own-user helpers: the Refer-to box's length and the F10 and F11 hints.
    ExplorerControl& referTo = control("ReferTo");
    const bool longIds = CodeIsOneOf(edition, longReferIdEditions) ||
                         (CodeIsOneOf(edition, levelSixBranchEditions) && AccessLevelIs(e, 6));
    referTo.maxLength = longIds ? 15 : 8;
    control("Comments").maxLength = 100;
    if (CodeIsOneOf(edition, ownUserBranchEditions)) {
        control("OwnUser").caption = "F10=Own UserID";
        control("OwnBranch").caption = "F11=Own Group";
        control("OwnUser").visible = control("OwnBranch").visible = true;
        control("search2").text = session.UserId;
        control("search3").text = session.UserBranch;
    } else if (CodeIsOneOf(edition, ownUserIdEditions)) {
        control("OwnUser").caption = "F10=Own UserID";
        control("OwnUser").visible = true;
        control("search3").text = session.UserId;
    } else if (CodeIsOneOf(edition, levelSixBranchEditions) && AccessLevelIs(e, 6)) {
        control("OwnUser").caption = "x = Own Branch";
        control("OwnUser").visible = true;
    }
    placeControls();
}

bool FileExplorer::QueryUnload(int unloadMode) {
    Engine& e = engine_;
    if (ExplorerMode == "HOST") {
        e.EndProgram();
        return true;
    }
    e.database().ClearActionData();
    if (unloadMode == 0) e.session().PendingAction = "Exit";
    return e.messages().ConfirmShutdown(unloadMode) != "no";
}

void FileExplorer::Unload() {
    State.TrackerDetails = {};
    if (ExplorerMode == "Tracker") engine_.session().StatusString = KeptStatus;
    CloseResultRecordset(engine_.database());
    State.SearchPagingOn = false;
    engine_.database().action.SearchPagingOn = false;
    control("Next50").enabled = control("Last50").enabled = false;
}

// ---- Rows, sorting and drawing ---------------------------------------------------------

std::string FileExplorer::Lowertext(const std::string& text) {
    std::string out = Trim(text);
    bool mark = true;
    for (char& c : out) {
        if (c == ' ' || c == '(') {
            mark = true;
        } else if (c >= 'A' && c <= 'Z') {
            if (mark)
                mark = false;
            else
                c = static_cast<char>(c + 32);
        }
    }
    return out;
}

void FileExplorer::LoadRecordList() {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const RecordArray& records = e.database().records;
    const int limit = static_cast<int>(Rows.selected.size()) - 1;
    for (auto& cells : Rows.cells) std::fill(cells.begin(), cells.end(), std::string{});
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    Rows.count = 0;
    ExplorerControl& info = control("infopan");
    if (records.ListRowCount == 0) {
        info.caption = " Records: 0 ";
        ScrollMax = 0;
        ScrollEnabled = false;
        return;
    }
    const bool bracketed = CodeIsOneOf(edition, bracketedIdEditions);
    const bool cased = !CodeIsOneOf(edition, keptCaseEditions) && !IsNotFirstGroupEdition(session);
    const bool builtPath = IsSecondGroupEdition(session) || CodeIsOneOf(edition, builtPathEditions);
    const int rowsToRead = std::min(e.database().action.DbRowLimit, limit);
    for (int r = 1; r <= rowsToRead; ++r) {
        const int column = FirstRecordColumn + r - 1;
        if (column > records.actionData.lastColumn()) break;
        for (int j = 1; j <= FieldRowCount; ++j) {
            const std::string& name = records.field(j, FieldNameAt);
            const std::string& value = records.field(j, column);
            const bool secondEmpty = records.field(2, column).empty();
            if (secondEmpty && !(CodeIsOneOf(edition, valueRowEditions) && !value.empty()) &&
                !CodeIsOneOf(edition, everyRowEditions))
                continue;
            if (name.empty()) break;
            if (j == 1) {
                if (Rows.count >= limit) break;
                ++Rows.count;
            }
            if (Rows.count == 0) continue;
            const int dot = InStr(name, ".");
            const std::string shortName = Mid(name, dot + 1);
            int k = 0;
            for (int c = 1; c <= 6 && k == 0; ++c) {
                const std::string& list = Columns[static_cast<std::size_t>(c)].fields;
                for (int at = InStr(list, shortName); at > 0 && !shortName.empty();
                     at = InStr(list, shortName, at + 1)) {
                    const std::string after = Mid(list, at + static_cast<int>(shortName.size()), 1);
                    if (after.empty() || after == ",") {
                        k = c;
                        break;
                    }
                }
            }
            if (k == 0) continue;
            std::string v = value;
            if (bracketed && Right(name, 1) == "2" && !Trim(v).empty()) v = " (" + Trim(v) + ")";
            if (CodeIsOneOf(edition, bracketedClientIdEditions) && name == "ClientID1") v = " (" + Trim(v) + ")";
            // The hidden path keeps its case: the file system tells names apart by it.
            if (LCase(name) != "status" && LCase(shortName) != "status" && cased && k <= 5) v = Lowertext(v);
            std::string& cell = Rows.cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(Rows.count - 1)];
            if (k <= 5) {
                cell += " " + Trim(v);
            } else if (!v.empty()) {
                if (builtPath) {
                    v = SourcePathText + Mid(Rows.cells[0][static_cast<std::size_t>(Rows.count - 1)], 2) + "." +
                        Mid(Rows.cells[1][static_cast<std::size_t>(Rows.count - 1)], 2);
                }
                cell = CodeIsOneOf(edition, joinedCellEditions) ? cell + v : v;
            }
        }
    }
    ScrollMax = std::max(Rows.count - VisibleRows, 0);
    ScrollEnabled = ScrollMax > 0;
    if (PageFirstRecord == 0) PageFirstRecord = 1;
    if (PageLastRecord == 0) PageLastRecord = std::min(PageSize, records.ListRowCount);
    const int last = std::min(PageLastRecord, records.ListRowCount);
    info.caption = " Records:" + signedText(PageFirstRecord) + " to" + signedText(last) + " ( of" +
                   signedText(records.ListRowCount) + ")";
}

// The rows in the order of a sorted list that ignores case: a stable sort of whole rows, so
// a cell holding the separator character stays in its own column and every cell keeps its
// text (a date that is not in the day/month/year form sorts by a meaningless key).
void FileExplorer::sortRows() {
    const int n = Rows.count;
    if (ExplorerMode == "Tracker") {
        for (int i = 0; i < 5; ++i) control("Detail" + std::to_string(i)).text.clear();
        State.TrackerAction.clear();
        State.TrackerReferredTo.clear();
        State.TrackerComments.clear();
    }
    if (SortColumn == "Column0") {
        ScrollValue = 0;
        ListSorted = 1;
        return;
    }
    if (SortColumn.size() != 7 || SortColumn.compare(0, 6, "Column") != 0 || SortColumn[6] < '1' || SortColumn[6] > '5')
        return;
    const int k = SortColumn[6] - '0';
    const bool date = isDateFormat(Columns[static_cast<std::size_t>(k)].format);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        const std::string& cell = Rows.cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)];
        keys[static_cast<std::size_t>(i)] = LCase(date ? dateKey(cell) : cell);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    int& fill = Rows.fillIndex[static_cast<std::size_t>(k)];
    bool second = Rows.newestFirst == -1;
    if (fill + 1 == n && (Rows.newResult == 0 || k > 2)) second = true;
    for (int c = 1; c <= 5; ++c)
        if (c != k) Rows.fillIndex[static_cast<std::size_t>(c)] = -9;
    if (k == 1 && !second) Rows.newResult = 0;
    const bool reversed = (k == 1 || k == 3) ? !second : second;
    ExplorerRows sorted = Rows;
    for (int i = 0; i < n; ++i) {
        const int to = reversed ? n - 1 - i : i;
        const int from = order[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < 6; ++c)
            sorted.cells[c][static_cast<std::size_t>(to)] = Rows.cells[c][static_cast<std::size_t>(from)];
        sorted.selected[static_cast<std::size_t>(to)] = Rows.selected[static_cast<std::size_t>(from)];
    }
    // The next sort of this column takes the other order.
    fill = second ? -1 : n - 1;
    Rows.cells = std::move(sorted.cells);
    Rows.selected = std::move(sorted.selected);
    ScrollValue = 0;
    ListSorted = 1;
}

void FileExplorer::drawStatusCell(Canvas& canvas, const std::string& cell, double y) {
    const std::string& mask = Columns[5].format;
    const bool always = CodeIsOneOf(engine_.session().CompanyCode, alwaysMaskedEditions);
    for (int i = 1; i <= static_cast<int>(cell.size()); ++i) {
        const std::string m = Mid(mask, i, 1);
        if (m == "S" || m == " " || always) {
            const char c = cell[static_cast<std::size_t>(i - 1)];
            canvas.SetForeColor(static_cast<unsigned char>(c) >= 97 ? Grey : ColourBlack);
            canvas.SetCurrentX(130.0 * i - 85);
            canvas.SetCurrentY(y);
            canvas.Print(std::string(1, c), true);
            continue;
        }
        const std::string rest = UCase(Mid(cell, i));
        const bool plain = CodeIsOneOf(engine_.session().CompanyCode, plainColumnEditions);
        canvas.SetForeColor(ColourBlack);
        canvas.Print((plain ? "" : " - ") + rest, true);
        return;
    }
}

void FileExplorer::drawRows() {
    for (int s = 0; s < 5; ++s) {
        Canvas& canvas = surface(s);
        canvas.Cls();
        canvas.SetFontBold(false);
        canvas.SetForeColor(ColourBlack);
    }
    for (int r = 0; r < Rows.count; ++r) {
        const double y = static_cast<double>(RowHeight) * r;
        for (int s = 0; s < 5; ++s) {
            Canvas& canvas = surface(s);
            const std::string& cell = Rows.cells[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
            if (s == 3) {
                ExplorerControl& list = control("flist3");
                const int wide = static_cast<int>(canvas.TextWidth(cell + "  "));
                if (wide > list.width) list.width = wide;
            }
            if (s == 4) {
                canvas.SetCurrentX(100);
                canvas.SetCurrentY(y);
                drawStatusCell(canvas, cell, y);
                continue;
            }
            canvas.SetCurrentX(0);
            canvas.SetCurrentY(y);
            canvas.Print(cell + " ", true);
        }
    }
}

void FileExplorer::display_files() {
    if (ListSorted != 1) sortRows();
    drawRows();
}

// ---- Selection, keys and headings -------------------------------------------------------

void FileExplorer::ShowHighlight(int row) {
    if (!rowsHaveIndex(row)) return;
    Rows.selected[static_cast<std::size_t>(row)] = 1;
    Canvas& canvas = surface(0);
    const std::string& cell = Rows.cells[0][static_cast<std::size_t>(row)];
    const double w = canvas.TextWidth(cell);
    const double y = static_cast<double>(RowHeight) * row;
    canvas.Line(10, y, 70 + w, y + RowHeight, HighlightColour, LineShape::FilledBox);
    canvas.SetForeColor(HighlightTextColour);
    canvas.SetCurrentX(0);
    canvas.SetCurrentY(y);
    canvas.Print(cell + " ", true);
    canvas.SetForeColor(ColourBlack);
    ExplorerControl& frame = control("flistlab");
    frame.top = RowHeight * row;
    frame.width = static_cast<int>(w) + 70;
    frame.height = RowHeight;
    if (ExplorerMode == "Open") frame.visible = true;
}

void FileExplorer::RemoveHighlight(int row) {
    if (!rowsHaveIndex(row)) return;
    Canvas& canvas = surface(0);
    const std::string& cell = Rows.cells[0][static_cast<std::size_t>(row)];
    const double y = static_cast<double>(RowHeight) * row;
    canvas.Line(10, y, 70 + canvas.TextWidth(cell), y + RowHeight, ColourWhite, LineShape::FilledBox);
    canvas.SetForeColor(ColourBlack);
    canvas.SetCurrentX(0);
    canvas.SetCurrentY(y);
    canvas.Print(cell + " ", true);
    Rows.selected[static_cast<std::size_t>(row)] = 0;
}

void FileExplorer::ListMouseUp(int /*surface*/, int /*button*/, double /*x*/, double y) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (ExplorerMode == "HOST" && State.HubButtonDown) return;
    engine_.SetMousePointer(13);
    SelectedRow = y < 0 ? -1 : static_cast<int>(y / RowHeight);
    const bool single =
        ExplorerMode == "Open" || (ExplorerMode == "Tracker" && !CodeIsOneOf(edition, taggedTrackerEditions));
    const bool tagging = ExplorerMode == "HOST" ||
                         (ExplorerMode == "Tracker" && CodeIsOneOf(edition, taggedTrackerEditions)) ||
                         ExplorerMode == "Archive" || FilingMode;
    if (single && (!FilingMode || session.PendingAction == "Doubleclick")) {
        session.PendingAction.clear();
        for (int r = 0; r < Rows.count; ++r)
            if (Rows.selected[static_cast<std::size_t>(r)] == 1) {
                RemoveHighlight(r);
                break;
            }
    }
    if (tagging && rowsHaveIndex(SelectedRow) && SelectedRow < Rows.count &&
        Rows.selected[static_cast<std::size_t>(SelectedRow)] == 1) {
        RemoveHighlight(SelectedRow);
        control("flistlab").top = RowHeight * SelectedRow;
    } else if (y >= 0 && y < static_cast<double>(RowHeight) * Rows.count) {
        ShowHighlight(SelectedRow);
        if (ExplorerMode == "Tracker") ShowTrackerRow();
    }
    updateButtons();
    engine_.SetMousePointer(1);
}

void FileExplorer::updateButtons() {
    const std::string& edition = engine_.session().CompanyCode;
    const int n = selectedCount();
    SelectedFileName.clear();
    for (int r = 0; r < Rows.count; ++r)
        if (Rows.selected[static_cast<std::size_t>(r)] == 1)
            SelectedFileName = Rows.cells[0][static_cast<std::size_t>(r)];
    State.SelectedFirstColumn = SelectedFileName;
    ExplorerControl& open = control("OpenButton");
    ExplorerControl& history = control("HistoryButton");
    if (ExplorerMode == "Open" || ExplorerMode == "Tracker") {
        if (n == 0) {
            open.enabled = history.enabled = Menu.enabled = false;
            if (FilingMode) control("DownloadButton").enabled = control("UploadButton").enabled = false;
        } else {
            if (FilingMode) {
                const bool down =
                    control("S_Server").pressed || (control("S_Local").pressed && control("D_Disk").pressed);
                (down ? control("DownloadButton") : control("UploadButton")).enabled = true;
            }
            open.enabled = n == 1;
            Menu.enabled = history.enabled = true;
        }
    }
    if (ExplorerMode == "HOST") open.enabled = n >= 1;
    if (ExplorerMode == "Archive" || FilingMode) {
        control("infopan").caption = signedText(n) + " files tagged out of" + signedText(Rows.count);
        control("CopyButton").enabled = control("MoveButton").enabled = n >= 1;
        if (control("DeleteButton").visible) control("DeleteButton").enabled = n >= 1;
    }
    if (ExplorerMode == "Open") {
        if (n == 1) {
            open.enabled = history.enabled = Menu.enabled = true;
        } else {
            open.enabled = history.enabled = false;
            if (CodeIsOneOf(edition, noMenuEditions)) Menu.enabled = false;
        }
    }
    if (CodeIsOneOf(edition, serverBrowseEditions)) control("SBrowseButton").enabled = open.enabled;
}

void FileExplorer::FrameClick() { ListMouseUp(0, 1, 300, control("flistlab").top + 15); }

void FileExplorer::FrameDoubleClick() {
    Session& session = engine_.session();
    engine_.sessions().PreviousFileName.clear();
    if (CodeIsOneOf(session.CompanyCode, userModeMenuEditions)) return;
    if (ExplorerMode != "Open" && ExplorerMode != "Tracker") return;
    SelectedRow = (control("flistlab").top + 15) / RowHeight;
    if (SelectedRow >= Rows.count) return;
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    Rows.selected[static_cast<std::size_t>(SelectedRow)] = 1;
    control("flistlab").enabled = false;
    session.PendingAction.clear();
    OpenSelectedFile();
    CloseRequested = true;
}

bool FileExplorer::KeyDown(int keyCode) {
    if (keyCode != 38 && keyCode != 40) return false;
    ExplorerControl& frame = control("flistlab");
    const int row = frame.top / RowHeight;
    const int to = keyCode == 38 ? row - 1 : row + 1;
    if (to >= 0 && to < Rows.count) {
        if (ExplorerMode == "Tracker") {
            RemoveHighlight(row);
            frame.top = RowHeight * to;
            ShowHighlight(to);
            SelectedRow = to;
            ShowTrackerRow();
            updateButtons();
        } else {
            frame.top = RowHeight * to;
        }
    }
    const int focus = frame.top / RowHeight;
    if (focus < ScrollValue) ScrollValue = focus;
    if (focus > ScrollValue + VisibleRows - 1) ScrollValue = std::min(focus - (VisibleRows - 1), ScrollMax);
    return true;
}

void FileExplorer::HeadingMouseDown(int p, double mouseX) {
    if (p < 0 || p > 4) return;
    const int x = static_cast<int>(mouseX) / 15 * 15;
    const int width = control("Heading" + std::to_string(p)).width;
    if (x < 75 && p == 0) {
        LeftDragStart = 100;
    } else if (x > width - 75 && p == 4) {
        RightDragStart = 0;
    } else if (x > width - 75) {
        RightDragStart = x;
        LeftDragStart = 100;
    } else if (x < 75) {
        LeftDragStart = x;
        RightDragStart = 0;
    } else {
        RightDragStart = 0;
        LeftDragStart = 100;
    }
    if (!engine_.systemOptions().StatusFacility && p == 3 && RightDragStart == x) LeftDragStart = RightDragStart = 0;
}

void FileExplorer::HeadingMouseMove(int p, int button, double mouseX) {
    if (p < 0 || p > 4 || mouseX > 12000) return;
    const int x = static_cast<int>(mouseX) / 15 * 15;
    ExplorerControl& heading = control("Heading" + std::to_string(p));
    if (x < 75 && p == 0) {
        LeftDragStart = 100;
        return;
    }
    if (x > heading.width - 75 && p == 4) {
        RightDragStart = 0;
        return;
    }
    if (x == LeftDragStart || x == RightDragStart) return;
    if (!engine_.systemOptions().StatusFacility && x > heading.width - 75) return;
    SizingPointer = x > heading.width - 75 || x < 75;
    if (button != 1) return;
    // The border between headings a and a + 1 moves by d, when both stay wider than their
    // captions by 60 twips.
    const auto moveBorder = [&](int a, int d) {
        ExplorerControl& left = control("Heading" + std::to_string(a));
        ExplorerControl& right = control("Heading" + std::to_string(a + 1));
        const int leftWidth = left.width + d, rightWidth = right.width - d;
        if (leftWidth <= textWidth(left.caption) + 60 || rightWidth <= textWidth(right.caption) + 60) return false;
        left.width = leftWidth;
        right.width = rightWidth;
        right.left += d;
        ExplorerControl& surface = control("flist" + std::to_string(a + 1));
        surface.left = right.left - control("Heading0").left;
        surface.width = right.width + 1000;
        control("search" + std::to_string(a)).width = left.width;
        control("search" + std::to_string(a + 1)).left = right.left;
        control("search" + std::to_string(a + 1)).width = right.width;
        return true;
    };
    if (RightDragStart != 0) {
        if (moveBorder(p, x - RightDragStart)) RightDragStart = x;
    } else if (LeftDragStart != 100 && p > 0) {
        if (moveBorder(p - 1, x - LeftDragStart)) LeftDragStart = x;
    }
}

void FileExplorer::HeadingClick(int index) {
    if (index < 0 || index > 4) return;
    if (RightDragStart > 0 || LeftDragStart < 100) return;
    Rows.newestFirst = 0;
    SortColumn = "Column" + std::to_string(index + 1);
    ListSorted = 0;
    display_files();
}

// ---- Search ------------------------------------------------------------------------------

void FileExplorer::runSearch(bool fromKeys) {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    for (int i = 0; i < 5; ++i) {
        ExplorerControl& box = control("search" + std::to_string(i));
        box.text = Trim(box.text);
        State.SearchFields[static_cast<std::size_t>(i)] = box.text;
    }
    const std::string listed = StatusListIndex >= 0 && StatusListIndex < static_cast<int>(StatusList.size())
                                   ? StatusList[static_cast<std::size_t>(StatusListIndex)]
                                   : std::string{};
    const bool statusCriterion = fromKeys ? ExplorerMode == "Tracker" && !CodeIsOneOf(edition, noTrackerStatusEditions)
                                          : (!CodeIsOneOf(edition, noTrackerStatusEditions) &&
                                             (ExplorerMode == "Tracker" || e.systemOptions().StatusSearch)) ||
                                                CodeIsOneOf(edition, statusSearchEditions);
    if (statusCriterion) State.SearchFields[4] = listed;
    State.StatusFilter = control("search4").text;
    State.ExplorerMode = ExplorerMode == "HOST" && control("LocalButton").pressed ? "HOST" : "";
    e.database().action.PagedSearchRequested = true;
    e.database().ClearActionData();
    e.scripts().RunScript("SEARCH", "NO MESSAGE");
    PageFirstRecord = 1;
    PageLastRecord = std::min(PageSize, e.database().records.ListRowCount);
    LoadRecordList();
    ListSorted = 0;
    control("flistlab").visible = false;
    control("OpenButton").enabled = false;
}

void FileExplorer::SearchButtonClick() {
    Engine& e = engine_;
    const std::string& edition = e.session().CompanyCode;
    runSearch(false);
    if (CodeIsOneOf(edition, userModeMenuEditions)) Menu.enabled = false;
    SortColumn = e.company().EditionRulesActive                  ? "Column4"
                 : CodeIsOneOf(edition, firstColumnSortEditions) ? "Column0"
                                                                 : "Column1";
    if (!CodeIsOneOf(edition, fixedColumnEditions)) {
        for (int c = 1; c <= 5; ++c)
            if (isDateFormat(Columns[static_cast<std::size_t>(c)].format)) {
                SortColumn = "Column" + std::to_string(c);
                Rows.newestFirst = -1;
            }
    }
    Rows.newResult = -1;
    display_files();
    if (ExplorerMode == "Archive" || FilingMode)
        for (const char* name : {"CopyButton", "MoveButton", "DeleteButton"}) control(name).enabled = false;
    control("HistoryButton").enabled = false;
}

bool FileExplorer::SearchKeyPress(int box, int& key, int& caret) {
    const std::string& edition = engine_.session().CompanyCode;
    if (key == 13 || key == 27) {
        if (ExplorerMode != "Open" && ExplorerMode != "Tracker") return false;
        runSearch(true);
        display_files();
        return true;
    }
    ExplorerControl& field = control("search" + std::to_string(box));
    if (!CodeIsOneOf(edition, maskedSearchEditions) || field.mask.empty()) return false;
    std::string& text = field.text;
    const int p = caret + 1;
    const std::string m = Mid(field.mask, p, 1);
    if (key == 8) {
        if (CodeIsOneOf(edition, noBlankBackspaceEditions) || p <= 1) return false;
        if (caret - 1 < static_cast<int>(text.size())) text[static_cast<std::size_t>(caret - 1)] = ' ';
        --caret;
        return true;
    }
    const char c = static_cast<char>(key);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    bool accepted = false;
    if (m == "U" || m == "L") {
        accepted = c == '_' || letter || c == ' ' || c == '-' || c == '/' || c == '\'' ||
                   (CodeIsOneOf(edition, timeSearchEditions) && (digit || c == ':')) ||
                   (m == "U" && CodeIsOneOf(edition, wildcardSearchEditions) && c == '%');
        if (accepted)
            key = m == "U" ? static_cast<unsigned char>(upperChar(c)) : static_cast<unsigned char>(lowerChar(c));
    } else if (m == "#") {
        accepted = digit || c == ':' || (CodeIsOneOf(edition, wildcardSearchEditions) && c == '%');
    } else {
        return false;
    }
    if (!accepted) {
        SoundBeep(engine_);
        return true;
    }
    // Overtype: the space at the caret gives way, so the box keeps its length.
    if (caret < static_cast<int>(text.size()) && text[static_cast<std::size_t>(caret)] == ' ')
        text = Left(text, caret) + Mid(text, caret + 2);
    return false;
}

void FileExplorer::SearchKeyUp(int box, int keyCode, int& caret) {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    ExplorerControl& field = control("search" + std::to_string(box));
    const auto value = [&](const std::string& name) {
        const std::string v = e.store().Look(name, "ANY");
        return Left(v, 1) == ">" ? Mid(v, 3) : v;
    };
    if (keyCode == 121 && ((CodeIsOneOf(edition, ownUserBranchEditions) && box == 2) ||
                           (CodeIsOneOf(edition, ownUserIdEditions) && box == 3)))
        field.text = value("USERID");
    if (keyCode == 122 && CodeIsOneOf(edition, ownUserBranchEditions) && box == 3) field.text = value("USERBRAN");
    if (keyCode != 123) return;
    // The special-characters window answers through the pending action; the explorer's own
    // outcome is kept aside meanwhile.
    const std::string outcome = session.PendingAction;
    const std::string chosen = ShowSpecialCharacterDialog(e);
    session.PendingAction = outcome;
    if (chosen == "Cancel" || chosen.empty()) return;
    caret = std::clamp(caret, 0, static_cast<int>(field.text.size()));
    field.text = FormatAnswerText(session, Left(field.text, caret) + chosen + Mid(field.text, caret + 1), box);
    ++caret;
}

void FileExplorer::NextPageClick() { showResultPage(ShowNextResultPage); }

void FileExplorer::LastPageClick() { showResultPage(ShowPreviousResultPage); }

// A page button: the database layer loads the page into the record array, the list is
// rebuilt from it.
void FileExplorer::showResultPage(void (*page)(DatabaseAccess&)) {
    Engine& e = engine_;
    e.SetMousePointer(11);
    page(e.database());
    PageFirstRecord = e.database().action.PageStart;
    PageLastRecord = e.database().action.PageEnd;
    LoadRecordList();
    ListSorted = 0;
    Rows.newResult = -1;
    display_files();
    e.SetMousePointer(1);
}

// ---- Opening the chosen file --------------------------------------------------------------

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
                session.PendingAction = "Cancel";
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
    if (CodeIsOneOf(edition, fpUnnamedEditions) && session.ProductCode == "fp") path = "Unnamed.fp1";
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
    if (CodeIsOneOf(edition, noSaveAsEditions)) {
        e.scripts().Settings.SaveAsRequired = 0;
    } else {
        if (!CodeIsOneOf(edition, keptExtensionEditions)) {
            const std::string extension = Right(session.CurrentFileName, 3);
            if (extension.size() == 3 &&
                Mid(session.CurrentFileName, static_cast<int>(session.CurrentFileName.size()) - 3, 1) == ".")
                session.ProductCode = LCase(Left(extension, 2));
        } else if (session.ProductCode != "cs" && session.ProductCode != "pq") {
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
