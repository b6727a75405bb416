/*
 * Puts the numbers of a JSON layout file on a screen's objects and keeps them current.
 * LayoutBinder loads the file during the build, matches objects to entries by path and, in Finish,
 * hands layout, objects and file stamp to a ScreenLayoutBinding component, which lays them out
 * again when the screen turns, a parent changes size or the watched file changes. TemplateLayout
 * does the laying out for templates, by key; its copies share one block with the binder and the
 * binding, so a reload reaches them too. Bound objects hold raw pointers into the layout, so the
 * two must be replaced together.
 */
#include "game/layout/ScreenLayoutBinding.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"

namespace {

// A square screen counts as landscape: 1000 by 1000 gives false.
bool IsPortrait(engine::World& world) { return world.screen().height() > world.screen().width(); }

// The error_code overload reports failure without throwing. An unreadable file yields the default
// time, so a file that stays missing looks unchanged from poll to poll, and one that appears looks
// changed.
std::filesystem::file_time_type Stamp(const std::filesystem::path& file) {
    std::error_code error;
    auto t = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type{} : t;
}

// Zero size without a parent or without a RectTransform on it; that compares equal on every frame,
// so such an object is not laid out again by the size check in Update.
engine::Vector2 ParentSize(engine::GameObject& go) {
    auto parent = go.parent() ? go.parent()->GetComponent<engine::RectTransform>() : nullptr;
    return parent ? parent->rect().size() : engine::Vector2{};
}

// Either orientation's page flag is enough, whichever way the screen is held now.
bool OnPage(const ScreenLayout::Entry& e) { return e.landscape.page || e.portrait.page; }

std::string MissingEntry(const std::string& file, const std::string& path) {
    return "Layout: " + file + " " + ScreenLayout::Where(path) + ": missing; the screen builds \"" + path +
           "\" and needs its layout";
}
std::string UnknownEntry(const std::string& file, const std::string& path) {
    return "Layout: " + file + " " + ScreenLayout::Where(path) + ": the screen builds no object \"" + path + "\"";
}

}  // namespace

// ---- TemplateLayout --------------------------------------------------------------------------

engine::GameObject* TemplateLayout::Lay(engine::GameObject* go, const std::string& key) const {
    // A default-constructed TemplateLayout has no shared block, so its objects come back as they
    // were built.
    if (!go || !shared_ || !shared_->layout) return go;
    const ScreenLayout* layout_ = shared_->layout.get();
    const ScreenLayout::Entry* entry = layout_->FindTemplate(key);
    if (!entry) {
        go->world().log().Error("Layout: " + layout_->file + " " + ScreenLayout::WhereTemplate(key) +
                                ": missing; the screen builds it and needs its layout");
        return go;
    }
    // Brings the flags to one per template. They start out empty and Reload empties them again, so
    // the size is set here at each use; flags already raised survive.
    shared_->used.resize(layout_->templates.size());
    // The distance from the start of the vector is the entry's index: the third template raises
    // used[2]. It is raised before applying, so an entry whose numbers fail still counts as used.
    shared_->used[static_cast<std::size_t>(entry - layout_->templates.data())] = 1;
    const bool portrait = IsPortrait(go->world());
    try {
        ApplyNodeLayout(*go, portrait ? entry->portrait : entry->landscape, portrait, layout_->file, key);
    } catch (const LayoutError& e) {
        go->world().log().Error(std::string("Layout: ") + e.what());
    }
    return go;
}

// ---- Reading ---------------------------------------------------------------------------------

std::filesystem::path LayoutFilePath(engine::World& world, const std::string& name) {
    const LayoutFiles* files = world.Service<LayoutFiles>();
    return (files ? files->folder : std::filesystem::path("layouts")) / (name + ".json");
}

std::filesystem::file_time_type LayoutFileStamp(const std::filesystem::path& file) { return Stamp(file); }

// Tries the disk first and the built-in copy second, so `fault` can be called twice in one read,
// once for each source.
std::shared_ptr<const ScreenLayout> ReadLayoutFile(engine::World& world, const std::string& name,
                                                   const std::function<void(const std::string&)>& fault) {
    try {
        return std::make_shared<ScreenLayout>(ScreenLayout::Load(LayoutFilePath(world, name)));
    } catch (const LayoutError& e) {
        fault(std::string("Layout: ") + e.what());
    }
    // The copy the program carries keeps the screen looking as it should.
    const LayoutFiles* files = world.Service<LayoutFiles>();
    if (files && files->builtIn)
        if (std::optional<std::string> text = files->builtIn(name)) {
            try {
                // The "built-in" label becomes the name given to the parser, which tells faults in
                // this copy from faults in the file on disk.
                auto layout = std::make_shared<ScreenLayout>(ScreenLayout::Parse(*text, "built-in " + name + ".json"));
                world.log().Warning("Layout: " + name + " uses the layout built into the program");
                return layout;
            } catch (const LayoutError& e) {
                fault(std::string("Layout: ") + e.what());
            }
        }
    return nullptr;
}

// ---- LayoutBinder ----------------------------------------------------------------------------

LayoutBinder::LayoutBinder(engine::World& world, const std::string& name)
    : world_(world), name_(name), templates_(std::make_shared<TemplateLayout::Shared>()) {
    const LayoutFiles* files = world.Service<LayoutFiles>();
    file_ = LayoutFilePath(world, name);
    watch_ = files && files->watch;
    // The stamp is taken before the file is read: a save that lands in between leaves an older
    // stamp here, and the watch then sees a difference and reloads.
    stamp_ = LayoutFileStamp(file_);
    layout_ = ReadLayoutFile(world, name, [this](const std::string& fault) { Fault(fault); });
    usable_ = layout_ != nullptr;
    if (usable_) {
        templates_->layout = layout_;
        return;
    }
    world_.log().Warning("Layout: " + name + " has no usable layout; its objects keep their built-in places");
    // An empty layout keeps layout_ non-null for Lay and Finish, which dereference it
    // unconditionally. With usable_ false, neither reports its lack of entries as faults.
    layout_ = std::make_shared<ScreenLayout>();
}

void LayoutBinder::Fault(const std::string& text) {
    ++faults_;
    world_.log().Error(text);
}

engine::GameObject* LayoutBinder::Lay(engine::GameObject* go) {
    // After Finish the list of bound objects has moved to the binding, so a late object is
    // returned untouched.
    if (!go || finished_) return go;
    ScreenLayoutBinding::Bound b;
    b.object = go;
    b.path = go->Path();
    b.entry = layout_->Find(b.path);
    if (!b.entry && usable_) Fault(MissingEntry(layout_->file, b.path));
    if (b.entry) {
        try {
            ApplyNodeLayout(*go, IsPortrait(world_) ? b.entry->portrait : b.entry->landscape, IsPortrait(world_),
                            layout_->file, b.path);
        } catch (const LayoutError& e) {
            Fault(std::string("Layout: ") + e.what());
        }
        // The baseline for Update, which compares the parent's size with it.
        b.parentSize = ParentSize(*go);
    }
    // Objects without an entry are kept as well, because Reload looks every path up again and may
    // find an entry added since.
    bound_.push_back(std::move(b));
    return go;
}

void LayoutBinder::Finish() {
    if (finished_) return;
    finished_ = true;
    if (usable_)
        for (const ScreenLayout::Entry& e : layout_->entries) {
            bool built = false;
            // Compared by address: b.entry points into this same layout's entries, so identity is
            // enough and the paths need no second comparison.
            for (const auto& b : bound_) built = built || b.entry == &e;
            if (!built) Fault(UnknownEntry(layout_->file, e.path));
        }
    // Last of the screen's objects, so it sees the safe areas of this frame already applied.
    auto binding = world_.CreateObject("Layout")->AddComponent<ScreenLayoutBinding>();
    // Sharing ownership of the layout keeps the entries alive that the bound objects point to once
    // the binder is gone.
    binding->layout_ = layout_;
    binding->bound_ = std::move(bound_);
    binding->file_ = file_;
    binding->templates_ = templates_;
    binding->watch_ = watch_;
    binding->stamp_ = stamp_;
    binding->portrait_ = IsPortrait(world_);
}

// ---- ScreenLayoutBinding ---------------------------------------------------------------------

void ScreenLayoutBinding::Apply(Bound& b) {
    // Without an entry the object keeps the numbers it has, as after a reload whose file dropped
    // its path.
    if (!b.object || !b.entry) return;
    try {
        ApplyNodeLayout(*b.object, portrait_ ? b.entry->portrait : b.entry->landscape, portrait_, layout_->file, b.path);
    } catch (const LayoutError& e) {
        world().log().Error(std::string("Layout: ") + e.what());
    }
    // Recorded even when applying failed; otherwise Update would see a size difference and log the
    // same error on each frame.
    b.parentSize = ParentSize(*b.object);
}

// A turn passes false and touches just the entries marked followsScreen; a reload passes true,
// since any number may be new.
void ScreenLayoutBinding::ApplyAll(bool everything) {
    for (Bound& b : bound_)
        if (b.entry && (everything || b.entry->followsScreen)) Apply(b);
}

void ScreenLayoutBinding::Update() {
    const bool portrait = IsPortrait(world());
    if (portrait != portrait_) {
        // Must be set before ApplyAll, because Apply chooses the entry's half by portrait_.
        portrait_ = portrait;
        ApplyAll(false);
    } else {
        // Without a turn, only page entries depend on the parent's size, so the others are
        // skipped.
        for (Bound& b : bound_)
            if (b.object && b.entry && OnPage(*b.entry) && !(ParentSize(*b.object) == b.parentSize)) Apply(b);
    }
    if (!watch_) return;
    // Unscaled time keeps the polling rate independent of the game's time scale.
    sincePoll_ += world().time().unscaledDeltaTime();
    // With 0.3 s gathered there is no look yet and the wake is asked for in 0.2 s; at 0.5 s the
    // count restarts and the next wake is a full interval away.
    if (sincePoll_ >= kPollSeconds) {
        sincePoll_ = 0;
        // Any difference counts, not just a newer time, so putting an older file back also
        // reloads.
        if (Stamp(file_) != stamp_) Reload();
    }
    // The front-end sleeps while nothing changes: it must still wake for the next look.
    world().WakeAfter(kPollSeconds - sincePoll_);
}

std::vector<std::string> ScreenLayoutBinding::UnusedTemplates() const {
    std::vector<std::string> unused;
    // The flags can be shorter than the template list, being empty before the first Lay and after
    // a reload; an index past their end means unused.
    for (std::size_t i = 0; i < layout_->templates.size(); ++i)
        if (i >= templates_->used.size() || !templates_->used[i]) unused.push_back(layout_->templates[i].path);
    return unused;
}

bool ScreenLayoutBinding::Reload() {
    // Stored before loading, so a broken file is reported once and not at each poll, until it is
    // saved again.
    stamp_ = Stamp(file_);
    std::shared_ptr<const ScreenLayout> next;
    try {
        next = std::make_shared<ScreenLayout>(ScreenLayout::Load(file_));
    } catch (const LayoutError& e) {
        world().log().Error(std::string("Layout: ") + e.what() + "; the screen keeps its layout");
        return false;
    }
    // Letting go of the old layout may free the entries the bound objects point to, so each
    // pointer is looked up again below before anything is applied.
    layout_ = next;
    // Objects built from the templates from now on take the new numbers.
    templates_->layout = next;
    // The flags go by position in the old template list and mean nothing for the new one.
    templates_->used.clear();
    for (Bound& b : bound_) {
        b.entry = layout_->Find(b.path);
        if (!b.entry) world().log().Error(MissingEntry(layout_->file, b.path));
    }
    for (const ScreenLayout::Entry& e : layout_->entries) {
        bool built = false;
        for (const Bound& b : bound_) built = built || b.entry == &e;
        if (!built) world().log().Error(UnknownEntry(layout_->file, e.path));
    }
    // Reload can be called from outside Update, so the orientation is read afresh before applying.
    portrait_ = IsPortrait(world());
    ApplyAll(true);
    // The switchers and flex grids apply their settings on their own schedule; a reload shows now.
    for (Bound& b : bound_) {
        if (!b.object || !b.entry) continue;
        if (auto switcher = b.object->GetComponent<GridLayoutGroupOrientationSwitcher>(); switcher && b.entry->landscape.switcher)
            switcher->ApplyGridConfig(portrait_ ? switcher->portraitConfig : switcher->landscapeConfig);
        if (auto rt = b.object->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
    world().log().Info("Layout: " + layout_->file + " reloaded");
    return true;
}
