/*
 * Turns the objects under each canvas into placed, faded nodes, draws their widgets, and answers
 * which object lies under a point or at a path. No node is kept between calls: Draw, Raycast,
 * Describe and CoverOf each resolve from the outermost canvas down, so they agree on the layout as
 * long as the screen size and the objects stay the same. Drawing and hit testing share one walk
 * over the visible objects, and its order decides what is on top. Input arrives through a callback
 * and goes to the pointer router or the focused field. Press joins the path lookup, the visibility
 * check and the cover test before it operates a widget.
 */
#include "engine/ui/UISystem.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace engine {

namespace {

bool IsGone(const GameObject& o) {
    return !o.IsAlive() || o.IsDestroying();
}

// Splits "A/B/C" at its slashes.
std::vector<std::string_view> Segments(std::string_view path) {
    // The result has at least one entry, because an empty path yields one empty name; Find relies
    // on this when it reads the first name. Doubled slashes yield an empty name between them.
    std::vector<std::string_view> out;
    while (true) {
        auto slash = path.find('/');
        out.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return out;
        path.remove_prefix(slash + 1);
    }
}

// Depth-first search where next counts the names already matched. A branch that matches early but
// lacks the rest is abandoned and the next sibling of the same name is tried, so with two "HUD"
// children, "HUD/Money" is found even if just the second one holds "Money".
GameObject* FindBelow(GameObject& from, const std::vector<std::string_view>& names, std::size_t next) {
    if (next == names.size()) return &from;
    for (Transform* child : from.transform().children()) {
        GameObject& c = *child->gameObject();
        if (IsGone(c) || c.name() != names[next]) continue;
        if (GameObject* found = FindBelow(c, names, next + 1)) return found;
    }
    return nullptr;
}

// One object holds the other, or they are the same.
bool SameBranch(const GameObject& a, const GameObject& b) {
    for (const Transform* t = &a.transform(); t; t = t->parent())
        if (t->gameObject() == &b) return true;
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (t->gameObject() == &a) return true;
    return false;
}

// Puts a parent ahead of its children and the whole subtree of one child ahead of the next.
// Activation is not checked, so switched-off objects are listed too.
void DumpBelow(const UISystem& ui, GameObject& object, nlohmann::json& out) {
    out.push_back(ui.Describe(object).ToJson());
    for (Transform* child : object.transform().children())
        if (!IsGone(*child->gameObject())) DumpBelow(ui, *child->gameObject(), out);
}

// Canvas groups and animation alpha fade the object and everything below it.
void Fade(UINode& node, const GameObject& object, const Animator* animator) {
    // The node already holds the values inherited from above, so this must multiply and not
    // assign: a group at 0.5 inside another at 0.5 gives 0.25. Once blocksRaycasts is false, no
    // group further down can turn it back on.
    object.ForEachComponent<CanvasGroup>([&node](const CanvasGroup* g) {
        node.alpha *= g->alpha;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    });
    if (animator) node.alpha *= animator->CurrentAlpha();
}

} // namespace

UISystem::UISystem(World& world) : world_(world), router_(*this) {
    world.System<InputSystem>().received.Add([this](const InputEvent& e) { OnInput(e); });
    world.System<RenderSystem>().AddOverlay(drawOrder, [this](Renderer& renderer) { Draw(renderer); });
}

// Looking widgets up by path asks for these many times a frame: the search of every object is
// done again only after the objects changed.
std::vector<Canvas*> UISystem::RootCanvases() const {
    // The version is empty until the first search, so the first call cannot mistake the empty list
    // for a found one.
    if (rootsVersion_ && *rootsVersion_ == world_.HierarchyVersion()) return roots_;
    roots_.clear();
    // The world keeps its canvases apart, so the horde's thousands of objects are not searched.
    for (Canvas* c : world_.FindObjectsOfType<Canvas>(true))
        if (c->gameObject()->GetComponent<Canvas>() == c && c->RootCanvas() == c) roots_.push_back(c);
    rootsVersion_ = world_.HierarchyVersion();
    return roots_;
}

std::vector<Canvas*> UISystem::Layers() const {
    std::vector<Canvas*> out;
    for (Canvas* c : enabled_)
        if (!IsGone(*c->gameObject()) && c->IsLayer()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->DrawsBelow(*b); });
    return out;
}

// The object must carry a Canvas, which is used without a check. The root rect is the whole screen
// in canvas units: 1280x720 pixels at a scale factor of 2 give 640x360.
UINode UISystem::RootNode(const GameObject& canvasObject) const {
    const Canvas* canvas = canvasObject.GetComponent<Canvas>();
    UINode node;
    node.canvasScale = canvas->ScaleFactor(screenSize_);
    node.screenHeight = screenSize_.y;
    node.rect = {Vector2::zero(), screenSize_ / node.canvasScale};
    Fade(node, canvasObject, canvasObject.GetComponent<Animator>());
    node.visible = canvasObject.activeInHierarchy() && canvas->enabled() && node.alpha > 0.0f;
    // Comes last because it replaces the full-screen rect and may clear the visible flag set just
    // above; in the other order that flag would be overwritten.
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) PinToWorld(*canvas, node);
    return node;
}

// Screen pixels and canvas units both count from the bottom left, y up.
void UISystem::PinToWorld(const Canvas& canvas, UINode& node) const {
    const Camera* camera = canvas.worldCamera.Get();
    if (!camera || !camera->isActiveAndEnabled()) {
        node.visible = false;
        return;
    }
    const Vector3 seen = camera->WorldToScreenPoint(canvas.transform().position());
    // A depth of zero or less means the canvas is not in front of the camera, where its projected
    // x and y give no usable place.
    if (seen.z <= 0.0f) node.visible = false;
    const RectTransform* rt = canvas.GetComponent<RectTransform>();
    const Vector2 size = rt ? rt->sizeDelta : Vector2{100.0f, 100.0f};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // Puts the pivot on the projected point. At scale 2, a point at pixel (640, 360) is (320, 180)
    // in units; a 100x100 canvas with a centred pivot then spans (270, 130) to (370, 230).
    const Vector2 at = Vector2{seen.x, seen.y} / node.canvasScale - Vector2::Scale(size, pivot);
    node.rect = {at, at + size};
}

// The Transform's local position and scale, and the animator's offset and scale tweens, move
// the element and scale it about its pivot, children included.
UINode UISystem::ChildNode(const UINode& parent, const GameObject& child, const Canvas* childCanvas) const {
    // Starting from a copy hands down the canvas scale, screen height, alpha and raycast blocking;
    // the lines below replace or narrow what differs for the child.
    UINode node = parent;
    const RectTransform* rt = child.GetComponent<RectTransform>();
    node.rect = rt ? rt->Layout(parent.rect) : parent.rect;
    Vector2 pivot = node.rect.PointAt(rt ? rt->pivot : Vector2{0.5f, 0.5f});
    Vector3 scale = child.transform().localScale();
    Vector3 offset = child.transform().localPosition();
    const Animator* a = child.GetComponent<Animator>();
    if (a) {
        scale = Vector3::Scale(scale, a->CurrentScale());
        offset += a->CurrentOffset();
    }
    Vector2 s{scale.x, scale.y};
    // The rect stays unscaled, and children lay out against it; scale and offset travel in the
    // mapping alone. The pivot term keeps the pivot fixed under scaling: with scale 2, pivot x 50
    // and offset 10 the inner offset is 50 + 10 - 100 = -40, so x 50 lands on 60 and x 60 on 80.
    node.mapping =
        parent.mapping.Compose({s, pivot + Vector2{offset.x, offset.y} - Vector2::Scale(s, pivot)});
    Fade(node, child, a);
    node.visible = parent.visible && child.activeSelf() && (!childCanvas || childCanvas->enabled()) &&
                   node.alpha > 0.0f;
    return node;
}

// Recurses up to the root, then builds the nodes on the way back down. The object must be the root
// or lie below it, or the climb would run past the top of the hierarchy.
UINode UISystem::NodeBelow(const GameObject& root, const GameObject& object) const {
    if (&object == &root) return RootNode(root);
    return ChildNode(NodeBelow(root, *object.transform().parent()->gameObject()), object,
                     object.GetComponent<Canvas>());
}

std::optional<UINode> UISystem::Resolve(const GameObject& object) const {
    const GameObject* root = nullptr;
    // The climb goes on after the first canvas found, so the outermost one wins. A nested canvas
    // is laid out as a child and inherits the scale, fade and mapping above it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) root = t->gameObject();
    if (!root) return std::nullopt;
    return NodeBelow(*root, object);
}

template <class Visit>
void UISystem::VisitVisible(GameObject& object, const UINode& node, const Visit& visit) const {
    // The parent is visited before its children, so they draw over it and win over it in Raycast.
    visit(object, node);
    for (Transform* child : object.transform().children()) {
        GameObject& c = *child->gameObject();
        // A switched-off child is hidden, and so is all below it.
        if (IsGone(c) || !c.activeSelf()) continue;
        const Canvas* canvas = c.GetComponent<Canvas>();
        // A nested layer gets its own VisitLayer call; walking into it here as well would draw its
        // widgets twice and in the wrong place in the order.
        if (canvas && canvas->IsLayer()) continue;
        UINode childNode = ChildNode(node, c, canvas);
        // Skipping the whole subtree loses nothing, since visibility is inherited and an alpha of
        // zero stays zero further down.
        if (childNode.visible) VisitVisible(c, childNode, visit);
    }
}

template <class Visit> void UISystem::VisitLayer(Canvas& layer, const Visit& visit) const {
    std::optional<UINode> node = Resolve(*layer.gameObject());
    if (node && node->visible && layer.gameObject()->activeInHierarchy())
        VisitVisible(*layer.gameObject(), *node, visit);
}

void UISystem::Draw(Renderer& renderer) {
    // Must precede the walk, because the root rects and scale factors are computed from this size.
    screenSize_ = renderer.ScreenSize();
    float now = world_.time();
    for (Canvas* layer : Layers())
        VisitLayer(*layer, [&](GameObject& object, const UINode& node) {
            object.ForEachComponent<Widget>([&](Widget* w) {
                if (w->isActiveAndEnabled()) w->Draw({renderer, node, now});
            });
        });
}

GameObject* UISystem::Raycast(Vector2 screenPoint) const {
    std::vector<Canvas*> layers = Layers();
    // Layers are listed bottom first, so going backwards tries the top one first and lower layers
    // are searched just when it has no hit.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        GameObject* hit = nullptr;
        // Later in drawing order is on top, so the last hit of the layer wins.
        VisitLayer(**layer, [&](GameObject& object, const UINode& node) {
            if (!node.blocksRaycasts) return;
            for (Widget* w : object.GetComponents<Widget>())
                if (w->raycastTarget && w->isActiveAndEnabled() && w->HitTest(node, screenPoint))
                    hit = &object;
        });
        if (hit) return hit;
    }
    return nullptr;
}

// A finger may aim anywhere on the widget: its centre, or near one of its corners.
GameObject* UISystem::CoverOf(const GameObject& object) const {
    const std::optional<UINode> node = Resolve(object);
    if (!node) return nullptr;
    const Rect r = node->ScreenRect();
    GameObject* cover = nullptr;
    for (Vector2 at : {Vector2{0.5f, 0.5f}, Vector2{0.1f, 0.1f}, Vector2{0.9f, 0.1f}, Vector2{0.1f, 0.9f},
                       Vector2{0.9f, 0.9f}}) {
        GameObject* hit = Raycast({r.x + r.w * at.x, r.y + r.h * at.y});
        // One free point is enough to count as reachable, and a point that hits nothing counts as
        // free. A panel over the left half of a button leaves the points at 0.9 open, so the
        // button is not covered. Hits on a child, such as a button's image, count as the object
        // itself.
        if (!hit || SameBranch(*hit, object)) return nullptr;
        if (!cover) cover = hit;
    }
    return cover;
}

// Whether the handler accepts the press is not asked here, so a disabled button is still returned
// and the press does not pass on to a handler above it. The root canvas's own components are
// examined before the climb stops.
PointerHandler* UISystem::HandlerFor(GameObject& hit) const {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) return h;
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->RootCanvas() == canvas)
            break;
    }
    return nullptr;
}

// If the first root canvas with a matching name lacks the rest of the path, later ones of that
// name are searched too.
GameObject* UISystem::Find(std::string_view path) const {
    std::vector<std::string_view> names = Segments(path);
    for (Canvas* c : RootCanvases())
        if (c->gameObject()->name() == names[0])
            if (GameObject* found = FindBelow(*c->gameObject(), names, 1)) return found;
    return nullptr;
}

// Names above the outermost canvas are dropped. For the chain Money, HUD, InGame, Scene with the
// canvas on InGame, rootAt is 2 and the path is "InGame/HUD/Money". Without a canvas, rootAt stays
// 0 and the object's own name is the result.
std::string UISystem::PathOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    std::size_t rootAt = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (t->gameObject()->GetComponent<Canvas>()) rootAt = chain.size() - 1;
    }
    std::string path = chain[rootAt]->name();
    for (std::size_t i = rootAt; i-- > 0;)
        path += "/" + chain[i]->name();
    return path;
}

// Visible: shown by its activation, canvases and groups, and drawn by at least one enabled
// widget when it has any (a toggle's check mark while off is not visible).
WidgetInfo UISystem::Describe(const GameObject& object) const {
    WidgetInfo info;
    info.path = PathOf(object);
    std::optional<UINode> node = Resolve(object);
    bool anyWidget = false, anyWidgetShown = false;
    // Scripts ask every frame: the object's kept searches answer, not a fresh list of each kind.
    object.ForEachComponent<Widget>([&](const Widget* w) {
        anyWidget = true;
        info.kinds.emplace_back(w->Kind());
        w->Describe(info);
        anyWidgetShown = anyWidgetShown || w->enabled();
    });
    object.ForEachComponent<Selectable>(
        [&info](const Selectable* s) { info.interactable = info.interactable || s->IsInteractable(); });
    // An object outside every canvas has no node and so reads as not visible. One without widgets,
    // such as a plain container, goes by its node alone.
    info.visible = node && node->visible && (!anyWidget || anyWidgetShown);
    return info;
}

nlohmann::json UISystem::Dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (Canvas* c : RootCanvases())
        DumpBelow(*this, *c->gameObject(), out);
    return out;
}

// The order of the checks decides which reason is reported when several apply. The press calls the
// widget directly instead of going through the router, so no pointer down or up is sent.
std::string UISystem::Press(std::string_view path) {
    GameObject* object = Find(path);
    std::string name{path};
    if (!object) return name + " was not found";
    if (!Describe(*object).visible) return name + " is hidden";
    std::vector<Selectable*> selectables = object->GetComponents<Selectable>();
    if (selectables.empty()) return name + " has nothing to press";
    if (const GameObject* cover = CoverOf(*object)) return name + " is covered by " + PathOf(*cover);
    // Stops at the first selectable that takes the press. One without a tap action returns false
    // and ends in the same refusal as a locked one.
    for (Selectable* s : selectables)
        if (s->IsInteractable() && s->Press()) return {};
    return name + " is not interactable";
}

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // The new focus is stored before listeners run, so one that asks for the focused field sees
    // the new state. Passing null ends the edit; setting the same field again reports nothing.
    focused_ = field;
    if (old) old->onEndEdit.Invoke(old->text());
}

void UISystem::OnInput(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::PointerDown:
        router_.Down(e.pointerId, e.position);
        break;
    case InputEvent::Type::PointerMove:
        router_.Move(e.pointerId, e.position);
        break;
    case InputEvent::Type::PointerUp:
        router_.Up(e.pointerId, e.position);
        break;
    case InputEvent::Type::WindowResized:
        // For this event the position carries the new window size, so touches arriving before the
        // next Draw are already tested against it.
        screenSize_ = e.position;
        break;
    case InputEvent::Type::TextInput:
        if (InputField* f = Focused()) f->Type(e.text);
        break;
    case InputEvent::Type::KeyDown:
        if (InputField* f = Focused()) {
            if (e.key == Key::Backspace)
                f->Backspace();
            else if (e.key == Key::Return)
                f->EndEdit();
        }
        break;
    default:
        break;
    }
}

} // namespace engine
