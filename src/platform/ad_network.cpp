/*
 * Forwards start-up to the simulator and posts the caller's callback, which may be empty, to the
 * queue.
 */
#include "platform/ad_network.h"

#include "platform/ad_simulator.h"
#include "platform/callback_queue.h"

namespace tw {

void AdNetwork::Initialize(const std::string& appId, std::function<void()> onInitialized) {
    AdSimulator::Initialize(appId);
    CallbackQueue::Post([done = std::move(onInitialized)] {
        if (done) done();
    });
}

bool AdNetwork::Initialized() { return AdSimulator::Initialized(); }

// A prefix test: "sample/banner" matches, "my/sample/banner" does not.
bool AdNetwork::IsSampleUnit(const std::string& unitId) { return unitId.rfind("sample/", 0) == 0; }

}  // namespace tw
