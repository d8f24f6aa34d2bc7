// The clipboard's texts converted between Windows-1252 and Unicode on their way.
#include "ui/platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "foundation/text/codepage.h"

namespace torvaline {

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(Cp1252ToUtf8(text)));
}

std::string QtClipboard::GetText() { return Utf8ToCp1252(QGuiApplication::clipboard()->text().toStdString()); }

}  // namespace torvaline
