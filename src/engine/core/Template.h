#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A named builder that makes a fresh object tree with its authored values. The builder fills the
// root it is given; every component wakes once the whole tree is built.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

    GameObject* Instantiate() const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation) const;
    // Placed at the parent's origin, in its space.
    GameObject* Instantiate(Transform* parent) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const;
    // At the position, keeping the rotation the template gives its root.
    GameObject* InstantiateAt(Vector3 position, Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

// Templates by name, for content that refers to others by name.
class TemplateRegistry {
public:
    void Add(Template t) { templates_[t.name()] = std::move(t); }
    const Template* Find(const std::string& name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }
    bool Has(const std::string& name) const { return templates_.count(name) > 0; }
    std::size_t size() const { return templates_.size(); }

private:
    std::map<std::string, Template> templates_;
};

} // namespace engine
