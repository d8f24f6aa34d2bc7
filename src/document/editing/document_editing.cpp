// SetNewNumberingForEdition: the numbering behaviour the edition takes.
#include "document/editing/document_editing.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"

namespace torvaline {

namespace {

constexpr CodeList newNumberingEditions = "a2 a1 b6 a4 b1 d2";
constexpr std::string_view defaultProductOnlyEdition = "a5";  // only its default product has it

}  // namespace

void DocumentEditing::SetNewNumberingForEdition() {
    const Session& session = engine_.session();
    NewNumberingOn = CodeIsOneOf(session.CompanyCode, newNumberingEditions);
    if (session.CompanyCode == defaultProductOnlyEdition && session.ProductCode != GetDefaultProductCode(session))
        NewNumberingOn = false;
}

}  // namespace torvaline
