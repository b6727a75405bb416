#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/layout/ScreenLayout.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Where the screens' layout files live (a world service the app sets up). `watch` re-reads a
// changed file while the screen is shown (development runs). `builtIn` gives the copy of a file
// the program carries, used when the file on disk is missing or broken.
struct LayoutFiles {
    std::filesystem::path folder;
    bool watch = false;
    std::function<std::optional<std::string>(const std::string& name)> builtIn;
};

// The file `name` (without ".json") in the LayoutFiles folder.
std::filesystem::path LayoutFilePath(engine::World& world, const std::string& name);
// A file's modification time, or none when it cannot be read.
std::filesystem::file_time_type LayoutFileStamp(const std::filesystem::path& file);
// Reads layout file `name`, or the program's copy of it when the file is missing or broken; each
// fault goes to `fault`. Null when neither can be used.
std::shared_ptr<const ScreenLayout> ReadLayoutFile(engine::World& world, const std::string& name,
                                                   const std::function<void(const std::string&)>& fault);

// The numbers of a screen's templates, for objects built from them during the build or later (a
// list's rows): cheap to copy, so a prefab keeps one.
class TemplateLayout {
public:
    // The screen's current layout (a reload replaces it) and, per template entry, whether an
    // object has been laid out by it.
    struct Shared {
        std::shared_ptr<const ScreenLayout> layout;
        std::vector<char> used;
    };
    TemplateLayout() = default;
    explicit TemplateLayout(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    // Lays out `go` by the template entry `key` ("Card/Face"); a missing entry is logged.
    engine::GameObject* Lay(engine::GameObject* go, const std::string& key) const;
    template <typename C>
    C* Lay(C* component, const std::string& key) const {
        Lay(&component->gameObject(), key);
        return component;
    }

private:
    std::shared_ptr<Shared> shared_;
};

// Keeps a built screen on its layout file: re-lays the objects whose numbers depend on the
// screen's shape when the screen turns or their parent changes size, and, when watching, reloads
// the file within half a second of a change and puts every number on again.
class ScreenLayoutBinding : public engine::Component {
public:
    struct Bound {
        engine::Ref<engine::GameObject> object;
        std::string path;
        const ScreenLayout::Entry* entry = nullptr;
        engine::Vector2 parentSize;
    };

    const ScreenLayout& layout() const { return *layout_; }
    const std::vector<Bound>& bound() const { return bound_; }
    // The template entries no object has been built from yet: a list's rows count once the list
    // has been filled, so a check belongs after the screen has been used.
    std::vector<std::string> UnusedTemplates() const;
    // Reads the file again now, as the watch does after a change. False (and a log line) when
    // the new file cannot be used: the screen keeps the numbers it has.
    bool Reload();

    // Seconds between two looks at the file's modification time.
    static constexpr double kPollSeconds = 0.5;

protected:
    void Update() override;

private:
    friend class LayoutBinder;
    void ApplyAll(bool everything);
    void Apply(Bound& b);
    std::shared_ptr<const ScreenLayout> layout_;
    std::vector<Bound> bound_;
    std::filesystem::path file_;
    std::shared_ptr<TemplateLayout::Shared> templates_;
    bool watch_ = false;
    bool portrait_ = false;
    double sincePoll_ = 0;
    std::filesystem::file_time_type stamp_{};
};

// Used while a screen is built: loads the screen's layout file and puts its numbers on each
// object the builder hands it, by the object's path. Finishing reports every path in the file
// that the builder did not create, and leaves a ScreenLayoutBinding behind to follow the screen.
// Faults are logged with the file and the JSON path; nothing here throws.
class LayoutBinder {
public:
    LayoutBinder(engine::World& world, const std::string& name);
    ~LayoutBinder() { Finish(); }
    LayoutBinder(const LayoutBinder&) = delete;
    LayoutBinder& operator=(const LayoutBinder&) = delete;

    // Lays out `go` by its path now; an object the file has no entry for is a fault.
    engine::GameObject* Lay(engine::GameObject* go);
    template <typename C>
    C* Lay(C* component) {
        Lay(&component->gameObject());
        return component;
    }
    // The screen's template numbers (none when the file could not be used).
    TemplateLayout Templates() const { return usable_ ? TemplateLayout(templates_) : TemplateLayout(); }
    // A template built with those numbers: `make(templates, parent)` returns its root.
    template <typename T, typename Make>
    engine::Prefab<T> Prefab(Make make) const {
        return engine::Prefab<T>([templates = Templates(), make](engine::World&, engine::GameObject* parent) {
            return make(templates, parent);
        });
    }
    // Idempotent; the destructor calls it too.
    void Finish();

    // Faults reported so far (each also a log line).
    int faults() const { return faults_; }
    const ScreenLayout* layout() const { return layout_.get(); }

private:
    void Fault(const std::string& text);
    engine::World& world_;
    std::string name_;
    std::filesystem::path file_;
    std::shared_ptr<const ScreenLayout> layout_;
    std::vector<ScreenLayoutBinding::Bound> bound_;
    std::shared_ptr<TemplateLayout::Shared> templates_;
    bool watch_ = false;
    bool finished_ = false;
    bool usable_ = false;
    int faults_ = 0;
    std::filesystem::file_time_type stamp_{};
};
