#include "game/menus/ButtonExpander.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// The UI's scale has no depth axis, so the depth scale of 0 has nothing to go to.
void ButtonExpander::Hover() {
    if (auto rt = GetComponent<engine::RectTransform>()) rt->SetLocalScale({1.01f, 1.01f});
}

void ButtonExpander::Exit() {
    if (auto rt = GetComponent<engine::RectTransform>()) rt->SetLocalScale({1.0f, 1.0f});
}
