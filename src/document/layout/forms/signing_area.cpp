// The signing-area reservation: how many lines every page foot keeps free for signatures
// and which block the page end writes there, by edition, product, joint will, how the
// testators sign, the print context and the option "Will Pages Signed".
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"

namespace torvaline {

namespace {

// The editions whose foot the print context fixes: lasting powers and styled wills (eight
// lines), advance directives (three), companies and styled wills (three or five), and the
// letter profiles, "sj" and companies (three).
constexpr CodeList lastingFixedFootEditions = "b5";
constexpr CodeList directiveFixedFootEditions = "a8 c4 b4";
constexpr CodeList companyFixedFootEditions = "c5";
constexpr CodeList letterFixedFootEditions = "b9 c8";

// The standard reservations, by edition: a three-line foot, three lines with every page
// signed, ADDSIG signing once, the joint families, the will products' own blocks (and the
// codicil and trust products of two editions), the plain-profile single signature, the
// editions whose single signature keeps their own foot, the three-signature block with the
// default product, and the blocks of kinds 1, 12, 13, 28 and 29.
constexpr CodeList threeLineFootEditions = "b4";
constexpr CodeList everyPageSignedEditions = "d5";
constexpr CodeList addedSignatureEditions = "d8";
constexpr CodeList jointFamilyEditions = "b1 d2";
constexpr CodeList familyWillEditions = "a2 a1";
constexpr CodeList witnessBlockEditions = "g3";
constexpr CodeList fiveLineFamilyEditions = "a1";
constexpr CodeList anyProfileOneSignatureEditions = "a4";
constexpr CodeList ownOneSignatureEditions = "a2 a1 b6 a4 b1 d2";
constexpr CodeList jointOneSignatureEditions = "b6 a4";
constexpr CodeList sevenLineFamilyEditions = "d2";
constexpr CodeList threeSignatureEditions = "b6 a4 h4";
constexpr CodeList sevenLineThreeSignatureEditions = "h4";
constexpr CodeList singleLineEditions = "f8";
constexpr CodeList rulePageWitnessEditions = "a6 a9 c2 b2 a7";
constexpr CodeList ruleAndInitialsEditions = "a5";
constexpr CodeList willmakerBlockEditions = "a3 e2";
constexpr CodeList willBlockEditions = "a9 c2 b2";
constexpr CodeList willOnlyBlockEditions = "a7";
constexpr CodeList fiveLineFootEditions = "a9";
constexpr CodeList wp5000OpenFootEditions = "b2";

class SigningArea : public FurnitureWriter {
public:
    using FurnitureWriter::FurnitureWriter;
    void run();

private:
    bool fixedByEdition();
    void standardRules();
    // The joint will lines of editions b1 and d2 (kinds 1 and 2).
    int jointLines() const;
    bool joint() const {
        if (product("iw")) return look("JOINT") != "A";
        return look("JOINT1") == "B" || look("JOINT2") == "C";
    }
    int& kind = l.SigningBlockKind;
    int& foot = l.FootReserveLines;
    int& fixed = l.FootReserveFixed;
};

bool SigningArea::fixedByEdition() {
    const std::string profile = Trim(l.PrinterProfile);
    const bool styled = !profile.empty() && profile != "WP1";
    const std::string& edition = s.CompanyCode;
    if (CodeIsOneOf(edition, lastingFixedFootEditions)) {
        fixed = (styled && product(WillQuestionnaireProducts)) || product("ad lg") ? 1 : 0;
        if (fixed == 1) foot = 8;
    }
    if (CodeIsOneOf(edition, directiveFixedFootEditions)) {
        fixed = product("ad") ? 1 : 0;
        if (fixed == 1) foot = 3;
    }
    if (CodeIsOneOf(edition, companyFixedFootEditions)) {
        fixed = (styled && product(WillQuestionnaireProducts)) || product("co ad") ? 1 : 0;
        if (fixed == 1) foot = l.FormOverlayName == "TERMS" ? 3 : 5;
    }
    if (CodeIsOneOf(edition, letterFixedFootEditions)) {
        fixed = 0;
        const std::string& whole = l.PrinterProfile;
        if ((product(WillQuestionnaireProducts) &&
             (whole == "WP20000 " || whole == "WP21000 " || whole == "WP22000 ")) ||
            (profile == "WP5000" && product("sj")) || product("co")) {
            fixed = 1;
            foot = 3;
        }
    }
    return fixed == 1;
}

int SigningArea::jointLines() const {
    if (!product("iw")) {
        if (!joint()) return 7;
        const std::string a7 = look("ANSIN7A"), a67 = look("ANSIN67");
        return a7 == "A" || a7 == "B" || a67 == "A" || a67 == "B" ? 14 : 10;
    }
    if (look("JOINT") != "A") return look("ACD16") == "B" || look("ACD16B") == "B" ? 14 : 10;
    return 7;
}

void SigningArea::standardRules() {
    const std::string& edition = s.CompanyCode;
    kind = 0;
    foot = CodeIsOneOf(edition, threeLineFootEditions) ? 3 : 0;
    std::string p = engine.crossReference().AccessCrossReference(3, "Will Pages Signed");
    if (CodeIsOneOf(edition, everyPageSignedEditions)) {
        foot = 3;
        p = "3";
    }
    if (CodeIsOneOf(edition, addedSignatureEditions) && look("-ADDSIG") == ">*1") p = "One";
    const std::string profile = Trim(l.PrinterProfile);
    const bool oneFamily = CodeIsOneOf(edition, jointFamilyEditions);
    // Editions a2 and a1 count their codicil and trust products with the will products.
    if (product("ws sq") || IsWillProduct(s) || (CodeIsOneOf(edition, familyWillEditions) && product("vq cq tq"))) {
        if (CodeIsOneOf(edition, witnessBlockEditions) || product("ws")) kind = 18, foot = 4;
        if (CodeIsOneOf(edition, familyWillEditions)) {
            kind = 19;
            const bool will = s.ProductCode == GetDefaultProductCode(s) || product("cq vq");
            if (!will)
                foot = 1;
            else if (CodeIsOneOf(edition, fiveLineFamilyEditions))
                foot = 5;
            else
                foot = !look("CERT2").empty() || look("ANSIN7A") == "A" ? 14 + l.CertificateGrowth : 7;
            return;
        }
        if (p == "One" && (profile == "WP1" || CodeIsOneOf(edition, anyProfileOneSignatureEditions))) {
            kind = 1;
            if (!CodeIsOneOf(edition, ownOneSignatureEditions)) {
                if (l.extensions().GetCommentaryMode(l) == 0) foot = 4;
            } else if (oneFamily) {
                foot = jointLines();
            } else if (CodeIsOneOf(edition, jointOneSignatureEditions)) {
                foot = joint() ? 10 : 4;
            }
        }
        if (p == "Two") {
            kind = 2;
            foot = oneFamily ? jointLines() : 4;
        }
        if (p == "Three") {
            kind = 3;
            foot = 7;
            if (oneFamily && !product("iw") && joint() && (look("ANSIN6") == "B" || look("ANSIN64") == "B")) foot = 14;
        }
        if (p == "Ruled") kind = 4, foot = 7;
        if (p == "Three" && oneFamily) {
            kind = 3;
            if (CodeIsOneOf(edition, sevenLineFamilyEditions)) foot = 7;
        }
        if (p == "Three" && CodeIsOneOf(edition, threeSignatureEditions)) {
            kind = 10;
            if (CodeIsOneOf(edition, sevenLineThreeSignatureEditions))
                foot = 7;
            else
                foot = s.ProductCode == GetDefaultProductCode(s) ? 10 : 0;
        }
        if (CodeIsOneOf(edition, singleLineEditions)) kind = 1, foot = 4;
        if (CodeIsOneOf(edition, rulePageWitnessEditions)) kind = 12, foot = 9;
        if (CodeIsOneOf(edition, ruleAndInitialsEditions)) kind = 13, foot = 5;
    }
    if (CodeIsOneOf(edition, willmakerBlockEditions)) {
        if (product(WillQuestionnaireProducts))
            kind = 28, foot = 5;
        else if (product("ep"))
            kind = 29, foot = 0;
        else
            kind = 0, foot = product(AttorneyProducts) ? 0 : 3;
    }
    if (CodeIsOneOf(edition, willBlockEditions) || (CodeIsOneOf(edition, willOnlyBlockEditions) && IsWillProduct(s))) {
        if (!product(WillQuestionnaireProducts))
            kind = 0, foot = CodeIsOneOf(edition, fiveLineFootEditions) ? 5 : 3;
        else if (profile == "WP1")
            kind = 28, foot = 5;
        else
            kind = 0, foot = CodeIsOneOf(edition, wp5000OpenFootEditions) && profile == "WP5000" ? 0 : 3;
    }
}

void SigningArea::run() {
    if (l.extensions().GetCommentaryMode(l) == 2 || l.PrintPass == 2) {
        kind = 0;
        foot = 0;
        return;
    }
    if (fixedByEdition()) return;
    standardRules();
}

}  // namespace

void SetSigningAreaSize(DocumentLayout& layout) {
    SigningArea area(layout);
    area.run();
}

void SetSigningAreaSize(Engine& engine) { engine.layout().extensions().SetSigningAreaSize(engine.layout()); }

}  // namespace torvaline
