#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A scene load running over several frames.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    std::string scene;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scenes are named builders. Loading one replaces every object of the active scene except those
// marked to survive loads, then runs the builder.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> Names() const;

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    // Replaces the active scene now; inside a frame the switch waits for the frame's end.
    void LoadScene(const std::string& name);
    // Loads over several frames; progress runs from 0 to 1.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void DontDestroyOnLoad(GameObject& object);

    // old scene, new scene; raised once the new scene's objects are awake
    Event<const Scene&, const Scene&> activeSceneChanged;

    // Advances asynchronous loads; called by the world at the end of each frame.
    void EndOfFrame();

private:
    void Switch(const std::string& name);

    World& world_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    std::string pendingLoad_;
};

} // namespace engine
