#pragma once
// The developers' enemy: previews a figure's four-frame cycle, pattern
// strings and a level's pattern at that level's speed, in real time, with no
// bout around it. The pattern test scene's controls call it; its ratios feed
// that scene's progress read-outs.
#include <memory>
#include <string>
#include <vector>

#include "bout/enemy.h"
#include "core/content_records.h"

namespace tw {

class EnemyTest : public Enemy {
public:
    EnemyTest() = default;
    EnemyTest(const EnemyTest&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyTest>(*this); }

    float curAnimsTime = 0;  // seconds played of the current pattern list
    float maxAnimsTime = 0;  // the list's total seconds
    float cycleTime = 0;     // seconds into the current four-frame cycle
    float cycleTotal = 0;    // the sum of imageTimes

    void Awake() override;

    void SetImageTimes(const std::vector<float>& times);
    void PlayOnce();
    void PlayContinuous();
    void PlayPatternSequence(const std::string& sequence, bool once);
    void PlayPatternCollection(const std::string& collection, bool once);
    void PlayStagePattern(const std::string& pattern, int level, const InfiniteData& data);
    // The speed is taken as given; time is not read.
    void PlayStagePattern(const std::string& pattern, float speed, float time);
    void Stop();

    float GetMaxAnimsTime();
    float GetAnimsRatio();
    float GetAnimRatio() const;

private:
    void PlayPatterns(const std::string& text, float speed, bool once);
    Routine FrameCycleRoutine(bool once);
    Routine PatternPreviewRoutine(bool once);
};

}  // namespace tw
