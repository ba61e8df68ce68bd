#include "engine/log.h"

int main() {
    tw::Log::Info("thumpwell: nothing to show yet");
    return 0;
}
