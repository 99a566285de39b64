/*
 * Runs one prefs command against the save in a profile folder and returns its exit status.
 * RunPrefsCommand checks the command name, the word count and, for set, the type and value before
 * it opens the store. Run then relies on those checks and does the listing, reading, writing or
 * deleting. Keys, values and error texts from outside are mostly escaped on output, so that a
 * control character in them cannot break up a line.
 */
#include "app/PrefsCommand.h"

#include "engine/store/PreferenceStore.h"
#include "engine/text/Escape.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

namespace app {

namespace {

using engine::PreferenceStore;
using Value = std::variant<int, float, std::string>;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;
constexpr const char* kUsage = "usage: prefs list | get KEY | set KEY int|float|string VALUE | delete KEY";

struct Command {
    const char* name;
    std::size_t words; // including the command's own name
};
// PrefsCommandWords and RunPrefsCommand both read this table. A new command needs a row here, a
// branch in Run and a mention in kUsage.
constexpr Command kCommands[] = {{"list", 1}, {"get", 2}, {"set", 4}, {"delete", 2}};

// Returns the status so a caller can report and leave in one statement. The usage is left out when
// the command had the right shape but a bad type or value.
int WrongCommandLine(std::ostream& err, const std::string& problem, bool showUsage = true) {
    err << "prefs: " << problem;
    if (showUsage) err << " (" << kUsage << ")";
    err << '\n';
    return kWrongCommandLine;
}

// The type decides how the same text is read: "12" becomes an int, a float or a string. Numbers
// that do not parse give nullopt, while a string takes any text, even an empty one.
std::optional<Value> ParseValue(PreferenceStore::Type type, const std::string& text) {
    switch (type) {
    case PreferenceStore::Type::Int:
        if (const auto value = engine::NumberFormat::ParseInt(text)) return *value;
        return std::nullopt;
    case PreferenceStore::Type::Float:
        if (const auto value = engine::NumberFormat::ParseInvariantFloat(text)) return *value;
        return std::nullopt;
    case PreferenceStore::Type::String:
        return text;
    }
    return std::nullopt;
}

// A variant holds one alternative at a time, so just one of these setters runs, and the stored
// type follows the parsed one.
void Write(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// One entry a line, whatever the text holds.
std::string Escaped(const std::string& text) {
    return engine::EscapeControlCharacters(text);
}

// The text in double quotes, escaped.
std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted += Escaped(text);
    quoted += '"';
    return quoted;
}

// Tabs separate key, type and value; escaping the key and value keeps their own control characters
// from looking like separators.
void List(const PreferenceStore& store, std::ostream& out) {
    for (const auto& entry : store.List()) {
        out << Escaped(entry.key) << '\t' << PreferenceStore::TypeName(entry.type) << '\t'
            << Escaped(entry.value) << '\n';
    }
}

// The value as list shows it.
std::optional<std::string> ValueText(const PreferenceStore& store, const std::string& key) {
    for (auto& entry : store.List()) {
        if (entry.key == key) return std::move(entry.value);
    }
    return std::nullopt;
}

int NoKey(const std::string& key, const std::filesystem::path& folder, std::ostream& err) {
    err << "prefs: no key " << Quoted(key) << " in " << Escaped(PreferenceStore::FileIn(folder).string())
        << '\n';
    return kFailed;
}

// Runs a checked command line; `value` is what set writes.
int Run(PreferenceStore& store, const std::vector<std::string>& args, const std::optional<Value>& value,
        const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    const std::string& command = args[0];
    if (command == "list") {
        List(store, out);
        return kDone;
    }
    // Safe to index, since list has already returned and the other commands were checked to have
    // at least two words.
    const std::string& key = args[1];
    if (command == "set") {
        // The value is present here because RunPrefsCommand returns early when set's text does not
        // parse.
        Write(store, key, *value);
        return kDone;
    }
    // A row whose value does not read as its type is not shown, but can still be deleted.
    const std::optional<std::string> text = command == "get" ? ValueText(store, key) : std::nullopt;
    // For delete the text is always empty, so the key itself is looked up instead.
    if (command == "get" ? !text : !store.HasKey(key)) return NoKey(key, folder, err);
    if (command == "get") {
        // Written without the escaping that list applies.
        out << *text << '\n';
    } else {
        store.DeleteKey(key);
    }
    return kDone;
}

} // namespace

std::size_t PrefsCommandWords(std::string_view command) {
    // No row has a count of 0, which leaves 0 free to mean an unknown command.
    for (const Command& c : kCommands)
        if (command == c.name) return c.words;
    return 0;
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& profileFolder,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) return WrongCommandLine(err, "missing command");
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return args[0] == c.name; });
    if (command == std::end(kCommands)) return WrongCommandLine(err, "unknown command " + Quoted(args[0]));
    // The counts include the command's name, as args does: "set lives int 3" has 4 words.
    if (args.size() != command->words)
        return WrongCommandLine(err, "wrong number of arguments for " + args[0]);

    std::optional<Value> value;
    // Parsed before the store is opened, so a bad type or value returns 2 and leaves the save
    // untouched.
    if (args[0] == "set") {
        const auto type = PreferenceStore::TypeFromName(args[2]);
        if (!type)
            return WrongCommandLine(
                err, "unknown type " + Quoted(args[2]) + "; expected int, float or string", false);
        value = ParseValue(*type, args[3]);
        if (!value)
            return WrongCommandLine(err, Quoted(args[3]) + " is not a valid " + args[2] + " value", false);
    }
    // Looking neither creates a profile nor waits for a running game to end.
    const bool looking = args[0] == "list" || args[0] == "get";
    // Covers the work in Run as well as the opening, so a StoreError from either becomes one line
    // and status 1.
    try {
        // With no save file, list succeeds and prints nothing, while get reports the missing key
        // and returns 1.
        if (looking && !std::filesystem::exists(PreferenceStore::FileIn(profileFolder)))
            return args[0] == "list" ? kDone : NoKey(args[1], profileFolder, err);
        const auto store = PreferenceStore::Open(profileFolder, looking ? PreferenceStore::Access::ReadOnly
                                                                        : PreferenceStore::Access::Play);
        return Run(*store, args, value, profileFolder, out, err);
    } catch (const engine::StoreError& e) {
        err << "prefs: " << Escaped(e.what()) << '\n';
        return kFailed;
    }
}

} // namespace app
