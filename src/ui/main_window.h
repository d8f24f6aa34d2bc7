// The main window `form1`: a multiple-document window over its headless model (app/form1.h),
// shown at the size and place start-up chose, and the splash window `WQSPLASH` that covers
// the start.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace torvaline {

class Form1;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Form1& model);
    // Takes caption, geometry (twips) and back colour from the model and shows the window.
    void showFromModel();
    QMdiArea* area() const { return area_; }

private:
    Form1& model_;
    QMdiArea* area_;
};

// The splash: a borderless dark-blue window with the edition's picture when it has one.
class SplashScreenWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreenWindow(const Form1& model);
};

}  // namespace torvaline
