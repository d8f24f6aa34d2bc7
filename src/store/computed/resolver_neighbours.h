// What the computed names read of subsystems that are not built yet: each subsystem's values
// in a small holder named after it, and its operations as plain stand-ins (bodies in
// engine/stand_ins.cpp). When a subsystem lands, its holder and stand-ins move into it and
// the names read them there; the owner column of the name table says which names follow.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

// Foundation settings not read yet: the firm texts that editions c3 and b8 compare the first
// answer with for their cover names.
struct FoundationState {
    std::array<std::string, 3> CoverFirms;
};

// Questionnaire flow.
struct FlowState {
    // The question text of each variable code, as the knowledge base's "answer" member holds it.
    std::map<std::string, std::string> QuestionTexts;
};

// Questionnaire page, document assembly, layout and imaging.
struct DocumentState {
    std::string CurrentParagraphSection;
    bool WillTypeStyleFlag = false;
    int ComposedPageNumber = 0;
};

// Questionnaire sessions, files and users.
struct SessionFilesState {
    // The boxes of the logon and change-password windows.
    std::string LogonUser;
    std::string LogonPassword;
    std::string ChangeUser;
    std::string ChangePassword;
    std::string ChangeNewPassword;
    std::string TerminalId = "Not Known";
};

// Printing and printed forms.
struct PrintState {
    int FormImagePage = 0;
    std::string LastDocumentReference;
};

// Database access.
struct DatabaseState {
    std::string ListTableStatus;  // column 3 of the current row of ListTable
};

// Script command library.
struct CommandState {
    std::string LastPdfName, LastPdfLocation;
    std::string LastExportName, LastExportLocation;
    // The user's database record by column name ("UserID", "BranchName", "UserChk1" ...).
    std::map<std::string, std::string> UserRecord;
    std::string DirDateText;  // the last DIRDATE
    std::string DirPsn2Text;  // the last DIRPSN2
};

class ResolverNeighbours {
public:
    explicit ResolverNeighbours(Engine& engine) : engine_(engine) {}

    FoundationState foundation;
    FlowState flow;
    DocumentState document;
    SessionFilesState sessions;
    PrintState print;
    DatabaseState database;
    CommandState commands;

    // Questionnaire flow and knowledge base.
    std::optional<std::string> QuestionTextOf(const std::string& variableCode);
    // Questionnaire sessions.
    std::string GetTerminalId();
    // Web pages and the script's XML document.
    std::string BuildScheduleHtml();
    std::string BuildChainHtml();
    // The number of nodes the XPath `XmlNodePath` selects in the loaded XML
    // document (script/commands/xml_documents.cpp); nothing when no document is loaded or
    // the path cannot be read.
    std::optional<int> CountXmlPathNodes();

private:
    Engine& engine_;
};

}  // namespace torvaline
