#pragma once
// A caution popup: a head line, a body text and an OK button. While any
// caution shows, the banner boxes hide their network ads behind their back
// panels. The no-internet and ad-not-available cautions are single-instance
// kinds of it (SingleCautionScreen).
#include <memory>
#include <string>

#include "core/single_instance.h"
#include "core/system_popups.h"
#include "engine/component.h"
#include "engine/node.h"

namespace tw {

class Text;

class CautionScreen : public CloneableComponent<CautionScreen> {
public:
    Text* head = nullptr;
    Text* body = nullptr;

    void Show(const std::string& headText, const std::string& bodyText);
    void OnClickOkButton();

    void OnEnable() override;
    void OnDisable() override;
};

// A caution with one object for the whole run, shown and hidden through the
// static Active, closed by the back key.
template <class T, SystemPopup Kind>
class SingleCautionScreen : public CautionScreen, public InstanceSwitch<T>, public SingleInstance<T> {
public:
    using InstanceSwitch<T>::Active;
    using InstanceSwitch<T>::SetActive;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    void Awake() override {
        if (!this->ClaimInstance("caution popup of one kind")) return;
        SystemPopups::Register(Kind, {Active, SetActive, [] { SetActive(false); }});
    }
    void OnDestroy() override {
        if (T::instance == this) SystemPopups::Unregister(Kind);
        this->ReleaseInstance();
    }
};

}  // namespace tw
