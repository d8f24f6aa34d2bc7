// Replacing a stored file whole: the new content is written beside the old file, flushed
// to disk and renamed over it, so a crash never leaves half a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torvaline {

// Who may read the file written: a replaced file keeps its permissions and a new one gets
// the usual ones (Kept), or only its owner may read and write it, whatever it had before
// (OwnerOnly: files holding a client's data that others must not read).
enum class FileAccess { Kept, OwnerOnly };

// True when the file now holds exactly `content`; on failure the old file is untouched,
// no temporary file is left, and errorText (when given) says why. A symbolic link is
// written through to the file it names. Temporary files of the same file that a killed
// replacement left behind are removed.
// Whether the replacement waits until the disk holds the new content (Synced), or only
// until the rename is done (Unsynced: a killed process still leaves the old or the new
// file whole, but a power cut may lose the last replacements).
enum class FileFlush { Synced, Unsynced };

[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content,
                                         std::string* errorText = nullptr, FileAccess access = FileAccess::Kept,
                                         FileFlush flush = FileFlush::Synced);

// The kept second file of a file that ReplaceFileKeepingSpare replaces: "." and the file's
// name and ".spare", beside it.
std::filesystem::path SpareFileOf(const std::filesystem::path& file);

// Replaces the file whole as ReplaceFileAtomically does unsynced (a killed process leaves
// the old content or the new one, never half of it), owner-only, for a file replaced again
// and again: the content is written into the file's kept second file, which then takes the
// file's name while the file takes the second one's, so that no file is made or removed
// each time. The second file holds the content replaced afterwards; it is never read as the
// file. Every replacement of a file gives it a modification time later than any it had, so
// that its identity (inode, size, time) names one content. Replacements of one file from
// several processes take turns. On a file system that cannot exchange two names, the second
// file is renamed over the file.
[[nodiscard]] bool ReplaceFileKeepingSpare(const std::filesystem::path& file, std::string_view content,
                                           std::string* errorText = nullptr);
// Removes a file and its kept second file, whichever is there.
void RemoveFileAndSpare(const std::filesystem::path& file);

// The steps of a replacement, in order; Chmod is taken when the file exists or is owner-only.
// A replacement keeping a spare takes Open, Chmod (when its mode is not owner-only), Write,
// Close and Rename (the exchange).
enum class ReplaceStep { Open, Chmod, Write, Fsync, Close, Rename };
// For tests: called before each step of every replacement; a result other than 0 makes the
// step fail with that errno value. An empty function (the default) fails nothing.
using ReplaceStepCheck = int (*)(ReplaceStep step);
void SetReplaceStepCheck(ReplaceStepCheck check);

// The whole content of a file as bytes; false and nothing read when it cannot be read.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, std::string& content);
// ReadWholeFile for a file that ReplaceFileKeepingSpare replaces: content that changed while
// it was read (another process replaced the file twice meanwhile and so wrote into the one
// being read) is read again.
[[nodiscard]] bool ReadReplacedFile(const std::filesystem::path& file, std::string& content);

}  // namespace torvaline
