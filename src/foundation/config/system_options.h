// The system options: lines name=value of the company INI file that set the document
// style (fonts, sizes, numbering, borders) and the facilities (status, editing, export,
// e-mail addresses, address lookup). Set_System_Options reads them all through the
// company specification lines (the last line of a name wins), then applies each edition's
// fixed rules; the main window then shows them on its menus and toolbar (app/).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace torvaline {

class Engine;

class SystemOptions {
public:
    explicit SystemOptions(Engine& engine) : engine_(engine) {}

    // Recomputes every setting below from the options; settings noted "kept" keep their
    // value when no option or edition rule sets them. Then ShowOnMainWindow, when set.
    void Set_System_Options();
    // Shows the settings on the main window's menus and toolbar: the engine sets it to
    // ShowSystemOptions, which lives with the main window.
    std::function<void()> ShowOnMainWindow;
    // Carries the chosen language into the open questionnaire: the engine sets it to
    // ApplyQuestionnaireLanguage, which lives with the questionnaire's commands.
    std::function<void()> ApplyLanguage;

    // Whether `typed` is the administrator password. Refused while no password is set.
    [[nodiscard]] bool AcceptsAdminPassword(const std::string& typed) const;
    // The same test with both texts lower-cased, as the "Password Required" window compares.
    [[nodiscard]] bool AcceptsAdminPasswordInAnyCase(const std::string& typed) const;
    // The length of the administrator password; 0 while none is set.
    std::size_t AdminPasswordLength() const { return AdminPassword.size(); }

    int QuestionnaireMode = 1;          // 1 interview, 2 back office
    bool StandardModeChosen = false;    // the option named the interview mode ("STD")
    bool SecondLanguageChosen = false;  // the option named the second language
    std::string FilePrefixStore;
    bool ExcludeAddress = false;
    bool FullJustification = false;
    int DocumentBorderStyle = 0;  // 1 tram-lines with an "Old English" heading
    int DiagonalLineMode = 0;     // 0 diagonal line, 1 line spacing adjustment, 2 blank
    int PrintShadeGrey = 128;
    int PrintShadeLight = 250;
    bool FirstNamesAllowed = true;
    std::string EditFontName;      // the printer's document font
    std::string DocumentFontName;  // the screen font of the document view
    double FontSize = 12;
    double CorrespondenceFontSize = 12;
    double QuestionFontSize = 8.25;          // kept
    std::string QuestionFontName = "Arial";  // another only for the council script languages
    int NumberingStyle = 0;                  // 0 NNR, 1 NNA, 2 NAR, 3 WNA, 4 NNN, 6 NNNN
    int ChosenNumberingStyle = 0;
    // The style the options or the edition's fixed layout named, which the menus tick; none
    // when they named no known format.
    std::optional<int> ShownNumberingStyle;
    bool ClauseHeadings = true;
    std::string CommentaryIncludeHeading;
    std::string CommentaryReplaceHeading;
    bool StatusFacility = false;
    bool StatusSearch = false;
    bool EditFacility = false;
    // The SQL trace boxes of edition a1 are on.
    bool SqlTraceOn = false;
    bool ManualFileNaming = false;
    bool ContinuousPages = true;
    std::string CommonReferenceStore;
    std::string CommonReferenceDescription;
    bool PercentAsShare = false;
    bool PercentInWords = false;
    bool UseVedUzazEdudevere = false;
    bool ExportFacility = false;
    int ExportAccessThreshold = 0;
    std::string TemplatePath;
    std::string ExportPath;
    bool OpenQuestionnaireOnStart = false;
    bool OpenDocumentOnStart = false;
    bool ReturnTableNoText = false;
    std::string HubEmailAddress = "Email";
    std::string LegalEmailAddress = "Email";
    std::string EstatePlanEmailAddress = "Email";
    std::string HubUserId;
    std::string LegalUserId;
    std::string EstatePlanUserId;
    int OperationMode = 0;  // 3 remote
    std::string RemotePath;
    std::string PdfPath;
    std::string AddressServerUrl;
    std::string AddressSerialNumber;
    std::string AddressUserId;
    std::string AddressPassword;  // as stored; never logged or shown
    bool PerProductSecurity = false;
    bool LanguageButtonsOn = false;  // kept
    bool BlackPrint = false;         // kept
    int ComPort = 0;                 // kept
    bool ComPortRead = false;        // the product INI file set ComPort this time

private:
    std::string option(const std::string& name) const;
    [[nodiscard]] bool yes(const std::string& name) const { return option(name) == "Yes"; }
    bool notEmptyOrNo(const std::string& name) const;
    std::string optionOr(const std::string& name, const std::string& fallback) const;

    void setQuestionnaireMode();
    void setPageStyle();
    void setFonts();
    void setBackOfficeMode();
    void setQuestionFontSize();
    void setLanguage();
    void setFontSizes();
    void setNumbering();
    void setFacilities();
    void setReferencesAndExport();
    void setPathsAndAddresses();
    void applyEditionRules();
    void setComPort();

    Engine& engine_;
    // The administrator password: only the option "Admin Password"; empty when none.
    std::string AdminPassword;
};

}  // namespace torvaline
