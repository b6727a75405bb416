/*
 * Turns the JSON text of a screen's layout into per-object numbers for landscape and portrait, and
 * puts those numbers on live objects. Parse walks the document through Reader objects, which check
 * each value and remember which keys were asked for, so that the first fault leaves as a
 * LayoutError naming its place. ReadSection builds both orientations of an entry from the shared
 * keys and then lays the variants over them. ApplyNodeLayout later takes one orientation and
 * writes the parts it holds to the object's components, handing a page rectangle to PlaceOnPage.
 */
#include "game/layout/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"
#include "game/layout/GridScaler.h"
#include "game/layout/SafeArea.h"
#include "engine/core/ReadFile.h"

using json = nlohmann::json;

// The message joins file, place and reason, as in: menu.json elements["Canvas/Page/Title"].size:
// must be a number. With an empty place the file name is followed directly by the colon.
LayoutError::LayoutError(const std::string& file_, const std::string& where_, const std::string& reason_)
    : std::runtime_error(file_ + (where_.empty() ? "" : " " + where_) + ": " + reason_),
      file(file_),
      where(where_),
      reason(reason_) {}

namespace {

// Coordinates beyond this are a typing slip, not a layout; they also keep the float maths finite.
constexpr double kLargest = 100000.0;

// Pairs the spelling used in the file with an enum value. Reader::Enum searches a table of these
// and also builds its error message from it, so a new row is both accepted and listed.
template <typename E>
struct Named {
    const char* name;
    E value;
};

constexpr Named<engine::TextAnchor> kAnchors[] = {
    {"upperLeft", engine::TextAnchor::UpperLeft},     {"upperCenter", engine::TextAnchor::UpperCenter},
    {"upperRight", engine::TextAnchor::UpperRight},   {"middleLeft", engine::TextAnchor::MiddleLeft},
    {"middleCenter", engine::TextAnchor::MiddleCenter}, {"middleRight", engine::TextAnchor::MiddleRight},
    {"lowerLeft", engine::TextAnchor::LowerLeft},     {"lowerCenter", engine::TextAnchor::LowerCenter},
    {"lowerRight", engine::TextAnchor::LowerRight},
};
using Grid = engine::GridLayoutGroup;
// These tables hold the engine grid's own enum values. ApplyGrid converts them for whichever grid
// component it finds.
constexpr Named<Grid::Constraint> kConstraints[] = {
    {"flexible", Grid::Constraint::Flexible},
    {"fixedColumnCount", Grid::Constraint::FixedColumnCount},
    {"fixedRowCount", Grid::Constraint::FixedRowCount},
};
constexpr Named<Grid::Corner> kCorners[] = {
    {"upperLeft", Grid::Corner::UpperLeft},
    {"upperRight", Grid::Corner::UpperRight},
    {"lowerLeft", Grid::Corner::LowerLeft},
    {"lowerRight", Grid::Corner::LowerRight},
};
constexpr Named<Grid::Axis> kAxes[] = {{"horizontal", Grid::Axis::Horizontal}, {"vertical", Grid::Axis::Vertical}};
// Names for the "flex" part. The "flexSettings" of a switcher use the separate table below, and
// the two share just fitToContainerHeight and useFixedHeight.
constexpr Named<GridFlex::FlexBehaviour> kFlexBehaviours[] = {
    {"fitToContainerHeight", GridFlex::FlexBehaviour::FitToContainerHeight},
    {"widthControlsHeight", GridFlex::FlexBehaviour::WidthControlsHeight},
    {"useFixedHeight", GridFlex::FlexBehaviour::UseFixedHeight},
    {"heightControlsWidth", GridFlex::FlexBehaviour::HeightControlsWidth},
};
using Flexible = GridLayoutGroupFlexibleContainers;
constexpr Named<Flexible::GridFlexBehaviour> kSwitcherBehaviours[] = {
    {"fitToContainerHeight", Flexible::GridFlexBehaviour::FitToContainerHeight},
    {"setHeightToWidth", Flexible::GridFlexBehaviour::SetHeightToWidth},
    {"useFixedHeight", Flexible::GridFlexBehaviour::UseFixedHeight},
    {"preserveAspectScaling", Flexible::GridFlexBehaviour::PreserveAspectScaling},
};

// Reads one JSON object, knowing where it sits, so that every fault names its place; a key it
// was not asked for is a fault too (a misspelt "pading" must not pass silently).
class Reader {
public:
    // The members are set before the body runs, so a value that is no object can already be
    // reported with its place and file.
    Reader(const json& value, std::string where, const std::string& file) : v_(value), where_(std::move(where)), file_(file) {
        if (!v_.is_object()) Fail("must be an object");
    }

    [[noreturn]] void Fail(const std::string& reason) const { throw LayoutError(file_, where_, reason); }
    [[noreturn]] void Fail(const std::string& key, const std::string& reason) const {
        throw LayoutError(file_, At(key), reason);
    }
    // Builds the place of a key: "elements" at the top level, where the prefix is empty, and
    // elements["Canvas/Page"].size further down.
    std::string At(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

    // Asking marks the key as known, whether or not it is there; Done relies on this record. A
    // setting read without passing through here would be reported as unknown.
    bool Has(const char* key) {
        seen_.push_back(key);
        return v_.contains(key);
    }
    // Expects the key to be there: at() throws the JSON library's own exception, not a
    // LayoutError, when it is missing. Callers check Has first.
    const json& Get(const char* key) { return v_.at(key); }

    // The value comes separately from its key so that Floats can pass list items; a bad item is
    // then reported under the key of its list. The limit itself is allowed, on both sides of zero.
    double Number(const char* key, const json& value) const {
        if (!value.is_number()) Fail(key, "must be a number");
        double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kLargest) Fail(key, "is out of range");
        return d;
    }
    // An absent key gives nullopt, which callers take as "leave as it is", while a present but
    // wrong value throws. The minimum is inclusive.
    std::optional<float> Float(const char* key, double min = -kLargest) {
        if (!Has(key)) return std::nullopt;
        double d = Number(key, Get(key));
        if (d < min) Fail(key, "must not be below " + Short(min));
        return static_cast<float>(d);
    }
    std::optional<int> Int(const char* key, int min) {
        if (!Has(key)) return std::nullopt;
        const json& value = Get(key);
        // The test is on the JSON type, so 3 passes and 3.0 is refused. Number then bounds the
        // value, which keeps the cast to int in range.
        if (!value.is_number_integer()) Fail(key, "must be a whole number");
        double d = Number(key, value);
        if (d < min) Fail(key, "must be " + std::to_string(min) + " or more");
        return static_cast<int>(d);
    }
    std::optional<bool> Bool(const char* key) {
        if (!Has(key)) return std::nullopt;
        if (!Get(key).is_boolean()) Fail(key, "must be true or false");
        return Get(key).get<bool>();
    }
    template <std::size_t N>
    std::optional<std::array<float, N>> Floats(const char* key, double min = -kLargest) {
        if (!Has(key)) return std::nullopt;
        const json& value = Get(key);
        // The length must match exactly: a "size" of [200] or [200, 100, 0] is a fault, not filled
        // up or cut.
        if (!value.is_array() || value.size() != N) Fail(key, "must be a list of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            double d = Number(key, value[i]);
            if (d < min) Fail(key, "must not be below " + Short(min));
            out[i] = static_cast<float>(d);
        }
        return out;
    }
    std::optional<engine::Vector2> Vector(const char* key, double min = -kLargest) {
        auto a = Floats<2>(key, min);
        if (!a) return std::nullopt;
        return engine::Vector2{(*a)[0], (*a)[1]};
    }
    // Padding in whole units: [left, right, top, bottom], the order of the toolkit's offsets.
    std::optional<engine::RectOffset> Padding(const char* key) {
        // Read as floats and then tested for a fraction, so 8.0 is accepted here, unlike in Int,
        // and 8.5 is not. Negative padding passes.
        auto a = Floats<4>(key);
        if (!a) return std::nullopt;
        for (float f : *a)
            if (f != std::floor(f)) Fail(key, "must be whole numbers");
        return engine::RectOffset{static_cast<int>((*a)[0]), static_cast<int>((*a)[1]), static_cast<int>((*a)[2]),
                                  static_cast<int>((*a)[3])};
    }
    template <typename E, std::size_t N>
    std::optional<E> Enum(const char* key, const Named<E> (&names)[N]) {
        if (!Has(key)) return std::nullopt;
        const json& value = Get(key);
        // A value that is not a string skips the search and ends in the same message as an unknown
        // name. For kAxes that reads "must be one of horizontal, vertical". The comparison is
        // exact, capitals included.
        if (value.is_string())
            for (const auto& n : names)
                if (value.get<std::string>() == n.name) return n.value;
        std::string list;
        for (const auto& n : names) list += std::string(list.empty() ? "" : ", ") + n.name;
        Fail(key, "must be one of " + list);
    }
    Reader Object(const char* key) {
        // Called for its side effect: it marks the key as asked for, in case the caller did not.
        // The key must exist, since Get follows at once.
        Has(key);
        return Reader(Get(key), At(key), file_);
    }
    // Call once every key is read: the first key nobody asked for is a fault.
    void Done() const {
        for (auto it = v_.begin(); it != v_.end(); ++it)
            if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) Fail(it.key(), "is not a layout setting");
    }

private:
    // Prints a limit briefly in messages: 0 gives "0", where std::to_string would give "0.000000".
    static std::string Short(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }
    // The JSON value and the file name are held by reference, so the document must outlive this
    // Reader and those Object makes from it. Parse keeps the document in a local until all
    // sections are read.
    const json& v_;
    std::string where_;
    const std::string& file_;
    std::vector<std::string> seen_;
};

// Keys left out stay empty, and ApplyGrid then leaves that property of the component alone. Done
// must come after the last read, as it judges by the keys asked for so far.
NodeLayout::Grid ReadGrid(Reader r) {
    NodeLayout::Grid g;
    g.cellSize = r.Vector("cellSize", 0);
    g.spacing = r.Vector("spacing");
    g.padding = r.Padding("padding");
    g.childAlignment = r.Enum("childAlignment", kAnchors);
    g.constraint = r.Enum("constraint", kConstraints);
    g.constraintCount = r.Int("constraintCount", 1);
    g.startCorner = r.Enum("startCorner", kCorners);
    g.startAxis = r.Enum("startAxis", kAxes);
    r.Done();
    return g;
}

// A key left out keeps the default of the settings record, not the value on the object:
// ApplyNodeLayout assigns the record whole over the component's own.
GridFlex::FlexOrientationSettings ReadFlexSettings(Reader r) {
    GridFlex::FlexOrientationSettings s;
    if (auto b = r.Enum("heightBehaviour", kFlexBehaviours)) s.HeightBehaviour = *b;
    if (auto n = r.Int("itemsPerRow", 1)) s.ItemsPerRow = *n;
    if (auto h = r.Float("fixedHeight", 0)) s.FixedHeight = *h;
    r.Done();
    return s;
}

engine::Vector2Int WholeVector(Reader& r, const char* key, double min) {
    auto v = r.Vector(key, min);
    // An absent key gives a default vector. ReadGridConfig assigns that to cellSize and spacing
    // directly, whereas its other settings are assigned when their key is present.
    if (!v) return {};
    if (v->x != std::floor(v->x) || v->y != std::floor(v->y)) r.Fail(key, "must be whole numbers");
    return {static_cast<int>(v->x), static_cast<int>(v->y)};
}

GridLayoutConfig ReadGridConfig(Reader r) {
    GridLayoutConfig c;
    if (auto p = r.Padding("padding")) c.padding = *p;
    c.cellSize = WholeVector(r, "cellSize", 0);
    c.spacing = WholeVector(r, "spacing", -kLargest);
    if (auto v = r.Enum("startCorner", kCorners)) c.startCorner = *v;
    if (auto v = r.Enum("startAxis", kAxes)) c.startAxis = *v;
    if (auto v = r.Enum("childAlignment", kAnchors)) c.childAlignment = *v;
    if (auto v = r.Enum("constraint", kConstraints)) c.constraint = *v;
    if (auto v = r.Int("constraintCount", 1)) c.constraintCount = *v;
    if (auto v = r.Bool("useFlex")) c.useFlex = *v;
    // The nested object needs its own Done, because each Reader knows about the keys of one object
    // alone.
    if (r.Has("flexSettings")) {
        Reader f = r.Object("flexSettings");
        if (auto b = f.Enum("heightBehaviour", kSwitcherBehaviours)) c.flexSettings.HeightBehaviour = *b;
        // The cell width divides by it.
        if (auto n = f.Int("columns", 1)) c.flexSettings.columns = *n;
        if (auto h = f.Float("fixedHeight", 0)) c.flexSettings.FixedHeight = *h;
        if (auto a = f.Vector("aspect", 0)) c.flexSettings.preservedAspectDesiredCellSize = *a;
        f.Done();
    }
    r.Done();
    return c;
}

// Reads the keys an entry and its variants share into `node`, over what it holds already.
void ReadNode(Reader& r, NodeLayout& node) {
    // "anchor" is shorthand for both corners. It is read first, so that an anchorMin or anchorMax
    // beside it replaces its own half.
    if (auto v = r.Vector("anchor")) node.anchorMin = node.anchorMax = v;
    if (auto v = r.Vector("anchorMin")) node.anchorMin = v;
    if (auto v = r.Vector("anchorMax")) node.anchorMax = v;
    if (auto v = r.Vector("pivot")) node.pivot = v;
    if (auto v = r.Vector("position")) node.position = v;
    if (auto v = r.Vector("size")) node.size = v;
    if (auto v = r.Floats<4>("insets")) node.insets = v;
    if (auto v = r.Floats<4>("page")) node.page = engine::Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
    if (node.page && (node.page->width < 0 || node.page->height < 0)) r.Fail("page", "must not have a negative size");
    // A part such as this one replaces what the node held instead of merging with it. If the
    // shared grid sets cellSize and spacing and the portrait grid sets spacing, portrait ends with
    // no cellSize of its own and the component keeps what it has.
    if (r.Has("grid")) node.grid = ReadGrid(r.Object("grid"));
    if (r.Has("flex")) {
        Reader f = r.Object("flex");
        NodeLayout::Flex flex;
        // Both orientations are required here because the component holds two records and both get
        // assigned. This is apart from the entry's own variants, which choose between whole nodes.
        if (!f.Has("landscape") || !f.Has("portrait")) f.Fail("needs a landscape and a portrait setting");
        flex.landscape = ReadFlexSettings(f.Object("landscape"));
        flex.portrait = ReadFlexSettings(f.Object("portrait"));
        f.Done();
        node.flex = flex;
    }
    if (r.Has("switcher")) {
        Reader s = r.Object("switcher");
        NodeLayout::Switcher switcher;
        if (!s.Has("landscape") || !s.Has("portrait")) s.Fail("needs a landscape and a portrait configuration");
        switcher.landscape = ReadGridConfig(s.Object("landscape"));
        switcher.portrait = ReadGridConfig(s.Object("portrait"));
        s.Done();
        node.switcher = switcher;
    }
    if (r.Has("safeArea")) {
        Reader s = r.Object("safeArea");
        NodeLayout::SafeAreaFlags flags;
        // A missing axis counts as false, so writing the part settles both flags on the component,
        // not just the one named.
        flags.x = s.Bool("x").value_or(false);
        flags.y = s.Bool("y").value_or(false);
        s.Done();
        node.safeArea = flags;
    }
    if (r.Has("group")) {
        Reader g = r.Object("group");
        NodeLayout::Group group;
        group.spacing = g.Float("spacing");
        group.padding = g.Padding("padding");
        group.childAlignment = g.Enum("childAlignment", kAnchors);
        group.controlWidth = g.Bool("controlWidth");
        group.controlHeight = g.Bool("controlHeight");
        group.expandWidth = g.Bool("expandWidth");
        group.expandHeight = g.Bool("expandHeight");
        group.reverse = g.Bool("reverse");
        g.Done();
        node.group = group;
    }
    if (r.Has("element")) {
        Reader e = r.Object("element");
        NodeLayout::Element element;
        // -1 is the toolkit's "not set".
        element.minWidth = e.Float("minWidth", -1);
        element.minHeight = e.Float("minHeight", -1);
        element.preferredWidth = e.Float("preferredWidth", -1);
        element.preferredHeight = e.Float("preferredHeight", -1);
        element.flexibleWidth = e.Float("flexibleWidth", -1);
        element.flexibleHeight = e.Float("flexibleHeight", -1);
        element.ignoreLayout = e.Bool("ignoreLayout");
        e.Done();
        node.element = element;
    }
    // Checked on the merged node, after all keys are read. A variant with a rectangle of its own
    // has had the shared one cleared by ReadSection, so a shared "size" does not clash with a
    // variant's "page".
    const bool placed = node.anchorMin || node.anchorMax || node.pivot || node.position || node.size || node.insets;
    if (node.page && placed) r.Fail("page", "cannot be combined with anchors, pivot, position, size or insets");
}

// Serves both "elements" and "templates"; the name becomes the start of each place in messages.
// The key of each member is the object path, kept in the entry for Find and FindTemplate.
std::vector<ScreenLayout::Entry> ReadSection(const json& section, const std::string& name, const std::string& file) {
    if (!section.is_object()) throw LayoutError(file, name, "must be an object");
    std::vector<ScreenLayout::Entry> entries;
    for (auto it = section.begin(); it != section.end(); ++it) {
        if (it.key().empty()) throw LayoutError(file, name, "an object path must not be empty");
        ScreenLayout::Entry entry;
        entry.path = it.key();
        Reader r(it.value(), name + "[\"" + it.key() + "\"]", file);
        ReadNode(r, entry.landscape);
        // Copied before any variant is read: both orientations start from the shared keys, and
        // what the landscape variant changes does not reach portrait.
        entry.portrait = entry.landscape;
        for (const char* variant : {"landscape", "portrait"}) {
            if (!r.Has(variant)) continue;
            Reader v = r.Object(variant);
            NodeLayout& node = variant[0] == 'l' ? entry.landscape : entry.portrait;
            // A variant's rectangle replaces the shared one whole: a page place in one
            // orientation and anchors in the other must not mix.
            const bool ownRect = v.Has("page") || v.Has("anchor") || v.Has("anchorMin") || v.Has("anchorMax") ||
                                 v.Has("pivot") || v.Has("position") || v.Has("size") || v.Has("insets");
            // With a shared size of [200, 100] and a portrait variant giving just a position,
            // portrait loses the size, and the object keeps whatever size it has. Grid, group and
            // the other parts are not touched here. The test above may stop at the first key
            // found, but ReadNode asks for all of them again, so Done still knows them.
            if (ownRect) {
                node.page.reset();
                node.anchorMin = node.anchorMax = node.pivot = node.position = node.size = std::nullopt;
                node.insets.reset();
            }
            ReadNode(v, node);
            // ReadNode does not ask for "landscape" or "portrait", so a variant nested inside a
            // variant is refused here.
            v.Done();
            entry.followsScreen = true;
        }
        // Has to follow the loop, which is where the two variant keys are asked for.
        r.Done();
        // A page place needs the mark even without a variant, since PlaceOnPage measures from a
        // different reference screen in each orientation and depends on the parent's size.
        if (entry.landscape.page || entry.portrait.page) entry.followsScreen = true;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::string ScreenLayout::Where(std::string_view path) { return "elements[\"" + std::string(path) + "\"]"; }
std::string ScreenLayout::WhereTemplate(std::string_view key) { return "templates[\"" + std::string(key) + "\"]"; }

// The pointer leads into the vector, so it holds while this layout lives and its templates are not
// changed. A missing key gives null.
const ScreenLayout::Entry* ScreenLayout::FindTemplate(std::string_view key) const {
    for (const Entry& e : templates)
        if (e.path == key) return &e;
    return nullptr;
}

const ScreenLayout::Entry* ScreenLayout::Find(std::string_view path) const {
    for (const Entry& e : entries)
        if (e.path == path) return &e;
    return nullptr;
}

// Takes the text alone, so it needs no file on disk; the file name serves for messages and is
// stored in the result. A fault throws, so no half-read layout is returned.
ScreenLayout ScreenLayout::Parse(std::string_view text, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A number too large for a double is an error of its own kind, not a parse error.
        throw LayoutError(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
    ScreenLayout layout;
    layout.file = file;
    Reader top(doc, "", file);
    // A missing name and one that is not a string get the same message. "elements" is required
    // too, though it may be an empty object, while "templates" may be left out.
    if (!top.Has("screen") || !top.Get("screen").is_string()) top.Fail("screen", "must name the screen");
    layout.screen = top.Get("screen").get<std::string>();
    if (!top.Has("elements")) top.Fail("elements", "is missing");
    layout.entries = ReadSection(top.Get("elements"), "elements", file);
    if (top.Has("templates")) layout.templates = ReadSection(top.Get("templates"), "templates", file);
    top.Has("comment");  // free text for the reader of the file
    top.Done();
    return layout;
}

ScreenLayout ScreenLayout::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::ReadFile(file);
    if (!text) throw LayoutError(file.string(), "", "cannot be read");
    return Parse(*text, file.string());
}

void PlaceOnPage(engine::RectTransform& rt, engine::Rect r, engine::Vector2 page, bool portrait) {
    const float referenceWidth = portrait ? 1080.0f : 1920.0f;
    const float referenceHeight = portrait ? 1920.0f : 1080.0f;
    // A page smaller than the reference screen (a safe area inset from a window of exactly that
    // size) takes the whole arrangement scaled down to fit, centred, as a canvas does with a screen.
    float fit = 1.0f;
    // The smallest ratio wins, and 1 caps it, so a larger page does not enlarge anything. A
    // portrait page of 1080 x 1800 gives min(1, 1, 0.9375) = 0.9375. A page with no size yet, or
    // no parent, keeps the scale at 1.
    if (page.x > 0 && page.y > 0) fit = std::min({1.0f, page.x / referenceWidth, page.y / referenceHeight});
    rt.SetSizeDelta({r.width, r.height});
    // Set at full size as well, so that a scale left from an earlier, smaller page is undone when
    // the element is placed again.
    rt.SetLocalScale(fit);
    if (fit < 1.0f) {
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot({0.0f, 1.0f});
        // The file measures from the top-left corner with y downwards; the anchor is the centre
        // with y upwards. At a fit of 0.9375 in portrait, a corner at (100, 160) lands at ((100 -
        // 540) * 0.9375, (960 - 160) * 0.9375) = (-412.5, 750).
        rt.SetAnchoredPosition({(r.x - referenceWidth / 2) * fit, (referenceHeight / 2 - r.y) * fit});
    } else if (r.y + r.height / 2 <= referenceHeight / 2) {
        // Each element keeps its distance from the nearer edge, as a designer anchors it, so on a
        // page taller than the reference (a phone's safe area) the top row stays at the top and
        // the bottom row at the bottom.
        rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Upper half, including an element centred exactly on the middle line. In portrait a
        // rectangle at (40, 60) gets (-500, -60): its top edge stays 60 below the page's top
        // however tall the page is.
        rt.SetPivot({0.0f, 1.0f});
        rt.SetAnchoredPosition({r.x - referenceWidth / 2, -r.y});
    } else {
        rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // The pivot moves to the lower edge along with the anchor, so the height must come off
        // too. In portrait, y 1760 with height 100 gives 1920 - 1760 - 100 = 60 above the page's
        // bottom.
        rt.SetPivot({0.0f, 0.0f});
        rt.SetAnchoredPosition({r.x - referenceWidth / 2, referenceHeight - r.y - r.height});
    }
}

namespace {

// One body for both GridScaler and the engine's grid group, which offer the same setters but may
// name their enums differently; the three aliases pick up the types of the component given.
template <typename G>
void ApplyGrid(G& grid, const NodeLayout::Grid& g) {
    using Corner = decltype(grid.startCorner());
    using Axis = decltype(grid.startAxis());
    using Constraint = decltype(grid.constraint());
    if (g.padding) grid.SetPadding(*g.padding);
    if (g.childAlignment) grid.SetChildAlignment(*g.childAlignment);
    // The cast goes through int and keeps just the number, so each enum of the component must
    // number its values as the engine grid's does. Reordering one of them would silently pick
    // another corner, axis or constraint.
    if (g.startCorner) grid.SetStartCorner(static_cast<Corner>(static_cast<int>(*g.startCorner)));
    if (g.startAxis) grid.SetStartAxis(static_cast<Axis>(static_cast<int>(*g.startAxis)));
    if (g.cellSize) grid.SetCellSize(*g.cellSize);
    if (g.spacing) grid.SetSpacing(*g.spacing);
    if (g.constraint) grid.SetConstraint(static_cast<Constraint>(static_cast<int>(*g.constraint)));
    if (g.constraintCount) grid.SetConstraintCount(*g.constraintCount);
}

}  // namespace

// The caller picks the node for the orientation and passes the matching flag, which matters for a
// page place alone. Parts are written in turn and a missing component throws at its own part, so
// what came before it has already been applied.
void ApplyNodeLayout(engine::GameObject& go, const NodeLayout& node, bool portrait, const std::string& file,
                     const std::string& path) {
    // Builds the error without throwing it, so that the throw stands visibly at each place that
    // needs it.
    auto missing = [&](const char* key, const char* what) {
        return LayoutError(file, ScreenLayout::Where(path) + "." + key, "\"" + path + "\" has no " + what);
    };
    auto rt = go.GetComponent<engine::RectTransform>();
    if (!rt) throw missing("", "rectangle");
    if (node.page) {
        auto parent = go.parent() ? go.parent()->GetComponent<engine::RectTransform>() : nullptr;
        // Uses the parent's size as it is at this moment, so the parent should be placed before
        // its children, and the child placed again when that size changes.
        PlaceOnPage(*rt, *node.page, parent ? parent->rect().size() : engine::Vector2{}, portrait);
    }
    // SetAnchors takes both corners at once; the one the file leaves out is read back from the
    // object.
    if (node.anchorMin || node.anchorMax) rt->SetAnchors(node.anchorMin.value_or(rt->anchorMin()), node.anchorMax.value_or(rt->anchorMax()));
    if (node.pivot) rt->SetPivot(*node.pivot);
    if (node.position) rt->SetAnchoredPosition(*node.position);
    if (node.size) rt->SetSizeDelta(*node.size);
    if (node.insets) {
        const auto& i = *node.insets;
        rt->SetOffsetMin({i[0], i[1]});
        // Insets count inwards on all four sides, while the upper offset counts outwards from the
        // upper anchor, hence the signs: [10, 20, 30, 40] gives offsets (10, 20) and (-30, -40).
        rt->SetOffsetMax({-i[2], -i[3]});
    }
    if (node.grid) {
        // The scaler is looked for first, and when it is there the numbers go to it and not to a
        // plain grid group on the same object.
        if (auto scaler = go.GetComponent<GridScaler>())
            ApplyGrid(*scaler, *node.grid);
        else if (auto grid = go.GetComponent<engine::GridLayoutGroup>())
            ApplyGrid(*grid, *node.grid);
        else
            throw missing("grid", "grid");
    }
    if (node.flex) {
        auto flex = go.GetComponent<GridFlex>();
        if (!flex) throw missing("flex", "flex grid");
        // Both records go over whichever orientation is being applied; the component receives the
        // full pair each time.
        flex->Landscape = node.flex->landscape;
        flex->Portrait = node.flex->portrait;
    }
    if (node.switcher) {
        auto switcher = go.GetComponent<GridLayoutGroupOrientationSwitcher>();
        if (!switcher) throw missing("switcher", "orientation switcher");
        switcher->landscapeConfig = node.switcher->landscape;
        switcher->portraitConfig = node.switcher->portrait;
    }
    if (node.safeArea) {
        auto safe = go.GetComponent<VantreStandardClasses::SafeArea>();
        if (!safe) throw missing("safeArea", "safe area");
        safe->ConformX = node.safeArea->x;
        safe->ConformY = node.safeArea->y;
        // The anchors it will give the panel at its first start, now: what is placed on the
        // panel is then where it will be drawn from the moment the screen is built, and a tap
        // before the first frame lands. The component itself still fits the panel as always.
        const engine::Screen& screen = go.world().screen();
        const engine::Rect r = screen.safeArea();
        const auto w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
        // A screen without a size would make the shares below a division by zero, so the anchors
        // then stay as they are.
        if (w > 0 && h > 0) {
            engine::Vector2 min = rt->anchorMin(), max = rt->anchorMax();
            // Comes after the rectangle part, so on a conformed axis these anchors replace those
            // from the file. With x 117 and width 2106 on a 2340 wide screen they become 0.05 and
            // 0.95, the same sum as in SafeArea::ApplySafeArea; the two must stay in step or the
            // panel would jump at its first start.
            if (node.safeArea->x) min.x = r.x / w, max.x = (r.x + r.width) / w;
            if (node.safeArea->y) min.y = r.y / h, max.y = (r.y + r.height) / h;
            rt->SetAnchors(min, max);
        }
    }
    if (node.group) {
        // Asks for the common base, so one "group" part serves rows and columns alike.
        auto group = go.GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        if (!group) throw missing("group", "row or column group");
        const auto& g = *node.group;
        if (g.spacing) group->SetSpacing(*g.spacing);
        if (g.padding) group->SetPadding(*g.padding);
        if (g.childAlignment) group->SetChildAlignment(*g.childAlignment);
        if (g.controlWidth) group->SetChildControlWidth(*g.controlWidth);
        if (g.controlHeight) group->SetChildControlHeight(*g.controlHeight);
        if (g.expandWidth) group->SetChildForceExpandWidth(*g.expandWidth);
        if (g.expandHeight) group->SetChildForceExpandHeight(*g.expandHeight);
        if (g.reverse) group->SetReverseArrangement(*g.reverse);
    }
    if (node.element) {
        auto element = go.GetComponent<engine::LayoutElement>();
        if (!element) throw missing("element", "layout element");
        const auto& e = *node.element;
        // Absent and -1 differ here: an absent key leaves the component's value, while -1 is
        // written and clears it to "not set".
        if (e.minWidth) element->SetMinWidth(*e.minWidth);
        if (e.minHeight) element->SetMinHeight(*e.minHeight);
        if (e.preferredWidth) element->SetPreferredWidth(*e.preferredWidth);
        if (e.preferredHeight) element->SetPreferredHeight(*e.preferredHeight);
        if (e.flexibleWidth) element->SetFlexibleWidth(*e.flexibleWidth);
        if (e.flexibleHeight) element->SetFlexibleHeight(*e.flexibleHeight);
        if (e.ignoreLayout) element->SetIgnoreLayout(*e.ignoreLayout);
    }
}
