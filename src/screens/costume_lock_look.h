#pragma once
// How a costume not owned yet looks in a grid cell: the icon tinted and drawn
// in grey, the cell's own image tinted. The wardrobe and both costume books
// share one look.
#include "engine/math.h"

namespace tw {

struct CostumeLockLook {
    Color lockIconColor = Color(0.75f, 0.75f, 0.75f, 0.6f);
    Color lockButtonColor = Color::Hex(0x8c8479);
    bool uiGrayscale = true;  // the icon draws in grey
};

}  // namespace tw
