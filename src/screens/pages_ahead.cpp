/*
 * Decides each frame which sprites to request ahead of their drawing. Update asks for the next
 * bout's sprites every time, then counts how long the title has idled and asks for the title's
 * screens once that time is up. asked_ remembers the state the bout's sprite list was built for,
 * and askedFromTitle_ keeps the idle request from repeating.
 */
#include "screens/pages_ahead.h"

#include "bout/play_screen.h"
#include "bout/unit.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sprite_atlas.h"
#include "engine/time.h"
#include "screens/title_screen.h"

namespace tw {

void PagesAhead::AskForScreen(Node& screen, PageAhead ahead) {
    PrefetchImagePages(screen, ahead);
    // Figures draw from their frame lists, not yet from their images.
    for (const Unit* figure : screen.GetComponentsInChildren<Unit>(true))
        SpriteAtlas::Prefetch(figure->imageSprites, ahead);
}

void PagesAhead::AskForCostumeIcons(PageAhead ahead) {
    if (const SpriteAtlas* icons = ImageManager::IconSpriteAtlas())
        for (int page = 0; page < icons->PageCount(); ++page) icons->Prefetch(page, ahead);
}

void PagesAhead::Awake() { AskForNextBout(); }

void PagesAhead::Update() {
    AskForNextBout();
    // Idle: showing, and no bout on its way.
    if (!TitleScreen::Active() || TitleScreen::instance->startPressed) {
        // Leaving the title or pressing start clears both the count and the flag, so the next idle
        // spell asks again.
        titleIdle_ = 0;
        askedFromTitle_ = false;
        return;
    }
    titleIdle_ += Time::unscaledDeltaTime;
    // Once each time it idles: what went from the budget since comes back.
    if (!askedFromTitle_ && titleIdle_ >= settings.titleIdleSeconds) {
        askedFromTitle_ = true;
        AskFromTitle();
    }
}

PagesAhead::NextBout PagesAhead::Current() {
    return {static_cast<int>(GameManager::CurGameMode()), GameManager::StageNum(), GameManager::BestLevel(),
            GameManager::DressId(), GameManager::WeaponId()};
}

void PagesAhead::AskForNextBout() {
    const NextBout next = Current();
    // The list is looked up again only when one of the five values differs, while the prefetch
    // below runs either way.
    if (next != asked_) {
        asked_ = next;
        nextBout_ = PlayScreen::NextBoutSprites();
    }
    SpriteAtlas::Prefetch(nextBout_);
}

void PagesAhead::AskFromTitle() const {
    for (Node* screen : settings.fromTitle)
        if (screen) AskForScreen(*screen, PageAhead::Spare);
    AskForCostumeIcons(PageAhead::Spare);
}

}  // namespace tw
