// The interview file: the saved interview, written for AccessStore's reserved name "SAVE"
// and read for "LOAD" (the op carrying the file path); "STENCIL " reads a second file of
// the same layout as a model.
//
// Layout (positions 1-based, no byte between fields 1 to 5):
//   header word   3          "HD5" for a new file; a file loaded as "HD2" to "HD4" keeps its word
//   info length   3          base-256 length L of the info block
//   info block    L          the file-details list; edition e8: "ENC" and the list scrambled
//   names         C x 10     the store's names text byte for byte, C = StoreSize
//   values        variable   the values block (value_blocks.h); the last ten slots carry
//                            the housekeeping values below
//   edits section variable   the document edits ("NEWEDITS" ...)
//   trailer                  the paragraph count and the update flag, each " n " (a blank
//                            before a number that is not negative, one after)
//   edit history  variable   editions a5 and a1 only (edit_history.h)
// A file without a header word begins with the names; "HDR" reads like "HD5".
//
// Housekeeping slots (n = StoreSize), numbers as decimal text with a leading blank when
// not negative: n RouteEnd; n-1 the client reference and n-2 the file's status letters
// (will products); n-3 the paragraph count; n-4 the update flag; n-5 SaveAsRequired (will
// products); n-6 the packed notes; n-7 not written; n-8 PageTop x 2010; n-9 the help topics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/files/edit_history.h"
#include "store/files/signature_picture.h"

namespace torvaline {

class Engine;

// PageTop is kept in the file multiplied by this, and divided by it on loading.
inline constexpr int PageTopScale = 2010;

class InterviewFiles {
public:
    std::string HeaderWord;             // header of the last interview file loaded
    std::int16_t LoadFailedFlag = 0;    // -1 from the start of a LOAD until a file was read through
    bool DocumentClearPending = false;  // the document pages are cleared at the next display
    // The values of the stencil tables ("STENCIL "), slots 1 to 1000 (entry 0 unused); the
    // names are the store's StencilNames.
    std::vector<std::string> StencilValues;
    // The written signature, four pixels per character.
    std::string SignatureText;
    SignaturePicture SignatureImage;  // the text drawn, for the page and the printed questionnaire
    EditHistory History;
};

// How an interview file is written: the save writes edition e8's scrambled forms and the
// edit history of editions a5 and a1; the copy of the pre-save verification is always plain
// and has no history.
enum class InterviewFileForm { AsSaved, PlainCopy };

// The whole content of the interview file of the store as it stands, the housekeeping
// slots filled first (in memory too, as a save fills them); false, with `errorText` set,
// when the content cannot be laid out.
[[nodiscard]] bool BuildInterviewFile(Engine& engine, InterviewFileForm form, std::string& content,
                                      std::string& errorText);

// "SAVE": writes the interview file to `path` (which may be rewritten); true when it was
// saved. A save never leaves half a file: the new content replaces the old file whole, or
// the old file stays as it was and the user is told.
[[nodiscard]] bool SaveInterviewFile(Engine& engine, std::string& path);
// "LOAD": replaces the store with the file's contents, or starts a new interview for a
// path naming "unnamed.wq" or a missing file. LoadFailedFlag is 0 afterwards only when a
// file was read through; a damaged file leaves the open interview as it was.
void LoadInterviewFile(Engine& engine, std::string& path);
// The bytes of an interview file with the first letters of its status set to `status`: in
// its "1st Status=" detail and in its status slot, each keeping the letters after those it
// replaces. Every other byte stays as it was. Nothing when the file is not one this reader
// can follow (too short, damaged, or scrambled).
[[nodiscard]] std::optional<std::string> WithFileStatus(Engine& engine, std::string_view file, std::string_view status);

// The file-details list of an interview file's bytes (read as a load reads it); nothing for
// a file without a header word or one too short for its details.
[[nodiscard]] std::optional<std::string> InterviewFileDetails(std::string_view file);

// Another interview file read through as a load reads it, the store left alone: a file
// without a header word or with an older one holds 1,000 cells, the newest the store's size.
struct InterviewFileParts {
    bool hasDetails = false;
    std::string details;              // the file-details list ("" without a header)
    std::string names;                // the names block, 10 characters a cell
    std::vector<std::string> values;  // one per cell, commas given back
    std::string edits;                // the edits section as read
};
// Nothing for a file too short to hold values, or damaged.
[[nodiscard]] std::optional<InterviewFileParts> ReadInterviewFileParts(Engine& engine, std::string_view file);

// "STENCIL ": the model file's answers replace the current ones from the question
// "ANSIN1K" onward; the answers before it keep the current client's values.
void LoadStencilFile(Engine& engine, const std::string& path);

}  // namespace torvaline
