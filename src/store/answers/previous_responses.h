// Previous responses: the answers of a client's related interview files (the will and the
// power of attorney, the two halves of a couple's mirror pair, a partner's common file),
// held in the store's previous-responses tables so that the questionnaire can offer them
// for reuse and scripts and documents can read them.
//
// A related file is read as an interview file: its header word and file details are
// stepped over, its first 1000 cells of names are reconciled with the questionnaire and
// its values 1 to 1000 kept as stored. Loading never changes the open interview: its
// header word and instance step stay as they were.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;
struct PreviousResponseTable;

// The earlier value of a name: from the first table, else the second, else `currentValue`
// unchanged. A name not beginning "_" is cut to its first 8 characters (the caller's text
// with it) and matches that code whatever the instance; a "_" name matches its whole cell.
// An adopted answer whose earlier value differs from `currentValue` is on offer again; a
// non-zero `flag` becomes the cell's adoption state. PreviousResponseFlag is left -1 when
// no table has the name, else the cell's state.
std::string GetPreviousResponse(Engine& engine, std::string& name, const std::string& currentValue, std::int16_t flag);

// In the first table: exchanges the values of the first cells of two codes (nothing unless
// both are there). With `other` "SET" the letter of `name` is flipped between "A" and "B"
// instead, and flipped back for a same-sex couple (the open interview's SSEX "B").
void SwapPreviousResponseValues(Engine& engine, const std::string& name, const std::string& other);

// In the first table: the first cell of code `from` takes the code `to`, and the first cell
// of code `replaced` (as it stood before) takes `from`. With `to` equal to `replaced` the
// two cells exchange their codes. No temporary code is used, so no other cell is caught up.
void ReassignPreviousResponseCodes(Engine& engine, const std::string& from, const std::string& to,
                                   const std::string& replaced);

// Reads the interview file at `path` into `table`, every adoption state 0. False, with
// `errorText` saying why, when the file cannot be read; the table is then unchanged.
[[nodiscard]] bool LoadPreviousResponseFile(Engine& engine, const std::string& path, PreviousResponseTable& table,
                                            std::string& errorText);

// "BEGIN PREVIOUS RESPONSE MODE": both tables emptied, then the client's will and power of
// attorney files named by the session values "-WQID", "-PAID", "-WQPATH" and "-PAPATH"
// loaded, the other product's file first. A file that cannot be read ends the loading
// quietly.
void OpenInterviewFilePaths(Engine& engine);

// "LOAD COMMON": the common-information file of the fifth entry of the last list (its folder
// and file name) into the first table, turned round to the second person when the second
// person's document is selected ("-SELDOCP" beginning "2"). A file that cannot be read is
// reported in a box of its own.
void LoadCommonFile(Engine& engine);

}  // namespace torvaline
