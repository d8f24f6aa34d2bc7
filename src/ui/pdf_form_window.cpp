// The PDF form window's pages rendered by poppler and shown over the document view.
#include "ui/pdf_form_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <poppler-qt6.h>

#include "engine/engine.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"

namespace torvaline {

namespace {
// The form reaches the screen by way of a file: showForm has the engine's form model write the
// filled PDF, and render loads that file with poppler and turns one page into the image and the
// label's pixmap. The spool path is asked for once and kept, so later showings write to the same
// path. A click on the marker refreshes the model first and then runs showForm again.
constexpr double renderDpi = 96;
}

PdfFormWindow::PdfFormWindow(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setWindowTitle("PDF Form");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    page_ = new QLabel(scroll_);
    scroll_->setWidget(page_);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_);
    marker_ = new QPushButton("Update", this);
    marker_->setVisible(false);
    // The marker is a child of the window but not in the layout, so it floats over the scroll area
    // at a fixed place.
    marker_->move(30, 30);
    connect(marker_, &QPushButton::clicked, this, [this] {
        engine_.printing().pdfForms().RefreshPdfForm();
        marker_->setVisible(false);
        showForm();
    });
}

bool PdfFormWindow::render(const std::filesystem::path& file, int page) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromStdString(file.string()));
    if (!document || document->isLocked()) return false;
    pages_ = document->numPages();
    // Pages count from 1 in the model and from 0 in poppler. A number out of range shows the first
    // page: of 3 pages, 4 becomes 1 and is fetched as 0.
    if (page < 1 || page > pages_) page = 1;
    std::unique_ptr<Poppler::Page> shown = document->page(page - 1);
    if (!shown) return false;
    image_ = shown->renderToImage(renderDpi, renderDpi);
    page_->setPixmap(QPixmap::fromImage(image_));
    return !image_.isNull();
}

bool PdfFormWindow::showForm() {
    PdfForms& forms = engine_.printing().pdfForms();
    if (!forms.form().IsOpen()) return false;
    if (file_.empty()) file_ = engine_.printing().NewSpoolFile(".pdf");
    std::string error;
    if (!forms.WriteFilledForm(file_, error)) return false;
    forms.ShownFile = file_;
    const bool shown = render(file_, forms.ShownPage);
    marker_->setVisible(forms.UpdateRequired);
    marker_->raise();
    return shown;
}

}  // namespace torvaline
