// What an Engine is made on: its working and configuration folders, and the windowing,
// clock, timer, clipboard and font layers a program hands in (headless forms by default).
// Only the code that makes an engine includes this.
#pragma once

#include <filesystem>

namespace torvaline {

class Clipboard;
class Clock;
class FontMetrics;
class Timers;
class Ui;

struct EngineOptions {
    // The working folder: INI files, marker files and relative stored paths live here.
    std::filesystem::path home;
    // The per-user configuration folder (registry file, the "Windows folder"). Empty: the
    // folder named by TORVALINE_CONFIG, else $XDG_CONFIG_HOME/torvaline, else
    // ~/.config/torvaline.
    std::filesystem::path configFolder;
    // The windowing layer and the clock; null gives the headless form and the system clock.
    Ui* ui = nullptr;
    Clock* clock = nullptr;
    // The window timers; null gives timers fired by hand (ManualTimers).
    Timers* timers = nullptr;
    // The clipboard; null gives the headless form.
    Clipboard* clipboard = nullptr;
    // The font table and metrics; null gives the program's own table.
    FontMetrics* fonts = nullptr;
};

}  // namespace torvaline
