/*
 * Opens preference stores and groups their writes into nested transactions. The count of open
 * transactions and the dropped flag live in the store and are shared by all nesting levels, so
 * only the outermost level calls BeginWrites, CommitWrites or RollbackWrites.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/math/Mathf.h"
#include "engine/store/ProfileLock.h"
#include "engine/store/SqlitePreferenceStore.h"

#include <system_error>

namespace engine {

const char* PreferenceStore::TypeName(Type type) {
    switch (type) {
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    case Type::String:
        return "string";
    }
    return "";
}

std::optional<PreferenceStore::Type> PreferenceStore::TypeFromName(std::string_view name) {
    // Comparing against TypeName keeps both directions in step; an unknown name gives nullopt.
    for (Type type : {Type::Int, Type::Float, Type::String}) {
        if (name == TypeName(type)) return type;
    }
    return std::nullopt;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& profileFolder,
                                                       Access access) {
    // Reading takes no lock and creates no folder, so it works beside a running game.
    if (access == Access::ReadOnly) return SqlitePreferenceStore::OpenFile(FileIn(profileFolder), {}, true);
    std::error_code error;
    std::filesystem::create_directories(profileFolder, error);
    if (error)
        throw StoreError(profileFolder.string() + ": cannot create the profile folder (" + error.message() +
                         ")");
    // The lock file lies in the folder, so the folder must exist first. The lock is held before
    // the database is opened and then moves into the store.
    ProfileLock lock = ProfileLock::Take(profileFolder);
    return SqlitePreferenceStore::OpenFile(FileIn(profileFolder), std::move(lock), false);
}

int PreferenceStore::AddInt(const std::string& key, int amount) {
    // If SetInt throws, the destructor drops the transaction.
    Transaction transaction(*this);
    const int value = Mathf::SaturatingAdd(GetInt(key, 0), amount);
    SetInt(key, value);
    transaction.Commit();
    return value;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    if (store_.openTransactions_ == 0) {
        // This comes before the count is raised: if it throws, no destructor runs for this object
        // and the count is still 0.
        store_.BeginWrites();
        store_.transactionDropped_ = false;
    }
    ++store_.openTransactions_;
}

void PreferenceStore::Transaction::Commit() {
    if (done_) return;
    // Set first, so that the destructor does not count down again even when CommitWrites throws.
    done_ = true;
    if (--store_.openTransactions_ > 0) return;
    // An inner transaction left without Commit dooms the whole group, including inner ones that
    // did commit.
    if (store_.transactionDropped_) {
        store_.RollbackWrites();
        return;
    }
    try {
        store_.CommitWrites();
    } catch (...) {
        store_.RollbackWrites();
        throw;
    }
}

PreferenceStore::Transaction::~Transaction() {
    if (done_) return;
    store_.transactionDropped_ = true;
    // At depth two the count falls to 1 and only the flag is left behind; the outer transaction
    // does the rollback.
    if (--store_.openTransactions_ == 0) store_.RollbackWrites();
}

std::filesystem::path PreferenceStore::FileIn(const std::filesystem::path& profileFolder) {
    return profileFolder / "prefs.db";
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return SqlitePreferenceStore::OpenInMemory();
}

} // namespace engine
