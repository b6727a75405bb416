/*
 * Checks which of three sources decides the screen's orientation: a pin wins over what the display
 * reports, and a display that reports Unknown leaves it to the window's shape.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

TEST(Screen, OrientationIsAPinThenTheDisplaysOwnThenTheWindowsShape) {
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation display;
        ScreenOrientation expected;
    };
    const Case cases[] = {
        {"taller than wide", 720, 1280, ScreenOrientation::Unknown, ScreenOrientation::Portrait},
        {"wider than tall", 1280, 720, ScreenOrientation::Unknown, ScreenOrientation::LandscapeLeft},
        {"square", 800, 800, ScreenOrientation::Unknown, ScreenOrientation::LandscapeLeft},
        {"a display that knows", 1280, 720, ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeRight},
        {"upside down", 720, 1280, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::PortraitUpsideDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.SetSize(c.width, c.height);
        screen.ReportDisplayOrientation(c.display);
        EXPECT_EQ(screen.orientation(), c.expected);
        // The pinned value comes back as it is, even AutoRotation, and hides the display's report
        // until it is unpinned.
        screen.PinOrientation(ScreenOrientation::AutoRotation);
        EXPECT_EQ(screen.orientation(), ScreenOrientation::AutoRotation);
        screen.UnpinOrientation();
        screen.ReportDisplayOrientation(ScreenOrientation::Unknown);
        // Only a height greater than the width gives Portrait, so 800 x 800 counts as
        // LandscapeLeft.
        EXPECT_EQ(screen.orientation(), c.height > c.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
    }
}

}  // namespace
