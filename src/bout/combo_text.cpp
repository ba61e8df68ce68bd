/*
 * Dresses a pooled text for one strike and starts its tween. Init first resets what an earlier use
 * may have changed, then applies the perfect, single or combo look, and finally switches the node
 * off and on. Text and tween are each optional: whichever is missing is skipped and the rest still
 * works.
 */
#include "bout/combo_text.h"

#include "bout/floating_text_slots.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/text.h"
#include "ui/ui_animation.h"

namespace tw {

void ComboText::Awake() { Cache(); }

// A pooled copy is initialised before it first wakes, so the parts are found on demand.
void ComboText::Cache() {
    // The text marks the search as done, so an object without one searches and warns again on each
    // call.
    if (text) return;
    rect = &Transform();
    text = GetComponent<Text>();
    anim = GetComponent<UIAnimation>();
    if (!text || !anim) Log::Warning("ComboText: ", GetNode().Name(), " lacks its text or its tween");
}

void ComboText::Init(Node& parent, int combo, bool perfect, bool realTime) {
    Cache();
    Node& self = GetNode();
    self.SetParent(parent);
    // The parent's next free place, so quick strikes do not pile their texts.
    rect->anchoredPosition = FloatingTextSlots::NextOf(parent);
    rect->localScale = {1, 1, 1};
    if (text) {
        text->resizeTextForBestFit = false;
        text->color = settings.initColor;
        text->outline.color = settings.outlineInitColor;
        text->shadow.enabled = false;
    }
    if (anim) {
        UIAnimation::Settings& a = anim->settings;
        // The flags survive from the text's last use, so they are edited rather than assigned:
        // flags not named here stay as they were built.
        a.animType &= ~UIAnimationType::FadeOut;
        a.animTime = settings.comboAnimTime;
        a.deleteTime = settings.comboDeleteTime;
        a.moveLength = settings.comboMoveLength;
        a.useRealTime = realTime;
    }
    constexpr UIAnimationType kRise = UIAnimationType::MoveUp | UIAnimationType::UseCurve;
    constexpr UIAnimationType kGrow = UIAnimationType::Scale | UIAnimationType::ScaleToInitScale;
    if (perfect) {
        if (text) {
            text->fontSize = settings.perfectFontSize;
            text->text = kPerfectText;
            text->shadow.enabled = true;
            text->shadow.color = settings.shadowInitColor;
            text->color = settings.perfectColor;
        }
        if (anim) {
            UIAnimation::Settings& a = anim->settings;
            // Rise and grow exclude each other. The other group is cleared first, or a text reused
            // after a different kind of strike would play both.
            a.animType = (a.animType & ~kRise) | kGrow;
            a.animTime = settings.perfectAnimTime;
            a.deleteTime = settings.perfectDeleteTime;
            a.moveLength = settings.perfectMoveLength;
        }
    } else {
        if (anim) anim->settings.animType = (anim->settings.animType & ~kGrow) | kRise;
        if (combo <= 1) {
            if (text) {
                text->fontSize = settings.normalFontSize;
                text->text = "+1";
            }
            rect->localRotationZ = 0;
        } else {
            if (text) {
                // With the default size of 64 this gives about 64 to 96; the cast drops the
                // fraction.
                text->fontSize = static_cast<int>(static_cast<float>(settings.comboFontSize) * Random::Range(1.f, 1.5f));
                text->text = Concat("COMBO+", combo);
                text->resizeTextForBestFit = combo > kBestFitCombo;
            }
            // A tilt of 5 to 10 degrees to either side.
            const float r = Random::Range(-5.f, 5.f);
            // For example, 3 becomes 8 and -2 becomes -7; exactly 0 becomes -5, so a combo text is
            // never upright.
            rect->localRotationZ = r > 0 ? r + 5 : r - 5;
        }
    }
    // This comes last because the tween must start with the settings written above; switching off
    // first makes a text that is already active start again too.
    self.SetActive(false);
    self.SetActive(true);
}

}  // namespace tw
