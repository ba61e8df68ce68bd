#pragma once
// A developer's test of authorised downloads from a cloud file store: it
// gets an access token for a service account with a signed assertion, then,
// on a button, downloads one text file and one image by their file ids and
// shows them. Only the developer controls reach it.
//
// Everything it needs is configuration outside the repository: a JSON file
// named by TW_FETCH_TEST_CONFIG, whose members are the service account
// ("serviceAccountEmail", "scope"), the key store ("keyFile" path,
// "keyPassword"), the addresses ("tokenEndpoint", "requestPrefix",
// "downloadHosts": the https origins a file's download address may lie on)
// and the two file ids ("textFileId", "imageFileId"). TW_FETCH_TEST_KEY_PASSWORD
// overrides the password. None of the secrets is ever logged or shown, and
// the bearer token goes only to the configured hosts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class SpriteAtlas;
class Text;

struct FetchTestConfig {
    std::string serviceAccountEmail;
    std::string keyFile;
    std::string keyPassword;
    std::string scope;
    std::string tokenEndpoint;
    std::string requestPreFix;
    std::vector<std::string> downloadHosts;
    std::string textFileId;
    std::string imageFileId;

    // The file TW_FETCH_TEST_CONFIG names; nothing (logged) when it is not
    // set, cannot be read or lacks a member.
    static std::optional<FetchTestConfig> FromEnvironment();
    static std::optional<FetchTestConfig> Parse(std::string_view json);
};

class HttpTest : public CloneableComponent<HttpTest> {
public:
    struct Settings {
        std::optional<FetchTestConfig> config;
        Image* rawImage = nullptr;
        Node* movie = nullptr;
        Text* testText = nullptr;
    };

    HttpTest();
    explicit HttpTest(Settings s);
    // A copy carries the settings only; its token and downloads are its own.
    HttpTest(const HttpTest& other);
    ~HttpTest() override;

    void Awake() override;
    void OnEnable() override;
    // The button: shows or hides the results; the first press starts both downloads.
    void OnClick();

    // The address after "downloadUrl": " (one blank), up to the next quote.
    static std::optional<std::string> ParseDownloadUrl(std::string_view reply);
    // UTF-16 little-endian (a leading byte-order mark dropped) as UTF-8.
    static std::string Utf16LeToUtf8(std::string_view bytes);
    // "https://host:port" of an address, lower-cased; empty when it has none.
    static std::string Origin(std::string_view url);
    // Whether the bearer token may go to this address.
    bool MayCarryToken(std::string_view url) const;

    bool HasAccessToken() const { return !accessToken.empty(); }
    bool TokenFailed() const { return tokenFailed; }
    bool downloadStarted = false;

    Settings settings;

private:
    Routine ObtainTokenRoutine();
    // Waits for the token; false when there is none to send.
    Routine WaitForToken(std::shared_ptr<bool> ready);
    // The file's bytes through its record's download address; nothing on failure.
    Routine DownloadFileRoutine(std::string fileId, std::shared_ptr<std::optional<std::string>> bytes);
    Routine DownloadTextRoutine(std::string fileId);
    Routine DownloadImageRoutine(std::string fileId);
    Routine AuthorizedGet(std::string url, std::shared_ptr<std::optional<std::string>> body);

    std::string accessToken;  // never logged
    bool requestingToken = false;
    bool tokenFailed = false;
    std::unique_ptr<SpriteAtlas> image;
};

}  // namespace tw
