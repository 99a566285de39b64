#pragma once

#include "engine/store/PreferenceStore.h"
#include "engine/store/ProfileLock.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save as an SQLite database holding one plain table, prefs(key, type, value), so it can be read
// with the sqlite3 tool. Each write is its own transaction with full sync.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // The file is created when missing (unless read-only) and checked when present; the store keeps
    // the lock for as long as it lives. Throws StoreError.
    static std::unique_ptr<SqlitePreferenceStore> OpenFile(const std::filesystem::path& file,
                                                           ProfileLock lock, bool readOnly);
    static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    std::optional<Type> TypeOf(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> List() const override;

protected:
    void BeginWrites() override;
    void CommitWrites() override;
    void RollbackWrites() noexcept override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    using Rows = std::vector<std::vector<std::string>>;
    class Use;

    SqlitePreferenceStore(const std::string& location, std::string name, ProfileLock lock, bool readOnly);
    [[noreturn]] void Fail(const std::string& what) const;
    void Check(int result, const std::string& what) const;
    Statement Prepare(const char* sql, const std::string& what);
    Rows Query(const char* sql, const std::string& what);
    void CheckOrCreateSchema();
    void BindKey(const Use& use, const std::string& key, const std::string& what) const;
    bool Find(const Use& use, const std::string& key) const;
    bool Holds(const Use& use, const std::string& key, Type type) const;
    void BindEntry(const Use& use, const std::string& key, Type type);
    void Finish(const Use& use, const std::string& what);

    std::string name_; // the file, as messages name it
    ProfileLock lock_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    mutable std::mutex mutex_;
    Statement select_, upsert_, delete_, deleteAll_, list_, begin_, commit_, rollback_;
};

} // namespace engine
