// The loader page, the profile's frame set and the navigation frames filled from their
// templates, rows removed and justified by the edition's rules.
#include "webservice/host/requests/frame_pages.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "script/commands/store/store_utilities.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/popups/section_menus.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose "ch" pages are titled "Kindrel Service".
constexpr CodeList kindrelServiceEditions = "d8";
constexpr CodeList kindrelServiceProducts = "ch";

// The navigation column's edition rules.
// An edition's product whose column has its pictures turned off, a tiny cell font and, in
// Netscape, no captions.
constexpr CodeList bareColumnEditions = "b1";
constexpr CodeList bareColumnProducts = "d8";
// Editions whose column sits in their client's site: the site's banner for the logo, Save only
// when the profile has it, Save through the page's own F3, and Exit returning to the site.
constexpr CodeList siteColumnEditions = "b1";
// Editions whose Exit saves first, and whose New row goes when the profile has none.
constexpr CodeList savingExitEditions = "a5 a9";
// Editions whose column shows the edition's own will pictures.
constexpr CodeList ownPictureEditions = "a9";
// An edition's page product whose base logo is framed in a table of its own.
constexpr CodeList framedLogoEditions = "d8";
constexpr CodeList framedLogoProducts = "ch";
// Editions whose column shows the page product's base logo, for every page product or for
// the listed ones; the others show none.
constexpr CodeList productLogoEditions = "g8 k8";
struct ProductLogoRow {
    CodeList editions;
    CodeList pageProducts;
};
constexpr ProductLogoRow productLogoPages[] = {{"d8", "tg"}, {"g6", "ib ce nc"}};

bool showsProductLogo(const std::string& edition, const std::string& pageProduct) {
    for (const ProductLogoRow& row : productLogoPages)
        if (CodeIsOneOf(edition, row.editions) && CodeIsOneOf(pageProduct, row.pageProducts)) return true;
    return CodeIsOneOf(edition, productLogoEditions);
}

constexpr const char* CrLf = "\r\n";
constexpr const char* FrameSetOpening =
    "<FRAMESET marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 ";
constexpr const char* FrameSetClosing = " framespacing=0 border=0 frameborder=0 >";
constexpr const char* FrameOpening =
    "<FRAME marginwidth='1' marginheight='1' border=0 frameborder='0' framespacing=0 id=";
constexpr const char* IeTest = "if (navigator.appName == 'Microsoft Internet Explorer'){";
constexpr const char* NsTest = "if (navigator.appName != 'Microsoft Internet Explorer'){";

const ServiceProfile& profile(ServiceHost& host) { return host.engine().service().Settings.Current(); }

std::string frame(const std::string& opening, const std::string& address, const std::string& margins = "'1'") {
    return opening + "\"content\" src=\"" + address + "\" marginwidth=" + margins + " marginheight=" + margins + ">";
}
std::string namedFrame(const std::string& name, const std::string& scrolling, const std::string& address) {
    return frame(FrameOpening + name + " name=" + name + " scrolling=" + scrolling + " target=", address);
}
std::string outstandingFrame(const std::string& name, const std::string& address) {
    return "<FRAME marginwidth='0' marginheight='0' border=0 frameborder='0' framespacing=0 id=" + name +
           " name=" + name + " scrolling=no target=\"content\" src=\"" + address +
           "\" marginwidth='1' marginheight='1'>";
}

// Removes `text` up to and including the next CR LF.
void removeLineOf(std::string& page, const std::string& text) {
    const std::size_t at = page.find(text);
    if (at == std::string::npos) return;
    const std::size_t end = page.find(CrLf, at);
    page.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

void removeText(std::string& page, const std::string& text) {
    const std::size_t at = page.find(text);
    if (at != std::string::npos) page.erase(at, text.size());
}

// Removes from `from` through the next `to` and `extra` characters after it; nothing when
// either is missing.
void removeThrough(std::string& page, const std::string& from, const std::string& to, std::size_t extra) {
    const std::size_t at = page.find(from);
    if (at == std::string::npos) return;
    const std::size_t end = page.find(to, at + from.size());
    if (end == std::string::npos) return;
    page.erase(at, std::min(page.size(), end + to.size() + extra) - at);
}

// The row of the column template from "<TR id=S" + k to the end of its "</TR>".
void removeSectionRow(std::string& page, int k) {
    const std::size_t at = page.find("<TR id=S" + Format(k, "00"));
    if (at == std::string::npos) return;
    const std::size_t end = page.find("</TR>", at);
    if (end != std::string::npos) page.erase(at, end + 5 - at);
}

// Applies `change` to every row beginning "<TR id=R".
template <typename Change>
void eachButtonRow(std::string& page, Change change) {
    for (std::size_t at = page.find("<TR id=R"); at != std::string::npos; at = page.find("<TR id=R", at + 1)) {
        const std::size_t end = page.find("</TR>", at);
        if (end == std::string::npos) return;
        std::string row = page.substr(at, end - at);
        change(row);
        page.replace(at, end - at, row);
    }
}

void swapFirstCells(std::string& row) {
    const std::size_t first = row.find("<TD");
    if (first == std::string::npos) return;
    const std::size_t firstEnd = row.find("</TD>", first);
    if (firstEnd == std::string::npos) return;
    const std::size_t second = row.find("<TD", firstEnd);
    if (second == std::string::npos) return;
    const std::size_t secondEnd = row.find("</TD>", second);
    if (secondEnd == std::string::npos) return;
    const std::string a = row.substr(first, firstEnd + 5 - first);
    const std::string between = row.substr(firstEnd + 5, second - firstEnd - 5);
    const std::string b = row.substr(second, secondEnd + 5 - second);
    row.replace(first, secondEnd + 5 - first, b + between + a);
}

void justifyRow(std::string& row, const std::string& side) {
    const std::size_t at = row.find("align=");
    if (at == std::string::npos) return;
    const std::size_t end = row.find(' ', at);
    row.replace(at + 6, (end == std::string::npos ? row.size() : end) - at - 6, side);
}

}  // namespace

std::string CurrentSessionId(ServiceHost& host) {
    return host.currentSlot > 0 ? host.slots[static_cast<std::size_t>(host.currentSlot)].id : host.transport.sessionId;
}

std::string NthSectionName(const std::string& sections, int k) {
    std::string rest = sections;
    for (int index = 1; !rest.empty(); ++index) {
        const int comma = InStr(rest, ",");
        if (index == k) return comma > 0 ? Left(rest, comma - 1) : rest;
        if (comma == 0) break;
        rest = Mid(rest, comma + 1);
    }
    return {};
}

std::string ReadServiceTemplate(Engine& engine, const std::string& name) {
    std::ifstream file(engine.paths().toHost(engine.session().NewDataPath + name), std::ios::binary);
    if (!file) throw std::runtime_error("the template " + name + " is missing");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ServiceBaseAddress(ServiceHost& host) {
    const ServiceProfile& p = profile(host);
    if (host.transport.fromComponent) return p.Text(ProfileKey::URL);
    return p.Text(ProfileKey::ASPURL) + GetControlMessageQuery() + host.BuildQueueToken();
}

std::string FrameRequestAddress(ServiceHost& host, const std::string& command) {
    return ServiceBaseAddress(host) + UCase(host.engine().session().ProductCode) + command + CurrentSessionId(host) +
           "RS=" + host.PageProductCode;
}

std::string ShortListRequestAddress(ServiceHost& host) {
    Engine& engine = host.engine();
    const std::string timer =
        host.transport.fromComponent ? std::string() : Trim(Str(Int(engine.clock().secondsSinceMidnight())));
    return ServiceBaseAddress(host) + UCase(engine.session().ProductCode) + "SL" + CurrentSessionId(host) + timer +
           "RS=" + PercentEncode(engine.scripts().Settings.PresentationStyle);
}

std::string BuildLoaderPage(ServiceHost& host) {
    const ServiceProfile& p = profile(host);
    const std::string product = UCase(host.engine().session().ProductCode);
    std::string replace;
    if (host.transport.fromComponent)
        replace = "document.location.replace(\"" + p.Text(ProfileKey::URL) + product + "XX" + CurrentSessionId(host) +
                  "\"+','+ EnvWidth +','+ EnvHeight + ',' + EnvType + 'RS=" + host.PageProductCode + "' );";
    else
        replace = "document.location.replace('" + ServiceBaseAddress(host) + product + "XX" + CurrentSessionId(host) +
                  "' + ',' + EnvWidth + ',' + EnvHeight + ',' + EnvType + 'RS=" + host.PageProductCode + "' );";
    std::string page =
        std::string("<HTML><HEAD>") + CrLf +
        "<META NAME=\"TorvalineFrameSet\" Content=\"Torvaline Intelligent Questionnaire Frame Set\"></HEAD>";
    for (const auto& [test, kind] : {std::pair{IeTest, "IE"}, std::pair{NsTest, "NS"}})
        page += std::string("<SCRIPT LANGUAGE=javascript><!--") + CrLf + test +
                "var EnvWidth=640;var EnvHeight=480;var EnvType='" + kind +
                "';if (screen) {EnvWidth=screen.availWidth;EnvHeight=screen.availHeight;}}//-->" + CrLf + "</SCRIPT>";
    for (const char* test : {IeTest, NsTest})
        page +=
            std::string("<SCRIPT LANGUAGE=javascript> <!--") + CrLf + test + replace + "}//-->" + CrLf + "</SCRIPT>";
    return page + "</HTML>";
}

std::string BuildFrameSet(ServiceHost& host) {
    Engine& engine = host.engine();
    ServiceSession& service = engine.service();
    const ServiceProfile& p = profile(host);
    // The browser's values: ",width,height,kind".
    const std::string& target = host.RequestTarget;
    const int second = InStr(target, ",", 2);
    if (target.size() > 1)
        service.ScreenWidthPixels =
            static_cast<std::int16_t>(Val(second > 0 ? Mid(target, 2, second - 2) : Mid(target, 2)));
    if (second > 0) {
        const int third = InStr(target, ",", second + 1);
        if (third > 0) {
            service.ScreenHeightPixels = static_cast<std::int16_t>(Val(Mid(target, second + 1, third - second - 1)));
            service.BrowserKind = Mid(target, third + 1);
        }
    }
    if (service.ScreenHeightPixels == 0) service.ScreenHeightPixels = 480;
    if (service.BrowserKind.empty()) service.BrowserKind = "IE";
    const bool ns = service.BrowserKind == "NS";

    const bool hf = p.Text(ProfileKey::HF) == "True";
    const bool ff = p.Text(ProfileKey::FF) == "True";
    const bool lf = p.Text(ProfileKey::LF) == "True";
    const bool rf = p.Text(ProfileKey::RF) == "True";
    std::string page = std::string("<HTML><HEAD>") + CrLf +
                       "<META NAME=\"TorvalineFrameSet\" Content=\"Torvaline Intelligent Questionnaire Frame Set\"";
    page += CodeIsOneOf(engine.session().CompanyCode, kindrelServiceEditions) &&
                    CodeIsOneOf(host.PageProductCode, kindrelServiceProducts)
                ? "></HEAD><TITLE>Kindrel Service</TITLE>"
                : "></HEAD><TITLE>&nbsp;</TITLE>";
    if (hf || ff) {
        page += std::string(FrameSetOpening) + "id=hostframe rows=" + (hf ? p.Text(ProfileKey::HFHeight) + ",*" : " *");
        if (ff) page += "," + p.Text(ProfileKey::FFHeight);
        page += std::string(" ") + FrameSetClosing;
        if (hf) {
            std::string heading = engine.store().sessionValues().AccessSessionValue("-HUrl", "LOOK");
            if (heading.starts_with(">*")) heading = heading.substr(2);
            page += namedFrame("Heading", "no", heading.empty() ? p.Text(ProfileKey::HFURL) : heading);
        }
    }
    if (lf || rf) {
        page += std::string(FrameSetOpening) + "id=hostframe cols=" + (lf ? p.Text(ProfileKey::LFHeight) + ",*" : " *");
        if (rf) page += "," + p.Text(ProfileKey::RFHeight);
        page += std::string(" ") + FrameSetClosing;
        if (lf) page += namedFrame("Left", "no", p.Text(ProfileKey::LFURL));
    }
    const std::string width = Trim(Str(p.Integer(ProfileKey::NavColWidth)));
    const std::string nav = namedFrame("Nav", host.NavScrolling, FrameRequestAddress(host, "NV"));
    std::string content;
    if (p.Flag(ProfileKey::OSButtons) && !host.transport.fromComponent) {
        content =
            ns ? "<FRAMESET marginwidth='0' marginheight='0' border=0 frameborder='0' framespacing=0 rows=18,*,18" +
                     std::string(FrameSetClosing)
               : FrameSetOpening + std::string("rows=16,*,16") + FrameSetClosing;
        content += outstandingFrame("PrevOS", FrameRequestAddress(host, "NP")) +
                   namedFrame("Main", "yes", "UVRA_Connect.htm") +
                   outstandingFrame("NextOS", FrameRequestAddress(host, "NN")) + "</FRAMESET>";
    } else {
        content = namedFrame("Main", "yes", "UVRA_Connect.htm");
    }
    if (!NavigationColumnUp(p)) {
        page += std::string(FrameSetOpening) + "id=Frame1 rows=*,0" + FrameSetClosing +
                namedFrame("Main", "yes", FrameRequestAddress(host, "NW")) + namedFrame("Comms", "no", "");
    } else if (p.Integer(ProfileKey::NavSide) == 0) {
        page += std::string(FrameSetOpening) + "id=Frame1 cols=*," + width + FrameSetClosing + content + nav;
    } else {
        page += std::string(FrameSetOpening) + "id=Frame1 cols=" + width + ",*" + FrameSetClosing;
        if (p.Text(ProfileKey::MenuType) == "GETOVL3" && !p.Flag(ProfileKey::OSButtons))
            page += std::string(FrameSetOpening) + "rows=83,*,140" + FrameSetClosing +
                    namedFrame("NavH", "no", FrameRequestAddress(host, "NH")) +
                    namedFrame("NavT", "auto", FrameRequestAddress(host, "NT")) + nav + "</FRAMESET>";
        else
            page += nav;
        page += content;
    }
    page += "</FRAMESET>";
    if (rf) page += namedFrame("Right", "no", p.Text(ProfileKey::RFURL));
    if (lf || rf) page += "</FRAMESET>";
    if (ff) page += namedFrame("Footer", "no", p.Text(ProfileKey::FFURL));
    if (hf || ff) page += "</FRAMESET>";
    page +=
        "<noframes><body leftmargin=0 topmargin=0 marginwidth='1' marginheight='1' border=0 frameborder='0' "
        "framespacing=0  LANGUAGE=javascript><p>This page uses frames, but your browser doesn't support them.</p>"
        "</body></noframes></HTML>";
    return page;
}

std::string BuildOutstandingButtonFrame(ServiceHost& host, bool previous) {
    const std::string page = ReadServiceTemplate(host.engine(), previous ? "uvra_POS_1-02.htm" : "uvra_NOS_1-02.htm");
    return Replace(page, "[bgcolor]", profile(host).Text(ProfileKey::QBackColour));
}

std::string BuildNavigationHeader(ServiceHost& host) {
    return "<HTML><BODY border=0 topmargin=0 leftmargin=0 merginwidth=0 marginheight=0><img src = "
           "'img/uvra_torvalinelogo_" +
           profile(host).Text(ProfileKey::Suffix) + ".gif'></BODY></HTML>";
}

std::string BuildNavigationTree(ServiceHost& host) {
    const ServiceProfile& p = profile(host);
    std::string page;
    if (p.Text(ProfileKey::MenuType) != "GETOVL3") {
        page = "Should only be used with GETOVL3";
    } else {
        page = ReadServiceTemplate(host.engine(), "UVRA_NavTree1-1.htm");
        page = Replace(Replace(page, "src='", "src='img/"), "background='", "background='img/");
    }
    return Replace(page, "<body ", "<body background='img\\uvra_background_" + p.Text(ProfileKey::Suffix) + ".gif'");
}

std::string BuildNavigationColumn(ServiceHost& host) {
    Engine& engine = host.engine();
    const ServiceProfile& p = profile(host);
    const std::string& edition = engine.session().CompanyCode;
    const std::string& product = engine.session().ProductCode;
    const std::string& pageProduct = host.PageProductCode;
    std::string page = ReadServiceTemplate(
        engine, p.Text(ProfileKey::MenuType) == "GETOVL3" ? "uvra_NavColumn2-1.htm" : "uvra_NavColumn1-14.htm");
    const std::string sections = p.Text(ProfileKey::NavSections);
    for (int k = 1; k <= 20; ++k) {
        const std::size_t row = page.find("<TR id=S" + Format(k, "00"), 1);
        if (row == std::string::npos) continue;
        const std::size_t image = page.find("<IMG ", row);
        if (image != std::string::npos) page.insert(image + 5, "alt='" + NthSectionName(sections, k) + "' ");
    }
    for (int k = p.Integer(ProfileKey::NavCount) + 1; k <= 20; ++k) removeSectionRow(page, k);
    const bool bareColumn = CodeIsOneOf(edition, bareColumnEditions) && CodeIsOneOf(product, bareColumnProducts);
    const bool siteColumn = CodeIsOneOf(edition, siteColumnEditions);
    if (bareColumn) page = Replace(page, "disabledimages=0", "disabledimages=1");
    if (siteColumn) {
        const std::size_t logo = page.find("<IMG width=[NavWidth] height=[TorvalineLogoHeight]");
        const std::size_t close = logo == std::string::npos ? logo : page.find('>', logo);
        if (close != std::string::npos) page.replace(logo, close + 1 - logo, BuildBrandBanner(engine));
        removeLineOf(page, "document.NForm.torvalinelogo.src=Pic[99];");
    }
    const auto removeButton = [&](const std::string& row, const std::string& pic, const std::string& number,
                                  const std::string& key) {
        removeLineOf(page, row);
        removeLineOf(page, pic);
        removeLineOf(page, "if (NNum == " + number + "){");
        removeLineOf(page, key);
        removeLineOf(page, key);
    };
    if (!p.Flag(ProfileKey::SiteHelpButton))
        removeButton("<TR id=RSiteHelp>", "Pic[109] = '", "9", "if (NavKeyP.substring(9,10) != '0')");
    if (!p.Flag(ProfileKey::ContactUsButton))
        removeButton("<TR id=RContactUs>", "Pic[110] = '", "10", "if (NavKeyP.substring(10,11) != '0')");
    if (siteColumn && !p.Flag(ProfileKey::SaveButton))
        removeButton("<TR id=RSave>", "Pic[106] = '", "6", "if (NavKeyP.substring(6,7) != '0')");
    if (siteColumn)
        page = Replace(page, "if (NNum == 7){resetPointer();parent.Main.SendPackage(\"F3\");}",
                       "if (NNum == 7){resetPointer();parent.Main.F3Click();}");
    if (p.Text(ProfileKey::NavLogoHeight) != "0" && !p.Text(ProfileKey::NavLogoHeight).empty()) {
        page = Replace(page, "[TorvalineLogoHeight]", p.Text(ProfileKey::NavLogoHeight));
    } else {
        removeText(page,
                   "<TR><TD><IMG width=[NavWidth] height=[TorvalineLogoHeight] id=torvalinelogo name=torvalinelogo "
                   "src=img/uvratx.gif></TD></TR>");
        removeText(page, "document.NForm.torvalinelogo.src=Pic[99];");
    }
    if (p.Text(ProfileKey::NavHeadHeight) != "0" && !p.Text(ProfileKey::NavHeadHeight).empty()) {
        page = Replace(page, "[OVLHeadingHeight]", p.Text(ProfileKey::NavHeadHeight));
    } else {
        removeText(page,
                   "<TR><TD><IMG width=[NavWidth] height=[OVLHeadingHeight] id=ovlheading name=ovlheading "
                   "src=img/uvratx.gif></TD></TR>");
        removeText(page, "document.NForm.ovlheading.src=Pic[98];");
    }
    const int width = p.Integer(ProfileKey::NavColWidth);
    page = Replace(page, "[NavWidth]", Str(width));
    page = Replace(page, "[OVLFooterHeight]", p.Text(ProfileKey::NavFootHeight));
    page = Replace(page, "[SectHeight]", p.Text(ProfileKey::NavSectHeight));
    page = Replace(page, "[ButtonHeight]", p.Text(ProfileKey::MenuButtonHeight));
    page = Replace(page, "[ButtonWidth]", p.Text(ProfileKey::MenuButtonWidth));
    page = Replace(page, "[OptionWidth]", Str(width - 50));
    const bool suffixEdition =
        CodeIsOneOf(edition, suffixProductEditions) ||
        (CodeIsOneOf(edition, suffixPageEditions) && CodeIsOneOf(product, WillQuestionnaireProducts) &&
         CodeIsOneOf(pageProduct, suffixPageProducts));
    page = Replace(page, "[XX]", suffixEdition ? p.Text(ProfileKey::Suffix) : pageProduct);
    page = Replace(page, "[LaunchContent]",
                   " parent.Main.location.replace('" + p.Text(ProfileKey::ASPURL) + GetControlMessageQuery() +
                       host.BuildQueueToken() + UCase(product) + "NW" + CurrentSessionId(host) + "RS=" + pageProduct +
                       "');");
    if (CodeIsOneOf(edition, savingExitEditions)) {
        page = Replace(page, "UpdateNav('2", "UpdateNav('3");
        page = Replace(page, ">Exit<", ">Save and Exit<");
        if (!p.Flag(ProfileKey::NewButton))
            for (int twice = 0; twice < 2; ++twice) {
                // Each cut takes the line end and the indentation after it as well.
                removeThrough(page, "<TR id=RNew>", "</TR>", 4);
                removeThrough(page, "Pic[107]", ".gif'", 5);
                removeThrough(page, "if (NavKeyP.substring(7,8) != '0')", "]}", 4);
            }
    }
    if (siteColumn) page = Replace(page, ">Exit<", ">Return to Site<");
    if (CodeIsOneOf(edition, ownPictureEditions))
        page = Replace(Replace(page, "00wq')", "00a9');"), "wq.gif", "a9.gif");
    const std::string baseLogo = "<IMG id=baselogo name=baselogo src=img/baselogo.gif>";
    if (CodeIsOneOf(edition, framedLogoEditions) && CodeIsOneOf(pageProduct, framedLogoProducts)) {
        page = Replace(
            page, baseLogo,
            "<Table width= 125 cellpadding=0 cellspacing=0 border=0><tr><td>" + baseLogo + "</td></tr></table>");
        page = Replace(page, "baselogo", "UVRA_baselogo_" + pageProduct);
    } else if (showsProductLogo(edition, pageProduct)) {
        page = Replace(page, "baselogo", "UVRA_baselogo_" + pageProduct);
    } else {
        page = Replace(page, baseLogo, "");
    }
    page = Replace(page, "[TD {font-size:10pt}]", bareColumn ? "[TD {font-size:1pt}]" : "");
    const bool noTexts = engine.service().BrowserKind == "NS" && bareColumn;
    const std::pair<const char*, ProfileKey> texts[] = {
        {"[Previous]", ProfileKey::TextPrevious},
        {"[Next]", ProfileKey::TextNext},
        {"[Home]", ProfileKey::TextHome},
        {"[End]", ProfileKey::TextEnd},
        {"[Overview]", ProfileKey::TextOverview},
        {"[Site Help]", ProfileKey::TextSiteHelp},
        {"[Contact Us]", ProfileKey::TextContactUs},
        {"[Save]", ProfileKey::TextSave},
        {"[New]", ProfileKey::TextNew},
        {"[Exit]", ProfileKey::TextExit},
    };
    for (const auto& [marker, key] : texts) page = Replace(page, marker, noTexts ? std::string() : p.Text(key));
    if (p.Integer(ProfileKey::MenuButtonSide) == 0) eachButtonRow(page, swapFirstCells);
    const int justify = p.Integer(ProfileKey::MenuButtonJustify);
    if (justify == 1 || justify == 2)
        eachButtonRow(page, [&](std::string& row) { justifyRow(row, justify == 1 ? "left" : "right"); });
    return page;
}

}  // namespace torvaline
