// The document view `Document2` on Qt Widgets: the laid-out document's pages, one white
// sheet under another, each line's runs written where the layout placed them for the view
// (15 twips to the pixel), bold and italic as the runs say. It only shows the page-line
// buffer; what is laid out, and when, is the document layout's.
#pragma once

#include <QScrollArea>
#include <QStringList>
#include <vector>

#include "document/layout/page_line_buffer.h"

namespace torvaline {

class Engine;

class DocumentViewWindow final : public QScrollArea {
    Q_OBJECT

public:
    explicit DocumentViewWindow(Engine& engine, QWidget* parent = nullptr);

    // Reads the laid-out pages again and shows them.
    void refresh();
    // The text of every line shown, page by page (deleted runs left out), for checks.
    QStringList shownLines() const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    friend class DocumentSheets;
    Engine& engine_;
    // Each page's lines, each line's runs.
    std::vector<std::vector<std::vector<PageRun>>> pages_;
    QWidget* sheets_;
};

}  // namespace torvaline
