#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshTree(this);
}

void GameObject::Attach(std::unique_ptr<Component> component, const char* typeName) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->typeName_ = typeName;
    components_.push_back(std::move(component));
    world_->Register(raw);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        world_->log().Error("Cannot move '" + name_ + "' under itself or one of its children");
        return;
    }
    if (newParent && !newParent->IsAlive()) return;
    GameObject* oldParent = parent_;
    auto owned = world_->Detach(this);
    if (!owned) return;
    world_->Adopt(std::move(owned), newParent);
    if (oldParent) oldParent->NotifyChildrenChanged();
    NotifyParentChanged();
    if (newParent) newParent->NotifyChildrenChanged();
    world_->RefreshTree(this);
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    std::size_t from = GetSiblingIndex();
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(list.size() - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (!child->IsAlive() || child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::MarkPersistent() { Root()->persistent_ = true; }

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void GameObject::NotifyParentChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive() || !c->awoken_) continue;
        try {
            c->OnParentChanged();
        } catch (...) {
            ReportFailure(std::string("OnParentChanged of ") + c->TypeName(), std::current_exception());
        }
    }
}

void GameObject::NotifyChildrenChanged() {
    if (destroying_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive() || !c->awoken_) continue;
        try {
            c->OnChildrenChanged();
        } catch (...) {
            ReportFailure(std::string("OnChildrenChanged of ") + c->TypeName(), std::current_exception());
        }
    }
}

}  // namespace engine
