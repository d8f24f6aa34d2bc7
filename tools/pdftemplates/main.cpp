// Writes the sample edition's power-of-attorney form templates and their overlay definition
// files: forms of our own making (not the official ones), each page a title and the framed
// boxes the overlay fills, each box under a caption saying what it holds. One table gives the boxes
// of both files, so the definitions always match their template.
//
// pdftemplates <folder> writes <folder>/zz_LPA_PW.pdf with zz_LPA_PW.xml and the others.
// qpdf without its old pointer type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A4 in twips: 595.3 by 841.9 points.
constexpr double sheetWidth = 11906, sheetHeight = 16838;

struct Box {
    const char* id;
    const char* type;              // "Text MultiLine" or "Text"
    int left, top, right, bottom;  // twips of the page, from its top left corner
    const char* extra;             // ExtraInfo1, "" for none
    const char* caption;           // the words printed above the box
};

struct Page {
    int number;
    const char* heading;
    std::vector<Box> boxes;
};

struct Form {
    const char* file;  // without the edition code
    const char* title;
    std::vector<Page> pages;
};

std::vector<Form> forms() {
    const Page donor{1,
                     "Section 1: The donor",
                     {
                         {"DONOR", "Text", 1400, 2600, 10400, 3200, "", "Full name of the donor"},
                         {"DONORDOB", "Text", 1400, 3800, 5400, 4400, "SplitData[8]", "Date of birth"},
                         {"DONORADDR", "Text MultiLine", 1400, 5000, 10400, 6800, "", "Address"},
                         {"TICKHEALTH", "Text", 1400, 7400, 1900, 7900, "", "Health and welfare"},
                         {"TICKPROPERTY", "Text", 1400, 8400, 1900, 8900, "", "Property and financial affairs"},
                     }};
    const Page attorneys{2,
                         "Section 2: The attorneys",
                         {
                             {"ATTORNEY1", "Text", 1400, 2600, 10400, 3200, "", "First attorney"},
                             {"ATTORNEY2", "Text", 1400, 3800, 10400, 4400, "", "Second attorney (if any)"},
                             {"JOINTLY", "Text", 1400, 5000, 1900, 5500, "", "The attorneys act jointly and severally"},
                             {"STRIKE", "Text", 1400, 6200, 10400, 8600, "", "Restrictions and conditions"},
                         }};
    const Page signing{3,
                       "Section 3: Signing",
                       {
                           {"SIGNNAME", "Text", 1400, 2600, 10400, 3200, "", "Signed by the donor"},
                           {"SIGNDATE", "Text", 1400, 3800, 5400, 4400, "SplitData[8]", "Date of signing"},
                           {"CERTIFIER", "Text", 1400, 5000, 10400, 5600, "", "Certificate provider"},
                       }};
    const Page applicant{1,
                         "Application to register",
                         {
                             {"APPLICANT", "Text", 1400, 2600, 10400, 3200, "", "Applicant"},
                             {"REGDONOR", "Text", 1400, 3800, 10400, 4400, "", "Donor"},
                             {"TICKREG", "Text", 1400, 5000, 1900, 5500, "", "Apply to register the power"},
                         }};
    const Page enduring{1,
                        "Enduring power of attorney",
                        {
                            {"DONOR", "Text", 1400, 2600, 10400, 3200, "", "Full name of the donor"},
                            {"ATTORNEY1", "Text MultiLine", 1400, 3800, 10400, 5600, "", "First attorney"},
                        }};
    const Page notes{1, "About these forms", {}};
    return {
        {"_LPA_PW.pdf", "Lasting power of attorney (sample form)", {donor, attorneys, signing}},
        {"_LPA_PW2.pdf", "Lasting power of attorney (sample form, second version)", {donor, attorneys, signing}},
        {"_LPA_PW3.pdf", "Lasting power of attorney (sample form, third version)", {donor, attorneys, signing}},
        {"_LPA_REG.pdf", "Registering a lasting power of attorney (sample form)", {applicant}},
        {"_LPA_INFO.pdf", "Lasting power of attorney: information sheet (sample)", {notes, Page{2, "Next steps", {}}}},
        {"_EPA_LNG.pdf", "Enduring power of attorney, long form (sample)", {enduring, attorneys}},
        {"_EPA_SHR.pdf", "Enduring power of attorney, short form (sample)", {enduring}},
    };
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Points from the page's bottom left, as PDF places them.
double px(double twips) { return twips / 20; }
double py(double twips) { return (sheetHeight - twips) / 20; }

std::string pageContent(const Form& form, const Page& page) {
    std::ostringstream c;
    c << "BT /F1 14 Tf " << number(px(1400)) << " " << number(py(1000)) << " Td (" << escaped(form.title)
      << ") Tj ET\n";
    c << "BT /F1 12 Tf " << number(px(1400)) << " " << number(py(1600)) << " Td (" << escaped(page.heading)
      << ") Tj ET\n";
    c << "BT /F1 7 Tf " << number(px(1400)) << " " << number(py(16200)) << " Td (Page " << page.number
      << " - a sample form of the Torvaline sample practice, not an official form) Tj ET\n";
    c << "0.5 w\n";
    for (const Box& box : page.boxes) {
        c << number(px(box.left)) << " " << number(py(box.bottom)) << " " << number(px(box.right - box.left)) << " "
          << number((box.bottom - box.top) / 20.0) << " re S\n";
        // A tick box's caption stands beside it, any other box's above it.
        const bool tickBox = box.right - box.left < 1000;
        const double x = tickBox ? px(box.right + 200) : px(box.left);
        const double y = tickBox ? py(box.bottom) + 3 : py(box.top) + 2;
        c << "BT /F1 8 Tf " << number(x) << " " << number(y) << " Td (" << escaped(box.caption) << ") Tj ET\n";
    }
    return c.str();
}

bool writePdf(const Form& form, const std::filesystem::path& file) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper pages(pdf);
    for (const Page& page : form.pages) {
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        resources.replaceKey("/Font", fonts);
        QPDFObjectHandle dict = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + number(sheetWidth / 20) +
                                                        " " + number(sheetHeight / 20) + "] >>");
        dict.replaceKey("/Resources", resources);
        dict.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, pageContent(form, page)));
        pages.addPage(pdf.makeIndirectObject(dict), false);
    }
    const std::string name = file.string();
    QPDFWriter writer(pdf, name.c_str());
    writer.setStaticID(true);
    writer.write();
    return true;
}

bool writeDefinitions(const Form& form, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MUQOverlayDefinitions>\r\n";
    for (const Page& page : form.pages) {
        out << "  <Page Number=\"" << page.number << "\">\r\n";
        for (const Box& box : page.boxes) {
            out << "    <Field ID=\"" << box.id << "\" Type=\"" << box.type << "\" LeftTwips=\"" << box.left
                << "\" RightTwips=\"" << box.right << "\" TopTwips=\"" << box.top << "\" BottomTwips=\"" << box.bottom
                << "\"";
            if (*box.extra) out << " ExtraInfo1=\"" << box.extra << "\"";
            out << "/>\r\n";
        }
        out << "  </Page>\r\n";
    }
    out << "</MUQOverlayDefinitions>\r\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pdftemplates <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    try {
        for (const Form& form : forms()) {
            const std::filesystem::path pdf = folder / (std::string("zz") + form.file);
            std::filesystem::path xml = pdf;
            xml.replace_extension(".xml");
            if (!writePdf(form, pdf) || !writeDefinitions(form, xml)) {
                std::cerr << "pdftemplates: cannot write " << pdf << "\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "pdftemplates: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
