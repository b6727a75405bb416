#include "game/core/DataSheet.h"

std::string DataSheet::GetSubGameName() const { return LocalizedSubGameName.GetString(); }
