// The value rules that the sections of an application-form import share: form dates, the
// split of a form address into store lines, the title rows, the possessive relationship
// prefix and the instance numbers of the repeating groups.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torvaline {

struct Session;

// "YYYY-MM-DD" as "DD/MM/YYYY", by position only ("1961-04-23" gives "23/04/1961"); an empty
// date stays empty. The date is not checked.
std::string ConvertFormDate(std::string_view date);

// The store lines A to F of an address; a line that is not set is not written.
struct FormAddressLines {
    std::array<std::optional<std::string>, 6> lines;
    const std::optional<std::string>& line(char letter) const { return lines[static_cast<std::size_t>(letter - 'A')]; }
};
// The full form (the will client): "," becomes ", " before the words are capitalised, the
// postcode is kept as given, and up to five segments follow the property name. The short
// form (the power of attorney): the postcode loses its blanks and three segments go to
// lines A or B, D and E. A segment is the text before a comma; the text after the last
// comma is never a line, and a segment that is the postcode (without regard to blanks or
// case) ends the split.
enum class AddressForm { Full, Short };
FormAddressLines SplitFormAddress(const Session& session, AddressForm form, std::string_view postcode,
                                  std::string_view propertyName, std::string_view fullAddress);

// A form title: one of the four the rows code, another text, or none.
enum class FormTitle { None, Mr, Mrs, Ms, Miss, Other };
FormTitle FormTitleOf(std::string_view title);
// The attorneys' row: "A" to "D" for the four, "E" for another title, "" for none.
std::string AttorneyTitleLetter(FormTitle title);

enum class FormGender { Unknown, Male, Female };

// A relationship as stored: for a person related to client B, "partners " (a registered or
// other partner) or "wifes " (married) in front; the whole lower-cased.
std::string FormRelationship(std::string_view relationship, bool relatedToB, bool married, bool partnered);

// The instance number of entry k (from 1) of a repeating group based at `base`: the form
// import steps by 20 whatever the questionnaire's own step is.
inline constexpr int FormInstanceStep = 20;
constexpr int FormInstance(int base, int k) { return base + (k - 1) * FormInstanceStep; }

}  // namespace torvaline
