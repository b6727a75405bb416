#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class World;

namespace detail {
// A readable, stable class name for T, computed once.
template <typename T>
const char* TypeNameOf() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        // Drop namespaces, keep template arguments.
        std::size_t cut = full.find('<');
        std::size_t colon = full.rfind("::", cut == std::string::npos ? std::string::npos : cut);
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name.c_str();
}
}  // namespace detail

// A node of the scene tree: a name, a tag, an active flag, components and ordered children.
// Created through World::CreateObject; owned by its parent (or by the world when a root).
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    World& world() const { return *world_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    // Moves the object under a new parent (nullptr: a root), as the last child.
    // Refuses, with an error in the log, to move an object under itself or its descendants.
    void SetParent(GameObject* newParent);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by path of child names ("Panel/Title"); "Row[2]" is the third child called
    // Row. nullptr when there is none.
    GameObject* Find(std::string_view path) const;
    // The path of names from the root, "Canvas/Panel/Title", with "[n]" after a name that an
    // earlier sibling carries too: Find(Path()) is this object.
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* Root();

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), detail::TypeNameOf<T>());
        return raw;
    }
    // The first live component of type T (or derived from it), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object's and its descendants' components of type T, depth first, parents first.
    // Inactive objects are skipped unless includeInactive.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (child->IsAlive())
                if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_.at(index).get(); }

    // Survives scene loads (applies to the object's root, as only whole trees can).
    void MarkPersistent();
    bool persistent() const;

private:
    friend class World;
    GameObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component, const char* typeName);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : children_)
            if (child->IsAlive()) child->CollectInChildren<T>(found, includeInactive);
    }
    static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view path, bool activeOnly);
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
