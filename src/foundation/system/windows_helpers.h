// Small services the program once took from Windows, met by our own platform layers: a new
// GUID, one registry value, a description of a started program's window, the system
// folder, closing a started program by its title, and the free-resources figure.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/registry.h"

namespace torvaline {

class Engine;

// The class name DescribeWindow gives the window of a program this program started.
inline constexpr std::string_view kStartedProgramClass = "TorvalineStarted";

// An opened registry key: a root name and the key path under it.
struct RegistryKey {
    std::string root;
    std::string path;
};

// A new random GUID as 32 upper-case hexadecimal digits; empty when the system gives no
// random bytes.
std::string MakeGuidText();

// The value under root ("HKEY_CURRENT_USER" ...) and key path, as text (a number as its
// decimal digits); empty when the root, key or value is unknown or cannot be read.
std::string GetRegistryValue(Engine& engine, const std::string& keyPath, const std::string& valueName,
                             const std::string& rootName);

// Reads one value of an opened key into `value`: 0 on success; -1, with `value` untouched,
// for a value held in a form other than text or a 32-bit number; else an errno value
// (ENOENT for a missing key or value, EINVAL for an unknown root, EIO for an unreadable
// file), with `value` untouched.
int ReadRegistryValue(const Registry& registry, const RegistryKey& key, const std::string& valueName,
                      RegistryValue& value);

// "&H" and the started program's id in hexadecimal, a tab, its program file name, a tab
// and kStartedProgramClass; for an id no started program has, the two names are empty.
std::string DescribeWindow(Engine& engine, int programId);

// The file name of a Windows path: the text after the last backslash, then after the first
// ":" that remains.
std::string FileNameOfPath(std::string_view path);

// The "Windows folder": the program's configuration folder, ending with exactly one
// backslash so that a file name can be appended and the path mapped as any stored path.
std::string GetWindowsFolder(const Engine& engine);

// Asks the programs this program started whose window title or program file name equals
// `title` to end; nothing happens when there is none. Other processes are never touched.
void CloseWindowByTitle(Engine& engine, const std::string& title);

// There is no shortage of the old system resources to report: always 50, for every kind.
int GetFreeResourcesPercent(int kind);

}  // namespace torvaline
