#pragma once
// The signed assertion of a service account and its token request (the JWT
// bearer grant, RFC 7523): a header and claims in JSON, each Base64url, and
// an RS256 signature made with the private key of a PKCS#12 key store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

class WebRequest;

class ServiceAccountToken {
public:
    static constexpr int64_t kLifetimeSeconds = 55 * 60;
    static constexpr const char* kGrantType = "urn:ietf:params:oauth:grant-type:jwt-bearer";

    // A PKCS#12 key store's bytes and the password that opens it. The
    // password is never logged.
    struct KeyStore {
        std::string bytes;
        std::string password;
    };

    // Base64 (RFC 4648) cut at its first "=", then "+" -> "-" and "/" -> "_".
    static std::string Base64UrlEncode(std::string_view bytes);
    // [now, now + 55 minutes], in whole seconds since 1970-01-01 00:00 UTC.
    static std::pair<int64_t, int64_t> GetIssuedAndExpiry(int64_t nowSeconds);
    static std::pair<int64_t, int64_t> GetIssuedAndExpiry();
    // The two JSON parts, members in their fixed order.
    static std::string HeaderJson();
    static std::string ClaimsJson(std::string_view email, std::string_view scope, std::string_view audience,
                                  std::pair<int64_t, int64_t> issuedAndExpiry);
    // header "." claims "." signature, or nothing (logged, without the
    // password) when the key store cannot be opened or the key cannot sign.
    static std::optional<std::string> CreateSignedAssertion(std::string_view email, const KeyStore& keyFile,
                                                            std::string_view scope, std::string_view audience,
                                                            int64_t nowSeconds);
    // The POST of the assertion to the token endpoint.
    static std::shared_ptr<WebRequest> CreateTokenRequest(const std::string& tokenEndpoint, const std::string& assertion);
};

}  // namespace tw
