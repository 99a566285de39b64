/*
 * Keeps typed preferences as rows of one SQLite table, using statements that are prepared once and
 * reused. The constructor opens the database, checks or creates the table, and only then prepares,
 * since SQLite cannot prepare a statement on a table that does not exist. A call on the open store
 * takes the mutex, wraps its statement in a Use, binds, steps, and reads the columns before the
 * Use resets them. The mutex is not recursive, so the private helpers rely on the caller holding
 * it. Failures end in Fail, which throws StoreError with SQLite's own message.
 */
#include "engine/store/SqlitePreferenceStore.h"

#include "engine/text/NumberFormat.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// The value column has no declared type, so SQLite keeps what was bound: the text "12" stays TEXT
// and the integer 12 stays INTEGER. The Read functions below depend on that.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                     "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), value)";
constexpr int kBusyTimeoutMs = 2000;

// What a save holds, as sqlite_master and the table's columns list it.
const std::vector<std::vector<std::string>> kOurObjects = {{"index", "sqlite_autoindex_prefs_1"},
                                                           {"table", "prefs"}};
// Name and primary key flag of each column, in table order. Declared types and the CHECK are not
// compared.
const std::vector<std::vector<std::string>> kOurColumns = {{"key", "1"}, {"type", "0"}, {"value", "0"}};

// The length is asked after the text, so it counts the UTF-8 bytes, and zero bytes inside the text
// survive. Reading as text may convert the value, so ask sqlite3_column_type first. NULL gives "".
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::optional<int> ReadInt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    // Compared at 64 bits before narrowing: 3000000000 gives nothing instead of a wrapped number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// SQLite has no REAL form of NaN and keeps it as NULL.
std::optional<float> ReadFloat(sqlite3_stmt* statement, int column) {
    // A whole number entered with the sqlite3 tool is held as INTEGER, so it counts as a float
    // too.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return std::nullopt;
    }
}

std::optional<std::string> ReadString(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
    return ColumnText(statement, column);
}

// A value as List shows it; nothing when the stored value does not read as its type.
std::optional<std::string> ValueText(PreferenceStore::Type type, sqlite3_stmt* statement, int column) {
    switch (type) {
    case PreferenceStore::Type::Int:
        if (const auto value = ReadInt(statement, column)) return std::to_string(*value);
        return std::nullopt;
    case PreferenceStore::Type::Float:
        if (const auto value = ReadFloat(statement, column)) return NumberFormat::General(*value);
        return std::nullopt;
    case PreferenceStore::Type::String:
        return ReadString(statement, column);
    }
    return std::nullopt;
}

// The double that reads back as this float and that the sqlite3 tool shows shortest (0.1, not
// 0.100000001490116).
double StoredFloat(float value) {
    char text[32];
    // to_chars writes the fewest digits that identify the float, so 0.1f becomes "0.1", which is
    // then read as the double 0.1.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    // Going through a double rounds twice and could land on a neighbouring float; the plain
    // widening, which is exact, is used then.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

} // namespace

// sqlite3_close refuses while statements are still open. The statements are declared after db_ and
// so are finalized first; lock_ is declared before it and is released last.
void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Resets a statement when done with it, so the next use starts clean and no read lock stays held.
class SqlitePreferenceStore::Use {
public:
    explicit Use(const Statement& statement) : statement_(statement.get()) {}
    // Runs also while a StoreError unwinds, when Fail has already copied the message. A reset
    // alone keeps the bindings, so they are cleared separately.
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the statement while the other one is still reading its row.
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenFile(const std::filesystem::path& file,
                                                                       ProfileLock lock, bool readOnly) {
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(file.string(), file.string(), std::move(lock), readOnly));
}

// The database lives in memory and is gone when the store closes. The default ProfileLock holds
// nothing.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() {
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(":memory:", "in-memory save", ProfileLock(), false));
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& location, std::string name, ProfileLock lock,
                                             bool readOnly)
    : name_(std::move(name)), lock_(std::move(lock)) {
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(location.c_str(), &db, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails. Giving it to db_ first lets
    // Fail read the message and gets the connection closed when the constructor throws.
    db_.reset(db);
    if (opened != SQLITE_OK) Fail("cannot open the save");
    // Set before the schema check, whose first read may already meet a locked file.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    CheckOrCreateSchema();
    select_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1", "cannot read the save");
    // The key is the primary key, so writing an existing key replaces its whole row, type
    // included.
    upsert_ =
        Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", "cannot write the save");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", "cannot write the save");
    deleteAll_ = Prepare("DELETE FROM prefs", "cannot write the save");
    list_ = Prepare("SELECT key, type, value FROM prefs ORDER BY key", "cannot read the save");
    // IMMEDIATE takes the write lock at once, so a busy file is reported by BeginWrites and not by
    // a write halfway through the group.
    begin_ = Prepare("BEGIN IMMEDIATE", "cannot write the save");
    commit_ = Prepare("COMMIT", "cannot write the save");
    rollback_ = Prepare("ROLLBACK", "cannot write the save");
}

// A file another program keeps locked longer than the busy time-out is in use, not damaged.
void SqlitePreferenceStore::Fail(const std::string& what) const {
    // Code and message belong to the latest call on this connection, so no other SQLite call may
    // come between the failure and Fail. For a null connection sqlite3_errcode answers
    // SQLITE_NOMEM.
    const int code = sqlite3_errcode(db_.get());
    const std::string reason = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw StoreError(name_ +
                         ": locked by another program, left as it is; close that program and try again (" +
                         reason + ")");
    throw StoreError(name_ + ": " + what + " (" + reason + ")");
}

// For calls that report success as SQLITE_OK. A step reports SQLITE_ROW or SQLITE_DONE, so its
// result must not be passed here.
void SqlitePreferenceStore::Check(int result, const std::string& what) const {
    if (result != SQLITE_OK) Fail(what);
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql, const std::string& what) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr), what);
    return Statement(statement);
}

// Runs a statement once and returns its rows as text, with NULL as "". Statements without rows,
// such as CREATE TABLE, give an empty result.
SqlitePreferenceStore::Rows SqlitePreferenceStore::Query(const char* sql, const std::string& what) {
    const Statement statement = Prepare(sql, what);
    Rows rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            row.push_back(ColumnText(statement.get(), column));
        }
    }
    if (step != SQLITE_DONE) Fail(what);
    return rows;
}

// Only reads until the file is known to be a save of ours (or empty): anything else is refused and
// left exactly as it is.
void SqlitePreferenceStore::CheckOrCreateSchema() {
    const std::string refused = "damaged or not a save file, left as it is";
    // Opening does not read the file, so this query is the first to notice content that is not a
    // database.
    const Rows objects = Query("SELECT type, name FROM sqlite_master ORDER BY type, name", refused);
    // No objects is not enough: a database whose tables were all dropped still has pages and is
    // refused below. Only a page count of 0 is taken as a new save.
    const bool empty = objects.empty() && Query("PRAGMA page_count", refused) == Rows{{"0"}};
    if (!empty) {
        // A sound database answers with the single row "ok". This comes before the schema
        // comparison, so damage is reported as damage.
        const Rows problems = Query("PRAGMA quick_check", refused);
        if (problems != Rows{{"ok"}})
            throw StoreError(name_ + ": " + refused + " (" + OneLine(problems.at(0).at(0)) + ")");
        // Both lists must match exactly, so an extra table, index or view is refused as well. The
        // ORDER BY puts "index" before "table", as in kOurObjects.
        if (objects != kOurObjects ||
            Query("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", refused) != kOurColumns) {
            throw StoreError(name_ +
                             ": not a save file of this game (it needs one table prefs(key, type, value)), "
                             "left as it is");
        }
    }
    // Belongs to the connection and is not stored in the file, so it is set at every opening.
    Query("PRAGMA synchronous = FULL", "cannot set full sync");
    if (empty) Query(kCreateTable, "cannot create the save");
}

// The key is parameter 1 in the select, upsert and delete statements. SQLite takes its own copy,
// so the string need not outlive the call.
void SqlitePreferenceStore::BindKey(const Use& use, const std::string& key, const std::string& what) const {
    Check(sqlite3_bind_text64(use.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8), what);
}

// On true the statement stands on the found row, with the type in column 0 and the value in column
// 1, until the Use ends. One step is enough because keys are unique.
bool SqlitePreferenceStore::Find(const Use& use, const std::string& key) const {
    BindKey(use, key, "cannot read \"" + key + "\"");
    const int step = sqlite3_step(use.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) Fail("cannot read \"" + key + "\"");
    return step == SQLITE_ROW;
}

// A key stored under another type, or under an unknown type name, counts as not held, so the
// getters return their default.
bool SqlitePreferenceStore::Holds(const Use& use, const std::string& key, Type type) const {
    return Find(use, key) && TypeFromName(ColumnText(use.get(), 0)) == type;
}

void SqlitePreferenceStore::BindEntry(const Use& use, const std::string& key, Type type) {
    const std::string what = "cannot write \"" + key + "\"";
    BindKey(use, key, what);
    // SQLITE_STATIC makes no copy: the text from TypeName must stay alive until the Use clears the
    // bindings.
    Check(sqlite3_bind_text(use.get(), 2, TypeName(type), -1, SQLITE_STATIC), what);
}

void SqlitePreferenceStore::Finish(const Use& use, const std::string& what) {
    if (sqlite3_step(use.get()) != SQLITE_DONE) Fail(what);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    // Declared before the Use, so the statement is reset while the mutex is still held. The other
    // calls keep the same order.
    std::lock_guard lock(mutex_);
    const Use use(select_);
    return Holds(use, key, Type::Int) ? ReadInt(use.get(), 1).value_or(defaultValue) : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Use use(select_);
    // A stored NaN comes back as NaN, not as the default.
    return Holds(use, key, Type::Float) ? ReadFloat(use.get(), 1).value_or(defaultValue) : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const Use use(select_);
    return Holds(use, key, Type::String) ? ReadString(use.get(), 1).value_or(defaultValue) : defaultValue;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    const Use use(upsert_);
    BindEntry(use, key, Type::Int);
    Check(sqlite3_bind_int64(use.get(), 3, value), "cannot write \"" + key + "\"");
    Finish(use, "cannot write \"" + key + "\"");
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    const Use use(upsert_);
    BindEntry(use, key, Type::Float);
    Check(std::isnan(value) ? sqlite3_bind_null(use.get(), 3)
                            : sqlite3_bind_double(use.get(), 3, StoredFloat(value)),
          "cannot write \"" + key + "\"");
    Finish(use, "cannot write \"" + key + "\"");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    const Use use(upsert_);
    BindEntry(use, key, Type::String);
    Check(sqlite3_bind_text64(use.get(), 3, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "cannot write \"" + key + "\"");
    Finish(use, "cannot write \"" + key + "\"");
}

// True for a key of whatever type, even where a getter would return its default.
bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const Use use(select_);
    return Find(use, key);
}

std::optional<PreferenceStore::Type> SqlitePreferenceStore::TypeOf(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const Use use(select_);
    return Find(use, key) ? TypeFromName(ColumnText(use.get(), 0)) : std::nullopt;
}

// Deleting a missing key is no error; the statement simply changes no rows.
void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    const Use use(delete_);
    BindKey(use, key, "cannot delete \"" + key + "\"");
    Finish(use, "cannot delete \"" + key + "\"");
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    const Use use(deleteAll_);
    Finish(use, "cannot delete the saved values");
}

// The mutex is held for this statement only, not until CommitWrites, because the writes in between
// must take it themselves.
void SqlitePreferenceStore::BeginWrites() {
    std::lock_guard lock(mutex_);
    const Use use(begin_);
    Finish(use, "cannot write the save");
}

void SqlitePreferenceStore::CommitWrites() {
    std::lock_guard lock(mutex_);
    const Use use(commit_);
    Finish(use, "cannot write the save");
}

void SqlitePreferenceStore::RollbackWrites() noexcept {
    std::lock_guard lock(mutex_);
    const Use use(rollback_);
    // The result is ignored: SQLite may have rolled back by itself after an error, and ROLLBACK
    // then fails with nothing left to undo.
    sqlite3_step(use.get());
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::List() const {
    std::lock_guard lock(mutex_);
    const Use use(list_);
    std::vector<Entry> entries;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(use.get())) == SQLITE_ROW) {
        const std::optional<Type> type = TypeFromName(ColumnText(use.get(), 1));
        // Rows with an unknown type name, or a value that does not read as its type, are left out
        // without failing the list.
        if (!type) continue;
        if (auto value = ValueText(*type, use.get(), 2))
            entries.push_back({ColumnText(use.get(), 0), *type, *value});
    }
    // An error also ends the loop, so without this test a partial list would pass for a whole one.
    if (step != SQLITE_DONE) Fail("cannot list the saved values");
    return entries;
}

} // namespace engine
