// The SOAP client's readers: the input is a service description, a NUL, and the reply of
// an operation (without a NUL, the reply alone, against a description of the back-office
// system's shape). The reply is read for each operation the description names. A
// description that is taken never sends to a host other than its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/fuzz_engine.h"
#include "script/commands/outside/soap_client.h"

namespace {

const char* const descriptionUrl = "http://127.0.0.1:8080/tobru.wsdl";

const char* const backOfficeDescription =
    "<?xml version='1.0'?><definitions xmlns='http://schemas.xmlsoap.org/wsdl/' "
    "xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' xmlns:tns='urn:tobru' targetNamespace='urn:tobru'>"
    "<message name='RetrieveIn'><part name='a1'/><part name='a2'/></message>"
    "<message name='RetrieveOut'><part name='RetrieveResult'/><part name='a2'/></message>"
    "<portType name='P'><operation name='Retrieve'><input message='tns:RetrieveIn'/>"
    "<output message='tns:RetrieveOut'/></operation></portType>"
    "<binding name='B' type='tns:P'><operation name='Retrieve'><soap:operation soapAction='urn:tobru#Retrieve'/>"
    "</operation></binding><service name='Tobru'><port name='Port' binding='tns:B'>"
    "<soap:address location='http://127.0.0.1:8080/tobru'/></port></service></definitions>";

// The services and operations a description names, at most five of each.
void namesIn(const std::string& description, std::vector<std::string>& services, std::vector<std::string>& operations) {
    pugi::xml_document document;
    if (!document.load_buffer(description.data(), description.size())) return;
    for (const pugi::xpath_node& node : document.select_nodes("//*[local-name()='service']/@name"))
        if (services.size() < 5) services.push_back(node.attribute().value());
    for (const pugi::xpath_node& node : document.select_nodes("//*[local-name()='operation']/@name"))
        if (operations.size() < 5) operations.push_back(node.attribute().value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    const std::string input = fuzz::InputText(data, size);
    const std::size_t nul = input.find('\0');
    const std::string description = nul == std::string::npos ? backOfficeDescription : input.substr(0, nul);
    const std::string reply = nul == std::string::npos ? input : input.substr(nul + 1);
    std::vector<std::string> services, operations;
    namesIn(description, services, operations);
    services.push_back("Tobru");
    for (const std::string& service : services) {
        SoapClient client;
        if (!client.readDescription(descriptionUrl, service, description).empty()) continue;
        if (HttpHostOf(client.endpoint()) != HttpHostOf(descriptionUrl)) __builtin_trap();
        for (const std::string& operation : operations) (void)client.readReply(operation, reply, 200);
        (void)client.readReply("NoSuchOperation", reply, 500);
    }
    (void)DecodeBase64Text(reply);
    return 0;
}
