#pragma once
// The confirmation before a challenge is bought with gold. It keeps the
// challenge's number from opening to the buy press.
#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class Text;

class BuyThemeCautionScreen : public CloneableComponent<BuyThemeCautionScreen>,
                              public SingleInstance<BuyThemeCautionScreen>,
                              public InstanceSwitch<BuyThemeCautionScreen> {
public:
    Text* head = nullptr;
    Text* body = nullptr;
    int challengeNum = 0;

    void Init(int challenge);
    void OnClickBuyButton();
    void OnClickCancelButton();

    void Awake() override { ClaimInstance("purchase confirmation"); }
    void OnDestroy() override { ReleaseInstance(); }
};

}  // namespace tw
