/*
 * Runs the rating popup, from tapping stars to the store page or a feedback mail. OnClickRateStar
 * lights the row up to the tapped star and unlocks the submit button, and OnClickSubmitButton
 * counts the lit stars to choose where to go. RateAppScreen shows and hides the whole and is
 * registered with SystemPopups while it holds the instance.
 */
#include "screens/rate_app_screen.h"

#include <cctype>
#include <cstdio>

#include "core/game_manager.h"
#include "core/system_popups.h"
#include "engine/button.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {

// ---- Star -------------------------------------------------------------------------------

void RateStar::Awake() {
    // Fetched before Rate, which colours the star through it.
    image_ = GetComponent<Image>();
    Rate(false);
}

void RateStar::Rate(bool lit) {
    rate_ = lit;
    if (border) border->SetActive(!lit);
    if (image_) image_->color = lit ? rateColor : normalColor;
}

// ---- Box --------------------------------------------------------------------------------

void RateAppBox::Awake() {
    rateStars_.clear();
    if (starsParent) {
        // Stars are kept in child order, so a star's place in the row is the index OnClickRateStar
        // compares with. Children without a RateStar take no index.
        for (const auto& child : starsParent->Children()) {
            if (auto* star = child->GetComponent<RateStar>()) rateStars_.push_back(star);
        }
    }
    SetSubmitEnabled(false);
}

void RateAppBox::SetSubmitEnabled(bool enabled) {
    // The flag is kept beside the button's own state so that OnClickSubmitButton can refuse a call
    // that does not come through the button.
    submitEnabled_ = enabled;
    if (submitButton) submitButton->interactable = enabled;
    if (submitText) submitText->color.a = enabled ? 1.f : 0.33f;
}

void RateAppBox::OnClickRateStar(int index) {
    SetSubmitEnabled(true);
    // The index counts from 0: a tap on 2 lights three stars, and a later tap on 0 puts two of
    // them out again.
    for (int i = 0; i < static_cast<int>(rateStars_.size()); ++i) rateStars_[static_cast<size_t>(i)]->Rate(i <= index);
}

void RateAppBox::OnClickSubmitButton() {
    if (!submitEnabled_) return;
    // Stored before either way out is tried, so the rating counts as given even when no mail
    // application opens.
    GameManager::SetRateApp(true);
    // Lit stars are counted from the left up to the first dark one. A tap on index 3 gives 4 and
    // opens the product page; index 2 gives 3 and opens the mail.
    int lit = 0;
    while (lit < static_cast<int>(rateStars_.size()) && rateStars_[static_cast<size_t>(lit)]->Lit()) ++lit;
    if (lit >= 4) {
        GameManager::OpenProductPage();
    } else if (!Device::OpenURL(FeedbackLink())) {
        Log::Warning("Rating: no mail application took the feedback mail");
    }
    RateAppScreen::SetActive(false);
}

void RateAppBox::OnClickNotNowButton() { RateAppScreen::SetActive(false); }

std::string RateAppBox::FeedbackSubject() { return "Thumpwell Issue"; }

std::string RateAppBox::FeedbackBody() {
    return "Device Model : " + Device::DeviceModel() + "\n\nDevice OS : " + Device::OperatingSystem() +
           "\n\n______\n\nTell us what you didn't like : \n\n";
}

std::string RateAppBox::EscapeForMail(std::string_view text) {
    std::string out;
    // Read as unsigned char because std::isalnum is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out += "%20";  // form encoding's "+", then "+" as "%20"
        } else {
            // Room for the percent sign, two hex digits and the closing null; a newline becomes
            // %0A.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string RateAppBox::FeedbackLink() const {
    // The subject is escaped too, so the address is a well-formed link whatever it holds.
    return "mailto:" + supportAddress + "?subject=" + EscapeForMail(FeedbackSubject()) +
           "&body=" + EscapeForMail(FeedbackBody());
}

// ---- Popup ------------------------------------------------------------------------------

RateAppScreen::~RateAppScreen() { ReleaseInstance(); }

void RateAppScreen::Awake() {
    // A second copy returns here, so it does not replace the handlers of the first.
    if (!ClaimInstance("rating popup")) return;
    SystemPopups::Register(SystemPopup::RateApp, {Active, SetActive, [] { SetActive(false); }});
}

void RateAppScreen::OnEnable() {
    // The blind and the box are switched on at the first enabling only; later ones leave them as
    // they are.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (blind) blind->SetActive(true);
    if (rateAppBox) rateAppBox->GetNode().SetActive(true);
}

void RateAppScreen::OnDestroy() {
    // This has to come before ReleaseInstance, while the instance pointer still tells whether this
    // copy is the registered one.
    if (instance == this) SystemPopups::Unregister(SystemPopup::RateApp);
    ReleaseInstance();
}

void RateAppScreen::Show() { SetActive(true); }

bool RateAppScreen::Active() { return instance && instance->GetNode().ActiveInHierarchy(); }

void RateAppScreen::SetActive(bool value) {
    if (instance) instance->GetNode().SetActive(value);
}

void RateAppScreen::OnClickCloseButton() { SetActive(false); }

}  // namespace tw
