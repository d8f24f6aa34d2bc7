// torvaline-online-importer: fetches a will list or one will's data from the online will
// service for the program and writes the answer into "YOSKServiceResult.txt" in the current
// folder. The protocol and the command line are described in README.md beside this file.
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr const char* ResultFile = "YOSKServiceResult.txt";
// Cut from the front of a received document and written once by main, so a document that arrives
// with the mark does not end up with two.
constexpr std::string_view Bom = "\xEF\xBB\xBF";
// 33,554,432 bytes: a body of exactly this size is accepted, one byte more is refused, from the
// service and from a folder alike.
constexpr std::size_t MostBytes = 32u * 1024u * 1024u;
// A long because curl_easy_setopt is variadic and reads this option as a long; it bounds the whole
// transfer, not only the connecting.
constexpr long TimeoutSeconds = 8;

// The id goes unescaped into a URL path and a file name, so a slash, dot, blank or percent sign
// must not pass. Its length is 1 to 64.
bool validId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Drops one carriage return, so input with Windows line ends gives the same values. At the end of
// the input it returns an empty string: a missing third line is reported as no service address.
std::string line(std::istream& in) {
    std::string text;
    std::getline(in, text);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// Plain HTTP only to this machine: anywhere else the password would travel in clear.
bool allowedAddress(const std::string& address) {
    // The comparison is case-sensitive: a scheme typed as HTTPS is refused.
    if (address.starts_with("https://")) return true;
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string prefix = local;
        if (address.starts_with(prefix) &&
            (address.size() == prefix.size() || address[prefix.size()] == ':' || address[prefix.size()] == '/'))
            return true;
    }
    return false;
}

// libcurl calls this once for each piece of the body, so it appends. A return value other than the
// bytes offered stops the transfer with CURLE_WRITE_ERROR, which fetch reports as an answer that
// is too large.
size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const size_t bytes = size * count;
    if (body->size() + bytes > MostBytes) return 0;  // ends the transfer
    body->append(data, bytes);
    return bytes;
}

// No flag tells the two apart: the leading "Error: " is the only mark a reader of the result file
// has.
struct Answer {
    std::string text;  // the document, or the "Error" text
};

Answer errorAnswer(const std::string& text) { return {"Error: " + text}; }

// Needs curl_global_init to have run. The handle is released before the results are judged, so
// none of the later returns can leak it. willData changes only the wording for a 404.
Answer fetch(const std::string& url, const std::string& key, const std::string& password, bool willData) {
    CURL* curl = curl_easy_init();
    if (!curl) return errorAnswer("the transfer library cannot start");
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Name and password are set apart because the joined form, CURLOPT_USERPWD, splits at the
    // first colon and would break a key containing one.
    curl_easy_setopt(curl, CURLOPT_USERNAME, key.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // The transfer's own result is judged before the status, which stays 0 when no response came.
    if (code == CURLE_WRITE_ERROR) return errorAnswer("the online service's answer is too large");
    if (code != CURLE_OK)
        return errorAnswer(std::string("cannot reach the online service (") + curl_easy_strerror(code) + ")");
    if (status == 401 || status == 403) return errorAnswer("account not found or password not accepted");
    if (status == 404) return errorAnswer(willData ? "no such will" : "the service address is not found");
    // Redirects are not followed, curl's default, so a 301 ends here as "the online service
    // answered 301".
    if (status != 200) return errorAnswer("the online service answered " + std::to_string(status));
    if (body.starts_with(Bom)) body.erase(0, Bom.size());
    return {body};
}

// Percent-encodes the search for the query string: "Lee & Ray" becomes "Lee%20%26%20Ray".
// Unescaped, the & would start a new parameter.
std::string encoded(const std::string& text) {
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    // Copied before curl_free releases curl's buffer.
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    curl_easy_cleanup(curl);
    return out;
}

// A "file:" address: list.xml and will-ID.xml of a folder.
Answer readFolder(const fs::path& folder, const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return errorAnswer(name == "list.xml" ? "no will list in " + folder.string() : "no such will");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (body.size() > MostBytes) return errorAnswer("the online service's answer is too large");
    if (body.starts_with(Bom)) body.erase(0, Bom.size());
    return {body};
}

}  // namespace

// Exit status 2 means a bad command line and 1 an unwritable result file. A failed fetch still
// gives 0, with the error text in the file. The second and third arguments are not read.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: torvaline-online-importer GetWillList|GetWillData - - SEARCH|null ID|null\n"
                     "       (account key, password and service address on standard input, one a line)\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::string search = argv[4];
    const std::string id = argv[5];
    if (command != "GetWillList" && command != "GetWillData") {
        std::cerr << "torvaline-online-importer: unknown command " << command << "\n";
        return 2;
    }
    // The three reads must keep this order: key, password, address.
    const std::string key = line(std::cin);
    const std::string password = line(std::cin);
    std::string address = line(std::cin);
    while (!address.empty() && address.back() == '/') address.pop_back();
    const bool willData = command == "GetWillData";

    Answer answer;
    // Checked first, since both the folder and the web branch build a name from the id.
    // GetWillList ignores the id.
    if (willData && !validId(id)) {
        answer = errorAnswer("the entry id is not valid");
    } else if (address.empty()) {
        answer = errorAnswer("no service address is set ([Online Service] Service Address)");
    } else if (address.starts_with("file:")) {
        // Five characters are the length of "file:", so "file:/srv/wills" gives "/srv/wills".
        const fs::path folder = address.substr(5);
        answer = readFolder(folder, willData ? "will-" + id + ".xml" : "list.xml");
    } else if (!allowedAddress(address)) {
        answer = errorAnswer("the service address must begin https://");
    } else {
        // Must precede encoded and fetch, which both open curl handles; the folder branch needs no
        // curl.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const std::string url = willData ? address + "/wills/" + id : address + "/wills?search=" + encoded(search);
        answer = fetch(url, key, password, willData);
        curl_global_cleanup();
    }

    std::ofstream out(ResultFile, std::ios::binary | std::ios::trunc);
    out << Bom << answer.text;
    // Closing flushes the buffer, so the test below also catches a write that fails only then, as
    // on a full disk.
    out.close();
    if (!out) {
        std::cerr << "torvaline-online-importer: cannot write " << ResultFile << "\n";
        return 1;
    }
    return 0;
}
