// The content readers, as the game meets a data folder: one shipped file replaced by the input, the
// others as shipped. The first byte's low 7 bits pick the file (its place among the shipped .json
// files, in name order), the rest is its text. When the first byte's top bit is set, content that
// loads is also played for a few frames by the program itself, so what the readers accept is also
// what the scenes can build (a play is a hundred times slower than a load, so only some inputs ask).

#include "app/Program.h"
#include "engine/core/Log.h"
#include "game/content/ContentLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

// A copy of the shipped data folder in memory-backed storage where there is some.
struct DataCopy {
    fs::path folder;
    fs::path profile;
    std::vector<std::string> files;
    std::map<std::string, std::string> shipped;

    DataCopy() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path root = base / ("scrapdrive-fuzz-content-" + std::to_string(::getpid()));
        folder = root / "data";
        profile = root / "profile";
        fs::remove_all(root);
        fs::create_directories(profile);
        fs::copy(SCRAPDRIVE_SOURCE_DIR "/data", folder, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
            shipped[file] = ReadAll(folder / file);
    }
};

DataCopy& Data() {
    static DataCopy data;
    return data;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    Data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    DataCopy& data = Data();
    const std::string& file = data.files[(bytes[0] & 0x7f) % data.files.size()];
    const bool play = (bytes[0] & 0x80) != 0;
    WriteAll(data.folder / file, reinterpret_cast<const char*>(bytes + 1), size - 1);
    if (game::ContentLoader::LoadFolder(data.folder).content && play) {
        app::Options options;
        options.headless = true;
        options.autopilot = true;
        options.seconds = 0.1f;
        options.data = data.folder;
        options.profile = data.profile;
        app::Program(options).Run();
    }
    const std::string& shipped = data.shipped[file];
    WriteAll(data.folder / file, shipped.data(), shipped.size());
    return 0;
}
