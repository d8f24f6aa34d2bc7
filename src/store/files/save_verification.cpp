// VerifyBeforeSave: the first failing cell found, the failure logged to an owner-only file
// with the date and time, and the user told.
#include "store/files/save_verification.h"
#include "foundation/kb/activity_list.h"
#include "session/files/questionnaire_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Cells past this slot are not looked at, so in a larger store an empty value there does not stop
// a save.
constexpr int checkedCells = 1000;
constexpr int exclamationOk = 48;
constexpr std::string_view testMarker = "verify data test";
constexpr std::string_view missingDataText =
    "This file has failed a verification check as this interview appears to be missing some mandatory data in ";

// The 8-character code of the first cell that fails the check, or nothing.
std::optional<std::string> firstFailingCode(Engine& engine) {
    // Slots count from 1 and are walked upwards, so the code given is that of the lowest failing
    // slot and later failures go unmentioned.
    const StoreCells& cells = engine.store().cells();
    const bool powerOfAttorney = IsPowerOfAttorneyActivity(engine);
    const int last = std::min(checkedCells, cells.StoreSize());
    for (int slot = 1; slot <= last; ++slot) {
        // A cell name is a code of 8 characters followed by its instance number; the instance is
        // cut off, so the message names the code without telling which repeat failed.
        const std::string code = cells.Cell(slot).substr(0, 8);
        if (powerOfAttorney && (code.starts_with("ADD") || code.starts_with("WADD"))) continue;
        // A freed cell holds NUL characters, which are compared separately from a name of blanks.
        // Either kind has no owner, so its empty value is no failure.
        if (code == std::string(8, '\0') || Trim(code).empty() || code.starts_with("TMPST")) continue;
        const std::string& value = cells.Value(slot);
        // The marker counts anywhere inside the value and in this exact lower-case spelling.
        if (value.empty() || value.find(testMarker) != std::string::npos) return code;
    }
    return std::nullopt;
}

// The log folder from the product settings, ending in a backslash; "" is the working folder.
std::string logFolder(Engine& engine) {
    const Session& session = engine.session();
    // The prefix goes straight before the words, and the company code before "prod.ini": code "e8"
    // reads "e8prod.ini".
    const std::string key = engine.company().TestKeyPrefix + "Log Path";
    std::string folder = engine.messages().ReadIniValue("Default Paths", key, session.CompanyCode + "prod.ini");
    // This return also guards the next line, since back() must not be called on an empty string.
    if (folder.empty()) return folder;
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

std::string twoDigits(int value) { return Format(value, "00"); }

// The system date and time in their default text forms, with nothing between them.
std::string dateAndTime(const DateTime& now) {
    // For example, 5 March 2024 at 09:07:02 gives "05/03/202409:07:02".
    return twoDigits(now.day) + "/" + twoDigits(now.month) + "/" + Format(now.year, "0000") + twoDigits(now.hour) +
           ":" + twoDigits(now.minute) + ":" + twoDigits(now.second);
}

// Appends the lines (written for people, as UTF-8) to a log that only its owner may read.
bool appendToOwnerOnlyLog(const std::filesystem::path& file, const std::string& lines) {
    // O_APPEND puts each write at the end of the log, so earlier failures stay in it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    const std::string text = Cp1252ToUtf8(lines);
    std::string_view rest = text;
    bool ok = true;
    while (ok && !rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        // A signal that came before anything was written is no failure; the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        ok = written >= 0;
        // write may take fewer bytes than asked: after 300 of 500, the loop goes round again with
        // the remaining 200.
        if (ok) rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // close stands first so that the descriptor is released even after a failed write; an error
    // from either gives false.
    return ::close(fd) == 0 && ok;
}

// Works in order: folder, log entry, then the copy. The first step that fails ends it with false,
// so a log entry may exist without its copy.
bool recordFailure(Engine& engine, const std::string& code) {
    const Session& session = engine.session();
    const std::string folder = logFolder(engine);
    // An empty folder means the working folder, for which there is nothing to make.
    if (!folder.empty() && !MakeFolder(engine, folder)) return false;
    const std::string lines = std::string(missingDataText) + code + "\r\n" + "File:" + session.CurrentFileName +
                              "\r\n" + "Date:" + dateAndTime(engine.clock().now()) + "\r\n" + "User:" + session.UserId +
                              "\r\n";
    if (!appendToOwnerOnlyLog(engine.paths().toHost(folder + ErrorLogFileName), lines)) return false;
    std::string content;
    std::string error;
    // The error text is not passed on; the caller learns just that the recording failed.
    if (!BuildInterviewFile(engine, InterviewFileForm::PlainCopy, content, error)) return false;
    return ReplaceFileAtomically(engine.paths().toHost(folder + ErrorCopyPrefix + session.CurrentFileName), content,
                                 nullptr, FileAccess::OwnerOnly);
}

void tellUser(Engine& engine, const std::string& code, std::string_view lastLine) {
    ShowBoxDirectly(engine, "Warning",
                    std::string(missingDataText) + code + "\r\n\r\nPlease:\r\n" +
                        "Review the interview and ensure all fields have proper inputs/options as required.\r\n" +
                        "Report this matter to your System Administrator\r\n\r\n" + std::string(lastLine),
                    exclamationOk);
}

}  // namespace

// Both outcomes of the recording refuse the save; they differ only in the last line the user
// reads. The pending action is cleared first, so a "SAVE failed" left by an earlier attempt does
// not outlive a check that passes.
bool VerifyBeforeSave(Engine& engine, const std::string& /*path*/) {
    Session& session = engine.session();
    session.PendingAction.clear();
    const auto code = firstFailingCode(engine);
    if (!code) return true;
    if (recordFailure(engine, *code))
        tellUser(engine, *code, "The original file has NOT been saved, but a copy of the file has been made.");
    else
        tellUser(engine, *code, "An error occured trying to log this error");
    session.PendingAction = "SAVE failed";
    return false;
}

}  // namespace torvaline
