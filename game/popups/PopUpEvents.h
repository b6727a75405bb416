#pragma once

#include "engine/core/Event.h"

namespace VantrePopupManager {

// Events with one argument, for listeners added in code or by a template.
class BoolEvent : public engine::Event<bool> {};
class IntEvent : public engine::Event<int> {};

}  // namespace VantrePopupManager
