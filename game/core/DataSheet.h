#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/localization/LocalizedString.h"

// One sub-game: prompts and their answers, entry k of one belonging to entry k of the other.
class DataSheet : public engine::Object {
public:
    std::string groupCode;
    std::string subGameName = "Data for questions and answers";
    LocalizedString LocalizedSubGameName;
    std::vector<std::string> answers;
    std::vector<std::string> questions;

    // The name to show: the translation for the current language when the sheet has any
    // translation ("" when that language has none), else the plain subGameName.
    std::string GetSubGameName() const;
};
