// The Qt form of the PDF form window `PDFForm`: the filled power-of-attorney form, its pages
// rendered by poppler, shown over the document view, with the update marker that refreshes
// it.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>

class QLabel;
class QPushButton;
class QScrollArea;

namespace torvaline {

class Engine;

class PdfFormWindow final : public QWidget {
public:
    PdfFormWindow(Engine& engine, QWidget* parent = nullptr);
    // Writes the form as the model holds it and shows its current page.
    bool showForm();
    // The page shown, rendered; null before a form is shown.
    const QImage& pageImage() const { return image_; }
    int pageCount() const { return pages_; }
    QPushButton* updateMarker() const { return marker_; }

private:
    bool render(const std::filesystem::path& file, int page);
    Engine& engine_;
    QScrollArea* scroll_ = nullptr;
    QLabel* page_ = nullptr;
    QPushButton* marker_ = nullptr;
    QImage image_;
    int pages_ = 0;
    std::filesystem::path file_;
};

}  // namespace torvaline
