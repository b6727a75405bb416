/*
 * Keeps one PartsLayout per file name and hands out TemplateLayout objects built on its shared
 * record. Read fills that record from the layout file or the built-in text, and Templates repeats
 * the reading when a watched file's stamp has changed. TemplateFollower applies such templates to
 * objects and remembers each object with its key, so that Update can apply them again after a turn
 * of the screen.
 */
#include "game/layout/PartsLayout.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

namespace {

engine::WorldStatic<std::map<std::string, std::unique_ptr<PartsLayout>>> parts;

// A square screen counts as landscape.
bool IsPortrait(engine::World& world) { return world.screen().height() > world.screen().width(); }

}  // namespace

PartsLayout& PartsLayout::Of(engine::World& world, const std::string& name, const BuiltIn& builtIn) {
    // The lookup creates an empty slot for a new name, filled just below. For a name already
    // present, the builtIn passed in is ignored and the first one stays in force.
    std::unique_ptr<PartsLayout>& slot = parts.Get()[name];
    if (!slot) slot.reset(new PartsLayout(world, name, builtIn));
    return *slot;
}

PartsLayout::PartsLayout(engine::World& world, std::string name, BuiltIn builtIn)
    : world_(world), name_(std::move(name)), builtIn_(std::move(builtIn)), shared_(std::make_shared<TemplateLayout::Shared>()) {
    const LayoutFiles* files = world.Service<LayoutFiles>();
    file_ = LayoutFilePath(world, name_);
    // Watching needs the LayoutFiles service; without it the layout is read once, at construction.
    watch_ = files && files->watch;
    Read();
}

void PartsLayout::Read() {
    // Taken before the file is read, so an edit made during the reading shows up as a different
    // stamp next time. It is also stored when the reading fails, which keeps a broken file from
    // being read and logged again until it changes.
    stamp_ = LayoutFileStamp(file_);
    std::shared_ptr<const ScreenLayout> next;
    auto fault = [this](const std::string& text) { world_.log().Error(text); };
    // The built-in text is parsed here only when there is no LayoutFiles service and a source was
    // given. If that source returns nothing or the text fails to parse, next stays null and the
    // warning below follows.
    if (world_.Service<LayoutFiles>() || !builtIn_) {
        next = ReadLayoutFile(world_, name_, fault);
    } else if (std::optional<std::string> text = builtIn_(name_)) {
        try {
            next = std::make_shared<ScreenLayout>(ScreenLayout::Parse(*text, "built-in " + name_ + ".json"));
        } catch (const LayoutError& e) {
            fault(std::string("Layout: ") + e.what());
        }
    }
    if (!next) {
        // Logged once here rather than for every part built.
        world_.log().Warning("Layout: " + name_ + " has no usable layout; its parts keep the builders' places");
        shared_->layout = nullptr;
        shared_->used.clear();
        return;
    }
    // Such entries are reported one by one, but the layout is still used for its templates.
    for (const ScreenLayout::Entry& e : next->entries)
        world_.log().Error("Layout: " + next->file + " " + ScreenLayout::Where(e.path) +
                           ": nothing builds a screen from this file; its numbers belong in templates");
    // The record is changed in place, not replaced, because Templates passes this same record to
    // each TemplateLayout. The used marks go by position in the template list, so they cannot
    // carry over to a new layout.
    shared_->layout = next;
    shared_->used.clear();
}

TemplateLayout PartsLayout::Templates() {
    // Compares for any difference, not for a later time, so putting an older file back also
    // triggers a reload.
    if (watch_ && LayoutFileStamp(file_) != stamp_) {
        Read();
        world_.log().Info("Layout: " + name_ + " reloaded");
    }
    return TemplateLayout(shared_);
}

const ScreenLayout& PartsLayout::layout() const {
    // Static, so the reference returned for a missing layout stays valid. A reference to a real
    // layout should not be kept across a call to Templates, which may replace it.
    static const ScreenLayout none;
    return shared_->layout ? *shared_->layout : none;
}

std::vector<std::string> PartsLayout::UnusedTemplates() const {
    std::vector<std::string> unused;
    const ScreenLayout& l = layout();
    // The used list can be shorter than the template list, as it is emptied on each read; a
    // position beyond its end counts as unused.
    for (std::size_t i = 0; i < l.templates.size(); ++i)
        if (i >= shared_->used.size() || !shared_->used[i]) unused.push_back(l.templates[i].path);
    return unused;
}

engine::GameObject* TemplateFollower::Lay(engine::GameObject* go, const std::string& key) {
    if (!go) return go;
    portrait_ = IsPortrait(world());
    templates.Lay(go, key);
    // Remembered even when the object is already listed, so an object laid with two keys gets both
    // again, in the same order.
    laid_.emplace_back(engine::Ref<engine::GameObject>(go), key);
    return go;
}

void TemplateFollower::Update() {
    const bool portrait = IsPortrait(world());
    if (portrait == portrait_) return;
    portrait_ = portrait;
    // An object destroyed since it was laid leaves an empty reference, which is passed over but
    // stays in the list.
    for (auto& [go, key] : laid_)
        if (go) templates.Lay(go.Get(), key);
}
