// The program-wide state of the commands that reach outside services: the outgoing e-mail,
// the back-office calls, the plug-in library and its parameters, the hidden browser, and the
// self-extracting archive being built. The script interpreter owns one; the commands and the
// answer store's names reach it through `OutsideStateOf`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace torvaline {

class DocumentImaging;
class Engine;
class HiddenBrowser;
class LoadedPlugin;
class PasswordEncoder;
class ServiceHost;
class SoapClient;
class Transfer;

// The message the e-mail commands prepare (and the e-mail window starts with NEW EMAIL);
// its subject and body are the inline settings EmailSubject and EmailBody.
struct OutgoingMail {
    static constexpr std::size_t RecipientSlots = 5;
    static constexpr std::size_t CcSlots = 10;
    static constexpr std::size_t AttachmentSlots = 5;
    bool SlotsMade = false;                   // the slots exist only after the first NEW EMAIL
    std::vector<std::string> MailRecipients;  // slot k at index k - 1; "" is free
    std::vector<std::string> MailCcRecipients;
    std::vector<std::string> MailAttachments;  // paths as the script gave them
};

// The back-office calls: the parameter slots of the next function, whether the clients are
// set up, and what the last call left for the names TOBR_ERR and TOBRU_ID.
struct BackOfficeState {
    std::shared_ptr<SoapClient> BackOfficeServiceClient;   // TOBRU
    std::shared_ptr<SoapClient> BackOfficeDatabaseClient;  // CDB
    bool BackOfficeConnected = false;
    bool BackOfficeDatabaseConnected = false;
    bool ParametersMade = false;                    // TOBRU CLEAR PARAMETERS has made the 20 slots
    std::vector<std::string> BackOfficeParameters;  // the slots filled, slot k at index k - 1
    std::string BackOfficeReply;
    std::string BackOfficeMessage;
    std::string BackOfficeError;  // the service's error text of the last failed call
    std::int32_t BackOfficeResult = 0;
    std::int32_t BackOfficeNextId = 0;
    std::string BackOfficeBytes;               // file contents sent or received
    std::string UserLetterRef;                 // the reference Of_Get_User_Details returned
    bool AbortRequested = false;               // a failed call: the running script ends
    std::shared_ptr<PasswordEncoder> Encoder;  // Of_Validate_User's; null: identity
};

// The plug-in library: the loaded one, its parameters, and the results the names EXTDLL1
// onwards, EXTDLLEN and EXTDLLED read.
struct PluginParameter {
    enum class Kind : std::uint8_t { Text, ActionData, SearchData } kind = Kind::Text;
    std::string text;
};
struct PluginState {
    bool PluginHostReady = false;
    std::shared_ptr<LoadedPlugin> Library;
    std::vector<PluginParameter> Parameters;
    std::string PluginCallTrace;
    std::vector<std::string> PluginResults;  // entries from 0
    int PluginResultNumber = 0;
    std::string PluginResultText;
};

// The self-extracting archive of INITIALISE SELFEXTRACT to DISMISS SELFEXTRACT.
struct SelfExtractState {
    bool Made = false;
    bool Compress = true;
    std::string Password;
    std::vector<std::string> Files;
};

// The file-upload window "Sync" (caption "File Upload") FTPSEND reports its progress in.
struct FileUploadWindow {
    std::string Label3;
    bool Busy = false;  // the hourglass of the own-connection upload
};

struct OutsideCommandState {
    OutgoingMail Mail;
    BackOfficeState BackOffice;
    PluginState Plugins;
    SelfExtractState SelfExtract;
    std::shared_ptr<HiddenBrowser> Browser;  // made on first use
    std::shared_ptr<Transfer> FtpHandler;    // the FTP commands' agent, until FTP CLOSE
    // The main window's handler of the agent's states (its status band's captions).
    std::function<void(int)> FtpStateChanged;
    FileUploadWindow Upload;
    std::shared_ptr<DocumentImaging> Imaging;  // made by INIT EXSOL unless set before
    bool ImagingStarted = false;
    ServiceHost* QueueHost = nullptr;  // the running web service, when there is one
    int QueueModuleProgram = 0;        // the started queue module's id in Processes
    int QueueModuleStarts = 0;
};

OutsideCommandState& OutsideStateOf(Engine& engine);

}  // namespace torvaline
