// The web service's settings: the [TIIS Settings] and [Debug Default] keys of the edition's
// product INI file, the table of up to 20 product profiles that drive the pages, and the
// service's three logs (event log, TIIS log, statistics log).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;

// The per-profile keys, in the order the settings editor writes them.
enum class ProfileKey : int {
    HF,
    HFHeight,
    HFURL,
    LF,
    LFHeight,
    LFURL,
    RF,
    RFHeight,
    RFURL,
    FF,
    FFHeight,
    FFURL,
    ASPURL,
    URL,
    ExitURL1,
    ExitURL2,
    ScriptURL1,
    Suffix,
    QuestMode,
    QFontName,
    QFontSize,
    QWidth,
    PickListStyle,
    PrintMode,
    BackColour,
    OSColour,
    QBackColour,
    QTextColour,
    QRefColour,
    NavTextColour,
    BanColour,
    BanTextColour,
    QColConvert1,
    QColConvert2,
    QColConvert3,
    NavRqd,
    OSButtons,
    NavSide,
    NavColWidth,
    NavLogoHeight,
    NavHeadHeight,
    NavFootHeight,
    NavSectHeight,
    NavCount,
    NavSections,
    SectImages,
    SectHeadings,
    NavImgHeight,
    MenuType,
    TextPrevious,
    TextNext,
    TextHome,
    TextEnd,
    TextOverview,
    TextSiteHelp,
    TextContactUs,
    TextSave,
    TextNew,
    TextExit,
    MenuButtonHeight,
    MenuButtonWidth,
    MenuButtonSide,
    MenuButtonJustify,
    NewButton,
    SiteHelpButton,
    ContactUsButton,
    SaveButton,
    OverviewButton,
    ExitButton,
    ProParam01,
    ProParam02,
    ProParam03,
    ProParam04,
    ProParam05,
    ProParam06,
    ProParam07,
    ProParam08,
    ProParam09,
    ProParam10,
};
inline constexpr int ProfileKeyCount = 79;

// How a key's text is kept: as it stands, as a flag (on only when "True"), as an integer
// (the text's number), or as the text of its number ("0" when empty).
enum class ProfileValueKind { Text, Flag, Integer, NumberText };

struct ProfileKeyRow {
    std::string_view name;
    ProfileValueKind kind;
    std::string_view loadedDefault;  // taken when the key is missing or empty
};

// The 79 rows, one per ProfileKey; the settings editor writes the same rows.
const std::array<ProfileKeyRow, ProfileKeyCount>& ProfileKeyTable();
const ProfileKeyRow& ProfileKeyRowOf(ProfileKey key);

struct ServiceProfile {
    std::string entry;  // the [Products] entry text; its first two characters are the prefix
    // The values as loaded: flags "True" or "False", integers as their decimal text.
    std::array<std::string, ProfileKeyCount> values;

    const std::string& Text(ProfileKey key) const { return values[static_cast<std::size_t>(key)]; }
    [[nodiscard]] bool Flag(ProfileKey key) const { return Text(key) == "True"; }
    int Integer(ProfileKey key) const;
    std::string Prefix() const;
};

// A text as an integer field keeps it: its number rounded to an integer, halves to even
// ("12.5" gives 12, "" gives 0).
int ProfileInteger(std::string_view text);

struct DatabaseConnection {
    std::string dataSource, databaseName, userId, password;
};

struct ServiceSettingsValues {
    DatabaseConnection first, firstSaved, second;
    bool eventLog = false;
    std::string queuePrefix = ".\\PRIVATE$";  // "ASPQ"
    std::string mqSendQueue, mqReceiveQueue;
    bool mqSeries = false;
    bool barCode = false;
    std::string barCodeDocument, barCodeStore, barCodeX, barCodeY, barCodeRotation;
    bool showReferences = false, writeTiisLog = false, writeUvraTiisLog = false;
    bool showReturnedData = false;  // the editor's "Show returned SNAP for each database read", for the run
    // Where the queues are: empty for the embedded queue, else "host:port" of a Redis
    // server, logged on to with the password setting.
    std::string queueServer;
    // The queue server's password: read from the file named by "Queue Password File" (a
    // file only its owner can read), never from the settings file itself.
    std::string queuePassword;
    std::string queuePasswordFile;
    // The seconds the queue server may take to answer one command beyond the wait it was
    // asked for ("Queue Command Seconds"): a server that holds its connections and does not
    // answer fails the call then, and the browser is asked to try again in a moment.
    int queueCommandSeconds = 5;
    // The file holding the restart key that a stop request ("DZ") must carry; made at
    // install, readable by its owner only ("Restart Key File").
    std::string restartKeyFile = "restart.key";
    // The file holding the key of the fronts' binding cookies ("Front Key File"), made at the
    // first start with owner-only access; every front of a service reads the same.
    std::string frontKeyFile = "front.key";
    // The maker's web site that the about box of edition a5 opens ("Maker Web Site").
    std::string makerWebSite = "https://www.torvaline.example/";
    // New sessions: at most this many held for one client address ("Sessions Per Client"),
    // this many of them that never came back after their loader page ("Unanswered Sessions
    // Per Client"), and once this many such sessions are held in all ("Unanswered
    // Sessions"), none more for an address that holds one already: addresses that flood new
    // sessions fill their own share, a new user from any other address is still served.
    // Such a session is released after this many idle seconds ("Unanswered Session Seconds").
    int sessionsPerClient = 20;
    int unansweredSessionsPerClient = 60;
    int unansweredSessions = 60;
    int unansweredSessionSeconds = 120;
    // The front: at most this many connections at once ("Front Connections"), this many
    // seconds to read a request or write a reply ("Front Request Seconds") and this many
    // bytes of a posted body ("Front Body Limit").
    int frontConnections = 4096;
    int frontRequestSeconds = 10;
    int frontBodyLimit = 65536;
    // Requests of one client address waiting for the service at once ("Front Requests Per
    // Client"), its connections open at once ("Front Connections Per Client"), and the
    // seconds a request's line and headers ("Front Header Seconds") and its body ("Front
    // Body Seconds") may take in all.
    int frontRequestsPerClient = 64;
    int frontConnectionsPerClient = 64;
    int frontHeaderSeconds = 10;
    int frontBodySeconds = 20;
    // The address of the web server before the front whose X-Forwarded-For names each
    // browser ("Front Trusted Proxy"; empty: none, the header is not read).
    std::string frontTrustedProxy;
    // How long the HTTP front waits for the engine's reply, in seconds (above the 120 s
    // age limit of a request).
    int frontTimeoutSeconds = 130;
    // "Script Seconds": how long one script run may work for one request before it is
    // stopped; one looping script must not hold every other session's answers.
    static constexpr double DefaultScriptSeconds = 5;
    double scriptSeconds = DefaultScriptSeconds;
    // The folder the front serves and the product script and style files are written to
    // ("Web Root"), in the stored form.
    std::string webRoot = "webroot\\";
    bool loading = false;  // the settings-loading flag
};

class ServiceSettings {
public:
    static constexpr int ProfileRows = 20;

    explicit ServiceSettings(Engine& engine) : engine_(engine) {}

    // Reads every setting and the profile table; writes "STARTED" to the TIIS log.
    void LoadServiceSettings();
    // The start-up defaults of the current profile and of the service's pages, given
    // before the settings are loaded.
    void ApplyServiceDefaults();
    // Reads the first connection's data source, user id and password again (after the
    // "ODBC" script); each one found replaces the value in use.
    void RereadFirstConnection();

    ServiceSettingsValues values;
    std::vector<ServiceProfile> profiles;  // rows 1 to 20 as entries 0 to 19
    std::string alternateCode;             // the current product's alternate code
    int currentProfile = 0;                // 1-based row; 0 when none matches

    // The current profile's row, or an empty profile with the loaded defaults.
    const ServiceProfile& Current() const;
    ServiceProfile& Current();

    // Appends to "EventLog.txt" when the event log is on.
    void WriteEventLog(const std::string& text, bool blankLine);
    // Appends to the TIIS log when it is on: "OK", "STARTED" or a received request.
    void WriteTiisLog(const std::string& text);
    // Appends a line to "TIIS_log.tmp" when the UVRA TIIS log is on.
    void WriteStatisticsLog(const std::string& line);

private:
    std::string readSetting(const std::string& key);
    std::string logTime();
    Engine& engine_;
    ServiceProfile empty_;
};

// What the TIIS log keeps of a received request body: the id, the command and the length,
// never the posted values.
std::string DescribeRequestForLog(const std::string& body);

// The text of a file that only its owner (this process's user) can read, without its line
// end; empty when there is no such file, or when others may read it.
std::string ReadOwnerOnlySecret(Engine& engine, const std::string& storedPath);
// Makes the file with a new random key when it is missing; true when an owner-only file
// holds a key afterwards.
[[nodiscard]] bool MakeOwnerOnlySecret(Engine& engine, const std::string& storedPath);

// Deletes a file and the second file its replacements may keep beside it (a session
// file's), ignoring any error.
void DeleteFileQuietly(Engine& engine, const std::string& storedPath);
// Appends one line (CR LF) to a file readable by its owner only.
void AppendOwnerOnlyLine(const std::string& hostPath, const std::string& line);

}  // namespace torvaline
