// The form value rules: dates converted, addresses split, titles and relationships read.
#include "exchange/import/forms/form_values.h"

#include <vector>

#include "engine/session.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Removes the space character only; tabs and other white space stay.
std::string withoutBlanks(std::string_view text) { return Replace(text, " ", ""); }

}  // namespace

std::string ConvertFormDate(std::string_view date) {
    if (date.empty()) return {};
    // Mid counts from 1: for "1961-04-23" the three calls give "23", "04" and "1961". Anything
    // after the tenth character is dropped, so a time following the date does no harm.
    return Mid(date, 9, 2) + "/" + Mid(date, 6, 2) + "/" + Mid(date, 1, 4);
}

FormAddressLines SplitFormAddress(const Session& session, AddressForm form, std::string_view postcode,
                                  std::string_view propertyName, std::string_view fullAddress) {
    FormAddressLines out;
    // For the short form "ZZ1 2ZZ" becomes "ZZ12ZZ". Slot 5 is line F, left unset when there is no
    // postcode.
    const std::string code = form == AddressForm::Short ? withoutBlanks(postcode) : std::string(postcode);
    if (!code.empty()) out.lines[5] = code;
    const std::string text =
        CapitaliseName(session, form == AddressForm::Full ? Replace(fullAddress, ",", ", ") : std::string(fullAddress));

    std::vector<std::string> segments;
    const std::size_t wanted = form == AddressForm::Full ? 5 : 3;
    const std::string codeKey = UCase(withoutBlanks(code));
    std::size_t from = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos && segments.size() < wanted;
         comma = text.find(',', from)) {
        std::string segment = text.substr(from, comma - from);
        // The test for an empty key matters: without it, an address with no postcode would stop at
        // the first empty segment, as in "Mill Lane,,Town,".
        if (!codeKey.empty() && UCase(withoutBlanks(segment)) == codeKey) break;
        segments.push_back(std::move(segment));
        from = comma + 1;
    }

    const bool property = !propertyName.empty();
    if (property) out.lines[0] = std::string(propertyName);
    if (form == AddressForm::Full) {
        const std::size_t first = property ? 1 : 0;
        for (std::size_t k = 0; k < segments.size(); ++k) out.lines[first + k] = segments[k];
        return out;
    }
    static constexpr std::size_t shortLines[] = {0, 3, 4};  // segments 1 to 3: A (or B), D, E
    // Without a property name "1 Mill Lane,Town,County," fills A, D and E; with one, the name
    // holds A and "1 Mill Lane" moves to B. Line C is never set by the short form.
    for (std::size_t k = 0; k < segments.size(); ++k) out.lines[k == 0 && property ? 1 : shortLines[k]] = segments[k];
    return out;
}

// The match is exact, so "mr" or "Mr." is Other and only an empty text is None.
FormTitle FormTitleOf(std::string_view title) {
    if (title.empty()) return FormTitle::None;
    if (title == "Mr") return FormTitle::Mr;
    if (title == "Mrs") return FormTitle::Mrs;
    if (title == "Ms") return FormTitle::Ms;
    if (title == "Miss") return FormTitle::Miss;
    return FormTitle::Other;
}

std::string AttorneyTitleLetter(FormTitle title) {
    switch (title) {
        case FormTitle::Mr: return "A";
        case FormTitle::Mrs: return "B";
        case FormTitle::Ms: return "C";
        case FormTitle::Miss: return "D";
        case FormTitle::Other: return "E";
        case FormTitle::None: break;
    }
    return {};
}

std::string FormRelationship(std::string_view relationship, bool relatedToB, bool married, bool partnered) {
    std::string prefix;
    // The partner test comes first, so a profile with both flags gives "partners ". A married
    // client's "Son" related to B becomes "wifes son"; with neither flag it is just "son".
    if (relatedToB) prefix = partnered ? "partners " : married ? "wifes " : "";
    return LCase(prefix + std::string(relationship));
}

}  // namespace torvaline
