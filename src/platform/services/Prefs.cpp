/*
 * Keeps typed preferences in a map that is mirrored to an SQLite table. Reads use only the map;
 * writes change the map first, then run a statement inside a transaction that stays open until
 * Save commits it. Opening a file checks its header and integrity and loads the rows. A damaged
 * file is moved aside and replaced by an empty one, and a file that still cannot be used gives way
 * to an in-memory store. The connection is opened without SQLite's mutex and the map has no lock,
 * so calls must not overlap between threads.
 */
#include "platform/services/Prefs.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/core/Log.h"
#include "platform/services/Clock.h"
#include "platform/services/DataDir.h"

namespace {
// Stored in the `kind` column; never renumber.
enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };
using Value = std::variant<int, float, std::string>;

// Limits how long SQLite waits for a lock held by another connection before a call gives up as
// busy.
constexpr int kBusyTimeoutMs = 200;
// Far above anything the game stores; keeps lengths inside SQLite's int sizes.
constexpr std::size_t kMaxBytes = 16u << 20;
// The value column has no declared type, so SQLite keeps integers, reals, text and NULL as they
// were bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DbDeleter {
  // The v2 form puts off the real close until the last statement is finalized.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

// Extended codes carry the primary code in their low byte: 267, a corrupt virtual table, masks to
// 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why a store file could not be opened.
enum class OpenResult { Ok, Damaged, Failed };

class Store {
 public:
  /// Opens and loads `path` (":memory:" for a private in-memory store).
  OpenResult Open(const std::string& path, std::string& why) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // A failed open usually still yields a handle. Owning it first lets Fail read its message and
    // makes sure it gets closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) return Fail(rc, why);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // A file that is not ours, or is torn, shows here first.
    Statement check = Prepare("PRAGMA integrity_check");
    if (!check) return Fail(sqlite3_extended_errcode(db_.get()), why);
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) return Fail(step, why);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
      why = verdict ? verdict : "integrity check failed";
      return OpenResult::Damaged;
    }
    // An unfinished SELECT or check holds a read transaction, which would block the switch to WAL
    // below.
    check.reset();

    // WAL keeps each frame's commit cheap; NORMAL syncing survives a crash of the game (not always a
    // power cut, which may lose the newest commits but never damages the file).
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    if (!Exec(kSchema)) return Fail(sqlite3_extended_errcode(db_.get()), why);

    // A database with some other table named prefs fails here: it is not a store we can use.
    Statement select = Prepare("SELECT key, kind, value FROM prefs");
    upsert_ = Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    begin_ = Prepare("BEGIN");
    commit_ = Prepare("COMMIT");
    if (!select || !upsert_ || !delete_ || !deleteAll_ || !begin_ || !commit_) {
      why = sqlite3_errmsg(db_.get());
      return OpenResult::Damaged;
    }
    int skipped = 0;
    int r = SQLITE_ROW;
    while ((r = sqlite3_step(select.get())) == SQLITE_ROW) {
      // A skipped row stays in the table until its key is written again or DeleteAll runs.
      if (!LoadRow(select.get())) ++skipped;
    }
    // Ending on anything but SQLITE_DONE means that only part of the rows was read, so the load
    // counts as failed.
    if (r != SQLITE_DONE) return Fail(r, why);
    if (skipped > 0) Log::Warning("Preferences: skipped {} unreadable entries in '{}'", skipped, path);
    return OpenResult::Ok;
  }

  /// Commits, then closes. Silent: this may run while the process is tearing down its statics.
  ~Store() {
    Commit(/*quiet=*/true);
    // Statements are finalized before the connection they were prepared on.
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    begin_.reset();
    commit_.reset();
    db_.reset();
  }

  // The pointer stays valid until the key is deleted or the store closes, but a later Set on the
  // same key changes the value behind it.
  const Value* Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
  }

  void Set(std::string_view key, Value value) {
    const std::string* text = std::get_if<std::string>(&value);
    // Refusing before the map is touched leaves the old value in place. Key and text count
    // together; numbers add nothing.
    if (key.size() + (text ? text->size() : 0) > kMaxBytes) {
      Log::Error("Preferences: refused to store '{}...': {} bytes is more than a preference may hold",
                 key.substr(0, 40), key.size() + (text ? text->size() : 0));
      return;
    }
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    const Value& v = it->second;
    // The map already holds the value, so the game reads it back during this run even if no
    // transaction can start.
    if (!BeginIfNeeded()) return;
    sqlite3_stmt* s = upsert_.get();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on the caller's
    // buffer. The size check above keeps the int cast in range.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(s, 2, kFloat);
      // SQLite turns NaN into NULL; NULL under the float kind reads back as NaN.
      if (std::isnan(*f)) sqlite3_bind_null(s, 3);
      else sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      const std::string& text = std::get<std::string>(v);
      sqlite3_bind_int(s, 2, kString);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    Run(s, "write", key);
  }

  void Delete(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    if (!BeginIfNeeded()) return;
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(delete_.get(), "delete", key);
  }

  void DeleteAll() {
    cache_.clear();
    // Runs even when the map was already empty, which also clears rows that LoadRow had skipped.
    if (!BeginIfNeeded()) return;
    Run(deleteAll_.get(), "delete all", "");
  }

  void Commit(bool quiet = false) {
    // With no write since the last commit there is nothing to do, so calling this every frame
    // costs almost nothing.
    if (!inTransaction_ || !commit_) return;
    const int rc = sqlite3_step(commit_.get());
    sqlite3_reset(commit_.get());
    if (rc == SQLITE_DONE) {
      inTransaction_ = false;
      commitFailing_ = false;
      return;
    }
    // Still open: the writes stay in the transaction and the next frame tries again. Logged once per run
    // of failures, not every frame.
    if (!commitFailing_ && !quiet) Log::Error("Preferences: cannot save ({}); retrying every frame", sqlite3_errmsg(db_.get()));
    commitFailing_ = true;
  }

 private:
  // The result decides the file's fate: Damaged makes OpenFile move it aside, while Failed, such
  // as a locked database, leaves it where it is.
  OpenResult Fail(int rc, std::string& why) {
    why = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    // SQLite says "not an error" when the connection has recorded none; the text for `rc` then
    // tells more.
    if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr) != SQLITE_OK) return {};
    return Statement(s);
  }

  bool Exec(const char* sql) {
    Statement s = Prepare(sql);
    if (!s) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
  }

  // Loads a row only if its stored type fits its kind; false makes the caller count it as skipped.
  bool LoadRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The explicit length preserves zero bytes inside a key, which a plain C string would cut off.
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const int type = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int(s, 1)) {
      case kInt: {
        if (type != SQLITE_INTEGER) return false;
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // SQLite integers have 64 bits. A stored 3000000000 exceeds the int maximum of 2147483647
        // and is skipped, not wrapped.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        cache_[std::move(key)] = static_cast<int>(v);
        return true;
      }
      case kFloat:
        if (type == SQLITE_NULL) {
          cache_[std::move(key)] = std::nanf("");
          return true;
        }
        // A whole number stored as an integer is still accepted as a float.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        cache_[std::move(key)] = static_cast<float>(sqlite3_column_double(s, 2));
        return true;
      case kString: {
        if (type != SQLITE_TEXT) return false;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        cache_[std::move(key)] = std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        return true;
      }
      default: return false;
    }
  }

  // The first write after a commit opens the transaction, and later writes join it until the next
  // commit.
  bool BeginIfNeeded() {
    if (inTransaction_) return true;
    // A plain BEGIN takes no lock yet, so a database locked by someone else shows up at the first
    // write, in Run.
    const int rc = sqlite3_step(begin_.get());
    sqlite3_reset(begin_.get());
    if (rc != SQLITE_DONE) {
      Log::Error("Preferences: cannot start a transaction ({})", sqlite3_errmsg(db_.get()));
      return false;
    }
    inTransaction_ = true;
    return true;
  }

  void Run(sqlite3_stmt* s, const char* what, std::string_view key) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      Log::Error("Preferences: cannot {} '{}' ({}); the value is kept for this run only", what, key,
                 sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(s);
    // Resetting keeps the bound values; clearing them frees SQLite's copies of the key and text.
    sqlite3_clear_bindings(s);
  }

  // Declared before the statements so that it is destroyed after them.
  Db db_;
  Statement upsert_, delete_, deleteAll_, begin_, commit_;
  std::map<std::string, Value, std::less<>> cache_;
  // Set by a successful BEGIN and cleared only by a successful COMMIT, so a failed commit keeps
  // its writes pending.
  bool inTransaction_ = false;
  bool commitFailing_ = false;
};

struct State {
  std::unique_ptr<Store> store;
  std::filesystem::path path;  // empty for memory
};
// Built on first use, so it is ready even for calls made during static initialization. Its
// destruction at exit runs ~Store, which attempts a last commit.
State& S() {
  static State state;
  return state;
}

// Returns a store even when opening it failed; its map still works, so Current has an object to
// return.
std::unique_ptr<Store> MemoryStore() {
  auto store = std::make_unique<Store>();
  std::string why;
  if (store->Open(":memory:", why) != OpenResult::Ok) Log::Error("Preferences: no in-memory store ({})", why);
  return store;
}

// A preference used before anything is opened creates an empty in-memory store.
Store& Current() {
  State& s = S();
  if (!s.store) s.store = MemoryStore();
  return *s.store;
}

// What is wrong with the file's header, if anything. SQLite itself misreads some damaged headers: a file
// shorter than its header passes for an empty database, an unknown schema format fails every launch with a
// plain error, and an unknown write version opens read-only so that every write fails.
std::optional<std::string> HeaderFault(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;  // missing (a new store) or unreadable (SQLite says why)
  std::array<unsigned char, 100> h{};
  in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()));
  // A short read sets the stream's fail state, so the byte count decides: 0 is a new file, and 1
  // to 99 is a torn one.
  const std::streamsize got = in.gcount();
  if (got == 0) return std::nullopt;  // an empty file becomes a new store
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (got < static_cast<std::streamsize>(h.size()) || std::memcmp(h.data(), kMagic, sizeof kMagic) != 0) {
    return "not a preferences store";
  }
  // Bytes 18 and 19 are the write and read versions: 1 stands for a rollback journal, 2 for WAL.
  if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) {
    return fmt::format("unsupported file format versions {} and {}", h[18], h[19]);
  }
  // The field is big-endian, so bytes 0, 0, 0, 4 read as 4. Widening each byte first keeps the
  // shift by 24 out of the sign bit.
  const std::uint32_t schema = std::uint32_t{h[44]} << 24 | std::uint32_t{h[45]} << 16 | std::uint32_t{h[46]} << 8 | h[47];
  if (schema > 4) return fmt::format("unsupported schema format {}", schema);
  return std::nullopt;
}

// The rename target for a damaged file: "<file>.damaged-<UTC yyyyMMdd-HHmmss>", with a counter on a clash.
std::filesystem::path DamagedName(const std::filesystem::path& path) {
  const DateTime t = Clock::UtcNow();
  const std::string stamp =
      fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::filesystem::path target = path.string() + ".damaged-" + stamp;
  std::error_code ec;
  // On a clash the counter starts at 2, so a second file damaged at 07:08:09 gets a name ending in
  // "-070809-2".
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = fmt::format("{}.damaged-{}-{}", path.string(), stamp, n);
  }
  return target;
}

// Moves the store and its side files aside. A side file left behind would be replayed into the new store.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& target, std::string& why) {
  target = DamagedName(path);
  std::error_code ec;
  // The main file goes first: if it cannot be moved, the side files are left beside it and nothing
  // is separated.
  std::filesystem::rename(path, target, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // Each side file takes the new base name plus its suffix, so the damaged set can still be opened
  // together.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path from = path.string() + side;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, target.string() + side, ec);
  }
  return true;
}
}  // namespace

void Prefs::SetInt(std::string_view key, int value) { Current().Set(key, value); }

// No conversion between types takes place: a key last written by SetFloat gives the default here.
// The other getters follow the same rule.
int Prefs::GetInt(std::string_view key, int defaultValue) {
  const Value* v = Current().Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) { Current().Set(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Value* v = Current().Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) { Current().Set(key, std::string(value)); }

// Returns a copy, so the text outlives later changes to the key.
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* v = Current().Find(key);
  const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return Current().Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) { Current().Delete(key); }

void Prefs::DeleteAll() { Current().DeleteAll(); }

void Prefs::Save() {
  // With no store open there is nothing to save, and unlike the other calls this does not create
  // one.
  if (S().store) S().store->Commit();
}

bool Prefs::OpenFile(const std::filesystem::path& path) {
  // Closing first attempts to commit pending writes, so reopening the same path reads them back.
  Close();
  State& s = S();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  auto store = std::make_unique<Store>();
  std::string why;
  // Starts as Damaged so that a header fault, which skips Open, takes the repair path below.
  OpenResult result = OpenResult::Damaged;
  if (auto fault = HeaderFault(path)) why = *fault;
  else result = store->Open(path.string(), why);
  if (result == OpenResult::Damaged) {
    // The connection must be closed before its file is renamed.
    store.reset();
    std::filesystem::path target;
    std::string moveWhy;
    if (MoveAside(path, target, moveWhy)) {
      Log::Error("Preferences file '{}' is damaged ({}): moved it to '{}' and started with empty preferences",
                 path.string(), why, target.string());
      store = std::make_unique<Store>();
      // This is the only retry: if the fresh file fails as well, the in-memory store takes over.
      result = store->Open(path.string(), why);
    } else {
      why += "; could not move it aside: " + moveWhy;
      result = OpenResult::Failed;
    }
  }
  if (result != OpenResult::Ok) {
    Log::Error("Preferences file '{}' cannot be used ({}): preferences are kept in memory for this run",
               path.string(), why);
    s.store = MemoryStore();
    // The empty path makes FilePath report that nothing is kept on disk.
    s.path.clear();
    return false;
  }
  s.store = std::move(store);
  s.path = path;
  return true;
}

bool Prefs::OpenDefault() {
  std::filesystem::path file;
  try {
    file = DataDir::File("prefs.sqlite");
  } catch (const std::exception& e) {
    Log::Error("Preferences: {}; preferences are kept in memory for this run", e.what());
    OpenInMemory();
    return false;
  }
  return OpenFile(file);
}

void Prefs::OpenInMemory() {
  Close();
  S().store = MemoryStore();
}

// Dropping the store attempts a commit through its destructor. Later calls start an empty
// in-memory store and do not reopen the file.
void Prefs::Close() {
  State& s = S();
  s.store.reset();
  s.path.clear();
}

std::filesystem::path Prefs::FilePath() { return S().path; }
