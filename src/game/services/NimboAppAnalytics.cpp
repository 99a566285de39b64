#include "game/services/NimboAppAnalytics.h"

#include "engine/core/Log.h"
#include "game/services/NimboSingleton.h"
#include "platform/analytics/AppAnalyticsService.h"

#include <string>

namespace game {

void NimboAppAnalytics::Awake() {
    if (!ClaimServiceInstance(this)) return;
    platform::AppAnalyticsService* service = platform::AppAnalyticsService::Instance();
    if (!service) {
        engine::Log::Warning("NimboAppAnalytics: No app analytics service installed");
        return;
    }
    engine::Log::Info("NimboAppAnalytics: Preparing app analytics");
    service->CheckDependencies([readiness = readiness, service](platform::DependencyStatus status) {
        OnDependenciesChecked(*readiness, *service, status);
    });
}

// Runs on the service's thread: the handle is written before the flag that publishes it.
void NimboAppAnalytics::OnDependenciesChecked(Readiness& readiness,
                                              const platform::AppAnalyticsService& service,
                                              platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::Log::Error("NimboAppAnalytics: Could not resolve all app analytics dependencies: " +
                           std::to_string(static_cast<int>(status)));
        return;
    }
    readiness.app = service.DefaultApp();
    readiness.isReady.store(true, std::memory_order_release);
    engine::Log::Info("NimboAppAnalytics: App analytics is ready");
}

void NimboAppAnalytics::OnDestroy() {
    Release(this);
}

} // namespace game
