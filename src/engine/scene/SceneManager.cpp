/*
 * Replaces one scene's objects with another's by destroying the old ones and running a named
 * builder. Direct and asynchronous loads both end in Switch; a direct load asked for during a tick
 * waits in pendingLoad_ until EndOfFrame. An object's scene_ pointer decides its fate: roots that
 * point to persistent_ survive.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// An asynchronous load reads 0.3, 0.6 and 0.9 after its first three frame ends, and switches on
// the fourth.
constexpr float progressPerFrame = 0.3f;
}

SceneManager::SceneManager(World& world)
    : world_(world), active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>(PersistentSceneName)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("SceneManager: no scene named " + name);
        return;
    }
    if (world_.inTick_) {
        // There is one slot, so the last load asked for in a frame wins.
        pendingLoad_ = name;
        return;
    }
    Switch(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (!Has(name)) {
        Log::Error("SceneManager: no scene named " + name);
        // The operation comes back already done, so a caller waiting for isDone does not wait
        // forever.
        op->done_ = true;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.transform().root()->gameObject();
    if (root != &object)
        Log::Warning("SceneManager: \"" + object.name() +
                     "\" outlives scene loads only with its whole root \"" + root->name() +
                     "\", which is kept too. Call DontDestroyOnLoad on the root, or unparent \"" +
                     object.name() + "\" first.");
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Every object in the tree carries its own scene_, so the whole tree is walked and not
        // just the root.
        o->scene_ = persistent_.get();
        for (Transform* c : o->transform().children())
            stack.push_back(c->gameObject());
    }
}

void SceneManager::EndOfFrame() {
    // The name is taken out before the switch, so a load requested while switching is not wiped
    // afterwards.
    if (!pendingLoad_.empty()) Switch(std::exchange(pendingLoad_, {}));
    // A builder may call LoadSceneAsync, which grows loads_; looping over a copy keeps the
    // iteration valid. The new operation starts at the next frame's end.
    auto loads = loads_;
    for (auto& op : loads) {
        if (op->progress_ < 0.9f) {
            op->progress_ = std::min(0.9f, op->progress_ + progressPerFrame);
            continue;
        }
        Switch(op->scene);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    std::erase_if(loads_, [](const auto& op) { return op->done_; });
}

void SceneManager::Switch(const std::string& name) {
    std::vector<GameObject*> doomed;
    for (const auto& o : world_.Objects())
        if (o->IsAlive() && o->scene_ != persistent_.get() && !o->transform().parent())
            doomed.push_back(o.get());
    for (GameObject* o : doomed)
        world_.MarkDestroying(o);
    for (GameObject* o : doomed)
        if (o->IsAlive()) world_.DestroyNow(o);
    world_.DestroyPending();

    auto next = std::make_unique<Scene>(name);
    Scene* old = active_.get();
    // The old scene is kept, not freed, so references from ActiveScene and the one passed to the
    // event below stay valid.
    retired_.push_back(std::move(active_));
    // Set before the builder runs, so ActiveScene already names the new scene inside it.
    active_ = std::move(next);
    {
        BuildScope scope(world_);
        builders_.at(name)();
    }
    activeSceneChanged.Invoke(*old, *active_);
}

} // namespace engine
