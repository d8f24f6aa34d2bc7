// Sessions, user slots and the service control file: the heartbeat and user list the
// instance keeps there, the session manager's hand-overs and marks, the release of idle
// sessions and the adoption of session files that no instance serves.
#include <algorithm>
#include <cassert>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <utility>

#include "app/session_reset.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "platform/ui.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "webservice/host/console/service_control_file.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions that save automatically once a client reference is set.
constexpr CodeList autoSaveEditions = "d8";
// Editions whose sessions are not saved when their slot is disconnected.
constexpr CodeList unsavedReleaseEditions = "e1";

constexpr int idleReleaseSeconds = SessionIdleReleaseSeconds;
constexpr int adoptionAgeSeconds = 30;

int entryStart(int slot) { return slot * ControlEntryLength + 1; }

std::string two(int value) { return Format(value, "00"); }

}  // namespace

int ServiceHost::nowSeconds() const { return static_cast<int>(engine_.clock().secondsSinceMidnight()); }

std::int64_t ServiceHost::nowMillis() const { return engine_.clock().monotonicMillis(); }

int ServiceHost::FindSlot(const std::string& id) const {
    if (id.empty()) return 0;
    for (int slot = 1; slot <= Slots; ++slot)
        if (slots[static_cast<std::size_t>(slot)].id == id) return slot;
    return 0;
}

int ServiceHost::FreeSlot() const {
    for (int slot = 1; slot <= Slots; ++slot)
        if (slots[static_cast<std::size_t>(slot)].id.empty()) return slot;
    return 0;
}

std::string ServiceHost::ledSlot(int slot) const { return slot == 100 ? std::string("100") : two(slot); }

std::string ServiceHost::SessionFilePath(const std::string& id) const { return SessionFileName(engine_.session(), id); }

void ServiceHost::SetUserLight(int slot, int lamp, int state) {
    if (slot < 1 || slot > Slots) return;
    if (lamp == 1) slots[static_cast<std::size_t>(slot)].lampState = state;
    console_.DrawStatusLight((slot - 1) / 20 + 1, (slot - 1) % 20 + 1, lamp, state);
}

// A slot taken from the control file: its monotonic time follows from the seconds since
// midnight, a time ahead of the clock being yesterday's.
void ServiceHost::markSlotLoaded(int slot, const std::string& id, int seconds) {
    assert(slot >= 1 && slot <= Slots);
    UserSlot& user = slots[static_cast<std::size_t>(slot)];
    user.id = id;
    user.lastActivitySeconds = seconds;
    int idle = nowSeconds() - seconds;
    if (idle < 0) idle += 86400;
    user.lastActivityMillis = nowMillis() - static_cast<std::int64_t>(idle) * 1000;
    SetUserLight(slot, 1, 5);
    ClaimSession(id);
}

void ServiceHost::RunServiceScript(const std::string& id) {
    ForgetWrittenSession();
    engine_.scripts().RunScript(id, "NO MESSAGE");
}

void ServiceHost::DisconnectSlot(int slot, const std::string& ledSuffix, const std::string& folder) {
    if (slot < 1 || slot > Slots || slots[static_cast<std::size_t>(slot)].id.empty()) return;
    const std::string id = slots[static_cast<std::size_t>(slot)].id;
    transport.sessionId = id;
    // A session whose state could not be read back has ended already, with nothing to save.
    if (!ActivateServiceUser("")) return;
    Session& session = engine_.session();
    if (InStr(LCase(session.CurrentFileName), "unnamed.") == 0 &&
        !CodeIsOneOf(session.CompanyCode, unsavedReleaseEditions) && engine_.service().AutoSave)
        RunServiceScript("SAVE");
    const std::string file =
        folder.empty() ? SessionFilePath(id) : folder + "BFILE" + session.ProductCode + id + ".tmp";
    DeleteFileQuietly(engine_, file);
    ForgetWebSession(engine_, id);
    DropSessionRecord(id);
    clearEndedSession();
    engine_.service().QuoteTables.drop(id);
    session.CurrentFileName = "Unnamed." + session.ProductCode + "1";
    ResetQuestionnaireSession(engine_);
    slots[static_cast<std::size_t>(slot)] = UserSlot{};
    for (int lamp = 1; lamp <= 4; ++lamp) SetUserLight(slot, lamp, 0);
    if (currentSlot == slot) currentSlot = 0;
    console_.DrawLed(3, "User:" + ledSlot(slot) + ledSuffix);
}

void ServiceHost::ControlSessions(const std::string& command) {
    const DateTime now = engine_.clock().now();
    console_.mainCaption =
        " CS Manager informed All OK @" + two(now.hour) + ":" + two(now.minute) + ":" + two(now.second);
    if (command == "user busy" && currentSlot > 0) {
        markCurrentEntry('B');
        return;
    }
    // Whatever else reads or writes the record finds the last request done.
    FlushDoneEntry();
    if (command == "user done" && currentSlot > 0) {
        markCurrentEntry(' ');
        return;
    }
    bool locked = false;
    for (int attempt = 0; attempt < 10 && !locked; ++attempt) {
        locked = controlFile_->Lock(-1, 1);
        if (!locked) engine_.clock().sleepMillis(50);
    }
    if (!locked) return;
    auto read = controlFile_->ReadRecord();
    if (!read) {
        controlFile_->Unlock();
        return;
    }
    std::string record = *read;
    bool changed = false;
    auto writeEntry = [&](int slot, const std::string& entry) {
        SetMid(record, entryStart(slot), entry, ControlEntryLength);
    };

    if (command == "initialise") {
        for (int slot = 1; slot <= Slots; ++slot) {
            const std::string entry = Mid(record, entryStart(slot), ControlEntryLength);
            if (Left(entry, 14) == std::string(14, '\0')) continue;
            // A session another instance adopted while this one was stopped stays there.
            const std::string id = RTrim(Left(entry, 14));
            if (!launch_.instanceName.empty()) {
                const auto sessionRecord = queue_.Fields(SessionRecordName(id));
                const auto owner = sessionRecord.find(SessionOwnerField);
                if (owner != sessionRecord.end() && owner->second != launch_.instanceName) {
                    writeEntry(slot, std::string(ControlEntryLength, '\0'));
                    continue;
                }
            }
            markSlotLoaded(slot, id, static_cast<int>(Val(Mid(entry, 16, 8))));
            console_.DrawLed(3, "User:" + ledSlot(slot) + ":Loaded");
        }
        changed = true;
    } else if (command == "service") {
        SetMid(record, 1, std::string(14, 'M') + " " + ControlTimeField(engine_.clock().secondsSinceMidnight()), 23);
        if (record[27] != '\0') {
            if (const int slot = FreeSlot(); slot > 0) {
                const std::string handed = Mid(record, 28, 23);
                markSlotLoaded(slot, RTrim(Left(handed, 14)), static_cast<int>(Val(Mid(handed, 16, 8))));
                writeEntry(slot, handed + std::string(27, '\0'));
                SetMid(record, 28, std::string(23, '\0'), 23);
                changed = true;
            }
        }
        for (int slot = 1; slot <= Slots; ++slot) {
            const char status = record[static_cast<std::size_t>(entryStart(slot) + 14 - 1)];
            if (slots[static_cast<std::size_t>(slot)].id.empty()) continue;
            if (status == 'A') {
                ForgetWebSession(engine_, slots[static_cast<std::size_t>(slot)].id);
                slots[static_cast<std::size_t>(slot)] = UserSlot{};
                writeEntry(slot, std::string(ControlEntryLength, '\0'));
                for (int lamp = 1; lamp <= 4; ++lamp) SetUserLight(slot, lamp, 0);
                console_.DrawLed(3, "User:" + ledSlot(slot) + ":Re-allocated");
                if (currentSlot == slot) currentSlot = 0;
                changed = true;
            } else if (status == 'T') {
                DisconnectSlot(slot, ":Disconnected", {});
                writeEntry(slot, std::string(ControlEntryLength, '\0'));
                changed = true;
            }
        }
        for (int slot = 1; slot <= Slots; ++slot) {
            UserSlot& user = slots[static_cast<std::size_t>(slot)];
            if (user.id.empty()) continue;
            const std::int64_t idle = (nowMillis() - user.lastActivityMillis) / 1000;
            int state = user.lampState;
            if (idle >= 21)
                state = 4;
            else if (idle >= 11)
                state = 3;
            else if (idle >= 1)
                state = 2;
            else if (idle < 0)
                state = 5;
            if (state != user.lampState) SetUserLight(slot, 1, state);
        }
    } else if (command == "user busy" || command == "user done") {
        // A mark of the session manager ("A", "T") stays for the next "service" call.
        const char status = currentSlot > 0 ? record[static_cast<std::size_t>(entryStart(currentSlot) + 14 - 1)] : ' ';
        if (currentSlot > 0 && status != 'A' && status != 'T') {
            const UserSlot& user = slots[static_cast<std::size_t>(currentSlot)];
            writeEntry(currentSlot,
                       ControlUserEntry(user.id, command == "user busy" ? 'B' : ' ', user.lastActivitySeconds));
            changed = true;
        }
    } else if (command == "disconnect") {
        const int slot = focusedSlot;
        DisconnectSlot(slot, ":Disconnected", {});
        writeEntry(slot, std::string(ControlEntryLength, '\0'));
        changed = true;
    }
    (void)controlFile_->WriteRecord(record, !changed);  // the next tick writes the record again
    controlFile_->Unlock();
}

// The current slot's entry, busy or done, as "user busy" and "user done" leave the record:
// written under the lock (tried up to ten times, 50 ms apart) unless the session manager
// marked it ("A", "T"), with nothing else of the record read or written. A request's busy
// mark takes the done mark that the request before left to come with it, under the same lock.
void ServiceHost::markCurrentEntry(char status) {
    const int done = std::exchange(doneSlotPending_, 0);
    const std::string entry = slotEntry(currentSlot, status);
    const std::string doneEntry = done > 0 && done != currentSlot ? slotEntry(done, ' ') : std::string();
    ServiceControlFile::EntryWrite writes[] = {{currentSlot, entry}, {done, doneEntry}};
    const std::span<ServiceControlFile::EntryWrite> both(writes, doneEntry.empty() ? 1 : 2);
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (controlFile_->UpdateUserEntries(both) != ServiceControlFile::EntryUpdate::LockBusy) return;
        engine_.clock().sleepMillis(50);
    }
}

std::string ServiceHost::slotEntry(int slot, char status) const {
    const UserSlot& user = slots[static_cast<std::size_t>(slot)];
    return ControlUserEntry(user.id, status, user.lastActivitySeconds);
}

void ServiceHost::markDoneLater(int slot) {
    if (doneSlotPending_ != slot) FlushDoneEntry();
    doneSlotPending_ = slot;
}

void ServiceHost::FlushDoneEntry() {
    const int done = std::exchange(doneSlotPending_, 0);
    if (done == 0) return;
    const std::string entry = slotEntry(done, ' ');
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (controlFile_->UpdateUserEntry(done, entry) != ServiceControlFile::EntryUpdate::LockBusy) return;
        engine_.clock().sleepMillis(50);
    }
}

void ServiceHost::WriteInstanceProfile() {
    FlushDoneEntry();
    if (!controlFile_->Lock()) return;
    auto read = controlFile_->ReadRecord();
    if (!read) {
        controlFile_->Unlock();
        return;
    }
    std::string record = *read;
    for (int slot = 1; slot <= Slots; ++slot) {
        const char status = record[static_cast<std::size_t>(entryStart(slot) + 14 - 1)];
        if (status == 'A' || status == 'T') continue;
        const UserSlot& user = slots[static_cast<std::size_t>(slot)];
        SetMid(record, entryStart(slot), ControlUserEntry(user.id, ' ', user.lastActivitySeconds), ControlEntryLength);
        if (user.id.empty()) continue;
        const std::int64_t idle = (nowMillis() - user.lastActivityMillis) / 1000;
        const int state = idle < 0 ? 5 : idle < 10 ? 2 : idle < 20 ? 3 : 4;
        if (state != user.lampState) SetUserLight(slot, 1, state);
    }
    (void)controlFile_->WriteRecord(record, false);  // the next tick writes the record again
    controlFile_->Unlock();
}

namespace {

std::string destinationFolder(Engine& engine) {
    std::string folder = engine.company().ProductDestinationPaths[0];
    if (folder.empty()) folder = "temp\\";
    if (Right(folder, 1) != "\\") folder += "\\";
    return folder;
}

// Moves a session file to another name: its content is read as a reader of a replaced
// file reads it and written under the new name as a replacement; the old name and its
// second file are removed once the new one holds it. False, with the old file left as it
// was, when it cannot be read or written.
bool takeOverSessionFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::string content;
    if (!ReadReplacedFile(from, content) || !ReplaceFileKeepingSpare(to, content)) return false;
    RemoveFileAndSpare(from);
    return true;
}

}  // namespace

void ServiceHost::ReleaseIdleSessions() {
    const int focused = focusedSlot;
    for (int slot = 1; slot <= Slots; ++slot) {
        UserSlot& user = slots[static_cast<std::size_t>(slot)];
        if (user.id.empty()) continue;
        // Idle time on the monotonic clock: midnight changes nothing.
        const std::int64_t idle = (nowMillis() - user.lastActivityMillis) / 1000;
        if (idle > idleReleaseSeconds) {
            DisconnectSlot(slot, ":Disconnected", destinationFolder(engine_));
        } else if (idle >= 300 && idle < 330) {
            transport.sessionId = user.id;
            if (ActivateServiceUser("") && CodeIsOneOf(engine_.session().CompanyCode, autoSaveEditions) &&
                engine_.service().AutoSave && !engine_.sessions().ClientReference.empty())
                RunServiceScript("SAVE");
        }
    }
    focusedSlot = focused;
}

void ServiceHost::AdoptOrphanSessions(bool force) {
    ReleaseIdleSessions();
    const std::string folder = destinationFolder(engine_);
    const std::filesystem::path host = engine_.paths().toHost(folder);
    const std::string product = engine_.session().ProductCode;
    const std::string own = instanceNumber_ > 0 ? two(instanceNumber_) : std::string();
    std::error_code error;
    std::vector<std::filesystem::directory_entry> files;
    // The second files kept beside session files, named "." and the file's name and ".spare".
    std::vector<std::filesystem::path> spares;
    for (std::filesystem::directory_iterator it(host, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (LCase(Left(name, 6)) == ".bfile" && LCase(Right(name, 10)) == ".tmp.spare") {
            spares.push_back(it->path());
            continue;
        }
        if (LCase(Left(name, 5)) != "bfile" || LCase(Right(name, 4)) != ".tmp") continue;
        files.push_back(*it);
        if (files.size() >= 301) break;
    }
    std::sort(files.begin(), files.end());
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& file : files) {
        const std::string name = file.path().filename().string();
        if (!EqualsNoCase(Left(name, 7), "BFILE" + product)) continue;
        const int dot = InStr(name, ".");
        if (dot == 10 || dot == 12) continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(file.path(), timeError);
        if (timeError) continue;
        const auto age = std::chrono::duration_cast<std::chrono::seconds>(now - written).count();
        if (age > idleReleaseSeconds) {
            RemoveFileAndSpare(file.path());
            continue;
        }
        if (age <= adoptionAgeSeconds && !force) continue;
        // "BFILE", product, [instance number], id, ".tmp".
        std::string rest = Mid(name, 8, dot - 8);
        std::string instance;
        if (rest.size() == 16) {
            instance = Left(rest, 2);
            rest = Mid(rest, 3);
        }
        const std::string id = rest;
        if (FindSlot(id) > 0) continue;
        if (!instance.empty() && instance != own && age < adoptionAgeSeconds) continue;
        const int slot = FreeSlot();
        if (slot == 0) break;
        // The file of another instance number takes this instance's name form, replaced whole
        // as every write of a session file is: a crash leaves the file of the other form whole
        // and this form's old content or the new, and the other form goes only once this one
        // holds the session. A file that cannot be taken over stays for the next adoption.
        if (!instance.empty() &&
            !takeOverSessionFile(file.path(), engine_.paths().toHostForWriting(SessionFilePath(id))))
            continue;
        if (currentSlot > 0 && !slots[static_cast<std::size_t>(currentSlot)].id.empty())
            (void)WriteSessionBinaryFile(engine_, slots[static_cast<std::size_t>(currentSlot)].id, currentSlot);
        markSlotLoaded(slot, id, nowSeconds());
        ReadSessionBinaryFile(engine_, id, slot);
        currentSlot = slot;
    }
    // A second file whose session file is gone is removed once it is as old as an idle session.
    for (const std::filesystem::path& spare : spares) {
        const std::string name = spare.filename().string();
        std::error_code timeError;
        if (std::filesystem::exists(spare.parent_path() / name.substr(1, name.size() - 7), timeError) || timeError)
            continue;
        const auto written = std::filesystem::last_write_time(spare, timeError);
        if (!timeError && std::chrono::duration_cast<std::chrono::seconds>(now - written).count() > idleReleaseSeconds)
            std::filesystem::remove(spare, timeError);
    }
}

}  // namespace torvaline

namespace torvaline {

namespace {

std::int64_t wallMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares two keys in a time that does not depend on where they first differ.
bool sameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

bool ServiceHost::CarriesRestartKey(const std::string& text) {
    if (!restartKey_) {
        const std::string& file = engine_.service().Settings.values.restartKeyFile;
        // A key that could not be made reads empty, and no text carries it.
        (void)MakeOwnerOnlySecret(engine_, file);
        restartKey_ = ReadOwnerOnlySecret(engine_, file);
    }
    const int at = InStr(text, "Key=");
    if (restartKey_->empty() || at == 0) return false;
    const int start = at + 4;
    int end = start;
    while (end <= static_cast<int>(text.size()) &&
           std::isalnum(static_cast<unsigned char>(text[static_cast<std::size_t>(end - 1)])))
        ++end;
    return sameKey(Mid(text, start, end - start), *restartKey_);
}

std::string ServiceHost::OwnQueuePath() const {
    if (launch_.instanceName.empty() || engine_.service().Settings.values.queueServer.empty()) return {};
    return InstanceQueuePath(ServiceQueuePath(), launch_.instanceName);
}

int ServiceHost::freeSlotCount() const {
    int free = 0;
    for (int slot = 1; slot <= Slots; ++slot)
        if (slots[static_cast<std::size_t>(slot)].id.empty()) ++free;
    return free;
}

void ServiceHost::PublishInstance() {
    const int free = freeSlotCount();
    if (queue_.SetField(InstancesRecordName(ServiceQueuePath()), InstanceFieldName(launch_.instanceName),
                        std::to_string(free) + " " + std::to_string(wallMillis())))
        publishedFreeSlots_ = free;
}

void ServiceHost::PublishFreeSlots() {
    if (freeSlotCount() != publishedFreeSlots_) PublishInstance();
}

std::map<std::string, int> ServiceHost::LiveInstances() {
    std::map<std::string, int> live;
    const std::int64_t now = wallMillis();
    for (const auto& [name, value] : queue_.Fields(InstancesRecordName(ServiceQueuePath()))) {
        const auto blank = value.find(' ');
        if (blank == std::string::npos) continue;
        const std::int64_t at = std::atoll(value.c_str() + blank + 1);
        if (now - at <= InstanceSilenceMillis) live[name] = std::atoi(value.c_str());
    }
    return live;
}

void ServiceHost::ClaimSession(const std::string& id) {
    if (id.empty() || launch_.instanceName.empty()) return;
    // The other instances then cannot send the session's requests here; the log says so.
    if (!queue_.SetField(SessionRecordName(id), SessionOwnerField, launch_.instanceName))
        engine_.service().Settings.WriteEventLog("Session " + id + " could not be recorded as held here", false);
}

void ServiceHost::DropSessionRecord(const std::string& id) {
    if (!id.empty()) queue_.DropField(SessionRecordName(id));
}

void ServiceHost::ReleaseUnansweredSessions() {
    const std::int64_t limit =
        static_cast<std::int64_t>(engine_.service().Settings.values.unansweredSessionSeconds) * 1000;
    bool released = false;
    for (int slot = 1; slot <= Slots; ++slot) {
        const UserSlot& user = slots[static_cast<std::size_t>(slot)];
        if (user.id.empty() || user.answered || nowMillis() - user.lastActivityMillis <= limit) continue;
        DisconnectSlot(slot, ":Disconnected", {});
        released = true;
    }
    if (released) WriteInstanceProfile();
}

void ServiceHost::ReleaseSessionsHeldElsewhere() {
    if (launch_.instanceName.empty()) return;
    // The records of every held session in one read: a request waiting meanwhile waits for
    // one exchange with the queue server, not one a session.
    std::vector<int> held;
    std::vector<std::string> names;
    for (int slot = 1; slot <= Slots; ++slot)
        if (const std::string& id = slots[static_cast<std::size_t>(slot)].id; !id.empty()) {
            held.push_back(slot);
            names.push_back(SessionRecordName(id));
        }
    const auto records = queue_.FieldsOfEach(names);
    for (std::size_t n = 0; n < held.size() && n < records.size(); ++n) {
        const int slot = held[n];
        UserSlot& user = slots[static_cast<std::size_t>(slot)];
        const auto& record = records[n];
        const auto owner = record.find(SessionOwnerField);
        if (owner == record.end() || owner->second.empty() || owner->second == launch_.instanceName) continue;
        // Another instance took the session over (this one looked stopped to it): its file
        // and requests are that instance's now, and the slot is free here.
        ForgetWebSession(engine_, user.id);
        user = UserSlot{};
        for (int lamp = 1; lamp <= 4; ++lamp) SetUserLight(slot, lamp, 0);
        console_.DrawLed(3, "User:" + ledSlot(slot) + ":Re-allocated");
        if (currentSlot == slot) currentSlot = 0;
    }
}

void ServiceHost::AdoptStoppedInstances() {
    if (launch_.instanceName.empty()) return;
    const std::string record = InstancesRecordName(ServiceQueuePath());
    const std::int64_t now = wallMillis();
    for (const auto& [name, value] : queue_.Fields(record)) {
        if (name == launch_.instanceName || name == "-") continue;
        const auto blank = value.find(' ');
        if (blank != std::string::npos && now - std::atoll(value.c_str() + blank + 1) <= InstanceSilenceMillis)
            continue;
        const int number = static_cast<int>(Val(Right(name, 2)));
        if (number < 1 || number > 10) continue;
        // Its sessions, from its record in the control file; each goes to one adopter.
        bool left = false;
        if (const auto stopped = controlFile_->ReadRecord(number)) {
            for (int entry = 1; entry <= Slots; ++entry) {
                const std::string id = RTrim(Mid(*stopped, entry * ControlEntryLength + 1, 14));
                if (id.empty() || id[0] == '\0' || FindSlot(id) > 0) continue;
                const auto session = queue_.Fields(SessionRecordName(id));
                const auto owner = session.find(SessionOwnerField);
                if (owner == session.end() || owner->second != name) continue;
                const int slot = FreeSlot();
                if (slot == 0) {
                    left = true;
                    break;
                }
                if (!queue_.SetField(SessionRecordName(id), "adopted from " + name, launch_.instanceName, true))
                    continue;
                markSlotLoaded(slot, id, nowSeconds());
                ClaimSession(id);
                console_.DrawLed(3, "User:" + ledSlot(slot) + ":Adopted");
            }
        }
        // The requests it had not taken are served where their sessions are now.
        const std::string theirs = InstanceQueuePath(ServiceQueuePath(), name);
        while (const auto waiting = queue_.Peek(theirs, 0, 0)) {
            if (queue_.Remove(theirs, *waiting) == QueueRemoval::Removed &&
                !queue_.Send(ServiceQueuePath(), "", waiting->body))
                engine_.service().Settings.WriteEventLog(
                    "Request left by instance " + name + " lost: the service queue did not take it", false);
        }
        if (!left) queue_.DropField(record, name);
    }
    WriteInstanceProfile();
}

}  // namespace torvaline
