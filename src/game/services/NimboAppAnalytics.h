#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "platform/analytics/AppAnalyticsService.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace game {

// Checks the app-analytics service's dependencies when created and says when the service may be
// used. The check completes on the service's worker thread; the main thread only reads its
// outcome. Events handed over while the check runs wait for it, in order: they go out once it
// passes and are dropped if it fails.
class NimboAppAnalytics : public engine::Component, public engine::Singleton<NimboAppAnalytics> {
public:
    using Delivery = std::function<void(platform::AppAnalyticsService&)>;
    // How long the starter, when it goes, waits for a running check so that waiting events go out.
    static constexpr std::chrono::milliseconds kClosingWait{250};

    bool IsReady() const { return readiness->check.load(std::memory_order_acquire) == Check::passed; }
    std::size_t WaitingEvents() const { return waiting.size(); }
    // Main thread only.
    void Deliver(Delivery delivery);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Check { running, passed, failed };

    // Shared with the check's continuation, which may finish after this component is gone.
    struct Readiness {
        std::optional<platform::AppHandle> app;
        std::atomic<Check> check{Check::running};
    };

    static void OnDependenciesChecked(Readiness& readiness, const platform::AppAnalyticsService& service,
                                      platform::DependencyStatus status);
    // Sends what waited once the check passed, forgets it once it failed.
    void SettleWaiting();

    std::shared_ptr<Readiness> readiness = std::make_shared<Readiness>();
    std::vector<Delivery> waiting;
};

} // namespace game
