/*
 * Checks the preference store: typed values, deletion, in-memory use, recovery from damaged files
 * and survival of a killed process. Prefs is process-wide state, so a test opens a store, works on
 * it, and the fixture closes it before its folder is deleted. Durability is shown by closing and
 * reopening the same file. Damage tests write bad bytes while the store is closed, then expect one
 * logged error, a renamed copy of the old file and an empty store that works. Commits are tested
 * by a forked child that the parent kills in the middle of a frame.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "platform/core/Runtime.h"
#include "platform/services/Clock.h"
#include "platform/services/DataDir.h"
#include "platform/services/Prefs.h"
#include "platform/services/ServiceTestSupport.h"
#include "support/Headless.h"

namespace {
class PrefsTest : public ::testing::Test {
 protected:
  // The store is closed while its folder still exists, since dir is destroyed after this body. The
  // fake clock and the folder override would otherwise leak into later tests.
  ~PrefsTest() override {
    Prefs::Close();
    Clock::ClearFake();
    DataDir::SetOverride({});
  }
  std::filesystem::path StoreFile() const { return dir / "prefs.sqlite"; }
  // Makes later reads come from the file. A failed ASSERT here ends just this helper, not the
  // calling test, though the test is still marked as failed.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  }
  TempDir dir;
};

// Matches the marker anywhere in the file name. Directory order is unspecified, so the result is
// sorted to make it stable.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  EXPECT_EQ(Prefs::FilePath(), StoreFile());
  // The length is given because construction from a plain literal would stop at the NUL and keep
  // just "a".
  const std::string withNul("a\0b", 3);
  // Pasted into SQL text, this key would end the statement and drop the table; it has to be
  // treated as data.
  const std::string hostileKey = "x'); DROP TABLE prefs; --";
  Prefs::SetInt("MAIN_CURRENCY", 1250);
  Prefs::SetInt("min", INT_MIN);
  Prefs::SetInt("max", INT_MAX);
  Prefs::SetFloat("SFX_VOLUME", 0.1f);
  Prefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  Prefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  Prefs::SetFloat("nan", std::nanf(""));
  Prefs::SetString("LANGUAGE", "Russian");
  Prefs::SetString("utf8", "Привет, 世界");
  Prefs::SetString("empty", "");
  Prefs::SetString("nul", withNul);
  Prefs::SetString("number text", "42");  // stays a string
  Prefs::SetInt(hostileKey, 7);
  Prefs::SetInt("", 3);
  Prefs::SetInt("overwritten", 1);
  Prefs::SetInt("overwritten", 2);
  Reopen();

  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 1250);
  EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::GetFloat("SFX_VOLUME"), 0.1f);  // bit-exact, not via a decimal text
  EXPECT_EQ(Prefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(Prefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN never equals itself, hence isnan. The default of 1 makes a lost key fail instead of
  // passing by chance.
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
  EXPECT_EQ(Prefs::GetString("LANGUAGE"), "Russian");
  EXPECT_EQ(Prefs::GetString("utf8"), "Привет, 世界");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  // The default differs from the stored value, so an empty string that was lost would be noticed.
  EXPECT_EQ(Prefs::GetString("empty", "default"), "");
  EXPECT_EQ(Prefs::GetString("nul"), withNul);
  EXPECT_EQ(Prefs::GetString("number text"), "42");
  EXPECT_EQ(Prefs::GetInt("number text", -1), -1);
  EXPECT_EQ(Prefs::GetInt(hostileKey), 7);
  EXPECT_EQ(Prefs::GetInt(""), 3);
  EXPECT_EQ(Prefs::GetInt("overwritten"), 2);
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
  Prefs::OpenInMemory();
  EXPECT_EQ(Prefs::GetInt("UPDATE_NUMBER", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("BOOST_SPEED", 1.0f), 1.0f);
  EXPECT_EQ(Prefs::GetString("BULLET_TYPE", "Base"), "Base");
  EXPECT_EQ(Prefs::GetInt("x"), 0);
  EXPECT_EQ(Prefs::GetFloat("x"), 0.0f);
  EXPECT_EQ(Prefs::GetString("x"), "");
  EXPECT_FALSE(Prefs::HasKey("UPDATE_NUMBER"));  // a read with a default writes nothing

  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "7");
  // Kinds are not converted: the int 5 read as a float gives the default -1, not 5, and the string
  // "7" read as an int gives -1, not 7.
  EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetString("f", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("s", -1), -1);

  // A value too big for a preference is refused, and the old one stays.
  {
    LogCapture log;
    // 17u << 20 is 17,825,792 bytes. The refusal must log one error and leave "7" in place.
    Prefs::SetString("s", std::string(17u << 20, 'x'));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(Prefs::GetString("s"), "7");
  }

  // Writing another kind replaces the kind.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, HasKeyDeleteAndDeleteAllAreStored) {
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  Prefs::SetInt("FIRST_PLAY", 1);
  Prefs::SetString("RENT", "{}");
  Prefs::SetFloat("MUSIC_VOLUME", 0.5f);
  EXPECT_TRUE(Prefs::HasKey("FIRST_PLAY"));
  Prefs::DeleteKey("RENT");
  // Deleting a key that does not exist is allowed and must not disturb the others.
  Prefs::DeleteKey("never there");
  EXPECT_FALSE(Prefs::HasKey("RENT"));
  EXPECT_EQ(Prefs::GetString("RENT", "gone"), "gone");
  // Shows that the deletion reached the file and was not just a change in memory.
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("FIRST_PLAY"));
  EXPECT_TRUE(Prefs::HasKey("MUSIC_VOLUME"));
  EXPECT_FALSE(Prefs::HasKey("RENT"));

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("FIRST_PLAY"));
  Prefs::SetInt("after", 1);  // the store goes on after a full wipe
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("FIRST_PLAY"));
  EXPECT_FALSE(Prefs::HasKey("MUSIC_VOLUME"));
  EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, InMemoryStoresStartEmptyAndTouchNoFile) {
  // Points the default location at the test folder, so a stray file would be caught by the
  // is_empty check below.
  DataDir::SetOverride(dir.path());
  Prefs::OpenInMemory();
  Prefs::SetInt("k", 1);
  Prefs::Save();
  EXPECT_TRUE(Prefs::FilePath().empty());
  // Opening again must give a new store, not the previous one with "k" still in it.
  Prefs::OpenInMemory();
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // With nothing open the calls still work, in memory.
  Prefs::Close();
  Prefs::SetString("k", "v");
  EXPECT_EQ(Prefs::GetString("k"), "v");
}

TEST_F(PrefsTest, OpenDefaultUsesTheDataFolder) {
  // Neither folder level exists yet, so OpenDefault has to create both.
  DataDir::SetOverride(dir / "nested" / "data");
  ASSERT_TRUE(Prefs::OpenDefault());
  EXPECT_EQ(Prefs::FilePath(), dir / "nested" / "data" / "prefs.sqlite");
  Prefs::SetInt("k", 9);
  Prefs::Close();
  EXPECT_TRUE(std::filesystem::exists(dir / "nested" / "data" / "prefs.sqlite"));
  // The folder we make is the player's own.
  const auto perms = std::filesystem::status(dir / "nested" / "data").permissions();
  // With mode 0700 the masked bits are none; 0750 would leave group bits and fail.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  // An empty path removes the override, so that Get falls back to the environment.
  DataDir::SetOverride({});
  EXPECT_EQ(DataDir::Get(), dir / "xdg" / "brimvault");
  ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // invalid: ignored
  // With the relative XDG path ignored, the result must be built from HOME.
  ScopedEnv home("HOME", (dir / "home").string());
  EXPECT_EQ(DataDir::Get(), dir / "home" / ".local" / "share" / "brimvault");
}

// The child writes a counter and one key per frame and lets the runtime commit at the end of each frame;
// after reporting frame n it starts frame n + 1's writes and waits. Killed there, the store must hold
// exactly frames 1..n.
TEST_F(PrefsTest, KilledProcessKeepsEveryCommittedFrame) {
  constexpr int kFrames = 25;
  // No store may be open across the fork, because an SQLite connection must not be carried into a
  // child process.
  Prefs::Close();
  // The child sends finished frame numbers through reports; the parent releases the next frame
  // with one byte through go. Both sides close the ends they do not use, so a dead partner is seen
  // as end of file.
  int reports[2], go[2];
  ASSERT_EQ(::pipe(reports), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(reports[0]);
    ::close(go[1]);
    Log::SetEcho(false);
    Log::SetSink({});
    // _exit leaves without running the test program's exit handlers in the child. The codes 2, 3
    // and 4 tell the failures apart in the status printed by the parent.
    if (!Prefs::OpenFile(StoreFile())) ::_exit(2);
    Runtime runtime;
    runtime.AddSubsystem<PrefsSubsystem>();
    for (int frame = 1;; ++frame) {
      Prefs::SetInt("counter", frame);
      Prefs::SetString("frame." + std::to_string(frame), "done");
      // Division by 4 is exact in binary for these small numbers, so the parent can compare with
      // ==.
      Prefs::SetFloat("progress", static_cast<float>(frame) / 4);
      runtime.Frame(0.02f);  // EndFrame commits
      if (::write(reports[1], &frame, sizeof frame) != sizeof frame) ::_exit(3);
      // The next frame starts writing, then the parent may kill us mid-frame.
      Prefs::SetInt("counter", frame + 1000);
      // These writes are left without a commit. When released, the next round overwrites them with
      // the final values.
      Prefs::SetString("frame." + std::to_string(frame + 1), "half");
      char byte = 0;
      // Returns 0 if the parent is gone, so the child exits instead of waiting forever.
      if (::read(go[0], &byte, 1) != 1) ::_exit(4);
    }
  }
  ::close(reports[1]);
  ::close(go[0]);
  int last = 0;
  for (int i = 1; i <= kFrames; ++i) {
    ASSERT_EQ(::read(reports[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ASSERT_EQ(last, i);
    // The last frame gets no release, so the child cannot pass its read and commit frame 26 before
    // the kill arrives.
    if (i < kFrames) {
      ASSERT_EQ(::write(go[1], "g", 1), 1);
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Proves that the signal ended the child; an early _exit would make the checks below
  // meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  ::close(reports[0]);
  ::close(go[1]);

  LogCapture log;
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  // last is 25 here, so the counter must be 25. A value of 1025 would mean that uncommitted writes
  // of frame 26 had leaked in.
  EXPECT_EQ(Prefs::GetInt("counter"), last);
  EXPECT_EQ(Prefs::GetFloat("progress"), static_cast<float>(last) / 4);
  for (int frame = 1; frame <= last; ++frame) {
    EXPECT_EQ(Prefs::GetString("frame." + std::to_string(frame)), "done") << frame;
  }
  EXPECT_FALSE(Prefs::HasKey("frame." + std::to_string(last + 1)));
  EXPECT_TRUE(log.errors().empty());
  // An unfinished frame must be rolled back on opening, not treated as damage.
  EXPECT_TRUE(DamagedCopies(dir.path()).empty());
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndReplaced) {
  // The name of the moved file contains the time, so a fixed clock makes it predictable.
  Clock::SetFake(1798293909);  // 2026-12-26 14:05:09 UTC
  // The fixed seed gives the same junk on every run.
  std::mt19937 bytes(7);
  {
    std::ofstream out(StoreFile(), std::ios::binary);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(bytes()));
  }
  LogCapture log;
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(StoreFile().string()), std::string::npos) << log.errors()[0];
  const auto moved = DamagedCopies(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].filename(), "prefs.sqlite.damaged-20261226-140509");
  EXPECT_EQ(std::filesystem::file_size(moved[0]), 8192u);  // kept as it was, for a look later

  EXPECT_FALSE(Prefs::HasKey("anything"));
  Prefs::SetInt("fresh", 1);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("fresh"), 1);
  // Still one error: the replacement opens without a new complaint.
  EXPECT_EQ(log.errors().size(), 1u);

  // A second damaged file in the same second gets its own name.
  Prefs::Close();
  { std::ofstream(StoreFile(), std::ios::binary) << "SQLite format 3 but not really"; }
  // The clock has not moved, so the plain time-stamped name is already taken and the first copy
  // must not be overwritten.
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  EXPECT_EQ(DamagedCopies(dir.path()).size(), 2u);
  EXPECT_FALSE(Prefs::HasKey("fresh"));
}

// Headers SQLite opens badly: refused every launch, read-only, or taken for an empty database.
TEST_F(PrefsTest, UnusableHeadersAreDamagedStores) {
  struct Case {
    const char* what;
    std::function<void(std::fstream&)> damage;
  };
  // Offsets are in the SQLite file header: byte 44 starts the big-endian schema format, whose
  // highest known value is 4, and byte 18 is the write version, where values above 2 make the file
  // read-only.
  const Case cases[] = {
      {"schema format 5", [](std::fstream& f) { f.seekp(44), f.write("\0\0\0\5", 4); }},
      {"write version 3", [](std::fstream& f) { f.seekp(18), f.put('\3'); }},
  };
  // Expects a damaged file at StoreFile() and a folder without earlier damaged copies. It empties
  // the folder at the end so that the next case can again expect exactly one.
  const auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    LogCapture log;
    ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(DamagedCopies(dir.path()).size(), 1u);
    EXPECT_FALSE(Prefs::HasKey("old"));
    Prefs::SetInt("new", 5);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("new"), 5);
    EXPECT_EQ(log.errors().size(), 1u);
    Prefs::Close();
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
  };
  for (const Case& c : cases) {
    // Starts from a valid store holding "old", so its absence later shows that the damaged file
    // was not used. It is closed before the bytes are changed.
    ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
    Prefs::SetInt("old", 1);
    Prefs::Close();
    {
      // Opening with both in and out keeps the existing contents; out alone would truncate the
      // file.
      std::fstream f(StoreFile(), std::ios::in | std::ios::out | std::ios::binary);
      c.damage(f);
    }
    check(c.what);
  }
  { std::ofstream(StoreFile(), std::ios::binary) << 'x'; }
  check("one byte");
}

TEST_F(PrefsTest, TornDatabaseFailsTheIntegrityCheck) {
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  // About 80,000 bytes of values, enough to spread the table over many pages so that the junk hits
  // pages in use.
  for (int i = 0; i < 400; ++i) Prefs::SetString("key" + std::to_string(i), std::string(200, 'x'));
  Prefs::Close();
  // Keep the header, scribble over the pages behind it.
  {
    std::fstream f(StoreFile(), std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites bytes 4106 to 10105. The first 4096 bytes stay valid, so a check of the header
    // alone would not notice.
    f.seekp(4096 + 10);
    const std::string junk(6000, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  LogCapture log;
  ASSERT_TRUE(Prefs::OpenFile(StoreFile()));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(DamagedCopies(dir.path()).size(), 1u);
  EXPECT_FALSE(Prefs::HasKey("key0"));
}

TEST_F(PrefsTest, UnusableFileIsLeftAloneAndMemoryIsUsed) {
  // Something that is not a file cannot be a damaged store, so it must be neither moved nor
  // deleted.
  std::filesystem::create_directory(StoreFile());  // a folder where the file should be
  LogCapture log;
  EXPECT_FALSE(Prefs::OpenFile(StoreFile()));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(StoreFile().string()), std::string::npos);
  EXPECT_TRUE(DamagedCopies(dir.path()).empty());
  EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));
  // An empty path tells callers that the store is in memory; values still work but are not kept.
  EXPECT_TRUE(Prefs::FilePath().empty());
  Prefs::SetInt("k", 4);
  EXPECT_EQ(Prefs::GetInt("k"), 4);
}
