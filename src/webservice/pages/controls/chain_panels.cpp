// The schedule walks -STATUS in entries of 18 characters and writes one filled entry
// template per step shown. The chain panel fills its template in steps, the down-chain side
// first, then the client's property, the up-chain side and the addresses; a step whose
// placeholder the template lacks changes nothing.
#include "webservice/pages/controls/chain_panels.h"

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/template_filling.h"

namespace torvaline {

namespace {

// A step of -STATUS: party 1-2, state letter 3, event code 4-6, date 8-17.
constexpr int StepWidth = 18;
constexpr int PartyAt = 1, StateAt = 3, EventAt = 4, DateAt = 8;
constexpr int DateWidth = 10;

// What a party's row says of its role, and its title while the party has no name.
struct PartyRole {
    const char* party;
    const char* description;
    const char* unnamedTitle;
};
constexpr PartyRole PartyRoles[] = {
    {"SS", "(the Sellers Solicitor)", "When appointed"},
    {"BS", "(the Buyers Solicitor)", "When appointed"},
    {"SE", "(the Seller)", ""},
    {"BU", "(the Buyer)", "When found"},
    {"SA", "(Sellers Agent)", ""},
};

// The address wordings of a side of the chain without a further property.
constexpr const char* NoSale = "No Property to Sell";
constexpr const char* BuyerUnknown = "Buyer (Unknown)";
constexpr const char* NoPurchase = "Not Buying a Property";
constexpr const char* PurchaseUnknown = "Purchasing Property (Unknown)";
// The up-chain side tests this wording, not the one its image tests.
constexpr const char* UpChainPurchaseUnknown = "Purchase Property (Unknown)";
constexpr const char* NoFurtherDetails = "We do not have details of further properties in the chain.";

std::string session(Engine& engine, const std::string& name) { return TemplateValue(engine, name, "ANY"); }
std::string escaped(Engine& engine, const std::string& name) { return EscapeHtml(session(engine, name)); }

std::string withoutLineEnds(const std::string& text) { return Replace(text, "\r\n", ""); }

std::string scheduleRow(Engine& engine, const std::string& entry, int item) {
    const std::string party = Mid(entry, PartyAt, 2);
    std::string title = escaped(engine, "-" + party + "NAME");
    std::string description;
    for (const PartyRole& role : PartyRoles) {
        if (party != role.party) continue;
        description = role.description;
        if (Trim(title).empty() && *role.unnamedTitle != '\0') title = role.unnamedTitle;
    }
    std::string row = ReadChainEntryTemplate(engine);
    row = Replace(row, "[Item]", std::to_string(item));
    row = Replace(row, "[WithImage]", "J7" + EscapeHtml(party));
    row = Replace(row, "[WithTitle]", title);
    row = Replace(row, "[WithDescription]", description);
    row = Replace(row, "[Description]", escaped(engine, "-" + party + Mid(entry, EventAt, 3)));
    row = Replace(row, "[Status]", Mid(entry, StateAt, 1) == "O" ? "J7OS" : "J7DONE");
    return Replace(row, "[DueOrOSDate]", EscapeHtml(Mid(entry, DateAt, DateWidth)));
}

// The image tag that begins `start`, up to its ">", becomes the image `image`.
void replaceImage(std::string& panel, const std::string& start, const std::string& image) {
    const int at = InStr(panel, start);
    if (at == 0) return;
    const int close = InStr(panel, ">", at);
    if (close == 0) return;
    panel = Left(panel, at - 1) + "<img src=img\\" + image + ".gif>" + Mid(panel, close + 1);
}

std::string chainCount(double n) {
    const std::string figure = Trim(Str(n));
    if (n == 1) return "There is <b>" + figure + "</b> more property in the chain.";
    return "There are <b>" + figure + "</b> more properties in the chain.";
}

// One side of the chain: its count text, or with no further property its blank
// continuation image and no link to move along it.
struct ChainSide {
    const char* info;
    const char* continuation;
    const char* link;
};
constexpr ChainSide DownChain = {"[Down Chain Info]", "<img id=LHCONT src=img\\J7LeftHandCont.gif>",
                                 "<a id=MoveDownTag"};
constexpr ChainSide UpChain = {"[Up Chain Info]", "<img id=RHCONT src=img\\J7RightHandCont.gif>", "<a id=MoveUpTag"};

void fillSide(std::string& panel, const ChainSide& side, double count, bool sideEnds) {
    if (count != 0) {
        panel = Replace(panel, side.info, chainCount(count));
        return;
    }
    panel = Replace(panel, side.info, sideEnds ? "" : NoFurtherDetails);
    const std::string continuation = side.continuation;
    panel = Replace(panel, continuation, Left(continuation, InStr(continuation, "src=") + 3) + "img\\UVRATX.gif>");
    (void)CutSpan(panel, side.link, "</a>");
}

}  // namespace

std::string ReadChainTitleTemplate(Engine& engine) {
    std::optional<std::string>& kept = engine.service().PanelTemplates.title;
    if (!kept) kept = ReadTemplateFile(engine, "J7STitle.txt");
    return kept.value_or("");
}

std::string ReadChainPanelTemplate(Engine& engine) {
    std::optional<std::string>& kept = engine.service().PanelTemplates.panel;
    if (!kept) {
        const std::optional<std::string> file = ReadTemplateFile(engine, "J7SChain.htm");
        if (file) kept = TemplateBody(*file, true);
    }
    return kept.value_or("");
}

std::string ReadChainEntryTemplate(Engine& engine) { return ReadTemplateFile(engine, "J7SEntryBase.txt").value_or(""); }

std::string BuildScheduleHtml(Engine& engine) {
    const std::string status = Trim(session(engine, "-STATUS"));
    const bool outstandingOnly = session(engine, "-SHMODE") == "OS";
    std::string panel = ReadChainTitleTemplate(engine);
    int item = 0;
    for (int at = 1; at <= static_cast<int>(status.size()); at += StepWidth) {
        const std::string entry = Mid(status, at, StepWidth);
        if (Mid(entry, StateAt, 1) == "C" && outstandingOnly) continue;
        panel += scheduleRow(engine, entry, ++item);
    }
    return withoutLineEnds(panel + "</table>");
}

std::string BuildChainHtml(Engine& engine) {
    engine.scripts().RunScript("GETCHN", "NO MESSAGE");
    std::string panel = ReadChainPanelTemplate(engine);
    const double down = Val(session(engine, "-CHND"));
    const double up = Val(session(engine, "-CHNU"));
    const std::string a = Trim(session(engine, "-CHADDA"));
    const std::string b = Trim(session(engine, "-CHADDB"));
    const std::string c = Trim(session(engine, "-CHADDC"));

    const std::string imageA = a == NoSale ? "J7KnownPerson" : a == BuyerUnknown ? "J7UnKnownPerson" : "J7KnownHouse";
    fillSide(panel, DownChain, down, a == NoSale || a == BuyerUnknown);
    replaceImage(panel, "<img id=PropertyA ", imageA);
    panel = Replace(panel, "[Address2]", "<font color=#000000>" + EscapeHtml(b) + "</font>");
    const std::string imageC = c == NoPurchase        ? "J7KnownPerson"
                               : c == PurchaseUnknown ? "J7UnKnownHouse"
                                                      : "J7KnownHouse";
    replaceImage(panel, "<img id=PropertyC ", imageC);
    fillSide(panel, UpChain, up, c == NoPurchase || c == UpChainPurchaseUnknown);
    panel = Replace(panel, "[Address1]", a == NoSale ? "Buyer is not selling a property" : EscapeHtml(a));
    panel = Replace(panel, "[Address3]", c == NoPurchase ? "Seller is not buying a property" : EscapeHtml(c));
    return withoutLineEnds(panel);
}

}  // namespace torvaline
