// Engine text (Windows-1252) to Qt's and back, at the windows' edge.
#pragma once

#include <QString>
#include <string>

#include "foundation/text/codepage.h"

namespace torvaline {

inline QString ToQtText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline std::string FromQtText(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace torvaline
