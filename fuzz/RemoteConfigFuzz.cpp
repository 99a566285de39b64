// The remote configuration of the profile folder: the input is the text of remote_config.json. The
// values it gives are read as the game reads them; the difficulty must come out playable.

#include "engine/core/Log.h"
#include "game/core/LevelDataHolder.h"
#include "platform/analytics/FakeGameAnalytics.h"
#include "platform/analytics/RemoteConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    platform::RemoteConfigValues read =
        platform::ParseRemoteConfig(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!read.problem.empty() && !read.values.empty()) std::abort();
    platform::FakeGameAnalytics service;
    service.remoteConfig = std::move(read.values);
    const float difficulty = game::LevelDataHolder::RemoteDifficulty();
    if (!(difficulty >= game::LevelDataHolder::DifficultyRemoteLowest &&
          difficulty <= game::LevelDataHolder::DifficultyRemoteHighest))
        std::abort();
    return 0;
}
