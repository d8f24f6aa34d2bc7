// Steps that work the desktop program as a user would, for checking it under an X server:
// read from a file once the second start-up stage has run, one a line, each on a turn of
// its own of the event loop, so that a modal window a step opens is there for the next; a
// step waits while a menu click is still at work outside any modal window:
//   menu NAME        clicks the menu item of that design name ("MnuOpen")
//   choose PATH      chooses PATH in the file dialog that is open and accepts it
//   row TEXT         clicks the row of the open window's list that starts with TEXT
//   press CAPTION    presses the open window's button of that caption ("&" left out)
//   report           prints the file caption, the questions the page shows with their
//                    answers, and the lines the document view shows
//   screenshot PATH  saves the screen under the main window as a PNG file
//   quit             ends the program
// A step that cannot be done prints "step failed: " and the step, and the program ends.
#pragma once

#include <QObject>
#include <QStringList>

namespace torvaline {

class Engine;
class MainWindow;

class DesktopSteps final : public QObject {
    Q_OBJECT

public:
    DesktopSteps(MainWindow& window, Engine& engine, const QString& file);
    // Starts the steps; false when the file cannot be read.
    bool start();

private:
    void next();
    bool run(const QString& step);
    void report();

    MainWindow& window_;
    Engine& engine_;
    QString file_;
    QStringList steps_;
    int clicksRunning_ = 0;
};

}  // namespace torvaline
