/*
 * Builds a data file in three stages, chained by BuildDataFile: the source folder is read into a
 * list of members, the list is sorted, checked and laid out behind a directory, and the result is
 * written to disk. Each stage runs only if the one before it reported no failure, and the first
 * failure is what the caller gets. Names are checked when the list is packed, not when it is read,
 * so the checks cover members from every kind of source.
 */
#include "kbc/kb_builder.h"

#include <algorithm>
#include <fstream>

#include "foundation/system/file_replace.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "kbc/member_sources.h"
#include "kbc/precedent_source.h"
#include "kbc/question_set.h"

namespace torvaline::kbc {

namespace fs = std::filesystem;

namespace {

constexpr int NameSize = 8;

std::string shownName(const std::string& name) { return "\"" + Cp1252ToUtf8(name) + "\""; }

std::optional<KbcFailure> checkName(const KbMember& member) {
    if (member.name.empty()) return KbcFailure{member.file, 0, "a member needs a name"};
    if (member.name.size() > static_cast<std::size_t>(NameSize))
        return KbcFailure{member.file, 0,
                          "the member name " + shownName(member.name) + " has " + std::to_string(member.name.size()) +
                              " characters; at most 8"};
    // A lookup cuts the name it is given at its first "." and pads it with blanks.
    if (member.name.find_first_of(". ") != std::string::npos)
        return KbcFailure{
            member.file, 0,
            "the member name " + shownName(member.name) + " holds a \".\" or a blank, so no lookup could find it"};
    return std::nullopt;
}

std::optional<KbcFailure> writeBeside(const fs::path& output, const std::string& content) {
    // This error is not examined; whether the output can be written is decided by
    // ReplaceFileAtomically below, which supplies the reason for the message.
    std::error_code error;
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), error);
    std::string why;
    if (!ReplaceFileAtomically(output, content, &why))
        return KbcFailure{output.string(), 0, "cannot write the data file: " + why};
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> ReadSourceFolder(const fs::path& folder, std::vector<KbMember>& members) {
    members.clear();
    std::error_code error;
    std::vector<fs::path> files;
    // With an error_code, a failed open or step ends the loop instead of throwing. The check after
    // the loop then refuses the folder, so a partial listing is not packed.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.filename().string().starts_with('.')) continue;
        if (!it->is_regular_file(error))
            return KbcFailure{path.string(), 0, "not a member source: a member is one plain file"};
        files.push_back(path);
    }
    if (error) return KbcFailure{folder.string(), 0, "cannot read the source folder: " + error.message()};
    // Directory iteration has no specified order. Sorting makes the reading order, and with it the
    // first fault reported, the same on each run over the same files.
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        // Only the last extension is cut: "A.B.txt" gives the name "A.B", which checkName refuses
        // later for its dot.
        KbMember member{Utf8ToCp1252(path.stem().string()), {}, path.string()};
        std::string source;
        if (!ReadWholeFile(path, source)) return KbcFailure{member.file, 0, "cannot read the file"};
        // Question sets and precedent sources get the member list itself, so the `member` made
        // above only lends them its name and file and is not added here.
        if (EqualsNoCase(path.extension().string(), QuestionSetExtension)) {
            if (auto failure = PackQuestionSet(source, member.file, member.name, members)) return failure;
            continue;
        }
        if (EqualsNoCase(path.extension().string(), PrecedentSourceExtension)) {
            if (auto failure = PackPrecedentSource(source, member.file, member.name, members)) return failure;
            continue;
        }
        if (auto failure = PackMemberSource(path.extension().string(), source, member.file, member.bytes))
            return failure;
        members.push_back(std::move(member));
    }
    return std::nullopt;
}

std::optional<KbcFailure> MakeDirectoryEntry(std::string_view name, std::int64_t offset, std::int64_t length,
                                             const std::string& file, std::string& entry) {
    const std::optional<std::string> offsetCode = NumberCode(offset, 3);
    if (!offsetCode)
        return KbcFailure{file, 0,
                          "the member would start at byte " + std::to_string(offset) +
                              ", past the 16777215 bytes a data file can address"};
    const std::optional<std::string> lengthCode = NumberCode(length, 3);
    if (!lengthCode)
        return KbcFailure{file, 0,
                          "the member is " + std::to_string(length) + " bytes long; a member holds at most 16777215"};
    entry = std::string(name);
    // resize would also cut a longer name without notice, so PackDataFile runs checkName on every
    // member before it makes entries.
    entry.resize(NameSize, ' ');
    // 8 name characters, 4 blanks, two 3-byte codes and 2 blanks make the 20 bytes of EntrySize.
    entry += "    " + *offsetCode + *lengthCode + "  ";
    return std::nullopt;
}

std::optional<KbcFailure> PackDataFile(std::vector<KbMember> members, std::string& content) {
    // Sorting by upper case puts names equal but for case side by side, so the duplicate check
    // below need only look at the neighbour. This relies on UCase and EqualsNoCase folding case
    // alike.
    std::stable_sort(members.begin(), members.end(),
                     [](const KbMember& a, const KbMember& b) { return UCase(a.name) < UCase(b.name); });
    // Refusing here keeps the entries written below inside the directory. The file named is that
    // of the 51st member in sorted order.
    if (members.size() > static_cast<std::size_t>(DirectoryEntries))
        return KbcFailure{
            members[DirectoryEntries].file, 0,
            "one member too many: a data file holds at most 50, and its folder has " + std::to_string(members.size())};
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (auto failure = checkName(members[i])) return failure;
        if (i > 0 && EqualsNoCase(members[i].name, members[i - 1].name))
            return KbcFailure{members[i].file, 0,
                              "the member name " + shownName(members[i].name) + " is also made by " +
                                  members[i - 1].file + "; names are compared without case"};
    }

    // The directory's 1000 bytes are reserved first, so content.size() is the offset of the next
    // member: the first starts at 1000 and, if it is 300 bytes long, the second at 1300.
    content.assign(DirectorySize, '\0');
    for (std::size_t i = 0; i < members.size(); ++i) {
        const KbMember& member = members[i];
        std::string entry;
        if (auto failure = MakeDirectoryEntry(member.name, static_cast<std::int64_t>(content.size()),
                                              static_cast<std::int64_t>(member.bytes.size()), member.file, entry))
            return failure;
        // Puts 20 bytes in place of 20; an entry of another length would shift the members away
        // from the offsets already recorded.
        content.replace(i * EntrySize, EntrySize, entry);
        content += member.bytes;
    }
    return std::nullopt;
}

std::optional<KbcFailure> BuildDataFile(const fs::path& folder, const fs::path& output) {
    std::vector<KbMember> members;
    std::string content;
    std::optional<KbcFailure> failure = ReadSourceFolder(folder, members);
    if (!failure) failure = PackDataFile(std::move(members), content);
    if (!failure) failure = writeBeside(output, content);
    if (failure) {
        std::error_code ignored;
        // An error from the removal is dropped, so the caller still gets the failure that stopped
        // the build.
        fs::remove(output, ignored);
    }
    return failure;
}

}  // namespace torvaline::kbc
