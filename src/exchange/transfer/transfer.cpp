// Each operation is one libcurl easy transfer: the URL is built from the host, the URL's
// folder and the escaped remote path parts; the credentials travel in their own options
// (never in the URL, so no error text or trace holds them); a download is written beside
// its target and renamed over it once complete, so a failed get leaves nothing half written.
#include "exchange/transfer/transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// FTP commands are single lines ended by CR LF, so a break inside a name or password would cut its
// command short and make the rest a command of its own.
bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string escaped(CURL* curl, const std::string& part) {
    // The length is passed along, so the text need not end at a null character. "a b#1" becomes
    // "a%20b%231"; left raw, the "#" would end the path part of the URL.
    char* out = curl_easy_escape(curl, part.data(), static_cast<int>(part.size()));
    std::string text = out ? out : "";
    // libcurl allocated the result, so it must be released with curl_free, which accepts null as
    // well.
    curl_free(out);
    return text;
}

// Empty parts are dropped, so "/in//new/" gives "in" and "new", and both "" and "/" give no parts
// at all. Callers can therefore join folders and names without minding doubled slashes.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// A wildcard pattern reaches the server's listing as it stands in the URL, so only
// characters that need no escaping may be in it.
bool isPlainPatternCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '~' || c == '*';
}

// The name comes from the server's listing and is joined to the local folder, so it must be a
// single path part that cannot lead out of that folder.
bool isSafeLocalName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string baseNameOf(const std::string& remote) {
    const std::size_t cut = remote.find_last_of("/\\");
    return cut == std::string::npos ? remote : remote.substr(cut + 1);
}

std::filesystem::path partFileOf(const std::filesystem::path& target) {
    std::filesystem::path part = target;
    // The suffix is added to the whole name, so "a.txt" becomes "a.txt.part" in the same folder.
    // Staying in that folder lets the later rename work within one file system.
    part += ".part";
    return part;
}

// Sorts the failures of reaching, securing or logging in to the server from those of the file
// itself, such as a missing remote file. The callers in file_transfer.cpp choose their error
// wording by it.
bool isConnectionFailure(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_LOGIN_DENIED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return true;
        default: return false;
    }
}

}  // namespace

// One easy handle with the options every operation shares.
struct TransferRun {
    Transfer& transfer;
    CURL* curl = curl_easy_init();
    // libcurl writes its detailed message here while it runs, so the buffer belongs to the run and
    // lasts until the handle is cleaned up.
    char errorText[CURL_ERROR_SIZE] = {};
    // Starting at the present moment means the first whileWaiting call comes no sooner than 100 ms
    // into the run.
    std::chrono::steady_clock::time_point lastEvents = std::chrono::steady_clock::now();
    // The download being written: the file and, in a pattern get, the folder and its name.
    std::ofstream out;
    std::filesystem::path folder;
    // This is the final name. The bytes go to its ".part" file until chunkEnd renames it.
    std::filesystem::path current;
    std::string refused;  // why the run was stopped from inside a callback
    TransferState reached = TransferState::ResolvingHost;

    explicit TransferRun(Transfer& t) : transfer(t) {}
    ~TransferRun() {
        if (curl) curl_easy_cleanup(curl);
    }
    // A copy would clean up the same handle twice, and the handle's callbacks hold the address of
    // this very object.
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    void report(TransferState state) {
        reached = state;
        if (transfer.stateChanged) transfer.stateChanged(state);
    }
    // Connected once the login's connection stands, moving data once the transfer itself
    // has begun.
    void reportProgress() {
        // libcurl gives these times as 0 until the stage has been reached, so a value above 0
        // means that it lies behind.
        curl_off_t connected = 0, transferring = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
        curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &transferring);
        // Both tests run on every call and in this order, so one call can report Connected and
        // then ReceivingResponse when both stages passed since the last one. Since report moves
        // `reached` on, neither state is reported twice in a run.
        if (reached == TransferState::ResolvingHost && connected > 0) report(TransferState::Connected);
        if (reached == TransferState::Connected && transferring > 0) report(TransferState::ReceivingResponse);
    }

    // libcurl calls this repeatedly during the transfer, on the thread that runs it, which is what
    // lets the window's events be served while perform blocks. A result other than 0 would abort
    // the transfer.
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto& run = *static_cast<TransferRun*>(self);
        run.reportProgress();
        const auto now = std::chrono::steady_clock::now();
        // Progress calls can come in quick succession while data flows, so events are served at
        // most once every 100 ms.
        if (run.transfer.whileWaiting && now - run.lastEvents >= std::chrono::milliseconds(100)) {
            run.lastEvents = now;
            run.transfer.whileWaiting();
        }
        return 0;
    }
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto& run = *static_cast<TransferRun*>(self);
        // Returning fewer bytes than were handed over makes libcurl stop with a write error. That
        // is how a file that is not open, or a failing disk, ends the run.
        if (!run.out.is_open()) return 0;
        run.out.write(data, static_cast<std::streamsize>(size * count));
        return run.out ? size * count : 0;
    }
    static size_t read(char* data, size_t size, size_t count, void* stream) {
        auto& in = *static_cast<std::ifstream*>(stream);
        // The last block is usually short: with 10 bytes left, read fails but gcount is 10, and
        // the next call gives 0, which tells libcurl that the upload is at its end.
        in.read(data, static_cast<std::streamsize>(size * count));
        return static_cast<size_t>(in.gcount());
    }
    static long chunkBegin(const void* info, void* self, int) {
        auto& run = *static_cast<TransferRun*>(self);
        const auto* file = static_cast<const curl_fileinfo*>(info);
        // Only regular files are fetched. Folders, links and other entries that match the pattern
        // are skipped, and the run goes on with the next entry.
        if (file->filetype != CURLFILETYPE_FILE || !file->filename) return CURL_CHUNK_BGN_FUNC_SKIP;
        const std::string name = baseNameOf(file->filename);
        if (!isSafeLocalName(name)) return CURL_CHUNK_BGN_FUNC_SKIP;
        run.current = run.folder / name;
        run.out.open(partFileOf(run.current), std::ios::binary | std::ios::trunc);
        if (run.out) return CURL_CHUNK_BGN_FUNC_OK;
        // libcurl would report only that a callback failed, so the reason is kept here and perform
        // gives it preference.
        run.refused = "Unable to write '" + run.current.string() + "'";
        return CURL_CHUNK_BGN_FUNC_FAIL;
    }
    static long chunkEnd(void* self) {
        auto& run = *static_cast<TransferRun*>(self);
        // For an entry that chunkBegin skipped no file was opened, so there is nothing to close or
        // rename.
        if (!run.out.is_open()) return CURL_CHUNK_END_FUNC_OK;
        // The file is closed first so that buffered bytes reach the ".part" file before it takes
        // its final name. The closed stream is then free for the next match.
        run.out.close();
        std::error_code error;
        std::filesystem::rename(partFileOf(run.current), run.current, error);
        if (error) return CURL_CHUNK_END_FUNC_FAIL;
        return CURL_CHUNK_END_FUNC_OK;
    }

    // The URL of a remote path ("" for the folder itself), or "" with `refused` set.
    std::string urlOf(const std::string& remotePath, bool lastIsPattern) {
        const Transfer& t = transfer;
        // The comma expression sets `refused` and returns "" in one statement. An accepted URL
        // starts with the host and so is never empty, which is why callers can take "" as a
        // refusal.
        if (t.host_.empty()) return refused = "No FTP server has been named", std::string();
        if (hasLineBreak(remotePath) || hasLineBreak(t.userName_) || hasLineBreak(t.password_))
            return refused = "A line break cannot be part of an FTP name or path", std::string();
        std::string url = t.host_;
        std::vector<std::string> parts = partsOf(t.basePath_);
        for (const std::string& part : partsOf(remotePath)) parts.push_back(part);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Only the last part can be a pattern. A "*" in a folder before it is escaped and
            // stands for itself.
            if (lastIsPattern && i + 1 == parts.size()) {
                for (const char c : parts[i])
                    if (!isPlainPatternCharacter(c))
                        return refused = "The file pattern '" + parts[i] + "' cannot be matched", std::string();
                url += "/" + parts[i];
            } else {
                url += "/" + escaped(curl, parts[i]);
            }
        }
        // With no parts the URL must still end in "/", which makes it name the folder itself.
        if (parts.empty()) url += "/";
        return url;
    }

    // Callers set the options of their own operation first, then this adds the shared ones, runs
    // the transfer and blocks until it ends. It gives "" on success or the reason for the failure.
    std::string perform(const std::string& url) {
        const Transfer& t = transfer;
        const std::string host = Mid(t.host_, InStr(t.host_, "://") + 3);
        const std::string hostName = Left(host, InStr(host + ":", ":") - 1);
        bool plainAllowed = false;
        for (const std::string& allowed : t.rules_.plainFtpHosts)
            plainAllowed = plainAllowed || EqualsNoCase(allowed, hostName);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curl_easy_setopt(curl, CURLOPT_USERNAME, t.userName_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, t.password_.c_str());
        // For a host on the plain list TLS is tried, and the session goes on unencrypted if the
        // server has none. For other hosts the transfer fails when TLS cannot be had.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL);
        // curl_easy_setopt takes variable arguments and reads numeric options as long, hence the
        // cast here and the L suffixes below.
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to be issued for the host name in the URL.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // A file named here takes the place of libcurl's default certificate bundle. Left empty,
        // the default stays in use.
        if (!t.rules_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.rules_.caFile.c_str());
        // One limit serves for connecting, for waiting on a reply and for a stalled data flow.
        // There is no limit on the whole run: with stallSeconds at 30, a large file may take hours
        // as long as its speed does not stay below 1 byte per second for 30 seconds.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, t.rules_.stallSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, t.rules_.stallSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, t.rules_.stallSeconds);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        // Progress reporting is off by default, and the callback set below would not be called
        // without this.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TransferRun::progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // This comes before the transfer because reportProgress moves on only from ResolvingHost.
        // It also sets the state back for an agent that is used again.
        report(TransferState::ResolvingHost);
        const CURLcode code = curl_easy_perform(curl);
        report(code == CURLE_OK ? TransferState::Completed : TransferState::Failed);
        long reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        // The reply code and the kind of failure are stored on success as well, so callers can ask
        // the agent for them once the run is over. The code is 0 when the server never replied.
        transfer.responseCode_ = reply;
        transfer.connectionFailed_ = isConnectionFailure(code);
        if (code == CURLE_OK) return {};
        // A reason noted by our own callback is more exact than libcurl's text, so it is looked at
        // first.
        if (!refused.empty()) return refused;
        if (code == CURLE_OPERATION_TIMEDOUT)
            return "The server sent nothing for " + std::to_string(t.rules_.stallSeconds) + " seconds";
        // libcurl does not fill the buffer for every error, so its general text for the code
        // stands in when the buffer is empty.
        std::string reason = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        if (code == CURLE_USE_SSL_FAILED) reason += " (the server does not offer TLS)";
        return reason;
    }
};

// Reads the hosts that may be used without TLS from the company's ini file. With an empty setting
// the list stays empty and TLS is required for every host.
TransferRules TransferRulesFor(Engine& engine) {
    TransferRules rules;
    const IniFile ini(engine.paths().toHost(engine.session().CompanyCode + "prod.ini"));
    std::string hosts = ini.read("Safety", "Allow Plain FTP");
    for (char& c : hosts)
        if (c == ';') c = ',';
    // Semicolons are commas by now, so "a.example; ,b.example" splits into three pieces. The
    // middle one is blank after trimming and is dropped, which leaves two hosts.
    std::size_t start = 0;
    while (start <= hosts.size()) {
        const std::size_t comma = hosts.find(',', start);
        const std::string host =
            Trim(hosts.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!host.empty()) rules.plainFtpHosts.push_back(host);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return rules;
}

Transfer::Transfer(TransferRules rules) : rules_(std::move(rules)) {}

void Transfer::setServer(const std::string& url, const std::string& userName, const std::string& password) {
    std::string rest = url;
    std::string scheme = "ftp://";
    if (InStrNoCase(rest, "ftps://") == 1) scheme = "ftps://";
    if (InStrNoCase(rest, "ftp://") == 1 || InStrNoCase(rest, "ftps://") == 1) rest = Mid(rest, InStr(rest, "://") + 3);
    const std::size_t slash = rest.find('/');
    // A missing host leaves `host_` empty, without a bare scheme, because urlOf tests for empty to
    // report that no server was named.
    host_ = rest.substr(0, slash).empty() ? std::string() : scheme + rest.substr(0, slash);
    basePath_ = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    userName_ = userName;
    password_ = password;
}

std::string Transfer::put(const std::filesystem::path& localFile, const std::string& remotePath) {
    TransferRun run(*this);
    const std::string url = run.urlOf(remotePath, false);
    if (url.empty()) return run.refused;
    std::ifstream in(localFile, std::ios::binary);
    // The file is opened before the connection is made, so an unreadable one costs no login.
    if (!in) return "Unable to read '" + localFile.string() + "'";
    std::error_code error;
    const auto size = std::filesystem::file_size(localFile, error);
    curl_easy_setopt(run.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(run.curl, CURLOPT_READFUNCTION, &TransferRun::read);
    // libcurl keeps only the address of the stream, so `in` must live until perform returns.
    curl_easy_setopt(run.curl, CURLOPT_READDATA, &in);
    // When the size cannot be found the option is left out, and the upload runs until the read
    // callback gives 0.
    if (!error) curl_easy_setopt(run.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    return run.perform(url);
}

std::string Transfer::get(const std::string& remotePath, const std::filesystem::path& localFile) {
    TransferRun run(*this);
    const std::string url = run.urlOf(remotePath, false);
    if (url.empty()) return run.refused;
    // Opening the ".part" file first means a folder that cannot be written to fails before the
    // server is contacted.
    run.out.open(partFileOf(localFile), std::ios::binary | std::ios::trunc);
    if (!run.out) return "Unable to write '" + localFile.string() + "'";
    curl_easy_setopt(run.curl, CURLOPT_WRITEFUNCTION, &TransferRun::write);
    curl_easy_setopt(run.curl, CURLOPT_WRITEDATA, &run);
    std::string failure = run.perform(url);
    // The file must be closed before the rename so that the bytes still in the stream's buffer are
    // written out.
    run.out.close();
    std::error_code error;
    // The target is touched only after a successful transfer, so a failed one leaves an earlier
    // file of that name as it was. `error` stays clear when no rename is tried, and the test below
    // then keeps the transfer's own failure text.
    if (failure.empty()) std::filesystem::rename(partFileOf(localFile), localFile, error);
    if (error) failure = "Unable to write '" + localFile.string() + "'";
    // Covers both a failed transfer and a failed rename. The outcome of the removal is ignored,
    // since the failure text is already settled.
    if (!failure.empty()) std::filesystem::remove(partFileOf(localFile), error);
    return failure;
}

std::string Transfer::getMatching(const std::string& remotePattern, const std::filesystem::path& localFolder) {
    TransferRun run(*this);
    const std::string url = run.urlOf(remotePattern, true);
    if (url.empty()) return run.refused;
    // chunkBegin joins each matched name to this folder, so it must be set before perform starts.
    run.folder = localFolder;
    curl_easy_setopt(run.curl, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(run.curl, CURLOPT_CHUNK_BGN_FUNCTION, &TransferRun::chunkBegin);
    curl_easy_setopt(run.curl, CURLOPT_CHUNK_END_FUNCTION, &TransferRun::chunkEnd);
    // The chunk callbacks and the write callback get the same run, because chunkBegin opens the
    // stream that write fills and chunkEnd closes it.
    curl_easy_setopt(run.curl, CURLOPT_CHUNK_DATA, &run);
    curl_easy_setopt(run.curl, CURLOPT_WRITEFUNCTION, &TransferRun::write);
    curl_easy_setopt(run.curl, CURLOPT_WRITEDATA, &run);
    std::string failure = run.perform(url);
    // A file still open here never reached chunkEnd, so its ".part" file is removed. Matches
    // renamed earlier in the run stay in the folder even when the run as a whole fails.
    if (run.out.is_open()) {
        run.out.close();
        std::error_code error;
        std::filesystem::remove(partFileOf(run.current), error);
    }
    return failure;
}

}  // namespace torvaline
