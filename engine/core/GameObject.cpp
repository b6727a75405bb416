/*
 * Maintains the scene tree: links between objects, sibling order and lookup by path. An object
 * sits in one owning list, its parent's children_ or the world's roots_, and its place there is
 * its sibling index. A change of parent passes ownership through the world's Detach and Adopt,
 * then runs the components' hooks, then refreshes activity. Objects that are no longer alive may
 * still be in a list, so path code tests IsAlive before counting a name.
 */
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
    // Owner and type name must be in place before Register, since the component reaches its world
    // through owner_.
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
    // Either case would close a loop of parents, and the walks in Root and IsChildOf would never
    // end. IsChildOf starts at the parent, so the object itself is tested separately.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        world_->log().Error("Cannot move '" + name_ + "' under itself or one of its children");
        return;
    }
    if (newParent && !newParent->IsAlive()) return;
    // Kept for the notification below, when parent_ no longer names the old parent.
    GameObject* oldParent = parent_;
    auto owned = world_->Detach(this);
    if (!owned) return;
    world_->Adopt(std::move(owned), newParent);
    if (oldParent) oldParent->NotifyChildrenChanged();
    NotifyParentChanged();
    if (newParent) newParent->NotifyChildrenChanged();
    // Activity depends on the ancestors, so the subtree is refreshed after the move.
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
    // The index is the final position, counted after the removal: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(list.size() - 1);
}

namespace {
// A path segment "Name" or "Name[2]": the third sibling called Name.
std::pair<std::string_view, std::size_t> Segment(std::string_view head) {
    // "Row[2]" gives {"Row", 2} and "Row[]" gives {"Row", 0}. Without a closing bracket, or with a
    // non-digit inside as in "Row[x]", the whole text is taken as the name with index 0.
    std::size_t open = head.rfind('[');
    if (open == std::string_view::npos || head.empty() || head.back() != ']') return {head, 0};
    std::size_t n = 0;
    for (std::size_t i = open + 1; i + 1 < head.size(); ++i) {
        if (head[i] < '0' || head[i] > '9') return {head, 0};
        n = n * 10 + static_cast<std::size_t>(head[i] - '0');
    }
    return {head.substr(0, open), n};
}
}  // namespace

GameObject* GameObject::FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view path,
                               bool activeOnly) {
    std::size_t slash = path.find('/');
    auto [name, index] = Segment(path.substr(0, slash));
    std::size_t seen = 0;
    for (const auto& child : list) {
        if (!child->IsAlive() || child->name_ != name) continue;
        // Only live siblings with this name advance the count, so for "Row[2]" two of them are
        // passed over and the third is taken.
        if (seen++ != index) continue;
        // An inactive match ends the search; later siblings of the same name are not tried
        // instead.
        if (activeOnly && !child->activeInHierarchy_) return nullptr;
        if (slash == std::string_view::npos) return child.get();
        // There is no backtracking: if the rest of the path fails under this child, the result is
        // nullptr.
        return FindIn(child->children_, path.substr(slash + 1), activeOnly);
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const { return FindIn(children_, path, false); }

std::string GameObject::Path() const {
    const auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    std::size_t index = 0;
    for (const auto& s : siblings) {
        if (s.get() == this) break;
        // Counts live namesakes ahead of this object, the same way FindIn does, so both agree on
        // the number.
        if (s->IsAlive() && s->name_ == name_) ++index;
    }
    std::string own = index == 0 ? name_ : name_ + "[" + std::to_string(index) + "]";
    return parent_ ? parent_->Path() + "/" + own : own;
}

void GameObject::MarkPersistent() { Root()->persistent_ = true; }

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void GameObject::NotifyParentChanged() {
    // Indexed, with the size read again on each pass, because a hook may add a component and
    // reallocate the vector, which would invalidate iterators.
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
