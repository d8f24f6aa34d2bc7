// The toolbar strips drawn from the SVG pictures, each command's normal, pressed and greyed
// cells.
#include "ui/toolbar_pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace torvaline {

namespace {

// The first cell of each command's three pictures, strip by strip, with its SVG file.
struct StripCell {
    int strip, cell;
    const char* file;
};
constexpr StripCell stripCells[] = {
    {1, 0, "new"},       {1, 3, "open"},          {1, 6, "save"},        {1, 9, "print"},
    {1, 12, "copy"},     {1, 15, "cut"},          {1, 18, "paste"},      {1, 21, "questionnaire"},
    {1, 24, "document"}, {1, 30, "fontsize"},     {1, 33, "language2"},  {1, 36, "language1"},
    {1, 39, "whatis"},   {1, 42, "helpcontents"}, {1, 45, "comoff"},     {1, 48, "commix"},
    {1, 51, "comonly"},  {2, 0, "backoffice"},    {2, 3, "interview"},   {2, 6, "previousresponses"},
    {2, 9, "rcm"},       {2, 12, "editdoc"},      {2, 15, "notes"},      {2, 18, "currentspell"},
    {2, 21, "spell"},    {2, 24, "custom"},       {2, 27, "addnote"},    {2, 30, "person1"},
    {2, 33, "person2"},  {2, 36, "overview"},     {2, 39, "dualscreen"},
};

QImage drawn(const QString& file) {
    QImage image(StripPicturePixels, StripPicturePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0.5, 0.5, StripPicturePixels - 1, StripPicturePixels - 1));
    return image;
}

// The picture on a sunken face: a darker ground with its shadow along the top and left,
// the picture one pixel down and right.
QImage pressed(const QImage& picture) {
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 212, 226));
    QPainter painter(&image);
    painter.setPen(QColor(120, 135, 150));
    painter.drawLine(0, 0, image.width() - 1, 0);
    painter.drawLine(0, 0, 0, image.height() - 1);
    painter.drawImage(1, 1, picture);
    return image;
}

// The picture in light greys, as a command that cannot be chosen now.
QImage greyed(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            const int grey = 150 + qGray(colour.rgb()) * 100 / 255;
            image.setPixel(x, y, qRgba(grey, grey, grey, colour.alpha()));
        }
    return image;
}

}  // namespace

QString StripPictureFile(int strip, int cell) {
    const int first = cell - cell % 3;
    for (const StripCell& row : stripCells)
        if (row.strip == strip && row.cell == first) return QStringLiteral(":/toolbar/%1.svg").arg(row.file);
    return {};
}

QPixmap StripPicture(int strip, int cell) {
    const QString file = StripPictureFile(strip, cell);
    if (file.isEmpty()) {
        QPixmap blank(StripPicturePixels, StripPicturePixels);
        blank.fill(Qt::transparent);
        return blank;
    }
    const QImage picture = drawn(file);
    switch (cell % 3) {
        case 1: return QPixmap::fromImage(pressed(picture));
        case 2: return QPixmap::fromImage(greyed(picture));
        default: return QPixmap::fromImage(picture);
    }
}

}  // namespace torvaline
