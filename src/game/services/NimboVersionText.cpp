/*
 * Fills the Text on the same object once, at Start, with the app version and the remote
 * difficulty. LabelOf does the composing from plain strings, so it needs no scene or service.
 */
#include "game/services/NimboVersionText.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataHolder.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace Nimbo {

const char* NimboVersionText::AppVersion() {
    // The macro has to be defined by the build as a string.
    return SCRAPDRIVE_VERSION;
}

std::string NimboVersionText::LabelOf(const std::string& version, const std::string& remoteDifficulty) {
    const std::string label = "v" + version;
    // The value is parsed and formatted again, so the label shows the number rather than the raw
    // remote text.
    const std::optional<float> value = engine::NumberFormat::ParseInvariantFloat(remoteDifficulty);
    return value ? label + " " + engine::NumberFormat::General(*value) : label;
}

void NimboVersionText::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const platform::GameAnalyticsService* service = platform::GameAnalyticsService::Instance();
    using game::LevelDataHolder;
    // Without the analytics service the default takes the remote value's place and goes through
    // LabelOf like any other.
    const std::string remote = service ? service->RemoteConfigString(LevelDataHolder::DifficultyRemoteKey,
                                                                     LevelDataHolder::DifficultyRemoteDefault)
                                       : LevelDataHolder::DifficultyRemoteDefault;
    label->text = LabelOf(AppVersion(), remote);
}

} // namespace Nimbo
