// Address blocks. An address is answered as a set of lines: the codes "ADDA" to "ADDI"
// followed by the set's 4-character identifier (the ADD scheme), or "WADDA" to "WADDI"
// followed by a 3-character identifier (the WADD scheme), with the recipient's name under
// "ADDR"/"WADDR" and the question that names the person under "ADDQ"/"WADDQ".
//
// Also the search test for address questions in a power-of-attorney activity,
// IsAddressRecipientGiven.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The value of an address name (beginning "ADDR", "WADDR", "ADDN", "ADDX" or "WADDX"): the
// whole address on one line, or as document lines joined by " && ", by the edition's rules;
// ">A" in front. Each line is read with the op and option given.
std::string BuildAddressValue(Engine& engine, const std::string& name, const std::string& op,
                              const std::string& option);

// The Australian state of a postcode (compared as a number); "" outside the table.
std::string StateFromPostcode(std::string_view postcode);

// Before a power-of-attorney form is filled: each address question that names a person whose
// address was already entered in another set on the route gets that set's lines A to F,
// when its own set is stored and not yet asked.
void BuildAddressBlock(Engine& engine);

// Edition e6, after the document is built: the address of set "1" written after the first
// occurrence of the client's tagged name in the document text.
void ExpandAddressPlaceholders(Engine& engine);

// "1" when the recipient of an address question was given elsewhere, else "0".
std::string IsAddressRecipientGiven(Engine& engine, const std::string& name, const std::string& value);

}  // namespace torvaline
