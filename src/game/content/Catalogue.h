#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Authored records of one kind by id, in authored order. Records never move once added, so
// other records and components may point at them for the life of the content.
template <class T> class Catalogue {
public:
    struct Entry {
        std::string id;
        std::unique_ptr<T> record;
    };

    T& Add(std::string id) {
        entries.push_back(Entry{std::move(id), std::make_unique<T>()});
        return *entries.back().record;
    }
    const T* Find(std::string_view id) const {
        auto found =
            std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        return found == entries.end() ? nullptr : found->record.get();
    }
    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Size() const { return entries.size(); }

private:
    std::vector<Entry> entries;
};

} // namespace game
