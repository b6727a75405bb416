#pragma once

// The menus' small motions: screens that fade in, tiles that pop in one after another, the
// title's drifting clouds and bobbing sun, and the hint that the sheet list scrolls. All of it is
// decoration: a tap is taken at once, whatever is still moving, and "less motion" leaves it out.

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace app {

// The page fades in over a moment when its screen is shown.
void FadeInScreen(engine::GameObject* page);
// The tile grows in after the `index` tiles before it.
void PopIn(engine::GameObject* tile, int index);
// Clouds and a sun on the title, behind its page.
void AddTitleLife(engine::GameObject* canvas);
// A soft fade at the foot of the list and, the first time the list is shown on this computer,
// an arrow that bounces until the list is scrolled.
void AddScrollHint(engine::ScrollRect* scroll);

}  // namespace app
