#pragma once
// The box of the more-games screen: a scrollable grid of the catalogue's
// apps, those not yet installed first, built once per run in the background
// and shown again on every open.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class HouseAdContent;
class Image;
class Node;
class Text;
class VideoPlayer;

class HouseAdBox : public CloneableComponent<HouseAdBox> {
public:
    struct Settings {
        int contentColNumPortrait = 3;
        int contentColNumLandscape = 5;
        int leastContentsNumPortrait = 12;
        int leastContentsNumLandscape = 10;
        float contentBottomPadding = 40;
        float longSideLength = 960;
        float shortSideLength = 540;
    };
    static constexpr float kLandscapeViewportLeft = 30;

    HouseAdBox() = default;
    HouseAdBox(const HouseAdBox& other) : CloneableComponent<HouseAdBox>(other), settings(other.settings) {}

    Settings settings;
    // Scene references.
    Node* popupCheck = nullptr;
    Node* checkImage = nullptr;
    Node* contents = nullptr;
    const Node* contentPrefab = nullptr;
    Node* contentViewport = nullptr;
    Node* contentParent = nullptr;
    VideoPlayer* video = nullptr;
    Image* topBar = nullptr;
    Image* bottomBar = nullptr;
    Text* topBarText = nullptr;
    Text* bottomButtonText = nullptr;

    bool LoadedGrid = false;
    bool LoadedVideo = false;
    bool LoadedFrame = false;

    // Cells for that many entries (never fewer than the least count), the
    // columns, and the grid's height for cells of that height.
    int CellCount(int entries, bool landscape) const;
    int Columns(bool landscape) const;
    float GridHeight(int cells, float cellHeight, bool landscape) const;

    void Show(bool showCheckBox);
    void OnClickBottomButton();
    void OnClickVideo();
    void OnClickCheckBox();

    // Waits for the internet and the grid catalogue, then builds the grid;
    // runs on the game state's object.
    Routine BuildGridWhenLoadedRoutine();
    Routine BuildGridRoutine();

    const std::vector<HouseAdContent*>& EntryCells() const { return entryCells_; }

    void Awake() override;
    void OnDisable() override;

private:
    void OpenContents();
    void LayOut();

    std::vector<HouseAdContent*> entryCells_;
    std::string popupVideoStoreUrl_;
};

}  // namespace tw
