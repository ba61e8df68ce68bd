/*
 * Builds a signed JWT and the form request that carries it, using OpenSSL for the signature.
 * CreateSignedAssertion encodes the header and claims, joins them with a dot, has SignRs256 sign
 * exactly those characters, and appends the encoded signature. Its result is the assertion that
 * CreateTokenRequest takes. No state is kept between calls, so the key store is opened anew for
 * each assertion.
 */
#include "services/service_account_token.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/web_request.h"

namespace tw {
namespace {

// Reports the oldest error in OpenSSL's queue and empties the rest, so that a later failure does
// not report leftovers of this one.
std::string OpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// This and the three deleters below let unique_ptr free OpenSSL's objects on every return path of
// SignRs256.
struct Pkcs12Deleter {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
struct MdDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::optional<std::string> SignRs256(std::string_view data, const ServiceAccountToken::KeyStore& store) {
    // d2i_PKCS12 advances the pointer it is given, so it gets this local one.
    const auto* in = reinterpret_cast<const unsigned char*>(store.bytes.data());
    std::unique_ptr<PKCS12, Pkcs12Deleter> p12(d2i_PKCS12(nullptr, &in, static_cast<long>(store.bytes.size())));
    if (!p12) {
        Log::Error("Service account: the key store is not PKCS#12 (", OpenSslError(), ")");
        return std::nullopt;
    }
    EVP_PKEY* rawKey = nullptr;
    X509* rawCert = nullptr;
    // On success the key and certificate belong to the caller, which is why both go into owners at
    // once, though only the key is used.
    if (PKCS12_parse(p12.get(), store.password.c_str(), &rawKey, &rawCert, nullptr) != 1) {
        Log::Error("Service account: the key store cannot be opened with the configured password (", OpenSslError(),
                   ")");
        return std::nullopt;
    }
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(rawKey);
    std::unique_ptr<X509, CertDeleter> cert(rawCert);
    // A store can open and still hold no key, leaving the pointer null. A key of another kind,
    // such as an elliptic-curve one, is refused because RS256 needs RSA.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) {
        Log::Error("Service account: the key store holds no RSA private key");
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, MdDeleter> ctx(EVP_MD_CTX_new());
    // The first EVP_DigestSign call has no output buffer and only fills in the size needed, 256
    // bytes for a 2048-bit key; the second call writes the signature.
    size_t length = 0;
    // An RSA key signs with PKCS #1 version 1.5 padding unless told otherwise.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::Error("Service account: signing failed (", OpenSslError(), ")");
        return std::nullopt;
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::Error("Service account: signing failed (", OpenSslError(), ")");
        return std::nullopt;
    }
    // The second call sets length to the bytes really written, which may be fewer than the size
    // first reported.
    signature.resize(length);
    return signature;
}

}  // namespace

// Takes three bytes at a time as 24 bits and writes them as four 6-bit characters. The single byte
// "M" (0x4D) becomes 0x4D0000, whose first two groups are 19 and 16, giving "TQ==" and, once cut,
// "TQ".
std::string ServiceAccountToken::Base64UrlEncode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        // Bytes missing from the last group count as zero. The cast to unsigned char keeps a byte
        // of 0x80 or more from spreading its sign over the higher bits.
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of n bytes fills n + 1 characters, so two bytes give three characters and one
        // "=".
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
    }
    // Without any "=", find returns npos, for which erase would throw; the minimum turns it into
    // the end, where nothing is erased.
    out.erase(std::min(out.find('='), out.size()));
    for (char& c : out) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return out;
}

// The lifetime is 3300 seconds, so a now of 1000 gives 1000 and 4300.
std::pair<int64_t, int64_t> ServiceAccountToken::GetIssuedAndExpiry(int64_t nowSeconds) {
    return {nowSeconds, nowSeconds + kLifetimeSeconds};
}

std::pair<int64_t, int64_t> ServiceAccountToken::GetIssuedAndExpiry() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return GetIssuedAndExpiry(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string ServiceAccountToken::HeaderJson() {
    // ordered_json writes members in the order they are added; the plain json type would sort them
    // by name.
    nlohmann::ordered_json header;
    header["typ"] = "JWT";
    header["alg"] = "RS256";
    return header.dump();
}

std::string ServiceAccountToken::ClaimsJson(std::string_view email, std::string_view scope, std::string_view audience,
                                            std::pair<int64_t, int64_t> times) {
    nlohmann::ordered_json claims;
    claims["iss"] = email;
    claims["scope"] = scope;
    claims["aud"] = audience;
    claims["iat"] = times.first;
    claims["exp"] = times.second;
    // With its default settings dump throws on a string that is not valid UTF-8, so the three
    // texts must be.
    return claims.dump();
}

std::optional<std::string> ServiceAccountToken::CreateSignedAssertion(std::string_view email, const KeyStore& keyFile,
                                                                      std::string_view scope, std::string_view audience,
                                                                      int64_t nowSeconds) {
    // The signature covers these exact characters, so the same string is signed and returned
    // rather than built twice.
    const std::string signedPart = Base64UrlEncode(HeaderJson()) + "." +
                                   Base64UrlEncode(ClaimsJson(email, scope, audience, GetIssuedAndExpiry(nowSeconds)));
    const std::optional<std::string> signature = SignRs256(signedPart, keyFile);
    if (!signature) return std::nullopt;
    return signedPart + "." + Base64UrlEncode(*signature);
}

std::shared_ptr<WebRequest> ServiceAccountToken::CreateTokenRequest(const std::string& tokenEndpoint,
                                                                    const std::string& assertion) {
    auto request = WebRequest::PostForm(tokenEndpoint, {{"grant_type", kGrantType}, {"assertion", assertion}});
    request->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

}  // namespace tw
