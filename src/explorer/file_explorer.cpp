// The explorer's model: its controls laid out by mode, the columns set up, the rows built,
// sorted and drawn on their surfaces, the search keys, and the chosen file opened.
#include "explorer/file_explorer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "database/database_access.h"
#include "database/pages/result_pages.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer_parts.h"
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
#include "foundation/system/shutdown_question.h"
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
constexpr CodeList fiftyRowPageEditions = "b1 a5";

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

constexpr int HeadingLeft = 360;

constexpr int HeadingTop = 720;

constexpr int HeadingHeight = 255;

constexpr int ScrollBarWidth = 255;

// The column headings, and their top in the tracker, which has no source row.
constexpr int HeadingCount = 5;
constexpr int TrackerHeadingTop = 350;
// The source row: the path box and the browse button, with the server, local and disk
// choices of filing mode between them; the next row stands a gap below.
constexpr int SourceRowTop = 240;
constexpr int SourceRowHeight = 315;
constexpr int SourceBoxLeft = 960;
constexpr int RowGap = 100;
constexpr int ChoiceGap = 250;
constexpr int ChoiceButtonWidth = 855;
constexpr int ButtonWidth = 1095;
constexpr int UploadButtonWidth = 1550;
// The online laptop's copy button when the remove button has no width yet.
constexpr int CopyToLaptopWidth = 2200;
// A control moved out of the window's sight.
constexpr int OffWindowTop = -500;
// The product INI file's tracker action keys: "Action0" + tag to "Action19" + tag.
constexpr int TrackerActionKeys = 20;
// The longest referral id and comment the boxes take.
constexpr int ReferIdLength = 8;
constexpr int LongReferIdLength = 15;
constexpr int CommentsLength = 100;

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
    PageSize = CodeIsOneOf(edition, fiftyRowPageEditions) || e.database().action.DbRowLimit == 50 ? 50 : 150;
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
    Session& session = engine_.session();
    const int headingTop = layoutSourceRow();
    for (int i = 0; i < HeadingCount; ++i) control("Heading" + std::to_string(i)).top = headingTop;
    layoutModeButtons();
    fillStatusList();
    // History only when the knowledge base's scripts hold GTHIST.
    ExplorerControl& history = control("HistoryButton");
    history.visible = history.visible && scriptSectionHolds(engine_, "GTHIST");
    session.PendingAction = ExplorerMode == "Open" ? "Cancel" : "Exit";
    SourcePathText = session.SourcePath;
    DestinationPathText = session.ExplorerPath;
    fillTrackerActions();
    layoutDevices();
    layoutOwnUserHelpers();
    placeControls();
}

// The source row by edition and mode; gives the top of the column headings below it.
int FileExplorer::layoutSourceRow() {
    const std::string& edition = engine_.session().CompanyCode;
    ExplorerControl& browse = control("SBrowseButton");
    browse.caption = "Browse";
    browse.width = ButtonWidth;
    browse.top = SourceRowTop;
    browse.height = SourceRowHeight;
    if (CodeIsOneOf(edition, noBrowseEditions)) browse.visible = false;
    if (CodeIsOneOf(edition, noSourceChoiceEditions))
        for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
    ExplorerControl& sourceBox = control("SourcePath");
    sourceBox.left = SourceBoxLeft;
    sourceBox.top = SourceRowTop;
    sourceBox.height = SourceRowHeight;
    control("LocalButton").visible = control("HubButton").visible = control("RemoveHub").visible = false;
    const int belowSourceRow = sourceBox.top + sourceBox.height + RowGap;
    if (laptopLayout()) {
        layoutLaptopSource();
        return HeadingTop;
    }
    if (ExplorerMode == "Tracker") {
        browse.visible = sourceBox.visible = control("Label2").visible = false;
        for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
        return TrackerHeadingTop;
    }
    if (ExplorerMode == "HOST") {
        layoutHostSource();
        return belowSourceRow;
    }
    layoutSourceChoices();
    return belowSourceRow;
}

bool FileExplorer::laptopLayout() {
    const Session& session = engine_.session();
    return CodeIsOneOf(session.CompanyCode, laptopExplorerEditions) ||
           (CodeIsOneOf(session.CompanyCode, onlineLaptopEditions) &&
            InStr(LCase(session.LaunchLine), "laptop,online") > 0);
}

// The laptop's choice between its own files and the network's, as the temp-file mode
// allows; an online laptop of its own products reads the network's database.
void FileExplorer::layoutLaptopSource() {
    Engine& e = engine_;
    const std::string& edition = e.session().CompanyCode;
    ExplorerControl& local = control("LocalButton");
    ExplorerControl& hub = control("HubButton");
    sourceRowHidden();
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
    if (CodeIsOneOf(edition, onlineLaptopEditions)) connectOnlineLaptop();
}

void FileExplorer::connectOnlineLaptop() {
    Engine& e = engine_;
    Session& session = e.session();
    ExplorerControl& hub = control("HubButton");
    ExplorerControl& browse = control("SBrowseButton");
    const ExplorerControl& removeHub = control("RemoveHub");
    const ExplorerControl& viewport = control("Picture1");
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
    browse.width = removeHub.width > 0 ? removeHub.width : CopyToLaptopWidth;
    browse.left = viewport.left + viewport.width + ScrollBarWidth - browse.width;
    if (InStr(LCase(session.LaunchLine), "offline") > 0) hub.enabled = false;
}

void FileExplorer::sourceRowHidden() {
    control("SourcePath").visible = control("Label2").visible = control("SBrowseButton").visible = false;
}

// The host's upload view: the source row gives way to the remove button over the hub's.
void FileExplorer::layoutHostSource() {
    const ExplorerControl& viewport = control("Picture1");
    const ExplorerControl& hub = control("HubButton");
    ExplorerControl& removeHub = control("RemoveHub");
    sourceRowHidden();
    layoutRibbons();
    removeHub.visible = true;
    removeHub.width = hub.width;
    removeHub.left = viewport.left + viewport.width + ScrollBarWidth - hub.width;
    removeHub.top = hub.top;
    removeHub.height = hub.height;
    control("LocalButton").pressed = true;
}

// The browse button at the row's right; in filing mode the server, local and disk buttons
// stand left of it, else they are hidden.
void FileExplorer::layoutSourceChoices() {
    const ExplorerControl& viewport = control("Picture1");
    ExplorerControl& browse = control("SBrowseButton");
    ExplorerControl& sourceBox = control("SourcePath");
    browse.left = viewport.left + viewport.width - browse.width;
    if (!FilingMode) {
        sourceBox.width = browse.left - RowGap - sourceBox.left;
        for (const char* name : {"S_Server", "S_Local", "S_Disk"}) control(name).visible = false;
        return;
    }
    int left = browse.left - ChoiceGap;
    for (const char* name : {"S_Disk", "S_Local", "S_Server"}) {
        ExplorerControl& button = control(name);
        button.width = ChoiceButtonWidth;
        button.top = sourceBox.top;
        button.height = sourceBox.height;
        left -= button.width;
        button.left = left;
    }
    sourceBox.width = control("S_Server").left - ChoiceGap - sourceBox.left;
}

// The Open, History, Search and paging buttons, the frames, and the file buttons of the
// archive and filing modes with their captions.
void FileExplorer::layoutModeButtons() {
    Engine& e = engine_;
    Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const bool openOrTracker = ExplorerMode == "Open" || ExplorerMode == "Tracker";
    ExplorerControl& open = control("OpenButton");
    open.caption = ExplorerMode == "HOST" ? "Upload Files" : "&Open";
    open.width = ExplorerMode == "HOST" ? UploadButtonWidth : ButtonWidth;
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
    // A file button without a caption of its own is named for itself: "CopyButton" "Copy".
    constexpr std::string_view buttonSuffix = "Button";
    for (const char* name : {"CopyButton", "MoveButton", "DeleteButton", "UploadButton", "DownloadButton"})
        if (control(name).caption.empty())
            control(name).caption = Left(name, static_cast<int>(std::string(name).size() - buttonSuffix.size()));
}

// The status search list: "All" and the stage names of keys 1 to 20, in the fifth search
// box's place.
void FileExplorer::fillStatusList() {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    StatusList.clear();
    StatusListIndex = -1;
    e.status().LoadStatusKeys();
    const bool statusList = (ExplorerMode == "Tracker" && !CodeIsOneOf(edition, noTrackerStatusEditions)) ||
                            CodeIsOneOf(edition, statusSearchEditions) ||
                            (ExplorerMode != "Tracker" && e.systemOptions().StatusSearch);
    if (!statusList) {
        control("ComboStat").visible = false;
        return;
    }
    if (!CodeIsOneOf(edition, noAllStatusEditions) &&
        !(CodeIsOneOf(edition, willOnlyAllStatusEditions) && session.ProductCode != GetDefaultProductCode(session)))
        StatusList.push_back("All");
    for (int key = 1; key <= DocumentStatus::KeyCount; ++key) {
        const std::string stage = e.status().GetStatusKeyStage(key);
        if (!stage.empty()) StatusList.push_back(stage);
    }
    if (!StatusList.empty()) StatusListIndex = 0;
    ExplorerControl& combo = control("ComboStat");
    ExplorerControl& fifth = control("search4");
    combo.left = fifth.left;
    combo.width = fifth.width;
    combo.visible = true;
    fifth.visible = false;
    fifth.top = OffWindowTop;
}

// The tracker's actions: fixed in edition a3, else the product's [Drafting Action] (for
// level-2 users [Filing Action] first), in upper case.
void FileExplorer::fillTrackerActions() {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    Actions.clear();
    if (ExplorerMode != "Tracker") return;
    if (CodeIsOneOf(edition, fixedTrackerActionEditions)) {
        Actions = {"Drafting Required", "Attention Required", "Archive"};
        return;
    }
    if (CodeIsOneOf(edition, advanceDraftingEditions) && session.AccessLevel == "6")
        Actions.push_back("ADVANCE DRAFTING");
    const std::string tag = LCase(e.catalogue().GetProductKeyPrefix());
    for (int n = 0; n < TrackerActionKeys; ++n) {
        const std::string key = "Action" + std::to_string(n) + tag;
        std::string action = session.AccessLevel == "2" ? e.company().ReadProductIni("Filing Action", key) : "";
        if (action.empty()) action = e.company().ReadProductIni("Drafting Action", key);
        if (!action.empty()) Actions.push_back(UCase(action));
    }
}

// The path boxes are typed into for the "Default" device; another device gives the device
// buttons and its starting locations, with the destination folders it names.
void FileExplorer::layoutDevices() {
    Engine& e = engine_;
    Session& session = e.session();
    const bool typed = DefaultDevice == "Default";
    control("SourcePath").enabled = control("DestinationPath").enabled = typed;
    control("DBrowseButton").caption = "Browse";
    for (const char* name : {"S_Server", "S_Local", "S_Disk", "D_Server", "D_Local", "D_Disk"}) {
        control(name).caption = Mid(name, 3);
        control(name).visible = !typed;
        control(name).enabled = !typed && name[0] == 'S';
    }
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
}

// Own-user helpers: the Refer-to box's length and the F10 and F11 hints.
void FileExplorer::layoutOwnUserHelpers() {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const bool levelSixBranch = CodeIsOneOf(edition, levelSixBranchEditions) && AccessLevelIs(e, 6);
    const bool longIds = CodeIsOneOf(edition, longReferIdEditions) || levelSixBranch;
    control("ReferTo").maxLength = longIds ? LongReferIdLength : ReferIdLength;
    control("Comments").maxLength = CommentsLength;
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
    } else if (levelSixBranch) {
        control("OwnUser").caption = "x = Own Branch";
        control("OwnUser").visible = true;
    }
}

bool FileExplorer::QueryUnload(int unloadMode) {
    Engine& e = engine_;
    if (ExplorerMode == "HOST") {
        e.EndProgram();
        return true;
    }
    e.database().ClearActionData();
    if (unloadMode == 0) e.session().PendingAction = "Exit";
    return ConfirmShutdown(e, unloadMode) != "no";
}

void FileExplorer::Unload() {
    State.TrackerDetails = {};
    if (ExplorerMode == "Tracker") engine_.session().StatusString = KeptStatus;
    CloseResultRecordset(engine_.database());
    State.SearchPagingOn = false;
    engine_.database().action.SearchPagingOn = false;
    control("Next50").enabled = control("Last50").enabled = false;
}

}  // namespace torvaline
