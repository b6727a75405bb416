#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"
#include "game/layout/GridFlex.h"
#include "game/layout/GridLayoutConfig.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// A layout file that cannot be used: `where` is the JSON path of the offending value
// (elements["Canvas/Page/Title"].size), empty when the whole file is at fault.
class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& file, const std::string& where, const std::string& reason);
    std::string file;
    std::string where;
    std::string reason;
};

// The numbers of one object of a screen in one orientation. Every part is optional: what the file
// leaves out stays as the builder made it.
struct NodeLayout {
    // The rectangle: anchors, pivot, anchored position and size, or insets from the anchors
    // (left, bottom, right, top), or a place on the reference page (`page`).
    std::optional<engine::Vector2> anchorMin, anchorMax, pivot, position, size;
    std::optional<std::array<float, 4>> insets;
    // (x, y, width, height) from the top-left corner of the reference screen (1920 x 1080 or
    // 1080 x 1920): the element keeps its distance from the nearer of the top and bottom edges of
    // its parent and stays centred across; a parent smaller than the reference takes the whole
    // arrangement scaled down.
    std::optional<engine::Rect> page;

    // A grid layout group or a GridScaler on the object.
    struct Grid {
        std::optional<engine::Vector2> cellSize, spacing;
        std::optional<engine::RectOffset> padding;
        std::optional<engine::TextAnchor> childAlignment;
        std::optional<engine::GridLayoutGroup::Constraint> constraint;
        std::optional<int> constraintCount;
        std::optional<engine::GridLayoutGroup::Corner> startCorner;
        std::optional<engine::GridLayoutGroup::Axis> startAxis;
    };
    std::optional<Grid> grid;
    // A GridFlex's two settings records.
    struct Flex {
        GridFlex::FlexOrientationSettings landscape, portrait;
    };
    std::optional<Flex> flex;
    // An orientation switcher's two configurations.
    struct Switcher {
        GridLayoutConfig landscape, portrait;
    };
    std::optional<Switcher> switcher;
    struct SafeAreaFlags {
        bool x = false, y = false;
    };
    std::optional<SafeAreaFlags> safeArea;
    // A horizontal or vertical layout group.
    struct Group {
        std::optional<float> spacing;
        std::optional<engine::RectOffset> padding;
        std::optional<engine::TextAnchor> childAlignment;
        std::optional<bool> controlWidth, controlHeight, expandWidth, expandHeight, reverse;
    };
    std::optional<Group> group;
    struct Element {
        std::optional<float> minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
        std::optional<bool> ignoreLayout;
    };
    std::optional<Element> element;
};

// One screen's layout file: for each object path, its numbers in landscape and in portrait (the
// same unless the file gives a variant).
struct ScreenLayout {
    struct Entry {
        std::string path;
        NodeLayout landscape;
        NodeLayout portrait;
        // Whether applying it depends on the screen's shape (a variant, a page place).
        bool followsScreen = false;
    };
    std::string file;  // named in messages
    std::string screen;
    std::vector<Entry> entries;  // in file order
    // The parts of objects built from a template, any number of times: keyed by the template's
    // name and the path below its root ("Card/Face").
    std::vector<Entry> templates;

    const Entry* Find(std::string_view path) const;
    const Entry* FindTemplate(std::string_view key) const;
    // Where an entry is, for messages: elements["path"].
    static std::string Where(std::string_view path);
    static std::string WhereTemplate(std::string_view key);

    // Throws LayoutError naming `file` and the JSON path of the first fault.
    static ScreenLayout Parse(std::string_view text, const std::string& file);
    static ScreenLayout Load(const std::filesystem::path& file);
};

// Puts one orientation's numbers on an object. The grids, groups and the safe area must already be
// on it (the builder chooses the components): throws LayoutError when one is missing.
void ApplyNodeLayout(engine::GameObject& go, const NodeLayout& node, bool portrait, const std::string& file,
                     const std::string& path);

// The page placement on its own: `pageSize` is the parent's size.
void PlaceOnPage(engine::RectTransform& rt, engine::Rect r, engine::Vector2 pageSize, bool portrait);
