#include "game/core/DataSheet.h"

std::string DataSheet::GetSubGameName() const {
    // A sheet authored without translations keeps its plain name in every language.
    if (LocalizedSubGameName.Localizations && !LocalizedSubGameName.Localizations->empty())
        return LocalizedSubGameName.GetString();
    return subGameName;
}
