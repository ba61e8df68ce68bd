#pragma once
// One HTTP(S) request, run by Web's shared curl multi handle on the main
// thread. Build it, set options, Send(), then poll IsDone() once a frame
// (routines wait with Wait::Until). Only http and https are ever fetched.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tw {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Field = std::pair<std::string, std::string>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // Fields are sent url-encoded as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> PostForm(std::string url, std::vector<Field> fields);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Options take effect at Send(). A header with a line break or a bad name
    // fails the request rather than being sent. Time-outs are at least 1 ms:
    // a request can never wait forever.
    WebRequest& SetHeader(std::string name, std::string value);
    WebRequest& SetConnectTimeout(double seconds);
    WebRequest& SetTimeout(double seconds);
    WebRequest& SetMaxResponseBytes(std::size_t bytes);
    // Only https, for the address and for every redirect.
    WebRequest& SetHttpsOnly();
    // Every address the request reaches, the first and each redirect, must
    // pass this check; one that does not fails the request unfetched.
    using AddressCheck = std::function<bool(const std::string& url)>;
    WebRequest& SetAddressCheck(AddressCheck check);

    // Starts the transfer; it advances in Web::Pump(). An address that is not
    // http(s) is refused at once: the request is then done and failed.
    void Send();

    const std::string& Url() const { return url_; }
    // An address as every log line names it: query, fragment and credentials
    // may carry secrets and are left out.
    static std::string AddressForLog(const std::string& url);
    bool IsSent() const { return sent_; }
    bool IsDone() const { return done_; }
    // The transfer completed and the server answered 2xx.
    bool Succeeded() const { return done_ && error_.empty(); }
    // The final HTTP status; 0 when no answer came.
    long ResponseCode() const { return responseCode_; }
    // Why the request failed; empty while running and on success.
    const std::string& Error() const { return error_; }
    // The reply of a request that succeeded; empty for one that failed, so
    // an error page is never taken for the data asked for.
    const std::string& Text() const { return body_; }
    std::vector<uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }

private:
    friend class Web;
    struct Transfer;

    WebRequest(std::string url, bool post);
    void* Easy() const;
    // Whether an address may be fetched at all; says why not in `why`.
    bool MayFetch(const std::string& url, std::string& why) const;
    // Sets up curl for one address (the first or a redirect) and hands it to Web.
    void Start(const std::string& url);
    // Follows a redirect answer; false when there was none to follow.
    bool FollowRedirect();
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    // Called by Web when curl reports the transfer finished.
    void Complete(int curlResult);
    void Fail(std::string error);

    std::string url_;
    bool post_ = false;
    std::vector<Field> fields_;
    std::vector<Field> headers_;
    double connectTimeout_ = 10.0;
    double timeout_ = 30.0;
    std::size_t maxResponseBytes_ = 8u << 20;
    bool httpsOnly_ = false;
    AddressCheck addressCheck_;
    int redirects_ = 0;

    bool sent_ = false;
    bool done_ = false;
    bool tooLarge_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace tw
