// Draws the pictures the web questionnaire's pages name into the sample edition's web root:
//
//   webimages IMG-FOLDER FAVICON-FILE SUFFIX
//
// - every image button in its three states (normal "o", pointer over "h", pressed "c"), as
//   "uvra_" + button + "_" + state + "_" + suffix + ".jpg": the question table's and the
//   pop-ups' buttons, and the navigation column's with the blank picture of an unavailable
//   button;
// - the navigation column's caption background, logo, section picture and section heading
//   background, and the seal a question text shows;
// - the one-pixel spacer "uvratx.gif" and the pie pictures of the share selector
//   ("uvra0p.gif" to "uvra100p.gif" by fives, "uvraop.gif" the empty pie);
// - the site's icon.
//
// The file names are written in lower case: the pages turn every image path to lower case
// before they are sent. JPEG and ICO files go through Qt's image writers; Qt writes no GIF,
// so the few GIF pictures go through the small writer below.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string folder;
std::string suffix;
bool failed = false;

// A button: its name in the file name, the word it shows (or, for a button whose caption
// stands beside it on the page, a sign: "<" back, ">" on, "|<" first, ">|" last, "+" new)
// and its size.
struct Button {
    const char* name;
    const char* label;
    int width;
    int height;
};

// The question table, the pop-ups and the navigation column. The navigation buttons are
// 50 pixels wide, the width of the column's button cell.
constexpr Button buttons[] = {
    {"help", "Help", 50, 22},   {"go", "Go", 50, 22},         {"go1", "Go", 50, 22},        {"go2", "Go", 50, 22},
    {"go3", "Go", 50, 22},      {"go4", "Go", 50, 22},        {"go5", "Go", 50, 22},        {"list", "List", 50, 22},
    {"ok", "OK", 60, 22},       {"cancel", "Cancel", 60, 22}, {"goto", "Goto", 60, 22},     {"pgup2", "<", 50, 22},
    {"pgdn2", ">", 50, 22},     {"pgup", "<", 50, 24},        {"pgdn", ">", 50, 24},        {"home", "|<", 50, 24},
    {"end", ">|", 50, 24},      {"f1", "Find", 50, 24},       {"f2", "Save", 50, 24},       {"f3", "+", 50, 24},
    {"f4", "Lang", 50, 24},     {"f5", "Exit", 50, 24},       {"sitehelp", "Help", 50, 24}, {"mail", "Mail", 50, 24},
    {"return", "Back", 50, 24},
};

const QColor ink(0x1f, 0x3a, 0x5f);
const QColor face(0xd6, 0xe4, 0xf2);
const QColor lit(0xf4, 0xf8, 0xfc);
const QColor pressed(0x9f, 0xbd, 0xdb);
const QColor back(0xe0, 0xe0, 0xe0);

std::string path(const std::string& name) { return folder + "/" + name; }

void save(const QImage& image, const std::string& name, const char* format) {
    if (image.save(QString::fromStdString(path(name)), format, format[0] == 'J' ? 92 : -1)) return;
    std::fprintf(stderr, "webimages: cannot write %s\n", path(name).c_str());
    failed = true;
}

QFont font(int pixels, bool bold) {
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A sign centred on `centre`: a triangle pointing back or on, with a bar at the end it
// leads to for first and last, or a plus.
void drawSign(QPainter& p, const std::string& sign, QPointF centre) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double x = centre.x(), y = centre.y();
    if (sign == "+") {
        p.drawRect(QRectF(x - 6, y - 1.5, 12, 3));
        p.drawRect(QRectF(x - 1.5, y - 6, 3, 12));
        return;
    }
    const bool backward = sign == "<" || sign == "|<";
    const double tip = backward ? x - 5 : x + 5, base = backward ? x + 4 : x - 4;
    const QPointF triangle[] = {{tip, y}, {base, y - 6}, {base, y + 6}};
    p.drawPolygon(triangle, 3);
    if (sign == "|<") p.drawRect(QRectF(tip - 3, y - 6, 2, 12));
    if (sign == ">|") p.drawRect(QRectF(tip + 1, y - 6, 2, 12));
}

// A rounded button on the page's grey: a light face for "o", a lit one with a dark rim for
// "h", a darker face with the word one pixel lower for "c".
QImage buttonPicture(const Button& b, char state) {
    QImage image(b.width, b.height, QImage::Format_RGB32);
    image.fill(back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0.5, 0.5, b.width - 1.0, b.height - 1.0);
    QLinearGradient fill(0, 0, 0, b.height);
    const QColor top = state == 'c' ? pressed : state == 'h' ? lit : QColor(0xf0, 0xf5, 0xfa);
    const QColor bottom = state == 'c' ? QColor(0xbf, 0xd3, 0xe8) : face;
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(QPen(state == 'h' ? ink : QColor(0x7a, 0x94, 0xb0), state == 'h' ? 1.5 : 1.0));
    p.drawRoundedRect(frame, 4, 4);
    p.setPen(ink);
    p.setFont(font(12, true));
    const int drop = state == 'c' ? 1 : 0;
    const std::string label = b.label;
    if (label == "<" || label == ">" || label == "|<" || label == ">|" || label == "+") {
        drawSign(p, label, QPointF(b.width / 2.0, b.height / 2.0 + drop));
        return image;
    }
    p.drawText(QRect(0, drop, b.width, b.height), Qt::AlignCenter, QString::fromLatin1(b.label));
    return image;
}

QImage plain(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The navigation column's caption cells stand on this strip.
QImage captionBackground() {
    QImage image(130, 24, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, 24);
    fill.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    fill.setColorAt(1, QColor(0xdc, 0xe7, 0xf2));
    p.fillRect(image.rect(), fill);
    p.setPen(QColor(0xb8, 0xc9, 0xdb));
    p.drawLine(0, 23, 129, 23);
    return image;
}

QImage logo() {
    QImage image(180, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(6, 8, 32, 32));
    p.setPen(Qt::white);
    p.setFont(font(22, true));
    p.drawText(QRect(6, 8, 32, 32), Qt::AlignCenter, "T");
    p.setPen(ink);
    p.setFont(font(18, true));
    p.drawText(QRect(46, 6, 134, 24), Qt::AlignLeft | Qt::AlignVCenter, "Torvaline");
    p.setFont(font(10, false));
    p.drawText(QRect(46, 28, 134, 14), Qt::AlignLeft | Qt::AlignVCenter, "Sample Practice");
    return image;
}

QImage sectionPicture() {
    QImage image(180, 60, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 180, 60);
    fill.setColorAt(0, QColor(0x3d, 0x5f, 0x8a));
    fill.setColorAt(1, QColor(0x8f, 0xb1, 0xd6));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::white);
    p.setFont(font(14, true));
    p.drawText(image.rect(), Qt::AlignCenter, "Your will");
    return image;
}

// The wax seal that the letter of wishes' question shows beside its text.
QImage seal() {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xa8, 0x1e, 0x2a));
    p.setPen(QPen(QColor(0x6e, 0x10, 0x18), 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QColor(0xf5, 0xd0, 0xd3));
    p.setFont(font(11, true));
    p.drawText(image.rect(), Qt::AlignCenter, "T");
    return image;
}

// A GIF of indexed pixels: palette of at most 256 colours, one index a pixel, `clear` the
// index shown transparent (-1: none). The pixels go out as LZW codes of fixed width: a clear
// code every (2^minimum - 2) codes keeps the table from growing, which every decoder reads.
void writeGif(const std::string& name, int width, int height, const std::vector<QRgb>& palette,
              const std::vector<unsigned char>& pixels, int transparent) {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
    const int minimum = std::max(2, bits);
    const int tableSize = 1 << bits;
    std::string out = "GIF89a";
    auto word = [&](int v) { out += static_cast<char>(v & 255), out += static_cast<char>(v >> 8); };
    word(width);
    word(height);
    out += static_cast<char>(0x80 | (bits - 1));
    out += '\0';
    out += '\0';
    for (int i = 0; i < tableSize; ++i) {
        const QRgb c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
        out += static_cast<char>(qRed(c)), out += static_cast<char>(qGreen(c)), out += static_cast<char>(qBlue(c));
    }
    if (transparent >= 0) {
        out += "\x21\xF9\x04";
        out += '\x01';
        out += '\0', out += '\0';
        out += static_cast<char>(transparent);
        out += '\0';
    }
    out += ',';
    word(0);
    word(0);
    word(width);
    word(height);
    out += '\0';
    out += static_cast<char>(minimum);
    const int clearCode = 1 << minimum;
    const int codeBits = minimum + 1;
    std::string data;
    unsigned accumulator = 0;
    int held = 0;
    auto code = [&](int c) {
        accumulator |= static_cast<unsigned>(c) << held;
        held += codeBits;
        while (held >= 8) {
            data += static_cast<char>(accumulator & 255);
            accumulator >>= 8;
            held -= 8;
        }
    };
    const int run = clearCode - 2;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % static_cast<std::size_t>(run) == 0) code(clearCode);
        code(pixels[i]);
    }
    code(clearCode + 1);
    if (held > 0) data += static_cast<char>(accumulator & 255);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out += static_cast<char>(n);
        out += data.substr(at, n);
    }
    out += '\0';
    out += ';';
    std::ofstream file(path(name), std::ios::binary);
    file << out;
    if (!file) {
        std::fprintf(stderr, "webimages: cannot write %s\n", path(name).c_str());
        failed = true;
    }
}

// The pie of a share: `percent` of the disc filled from twelve o'clock, clockwise. Drawn
// without smoothing so that every pixel is one of the four palette colours.
void writePie(const std::string& name, int percent) {
    constexpr int size = 60;
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(0xd6, 0xe4, 0xf2), qRgb(0x3d, 0x5f, 0x8a),
                                       qRgb(0x1f, 0x3a, 0x5f)};
    std::vector<unsigned char> pixels(size * size, 0);
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > radius + 0.5) continue;
            unsigned char& pixel = pixels[static_cast<std::size_t>(y * size + x)];
            if (distance > radius - 0.8) {
                pixel = 3;
                continue;
            }
            double angle = std::atan2(dx, -dy) * 50 / M_PI;
            if (angle < 0) angle += 100;
            pixel = angle < percent ? 2 : 1;
        }
    }
    writeGif(name, size, size, palette, pixels, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: webimages IMG-FOLDER FAVICON-FILE SUFFIX\n");
        return 2;
    }
    folder = argv[1];
    suffix = argv[3];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    for (const Button& b : buttons)
        for (char state : {'o', 'h', 'c'})
            save(buttonPicture(b, state), std::string("uvra_") + b.name + "_" + state + "_" + suffix + ".jpg", "JPG");
    save(plain(50, 24, back), "uvra_blank_" + suffix + ".jpg", "JPG");
    save(captionBackground(), "uvra_option_background_" + suffix + ".jpg", "JPG");
    save(logo(), "uvra_torvalinelogo_" + suffix + ".jpg", "JPG");
    save(sectionPicture(), "uvra_section_image_in_" + suffix + ".jpg", "JPG");
    save(plain(180, 45, QColor(0x3d, 0x5f, 0x8a)), "uvra_section_background_" + suffix + ".jpg", "JPG");
    save(seal(), "uvra_seal_" + suffix + ".jpg", "JPG");

    writeGif("uvratx.gif", 1, 1, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, {0}, 0);
    for (int percent = 0; percent <= 100; percent += 5) writePie("uvra" + std::to_string(percent) + "p.gif", percent);
    writePie("uvraop.gif", 0);

    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 30, 30));
        p.setPen(Qt::white);
        p.setFont(font(22, true));
        p.drawText(icon.rect(), Qt::AlignCenter, "T");
    }
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "ICO")) {
        std::fprintf(stderr, "webimages: cannot write %s\n", argv[2]);
        failed = true;
    }
    return failed ? 1 : 0;
}
