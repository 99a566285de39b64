#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "platform/analytics/AppAnalyticsService.h"

#include <atomic>
#include <memory>
#include <optional>

namespace game {

// Checks the app-analytics service's dependencies when created and says when the service may be
// used. The check completes on the service's worker thread; the main thread only reads IsReady.
class NimboAppAnalytics : public engine::Component, public engine::Singleton<NimboAppAnalytics> {
public:
    bool IsReady() const { return readiness->isReady.load(std::memory_order_acquire); }

    void Awake() override;
    void OnDestroy() override;

private:
    // Shared with the check's continuation, which may finish after this component is gone.
    struct Readiness {
        std::optional<platform::AppHandle> app;
        std::atomic<bool> isReady{false};
    };

    static void OnDependenciesChecked(Readiness& readiness, const platform::AppAnalyticsService& service,
                                      platform::DependencyStatus status);

    std::shared_ptr<Readiness> readiness = std::make_shared<Readiness>();
};

} // namespace game
