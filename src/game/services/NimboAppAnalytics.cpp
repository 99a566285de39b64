/*
 * Queues analytics events on the main thread until a dependency check, finished on the service's
 * thread, has an outcome. Awake starts the check and OnDependenciesChecked stores its result in
 * the shared Readiness. Deliver, Update and OnDestroy all go through SettleWaiting, which reads
 * that result and sends, drops or keeps the queue.
 */
#include "game/services/NimboAppAnalytics.h"

#include "engine/core/Log.h"
#include "game/services/NimboSingleton.h"
#include "platform/analytics/AppAnalyticsService.h"

#include <string>
#include <thread>

namespace game {

void NimboAppAnalytics::Awake() {
    if (!ClaimServiceInstance(this)) return;
    platform::AppAnalyticsService* service = platform::AppAnalyticsService::Instance();
    if (!service) {
        engine::Log::Warning("NimboAppAnalytics: No app analytics service installed");
        // Without this outcome the check would count as running forever and delivered events would
        // pile up.
        readiness->check.store(Check::failed, std::memory_order_release);
        return;
    }
    engine::Log::Info("NimboAppAnalytics: Preparing app analytics");
    // Captures a copy of the shared pointer and not this, so the outcome has somewhere to go even
    // after the component is destroyed.
    service->CheckDependencies([readiness = readiness, service](platform::DependencyStatus status) {
        OnDependenciesChecked(*readiness, *service, status);
    });
}

// Runs on the service's thread: the handle is written before the outcome that publishes it.
void NimboAppAnalytics::OnDependenciesChecked(Readiness& readiness,
                                              const platform::AppAnalyticsService& service,
                                              platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::Log::Error("NimboAppAnalytics: Could not resolve all app analytics dependencies: " +
                           std::to_string(static_cast<int>(status)));
        readiness.check.store(Check::failed, std::memory_order_release);
        return;
    }
    readiness.app = service.DefaultApp();
    readiness.check.store(Check::passed, std::memory_order_release);
    engine::Log::Info("NimboAppAnalytics: App analytics is ready");
}

void NimboAppAnalytics::Deliver(Delivery delivery) {
    // Queued even when the check has passed, so earlier events still go out first.
    waiting.push_back(std::move(delivery));
    SettleWaiting();
}

void NimboAppAnalytics::Update() {
    if (!waiting.empty()) SettleWaiting();
}

void NimboAppAnalytics::SettleWaiting() {
    const Check check = readiness->check.load(std::memory_order_acquire);
    if (check == Check::running) return;
    // Emptied before any delivery runs: one that calls Deliver again then adds to a fresh list,
    // not the one being looped over.
    std::vector<Delivery> due = std::move(waiting);
    waiting.clear();
    platform::AppAnalyticsService* service = platform::AppAnalyticsService::Instance();
    if (check == Check::failed || !service) return;
    for (const Delivery& delivery : due)
        delivery(*service);
}

// The app closing while the check runs: what waited still goes out if the check ends within a
// moment (the desktop's takes a twentieth of a second), instead of being lost with the starter.
void NimboAppAnalytics::OnDestroy() {
    const auto giveUp = std::chrono::steady_clock::now() + kClosingWait;
    while (!waiting.empty() && readiness->check.load(std::memory_order_acquire) == Check::running &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // If the check is still running after the wait, this sends nothing and the events go with the
    // component.
    SettleWaiting();
    Release(this);
}

} // namespace game
