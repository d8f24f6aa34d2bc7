// PlaceDialog: the dialog's size turned to pixels and centred on its owner or the screen,
// inside the work area.
#include "ui/qt_dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "questionnaire/page/answers/answer_dialogs.h"

namespace torvaline {

namespace {

constexpr double TwipsPerPixel = 15;
int px(double twips) { return static_cast<int>(twips / TwipsPerPixel + 0.5); }
double twips(double pixels) { return pixels * TwipsPerPixel; }

}  // namespace

void PlaceDialog(QWidget& dialog, QWidget* owner, double widthTwips, double heightTwips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = owner != nullptr ? owner->frameGeometry() : work;
    const DialogArea area =
        CentreDialog({twips(frame.left()), twips(frame.top()), twips(frame.width()), twips(frame.height())}, widthTwips,
                     heightTwips, twips(work.right()), twips(work.bottom()));
    dialog.setGeometry(px(area.left), px(area.top), px(widthTwips), px(heightTwips));
}

}  // namespace torvaline
