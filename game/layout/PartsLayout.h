#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/layout/ScreenLayoutBinding.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The numbers of parts built at any time rather than with one screen (the popups, which outlive
// the screens): the `templates` of one layout file, read when first needed, from the program's
// copy when the file is missing or broken, and read again when the file has changed (with
// `watch`, so a development run shows an edit on the next popup). Such a file has no
// `elements`: nothing builds a screen from it, so each one is a fault.
class PartsLayout {
public:
    // The one of file `name` for this world. A world without layout files (a test's, a tool's)
    // takes the text `builtIn` gives, the program's copy, without a word.
    using BuiltIn = std::function<std::optional<std::string>(const std::string& name)>;
    static PartsLayout& Of(engine::World& world, const std::string& name, const BuiltIn& builtIn = {});

    // The numbers for the next part built (after a look at the file when watching).
    TemplateLayout Templates();
    // The template entries no part has been built from yet, in file order.
    std::vector<std::string> UnusedTemplates() const;
    // Empty when neither the file nor the program's copy can be used.
    const ScreenLayout& layout() const;

private:
    PartsLayout(engine::World& world, std::string name, BuiltIn builtIn);
    void Read();
    engine::World& world_;
    std::string name_;
    std::filesystem::path file_;
    BuiltIn builtIn_;
    bool watch_ = false;
    std::filesystem::file_time_type stamp_{};
    std::shared_ptr<TemplateLayout::Shared> shared_;
};

// Lays out the objects of a part built from templates, and lays them out again when the screen
// turns: a popup open while the window changes shape takes its other orientation's numbers.
class TemplateFollower : public engine::Component {
public:
    TemplateLayout templates;
    engine::GameObject* Lay(engine::GameObject* go, const std::string& key);
    template <typename C>
    C* Lay(C* component, const std::string& key) {
        Lay(&component->gameObject(), key);
        return component;
    }

protected:
    void Update() override;

private:
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> laid_;
    bool portrait_ = false;
};
