#pragma once
// The ad-not-available caution.
#include "screens/caution_screen.h"

namespace tw {

class AdCautionScreen final : public SingleCautionScreen<AdCautionScreen, SystemPopup::AdCaution> {};

}  // namespace tw
