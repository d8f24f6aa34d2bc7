// The PDF form layer: a template opened with qpdf, its pages deleted and duplicated, and the
// overlay objects (text fields and lines) created on its pages by name, in twips of the PDF
// page from its top left corner. Writing the form draws each page's objects on an overlay
// sheet of the page's size (a canvas of the page writers) and lays that sheet over the page.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class PageWriters;

class PdfForm {
public:
    PdfForm();
    ~PdfForm();
    PdfForm(const PdfForm&) = delete;
    PdfForm& operator=(const PdfForm&) = delete;

    // Object kinds.
    static constexpr int LineObject = 1;
    static constexpr int TextObject = 5;

    // Opens the template; false, with the form left as it was, when it cannot be read.
    [[nodiscard]] bool Open(const std::filesystem::path& file, std::string& error);
    [[nodiscard]] bool IsOpen() const { return static_cast<bool>(pdf_); }
    const std::filesystem::path& File() const { return file_; }
    int PageCount() const;
    // The current page (1 the first): where created objects go.
    int CurrentPage() const { return current_; }
    void SetCurrentPage(int page);
    // False for a page outside the form.
    [[nodiscard]] bool DeletePage(int page);
    // The copy goes after the page.
    [[nodiscard]] bool DuplicatePage(int page);
    // The pages of another PDF file added after the last page; false, with the form as it
    // was, when the file cannot be read.
    [[nodiscard]] bool Append(const std::filesystem::path& file, std::string& error);
    // Creates an object on the current page; attributes are set on the last one created with
    // the name.
    void CreateObject(int kind, const std::string& name);
    void SetAttribute(const std::string& name, const std::string& attribute, const std::string& value);

    struct FormObject {
        int kind = TextObject;
        std::string name;
        int pageId = 0;  // the page it was made on, by the layer's own page ids
        std::map<std::string, std::string> attributes;
        std::string attribute(const std::string& key) const;
        double number(const std::string& key) const;
    };
    const std::vector<FormObject>& Objects() const { return objects_; }
    // The objects on page n, in the order made.
    std::vector<const FormObject*> ObjectsOn(int page) const;
    // The page's size in twips; (0, 0) outside the form.
    std::pair<double, double> PageSize(int page) const;

    // Writes the filled form to `file`: the template's pages with their overlay sheets.
    // Without an overlay file (a writer that records only) the pages are written bare.
    [[nodiscard]] bool Write(const std::filesystem::path& file, PageWriters& writers, std::string& error) const;

    // Draws the objects of one page on a canvas whose scale is the page in twips.
    static void DrawObjects(Canvas& canvas, const std::vector<const FormObject*>& objects);

private:
    // The template's document (printing/forms/pdf_documents.h), and those whose pages were
    // appended: their streams are read when the form is written.
    std::shared_ptr<void> pdf_;
    std::vector<std::shared_ptr<void>> appended_;
    std::filesystem::path file_;
    std::vector<int> pageIds_;  // the id of each page, in page order
    int nextPageId_ = 1;
    int current_ = 1;
    std::vector<FormObject> objects_;
};

}  // namespace torvaline
