#pragma once
// The title's cross-promotion card: one of the maker's apps with its name,
// a line about it and its video or picture; a tap opens its store page.
// While ads are off it shows only the no-ads face.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace tw {

class LoadedImage;
class Node;
class Text;
class UIAnimation;
class VideoPlayer;

class NativeAdButton : public CloneableComponent<NativeAdButton> {
public:
    static constexpr float kVideoPollTime = 0.2f;

    NativeAdButton() = default;
    NativeAdButton(const NativeAdButton& other);

    // Scene references.
    Node* ad = nullptr;
    Node* noAd = nullptr;
    Text* info = nullptr;
    Text* gameName = nullptr;
    VideoPlayer* video = nullptr;
    LoadedImage* image = nullptr;
    Node* loadingImage = nullptr;
    Node* commingSoonText = nullptr;
    Node* playButton = nullptr;

    // Called by the title each time it shows.
    void Init();
    void OnClickButton();

    const std::string& StoreUrl() const { return storeUrl_; }
    int LastIndex() const { return lastIndex_; }

    void Awake() override;

private:
    void Show();
    Routine PlayVideoRoutine();

    UIAnimation* animation_ = nullptr;
    Vector2 videoHomePosition_;
    Vector3 videoHomeScale_{1, 1, 1};
    std::string storeUrl_;
    bool reload_ = true;
    int lastIndex_ = 0;
    RoutineSlot videoSlot_;
};

}  // namespace tw
