#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "webservice/host/console/service_control_file.h"
#include "webservice/host/host_fixture.h"

namespace torvaline {
namespace {

const std::string Nul(1, '\0');

class SessionControlTest : public testing::HostTest {
protected:
    std::filesystem::path controlPath() { return home() / "temp" / "profile.csm"; }
    std::string bytes() {
        std::ifstream file(controlPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Characters of block `block`'s record (counted from 1).
    std::string record(int block, int start, int length) {
        return bytes().substr(static_cast<std::size_t>(block * 5050 + 2 + start), static_cast<std::size_t>(length));
    }
    void poke(int block, int start, const std::string& text) {
        std::fstream file(controlPath(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(block * 5050 + 2 + start);
        file << text;
    }
};

TEST_F(SessionControlTest, TheRecordHoldsHeartbeatAndBusyUsers) {
    start();
    host().ControlSessions("service");
    const std::string all = bytes();
    ASSERT_GE(all.size(), 5052U) << "the first lock made the block";
    EXPECT_EQ(all.substr(1, 2), "--") << "the lock field of an unnamed instance is at byte 2";
    EXPECT_EQ(record(0, 1, 23), "MMMMMMMMMMMMMM 00036000");
    const std::string id = newSession();
    clock().advanceMillis(5000);
    post(id, "CL", "", "10:00:05");
    dispatch();
    // Done once the engine waits for the next request (the queue is empty).
    dispatch();
    EXPECT_EQ(record(0, 51, 50), id + " 00036005" + std::string(27, ' '));
    host().ControlSessions("user busy");
    EXPECT_EQ(record(0, 51, 15), id + "B");
}

// A request's done mark goes with the next request's busy mark, under one taking of the lock:
// meanwhile the entry still reads busy; the engine about to wait, or any other use of the
// record, writes it first. A mark of the session manager stays, and an ended session's entry
// is freed.
TEST_F(SessionControlTest, ARequestsDoneMarkGoesWithTheNextRequestsBusyMark) {
    start();
    host().ControlSessions("service");
    const std::string a = newSession("NONCE000000001");
    const std::string b = newSession("NONCE000000002");
    dispatch();
    ASSERT_EQ(host().slots[1].id, a);
    ASSERT_EQ(host().slots[2].id, b);
    const auto status = [&](int slot) { return record(0, slot * 50 + 15, 1); };
    const auto serve = [&](const std::string& id, const std::string& command) {
        post(id, command);
        dispatch();
        reply(id);
    };

    serve(a, "CL");
    EXPECT_EQ(status(1), "B") << "served, its done mark waits";
    serve(b, "CL");
    EXPECT_EQ(status(1), " ") << "written with the next request's busy mark";
    EXPECT_EQ(status(2), "B");
    dispatch();
    EXPECT_EQ(status(2), " ") << "the engine about to wait writes it";

    const std::pair<const char*, std::function<void()>> firsts[] = {
        {"a service call", [&] { host().ControlSessions("service"); }},
        {"the instance's profile", [&] { host().WriteInstanceProfile(); }},
    };
    for (const auto& [first, run] : firsts) {
        SCOPED_TRACE(first);
        serve(b, "CL");
        ASSERT_EQ(status(2), "B");
        run();
        EXPECT_EQ(status(2), " ");
    }

    serve(a, "CL");
    poke(0, 1 * 50 + 15, "T");
    serve(b, "CL");
    EXPECT_EQ(status(1), "T") << "the manager's mark stays for the next service call";
    EXPECT_EQ(status(2), "B");
    poke(0, 1 * 50 + 15, " ");

    serve(b, "QN");
    dispatch();
    EXPECT_EQ(record(0, 2 * 50 + 1, 50), std::string(50, '\0')) << "an ended session's entry is freed";
}

TEST_F(SessionControlTest, TheManagerHandsOverMovesAwayAndEndsSessions) {
    start();
    host().ControlSessions("service");
    const std::string handed = "5KLMNOPQRSTUVW";
    poke(0, 28, handed + " 00035990");
    host().ControlSessions("service");
    ASSERT_EQ(host().slots[1].id, handed);
    EXPECT_EQ(record(0, 28, 23), std::string(23, '\0'));
    EXPECT_EQ(record(0, 51, 50), handed + " 00035990" + std::string(27, '\0'));

    const std::string second = newSession();
    ASSERT_EQ(host().slots[2].id, second);
    host().ControlSessions("user done");
    const auto file = engine().paths().toHost(SessionFileName(engine().session(), handed));
    std::ofstream(file) << "kept";
    poke(0, 51 + 14, "A");
    poke(0, 101 + 14, "T");
    host().ControlSessions("service");
    EXPECT_TRUE(host().slots[1].id.empty()) << "A frees the slot";
    EXPECT_TRUE(std::filesystem::exists(file)) << "without deleting its file";
    EXPECT_TRUE(host().slots[2].id.empty()) << "T ends the session";
    EXPECT_EQ(host().console().led[2], "USER:02:DISCONNECTED    ");
}

TEST_F(SessionControlTest, AHandOverWaitsForAFreeSlot) {
    start();
    host().ControlSessions("service");
    for (int slot = 1; slot <= ServiceHost::Slots; ++slot)
        host().slots[static_cast<std::size_t>(slot)].id = "1" + std::string(10, 'E') + std::to_string(100 + slot);
    poke(0, 28, "5KLMNOPQRSTUVW 00035990");
    host().ControlSessions("service");
    EXPECT_EQ(record(0, 28, 14), "5KLMNOPQRSTUVW");
}

TEST_F(SessionControlTest, IdleSessionsAreReleasedAfterHalfAnHour) {
    start();
    const std::string id = newSession();
    clock().advanceMillis(1800 * 1000);
    host().ReleaseIdleSessions();
    EXPECT_EQ(host().slots[1].id, id);
    engine().scripts().Settings.SaveAsRequired = 1;
    engine().service().WebSessionFlag = 1;
    engine().scripts().ScriptName = "PSTART";
    engine().scripts().ScriptResumePosition = 40;
    clock().advanceMillis(1000);
    host().ReleaseIdleSessions();
    EXPECT_TRUE(host().slots[1].id.empty());
    EXPECT_EQ(engine().scripts().Settings.SaveAsRequired, 0) << "the released session leaves nothing behind";
    EXPECT_EQ(engine().service().WebSessionFlag, 0);
    EXPECT_EQ(engine().scripts().ScriptName, "");
    EXPECT_EQ(engine().scripts().ScriptResumePosition, 0);
}

TEST_F(SessionControlTest, OrphanSessionFilesAreAdoptedOrDeletedByAge) {
    engine().company().ProductDestinationPaths[0] = "temp\\";
    start({"zz", "wq", "asp", "TORV03"});
    const auto now = std::filesystem::file_time_type::clock::now();
    auto orphan = [&](const std::string& name, int age) {
        const auto path = home() / "temp" / name;
        std::ofstream(path) << "HD4";
        std::filesystem::last_write_time(path, now - std::chrono::seconds(age));
        return path;
    };
    const auto adopted = orphan("BFILEwq021AAAAAAAAAAAAA.tmp", 31);
    const auto young = orphan("BFILEwq022BBBBBBBBBBBBB.tmp", 29);
    const auto old = orphan("BFILEwq3CCCCCCCCCCCCC.tmp", 1801);
    // The second files that replacing the files keeps beside them go with them, and one
    // left without its file goes once it is as old as an idle session.
    const auto adoptedSpare = orphan(".BFILEwq021AAAAAAAAAAAAA.tmp.spare", 40);
    const auto youngSpare = orphan(".BFILEwq022BBBBBBBBBBBBB.tmp.spare", 1801);
    const auto oldSpare = orphan(".BFILEwq3CCCCCCCCCCCCC.tmp.spare", 1900);
    const auto loneSpare = orphan(".BFILEwq4DDDDDDDDDDDDD.tmp.spare", 1801);
    const auto recentLoneSpare = orphan(".BFILEwq5EEEEEEEEEEEEE.tmp.spare", 1700);
    host().AdoptOrphanSessions(false);
    EXPECT_EQ(host().slots[1].id, "1AAAAAAAAAAAAA");
    EXPECT_FALSE(std::filesystem::exists(adopted)) << "renamed to this instance's form";
    EXPECT_TRUE(std::filesystem::exists(home() / "temp" / "BFILEwq1AAAAAAAAAAAAA.tmp"));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_EQ(host().FindSlot("2BBBBBBBBBBBBB"), 0);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(adoptedSpare));
    EXPECT_TRUE(std::filesystem::exists(youngSpare)) << "its file lives";
    EXPECT_FALSE(std::filesystem::exists(oldSpare));
    EXPECT_FALSE(std::filesystem::exists(loneSpare));
    EXPECT_TRUE(std::filesystem::exists(recentLoneSpare));
    EXPECT_EQ(host().FindSlot("4DDDDDDDDDDDDD"), 0) << "a second file is never adopted";
    EXPECT_EQ(host().FindSlot("5EEEEEEEEEEEEE"), 0);
}

// A session file of another instance number taken over by this one: the adoption writes it
// under this instance's name form. A fault at any step of that write, or the process killed
// at any step, leaves the file it came from whole and this form's old content or the new,
// never half of either; the next adoption takes the session over with its record exact.
class SessionAdoptionTest : public SessionControlTest {
protected:
    void SetUp() override {
        SessionControlTest::SetUp();
        engine().company().ProductDestinationPaths[0] = "temp\\";
        start({"zz", "wq", "asp", "TORV03"});
        // A real record of a session: its state written as the engine writes it.
        ASSERT_TRUE(WriteSessionBinaryFile(engine(), id, 1));
        ASSERT_TRUE(ReadWholeFile(own(), record));
        ASSERT_GT(record.size(), 100U);
        std::filesystem::rename(own(), orphan());
        RemoveFileAndSpare(own());
        age(orphan(), 31);
    }
    void TearDown() override {
        SetReplaceStepCheck(nullptr);
        SessionControlTest::TearDown();
    }
    std::filesystem::path own() { return home() / "temp" / ("BFILEwq" + id + ".tmp"); }
    std::filesystem::path orphan() { return home() / "temp" / ("BFILEwq02" + id + ".tmp"); }
    static void age(const std::filesystem::path& file, int seconds) {
        std::filesystem::last_write_time(file,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    static std::string read(const std::filesystem::path& file) {
        std::string content;
        return ReadWholeFile(file, content) ? content : "(none)";
    }
    // Whether the file holds exactly `content` ("(none)": no file), told by size only.
    static ::testing::AssertionResult holds(const std::filesystem::path& file, const std::string& content) {
        const std::string found = read(file);
        if (found == content) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << file.filename() << " holds " << found.size() << " other bytes, not " << content.size();
    }
    int slotsHolding() {
        int holding = 0;
        for (int slot = 1; slot <= ServiceHost::Slots; ++slot)
            if (host().slots[static_cast<std::size_t>(slot)].id == id) ++holding;
        return holding;
    }
    // Adopted whole: one slot holds the session, its file under this form is the record exact
    // and loads, and the other form is gone with its second file.
    void expectAdoptedWhole() {
        EXPECT_EQ(slotsHolding(), 1);
        EXPECT_TRUE(holds(own(), record));
        EXPECT_FALSE(std::filesystem::exists(orphan()));
        EXPECT_FALSE(std::filesystem::exists(SpareFileOf(orphan())));
        EXPECT_TRUE(ReadSessionBinaryFile(engine(), id, 1)) << "the record restores the session";
    }

    // The session back in its orphaned file alone, no slot holding it.
    void orphanAgain() {
        if (const int slot = host().FindSlot(id); slot > 0) host().slots[static_cast<std::size_t>(slot)] = UserSlot{};
        host().currentSlot = 0;
        RemoveFileAndSpare(own());
        ASSERT_TRUE(ReplaceFileAtomically(orphan(), record));
        age(orphan(), 31);
    }

    const std::string id = "1AAAAAAAAAAAAA";
    std::string record;
};

// The step failed or killed, and the steps reached, of one replacement.
ReplaceStep faultAt = ReplaceStep::Open;
int faultError = 0;
bool faultReached = false;
int failAtFaultStep(ReplaceStep step) {
    if (step != faultAt) return 0;
    faultReached = true;
    return faultError;
}
int killAtFaultStep(ReplaceStep step) {
    if (step == faultAt) ::kill(::getpid(), SIGKILL);
    return 0;
}

const ReplaceStep replaceSteps[] = {ReplaceStep::Open, ReplaceStep::Chmod, ReplaceStep::Write, ReplaceStep::Close,
                                    ReplaceStep::Rename};

TEST_F(SessionAdoptionTest, AFaultAtAnyStepLeavesBothFormsWholeAndTheNextAdoptionTakesTheSession) {
    // This form absent, or holding an older record of the session (left by an adoption killed
    // before the other form was removed): both stay as they were when the write fails.
    for (const bool ownFormThere : {false, true}) {
        for (const ReplaceStep step : replaceSteps) {
            SCOPED_TRACE(std::string(ownFormThere ? "this form there, " : "this form absent, ") + "step " +
                         std::to_string(static_cast<int>(step)));
            const std::string older = record.substr(0, record.size() / 2);
            if (ownFormThere) {
                ASSERT_TRUE(ReplaceFileKeepingSpare(own(), older));
                // A second file others may read, which the write makes owner-only first.
                std::ofstream(SpareFileOf(own())) << "stale";
                std::filesystem::permissions(SpareFileOf(own()), std::filesystem::perms(0644));
            }
            faultAt = step;
            faultError = step == ReplaceStep::Write ? ENOSPC : EIO;
            faultReached = false;
            SetReplaceStepCheck(failAtFaultStep);
            host().AdoptOrphanSessions(false);
            SetReplaceStepCheck(nullptr);
            if (faultReached) {
                EXPECT_EQ(slotsHolding(), 0) << "no slot holds a session whose file was not taken over";
                EXPECT_TRUE(holds(orphan(), record));
                EXPECT_TRUE(holds(own(), ownFormThere ? older : "(none)"));
            }
            host().AdoptOrphanSessions(false);
            expectAdoptedWhole();
            orphanAgain();  // as it was, for the next case
        }
    }
}

TEST_F(SessionAdoptionTest, AFolderInPlaceOfThisFormLeavesTheSessionToBeAdoptedOnceItIsGone) {
    std::filesystem::create_directory(own());
    host().AdoptOrphanSessions(false);
    EXPECT_EQ(slotsHolding(), 0) << "never an empty interview in its slot";
    EXPECT_TRUE(holds(orphan(), record));
    std::filesystem::remove(own());
    host().AdoptOrphanSessions(false);
    expectAdoptedWhole();
}

TEST_F(SessionAdoptionTest, AProcessKilledAtAnyStepLeavesTheSessionWholeForTheNextAdoption) {
    for (const ReplaceStep step : replaceSteps) {
        SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(step)));
        // An older, longer record under this form: what a kill leaves must be all of one.
        const std::string older = record + std::string(4000, 'x');
        ASSERT_TRUE(ReplaceFileKeepingSpare(own(), older));
        ASSERT_TRUE(ReplaceFileKeepingSpare(own(), older));
        age(own(), 40);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            faultAt = step;
            SetReplaceStepCheck(killAtFaultStep);
            host().AdoptOrphanSessions(false);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // The Chmod step is taken only when the second file is not owner-only already.
        EXPECT_TRUE(killed || step == ReplaceStep::Chmod) << "status " << status;
        EXPECT_TRUE(holds(orphan(), killed ? record : "(none)"));
        const std::string left = read(own());
        EXPECT_TRUE(left == older || left == record) << left.size() << " bytes";
        if (!killed) age(own(), 40);
        host().AdoptOrphanSessions(false);
        if (killed) {
            expectAdoptedWhole();
        } else {
            // Taken over in the child: this process adopts the file under this form.
            EXPECT_EQ(slotsHolding(), 1);
            EXPECT_TRUE(holds(own(), record));
        }
        orphanAgain();
    }
}

TEST_F(SessionControlTest, AnEndedSessionLeavesNeitherItsFileNorItsSecondFile) {
    start();
    host().ControlSessions("service");
    const std::string ended = newSession("NONCE000000001");
    const std::string left = newSession("NONCE000000002");
    ASSERT_EQ(host().slots[1].id, ended);
    ASSERT_EQ(host().slots[2].id, left);
    host().ControlSessions("user done");
    const auto fileOf = [&](const std::string& id) {
        return engine().paths().toHost(SessionFileName(engine().session(), id));
    };
    for (const std::string& id : {ended, left}) {
        ASSERT_TRUE(std::filesystem::exists(fileOf(id)));
        std::ofstream(SpareFileOf(fileOf(id))) << "the record before";
    }
    // Ended by the session manager, and by its user leaving.
    poke(0, 51 + 14, "T");
    host().ControlSessions("service");
    ASSERT_TRUE(host().slots[1].id.empty());
    EXPECT_FALSE(std::filesystem::exists(fileOf(ended)));
    EXPECT_FALSE(std::filesystem::exists(SpareFileOf(fileOf(ended))));
    post(left, "QN");
    dispatch();
    EXPECT_NE(reply(left).find("Exit with No Save"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fileOf(left)));
    EXPECT_FALSE(std::filesystem::exists(SpareFileOf(fileOf(left))));
}

TEST_F(SessionControlTest, TheLockIsHeldAgainstAnotherInstance) {
    start();
    ServiceControlFile other(controlPath(), 4, clock(), ui());
    ASSERT_TRUE(other.Lock(0, 1));
    EXPECT_FALSE(host().controlFile().Lock(0, 3));
    other.Unlock(0);
    EXPECT_TRUE(host().controlFile().Lock(0, 1));
    host().controlFile().Unlock(0);
    EXPECT_EQ(bytes().substr(1, 2), "--");
}

TEST_F(SessionControlTest, AWholeRecordWriteSparesTheNextLock) {
    start({"zz", "wq", "uvra", "TORV01"});
    ServiceControlFile second(controlPath(), 2, clock(), ui());
    ASSERT_TRUE(second.Lock());
    host().ControlSessions("service");
    EXPECT_EQ(bytes().substr(2 * 5050 + 1, 2), "02");
    second.Unlock();
}

// A request's busy and done marks write the slot's entry alone, under the own lock: a
// manager's mark stays, the last entry spares the next block's lock field, and a lock held
// by another writes nothing.
TEST_F(SessionControlTest, AnEntryMarkWritesOnlyItsSlotUnderTheLock) {
    start({"zz", "wq", "uvra", "TORV01"});
    host().ControlSessions("service");
    ServiceControlFile& own = host().controlFile();
    const std::string entry = ControlUserEntry("5ABCDEFGHIJKLM", 'B', 36005);
    const std::string header = record(1, 1, 50);

    EXPECT_EQ(own.UpdateUserEntry(7, entry), ServiceControlFile::EntryUpdate::Written);
    EXPECT_EQ(record(1, 7 * 50 + 1, 50), entry);
    EXPECT_EQ(record(1, 1, 50), header) << "the rest of the record is left as it was";
    EXPECT_EQ(bytes().substr(1 * 5050 + 1, 2), "--") << "the lock is free again";

    poke(1, 8 * 50 + 15, "A");
    EXPECT_EQ(own.UpdateUserEntry(8, entry), ServiceControlFile::EntryUpdate::Marked);
    EXPECT_EQ(record(1, 8 * 50 + 15, 1), "A") << "the manager's mark stays for the next service call";

    ServiceControlFile second(controlPath(), 2, clock(), ui());
    ASSERT_TRUE(second.Lock());
    EXPECT_EQ(own.UpdateUserEntry(100, entry), ServiceControlFile::EntryUpdate::Written);
    EXPECT_EQ(record(1, 100 * 50 + 1, 48), entry.substr(0, 48));
    EXPECT_EQ(bytes().substr(2 * 5050 + 1, 2), "02") << "the next block's lock field is spared";
    second.Unlock();

    ServiceControlFile manager(controlPath(), 9, clock(), ui());
    ASSERT_TRUE(manager.Lock(1, 1));
    EXPECT_EQ(own.UpdateUserEntry(9, entry), ServiceControlFile::EntryUpdate::LockBusy);
    EXPECT_EQ(record(1, 9 * 50 + 1, 14), std::string(14, '\0'));
    manager.Unlock(1);
}

// An entry that already holds the bytes of the update is not written again: the free lock
// field keeps its form. A changed entry shows the lock while it is written and "--" after.
TEST_F(SessionControlTest, AnEntryAlreadyHoldingItsBytesIsNotWrittenAgain) {
    start();
    host().ControlSessions("service");
    ServiceControlFile& own = host().controlFile();
    const std::string entry = ControlUserEntry("5ABCDEFGHIJKLM", 'B', 36005);
    ASSERT_EQ(own.UpdateUserEntry(3, entry), ServiceControlFile::EntryUpdate::Written);
    poke(0, -1, Nul + Nul);
    EXPECT_EQ(own.UpdateUserEntry(3, entry), ServiceControlFile::EntryUpdate::Written);
    EXPECT_EQ(bytes().substr(1, 2), Nul + Nul) << "nothing was written";
    const std::string done = ControlUserEntry("5ABCDEFGHIJKLM", ' ', 36005);
    EXPECT_EQ(own.UpdateUserEntry(3, done), ServiceControlFile::EntryUpdate::Written);
    EXPECT_EQ(record(0, 3 * 50 + 1, 50), done);
    EXPECT_EQ(bytes().substr(1, 2), "--");
}

// The file stays open between requests; a control file removed or replaced meanwhile is
// found again by the next "service" call, which writes its record there.
TEST_F(SessionControlTest, AControlFileRemovedOrReplacedIsFoundAgainByTheNextServiceCall) {
    start();
    host().ControlSessions("service");
    const std::string id = newSession();
    std::filesystem::remove(controlPath());
    host().ControlSessions("service");
    ASSERT_GE(bytes().size(), 5052U);
    EXPECT_EQ(record(0, 1, 14), std::string(14, 'M'));

    const std::filesystem::path other = controlPath().string() + ".new";
    std::filesystem::copy_file(controlPath(), other);
    {
        std::fstream copy(other, std::ios::binary | std::ios::in | std::ios::out);
        copy.seekp(3);
        copy << "X";
    }
    std::filesystem::rename(other, controlPath());
    ASSERT_EQ(record(0, 1, 1), "X");
    host().ControlSessions("service");
    host().ControlSessions("user busy");
    EXPECT_EQ(record(0, 1, 1), "M");
    EXPECT_EQ(record(0, 51, 15), id + "B") << "the entry goes to the file that the path names";
}

// The session left at a switch is as the end of its request wrote it: its file is only
// marked as written. A state changed since (anything run between requests) is written whole.
TEST_F(SessionControlTest, TheSessionLeftIsWrittenWholeOnlyWhenItChangedSinceItsRequest) {
    start();
    const std::string a = newSession("NONCE000000001");
    const std::string b = newSession("NONCE000000002");
    const std::filesystem::path fileA = engine().paths().toHostForWriting(host().SessionFilePath(a));
    auto serve = [&](const std::string& id) {
        post(id, "CL");
        dispatch();
        EXPECT_EQ(host().slots[static_cast<std::size_t>(host().currentSlot)].id, id);
    };
    auto fileText = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    serve(a);
    const std::string written = fileText(fileA);
    ASSERT_FALSE(written.empty());
    serve(b);
    EXPECT_EQ(fileText(fileA), written) << "an unchanged session keeps its file as written";

    serve(a);
    // Between requests a's state changes (as a script run by the console would change it).
    host().ForgetWrittenSession();
    // A name the store holds (its first cell), so that the file carries its value.
    const std::string held = RTrim(engine().store().cells().StoreNames().substr(0, 10));
    ASSERT_FALSE(held.empty());
    std::string name = held, op = ">*changed between requests", option = "ANY";
    engine().store().AccessStore(name, op, option);
    serve(b);

    EXPECT_NE(fileText(fileA).find("changed between requests"), std::string::npos)
        << "the change is in the file of the session left";
    serve(a);
    std::string look = held, read = "LOOK", any = "ANY";
    EXPECT_EQ(engine().store().AccessStore(look, read, any), ">*changed between requests");
}

}  // namespace
}  // namespace torvaline
