// The settings keys read with their defaults, the profile table by key, and the event, TIIS
// and statistics logs appended owner-only.
#include "webservice/host/console/service_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/random_source.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose service does not save on its own.
constexpr CodeList noAutoSaveEditions = "b1";

using K = ProfileValueKind;

// The row order must match the order of the ProfileKey values, because ProfileKeyRowOf,
// ApplyServiceDefaults and the loading loop all use the key as an index into this table or into a
// profile's values. A row inserted in one place only would shift every later key onto its
// neighbour's value. The third column is the value kept for an empty setting, and it counts only
// for Text and NumberText rows; loadedValue ignores it for Flag and Integer.
constexpr std::array<ProfileKeyRow, ProfileKeyCount> profileKeys = {{
    {"HF", K::Text, ""},
    {"HFHeight", K::Text, ""},
    {"HFURL", K::Text, ""},
    {"LF", K::Text, ""},
    {"LFHeight", K::Text, ""},
    {"LFURL", K::Text, ""},
    {"RF", K::Text, ""},
    {"RFHeight", K::Text, ""},
    {"RFURL", K::Text, ""},
    {"FF", K::Text, ""},
    {"FFHeight", K::Text, ""},
    {"FFURL", K::Text, ""},
    {"ASPURL", K::Text, "/Velto/Vkt_iis2.asp"},
    {"URL", K::Text, "/Velto/Vkt_iis.jsp"},
    {"ExitURL1", K::Text, ""},
    {"ExitURL2", K::Text, ""},
    {"ScriptURL1", K::Text, ""},
    {"Suffix", K::Text, ""},
    {"QuestMode", K::Text, ""},
    {"QFontName", K::Text, ""},
    {"QFontSize", K::Text, ""},
    {"QWidth", K::Text, ""},
    {"PickListStyle", K::NumberText, "0"},
    {"PrintMode", K::NumberText, "0"},
    {"BackColour", K::Text, ""},
    {"OSColour", K::Text, ""},
    {"QBackColour", K::Text, ""},
    {"QTextColour", K::Text, ""},
    {"QRefColour", K::Text, ""},
    {"NavTextColour", K::Text, ""},
    {"BanColour", K::Text, ""},
    {"BanTextColour", K::Text, ""},
    {"QColConvert1", K::Text, ""},
    {"QColConvert2", K::Text, ""},
    {"QColConvert3", K::Text, ""},
    {"NavRqd", K::Flag, ""},
    {"OSButtons", K::Flag, ""},
    {"NavSide", K::Integer, ""},
    {"NavColWidth", K::Integer, ""},
    {"NavLogoHeight", K::Text, ""},
    {"NavHeadHeight", K::Text, ""},
    {"NavFootHeight", K::Text, ""},
    {"NavSectHeight", K::Text, ""},
    {"NavCount", K::Text, ""},
    {"NavSections", K::Text, ""},
    {"SectImages", K::Flag, ""},
    {"SectHeadings", K::Flag, ""},
    {"NavImgHeight", K::Integer, ""},
    {"MenuType", K::Text, ""},
    {"TextPrevious", K::Text, "Previous"},
    {"TextNext", K::Text, "Next"},
    {"TextHome", K::Text, "Home"},
    {"TextEnd", K::Text, "End"},
    {"TextOverview", K::Text, "Overview"},
    {"TextSiteHelp", K::Text, "Site Help"},
    {"TextContactUs", K::Text, "Contact Us"},
    {"TextSave", K::Text, "Save"},
    {"TextNew", K::Text, "New"},
    {"TextExit", K::Text, "Exit"},
    {"MenuButtonHeight", K::Text, ""},
    {"MenuButtonWidth", K::Text, "50"},
    {"MenuButtonSide", K::Integer, ""},
    {"MenuButtonJustify", K::Integer, ""},
    {"NewButton", K::Flag, ""},
    {"SiteHelpButton", K::Flag, ""},
    {"ContactUsButton", K::Flag, ""},
    {"SaveButton", K::Flag, ""},
    {"OverviewButton", K::Flag, ""},
    {"ExitButton", K::Flag, ""},
    {"ProParam01", K::Text, ""},
    {"ProParam02", K::Text, ""},
    {"ProParam03", K::Text, ""},
    {"ProParam04", K::Text, ""},
    {"ProParam05", K::Text, ""},
    {"ProParam06", K::Text, ""},
    {"ProParam07", K::Text, ""},
    {"ProParam08", K::Text, ""},
    {"ProParam09", K::Text, ""},
    {"ProParam10", K::Text, ""},
}};

std::string two(int value) { return Format(value, "00"); }

// The value a key keeps from its text.
std::string loadedValue(const ProfileKeyRow& row, const std::string& text) {
    // Flags are normalised to exactly "True" or "False", so "true", "1" and an empty text all give
    // "False". Integers are stored as checked decimal text: "40000" is outside the range
    // ProfileInteger accepts and is kept as "0". NumberText goes through Val and CStr, so what is
    // stored is the number's own spelling and not the text of the setting.
    switch (row.kind) {
        case K::Flag: return text == "True" ? "True" : "False";
        case K::Integer: return std::to_string(ProfileInteger(text));
        case K::NumberText: return text.empty() ? std::string(row.loadedDefault) : CStr(Val(text));
        case K::Text: break;
    }
    return text.empty() ? std::string(row.loadedDefault) : text;
}

// Passing an empty text for each key gives the profile that a product with none of its keys set
// would load, with an empty entry and therefore an empty Prefix.
ServiceProfile defaultProfile() {
    ServiceProfile profile;
    for (int i = 0; i < ProfileKeyCount; ++i)
        profile.values[static_cast<std::size_t>(i)] = loadedValue(profileKeys[static_cast<std::size_t>(i)], "");
    return profile;
}

}  // namespace

const std::array<ProfileKeyRow, ProfileKeyCount>& ProfileKeyTable() { return profileKeys; }

const ProfileKeyRow& ProfileKeyRowOf(ProfileKey key) { return profileKeys[static_cast<std::size_t>(key)]; }

int ProfileInteger(std::string_view text) {
    // With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(Val(text));
    // The limits are those of a signed 16-bit integer, and a value beyond them becomes 0 instead
    // of being clamped: 32767 stays, 32768 gives 0. The test comes before the cast because
    // converting a double that does not fit an int is undefined.
    if (rounded > 32767 || rounded < -32768) return 0;
    return static_cast<int>(rounded);
}

int ServiceProfile::Integer(ProfileKey key) const { return ProfileInteger(Text(key)); }

// Lower-cased so that it can be compared with product codes, however the entry was typed.
std::string ServiceProfile::Prefix() const { return LCase(Left(entry, 2)); }

std::string ServiceSettings::readSetting(const std::string& key) {
    return engine_.company().ReadProductIni("TIIS Settings", key);
}

// Overwrites the listed keys of the current profile whatever was loaded for them, and leaves the
// other keys alone. LoadServiceSettings rebuilds the profiles, so these values last only until the
// next load and have to be applied after it.
void ServiceSettings::ApplyServiceDefaults() {
    struct Default {
        ProfileKey key;
        const char* value;
    };
    static constexpr Default defaults[] = {
        {ProfileKey::Suffix, "m6"},           {ProfileKey::NavRqd, "True"},
        {ProfileKey::OSButtons, "False"},     {ProfileKey::NavColWidth, "400"},
        {ProfileKey::NavImgHeight, "195"},    {ProfileKey::SectImages, "True"},
        {ProfileKey::SectHeadings, "True"},   {ProfileKey::SaveButton, "True"},
        {ProfileKey::NewButton, "True"},      {ProfileKey::OverviewButton, "True"},
        {ProfileKey::ExitButton, "False"},    {ProfileKey::BackColour, "#000000"},
        {ProfileKey::OSColour, "#A00000"},    {ProfileKey::QBackColour, "#C0C0C0"},
        {ProfileKey::QTextColour, "#000000"}, {ProfileKey::NavTextColour, "#000000"},
        {ProfileKey::QFontSize, "10pt"},      {ProfileKey::QFontName, "Tahoma"},
        {ProfileKey::QRefColour, "Red"},      {ProfileKey::MenuButtonWidth, "50"},
    };
    // The reference is taken once for the whole loop: with no current profile, each call of
    // Current() refills the stand-by profile and would wipe the rows already written.
    ServiceProfile& profile = Current();
    for (const Default& row : defaults) profile.values[static_cast<std::size_t>(row.key)] = row.value;
    ServiceSession& service = engine_.service();
    service.InterviewWidth = 1000;
    service.InterviewHeight = 1000;
    service.BackgroundImage = "Default_m6.jpg";
    service.QuestionGraphics = true;
    service.SelectionType = "RADIO";
    service.OptionFeedback = false;
    service.SectionHeadingHeight = 45;
    // On for all editions but those in noAutoSaveEditions.
    service.AutoSave = !CodeIsOneOf(engine_.session().CompanyCode, noAutoSaveEditions);
    // Overrides the "Write UVRA TIIS Log" setting, so WriteStatisticsLog writes nothing until a
    // later load turns it on again.
    values.writeUvraTiisLog = false;
}

// Refreshes the first connection in place. A setting that is now empty keeps the value in use, and
// neither the database name nor the firstSaved copy is changed.
void ServiceSettings::RereadFirstConnection() {
    const Session& session = engine_.session();
    const std::string product = session.ProductCode;
    const std::string dataSource = readSetting(product + "ODBCDSN");
    const std::string userId = readSetting(product + "UserID");
    const std::string password = readSetting(product + "Password");
    if (!dataSource.empty()) values.first.dataSource = dataSource;
    if (!userId.empty()) values.first.userId = userId;
    // The emptiness test is made on the text as read, before encoding, and the encoding arguments
    // are the same as in LoadServiceSettings so that both paths store the password in one form.
    if (!password.empty()) values.first.password = EncodeStoredText(session, password, 1, 0);
}

// Reads everything anew, in an order that matters: the event log switch comes before the first
// possible WriteEventLog, the TIIS log switch before the closing "STARTED" line, and the profile
// list is emptied before it is filled, so a repeated load does not double its rows.
void ServiceSettings::LoadServiceSettings() {
    values.loading = true;
    const Session& session = engine_.session();
    const std::string product = session.ProductCode;
    // Keys are built from product code, name and suffix: for product "ab" the second connection's
    // source is read from "abODBCDSN2", the first one's from "abODBCDSN".
    auto connection = [&](const std::string& suffix) {
        DatabaseConnection read;
        read.dataSource = readSetting(product + "ODBCDSN" + suffix);
        read.databaseName = readSetting(product + "DBName" + suffix);
        read.userId = readSetting(product + "UserID" + suffix);
        read.password = EncodeStoredText(session, readSetting(product + "Password" + suffix), 1, 0);
        return read;
    };
    values.first = connection("");
    // Kept apart from values.first, which RereadFirstConnection may change later.
    values.firstSaved = values.first;
    values.second = connection("2");

    // Must be set before the "Queue Password" notice below, since WriteEventLog returns at once
    // while the switch is off.
    values.eventLog = readSetting("Event Log") == "On";
    values.queuePrefix = readSetting("ASPQ");
    if (values.queuePrefix.empty()) values.queuePrefix = ".\\PRIVATE$";
    values.mqSendQueue = readSetting("MQSendQ");
    values.mqReceiveQueue = readSetting("MQReceiveQ");
    values.mqSeries = readSetting("MQSeries") == "True";
    values.barCode = readSetting("Bar Code Required") == "True";
    values.barCodeDocument = readSetting("Bar Code Document");
    values.barCodeStore = readSetting("Bar Code Store");
    values.barCodeX = readSetting("Bar Code X Pos");
    values.barCodeY = readSetting("Bar Code Y Pos");
    values.barCodeRotation = readSetting("Bar Code Rotation");
    values.queueServer = readSetting("Queue Server");
    values.queuePasswordFile = readSetting("Queue Password File");
    // Empty when the file is unnamed, unreadable, owned by another user or open to group or
    // others.
    values.queuePassword = ReadOwnerOnlySecret(engine_, values.queuePasswordFile);
    // The setting is only tested for being present; its text is neither kept nor written to the
    // log.
    if (!readSetting("Queue Password").empty())
        WriteEventLog(
            "The \"Queue Password\" setting is not read: name a file only its owner can read in "
            "\"Queue Password File\"",
            false);
    const std::string restartKeyFile = readSetting("Restart Key File");
    values.restartKeyFile = restartKeyFile.empty() ? std::string("restart.key") : restartKeyFile;
    const std::string frontKeyFile = readSetting("Front Key File");
    values.frontKeyFile = frontKeyFile.empty() ? std::string("front.key") : frontKeyFile;
    // Zero, a negative number, an empty text and a number over 32767 all give the fallback, so
    // none of these limits can be switched off by setting it to 0.
    auto positive = [&](const char* key, int fallback) {
        const int value = ProfileInteger(readSetting(key));
        return value > 0 ? value : fallback;
    };
    values.sessionsPerClient = positive("Sessions Per Client", 20);
    values.unansweredSessionsPerClient = positive("Unanswered Sessions Per Client", 60);
    values.unansweredSessions = positive("Unanswered Sessions", 60);
    values.unansweredSessionSeconds = positive("Unanswered Session Seconds", 120);
    values.frontConnections = positive("Front Connections", 4096);
    values.frontRequestSeconds = positive("Front Request Seconds", 10);
    values.frontBodyLimit = positive("Front Body Limit", 65536);
    values.frontRequestsPerClient = positive("Front Requests Per Client", 64);
    values.frontConnectionsPerClient = positive("Front Connections Per Client", 64);
    values.frontHeaderSeconds = positive("Front Header Seconds", 10);
    values.frontBodySeconds = positive("Front Body Seconds", 20);
    values.queueCommandSeconds = positive("Queue Command Seconds", 5);
    values.frontTrustedProxy = Trim(readSetting("Front Trusted Proxy"));
    const int timeout = ProfileInteger(readSetting("Front Timeout"));
    // Any value up to 120 is replaced by 130, so "120" gives 130 while "121" is kept.
    values.frontTimeoutSeconds = timeout > 120 ? timeout : 130;
    const int scriptSeconds = ProfileInteger(readSetting("Script Seconds"));
    values.scriptSeconds = scriptSeconds > 0 ? scriptSeconds : ServiceSettingsValues::DefaultScriptSeconds;
    // Handed to the interpreter here, so every load renews the limit for scripts.
    engine_.scripts().LimitRunSeconds(values.scriptSeconds);
    values.webRoot = readSetting("Web Root");
    if (values.webRoot.empty()) values.webRoot = "webroot\\";

    // These switches are in a section of their own and are turned on by "Yes", not by the "True"
    // or "On" of the service settings.
    auto debug = [&](const char* key) { return engine_.company().ReadProductIni("Debug Default", key) == "Yes"; };
    values.showReferences = debug("Show References");
    // A web address only: it is written into the about box's script as it stands.
    if (const std::string site = readSetting("Maker Web Site");
        (site.starts_with("https://") || site.starts_with("http://")) &&
        site.find_first_of("'\"<>\\ ") == std::string::npos)
        values.makerWebSite = site;
    values.writeTiisLog = debug("Write TIIS Log");
    values.writeUvraTiisLog = debug("Write UVRA TIIS Log");

    values.loading = false;
    profiles.clear();
    // Counts from 1; 0 means no profile matches, and Current() then answers with the defaults.
    currentProfile = 0;
    alternateCode = product;
    for (int i = 1; i <= ProfileRows; ++i) {
        const std::string alternate =
            LCase(engine_.company().ReadProductIni("Products", "AltProduct" + std::to_string(i)));
        const std::string entry = engine_.company().ReadProductIni("Products", "Product" + std::to_string(i));
        if (Left(entry, 2) == product) alternateCode = alternate;
        // A row is kept when its own two-letter code or its alternate code is the product. For
        // product "ab", an entry starting with "AB" is kept, and so is an entry "cd..." whose
        // alternate is "ab". The check for an empty alternate below stops rows without one from
        // matching an empty product code.
        const bool own = !entry.empty() && LCase(Left(entry, 2)) == product;
        if (!own && (alternate.empty() || alternate != product)) continue;
        ServiceProfile profile;
        profile.entry = entry;
        // The prefix keeps the letter case of the entry, and the setting names are built from it:
        // an entry starting with "AB" reads "ABNavRqd".
        const std::string prefix = Left(entry, 2);
        for (int k = 0; k < ProfileKeyCount; ++k) {
            const ProfileKeyRow& row = profileKeys[static_cast<std::size_t>(k)];
            profile.values[static_cast<std::size_t>(k)] = loadedValue(row, readSetting(prefix + std::string(row.name)));
        }
        profiles.push_back(std::move(profile));
    }
    // Only a row whose own code is the product can become current; rows kept for their alternate
    // code stay in the list without being chosen. If several rows match, the first one wins.
    for (std::size_t row = 0; row < profiles.size(); ++row)
        if (LCase(Left(profiles[row].entry, 2)) == product) {
            currentProfile = static_cast<int>(row) + 1;
            break;
        }
    WriteTiisLog("STARTED");
}

const ServiceProfile& ServiceSettings::Current() const {
    if (currentProfile >= 1 && currentProfile <= static_cast<int>(profiles.size()))
        return profiles[static_cast<std::size_t>(currentProfile - 1)];
    // Built on the first call and shared by all later ones, since a const method cannot refill
    // empty_.
    static const ServiceProfile fallback = defaultProfile();
    return fallback;
}

ServiceProfile& ServiceSettings::Current() {
    if (currentProfile >= 1 && currentProfile <= static_cast<int>(profiles.size()))
        return profiles[static_cast<std::size_t>(currentProfile - 1)];
    // Refilled on every call, so what a caller writes here lasts only until the next call and
    // never reaches a loaded profile.
    empty_ = defaultProfile();
    return empty_;
}

std::string ServiceSettings::logTime() {
    const DateTime now = engine_.clock().now();
    return two(now.day) + "/" + two(now.month) + "/" + Format(now.year, "0000") + " " + two(now.hour) + ":" +
           two(now.minute) + ":" + two(now.second);
}

// The 0600 given to open counts only when the file is created, so the mode is set again on the
// open descriptor to narrow a log that already existed with wider access. A file that cannot be
// opened is passed over silently: logging does not stop the service.
void AppendOwnerOnlyLine(const std::string& hostPath, const std::string& line) {
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    // Text and line end go out in a single write on a descriptor opened with O_APPEND, so that
    // another writer's line does not land between them.
    const std::string text = line + "\r\n";
    [[maybe_unused]] const auto written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

void ServiceSettings::WriteEventLog(const std::string& text, bool blankLine) {
    if (!values.eventLog) return;
    const std::string path = (engine_.paths().homeFolder() / "EventLog.txt").string();
    AppendOwnerOnlyLine(path, logTime() + " - " + text);
    if (blankLine) AppendOwnerOnlyLine(path, " ");
}

// "OK" and "STARTED" are marks; any other text is taken as a request body and reaches the file
// only as the summary made by DescribeRequestForLog. Each pair of edition and product has its own
// log file.
void ServiceSettings::WriteTiisLog(const std::string& text) {
    if (!values.writeTiisLog) return;
    const Session& session = engine_.session();
    const std::string path =
        (engine_.paths().homeFolder() / (session.CompanyCode + "_" + session.ProductCode + "_TIISLog.txt")).string();
    if (text == "OK") {
        AppendOwnerOnlyLine(path, "--> " + logTime() + " - OK");
    } else if (text == "STARTED") {
        AppendOwnerOnlyLine(path, " ");
        AppendOwnerOnlyLine(path, "XXX " + logTime() + " - STARTED");
    } else {
        AppendOwnerOnlyLine(path, "<-- " + logTime() + " - " + DescribeRequestForLog(text));
    }
}

// The line is written as given, without a time stamp, so the caller has to supply all of its
// content.
void ServiceSettings::WriteStatisticsLog(const std::string& line) {
    if (!values.writeUvraTiisLog) return;
    AppendOwnerOnlyLine((engine_.paths().homeFolder() / "TIIS_log.tmp").string(), line);
}

// Reduces a request to its id, its two-character command and its length, so that the other fields
// of the body stay out of the log. The id ends at the first bar and the command follows the third:
// "S123|4|5|AB|x" gives "id S123 command AB length 13". Each search starts only if the one before
// it found a bar, because InStr returns 0 for no match.
std::string DescribeRequestForLog(const std::string& body) {
    const int first = InStr(body, "|");
    const int second = first > 0 ? InStr(body, "|", first + 1) : 0;
    const int third = second > 0 ? InStr(body, "|", second + 1) : 0;
    std::string id = first > 0 ? Left(body, first - 1) : std::string();
    if (InStr(body, "|XS") > 0) id = Left(id, 14);
    const std::string command = third > 0 ? Mid(body, third + 1, 2) : (InStr(body, "|XS") > 0 ? "XS" : "??");
    return "id " + id + " command " + command + " length " + std::to_string(body.size());
}

// Every failure gives the same empty string, so callers cannot tell a missing file from a refused
// one.
std::string ReadOwnerOnlySecret(Engine& engine, const std::string& storedPath) {
    if (storedPath.empty()) return {};
    const std::filesystem::path file = engine.paths().toHost(storedPath);
    struct stat status {};
    // Accepts only a regular file that belongs to the effective user and has no permission bits
    // for group or others. A mode of 0640 is refused, since 0640 & 077 leaves 040.
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & 077) != 0 ||
        status.st_uid != ::geteuid())
        return {};
    std::string content;
    if (!ReadWholeFile(file, content)) return {};
    // Line ends and spaces at the end are dropped, so a key saved by a text editor, or by
    // MakeOwnerOnlySecret with its newline, reads back as the bare key. A file holding nothing
    // else counts as empty.
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r' || content.back() == ' '))
        content.pop_back();
    return content;
}

// True means nothing is left to do: no path was named, a usable secret is already there and stays
// as it is, or a new one was written.
bool MakeOwnerOnlySecret(Engine& engine, const std::string& storedPath) {
    if (storedPath.empty() || !ReadOwnerOnlySecret(engine, storedPath).empty()) return true;
    const std::filesystem::path file = engine.paths().toHostForWriting(storedPath);
    std::error_code exists;
    // An owner-only file that is empty or holds only blanks ends here too and is not filled.
    if (std::filesystem::exists(file, exists)) return false;  // there, but open to others: left for the owner
    // 24 random bytes become a key of 48 hexadecimal characters.
    unsigned char bytes[24];
    RandomBytes(bytes, sizeof bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    // The high four bits give the first digit and the low four the second: byte 63 becomes "3f".
    for (const unsigned char b : bytes) key += {digits[b >> 4], digits[b & 15]};
    // Owner-only access is required here, as ReadOwnerOnlySecret would otherwise refuse the file
    // just written.
    return ReplaceFileAtomically(file, key + "\n", nullptr, FileAccess::OwnerOnly);
}

// Returns nothing, so a caller that needs the file gone has to check for itself.
void DeleteFileQuietly(Engine& engine, const std::string& storedPath) {
    RemoveFileAndSpare(engine.paths().toHost(storedPath));
}

}  // namespace torvaline
