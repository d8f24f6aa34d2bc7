// The web session file: the web questionnaire service keeps one interview in memory and
// parks each other user's whole interview state in a file between that user's requests.
//
// File "temp\BFILE", the product code, the session key and ".tmp" (readable by its owner
// only), one run of characters in this order:
//   "HD4", the 3-character base-256 length L of the file details, the details (plain),
//   the store's names (10,000 characters: 1,000 cells),
//   values 1 to 1000 ("," as character 21), the overview entries 1 to 50, the session
//   table's names of rows 100 to 5899 (edition a3: the packed directory as one field) and
//   its values of the same rows, each field ended by character 255,
//   and last the question table's text, to the end of the file.
// Housekeeping values travel in store slots 1000 down to 973; slot 986, which the format
// leaves free, carries the last question of the session's current web page. Character 255 inside a field
// is written as character 22 and "F", and character 22 as two of them, so the terminator
// stays unique; a file written before that escape reads the same unless its fields hold
// character 22.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Session keys are the service's user references: letters and digits only.
[[nodiscard]] bool IsValidSessionKey(std::string_view key);
// The stored path of the session file of a key.
std::string SessionFileName(const Session& session, const std::string& key);

// Saves the state of the user the service is leaving under the key; the slot's last
// activity time goes with it. False when nothing was written: an empty or refused key, or
// a write that failed (the file as it was stays whole). A file that holds the record of the
// state already is only marked as written; where nothing the record is made of changed since
// this process wrote it, the record is not even built.
[[nodiscard]] bool WriteSessionBinaryFile(Engine& engine, const std::string& key, int slot);
// Replaces the state in memory with the one saved under the key; a restored last-activity
// time goes into the slot's entry. The state of the user served before never survives: a
// key without a file (or with a file too short to hold a state) starts from an empty
// interview and creates no file, and so does a refused key or a file cut short (no part of
// a damaged state is restored). True when a saved state was restored.
bool ReadSessionBinaryFile(Engine& engine, const std::string& key, int slot);

// For a request whose write failed: puts back the state the session's file holds (the one
// its last written request left), so that the state in memory is again what the file keeps.
// False, with the state in memory left as it was, when the file gives no whole state (it is
// missing, unreadable or cut short).
bool RestoreWrittenSession(Engine& engine, const std::string& key, int slot);

// Goes from the session being served (`fromKey` in `fromSlot`; empty: none) to another
// (`toKey` in `toSlot`), with the outcome of WriteSessionBinaryFile for the one and
// ReadSessionBinaryFile for the other. The state left is saved to its file and kept in
// memory as well, with the steps its walks settled (a walk takes only its own session's);
// the state gone to is taken from memory while its file is still the one this process
// wrote, and read from the file when another process may have changed it (or none was
// kept). A state left whose file could not be written is kept in memory all the same and
// comes back from there, whatever its file holds. True when a saved state was restored:
// false leaves an empty interview, never another session's. `fromUnchanged`: the caller
// knows the state left has not changed since it was last written (the end of its request),
// so that its file, the last one written, is left as it is: neither the record built again
// nor the file touched.
bool SwitchWebSession(Engine& engine, const std::string& fromKey, int fromSlot, const std::string& toKey, int toSlot,
                      bool fromUnchanged = false);
// Leaves the session being served as SwitchWebSession does, for a new session in `toSlot`:
// an empty interview stays in memory. False when the state left could not be written (it is
// kept in memory then).
bool LeaveWebSession(Engine& engine, const std::string& fromKey, int fromSlot, int toSlot, bool fromUnchanged = false);
// A number naming the state in memory while it is exactly the record this process last
// wrote to the session's file and the file still holds it (the housekeeping values filled in
// first, as a write fills them); 0 when it is not, or nothing is known of the file. Two
// calls give the same number only for the same record.
std::uint64_t WrittenSessionVersion(Engine& engine, const std::string& key, int slot);
// The number of the record last written to the session's file (0: none known), without
// comparing the state in memory with it: right after WriteSessionBinaryFile.
std::uint64_t LastWrittenSessionVersion(Engine& engine, const std::string& key);
// Drops the state kept in memory for a session that ended.
void ForgetWebSession(Engine& engine, const std::string& key);

}  // namespace torvaline
