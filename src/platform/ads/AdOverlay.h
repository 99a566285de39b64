#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
} // namespace engine

namespace platform {

class LocalAdMediation;

// The card a local ad plays as, over everything else on screen: what kind of ad it is, its
// placement, the seconds left and two buttons (close, and the ad's own link). It also keeps the
// local mediation's clock, so it lives on a canvas that survives scene loads.
class AdOverlay : public engine::Component {
public:
    static constexpr const char* CanvasName = "Ads";
    static constexpr int SortOrder = 1000;

    // A hidden card on its own canvas in the current world, driven by the mediation.
    static AdOverlay* Create(LocalAdMediation& mediation);

    void Show(const std::string& title, const std::string& placement);
    void SetCountdown(const std::string& text);
    void Hide();
    bool IsShown() const;
    void Detach() { mediation = nullptr; }

    void Update() override;

private:
    void Close();
    void Click();

    LocalAdMediation* mediation = nullptr;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> placement;
    engine::Ref<engine::Text> countdown;
};

} // namespace platform
