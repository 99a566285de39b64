#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `scrapdrive balance ...`: plays the grid, writes the report; the exit status.
int RunBalanceCommand(const std::vector<std::string>& words, const std::filesystem::path& dataFolder,
                      std::ostream& out, std::ostream& err);

} // namespace app
