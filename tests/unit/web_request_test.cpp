/*
 * Drives WebRequest and Web against real HTTP servers on loopback addresses, so that bodies,
 * limits, redirects and failures are checked as a caller sees them. The fixture registers its
 * routes, starts a server and leaves each test to build a request, send it and pump Web until it
 * is done. Handlers run on server threads meanwhile, and share the gate and the form record with
 * the test, each behind its own mutex. Web's state is static and outlives a test, so tear-down
 * shuts it down and clears the reachability override. The TLS test stands outside the fixture,
 * with its own server and a certificate made in memory.
 */
#include "engine/web_request.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/web.h"
#include "support/local_http_server.h"

namespace tw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kPatience = 10.0;  // seconds before a stuck test gives up

// Holds a handler until the test lets it answer.
class Gate {
public:
    void Open() {
        {
            // The flag changes under the mutex, so a waiter cannot check it, miss the change and
            // then sleep through the notification. The lock is given up before notifying, so a
            // woken waiter does not block on it again.
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers spurious wakeups and an Open that came before the wait. Nothing
        // closes the gate again, so later holders pass straight through. After 20 seconds the
        // handler answers anyway; that is longer than kPatience, so a stuck test fails before its
        // request is released.
        opened_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// What the form handler saw, written on a server thread.
struct FormSeen {
    // Guards every field below. Tests take it too before they read, since the handler writes from
    // another thread.
    std::mutex mutex;
    int hits = 0;
    std::string name, note, empty, spaced, token, contentType;
};

// Makes 3 * 256 + 16 = 784 bytes: each byte value three times, then a run of zeros. Its very first
// byte is zero, so code that took the body for a C string would see nothing at all, and the zeros
// at the end show up any trimming.
std::string BinaryBody() {
    std::string body;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) body.push_back(static_cast<char>(b));
    body.append(16, '\0');
    return body;
}

// GoogleTest builds a new fixture for each test, so the gate starts closed and the hit count at
// zero.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& r = server_.Routes();
        r.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello web", "text/plain");
        });
        r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBody(), "application/octet-stream");
        });
        r.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(form_.mutex);
            ++form_.hits;
            form_.name = req.get_param_value("name");
            form_.note = req.get_param_value("note");
            // Presence is recorded instead of the value, because get_param_value gives an empty
            // string both for a missing field and for one sent empty.
            form_.empty = req.has_param("empty") ? "present" : "absent";
            form_.spaced = req.get_param_value("two words");
            form_.token = req.get_header_value("X-Game-Token");
            form_.contentType = req.get_header_value("Content-Type");
            res.set_content("stored", "text/plain");
        });
        // The number in the path becomes the status, so /status/404 answers 404. The body is there
        // on purpose: a failed request must not hand it on.
        r.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        r.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            gate_.Wait();
            res.set_content("released", "text/plain");
        });
        r.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // No Content-Length: only counting the bytes as they arrive can stop it.
        r.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::size_t total = std::stoul(req.matches[1]);
            // The provider is called again with the offset reached so far, until it reports done.
            // A total of 200000 goes out as three pieces of 65536 bytes and a last one of 3392.
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<std::size_t>(64 * 1024, total - offset), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Counts down by one for each redirect: /hop/5 takes five of them to reach /hop/0, which
        // answers "landed".
        r.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left > 0)
                res.set_redirect("/hop/" + std::to_string(left - 1));
            else
                res.set_content("landed", "text/plain");
        });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        r.Get("/echo-auth", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Authorization"), "text/plain");
        });
        // The target comes from the query, so a test can aim a redirect at any address, such as a
        // second server.
        r.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // curl would follow this one by default.
        r.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:1/table");
        });
        // A fatal failure here keeps the test body from running against a server that is not
        // there; TearDown still runs.
        ASSERT_TRUE(server_.Start());
    }

    void TearDown() override {
        // Must come first: a /hold handler still waiting would otherwise keep its server thread
        // busy for up to 20 seconds.
        gate_.Open();
        // Closing curl's connections first lets the server stop at once.
        Web::Shutdown();
        // A test that sets the override and then stops early would otherwise pass it on to the
        // next test.
        Web::SetReachableOverride(std::nullopt);
        server_.Stop();
    }

    // Returns the request it was given, so a call can be chained or stored. The check is an EXPECT
    // because ASSERT needs a void function; after a timeout the test therefore goes on with an
    // unfinished request, and its later checks fail as well.
    std::shared_ptr<WebRequest> Fetch(const std::shared_ptr<WebRequest>& request) {
        request->Send();
        EXPECT_TRUE(Web::PumpUntilDone(*request, kPatience)) << request->Url();
        return request;
    }

    std::string Url(std::string_view path) const { return server_.Url(path); }

    Gate gate_;
    FormSeen form_;
    test::LocalHttpServer server_;
};

TEST_F(WebRequestTest, GetDeliversTextAndBinaryBodies) {
    auto text = Fetch(WebRequest::Get(Url("/text")));
    EXPECT_TRUE(text->Succeeded()) << text->Error();
    EXPECT_EQ(text->ResponseCode(), 200);
    EXPECT_EQ(text->Text(), "hello web");
    EXPECT_EQ(text->Error(), "");

    auto bytes = Fetch(WebRequest::Get(Url("/bytes")));
    ASSERT_TRUE(bytes->Succeeded()) << bytes->Error();
    std::string expected = BinaryBody();
    EXPECT_EQ(bytes->Bytes(), std::vector<uint8_t>(expected.begin(), expected.end()));
    // The text form must keep its full length too, zeros included.
    EXPECT_EQ(bytes->Text().size(), expected.size());
    EXPECT_EQ(Web::InFlight(), 0);
}

TEST_F(WebRequestTest, PostFormSendsEncodedFieldsAndHeaders) {
    // The values hold what form encoding must escape: a bare & or = would split a field, + would
    // come back as a space, % would start an escape, and é is more than one byte in UTF-8.
    auto request = WebRequest::PostForm(Url("/form"), {{"name", "Ann & Bo=Lee"},
                                                       {"note", "50% off/é+?"},
                                                       {"empty", ""},
                                                       {"two words", "x"}});
    request->SetHeader("X-Game-Token", "t0k-3n");
    Fetch(request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "stored");

    std::lock_guard<std::mutex> lock(form_.mutex);
    EXPECT_EQ(form_.hits, 1);
    EXPECT_EQ(form_.name, "Ann & Bo=Lee");
    EXPECT_EQ(form_.note, "50% off/é+?");
    EXPECT_EQ(form_.empty, "present");
    EXPECT_EQ(form_.spaced, "x");
    EXPECT_EQ(form_.token, "t0k-3n");
    EXPECT_EQ(form_.contentType, "application/x-www-form-urlencoded");
}

TEST_F(WebRequestTest, HttpErrorStatusIsDoneButNotSucceeded) {
    // Done and succeeded are separate answers: the exchange is complete and its status is known,
    // yet the caller has no usable data.
    for (int status : {404, 500, 503}) {
        auto request = Fetch(WebRequest::Get(Url("/status/" + std::to_string(status))));
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded()) << status;
        EXPECT_EQ(request->ResponseCode(), status);
        EXPECT_EQ(request->Error(), "HTTP " + std::to_string(status));
        // An error page is never taken for the data asked for.
        EXPECT_EQ(request->Text(), "");
    }
}

TEST_F(WebRequestTest, FailureIsLoggedWithoutQueryOrCredentials) {
    // The capture has to exist before the request is sent, or the failure line would be missed.
    Log::Capture log;
    std::string address = server_.Url("/status/404");
    address.insert(address.find("127.0.0.1"), "player:hunter2@");
    Fetch(WebRequest::Get(address + "?token=s3cret#frag"));
    EXPECT_TRUE(log.Contains("GET " + Url("/status/404") + " failed: HTTP 404")) << log.Text();
    EXPECT_THAT(log.Text(), Not(HasSubstr("s3cret")));
    EXPECT_THAT(log.Text(), Not(HasSubstr("hunter2")));
    EXPECT_THAT(log.Text(), Not(HasSubstr("frag")));
}

TEST_F(WebRequestTest, TotalTimeoutEndsAStalledRequest) {
    auto request = WebRequest::Get(Url("/hold"));
    // Far below the 10 seconds Fetch waits and the 20 seconds of the gate, so only the request's
    // own limit can end it in time. No status line has arrived by then, which is why the code
    // stays 0.
    request->SetTimeout(0.3);
    Fetch(request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_THAT(request->Error(), HasSubstr("timed out"));
    EXPECT_EQ(request->Text(), "");
}

struct SizeCase {
    std::string path;
    std::optional<std::size_t> cap;  // none: the default cap
    bool fits;
};

TEST_F(WebRequestTest, ResponseSizeCapHoldsWithAndWithoutAnnouncedLength) {
    // The cap is inclusive: 1024 bytes fit a cap of 1024 and 1025 do not. The default works out at
    // 8388608 bytes, 8 * 1024 * 1024, since that size passes and one byte more fails. A cap of 0
    // is a real limit, not a way to switch the limit off.
    const SizeCase cases[] = {
        {"/sized/1024", 1024, true},
        {"/sized/1025", 1024, false},
        {"/chunked/4096", 4096, true},
        {"/chunked/200000", 4096, false},
        {"/chunked/8388608", std::nullopt, true},
        {"/chunked/8388609", std::nullopt, false},
        {"/sized/1", 0, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(Url(c.path));
        if (c.cap) request->SetMaxResponseBytes(*c.cap);
        Fetch(request);
        EXPECT_EQ(request->Succeeded(), c.fits) << request->Error();
        if (c.fits) {
            // The expected size is the number after the last slash, so "/chunked/4096" must give
            // 4096 characters.
            EXPECT_EQ(request->Text().size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_EQ(request->Error(), "response too large");
            // Bytes that came in before the cap was hit are not handed out as a partial body.
            EXPECT_EQ(request->Text(), "");
        }
    }
}

TEST_F(WebRequestTest, NonWebAddressesAreRefusedAtOnce) {
    struct Case {
        std::string url;
        std::string error;
    };
    // The scheme is matched without regard to case and reported in lower case, as FILE shows. The
    // last address is built with its length, 17 + 1 + 5 = 23, to keep the zero byte and the text
    // behind it; without the length the string would end at the zero and look like a plain web
    // address.
    const Case cases[] = {
        {"file:///etc/passwd", "protocol not allowed: file"},
        {"FILE:///etc/passwd", "protocol not allowed: file"},
        {"ftp://127.0.0.1/x", "protocol not allowed: ftp"},
        {"gopher://127.0.0.1/", "protocol not allowed: gopher"},
        {"dict://127.0.0.1:11211/stat", "protocol not allowed: dict"},
        {"smb://127.0.0.1/share", "protocol not allowed: smb"},
        {"127.0.0.1/text", "invalid address"},
        {"", "invalid address"},
        {std::string("http://127.0.0.1/\0.evil", 23), "invalid address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::Capture log;
        auto request = WebRequest::Get(c.url);
        // There is no pumping after this: the refusal must be complete when Send returns, with
        // nothing left in flight.
        request->Send();
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(Web::InFlight(), 0);
        EXPECT_TRUE(log.Contains("failed: " + c.error)) << log.Text();
    }
}

TEST_F(WebRequestTest, HttpsOnlyRefusesPlainHttpAtOnce) {
    auto request = WebRequest::Get(Url("/text"));
    // The fixture's server would answer this address, so only the https-only setting can be what
    // refuses it.
    request->SetHttpsOnly().Send();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "protocol not allowed: http");
    EXPECT_EQ(Web::InFlight(), 0);
}

TEST_F(WebRequestTest, RedirectsStayOnTheWebAndAreBounded) {
    struct Case {
        std::string path;
        std::string error;  // empty: lands
    };
    // Five redirects are the limit: /hop/5 uses all of them and lands, while /hop/6 would need a
    // sixth.
    const Case cases[] = {
        {"/hop/5", ""},
        {"/hop/6", "Maximum (5) redirects"},
        {"/to-file", "redirect refused: protocol not allowed: file"},
        {"/to-ftp", "redirect refused: protocol not allowed: ftp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Fetch(WebRequest::Get(Url(c.path)));
        EXPECT_EQ(request->Succeeded(), c.error.empty()) << request->Error();
        // An empty expected error matches any text, so for a request that lands the checks on
        // either side decide.
        EXPECT_THAT(request->Error(), HasSubstr(c.error));
        EXPECT_EQ(request->Text(), c.error.empty() ? "landed" : "");
    }
}

TEST_F(WebRequestTest, EveryRedirectPassesTheAddressCheckBeforeItIsFetched) {
    // A second server on another loopback address counts what reaches it.
    httplib::Server elsewhere;
    // Atomic because the handler changes them on the second server's thread while the test reads
    // them here.
    std::atomic<int> reached{0};
    std::atomic<bool> sawCredentials{false};
    elsewhere.Get("/landed", [&](const httplib::Request& req, httplib::Response& res) {
        ++reached;
        sawCredentials = sawCredentials || req.has_header("Authorization") || req.has_header("Cookie");
        res.set_content("elsewhere", "text/plain");
    });
    // The system picks the port. The different host address is what makes this another server to
    // the client, so credentials must not follow a redirect to it.
    const int port = elsewhere.bind_to_any_port("127.0.0.2");
    ASSERT_GT(port, 0);
    // Started only after the fatal check on the port: returning early with a thread that was not
    // joined would end the whole process. From here on the test uses only EXPECT checks, so it
    // reaches the join.
    std::thread serving([&] { elsewhere.listen_after_bind(); });
    while (!elsewhere.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string away = Concat("http://127.0.0.2:", port, "/landed");
    const std::string redirect = Url("/redirect?to=" + away);
    auto onlyFirstHost = [](const std::string& url) { return url.rfind("http://127.0.0.1:", 0) == 0; };

    auto unchecked = WebRequest::Get(redirect);
    unchecked->SetHeader("Authorization", "Bearer secret").SetHeader("Cookie", "id=1");
    Fetch(unchecked);
    // Takes the same redirect as the unchecked request; the hit count staying at 1 proves that the
    // target was refused before it was contacted.
    auto guarded = WebRequest::Get(redirect);
    guarded->SetAddressCheck(onlyFirstHost);
    Fetch(guarded);
    EXPECT_FALSE(guarded->Succeeded());
    EXPECT_THAT(guarded->Error(), HasSubstr("redirect refused: address not allowed: " + away));
    EXPECT_EQ(guarded->Text(), "");
    // Only the unchecked request went there.
    EXPECT_TRUE(unchecked->Succeeded());
    EXPECT_EQ(unchecked->Text(), "elsewhere");
    EXPECT_EQ(reached.load(), 1);
    EXPECT_FALSE(sawCredentials) << "credentials went on to another server";
    // On the same server they go on.
    auto same = WebRequest::Get(Url("/redirect?to=" + Url("/echo-auth")));
    same->SetHeader("Authorization", "Bearer secret");
    EXPECT_EQ(Fetch(same)->Text(), "Bearer secret");

    // The check also covers the address a request starts with, and then refuses within Send,
    // without a pump.
    auto first = WebRequest::Get(away);
    first->SetAddressCheck(onlyFirstHost);
    first->Send();
    EXPECT_TRUE(first->IsDone());
    EXPECT_THAT(first->Error(), HasSubstr("address not allowed"));

    // A check that passes follows the hops as before.
    auto hops = WebRequest::Get(Url("/hop/3"));
    hops->SetAddressCheck(onlyFirstHost);
    EXPECT_EQ(Fetch(hops)->Text(), "landed");
    EXPECT_EQ(reached.load(), 1);
    Web::Shutdown();  // closes curl's connections, so the server stops at once
    elsewhere.stop();
    // The serving thread uses the local server by reference, so it has to finish before that
    // server goes out of scope. Stopping the server is what lets its listen call return.
    serving.join();
}

TEST_F(WebRequestTest, BadHeadersFailTheRequestBeforeAnythingIsSent) {
    // A line break in a value would start a header line of its own, and a name may not be empty or
    // contain a space or a colon.
    const std::pair<std::string, std::string> headers[] = {
        {"X-A", "1\r\nX-Evil: 2"}, {"X-A", "1\nX-Evil: 2"}, {"Bad Name", "v"}, {"", "v"}, {"X-B:", "v"},
    };
    for (const auto& [name, value] : headers) {
        SCOPED_TRACE(name);
        // Posts to /form because that route counts its hits, so a request that got out would show.
        auto request = WebRequest::PostForm(Url("/form"), {{"name", "x"}});
        request->SetHeader(name, value);
        request->Send();
        EXPECT_TRUE(request->IsDone());
        EXPECT_THAT(request->Error(), HasSubstr("invalid header"));
    }
    // Give anything wrongly queued a chance to reach the server.
    Fetch(WebRequest::Get(Url("/text")));
    std::lock_guard<std::mutex> lock(form_.mutex);
    EXPECT_EQ(form_.hits, 0);
}

TEST_F(WebRequestTest, RequestsInFlightCompleteIndependently) {
    auto held = WebRequest::Get(Url("/hold"));
    auto text = WebRequest::Get(Url("/text"));
    auto bytes = WebRequest::Get(Url("/bytes"));
    auto missing = WebRequest::Get(Url("/status/404"));
    for (const auto& r : {held, text, bytes, missing}) r->Send();
    // Send alone counts a request as in flight, before any pump.
    EXPECT_EQ(Web::InFlight(), 4);

    for (const auto& r : {text, bytes, missing}) EXPECT_TRUE(Web::PumpUntilDone(*r, kPatience));
    // The held request was sent first, yet the three after it finish while it waits.
    EXPECT_FALSE(held->IsDone());
    EXPECT_EQ(Web::InFlight(), 1);
    EXPECT_EQ(text->Text(), "hello web");
    EXPECT_EQ(bytes->Text(), BinaryBody());
    EXPECT_EQ(missing->ResponseCode(), 404);

    gate_.Open();
    EXPECT_TRUE(Web::PumpUntilDone(*held, kPatience));
    EXPECT_EQ(held->Text(), "released");
    EXPECT_EQ(Web::InFlight(), 0);
}

TEST_F(WebRequestTest, DroppedRequestRunsToTheEndAndIsFreed) {
    auto request = WebRequest::Get(Url("/hold"));
    request->Send();
    // Watches the request without keeping it alive. Once the test's own pointer is gone, only a
    // reference held by Web can stop it from expiring.
    std::weak_ptr<WebRequest> watch = request;
    request.reset();
    EXPECT_FALSE(watch.expired());
    gate_.Open();
    // No pointer is left to give to PumpUntilDone, so the test pumps by hand: 2000 rounds of 5 ms
    // allow about 10 seconds.
    for (int i = 0; i < 2000 && Web::InFlight() > 0; ++i) {
        Web::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Web::InFlight(), 0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(WebRequestTest, ShutdownCancelsRunningRequestsAndWebRestartsAfter) {
    auto held = WebRequest::Get(Url("/hold"));
    held->Send();
    Web::Pump();
    Web::Shutdown();
    // Shutdown itself finishes the request, with no pump afterwards, so a caller polling IsDone
    // does not wait for ever.
    EXPECT_TRUE(held->IsDone());
    EXPECT_FALSE(held->Succeeded());
    EXPECT_EQ(held->Error(), "cancelled");
    EXPECT_EQ(Web::InFlight(), 0);

    // Nothing is set up again by hand: sending the next request is enough to bring Web back.
    auto again = Fetch(WebRequest::Get(Url("/text")));
    EXPECT_EQ(again->Text(), "hello web");
}

// A port on 127.0.0.1 that refuses connections: bound, never listening.
class RefusingPort {
public:
    // The port is left at zero in the address, so bind picks a free one and getsockname reads it
    // back. The socket stays bound for the object's life, which keeps the port from being given to
    // another program. Any failing step leaves port_ at 0, which the test checks for.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(WebRequestTest, ReachabilityFollowsTheLastRequestUnlessOverridden) {
    // Has to live until the end of the test, because the dead address is fetched a second time
    // further down.
    RefusingPort refusing;
    ASSERT_GT(refusing.Port(), 0);
    const std::string dead = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/";

    Fetch(WebRequest::Get(dead));
    EXPECT_FALSE(Web::InternetReachable());
    Web::SetReachableOverride(true);
    EXPECT_TRUE(Web::InternetReachable());
    // Clearing the override brings back the result of the last request, which was kept underneath
    // it: false here, after the refused connection.
    Web::SetReachableOverride(std::nullopt);
    EXPECT_FALSE(Web::InternetReachable());

    // Any answer, even an error page, shows the network is there.
    Fetch(WebRequest::Get(Url("/status/404")));
    EXPECT_TRUE(Web::InternetReachable());
    Web::SetReachableOverride(false);
    EXPECT_FALSE(Web::InternetReachable());
    Web::SetReachableOverride(std::nullopt);

    // A refused address says nothing about the network.
    Fetch(WebRequest::Get(dead));
    // Refused inside Send, so no pump is needed. The failed fetch just before set the state to
    // false, and it would read true if this refusal counted as an answer.
    WebRequest::Get("ftp://127.0.0.1/")->Send();
    EXPECT_FALSE(Web::InternetReachable());
}

// A throwaway self-signed certificate, made in memory.
struct SelfSigned {
    // Both objects belong to this struct. The certificate takes its own reference to the key, so
    // the destructor frees each of them once.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    SelfSigned() {
        // X.509 counts versions from zero, so 2 stands for version 3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until an hour ahead, so the dates are no reason to reject it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer equal to subject, signed with its own key, makes it self-signed: no authority
        // vouches for it. Signing comes last because the signature covers all the fields set
        // before.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(WebRequestTls, UntrustedCertificateIsRejected) {
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    std::atomic<int> served{0};
    // Declared after the identity, so it is destroyed first and the certificate and key outlive
    // the server that was given them.
    test::LocalHttpServer server(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    server.Routes().Get("/secret", [&served](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("should not arrive", "text/plain");
    });
    ASSERT_TRUE(server.Start());

    auto request = WebRequest::Get(server.Url("/secret", "https"));
    request->Send();
    EXPECT_TRUE(Web::PumpUntilDone(*request, kPatience));
    EXPECT_FALSE(request->Succeeded());
    // The handshake fails before any HTTP is exchanged, so there is no status, and the handler's
    // count below must stay at zero.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(served.load(), 0);
    // Without the fixture there is no TearDown to do this, so the test closes Web's connections
    // itself before the server goes away.
    Web::Shutdown();
}

}  // namespace
}  // namespace tw
