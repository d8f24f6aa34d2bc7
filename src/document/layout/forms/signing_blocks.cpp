// The signing, witness and footer blocks at the page foot, in the dispatch order of the
// page end: single signature lines, testator and witnesses, the will-maker's mark, the
// captioned witness block, rules with page numbers or initials, footer placeholders, and
// the two-column attestation blocks with a commissioner of oaths and its certificate.
#include <algorithm>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/commentary.h"
#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/pages/page_line_buffer.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

namespace {

// Editions whose captioned witnesses name the "Testator", draw no rules in the commentary,
// leave the caption out on the last numbered page and end with the page number.
constexpr CodeList testatorCaptionEditions = "b2 a7";
// Editions whose individual will ("iw") takes the signers' genders from GEND and GEND2.
constexpr CodeList genderAnswerEditions = "b1";
// The blocks by edition, in the order they are written: the single line (not in these),
// blocks A to G, the right-hand and centred lines, the three-signature block (not in
// these), the willmaker's block, the "ew" placeholder, the power of attorney's footer and
// the company's bold placeholder under a fixed foot.
constexpr CodeList ownSingleLineEditions = "g3 d2 b1 a2 a1 b6 a4";
// Both codes are also in ownSingleLineEditions, so for kind 1 these editions get block A and not
// the shared single line as well.
constexpr CodeList blockAEditions = "b6 a4";
constexpr CodeList blockBEditions = "a1";
constexpr CodeList blockCEditions = "a2";
constexpr CodeList rightHandLineEditions = "b1 d2";
constexpr CodeList centredLineEditions = "g3";
// Kind 3 skips testatorAndTwoWitnesses for these two editions. Their witnesses come from
// signerRows or blockG, which fill the left column when the kind is 3.
constexpr CodeList ownThreeSignatureEditions = "d2 b1";
constexpr CodeList willmakerEditions = "a3 e2";
constexpr CodeList ewPlaceholderEditions = "b2 a7";
constexpr CodeList signedAttorneyFooterEditions = "a5";
constexpr CodeList companyPlaceholderEditions = "b4 c4 c5 b7";
constexpr CodeList blockDEditions = "b6 a4";
constexpr CodeList familyBlockEditions = "b1 d2";  // blocks E, F and G

const std::string pageOfPages = "(Page of Pages)";
// The underscores make the gap one word for WrapCertificateText, which splits at blanks and turns
// underscores into blanks afterwards. The 60 blanks therefore stay together on one line.
const std::string certificateGap(60, '_');

// Writes the foot block chosen by the kind and line count that SetSigningAreaSize left in the
// layout. Blocks write at CurrentPageLine and move it on, so a second block in the same run starts
// where the first one stopped. Signer labels, column positions and the right limit also live in
// the layout, which makes the order matter: widen first, then measure from R(), set labels and
// columns, and write the rows last.
class SigningBlocks : public FurnitureWriter {
public:
    using FurnitureWriter::FurnitureWriter;
    void run();

private:
    // Read from the layout at every call and not kept, because blockD changes the kind once it has
    // written its rows.
    int kind() const { return l.SigningBlockKind; }
    int foot() const { return l.FootReserveLines; }
    // Anything but "A", an empty answer included, counts as female here. Block A and the label
    // rules test for "B" instead, so with them an empty answer gives "Testator".
    bool male() const { return look("ANSIN11") == "A"; }
    std::int32_t L() const { return l.LeftMargin; }
    std::int32_t R() const { return l.RightLimit; }
    // The wide limit stays in force after the block. A position taken from R() has to be worked
    // out after this call, or it refers to the previous limit.
    void widen() const { l.RightLimit = l.PageRightLimit; }
    // x that centres `words` between a and b.
    std::int32_t centred(std::int32_t a, std::int32_t b, const std::string& words) const {
        // With a = 1000, b = 9000 and words 2000 wide, the text starts at 1000 + 4000 - 1000 =
        // 4000 and ends at 6000, leaving 3000 on both sides.
        return RoundTwips(a + (b - a) / 2.0 - W(words) / 2.0);
    }
    // The right column measured in bold.
    void rightColumnFrom(const std::string& widest) { l.SignatureRightX = R() - boldWidth(widest); }
    // The JOINT answer is not looked at here; blocks F and G read it themselves.
    bool joint() const { return look("JOINT1") == "B" || look("JOINT2") == "C"; }
    // The signer labels by the joint rules: numbered forms as "1st_"/"2nd_" or
    // "First_"/"Second_".
    void labels(bool isJoint, const std::string& gender, bool firstSecond);

    void singleLine();
    void rightHandLine();
    void centredLine();
    void testatorAndWitness();
    void testatorAndTwoWitnesses();
    void willmaker();
    void captionedWitnesses();
    void centredPlaceholder();
    void rulePageAndWitnesses();
    void ruleAndInitials();
    void attorneyFooter();
    void boldPlaceholder();
    void blockA();
    void blockB();
    void blockC();
    std::string certificateText(bool isJoint, const std::string& g);
    void blockD();
    void upOverEmptyLines();
    void signerRows(bool commissioner);
    void blockE();
    void blockF();
    void blockG();
    void ruleRow() const;
};

// Leaves its result in the layout, where the row writers and certificateText pick it up, so it has
// to run before them.
void SigningBlocks::labels(bool isJoint, const std::string& gender, bool firstSecond) {
    if (!isJoint) {
        l.FirstSignerLabel = T(gender == "B" ? "Testatrix" : "Testator");
        // An empty second label is the sign of a single will: blockD and signerRows test it to
        // leave out the second signer's dotted line.
        l.SecondSignerLabel.clear();
        return;
    }
    const std::string g = gender, sx = look("SSEX"), n = look("ANSIN24"), o = look("ANSIN24A"), m = look("ANSIN52");
    // The tests below are not exclusive and a later match overwrites an earlier one, so their
    // order is part of the rule. With gender "B", SSEX "A" and ANSIN52 "B", the pair is first
    // Testatrix and Testator, then ends as the numbered Testatrix pair.
    std::string first = "Testator", second = "Testatrix";
    // The underscore ties number and word together: the certificate is split at blanks, so a
    // numbered label cannot be torn over two lines.
    const std::string one = firstSecond ? "First_" : "1st_", two = firstSecond ? "Second_" : "2nd_";
    if (g == "B" && (o == "B" || n == "B")) first = "Testatrix", second = "Testator";
    if (g == "B" && sx == "A") first = "Testatrix", second = "Testator";
    if (g == "B" && m == "A") first = "Testatrix", second = "Testator";
    if (g == "B" && sx == "B") first = one + "Testator", second = two + "Testator";
    if (g == "B" && m == "B") {
        // The first/second form has no Testatrix label.
        first = one + (firstSecond ? "Testator" : "Testatrix");
        second = two + (firstSecond ? "Testator" : "Testatrix");
    }
    // Two men: gender "A" with ANSIN52 "A" gives "1st_Testator" and "2nd_Testator", or "First_"
    // and "Second_" in the long form. With gender "A" and neither this test nor the next one met,
    // the default Testator and Testatrix stand.
    if (g == "A" && m == "A") first = one + "Testator", second = two + "Testator";
    if (g == "A" && sx == "B") first = one + "Testator", second = two + "Testator";
    l.FirstSignerLabel = T(first);
    l.SecondSignerLabel = T(second);
}

// 1: a line of full stops indented by eight zeros, the testator's label under it.
void SigningBlocks::singleLine() {
    widen();
    // Two empty lines and two rows use up the four lines that the standard rules reserve for this
    // block.
    empty(2);
    const std::int32_t x = L() + W("00000000");
    row(x, dots(40));
    row(x, T("(Testator)"));
}

void SigningBlocks::rightHandLine() {
    widen();
    empty(2);
    // Measured with 42 full stops although 40 are drawn, so the line ends two stops short of the
    // right limit.
    const std::int32_t x = R() - W(dots(42));
    row(x, dots(40));
    row(x, T(male() ? "(Testator)" : "(Testatrix)"));
}

void SigningBlocks::centredLine() {
    widen();
    const std::int32_t x = RoundTwips((R() - W(dots(40))) / 2.0 + L());
    empty(2);
    row(x, dots(40));
    empty();
}

void SigningBlocks::testatorAndWitness() {
    widen();
    empty(2);
    const std::int32_t xl = L() + W("00000000"), xr = R() - W(dots(40));
    // Two texts share one line: the first put passes 1 and leaves the line number alone, the
    // second passes 0 and moves it on. Advancing in the first put would drop the witness one line
    // lower than the testator.
    put(l.CurrentPageLine, 1, xl, dots(40));
    put(l.CurrentPageLine++, 0, xr, dots(40));
    put(l.CurrentPageLine, 1, xl, T(male() ? "(Testator)" : "(Testatrix)"));
    put(l.CurrentPageLine++, 0, xr, T("(Witness)"));
}

void SigningBlocks::testatorAndTwoWitnesses() {
    widen();
    // Two empty lines, two shared lines, one empty line and two rows add up to the seven lines
    // reserved for kind 3.
    empty(2);
    const std::int32_t xl = L() + W("00000000"), xr = R() - W(dots(40));
    put(l.CurrentPageLine, 1, xl, dots(40));
    put(l.CurrentPageLine++, 0, xr, dots(40));
    put(l.CurrentPageLine, 1, xl, T("(Testator)"));
    put(l.CurrentPageLine++, 0, xr, T("(Witness)"));
    empty();
    row(xr, dots(40));
    row(xr, T("(Witness)"));
}

void SigningBlocks::willmaker() {
    // The id selects which signer's answers count: "1" reads the ANSIN set and "2" the ANSPX set.
    // With another id or none there is no mark, and the ordinary signature lines are written.
    const std::string id = look("SUFFIXID");
    const bool mark = (id == "1" && (look("ANSIN7A") == "B" || look("ANSIN3A") == "B" || look("ANSIN7D") == "A")) ||
                      (id == "2" && (look("ANSPX7A") == "B" || look("ANSPX3A") == "B" || look("ANSPX7D") == "A"));
    const std::string middle = "..........................____", right = "_..........................__";
    if (mark) {
        empty();
        const std::string markText =
            std::string(look("ANSIN11", "ANY") == "A" ? "HIS" : "HER") + std::string(28, ' ') + "MARK";
        // Centres a word on the width of the mark text. If that is 3000 wide, a word of 1000
        // starts 1000 right of the margin. A word of 4000 would give -500, and the lower bound of
        // 0 keeps it at the margin.
        const auto under = [&](const std::string& word) {
            return L() + std::max(0, RoundTwips(W(markText) / 2.0 - W(word) / 2.0));
        };
        widen();
        const std::string names = UCase(text("GNAMES")), surname = UCase(text("SURNAME"));
        row(under(names), names);
        empty();
        put(l.CurrentPageLine, 1, L(), markText);
        put(l.CurrentPageLine, 0, centred(L(), R(), middle), middle);
        put(l.CurrentPageLine++, 0, R() - W(right), right);
        // Nothing stands below the mark on this line; the empty text keeps the 1, 0, 0 order of
        // puts used for the line above.
        put(l.CurrentPageLine, 1, L(), "");
        put(l.CurrentPageLine, 0, centred(L(), R(), "(Signature of Witness)"), "(Signature of Witness)");
        put(l.CurrentPageLine++, 0, R() - W("(Signature of Witness)"), "(Signature of Witness)");
        row(under(surname), surname);
        row(under("WILLMAKER"), "WILLMAKER");
        return;
    }
    widen();
    empty(5);
    const std::string left = "_..........................___";
    put(l.CurrentPageLine, 1, L(), left);
    put(l.CurrentPageLine, 0, centred(L(), R(), middle), middle);
    put(l.CurrentPageLine++, 0, R() - W(right), right);
    const std::string maker = "(Signature of Willmaker)", witness = "(Signature of Witness)";
    const std::int32_t makerX = RoundTwips(L() + (W(left) - W(maker)) / 2.0);
    put(l.CurrentPageLine, 1, makerX, maker);
    put(l.CurrentPageLine, 0, centred(makerX, R(), witness), witness);
    // Centres the caption under the right-hand rule. With R() at 10000, a rule of 3000 and a
    // caption of 2000, it starts at 7000 + 500 = 7500.
    put(l.CurrentPageLine++, 0, RoundTwips(R() - W(right) + (W(right) - W(witness)) / 2.0), witness);
}

// Builds the caption, moves the block up if it would start too low on the page, then writes rules,
// caption and prompts.
void SigningBlocks::captionedWitnesses() {
    std::string caption;
    if (CodeIsOneOf(s.CompanyCode, testatorCaptionEditions)) {
        caption = "Testator";
    } else {
        const std::string names = Trim(UCase(text("GNAMES")) + " " + UCase(text("SURNAME")));
        caption = names;
        // The highest number answered "N" decides, as each match replaces the caption. With CAP2
        // and CAP7 both "N", the "through" wording gives way to the mark wording; with no "N" the
        // plain names remain.
        for (int n = 1; n <= 9; ++n) {
            if (look("CAP" + std::to_string(n)) != "N") continue;
            if (n == 2 || n == 4 || n == 6) {
                std::string signer = UCase(text("SIGNER"));
                // Without a signer's name, 48 full stops leave room to write one in.
                if (signer.empty()) signer = dots(48);
                caption = names + " through " + signer;
            } else if (n == 7) {
                caption = "THIS IS THE MARK OF " + names;
            } else {
                caption = names;
            }
        }
    }
    const int Lp = lines();
    const int top = Lp - foot() - 3;
    if ((l.CurrentPageLine - 1) % Lp + 1 > top) l.CurrentPageLine = (l.CurrentPageLine - 1) / Lp * Lp + top;
    widen();
    if (l.buffer().Line(l.CurrentPageLine).size() < 14) clear(l.CurrentPageLine);
    ++l.CurrentPageLine;
    empty(2);
    // Without rules the first caption line and the witness prompts go as well. That happens only
    // where the caption is the single word "Testator", so the two caption rows further down are
    // then blank.
    const bool ruled =
        !(CodeIsOneOf(s.CompanyCode, testatorCaptionEditions) && l.extensions().GetCommentaryMode(l) != 0);
    const std::string rule(21, '=');
    const std::int32_t middleX = centred(L(), R(), rule), rightX = R() - W(rule);
    // Remembered because the rules are written before the test for the last page, which may have
    // to clear them again.
    const int ruleLine = l.CurrentPageLine;
    if (ruled) {
        put(l.CurrentPageLine, 1, L(), rule);
        put(l.CurrentPageLine, 0, middleX, rule);
        put(l.CurrentPageLine++, 0, rightX, rule);
    }
    // The caption in three lines of at most 3100 twips; the third takes the rest.
    std::string parts[3];
    int part = 0;
    std::string rest = caption;
    while (!rest.empty()) {
        // A result of 0 means that no blank is left and the rest is the last word. Otherwise the
        // word keeps its blank, so the widths added up below include the spaces; Trim removes the
        // one at the end when the line is written.
        const int blank = InStr(rest, " ");
        const std::string word = blank == 0 ? rest : Left(rest, blank);
        rest = blank == 0 ? std::string{} : Mid(rest, blank + 1);
        // Tested twice so that one word can skip two lines. A first word 3500 wide does not fit
        // line one or the empty line two and lands in the third, which has no limit.
        if (part < 2 && W(parts[part]) + W(word) > 3100) ++part;
        if (part < 2 && W(parts[part]) + W(word) > 3100) ++part;
        parts[part] += word;
    }
    if (ruled) {
        const int page = (l.CurrentPageLine - 1) / Lp + 1;
        if (CodeIsOneOf(s.CompanyCode, testatorCaptionEditions) && l.LastPageNumber > 0 && page == l.LastPageNumber) {
            // The empty line takes the place of the first caption line, so the block is as high on
            // the last page as on the others. A LastPageNumber of 0 does not get here and keeps
            // the rules.
            clear(ruleLine);
            empty();
        } else {
            put(l.CurrentPageLine, 1, L(), Trim(parts[0]));
            put(l.CurrentPageLine, 0, middleX, "(Witness sign here)");
            put(l.CurrentPageLine++, 0, rightX, "(Witness sign here)");
        }
    }
    row(L(), Trim(parts[1]));
    row(L(), Trim(parts[2]));
    if (CodeIsOneOf(s.CompanyCode, testatorCaptionEditions))
        put(l.CurrentPageLine++, 0, centred(L(), R(), pageOfPages), pageOfPages);
}

// Does not widen the line, so the text is centred on the right limit in force, which may come from
// a block written earlier in the same run.
void SigningBlocks::centredPlaceholder() {
    empty(2);
    put(l.CurrentPageLine++, 0, centred(L(), R(), pageOfPages), pageOfPages);
}

void SigningBlocks::ruleRow() const {
    // The row holds the rule's left end, its right end and the word RULEOFF. If a position cannot
    // be encoded, three zero characters fill its place so that what follows does not shift.
    // Callers widen first, since the right end is R().
    const std::string rule = EncodeNumber3(L() + W("000000")).value_or(std::string(3, '\0')) +
                             EncodeNumber3(R()).value_or(std::string(3, '\0')) + "RULEOFF";
    row(0, rule);
}

void SigningBlocks::rulePageAndWitnesses() {
    widen();
    // Nine lines in all, matching the reservation for kind 12: the rule, the page number, three
    // signature rows and four empty lines.
    empty();
    ruleRow();
    const std::string page = T("Page ") + std::to_string(l.CurrentPageLine / lines() + 1);
    const double scale = engine.surfaces().OutputDevice().ScaleWidth();
    // Centred on the full width of the output device and not between the margins, with the text
    // measured in bold.
    row(RoundTwips(scale / 2 - boldWidth(page) / 2.0), page, 1);
    empty();
    const std::int32_t xl = L() + W("00000000"), xr = R() - W("Testatrix" + dots(49));
    row(xl, "Witness: " + dots(50));
    empty();
    // The longer word gets one full stop fewer, which keeps the two forms close to the same
    // length.
    row(xr, male() ? T("Testator: " + dots(50)) : T("Testatrix: " + dots(49)));
    empty();
    row(xl, "Witness: " + dots(50));
}

void SigningBlocks::ruleAndInitials() {
    widen();
    empty();
    ruleRow();
    empty();
    const std::int32_t xl = L() + W("00000000");
    const std::string initials = "Initials: " + dots(12);
    put(l.CurrentPageLine, 1, xl, initials);
    put(l.CurrentPageLine, 0, R() - W(initials), initials);
    // Centred between the indented left text and the right limit, which makes both gaps equal.
    // With xl at 1500, R() at 9500 and a width of 1800, the texts start at 1500, 4600 and 7700,
    // with 1300 between them.
    put(l.CurrentPageLine++, 0, centred(xl, R(), initials), initials);
}

void SigningBlocks::attorneyFooter() {
    widen();
    ++l.CurrentPageLine;
    // The profile is compared untrimmed, so the three trailing blanks belong to the match; "WP201"
    // without them would take the other opening.
    const std::string opening = l.PrinterProfile == "WP201   " ? "EPA (Property) of " : "EPA (PCW) of ";
    row(0, opening + Trim(text("\xF5GNAMES", "ANY")) + " " + Trim(text("\xF5SURNAME", "ANY")) + " " + pageOfPages);
}

void SigningBlocks::boldPlaceholder() {
    const double scale = engine.surfaces().OutputDevice().ScaleWidth();
    row(RoundTwips(scale / 2 - W(pageOfPages) / 2.0), pageOfPages, 1);
}

// A: the testator's signature on the right, a commissioner's line on the left when the
// testator signs by mark or by direction.
void SigningBlocks::blockA() {
    const bool female = look("ANSIN11") == "B";
    const std::string who = female ? "Testatrix" : "Testator";
    std::string left[3], right[3] = {dots(58), T("Signature_of_" + who), ""};
    const std::string a7 = look("ANSIN7A");
    const std::string commissioner[3] = {dots(58), T("Signature_of_Commissioner_of_Oaths"), ""};
    // For an ordinary signature the left column stays blank unless ANSIN6 is "B". A mark ("B") or
    // a signature by direction ("C") below brings in the commissioner without that condition.
    if (a7 == "A" && look("ANSIN6") == "B") std::copy(commissioner, commissioner + 3, left);
    if (a7 == "B") {
        std::copy(commissioner, commissioner + 3, left);
        right[1] = T("Mark_of_" + who);
    }
    if (a7 == "C") {
        std::copy(commissioner, commissioner + 3, left);
        right[0] = dots(58);
        right[1] = T("Signed_at_the_direction_and_in");
        right[2] = T("the_presence_of_the_" + who);
    }
    widen();
    empty();
    // Both column positions are set after widen, because the right one depends on the right limit,
    // and before the first columns call, which is given texts but no positions.
    l.SignatureColumnX = L() + W("00000000");
    rightColumnFrom(dots(58));
    for (int i = 0; i < 3; ++i) columns(left[i], right[i]);
}

// B: the witnesses' lines under "AS WITNESSES:", the signers on the right.
void SigningBlocks::blockB() {
    // One line is what editions a2 and a1 reserve for products other than the default will, "cq"
    // and "vq". Such pages get blank lines and no signatures.
    if (foot() == 1) return empty(3);
    if (foot() == 3) return empty(5);
    const bool isJoint = joint() || look("WILLTYPE") == "B";
    const std::string a7 = look("ANSIN7A"), ca = look("CA11A");
    // A single signer with one of these answers needs a commissioner, who takes the row that a
    // second signer would have in a joint will.
    const bool special = !isJoint && (a7 == "A" || a7 == "B" || a7 == "C" || ca == "A" || ca == "B");
    std::string g = look("ANSIN11");
    // ANSIN11 decides when it is answered; GENDER1 only fills in for an empty one.
    if (g.empty()) g = look("GENDER1");
    std::string first = T(g == "B" ? "Testatrix" : "Testator");
    std::string second = isJoint ? T(g == "B" ? "Testator" : "Testatrix") : std::string{};
    first = Replace(first, " ", "_");
    widen();
    l.SignatureColumnX = L() + 800;
    ++l.CurrentPageLine;
    row(l.SignatureColumnX, T("AS_WITNESSES:"), 1, 1);
    rightColumnFrom(dots(64));
    const std::string one = "1._" + dots(54);
    // Both branches write six rows, so the height does not depend on the answers. With two people
    // on the right they stand level with witnesses 1 and 2; a lone signer goes between the two
    // witnesses.
    if (isJoint || special) {
        columns("", "", 1);
        columns(one, dots(64), 1);
        columns("", first, 1);
        columns("", "", 1);
        columns("2._" + dots(54), dots(64), 1);
        columns("", isJoint ? second : Replace(T("COMMISSIONER OF OATHS"), " ", "_"), 1);
    } else {
        columns("", "", 1);
        columns(one, "", 1);
        columns("", dots(64), 1);
        columns("", first, 1);
        columns("_2. " + dots(54), "", 1);
        columns("", "", 1);
    }
}

// Gives the certificate as one long string; WrapCertificateText then breaks it into lines.
std::string SigningBlocks::certificateText(bool isJoint, const std::string& g) {
    const std::string cert2 = look("CERT2");
    const bool afrikaans = look("AIN1H") == "B";
    const bool will = s.ProductCode == GetDefaultProductCode(s);
    const bool codicil = product("cq");
    const std::string openingEn =
        "I " + certificateGap + " certify that I have satisfied myself as to the identity of the ";
    const std::string openingAf =
        "Ek " + certificateGap + " sertifiseer hiermee dat ek myself vergewis het van die identiteit van die ";
    // CERT2 "A" or "B" asks for a certificate about one person, even in a joint will. With any
    // other value a joint will gets the text that names both signers.
    if (!isJoint || cert2 == "A" || cert2 == "B") {
        // An empty text is a valid result: wrapping it adds no words, and blockC still writes its
        // four certificate lines, left blank.
        if (!will && !codicil) return {};
        const std::string o = look("ANSIN24A"), n = look("ANSIN24"), m = look("ANSIN52");
        bool female = g != "A";
        // Settles whom the certificate is about when CERT2 is answered. With gender "A", CERT2 "B"
        // and ANSIN24 "B" the text says Testatrix, although the answer in g is a man's.
        if ((g == "B" && cert2 == "A") || (g == "A" && cert2 == "B" && (o == "B" || n == "B")) ||
            (cert2 == "B" && (m == "A" || m == "B")))
            female = true;
        const std::string role = T(female ? "Testatrix" : "Testator");
        if (afrikaans) {
            const std::string him = female ? "haar" : "hom", his = female ? "haar" : "sy";
            return openingAf + role + (codicil ? " en dat hierdie Kodisil wat " : " en dat hierdie Testament wat ") +
                   "aan " + him + " voorgelees is" + " en deur " + him + " onderteken is by wyse van die maak van " +
                   his + " merk, " + his + (codicil ? " Kodisil is." : " Testament is.");
        }
        const std::string him = female ? "her" : "him", his = female ? "her" : "his";
        return openingEn + role +
               (codicil ? " and that this Codicil which has been " : " and that this Will which has been ") +
               "read over to " + him + " and signed by " + him + ", by the making of " + his + " mark, is " + his +
               (codicil ? " Codicil." : " Will.");
    }
    // Both names come from the labels in the layout, so labels() must have run for this will;
    // blockC does that before it asks for the text.
    const std::string document = will ? "Will" : "Codicil";
    if (afrikaans) {
        const std::string stuk = will ? "Testament" : "Kodisil";
        return openingAf + l.FirstSignerLabel + " en die " + l.SecondSignerLabel + " en dat hierdie " + stuk + " wat " +
               "aan hulle voorgelees is " + "en deur hulle onderteken is by wyse van die maak van hulle merk," +
               " hulle gesamentlike " + stuk + " is.";
    }
    return openingEn + l.FirstSignerLabel + " and the " + l.SecondSignerLabel + " and that this " + document +
           " which has been " + "read over to " +
           "them and signed by them, by the making of their mark, is their joint " + document + ".";
}

// C: two witnesses, the signers, and the commissioner's certificate when one is wanted.
void SigningBlocks::blockC() {
    if (foot() == 1) return empty(3);
    if (foot() == 3) return empty(5);
    const bool isJoint = joint() || look("WILLTYPE") == "B";
    std::string g = look("ANSIN11");
    if (g.empty()) g = look("GENDER1");
    labels(isJoint, g, false);
    // The same condition makes the standard rules reserve 14 lines plus the growth instead of 7.
    // Change both together, or a certificate is written without room kept for it.
    const bool wanted = !look("CERT2").empty() || look("ANSIN7A") == "A";
    // Emptied even when no certificate is wanted, so that no lines of an earlier one stay in the
    // layout.
    l.CertificateLines.assign(5, std::string{});
    if (wanted) {
        std::string certificate = certificateText(isJoint, g);
        WrapCertificateText(l, certificate);
    }
    widen();
    empty();
    l.CurrentPageLine += 2;
    l.SignatureColumnX = L();
    rightColumnFrom(dots(58));
    columns(dots(58), dots(58));
    columns(T("Witness"), l.FirstSignerLabel);
    columns("", "");
    empty();
    // The second witness signs in a single will too; only the right-hand side is left blank.
    columns(dots(58), isJoint ? dots(58) : "");
    columns(T("Witness"), isJoint ? l.SecondSignerLabel : "");
    columns("", "");
    if (!wanted) return;
    // Certificate text starts at index 1, hence the subtraction. A short certificate still takes
    // four lines; with 7 entries there are 6 lines, the growth becomes 2 and the next reservation
    // is 14 + 2 = 16.
    const int count = std::max<int>(4, static_cast<int>(l.CertificateLines.size()) - 1);
    for (int k = 1; k <= count; ++k) {
        const std::string own =
            k < static_cast<int>(l.CertificateLines.size()) ? l.CertificateLines[static_cast<std::size_t>(k)] : "";
        const std::string next = k + 1 < static_cast<int>(l.CertificateLines.size())
                                     ? l.CertificateLines[static_cast<std::size_t>(k) + 1]
                                     : "";
        const int line = l.CurrentPageLine++;
        put(line, 1, L(), "");
        // The certificate line is already encoded as page runs, so it is added to the buffer line
        // directly and not passed through put as plain text.
        std::string text = l.buffer().Line(line) + own;
        // Lines with more text after them get the justification prefix. The last one goes without
        // it, so a few closing words are not spread over the full width.
        if (!next.empty()) text = JustificationPrefix(l.RightLimit, l.LeftMargin + l.ExtraLeftOffset) + text;
        l.buffer().SetLine(line, text);
    }
    // A certificate longer than four lines keeps every line: the reservation grows.
    l.CertificateGrowth = std::max(l.CertificateGrowth, count - 4);
    row(l.SignatureRightX, dots(58));
    row(l.SignatureRightX, T("Commissioner_of_Oaths_"));
    ++l.CurrentPageLine;
}

// D: two signers (or one) with a commissioner's column beside each.
void SigningBlocks::blockD() {
    // Leaves before the kind is changed at the end, so a page without a reservation keeps the kind
    // it came with.
    if (foot() == 0) return empty();
    const bool isJoint = joint();
    labels(isJoint, look("ANSIN11"), true);
    std::string left[6], right[6];
    right[0] = dots(58);
    right[1] = T("Signature_of_") + l.FirstSignerLabel;
    const std::string commissioner[3] = {dots(58), T("Signature_of_Commissioner_of_Oaths"), ""};
    const std::string a7 = look("ANSIN7A");
    if (a7 == "A" && look("ANSIN6") == "B") std::copy(commissioner, commissioner + 3, left);
    if (a7 == "B") {
        std::copy(commissioner, commissioner + 3, left);
        right[1] = T("Mark_of_") + l.FirstSignerLabel;
    }
    if (a7 == "C") {
        std::copy(commissioner, commissioner + 3, left);
        right[1] = T("Signed_at_the_direction_and_in");
        right[2] = T("the_presence_of_the_") + l.FirstSignerLabel;
    }
    // In a single will the last three entries stay empty but are still written as rows, so the
    // block keeps its height.
    if (!l.SecondSignerLabel.empty()) {
        right[3] = dots(58);
        right[4] = T("Signature_of_") + l.SecondSignerLabel;
        const std::string a67 = look("ANSIN67");
        if (a67 == "A" && look("ANSIN64") == "A") std::copy(commissioner, commissioner + 3, left + 3);
        if (a67 == "B") {
            std::copy(commissioner, commissioner + 3, left + 3);
            right[4] = T("Mark_of_") + l.SecondSignerLabel;
        }
        if (a67 == "C") {
            std::copy(commissioner, commissioner + 3, left + 3);
            right[4] = T("Signed_at_the_direction_and_in");
            right[5] = T("the_presence_of_the_") + l.SecondSignerLabel;
        }
    }
    widen();
    empty(3);
    l.SignatureColumnX = L() + W("00000000");
    engine.surfaces().OutputDevice().SetFontBold(false);
    const auto pair = [&](int i) {
        put(l.CurrentPageLine, 1, l.SignatureColumnX, left[i]);
        // Placed by its own width to end at the right limit, unlike the blocks that start their
        // right-hand texts at SignatureRightX. Underscores are measured as blanks.
        put(l.CurrentPageLine, 0, R() - W(Replace(right[i], "_", " ")), right[i]);
        ++l.CurrentPageLine;
    };
    for (int i = 0; i < 3; ++i) pair(i);
    empty(2);
    for (int i = 3; i < 6; ++i) pair(i);
    ++l.CurrentPageLine;
    // Only kinds 10 and 11 come here: 10 stays, 11 becomes 1. The test for block A has already
    // been passed in this run, so the new kind can matter only for a later call, where it would
    // select block A in the same editions.
    l.SigningBlockKind = l.SigningBlockKind == 11 ? 1 : 10;
}

// On the last page (no reservation) the two-column block stands 7 lines higher, moving up
// over empty lines only, never over text.
void SigningBlocks::upOverEmptyLines() {
    if (foot() != 0) return;
    for (int up = 0; up < 7 && l.CurrentPageLine > 1 && !hasWords(l.CurrentPageLine - 1); ++up) --l.CurrentPageLine;
}

// The five rows of blocks E and F: the signers on the right, witnesses (kind 3) on the left,
// a commissioner in place of the second signer.
void SigningBlocks::signerRows(bool commissioner) {
    // Takes both labels from the layout, so the caller sets them first: blockE through labels(),
    // blockF by its own rules.
    std::string left[5],
        right[5] = {dots(50), l.FirstSignerLabel, "", l.SecondSignerLabel.empty() ? "" : dots(50), l.SecondSignerLabel};
    if (kind() == 3) {
        left[0] = left[3] = dots(50);
        left[1] = left[4] = T("Witness");
    }
    if (commissioner) {
        right[3] = dots(50);
        right[4] = T("Commissioner_of_Oaths");
    }
    widen();
    // One empty line, five rows and the line skipped at the end make the seven lines reserved for
    // these editions.
    empty();
    l.SignatureColumnX = W("00000000") + L();
    rightColumnFrom(dots(50));
    for (int i = 0; i < 5; ++i) columns(left[i], right[i]);
    ++l.CurrentPageLine;
}

void SigningBlocks::blockE() {
    upOverEmptyLines();
    labels(joint(), look("ANSIN11", "ANY"), false);
    signerRows(look("ANSIN6") == "B");
}

void SigningBlocks::blockF() {
    upOverEmptyLines();
    const bool iw = product("iw");
    const bool isJoint = look("JOINT") == "B";
    const bool genders = CodeIsOneOf(s.CompanyCode, genderAnswerEditions) && iw;
    // Each signer's gender has its own answer here, so the names are worked out directly and not
    // by labels(), which infers the second from the first.
    const std::string g1 = look(genders ? "GEND" : "ACD4");
    const std::string g2 = look(genders ? "GEND2" : "ACD4A");
    if (isJoint) {
        std::string first = "Testator", second = "Testatrix";
        if (g1 == "B") first = "Testatrix";
        if (g2 == "A") second = "Testator";
        // Numbers are needed only when both answers agree: "A" and "A" give 1st and 2nd Testator,
        // while "B" and "A" give Testatrix and Testator without numbers.
        if (g1 == "A" && g2 == "A") first = "1st Testator", second = "2nd Testator";
        if (g1 == "B" && g2 == "B") first = "1st Testatrix", second = "2nd Testatrix";
        l.FirstSignerLabel = T(first);
        l.SecondSignerLabel = T(second);
    } else {
        l.FirstSignerLabel = T(g1 == "B" ? "Testatrix" : "Testator");
        l.SecondSignerLabel.clear();
    }
    signerRows(iw ? (look("ACD16") == "B" || look("ACD16B") == "B") : look("ANSIN6") == "B");
}

// G: both signers' dotted lines (the second even for a single will) and, with 14 lines, a
// commissioner's row.
void SigningBlocks::blockG() {
    const bool iw = product("iw");
    const bool isJoint = iw ? look("JOINT") == "B" : joint();
    labels(isJoint, look("ANSIN11", "ANY"), false);
    // Copies the labels, so it has to stand after the labels() call above.
    std::string left[6], right[6] = {dots(58), l.FirstSignerLabel, "", dots(58), l.SecondSignerLabel, ""};
    if (kind() == 3) {
        left[0] = left[3] = dots(58);
        left[1] = left[4] = T("Witness");
    }
    const bool commissioner = iw ? look("ACD16B") == "B" : (look("ANSIN6") == "B" || look("ANSIN64") == "B");
    widen();
    empty(2);
    l.SignatureColumnX = W("00000000") + L();
    rightColumnFrom(dots(58));
    for (int i = 0; i < 3; ++i) columns(left[i], right[i]);
    empty(2);
    for (int i = 3; i < 6; ++i) columns(left[i], right[i]);
    // The rows so far take 2 + 3 + 2 + 3 = 10 lines, and this part adds the four that make 14.
    // Without a commissioner the rows are written blank, which keeps the reserved height.
    if (foot() == 14) {
        empty(2);
        columns("", commissioner ? dots(58) : "");
        columns("", commissioner ? T("Commissioner_of_Oaths") : "");
    }
}

// The tests are independent of one another, so a placeholder or footer can follow a signature
// block. Their order is the order on the page.
void SigningBlocks::run() {
    const bool commentary = l.extensions().GetCommentaryMode(l) != 0;
    const std::string& edition = s.CompanyCode;
    // Not drawn in the commentary, in line with the standard rules, which set four lines for it
    // only when the commentary mode is 0.
    if (kind() == 1 && !commentary && !CodeIsOneOf(edition, ownSingleLineEditions)) singleLine();
    if (kind() == 1 && CodeIsOneOf(edition, blockAEditions)) blockA();
    if (kind() == 19 && CodeIsOneOf(edition, blockBEditions) && foot() != 0) blockB();
    if (kind() == 19 && CodeIsOneOf(edition, blockCEditions) && foot() != 0) blockC();
    if (kind() == 1 && CodeIsOneOf(edition, rightHandLineEditions)) rightHandLine();
    if (kind() == 1 && CodeIsOneOf(edition, centredLineEditions)) centredLine();
    if (kind() == 2) testatorAndWitness();
    if (kind() == 3 && !CodeIsOneOf(edition, ownThreeSignatureEditions)) testatorAndTwoWitnesses();
    if (kind() == 28 && CodeIsOneOf(edition, willmakerEditions)) willmaker();
    if (kind() == 28 && CodeIsOneOf(edition, FirstGroupOwnEditions)) captionedWitnesses();
    if (CodeIsOneOf(edition, ewPlaceholderEditions) && product("ew")) centredPlaceholder();
    if (kind() == 12) rulePageAndWitnesses();
    if (kind() == 13) ruleAndInitials();
    if (CodeIsOneOf(edition, signedAttorneyFooterEditions) && product(AttorneyProducts)) attorneyFooter();
    if (product("co") && CodeIsOneOf(edition, companyPlaceholderEditions) && l.FootReserveFixed == 1) boldPlaceholder();
    if ((kind() == 10 || kind() == 11) && CodeIsOneOf(edition, blockDEditions)) blockD();
    // For these editions the reserved line count selects the layout: 7 or 0 leads to E or F, 10 or
    // 14 to G. A change to the counts in jointLines therefore also changes which block is written.
    if (product(WillQuestionnaireProducts) && (foot() == 7 || foot() == 0) && CodeIsOneOf(edition, familyBlockEditions))
        blockE();
    if ((foot() == 7 || foot() == 0) && CodeIsOneOf(edition, familyBlockEditions) && product("sw iw")) blockF();
    if ((foot() == 10 || foot() == 14) && CodeIsOneOf(edition, familyBlockEditions)) blockG();
    // Leaves the device in regular weight for whatever is drawn after the foot.
    engine.surfaces().OutputDevice().SetFontBold(false);
}

}  // namespace

void WriteSigningBlocks(DocumentLayout& layout) {
    SigningBlocks blocks(layout);
    blocks.run();
}

// Breaks the text at the right limit in force when it is called and stores the result in
// CertificateLines, from index 1 on. The caller's string is changed too, as doubled blanks are
// reduced in place.
void WrapCertificateText(DocumentLayout& layout, std::string& text) {
    FurnitureWriter w(layout);
    layout.CertificateLines.assign(5, std::string{});
    text = Replace(text, "  ", " ");
    std::int32_t x = layout.LeftMargin;
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t blank = text.find(' ', at);
        if (blank == std::string::npos) blank = text.size();
        // Underscores become blanks only after the word has been cut out, and before it is
        // measured, so the width is that of the text as stored.
        std::string word = Replace(text.substr(at, blank - at), "_", " ");
        at = blank + 1;
        if (word.empty()) continue;
        const int width = w.W(word + " ");
        // The trailing blank counts: at x 8000 with a limit of 9000, a word of 950 and a blank of
        // 100 go to the next line. A word wider than the whole line stays on the line it starts,
        // since breaking at the margin would only leave an empty line.
        if (x + width > layout.RightLimit && x > layout.LeftMargin) {
            ++line;
            x = layout.LeftMargin;
        }
        // Five entries hold four lines; the fifth line is index 5 and makes the list grow to six.
        // blockC works out the extra reservation from this size.
        if (line >= layout.CertificateLines.size()) layout.CertificateLines.resize(line + 1);
        layout.CertificateLines[line] += EncodePageRun(x, x, 0, 0, 0, "", word, false);
        x += width;
    }
}

}  // namespace torvaline
