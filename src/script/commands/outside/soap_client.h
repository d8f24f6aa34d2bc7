// A SOAP 1.1 client over libcurl and pugixml, set up from a service description (WSDL 1.1):
// the named service's port gives the endpoint, its binding the SOAPAction of each operation,
// and the port type's messages the names of the parts sent and read back, in order. Requests
// are RPC-style elements in the description's target namespace, one child per input part;
// the reply's children are read per output part, by name, else by position.
//
// The endpoint is used only when it lies on the host the description came from, and only
// http and https addresses are taken; https always checks the certificate.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

struct SoapOperation {
    std::string soapAction;
    std::vector<std::string> inputParts;
    std::vector<std::string> outputParts;
};

struct SoapReply {
    std::vector<std::string> outputs;  // Windows-1252 text per output part, the result first
    std::string fault;                 // why the call failed ("" when it did not)
};

class SoapClient {
public:
    // Reads the description and finds the service; "" or why not.
    [[nodiscard]] std::string initialise(const std::string& descriptionUrl, const std::string& serviceName,
                                         long timeoutMillis);
    // Calls the operation with one value per input part (missing ones go empty).
    [[nodiscard]] SoapReply call(const std::string& operation, const std::vector<std::string>& values);
    // What initialise and call do with what the server sent: the description `text` read
    // from `descriptionUrl`, and the reply `body` (with its HTTP status) of an operation.
    [[nodiscard]] std::string readDescription(const std::string& descriptionUrl, const std::string& serviceName,
                                              const std::string& text);
    [[nodiscard]] SoapReply readReply(const std::string& operation, const std::string& body, long status) const;

    [[nodiscard]] bool ready() const { return !endpoint_.empty(); }
    const std::string& endpoint() const { return endpoint_; }
    std::filesystem::path caFile;  // certificates to trust; empty: the system's

private:
    std::string endpoint_;
    std::string targetNamespace_;
    std::map<std::string, SoapOperation> operations_;
    long timeoutMillis_ = 600000;
};

// The host of an http(s) address, lower-cased; "" for any other address.
std::string HttpHostOf(const std::string& url);

// The bytes of a Base64 text (blanks and line breaks ignored); nothing when it is not Base64.
[[nodiscard]] std::optional<std::string> DecodeBase64Text(const std::string& text);

}  // namespace torvaline
