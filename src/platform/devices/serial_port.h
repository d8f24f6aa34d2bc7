// A serial port over termios: the label printer's line, opened raw at a fixed speed.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `device` (a tty or pseudo-terminal) raw, 9600 baud, 8 data bits, no parity;
    // false with `error` set when it cannot be opened.
    [[nodiscard]] bool open(const std::string& device, std::string& error);
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    // Writes every byte; false when the line refuses them.
    [[nodiscard]] bool write(std::string_view bytes);
    void close();

private:
    int fd_ = -1;
};

}  // namespace torvaline
