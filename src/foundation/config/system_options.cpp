// The user's document options: each read from its INI key or fixed by the edition's house
// rules, with the option texts mapped to their values.
#include "foundation/config/system_options.h"

#include <array>
#include <optional>
#include <string_view>

#include "document/editing/numbering/numbering_styles.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/font_metrics.h"
#include "printing/forms/form_calls.h"
#include "questionnaire/flow/cross_reference.h"
#include "session/users/client_references.h"

namespace torvaline {

namespace {

// The edition whose "cm" product reads the client file details.
constexpr CodeList cmFileDetailsEditions = "e4";
// The edition whose "d8" product keeps its common reference in WILLRF.
constexpr CodeList d8ReferenceEditions = "b1";

constexpr std::string_view councilCompanyType = "council";
constexpr std::string_view testingMarker = "testing";

// Editions whose documents follow fixed house rules whatever the options say.
constexpr CodeList backOfficeEditions = "a8";
constexpr CodeList fullJustificationEditions = "a3 c2 b2 a7 b9 c8 d6 e3 b5 a8 c4 b4 c5 b3";
constexpr CodeList lineSpacingDefaultEditions = "c2 b2 a7 a8 a3 c3 b8 c6 d9";  // and the first group
constexpr CodeList lineSpacingEditions = "b9 c8";
constexpr CodeList blankDiagonalEditions = "b3";
constexpr CodeList blankDiagonalPowerOfAttorneyEditions = "a3 c2 b2 a7";
constexpr CodeList firstNamesOffEditions = "d3 d4 a8 c4 b4 c5 b7 a2 b9 c8 c2 b2 a7";
constexpr CodeList arialPrinterFontEditions =
    "e4 d6 e3 f3 d8 b5 a8 c4 b4 c5 b7 c9 f6 a2 b6 a4 f1 a3";  // and the first group
constexpr CodeList arialScreenFontEditions = "b9 c8 g7 b5 a8 c4 b4 c5 b7 a9 c2";
constexpr CodeList georgiaFontEditions = "b3";
constexpr CodeList halfPointCorrespondenceEditions = "e5";  // "11" means 10.5 there

// The texts are compared whole and in their exact case, so an entry must match the stored option
// text to the letter.
struct OptionValue {
    std::string_view text;
    int value;
};
constexpr std::array<OptionValue, 2> justificationValues = {{{"Fully justified", 1}, {"Jagged right edge", 0}}};
constexpr std::array<OptionValue, 2> borderStyleValues = {
    {{"Tram-lines with 'Old English' heading", 1}, {"None (Standard)", 0}}};
constexpr std::array<OptionValue, 3> diagonalLineValues = {
    {{"Diagonal line (Standard)", 0}, {"Line spacing adjustment", 1}, {"Leave blank", 2}}};
constexpr std::array<OptionValue, 4> fontSizeValues = {{{"10", 10}, {"11", 11}, {"12", 12}, {"14", 14}}};

// Gives the value of the first row whose text equals the option. Empty or unknown text gives
// nullopt, so the caller supplies its own default with value_or: a font size option of "13" is not
// in fontSizeValues and ends as 12.
template <std::size_t N>
std::optional<int> valueOf(const std::array<OptionValue, N>& values, const std::string& text) {
    for (const OptionValue& row : values)
        if (row.text == text) return row.value;
    return std::nullopt;
}

// A rule that applies in some editions, optionally only with one product open. Every
// matching rule applies, in order.
struct EditionRule {
    // An empty product means the rule holds whatever product is open. The value is a double so
    // that one rule type serves font sizes as well as numbering styles.
    CodeList editions;
    std::string_view product;
    double value;
};

template <std::size_t N>
void applyRules(const std::array<EditionRule, N>& rules, const Session& session, double& setting) {
    // There is no early exit, so where two rows match, the later one wins. With no match the
    // setting keeps the value the caller put in it, which is why callers store the option's value
    // first.
    for (const EditionRule& rule : rules) {
        const bool edition = CodeIsOneOf(LCase(session.CompanyCode), rule.editions);
        const bool product = rule.product.empty() || rule.product == session.ProductCode;
        if (edition && product) setting = rule.value;
    }
}

constexpr std::array<EditionRule, 6> documentFontSizeRules = {{
    {"m8 d7 e2", "", 10},
    {"b4 a8 d8 b2 b3", "", 11},
    {"a7", "", 12},
    {"g7", "", 13},
    {"m6 f1", "ff", 10},
    {FirstGroupOwnEditions, "pa", 11},
}};
// No edition is named in two rows at present, so the order has no effect yet. An edition added to
// a second row would take the value of the lower one.
constexpr std::array<EditionRule, 5> correspondenceFontSizeRules = {{
    {"a3", "", 10},
    {"b2 a7", "", 11},
    {"g7", "", 13},
    {"b9 c8 c9 m8 d8", "", 10},
    {"a1 c4 b4 c5 b7 b3", "", 11},
}};

// Holds a format text rather than a style number, because setNumbering puts it in place of the
// option's text and converts both through NumberingStyleOfFormat.
struct EditionFormat {
    CodeList editions;
    std::string_view format;
};
// Editions that always number their paragraphs one way, whatever the option.
constexpr std::array<EditionFormat, 4> editionNumberingFormats = {{
    {"b9 c8 h9 a2 a1 b3", "NNN"},
    {"a3 e2", "NNA"},
    {FirstGroupOwnEditions, "NNN"},
    {"b5", "NNNN"},
}};
// The style documents are numbered in, where the edition or product decides it beyond
// the chosen format: first the product's, then the edition's.
constexpr std::string_view styleThreeProduct = "d4";
constexpr int styleThree = 3;
// The rows are matched against the edition, even where a code is also a product's. Product "d4"
// alone gives style 3, but the same product opened in edition "d4" ends at 6.
constexpr std::array<EditionRule, 5> effectiveNumberingStyles = {{
    {"g3 m9", "", styleThree},
    {"d4", "", 6},
    {"d3 c8 b7", "", 2},
    {"a5", "", 4},
    {"f7", "", 4},
}};
constexpr CodeList lateNumberingEditions = "a2";  // numbered WNA, decided after the facilities
constexpr int lateNumberingStyle = 3;

constexpr CodeList fixedClauseHeadingEditions = "a2 a1";
constexpr CodeList statusNeverFromOptionEditions = "c5";
constexpr CodeList statusEditions = "b3 g1 e5 e6 h3 g5 a6 a3 a9 c2 b2 a7 a5 b7";
constexpr CodeList editEditions = "b1 a2 a1 b6 a4 h4 j3";  // and the status editions
constexpr CodeList manualFileNamingEditions = "d6 e3";
constexpr CodeList clientFileDetailsEditions =
    "b5 a8 c4 b4 c5 b7 c9 f6 f3 d8 f1 d1 c1 c7 b9 c3 b8 c6 f2";  // and the second group, e4 with "cm"
constexpr CodeList willNumberStoreEditions = "d2 b1 a1 b6 a4";
constexpr CodeList willNumberDescriptionEditions = "b1 a1 b6 a4";
constexpr CodeList noTestingExportEditions = "e4";
constexpr CodeList languageButtonEditions = "c1 b1 d2 a2 a1 b6 a4";
constexpr CodeList blackPrintEditions = "d2 b1";
constexpr CodeList fixedLayoutEditions = "d5";
constexpr CodeList cmFileDetailsProducts = "cm";
constexpr CodeList d8ReferenceProducts = "d8";

constexpr std::string_view defaultAddressServer = "http://localhost:81/";
constexpr int uvraLaunchMode = 3;

// An empty or one-character path is returned as it is, so an unset path stays empty instead of
// turning into a lone backslash. "C:\Out" becomes "C:\Out\", and a path already ending in a
// backslash is not given a second one.
std::string withBackslashWhenLong(std::string path) {
    if (path.size() > 1 && Right(path, 1) != "\\") path += "\\";
    return path;
}

}  // namespace

std::string SystemOptions::option(const std::string& name) const {
    return engine_.crossReference().AccessCrossReference(3, name);
}

// Any text except an empty one or exactly "No" counts as on, so even "no" in lower case switches
// the facility on. This is looser than yes(), which accepts "Yes" alone.
bool SystemOptions::notEmptyOrNo(const std::string& name) const {
    const std::string value = option(name);
    return !value.empty() && value != "No";
}

// An option present but empty is treated like a missing one, so an empty value cannot be used to
// cancel the fallback.
std::string SystemOptions::optionOr(const std::string& name, const std::string& fallback) const {
    const std::string value = option(name);
    return value.empty() ? fallback : value;
}

bool SystemOptions::AcceptsAdminPassword(const std::string& typed) const {
    // Without this test an empty entry would equal the empty password and be accepted.
    if (AdminPassword.empty()) return false;
    return typed == AdminPassword;
}

bool SystemOptions::AcceptsAdminPasswordInAnyCase(const std::string& typed) const {
    return !AdminPassword.empty() && LCase(typed) == LCase(AdminPassword);
}

// The order matters. setBackOfficeMode comes after setQuestionnaireMode, which resets the mode to
// 1; setFacilities replaces a style that setNumbering worked out; and applyEditionRules comes
// after the steps whose justification, diagonal line, numbering and facility settings it
// overwrites. The main window is told last, when the settings are final.
void SystemOptions::Set_System_Options() {
    setQuestionnaireMode();
    setPageStyle();
    setFonts();
    setBackOfficeMode();
    engine_.layout().SetLinesPerPage();
    SelectAvailableFont(engine_);
    setQuestionFontSize();
    setLanguage();
    setFontSizes();
    setNumbering();
    SetSigningAreaSize(engine_);
    setFacilities();
    setReferencesAndExport();
    setPathsAndAddresses();
    applyEditionRules();
    setComPort();
    if (ShowOnMainWindow) ShowOnMainWindow();
}

void SystemOptions::setQuestionnaireMode() {
    // The mode starts at 1 on every run and only setBackOfficeMode raises it. StandardModeChosen
    // separates an option that says "STD" from one left unset, as both give mode 1.
    QuestionnaireMode = 1;
    StandardModeChosen = option("Questionnaire Mode") == "STD";
}

void SystemOptions::setPageStyle() {
    const Session& session = engine_.session();
    const bool council = session.CompanyType == councilCompanyType;
    FilePrefixStore = option("File Prefix Store");
    // The first group leaves the address out whatever the option says, except while an attorney
    // product is open; there the option alone decides.
    ExcludeAddress =
        yes("Exclude Address") || (IsFirstGroupEdition(session) && !CodeIsOneOf(session.ProductCode, AttorneyProducts));
    FullJustification = valueOf(justificationValues, option("Document Justification")).value_or(0) == 1 ||
                        CodeIsOneOf(session.CompanyCode, fullJustificationEditions);
    DocumentBorderStyle = valueOf(borderStyleValues, option("Document Border Style")).value_or(0);

    const bool lineSpacingDefault =
        CodeIsOneOf(session.CompanyCode, lineSpacingDefaultEditions) || IsFirstGroupEdition(session);
    // The edition's default applies only when the option is empty or unknown. An option of
    // "Diagonal line (Standard)" gives 0 even in the editions whose default is 1.
    DiagonalLineMode = valueOf(diagonalLineValues, option("Diagonal Line Mode")).value_or(lineSpacingDefault ? 1 : 0);
    // Line spacing cannot be adjusted inside the tram-lines border.
    if (DiagonalLineMode == 1 && DocumentBorderStyle == 1) DiagonalLineMode = 0;
    // From here on each assignment overrides the ones before it. An edition in this list has mode
    // 1 even with the tram-lines border, and the blank rule below, coming last, overrides both
    // with 2.
    if (CodeIsOneOf(session.CompanyCode, lineSpacingEditions)) DiagonalLineMode = 1;
    if (council || CodeIsOneOf(session.CompanyCode, blankDiagonalEditions) ||
        (CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
         CodeIsOneOf(session.CompanyCode, blankDiagonalPowerOfAttorneyEditions)))
        DiagonalLineMode = 2;

    const bool shadingOff = option("Grey Background") == "Off";
    PrintShadeGrey = shadingOff ? 255 : 128;
    PrintShadeLight = shadingOff ? 255 : 250;

    // An unset option allows first names, since only "No" forbids them. The edition list forbids
    // them even when the option says otherwise.
    FirstNamesAllowed =
        option("First Names Allowed") != "No" && !CodeIsOneOf(session.CompanyCode, firstNamesOffEditions);
}

void SystemOptions::setFonts() {
    const Session& session = engine_.session();
    std::string printerFont = "Times New Roman";
    if (CodeIsOneOf(session.CompanyCode, arialPrinterFontEditions) || IsFirstGroupEdition(session))
        printerFont = "Arial";
    if (CodeIsOneOf(session.CompanyCode, georgiaFontEditions)) printerFont = "Georgia";
    EditFontName = ResolveDocumentFont(engine_, printerFont);
    const std::string chosen = option("Document Font");
    // A font named by the option replaces the edition's font, Georgia included. "n/a" in any case
    // counts as no choice. The name goes through ResolvePrinterFont here, not ResolveDocumentFont
    // as the edition's font does.
    if (!chosen.empty() && LCase(chosen) != "n/a") EditFontName = ResolvePrinterFont(engine_, chosen);

    // The screen uses the printer's font when it is available. Otherwise a substitute is picked by
    // a word in the name: a missing font with "Courier" in its name is shown in Courier, one with
    // "Times" in Times New Roman, and anything else in Arial.
    if (engine_.fonts().HasFont(EditFontName)) {
        DocumentFontName = EditFontName;
    } else if (InStr(EditFontName, "Courier") > 0) {
        DocumentFontName = "Courier";
    } else if (InStr(EditFontName, "Times") > 0) {
        DocumentFontName = ResolveDocumentFont(engine_, "Times New Roman");
    } else {
        DocumentFontName = ResolveDocumentFont(engine_, "Arial");
    }
    // These editions change the screen font only. EditFontName stays as chosen above, so the
    // document can be shown in one font and printed in another.
    if (CodeIsOneOf(session.CompanyCode, arialScreenFontEditions))
        DocumentFontName = ResolveDocumentFont(engine_, "Arial");
    if (CodeIsOneOf(session.CompanyCode, georgiaFontEditions)) DocumentFontName = "Georgia";
}

void SystemOptions::setBackOfficeMode() {
    // Either the option or the edition is enough for back office. Otherwise the method returns and
    // leaves the mode 1 set by setQuestionnaireMode.
    if (option("Questionnaire Mode") != "B/O" && !CodeIsOneOf(engine_.session().CompanyCode, backOfficeEditions))
        return;
    QuestionnaireMode = 2;
}

void SystemOptions::setQuestionFontSize() {
    const std::string size = option("Questionnaire Fontsize");
    if (size.empty()) {
        // With no option the size in use is kept, but only as one of the two known sizes: 10 stays
        // 10 and any other value becomes 8.25.
        QuestionFontSize = QuestionFontSize == 10 ? 10 : 8.25;
    } else {
        // Only the text "10" gives the larger size, and not in launch mode 3. An option of "12"
        // therefore gives 8.25, not 12.
        QuestionFontSize = size == "10" && engine_.session().ServiceLaunchMode != uvraLaunchMode ? 10 : 8.25;
    }
}

void SystemOptions::setLanguage() {
    Session& session = engine_.session();
    SecondLanguageChosen = option("Questionnaire Language") == "Africaans";
    // The session's language is set before ApplyLanguage runs, so the callback finds the new value
    // there. The callback is skipped while unset.
    session.CurrentLanguage = SecondLanguageChosen ? 2 : 1;
    if (ApplyLanguage) ApplyLanguage();
}

void SystemOptions::setFontSizes() {
    const Session& session = engine_.session();
    // The option gives the starting size and the edition rules then override it: "14" in edition
    // a7 ends as 12. Size 13 is not among the option's values and comes only from a rule.
    FontSize = valueOf(fontSizeValues, option("Document Font Size")).value_or(12);
    applyRules(documentFontSizeRules, session, FontSize);

    const std::string correspondence = option("Correspondence Font Size");
    CorrespondenceFontSize = valueOf(fontSizeValues, correspondence).value_or(12);
    // The table has already turned "11" into 11, and this replaces it for the listed edition. The
    // rules applied next do not name that edition, so 10.5 stands.
    if (correspondence == "11" && CodeIsOneOf(session.CompanyCode, halfPointCorrespondenceEditions))
        CorrespondenceFontSize = 10.5;
    applyRules(correspondenceFontSizeRules, session, CorrespondenceFontSize);
}

void SystemOptions::setNumbering() {
    const Session& session = engine_.session();
    NumberingStyle = 0;
    std::string format = option("Paragraph Number Format");
    // The edition's format replaces the option's text before conversion, so the menus tick the
    // edition's style and not the one the option asked for.
    for (const EditionFormat& row : editionNumberingFormats)
        if (CodeIsOneOf(session.CompanyCode, row.editions)) format = std::string(row.format);
    ShownNumberingStyle = NumberingStyleOfFormat(format);
    // An unknown format leaves the style at 0 and ShownNumberingStyle empty, so 0 can mean either
    // a chosen style or no recognised choice. Only ShownNumberingStyle tells the two apart.
    if (ShownNumberingStyle) NumberingStyle = *ShownNumberingStyle;
    // Recorded before the product and edition rules, so it keeps the style the format named. In
    // edition c8 the format is NNN, which is style 4; ChosenNumberingStyle stays 4 while
    // NumberingStyle leaves this method as 2.
    ChosenNumberingStyle = NumberingStyle;
    double effective = NumberingStyle;
    // The "d4" product's style gives way to any edition rule, as the edition rules come later.
    if (session.ProductCode == styleThreeProduct) effective = styleThree;
    applyRules(effectiveNumberingStyles, session, effective);
    // The double is there only because applyRules works on one. The styles are small whole
    // numbers, so the cast loses nothing.
    NumberingStyle = static_cast<int>(effective);
}

void SystemOptions::setFacilities() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    ClauseHeadings = option("Clause Headings") != "No" || CodeIsOneOf(edition, fixedClauseHeadingEditions);
    CommentaryIncludeHeading = option("Commentary Include Heading");
    CommentaryReplaceHeading = option("Commentary Replace Heading");
    // No built-in default: until the option sets one, nobody gets in by an administrator
    // password.
    const std::string password = option("Admin Password");
    // "N/A" is stored as no password. Kept as text, it would itself be accepted as the password
    // when typed.
    AdminPassword = password == "N/A" ? std::string{} : password;
    StatusFacility = !CodeIsOneOf(edition, statusNeverFromOptionEditions) && notEmptyOrNo("Status Facility");
    StatusSearch = notEmptyOrNo("Status Search");
    EditFacility = notEmptyOrNo("Edit Facility") || CodeIsOneOf(edition, editEditions);
    ManualFileNaming = option("File Naming") == "Manual" || CodeIsOneOf(edition, manualFileNamingEditions);
    // Comes after the options are read, so these editions get both facilities even where an option
    // says "No". The editions in editEditions gain editing only.
    if (CodeIsOneOf(edition, statusEditions)) {
        StatusFacility = true;
        EditFacility = true;
    }

    if (CodeIsOneOf(edition, clientFileDetailsEditions) || IsSecondGroupEdition(session) ||
        (CodeIsOneOf(edition, cmFileDetailsEditions) && CodeIsOneOf(session.ProductCode, cmFileDetailsProducts)))
        ReadClientFileDetails(engine_);

    ContinuousPages = option("Each Page Seperate") != "Yes";
    // Only NumberingStyle changes. For this edition ChosenNumberingStyle and ShownNumberingStyle
    // still hold the NNN style from setNumbering, and SetSigningAreaSize has already run with the
    // earlier value.
    if (CodeIsOneOf(edition, lateNumberingEditions)) NumberingStyle = lateNumberingStyle;
}

void SystemOptions::setReferencesAndExport() {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    std::string referenceStore;
    if (CodeIsOneOf(edition, willNumberStoreEditions)) referenceStore = "WILLNO";
    // Edition b1 is in both lists, so this test must come second: with product d8 open WILLRF
    // replaces WILLNO. A store named by the option wins over either.
    if (CodeIsOneOf(edition, d8ReferenceEditions) && CodeIsOneOf(session.ProductCode, d8ReferenceProducts))
        referenceStore = "WILLRF";
    CommonReferenceStore = optionOr("Common Reference Store", referenceStore);
    CommonReferenceDescription = optionOr("Common Reference Description",
                                          CodeIsOneOf(edition, willNumberDescriptionEditions) ? "Willnumber" : "");
    PercentAsShare = yes("Percent as Share");
    PercentInWords = yes("Percent In Words");
    UseVedUzazEdudevere = yes("Use VEDUzazEdudevere");

    // The testing marker file switches export on without the option. The excluded edition can
    // still have it through an option of "Yes".
    ExportFacility = yes("Export Facility") || (MarkerFileExists(engine_, std::string(testingMarker)) &&
                                                !CodeIsOneOf(edition, noTestingExportEditions));
    ExportAccessThreshold = CInt(Val(option("Export If Access Level Greater Than"))).value_or(0);
    // The level must be strictly above the threshold: with a threshold of 3, level 3 loses export
    // and level 4 keeps it. A threshold that cannot be read counts as 0, which still refuses level
    // 0. The test also overrides the marker file.
    if (ExportAccessThreshold >= Val(session.AccessLevel)) ExportFacility = false;
}

void SystemOptions::setPathsAndAddresses() {
    const Session& session = engine_.session();
    TemplatePath = option("Template Path");
    ExportPath = option("Export Path");
    OpenQuestionnaireOnStart = yes("Open Questionnaire On Start");
    OpenDocumentOnStart = yes("Open Document On Start");
    ReturnTableNoText = yes("Return Table No Text");
    HubEmailAddress = optionOr("Hub Email Address", "Email");
    LegalEmailAddress = optionOr("Legal Email Address", "Email");
    EstatePlanEmailAddress = optionOr("Estate Plan Email Address", "Email");
    HubUserId = option("Hub User ID");
    LegalUserId = option("Legal User ID");
    EstatePlanUserId = option("Estate Plan User ID");
    // Spaces and case are ignored here, so " remote " also gives 3, unlike the options compared
    // exactly. Any other text gives 0.
    OperationMode = UCase(Trim(option("Operation Mode"))) == "REMOTE" ? 3 : 0;

    RemotePath = withBackslashWhenLong(option("Remote Path"));
    // The session's TestMode text is put in front of the key, so a session with a non-empty
    // TestMode reads a PDF path option of its own.
    PdfPath = withBackslashWhenLong(option(session.TestMode + "PDF Path"));

    AddressServerUrl = optionOr("AFD Address Server", std::string(defaultAddressServer));
    AddressSerialNumber = option("AFD Address Serial Number");
    AddressUserId = option("AFD Address User ID");
    AddressPassword = option("AFD Address Password");
}

void SystemOptions::applyEditionRules() {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const bool council = session.CompanyType == councilCompanyType;

    // These values replace whatever the options and earlier edition lists gave. Status is off, and
    // editing depends solely on the testing marker file.
    if (engine_.company().EditionRulesActive) {
        ExcludeAddress = false;
        FullJustification = false;
        DocumentBorderStyle = 0;
        DiagonalLineMode = 1;
        FirstNamesAllowed = false;
        NumberingStyle = 4;
        ClauseHeadings = true;
        StatusFacility = false;
        EditFacility = MarkerFileExists(engine_, std::string(testingMarker));
    }
    // Applied after the block above, so where both hold, this one decides and full justification
    // ends as true. It also sets ShownNumberingStyle, which the block above leaves alone.
    if (CodeIsOneOf(edition, fixedLayoutEditions)) {
        NumberingStyle = 4;
        ShownNumberingStyle = NumberingStyle;
        DiagonalLineMode = 1;
        engine_.layout().UseFixedSigningLayout();
        FullJustification = true;
        ClauseHeadings = true;
    }
    // This flag and BlackPrint are only raised here, so an edition outside the lists leaves them
    // as they were.
    if (CodeIsOneOf(edition, languageButtonEditions) || council) LanguageButtonsOn = true;
    // Must follow the edition rules above, which can switch editing on through the marker file;
    // for a council it stays off regardless.
    if (council) EditFacility = false;
    if (CodeIsOneOf(edition, blackPrintEditions)) BlackPrint = true;
    PerProductSecurity = yes("New Security");
}

void SystemOptions::setComPort() {
    // The port is a device setting of the product INI file named by the edition's first two
    // letters, shared by its variant editions.
    ComPortRead = false;
    // For an edition code longer than two letters only the first two count, so a code starting
    // with "a8" reads ".\a8prod.ini".
    const std::string productIni = ".\\" + Left(engine_.session().CompanyCode, 2) + "prod.ini";
    const std::string parameters = engine_.messages().ReadIniValue("Com Port", "Parameters", productIni);
    if (parameters.empty()) return;
    const auto port = CInt(Val(parameters));
    // When the text gives no usable number the method stops with ComPortRead still false, and
    // ComPort keeps its earlier value. Callers can tell a fresh port from a kept one by that flag.
    if (!port) return;
    ComPort = *port;
    ComPortRead = true;
}

}  // namespace torvaline
