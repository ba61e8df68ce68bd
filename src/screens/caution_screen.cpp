#include "screens/caution_screen.h"

#include "core/service_hooks.h"
#include "engine/node.h"
#include "engine/text.h"
#include "ui/common_canvas.h"

namespace tw {

void CautionScreen::Show(const std::string& headText, const std::string& bodyText) {
    if (head) head->text = headText;
    if (body) body->text = bodyText;
    GetNode().SetActive(true);
}

void CautionScreen::OnClickOkButton() { GetNode().SetActive(false); }

// The wake-up at start is no showing: the banners are left alone then.
void CautionScreen::OnEnable() {
    if (!CommonCanvas::Preloading()) ServiceHooks::HideAdmobAdAndShowBackPannel();
}

void CautionScreen::OnDisable() {
    if (!CommonCanvas::Preloading()) ServiceHooks::ShowAdmobAd();
}

}  // namespace tw
