// The address-finder commands, each handing its argument to the finder.
#include "picklists/address/address_commands.h"

#include "picklists/address/address_finders.h"

namespace torvaline {

// Hands four script commands to the address finders through the context's engine. Only the suffix
// command reads its argument; the postcode lookup passes mode 0 and empty texts, so the postcode
// comes from its store.
void AddressEngineCommand(ScriptContext& context, const std::string&) {
    FindAddressByPostcode(context.engine, 0, {}, {});
}
void GetAfdAddressCommand(ScriptContext& context, const std::string&) { FindAddressAfd(context.engine, {}); }
void QasEngineCommand(ScriptContext& context, const std::string&) { FindAddressQas(context.engine); }
void SetQasSuffixCommand(ScriptContext& context, const std::string& argument) {
    SetAddressSuffix(context.engine, argument);
}

}  // namespace torvaline
