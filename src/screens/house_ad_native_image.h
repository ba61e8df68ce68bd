#pragma once
// The cross-promotion picture card of the older challenge list: one app of
// the native catalogue's normal section with its name, a line about it and
// its picture; a tap opens its store page. The list shows it only while the
// catalogue asks for it and has an app that is not installed.
#include <string>

#include "engine/component.h"

namespace tw {

class LoadedImage;
class Text;

class HouseAdNativeImage : public CloneableComponent<HouseAdNativeImage> {
public:
    // Scene references.
    Text* title = nullptr;
    Text* content = nullptr;
    LoadedImage* icon = nullptr;

    // The catalogue asks for the card, has loaded, and lists an app to show.
    static bool Ready();

    // Shows the card with its app and counts the show.
    void Show();
    void OnClick();

    const std::string& StoreLink() const { return storeLink_; }

private:
    std::string storeLink_;
};

}  // namespace tw
