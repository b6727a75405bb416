// A screen's layout file: whatever it holds, loading either refuses it with a reason that names
// the file, or gives numbers that apply to an object without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/GridFlex.h"
#include "game/layout/SafeArea.h"
#include "game/layout/ScreenLayout.h"
#include "tests/fuzz/common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScreenLayout layout;
    try {
        layout = ScreenLayout::Parse(text, "fuzz.json");
    } catch (const LayoutError& e) {
        FUZZ_CHECK(e.file == "fuzz.json");
        FUZZ_CHECK(!e.reason.empty());
        return 0;
    }
    static engine::World world;
    engine::GameObject* parent = world.CreateObject("Page");
    parent->AddComponent<engine::RectTransform>()->SetSizeDelta({1920, 1080});
    engine::GameObject* go = world.CreateObject("Element", parent);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<GridFlex>();
    go->AddComponent<engine::LayoutElement>();
    go->AddComponent<VantreStandardClasses::SafeArea>();
    for (const auto* section : {&layout.entries, &layout.templates})
        for (const ScreenLayout::Entry& entry : *section)
            for (bool portrait : {false, true}) {
                try {
                    ApplyNodeLayout(*go, portrait ? entry.portrait : entry.landscape, portrait, layout.file, entry.path);
                } catch (const LayoutError& e) {
                    FUZZ_CHECK(e.reason.find("has no") != std::string::npos);  // a group or switcher it lacks
                }
            }
    world.DestroyImmediate(parent);
    return 0;
}
