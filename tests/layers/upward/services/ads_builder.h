// A builder may use the widget kit.
#include "ui/ui_kit.h"
