// The desktop layer over Qt: CUPS printers and the default, the QLockFile single-copy lock,
// the work area, the taskbar strip and the pixels per inch of the primary screen.
#include "ui/platform/qt_desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>

namespace torvaline {

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

std::string QtDesktop::executableName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::vector<std::string> QtDesktop::installedPrinters() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

std::string QtDesktop::defaultPrinter() { return DefaultDestination(QPrinterInfo::defaultPrinterName().toStdString()); }

bool QtDesktop::takeSingleCopyLock(const std::string& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(folder + "/" + QString::fromStdString(name) + ".lock");
    // Only a live owner keeps the lock: a dead one's lock is taken over, however old.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    lock_.reset();
    return false;
}

PixelRect QtDesktop::workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0, 1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

std::optional<TaskbarPlace> QtDesktop::taskbar() {
    // A panel shows as the strip of the screen outside the available area.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect all = screen->geometry();
    const QRect area = screen->availableGeometry();
    TaskbarPlace bar;
    if (area.left() > all.left()) {
        bar.edge = TaskbarEdge::Left;
        bar.rect = {all.left(), all.top(), area.left() - all.left(), all.height()};
    } else if (area.top() > all.top()) {
        bar.edge = TaskbarEdge::Top;
        bar.rect = {all.left(), all.top(), all.width(), area.top() - all.top()};
    } else if (area.right() < all.right()) {
        bar.edge = TaskbarEdge::Right;
        bar.rect = {area.right() + 1, all.top(), all.right() - area.right(), all.height()};
    } else if (area.bottom() < all.bottom()) {
        bar.edge = TaskbarEdge::Bottom;
        bar.rect = {all.left(), area.bottom() + 1, all.width(), all.bottom() - area.bottom()};
    } else {
        return std::nullopt;
    }
    return bar;
}

int QtDesktop::pixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

}  // namespace torvaline
