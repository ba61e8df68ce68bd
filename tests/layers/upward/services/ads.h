// The facade itself may not.
#include "ui/ui_kit.h"
// The ad facade.
class AdvertisementManager {
};
