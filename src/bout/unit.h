#pragma once
// Unit: the base of every frame-animated figure (the enemy, the player, the
// character items, the title figures). A figure is one image in a rectangle
// of the canvas that shows one of its frames at a time: each frame has a
// sprite, an anchored position, a square size, an action flag, a display
// time and a time-out display time. The frame loops are the subclasses';
// Unit loads frames from a character image record, shakes, plays the
// time-out animation and takes the game-over pose.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/content_records.h"
#include "core/shared_array.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class RectTransform;
struct Sprite;

class Unit : public Component {
public:
    Unit() = default;
    Unit(const Unit&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Unit>(*this); }

    // Taken at creation.
    RectTransform* rectTransform = nullptr;
    Image* image = nullptr;  // may be absent: then no frame is drawn
    Vector2 initialPosition;  // shaking is centred on it

    int curImageNum = 0;
    int imageNum = 0;
    // Indexed by frame number.
    std::vector<const Sprite*> imageSprites;
    SharedArray<Vector2> imagePositions;  // anchored positions, canvas units
    SharedArray<float> imageSizes;        // side of the square, canvas units
    SharedArray<bool> imageActions;       // the enemy's attack frames
    SharedArray<float> imageTimes;        // seconds; read by the subclasses' loops
    SharedArray<float> imageTimesTimeOut; // the last frame at exactly 1 is the rest frame
    Node* hitEffect = nullptr;            // may be absent
    SharedArray<Vector2> hitEffectPositions;
    // A frame animation of this figure runs.
    bool animatingUnitPattern = false;

    void Awake() override;

    // Stops every routine of the figure, plays the time-out animation and shows
    // the hit effect after delay scaled seconds.
    virtual void TimeOut(float delay);
    // Shows frame curImageNum.
    virtual void ApplyFrame();
    // Frame 0 after delay + 0.5 s and the hit effect hidden after delay s,
    // both in real time.
    virtual void GameOver(float delay);
    // Authoring aid: steps to the next frame.
    virtual void TestSpritePositionSize();
    virtual void SetImageData(const CharacterImageInfo& record);

    int CurImageNum() const { return curImageNum; }
    void SetCurImageNum(int value);

    // Restarts the shake from initialPosition.
    void StartShake(float time, float strength);

    // The x of entry i grows by 0.001 * i, in place (the array is shared with
    // the record it came from), for the first count entries (-1: all).
    static void OffsetPositions(const SharedArray<Vector2>& positions, int count = -1);
    // A look's frames, in frame order (nullptr where the atlas lacks one).
    static std::vector<const Sprite*> LookSprites(const CharacterImageInfo& record);
    // Entry i, or null when the array has none.
    template <class T>
    static const T* At(const SharedArray<T>& values, int i) {
        return i >= 0 && static_cast<size_t>(i) < values.size() ? &values[static_cast<size_t>(i)] : nullptr;
    }
    // The display time of a frame; 0 when the list has none.
    static float TimeAt(const SharedArray<float>& times, int frame);

protected:
    // Draws one frame of a sprite list on an image: sprite, anchored position
    // and square size. A frame without a sprite leaves the image as it was
    // (logged once per frame until new frames load); an image that never had
    // a sprite stays hidden rather than showing a bare rectangle.
    void ShowFrame(Image& target, const std::vector<const Sprite*>& sprites, const SharedArray<Vector2>& positions,
                   const SharedArray<float>& sizes, int frame);
    // New frames: missing sprites are worth a line again.
    void ForgetReportedFrames() { reportedFrames_.clear(); }

    Routine TimeOutAnimRoutine();
    Routine ShakeRoutine(float time, float strength);
    Routine DelayedFrameRoutine(float seconds, int frame);

    RoutineSlot shakeSlot;

private:
    std::set<std::pair<const void*, int>> reportedFrames_;  // (sprite list, frame) already logged
};

}  // namespace tw
