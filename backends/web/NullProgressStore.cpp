#include "backends/web/NullProgressStore.h"
