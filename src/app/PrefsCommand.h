#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// `scrapdrive prefs ...`: reads and edits the save in a profile folder. `args` are the words after
// "prefs": list | get KEY | set KEY int|float|string VALUE | delete KEY.
// Returns 0 when done, 1 when the key is missing or the save cannot be used, 2 for a wrong command
// line (nothing is opened then). Problems are one line on `err`.
// How many words a prefs command takes, its own name included (set: 4); 0 for no command. The
// words after the command's name are data, whatever they look like ("-h" is a value).
std::size_t PrefsCommandWords(std::string_view command);

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& profileFolder,
                    std::ostream& out, std::ostream& err);

} // namespace app
