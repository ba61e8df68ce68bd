#pragma once
// The no-internet caution, raised by online features asked for offline.
#include "screens/caution_screen.h"

namespace tw {

class InternetCautionScreen final : public SingleCautionScreen<InternetCautionScreen, SystemPopup::InternetCaution> {};

}  // namespace tw
