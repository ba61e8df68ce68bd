#include "engine/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/log.h"
#include "engine/web.h"

namespace tw {

namespace {

// An address as curl reads it, so what we check is exactly what gets fetched.
class ParsedUrl {
public:
    ParsedUrl() : url_(curl_url()) {}
    ~ParsedUrl() { curl_url_cleanup(url_); }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    bool Parse(const std::string& text) {
        // A NUL would cut the address short of what the caller sees.
        return url_ != nullptr && text.find('\0') == std::string::npos &&
               curl_url_set(url_, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
    std::string Part(CURLUPart part, unsigned int flags = 0) const {
        char* text = nullptr;
        std::string out;
        if (curl_url_get(url_, part, &text, flags) == CURLUE_OK && text != nullptr) out = text;
        curl_free(text);
        return out;
    }
    void Clear(CURLUPart part) { curl_url_set(url_, part, nullptr, 0); }
    // scheme://host:port, lower case, the port written out even when it is the scheme's own.
    std::string Origin() const {
        std::string origin = Concat(Part(CURLUPART_SCHEME), "://", Part(CURLUPART_HOST), ":",
                                    Part(CURLUPART_PORT, CURLU_DEFAULT_PORT));
        std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
        return origin;
    }
    CURLU* Handle() const { return url_; }

private:
    CURLU* url_;
};

}  // namespace

// The curl side of a request, alive only while it is being set up or runs.
struct WebRequest::Transfer {
    ParsedUrl url;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

namespace {

long ToMilliseconds(double seconds) {
    // curl reads 0 as "no limit"; a limit we set always stays a limit.
    if (!(seconds > 0.001)) return 1;
    return std::lround(std::min(seconds, 1.0e6) * 1000.0);
}

std::string UrlForLog(const std::string& url) { return WebRequest::AddressForLog(url); }

bool IsHeaderName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && c != ':';
    });
}

bool IsHeaderValue(const std::string& value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

std::string Escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string out = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return out;
}

}  // namespace

std::string WebRequest::AddressForLog(const std::string& url) {
    ParsedUrl parsed;
    if (!parsed.Parse(url)) return "(unreadable address)";
    for (CURLUPart part : {CURLUPART_QUERY, CURLUPART_FRAGMENT, CURLUPART_USER, CURLUPART_PASSWORD})
        parsed.Clear(part);
    return parsed.Part(CURLUPART_URL);
}

WebRequest::WebRequest(std::string url, bool post) : url_(std::move(url)), post_(post) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), false));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, std::vector<Field> fields) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), true));
    request->fields_ = std::move(fields);
    return request;
}

WebRequest& WebRequest::SetHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::SetConnectTimeout(double seconds) {
    connectTimeout_ = seconds;
    return *this;
}

WebRequest& WebRequest::SetTimeout(double seconds) {
    timeout_ = seconds;
    return *this;
}

WebRequest& WebRequest::SetMaxResponseBytes(std::size_t bytes) {
    maxResponseBytes_ = bytes;
    return *this;
}

WebRequest& WebRequest::SetHttpsOnly() {
    httpsOnly_ = true;
    return *this;
}

void* WebRequest::Easy() const { return transfer_ != nullptr ? transfer_->easy : nullptr; }

WebRequest& WebRequest::SetAddressCheck(AddressCheck check) {
    addressCheck_ = std::move(check);
    return *this;
}

bool WebRequest::MayFetch(const std::string& url, std::string& why) const {
    ParsedUrl parsed;
    if (!parsed.Parse(url)) {
        why = "invalid address";
        return false;
    }
    // Only the web: no file, ftp, gopher or the like, not even through a redirect.
    const std::string scheme = parsed.Part(CURLUPART_SCHEME);
    if (scheme != "https" && (httpsOnly_ || scheme != "http")) {
        why = Concat("protocol not allowed: ", scheme);
        return false;
    }
    if (addressCheck_ && !addressCheck_(url)) {
        why = Concat("address not allowed: ", UrlForLog(url));
        return false;
    }
    return true;
}

void WebRequest::Send() {
    if (sent_) {
        Log::Warning("web: request sent twice: ", UrlForLog(url_));
        return;
    }
    sent_ = true;
    if (!Web::Start()) return Fail("web unavailable");
    std::string why;
    if (!MayFetch(url_, why)) return Fail(why);
    // What starts on https stays on https, whatever case the address is written in.
    ParsedUrl parsed;
    if (parsed.Parse(url_) && parsed.Part(CURLUPART_SCHEME) == "https") httpsOnly_ = true;
    Start(url_);
}

void WebRequest::Start(const std::string& url) {
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    if (!t.url.Parse(url)) return Fail("invalid address");
    for (const auto& [name, value] : headers_) {
        if (!IsHeaderName(name) || !IsHeaderValue(value)) return Fail(Concat("invalid header: ", name));
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(t.headers, line.c_str());
        if (grown == nullptr) return Fail("out of memory");
        t.headers = grown;
    }

    t.easy = curl_easy_init();
    if (t.easy == nullptr) return Fail("could not start transfer");
    CURL* easy = t.easy;
    bool bad = false;
    bad |= curl_easy_setopt(easy, CURLOPT_CURLU, t.url.Handle()) != CURLE_OK;
    const char* protocols = httpsOnly_ ? "https" : "http,https";
    bad |= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) != CURLE_OK;
    // Redirects are followed here, one transfer each, so that every address
    // passes the same checks as the first before anything is sent to it.
    bad |= curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) != CURLE_OK;
    // Time-outs must not raise signals in a game process.
    bad |= curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(connectTimeout_)) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(timeout_)) != CURLE_OK;
    if (maxResponseBytes_ > 0) {
        // Lets curl stop early when the announced length is already too big;
        // OnWrite holds the cap for replies of unannounced length.
        auto cap = static_cast<curl_off_t>(
            std::min<std::size_t>(maxResponseBytes_, std::numeric_limits<curl_off_t>::max()));
        bad |= curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap) != CURLE_OK;
    }
    bad |= curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) != CURLE_OK;
    bad |= curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer) != CURLE_OK;
    if (t.headers != nullptr) bad |= curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers) != CURLE_OK;
    if (post_) {
        for (const auto& [name, value] : fields_) {
            if (!t.postBody.empty()) t.postBody += '&';
            t.postBody += Escape(easy, name) + '=' + Escape(easy, value);
        }
        bad |= curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(t.postBody.size())) != CURLE_OK;
        bad |= curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str()) != CURLE_OK;
    }
    if (bad) return Fail("could not set up transfer");
    if (!Web::Add(shared_from_this())) return Fail("could not start transfer");
}

bool WebRequest::FollowRedirect() {
    char* location = nullptr;
    if (responseCode_ < 300 || responseCode_ >= 400 ||
        curl_easy_getinfo(transfer_->easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
        return false;
    }
    const std::string next = location;  // owned by the transfer, which goes next
    constexpr int kMaxRedirects = 5;
    if (++redirects_ > kMaxRedirects) {
        Fail(Concat("Maximum (", kMaxRedirects, ") redirects followed"));
        return true;
    }
    std::string why;
    if (!MayFetch(next, why)) {
        Fail(Concat("redirect refused: ", why));
        return true;
    }
    // As browsers do: 303 always, and 301 or 302 after a POST, go on as GET.
    if (responseCode_ == 303 || (post_ && (responseCode_ == 301 || responseCode_ == 302))) post_ = false;
    ParsedUrl to;
    to.Parse(next);
    const bool sameOrigin = to.Origin() == transfer_->url.Origin();
    // A body that goes on (307, 308) may carry a secret meant for this server alone.
    if (post_ && !sameOrigin) {
        Fail(Concat("redirect refused: a request body is not sent on to ", UrlForLog(next)));
        return true;
    }
    // Credentials meant for one server never go on to another.
    if (!sameOrigin) {
        std::erase_if(headers_, [](const Field& header) {
            std::string name = header.first;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            return name == "authorization" || name == "cookie" || name == "proxy-authorization";
        });
    }
    body_.clear();
    tooLarge_ = false;
    responseCode_ = 0;
    Start(next);
    return true;
}

std::size_t WebRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    std::size_t bytes = size * count;
    // The body never exceeds the cap, so the subtraction cannot wrap.
    if (bytes > request.maxResponseBytes_ - request.body_.size()) {
        request.tooLarge_ = true;
        return 0;  // anything but `bytes` makes curl abort the transfer
    }
    request.body_.append(data, bytes);
    return bytes;
}

void WebRequest::Complete(int curlResult) {
    auto result = static_cast<CURLcode>(curlResult);
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (result == CURLE_OK && responseCode_ >= 200 && responseCode_ < 300) {
        done_ = true;
        transfer_.reset();
        return;
    }
    if (result == CURLE_OK && FollowRedirect()) return;
    if (result == CURLE_OK) return Fail(Concat("HTTP ", responseCode_));
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) return Fail("response too large");
    const char* detail = transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : curl_easy_strerror(result);
    Fail(detail);
}

void WebRequest::Fail(std::string error) {
    // A failed reply is no reply: nobody should read an error page or half a table.
    body_.clear();
    error_ = error.empty() ? "failed" : std::move(error);
    done_ = true;
    transfer_.reset();
    Log::Warning("web: ", post_ ? "POST " : "GET ", UrlForLog(url_), " failed: ", error_);
}

}  // namespace tw
