#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `scrapdrive prefs ...`: reads and edits the save in a profile folder. `args` are the words after
// "prefs": list | get KEY | set KEY int|float|string VALUE | delete KEY.
// Returns 0 when done, 1 when the key is missing or the save cannot be used, 2 for a wrong command
// line (nothing is opened then). Problems are one line on `err`.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& profileFolder,
                    std::ostream& out, std::ostream& err);

} // namespace app
