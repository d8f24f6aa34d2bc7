// One exchange is one libcurl transfer: a GET for the description, a POST of the envelope for
// a call. Element names are matched by their local part, since descriptions and replies use
// any prefixes.
#include "script/commands/outside/soap_client.h"

#include <curl/curl.h>
#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <sstream>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// "wsdl:port" gives "port", and a name without a colon comes back whole. The view points into the
// argument, so it lasts only as long as the document that holds the name.
std::string_view localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Gives the first match, or a null node. A null node has no children, so lookups can be nested
// without a test at each step.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && localName(child.name()) == name) return child;
    return {};
}

// For attribute values that refer to another element by a qualified name, such as "tns:QuotePort";
// cut the same way as element names.
std::string_view withoutPrefix(const char* qualified) { return localName(qualified); }

// libcurl calls this once for each piece of the body, hence the append. Returning anything but the
// full byte count would make it abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// An empty fault means that the transfer completed, whatever the HTTP status says, so callers look
// at both.
struct Exchange {
    std::string body;
    long status = 0;
    std::string fault;
};

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A null post makes a GET, and soapAction is then not used. HTTP error statuses are not faults
// here: they come back with their body.
Exchange exchange(const std::string& url, const std::string* post, const std::string& soapAction, long timeoutMillis,
                  const std::filesystem::path& caFile) {
    Exchange result;
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return {{}, 0, "The HTTP library could not start"};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Other schemes are refused by the library as well. Redirects are not followed, as libcurl
    // does so only when told to, so a 302 comes back as the status and initialise turns it down.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMillis);
    // Connecting may take at most 30 seconds of the whole: a limit of 10000 stays 10000, while
    // 60000 is cut to 30000.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMillis, 30000L));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of its own the client uses the library's default certificates.
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.body);
    std::unique_ptr<curl_slist, CurlCleanup> headers;
    const std::string actionHeader = "SOAPAction: \"" + soapAction + "\"";
    if (post) {
        headers.reset(curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8"));
        // Appending returns the head of the list, here the pointer already held. It must be
        // released before the reset, which would otherwise free the very list it is about to keep.
        // On failure the result is null and the first header stays.
        if (curl_slist* grown = curl_slist_append(headers.get(), actionHeader.c_str())) {
            (void)headers.release();
            headers.reset(grown);
        }
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        // libcurl does not copy this data, so the caller's string must live until the transfer is
        // over. The size is given separately so that it need not be measured to a zero byte.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, post->data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(post->size()));
    }
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    // The buffer's text is more exact than the general one for the code, but it can be empty.
    if (code != CURLE_OK) result.fault = errorText[0] ? errorText : curl_easy_strerror(code);
    return result;
}

// Names come in the order of the description, which call() relies on to match values by position.
// An unknown message gives an empty list.
std::vector<std::string> partsOf(pugi::xml_node definitions, const char* messageName) {
    std::vector<std::string> parts;
    const std::string_view wanted = withoutPrefix(messageName);
    for (pugi::xml_node message : definitions.children())
        if (localName(message.name()) == "message" && wanted == message.attribute("name").value())
            for (pugi::xml_node part : message.children())
                if (localName(part.name()) == "part") parts.emplace_back(part.attribute("name").value());
    return parts;
}

// A reply part's text; a part that carries XML as elements rather than as escaped text
// gives that XML.
std::string innerText(pugi::xml_node value) {
    bool elements = false;
    for (pugi::xml_node child : value.children()) elements = elements || child.type() == pugi::node_element;
    // A null node also ends here with empty text, which is how readReply turns a missing output
    // into an empty string.
    if (!elements) return value.text().get();
    std::ostringstream text;
    // Raw format adds no line breaks or indents: a part holding the element a with text 1 gives
    // "<a>1</a>".
    for (pugi::xml_node child : value.children()) child.print(text, "", pugi::format_raw);
    return text.str();
}

}  // namespace

// Empty when the scheme is neither http nor https or no host follows. The scheme and port are left
// out and case is folded, so two addresses on one host compare equal even if those differ.
std::string HttpHostOf(const std::string& url) {
    std::string rest = url;
    if (InStrNoCase(rest, "https://") == 1)
        rest = rest.substr(8);
    else if (InStrNoCase(rest, "http://") == 1)
        rest = rest.substr(7);
    else
        return {};
    // The path is cut off before the "@" is looked for, so one in the path or query is not taken
    // for the end of a user name.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is cut at the bracket and not at the
    // first colon. Without a closing bracket, find gives npos, npos + 1 is 0, and the result is
    // empty.
    if (!rest.empty() && rest[0] == '[') return LCase(rest.substr(0, rest.find(']') + 1));
    return LCase(rest.substr(0, rest.find(':')));
}

// Blanks and line breaks are skipped, and any other character outside the alphabet, or one
// following "=", gives nullopt. Empty text gives an empty string, not nullopt. Spare bits at the
// end are dropped.
std::optional<std::string> DecodeBase64Text(const std::string& text) {
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const std::size_t value = Alphabet.find(c);
        if (value == std::string_view::npos || padding) return std::nullopt;
        // "QUI=" has the values 16, 20 and 8. After two of them 12 bits are held, and 1044 >> 4 is
        // 65, "A"; 4 bits stay. The third makes 10, the low byte of 66824 >> 2 is 66, "B", and 2
        // bits stay unused. Old high bits fall off the unsigned buffer harmlessly.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

// An empty result means success, any other text is the reason for the failure. The old endpoint
// and operations go first, so a failure does not leave those of an earlier service in place.
std::string SoapClient::initialise(const std::string& descriptionUrl, const std::string& serviceName,
                                   long timeoutMillis) {
    endpoint_.clear();
    operations_.clear();
    timeoutMillis_ = timeoutMillis;
    const std::string host = HttpHostOf(descriptionUrl);
    if (host.empty()) return "The service description address is not an http or https address";
    const Exchange fetched = exchange(descriptionUrl, nullptr, {}, timeoutMillis, caFile);
    if (!fetched.fault.empty()) return fetched.fault;
    if (fetched.status != 200)
        return "The service description could not be read (HTTP " + std::to_string(fetched.status) + ")";
    return readDescription(descriptionUrl, serviceName, fetched.body);
}

// Follows the references of the description: service to its first port, port to binding, binding
// to port type, and each operation there to its messages. Service names are compared exactly, case
// included.
std::string SoapClient::readDescription(const std::string& descriptionUrl, const std::string& serviceName,
                                        const std::string& text) {
    endpoint_.clear();
    operations_.clear();
    const std::string host = HttpHostOf(descriptionUrl);
    if (host.empty()) return "The service description address is not an http or https address";
    pugi::xml_document description;
    if (!description.load_buffer(text.data(), text.size())) return "The service description is not XML";
    const pugi::xml_node definitions = description.document_element();
    targetNamespace_ = definitions.attribute("targetNamespace").value();
    pugi::xml_node port;
    for (pugi::xml_node service : definitions.children())
        if (localName(service.name()) == "service" && serviceName == service.attribute("name").value())
            port = childNamed(service, "port");
    if (!port) return "The service description has no service '" + serviceName + "'";
    const std::string location = childNamed(port, "address").attribute("location").value();
    // Calls may go only to the host that gave the description; its port and scheme may differ. A
    // missing address gives an empty host and is refused here too.
    if (HttpHostOf(location) != host) return "The service's address is not on the host of its description";
    const std::string_view bindingName = withoutPrefix(port.attribute("binding").value());
    std::string portTypeName;
    for (pugi::xml_node binding : definitions.children()) {
        if (localName(binding.name()) != "binding" || bindingName != binding.attribute("name").value()) continue;
        portTypeName = std::string(withoutPrefix(binding.attribute("type").value()));
        // The inner "operation" is the binding's SOAP element, which has the same local name as
        // the one around it and carries the action.
        for (pugi::xml_node operation : binding.children())
            if (localName(operation.name()) == "operation")
                operations_[operation.attribute("name").value()].soapAction =
                    childNamed(operation, "operation").attribute("soapAction").value();
    }
    for (pugi::xml_node portType : definitions.children()) {
        if (localName(portType.name()) != "portType" || portTypeName != portType.attribute("name").value()) continue;
        for (pugi::xml_node operation : portType.children()) {
            if (localName(operation.name()) != "operation") continue;
            // Fills the entry the binding made. An operation found only in the port type is added
            // here with an empty action.
            SoapOperation& entry = operations_[operation.attribute("name").value()];
            entry.inputParts = partsOf(definitions, childNamed(operation, "input").attribute("message").value());
            entry.outputParts = partsOf(definitions, childNamed(operation, "output").attribute("message").value());
        }
    }
    // Set last, after the returns that report a failure, so a refused description leaves it empty.
    endpoint_ = location;
    return {};
}

// Values go to the input parts by position: for parts "user" and "code", the single value "A"
// fills "user" and leaves "code" empty. Values beyond the last part are ignored.
SoapReply SoapClient::call(const std::string& operationName, const std::vector<std::string>& values) {
    if (!ready()) return {{}, "The service is not initialised"};
    const auto found = operations_.find(operationName);
    if (found == operations_.end()) return {{}, "The service has no operation '" + operationName + "'"};
    const SoapOperation& operation = found->second;

    pugi::xml_document request;
    pugi::xml_node declaration = request.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = request.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = "http://schemas.xmlsoap.org/soap/envelope/";
    // The operation element is in the service's namespace through the prefix m, while the part
    // elements carry no prefix.
    pugi::xml_node call = envelope.append_child("soap:Body").append_child(("m:" + operationName).c_str());
    call.append_attribute("xmlns:m") = targetNamespace_.c_str();
    for (std::size_t i = 0; i < operation.inputParts.size(); ++i)
        call.append_child(operation.inputParts[i].c_str())
            .text()
            .set(i < values.size() ? Cp1252ToUtf8(values[i]).c_str() : "");
    std::ostringstream text;
    request.save(text, "", pugi::format_raw);
    const std::string body = text.str();

    const Exchange answered = exchange(endpoint_, &body, operation.soapAction, timeoutMillis_, caFile);
    if (!answered.fault.empty()) return {{}, answered.fault};
    // The status is passed on without a test, because SOAP services usually send a fault with HTTP
    // 500 and its text is in the body.
    return readReply(operationName, answered.body, answered.status);
}

SoapReply SoapClient::readReply(const std::string& operationName, const std::string& body, long status) const {
    const auto found = operations_.find(operationName);
    if (found == operations_.end()) return {{}, "The service has no operation '" + operationName + "'"};
    const SoapOperation& operation = found->second;
    pugi::xml_document reply;
    if (!reply.load_buffer(body.data(), body.size()))
        return {{}, "The service's reply is not XML (HTTP " + std::to_string(status) + ")"};
    pugi::xml_node content;
    // The first element in the body is taken whatever its name, unless it is a Fault.
    for (pugi::xml_node child : childNamed(childNamed(reply, "Envelope"), "Body").children())
        if (child.type() == pugi::node_element) {
            content = child;
            break;
        }
    if (!content) return {{}, "The service's reply has no body (HTTP " + std::to_string(status) + ")"};
    if (localName(content.name()) == "Fault")
        return {{}, Utf8ToCp1252(childNamed(content, "faultstring").text().get())};
    SoapReply result;
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : content.children())
        if (child.type() == pugi::node_element) children.push_back(child);
    // With part names known, outputs[i] belongs to part i, and a part missing from the reply gives
    // an empty string so that later ones do not move up. Two names and three children give three
    // outputs, the third empty.
    const std::size_t count = std::max(operation.outputParts.size(), children.size());
    for (std::size_t i = 0; i < count; ++i) {
        pugi::xml_node value =
            i < operation.outputParts.size() ? childNamed(content, operation.outputParts[i]) : pugi::xml_node();
        // Only a description without output parts falls back to the order of the children.
        if (!value && i < children.size() && operation.outputParts.empty()) value = children[i];
        result.outputs.push_back(Utf8ToCp1252(innerText(value)));
    }
    return result;
}

}  // namespace torvaline
