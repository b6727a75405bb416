/*
 * Exercises SpriteLibrary from single SVG texts up to the shipped art. Size reading is fed text
 * directly, without a disk; the folder tests write a small art tree, load it, then look sprites up
 * by name and read the world's captured log to see what was warned about. A picture without a size
 * or a bad link costs a warning while the rest still loads, but a missing root folder throws. The
 * last test sends the real art through the same loader and then through the SVG rasteriser.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "backends/sdl/Raster.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/support/TempFolder.h"

using engine::SpriteLibrary;
using testsupport::WriteFile;

namespace {

struct SizeCase {
    const char* document;
    float width, height;  // 0, 0: no size
};

TEST(SpriteLibrary, ReadsNaturalSizeFromTheRootElement) {
    // Lengths come out in pixels at 96 to the inch, so 1in, 72pt, 25.4mm and 2.54cm all give 96. A
    // percentage counts as no length and the viewBox decides. With one length given, the viewBox
    // supplies the ratio: width 200 over a 100 x 50 box makes the height 200 * 50 / 100 = 100.
    // Only the root svg element counts, not a tag in a comment or a child such as rect.
    const SizeCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64"/>)", 128, 64},
        {R"(<svg width="40px" height='30px'></svg>)", 40, 30},
        {R"(<svg width="1in" height="72pt"/>)", 96, 96},
        {R"(<svg width="25.4mm" height="2.54cm"/>)", 96, 96},
        {R"(<svg viewBox="0 0 300 150"/>)", 300, 150},
        {R"(<svg viewBox="-10,-10, 20,40"/>)", 20, 40},
        {R"(<svg width="100%" height="100%" viewBox="0 0 50 25"/>)", 50, 25},
        {R"(<svg width="200" viewBox="0 0 100 50"/>)", 200, 100},
        {R"(<svg height="10" viewBox="0 0 100 50"/>)", 20, 10},
        {"<?xml version=\"1.0\"?>\n<!-- made by hand <svg width='1'> -->\n<!DOCTYPE svg>\n<svg\n  width=\"12\"\n  height=\"34\">",
         12, 34},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="5" height="6"/>)", 5, 6},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)", 0, 0},
        {R"(<svg width="10em" height="5"/>)", 0, 0},
        {R"(<html width="10" height="10"/>)", 0, 0},
        {"", 0, 0},
        {R"(<svg width="10)", 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.document);
        auto size = SpriteLibrary::ReadSvgSize(c.document);
        // Width 0 alone marks a document that must yield no size; the height is not looked at
        // then.
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value());
        } else {
            // ASSERT rather than EXPECT, because the next lines dereference the optional.
            ASSERT_TRUE(size.has_value());
            EXPECT_NEAR(size->x, c.width, 0.01f);
            EXPECT_NEAR(size->y, c.height, 0.01f);
        }
    }
}

// Three SVG files and two others. star.png shares its stem with star.svg, so a loader that ignored
// the extension would meet "ui/star" twice. GoogleTest builds a new fixture for each test, so
// links added by one test are not seen by another.
class SpriteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = tempFolder.path();
        WriteFile(folder / "ui" / "star.svg", R"(<svg width="128" height="120"/>)");
        WriteFile(folder / "flags" / "de.svg", R"(<svg viewBox="0 0 5 3"/>)");
        WriteFile(folder / "plain.svg", R"(<svg><circle r="4"/></svg>)");
        WriteFile(folder / "notes.txt", "not art");
        WriteFile(folder / "ui" / "star.png", "not svg");
    }
    engine::World world;
    testsupport::TempFolder tempFolder;
    std::filesystem::path folder;
};

TEST_F(SpriteFolder, NamesSpritesByRelativePathWithoutExtension) {
    SpriteLibrary library;
    EXPECT_EQ(library.LoadFolder(folder), 3u);
    // Compared as an ordered vector, so the names must also come back sorted.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"flags/de", "plain", "ui/star"}));

    auto star = library.Get("ui/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name(), "ui/star");
    EXPECT_EQ(star->width(), 128);
    EXPECT_EQ(star->height(), 120);
    EXPECT_EQ(library.Get("flags/de")->width(), 5);
    EXPECT_EQ(library.PathOf("flags/de"), folder / "flags" / "de.svg");
    EXPECT_TRUE(library.PathOf("ui/nothing").empty());
    EXPECT_EQ(library.Get("ui/star"), star) << "the same sprite object every time";
}

TEST_F(SpriteFolder, FileWithoutSizeLoadsAtDefaultWithWarning) {
    auto& captured = world.log().Captured();
    SpriteLibrary library;
    library.LoadFolder(folder);
    auto plain = library.Get("plain");
    ASSERT_TRUE(plain);
    // plain.svg has neither lengths nor a viewBox, and its circle is not measured, so the width
    // falls back to 100.
    EXPECT_EQ(plain->width(), 100);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "plain"));
}

TEST_F(SpriteFolder, MissingSpriteIsEmptyWithOneWarning) {
    auto& captured = world.log().Captured();
    SpriteLibrary library;
    library.LoadFolder(folder);
    // Counted after loading, so that a warning about plain.svg does not mix with those from Get.
    // The two lookups of the same missing name may then add just one.
    std::size_t before = captured.Count(engine::LogLevel::Warning);
    EXPECT_FALSE(library.Get("ui/moon"));
    EXPECT_FALSE(library.Get("ui/moon"));
    EXPECT_EQ(captured.Count(engine::LogLevel::Warning), before + 1);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "ui/moon"));
    // Stays below the count, since this is another missing name and could add a warning of its
    // own.
    EXPECT_FALSE(library.Get("star")) << "names are full relative paths";
}

TEST_F(SpriteFolder, ALoopingOrOutwardLinkIsSkippedWithAWarningAndTheRestLoads) {
    namespace fs = std::filesystem;
    auto& captured = world.log().Captured();
    testsupport::TempFolder outside("-outside");
    WriteFile(outside.path() / "away.svg", R"(<svg width="1" height="1"/>)");
    // A relative target is resolved from the folder that holds the link, so ".." in ui is the art
    // folder. Following it would go round through ui/loop/ui/loop without end.
    fs::create_symlink("..", folder / "ui" / "loop");                      // back to the art folder
    fs::create_symlink(".", folder / "flags" / "here");                    // to its own folder
    fs::create_symlink("knot.svg", folder / "knot.svg");                   // to itself
    fs::create_symlink(outside.path(), folder / "outside");                // a folder elsewhere
    fs::create_symlink(outside.path() / "away.svg", folder / "away.svg");  // a file elsewhere
    fs::create_symlink(folder / "gone", folder / "gone.svg");              // to nothing
    fs::create_symlink("../ui/star.svg", folder / "flags" / "star.svg");   // inside: followed
    fs::create_symlink("ui", folder / "icons");                            // inside: followed

    SpriteLibrary library;
    // Many std::filesystem calls throw on a link such as knot.svg unless given an error_code; one
    // bad link must not end the whole load.
    ASSERT_NO_THROW(library.LoadFolder(folder));
    // Names follow the path walked, not the link's target, so one star.svg appears as flags/star,
    // icons/star and ui/star.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"flags/de", "flags/star", "icons/star", "plain", "ui/star"}));
    for (const char* skipped : {"loop", "here", "knot.svg", "outside", "away.svg", "gone.svg"})
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, skipped)) << skipped;
}

TEST(SpriteLibrary, MissingFolderIsAnError) {
    SpriteLibrary library;
    EXPECT_THROW(library.LoadFolder("/nonexistent/art"), std::runtime_error);
}

// Every shipped picture loads with a size and rasterises.
TEST(ShippedArt, EveryFileHasASizeAndDraws) {
    engine::World world;
    auto& captured = world.log().Captured();
    SpriteLibrary library;
    ASSERT_GT(library.LoadFolder(testsupport::ArtFolder()), 0u);
    // This is the check that each picture has a size: one without would still load at the default,
    // but with a warning.
    EXPECT_EQ(captured.Count(engine::LogLevel::Warning), 0u);
    // Named one by one, because the count above would not notice a single missing picture.
    for (const char* name : {"ui/star", "ui/pause", "ui/play", "ui/check", "ui/knob", "ui/strip", "ui/sound_on",
                             "ui/sound_off", "ui/fullscreen", "ui/settings", "ui/back", "ui/light_right", "ui/light_wrong"})
        EXPECT_TRUE(library.Has(name)) << name;
    backends::SvgRasterizer svg;
    for (const std::string& name : library.Names()) {
        std::string error;
        SDL_Surface* s = svg.Rasterise(library.PathOf(name), 64, 64, error);
        EXPECT_NE(s, nullptr) << name << ": " << error;
        // The caller owns the surface. SDL_FreeSurface accepts null, so a failed picture needs no
        // branch and the loop goes on to report the others.
        SDL_FreeSurface(s);
    }
}

}  // namespace
