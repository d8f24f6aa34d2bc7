// The HTTP front's mapping of queries to envelopes and of replies to pages, and the front
// itself, whose server is the module's (http_front_server.cpp), loaded on the first front.
#include "webservice/host/requests/http_front.h"

#include <algorithm>
#include <cstdio>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/engine_module.h"
#include "webservice/host/service_host.h"

namespace torvaline {

namespace {

// Takes either case, so "%7c" and "%7C" decode alike; -1 tells a non-digit from the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of an escape "%XX" at `at`, or -1.
int escapedByte(std::string_view text, std::size_t at) {
    // The whole escape must lie inside the text: a "%" with fewer than two characters after it is
    // no escape and stays as it is.
    if (at + 2 >= text.size() || text[at] != '%') return -1;
    const int high = hexValue(text[at + 1]);
    const int low = hexValue(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The service queue a token names, when it is one of this front's product queues.
std::string queueOfToken(const std::string& token, const FrontSettings& settings) {
    // With the default prefix, ".QVKT_Q_wq" becomes ".\PRIVATE$\VKT_Q_wq". The long forms are put
    // in before the check below, which compares full queue names.
    std::string name = token;
    if (Left(name, 2) == ".Q") name = ".\\PRIVATE$\\" + Mid(name, 3);
    name = Replace(Replace(Replace(name, "VVV", "\\PRIVATE$\\"), "VXX", "PRON"), "-", "\\");
    const std::string expected = settings.queuePrefix + "\\VKT_Q_";
    // Exactly two characters must follow the prefix and "\VKT_Q_". Any other name gives an empty
    // string, and the caller then keeps its default queue.
    if (Left(name, static_cast<int>(expected.size())) != expected || name.size() != expected.size() + 2) return {};
    return name;
}

}  // namespace

std::string BindingCookie(const std::string& name, const std::string& token, bool secure) {
    // Lax: a link from a mail or another site still brings the client's own session.
    return name + "=" + token + "; Path=/; Max-Age=" + std::to_string(SessionIdleReleaseSeconds) +
           "; HttpOnly; SameSite=Lax" + (secure ? "; Secure" : "");
}

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const std::string& trustedProxy) {
    if (trustedProxy.empty() || peer != trustedProxy) return peer;
    const std::size_t comma = forwardedFor.rfind(',');
    // Without a comma the whole header is the one entry: "a, b" leaves " b", and "a" leaves "a".
    std::string last = forwardedFor.substr(comma == std::string::npos ? 0 : comma + 1);
    // An entry of blanks alone is erased whole here, since npos as a count means the rest; the
    // next line then erases from 0 and it stays empty.
    last.erase(0, last.find_first_not_of(" \t"));
    last.erase(last.find_last_not_of(" \t") + 1);
    // An IPv4 or IPv6 address, nothing else: the value travels to the engines in the envelope.
    constexpr std::size_t LongestAddress = 45;
    // A dot or colon is required too, because a word such as "cafe" is made of hex digits alone.
    const bool address = !last.empty() && last.size() <= LongestAddress &&
                         last.find_first_not_of("0123456789abcdefABCDEF.:") == std::string::npos &&
                         last.find_first_of(".:") != std::string::npos;
    return address ? last : peer;
}

std::string StartAddress(const FrontSettings& settings) {
    // For product "wq" the query ends in "WQXS", which MapFrontQuery reads as product "wq" and
    // command "XS".
    return "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + UCase(settings.productCode) + "XS";
}

std::string DecodeFrontText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const int byte = escapedByte(text, i);
        // "|" and the characters a browser escapes in a query itself (", #, ', <, >).
        if (byte == '|' || byte == '"' || byte == '#' || byte == '\'' || byte == '<' || byte == '>') {
            out += static_cast<char>(byte);
            i += 3;
            continue;
        }
        // The cast matters where char is signed: a raw byte of 0x80 or more would otherwise
        // compare as negative.
        if (byte >= 0x80 || static_cast<unsigned char>(text[i]) >= 0x80) {
            // A run of UTF-8 bytes, escaped or raw.
            std::string utf8;
            // The run is gathered whole before it is converted, because one character spans
            // several bytes: "%C3%A9" becomes the single byte E9, also when one of the two came
            // raw.
            while (i < text.size()) {
                const int next = escapedByte(text, i);
                if (next >= 0x80) {
                    utf8 += static_cast<char>(next);
                    i += 3;
                } else if (static_cast<unsigned char>(text[i]) >= 0x80) {
                    utf8 += text[i++];
                } else {
                    break;
                }
            }
            out += Utf8ToCp1252(utf8);
            continue;
        }
        // Any other escape passes through from its "%" on, one character at a time, and nothing is
        // decoded twice: "%257C" stays "%257C".
        out += text[i++];
    }
    return out;
}

std::optional<FrontRequest> MapFrontQuery(const std::string& rawQuery, bool alt, const FrontSettings& settings,
                                          const std::string& stamp, const std::string& nonce) {
    // InStr and Mid count from 1, and 0 means not found. The 9 is the length of "WCE=Read&";
    // without that marker the whole query is taken as the request.
    const int read = InStr(rawQuery, "WCE=Read&");
    std::string request = DecodeFrontText(read > 0 ? Mid(rawQuery, read + 9) : rawQuery);
    FrontRequest mapped;
    mapped.queuePath = settings.queuePrefix + "\\VKT_Q_" + settings.productCode;
    // An optional queue token comes first: in "|Q|.QVKT_Q_wq|wqXS" the token starts at 4, its
    // closing bar is at 14, and "wqXS" remains. A token without a closing bar fails the request,
    // while an unknown one only leaves the default queue.
    if (Left(request, 3) == "|Q|") {
        const int end = InStr(request, "|", 4);
        if (end == 0) return std::nullopt;
        if (const std::string named = queueOfToken(Mid(request, 4, end - 4), settings); !named.empty())
            mapped.queuePath = named;
        request = Mid(request, end + 1);
    }
    if (request.size() < 4) return std::nullopt;
    const std::string product = LCase(Left(request, 2));
    const std::string command = UCase(Mid(request, 3, 2));
    // sessionId stays empty here, which is how the server's serve knows a new session. It maps
    // first with an empty nonce and, on finding one, maps again with a random nonce.
    if (command == "XS") {
        mapped.label = nonce;
        mapped.body = nonce + ",,RS=" + product + "|IN|" + stamp + "|XS";
        return mapped;
    }
    // Two characters of product, two of command and 14 of session id make 18; whatever follows,
    // from position 19, goes on behind the command.
    if (request.size() < 18) return std::nullopt;
    mapped.sessionId = Mid(request, 5, 14);
    // A bar inside the id would shift the fields of the envelope, which bars separate.
    if (mapped.sessionId.find('|') != std::string::npos) return std::nullopt;
    mapped.label = mapped.sessionId;
    mapped.body = mapped.sessionId + "|IN|" + stamp + "|" + command + Mid(request, 19) + (alt ? "|FromDLL" : "");
    return mapped;
}

std::size_t ReplyPageStart(std::string_view body) {
    // Counting stops at the third bar, so bars within the page are left alone: "id|OUT|s|page"
    // gives 9.
    int bars = 0;
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i] == '|' && ++bars == 3) return i + 1;
    return body.size();
}

std::string ReplyPage(const std::string& body) { return body.substr(ReplyPageStart(body)); }

std::string StampReader(std::string_view stamp) {
    constexpr std::size_t LongestMark = 16;
    // The mark lies between the last "#" and the next "-": "...#a1b2c3d4-7" gives "a1b2c3d4". An
    // empty mark, or one over 16 characters, gives an empty string.
    const auto hash = stamp.rfind('#');
    if (hash == std::string_view::npos) return {};
    const auto dash = stamp.find('-', hash + 1);
    if (dash == std::string_view::npos || dash == hash + 1 || dash - hash - 1 > LongestMark) return {};
    const std::string_view mark = stamp.substr(hash + 1, dash - hash - 1);
    const bool plain = std::all_of(mark.begin(), mark.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return plain ? std::string(mark) : std::string();
}

#ifdef TORVALINE_HTTP_FRONT_BUILT_IN
// C linkage keeps the symbol's name plain and makes this the same function as the one the server's
// source defines outside the namespace.
extern "C" FrontServer* TorvalineMakeFrontServer(MessageQueue& queue, const FrontSettings& settings);
#endif

namespace {

using MakeFrontServer = FrontServer* (*)(MessageQueue&, const FrontSettings&);

// The module's maker of servers, loaded once a process; null when it cannot be loaded.
MakeFrontServer frontServerMaker() {
#ifdef TORVALINE_HTTP_FRONT_BUILT_IN
    return &TorvalineMakeFrontServer;
#else
    // The static is initialised once, even when several threads arrive together. A failed load is
    // therefore reported once and not tried again in this process.
    static const MakeFrontServer maker = [] {
        std::string error;
        const auto made = reinterpret_cast<MakeFrontServer>(
            EngineModuleEntry("libtorvaline_http.so", "TorvalineMakeFrontServer", "HTTP front's module", error));
        if (!made) std::fprintf(stderr, "%s\n", error.c_str());
        return made;
    }();
    return maker;
#endif
}

}  // namespace

HttpFront::HttpFront(MessageQueue& queue, FrontSettings settings) {
    // The maker returns a server made with new, which server_ then owns. The server keeps a
    // reference to the queue, so the queue must outlive this front.
    if (const MakeFrontServer make = frontServerMaker()) server_.reset(make(queue, settings));
}

// Destroying the server stops it, so a front may be dropped without a call to Stop.
HttpFront::~HttpFront() = default;

bool HttpFront::Start(int port) { return server_ && server_->Start(port); }

void HttpFront::Stop() {
    if (server_) server_->Stop();
}

// 0 stands for no server.
int HttpFront::port() const { return server_ ? server_->port() : 0; }

std::string HttpFront::NextStamp() { return server_ ? server_->NextStamp() : std::string(); }

}  // namespace torvaline
