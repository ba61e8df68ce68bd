#pragma once
// The engine's web pump: every sent WebRequest lives in one curl multi handle
// that the frame loop advances once a frame, without blocking and without
// threads of our own. Main thread only.
#include <memory>
#include <optional>

namespace tw {

class WebRequest;

class Web {
public:
    // Moves every transfer along and completes the finished ones. Never waits.
    static void Pump();
    // Fails every request still running ("cancelled") and releases curl.
    // A later Send() starts afresh.
    static void Shutdown();
    static int InFlight();

    // Best guess whether the internet can be reached: false while the most
    // recent finished request could not resolve or connect to its host (or
    // timed out with no answer), true otherwise, including before any request.
    // An override, when set, is the answer instead (tests, an offline switch).
    static bool InternetReachable();
    static void SetReachableOverride(std::optional<bool> reachable);

    // For tools and tests only: pumps, waiting briefly on the sockets between
    // pumps, until the request is done or maxSeconds of real time have passed.
    // Returns whether it is done. The game itself never blocks on the web.
    static bool PumpUntilDone(const WebRequest& request, double maxSeconds);

private:
    friend class WebRequest;
    // Readies curl and the multi handle on first use; false when curl cannot start.
    static bool Start();
    // Takes the request into the multi handle; false when curl refused it.
    static bool Add(std::shared_ptr<WebRequest> request);
};

}  // namespace tw
