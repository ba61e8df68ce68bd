/*
 * Fills in and shows a caution, and keeps the banner ads hidden while it is enabled.
 */
#include "screens/caution_screen.h"

#include "engine/node.h"
#include "engine/text.h"
#include "services/banner_box.h"

namespace tw {

void CautionScreen::Show(const std::string& headText, const std::string& bodyText) {
    if (head) head->text = headText;
    if (body) body->text = bodyText;
    GetNode().SetActive(true);
}

void CautionScreen::OnClickOkButton() { GetNode().SetActive(false); }

// Tied to enabling, not to Show, so a caution activated directly hides the ads too.
void CautionScreen::OnEnable() { BannerBox::HideAdmobAdAndShowBackPannelOnAll(); }

void CautionScreen::OnDisable() { BannerBox::ShowAdmobAdOnAll(); }

}  // namespace tw
