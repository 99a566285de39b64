/*
 * Loads a regular file whole into a string, checking its type and size first, and reports each
 * failure through Problem, so text holds a value only after a full read.
 */
#include "engine/text/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
TextFileResult Problem(std::string problem, bool missing = false) {
    return TextFileResult{std::nullopt, missing, std::move(problem)};
}
} // namespace

TextFileResult ReadTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before ec because status() may set ec for a missing path too, and only this case sets
    // missing.
    if (status.type() == std::filesystem::file_type::not_found) return Problem("does not exist", true);
    if (ec) return Problem("cannot be read: " + ec.message());
    if (std::filesystem::is_directory(status)) return Problem("is a directory, not a file");
    if (!std::filesystem::is_regular_file(status)) return Problem("is not a regular file");
    // Checked before the read, so an oversized file is not pulled into memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Problem("cannot be read: " + ec.message());
    if (size > kMaxTextFileBytes)
        return Problem("is larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MiB");
    // Binary mode hands the bytes over without line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Problem(std::string("cannot be read: ") + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Problem("cannot be read");
    return TextFileResult{std::move(text), false, {}};
}

} // namespace engine
