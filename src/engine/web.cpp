/*
 * Drives the transfers through one curl multi handle kept in a single static state. Start readies
 * curl, Add files a request under its easy handle, and Pump moves the transfers along and passes
 * finished ones to Complete, which may call Add again to follow a redirect. Shutdown fails what is
 * left and resets the handles so that Start can begin again.
 */
#include "engine/web.h"

#include <curl/curl.h>

#include <chrono>
#include <unordered_map>

#include "engine/log.h"
#include "engine/web_request.h"

namespace tw {
namespace {

struct State {
    bool curlReady = false;
    CURLM* multi = nullptr;
    // The multi handle keeps its requests alive even when no caller holds them.
    std::unordered_map<CURL*, std::shared_ptr<WebRequest>> running;
    bool lastReachable = true;
    std::optional<bool> reachableOverride;

    ~State() {
        // Process exit without Shutdown(): release curl quietly, the log may be gone.
        for (auto& entry : running) curl_multi_remove_handle(multi, entry.first);
        // Dropping the requests may free their easy handles, so this comes after their removal
        // from the multi handle and before its cleanup, the order curl asks for.
        running.clear();
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

State& S() {
    static State state;
    return state;
}

// Failing to find or reach any server reads as "no internet"; an answer of
// any kind, even an error page, means the network is there.
bool ReachedServer(CURLcode result, CURL* easy) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return false;
        case CURLE_OPERATION_TIMEDOUT: {
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            // A status that arrived before the time-out, say 200 with a body that then stalled,
            // proves the server was reached; 0 means no response came.
            return code != 0;
        }
        default:
            return true;
    }
}

}  // namespace

bool Web::Start() {
    State& s = S();
    if (!s.curlReady) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("web: curl could not start");
            return false;
        }
        s.curlReady = true;
    }
    if (s.multi == nullptr) s.multi = curl_multi_init();
    if (s.multi == nullptr) Log::Error("web: curl multi handle could not be made");
    return s.multi != nullptr;
}

bool Web::Add(std::shared_ptr<WebRequest> request) {
    State& s = S();
    auto* easy = static_cast<CURL*>(request->Easy());
    if (s.multi == nullptr || easy == nullptr || curl_multi_add_handle(s.multi, easy) != CURLM_OK) return false;
    // Filed only once curl has accepted the handle, so a refused request never counts as in
    // flight.
    s.running.emplace(easy, std::move(request));
    return true;
}

void Web::Pump() {
    State& s = S();
    if (s.multi == nullptr || s.running.empty()) return;
    int active = 0;
    CURLMcode rc = curl_multi_perform(s.multi, &active);
    if (rc != CURLM_OK) Log::Warning("web: ", curl_multi_strerror(rc));
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = s.running.find(easy);
        if (it == s.running.end()) continue;
        std::shared_ptr<WebRequest> request = std::move(it->second);
        // Erased before Complete, because a redirect there adds a new entry to this map. The local
        // pointer keeps the request alive until Complete returns.
        s.running.erase(it);
        curl_multi_remove_handle(s.multi, easy);
        // Read before Complete, which destroys the transfer and the easy handle with it.
        s.lastReachable = ReachedServer(result, easy);
        request->Complete(result);
    }
}

void Web::Shutdown() {
    State& s = S();
    auto running = std::move(s.running);
    s.running.clear();
    for (auto& [easy, request] : running) {
        // Must precede Fail, which frees the easy handle while the multi handle still exists.
        curl_multi_remove_handle(s.multi, easy);
        request->Fail("cancelled");
    }
    if (s.multi != nullptr) curl_multi_cleanup(s.multi);
    s.multi = nullptr;
    if (s.curlReady) curl_global_cleanup();
    s.curlReady = false;
}

int Web::InFlight() { return static_cast<int>(S().running.size()); }

bool Web::InternetReachable() {
    const State& s = S();
    return s.reachableOverride.value_or(s.lastReachable);
}

void Web::SetReachableOverride(std::optional<bool> reachable) { S().reachableOverride = reachable; }

bool Web::PumpUntilDone(const WebRequest& request, double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(maxSeconds));
    if (!request.IsSent()) return false;
    for (;;) {
        Pump();
        if (request.IsDone()) return true;
        // Checked after the pump, so even a maxSeconds of 0 gives one pump. With no multi handle
        // nothing can progress, so waiting is pointless.
        if (Clock::now() >= deadline || S().multi == nullptr) return false;
        // Sleeps at most 10 ms at a time, which bounds how far this wait can overrun the deadline.
        curl_multi_poll(S().multi, nullptr, 0, 10, nullptr);
    }
}

}  // namespace tw
