#pragma once

#include "engine/core/Singleton.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The save cannot be used: a damaged or foreign file, or one that fails to read or write. The
// message names the file; the file is left as it was.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's saved values: ints, floats and strings by key, read with a default. Every write is
// durable when the call returns. A key holds one type; reading it as another gives the default.
// Writing a key with another type replaces it. When the file fails under a running game (disk full,
// I/O error, damaged by someone else) the calls throw StoreError rather than lose a write silently.
// The first store alive is the one the game uses (Instance): the program's, or a test's.
class PreferenceStore : public Singleton<PreferenceStore> {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        std::string value; // as text: ints in decimal, floats in the general form
    };

    PreferenceStore() { Claim(this); }
    virtual ~PreferenceStore() { Release(this); }
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // "int", "float", "string": how types are written in the save and on the command line.
    static const char* TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);

    enum class Access {
        Play,    // the one program that plays the profile: holds its ProfileLock
        ReadOnly // looks at the values beside a running game; writes are refused by the file
    };
    // <profile>/prefs.db, creating the folder and file when missing (Play only). Throws StoreError,
    // also when another program plays the profile or holds the file locked.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& profileFolder,
                                                 Access access = Access::Play);
    // The save file Open uses in a profile folder.
    static std::filesystem::path FileIn(const std::filesystem::path& profileFolder);
    // Nothing on disk; for tests.
    static std::unique_ptr<PreferenceStore> InMemory();

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<Type> TypeOf(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<Entry> List() const = 0;

    // Adds to a stored int (missing reads as 0) and stores the sum, held at the int range rather
    // than wrapping; returns it. Counters and totals go through here.
    int AddInt(const std::string& key, int amount);

    // The writes made while one is open land together or not at all: a program killed in between
    // leaves none of them. They nest; the outermost one writes. Leaving without Commit (an
    // exception) drops the writes.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        PreferenceStore& store_;
        bool done_ = false;
    };

protected:
    virtual void BeginWrites() = 0;
    virtual void CommitWrites() = 0;
    virtual void RollbackWrites() noexcept = 0;

private:
    int openTransactions_ = 0;
    bool transactionDropped_ = false;
};

} // namespace engine
