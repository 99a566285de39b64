#include "engine/store/PreferenceStore.h"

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
    for (Type type : {Type::Int, Type::Float, Type::String}) {
        if (name == TypeName(type)) return type;
    }
    return std::nullopt;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& profileFolder) {
    std::error_code error;
    std::filesystem::create_directories(profileFolder, error);
    if (error)
        throw StoreError(profileFolder.string() + ": cannot create the profile folder (" + error.message() +
                         ")");
    return SqlitePreferenceStore::OpenFile(FileIn(profileFolder));
}

std::filesystem::path PreferenceStore::FileIn(const std::filesystem::path& profileFolder) {
    return profileFolder / "prefs.db";
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return SqlitePreferenceStore::OpenInMemory();
}

} // namespace engine
