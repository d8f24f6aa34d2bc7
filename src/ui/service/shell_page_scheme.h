// The files the shell's question pages include. Written for the browser-hosted shell, a
// page names its scripts and style sheet "c:\vktzelb\muqdata\NAME"; the web views read
// such an address as one of the URL scheme "c" and serve it from the file NAME of the
// working folder's "muqdata" folder, and from nowhere else.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace torvaline {

// Makes the scheme known to Qt WebEngine; to be called before the QApplication is made.
void RegisterShellPageScheme();

// Serves the scheme to the web views of the default profile from `muqdataFolder` (the
// folder of the last shell window made).
void ServeShellPages(const std::filesystem::path& muqdataFolder);

// The file of `folder` that the path of an address of the scheme names: the name after the
// prefix "\vktzelb\muqdata\" (either separator, any case). Nothing for another prefix, a
// name that holds a folder, "." or "..", or a name with no regular file in the folder.
std::optional<std::filesystem::path> ShellPageFile(std::string_view addressPath, const std::filesystem::path& folder);

}  // namespace torvaline
