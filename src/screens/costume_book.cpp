/*
 * Fills a grid of cells from a fixed order string and counts the owned costumes. Init builds the
 * cells once and afterwards only binds them again, cell i to entry i; Show merely opens the book
 * at the top, so changed costume states appear only after another Init.
 */
#include "screens/costume_book.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/text_split.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "screens/costume_book_element.h"
#include "screens/costume_icons.h"

namespace tw {
namespace {

const char* KindName(CostumeType kind) { return kind == CostumeType::Weapon ? "weapon" : "dress"; }

}  // namespace

const std::vector<CostumeBook::Entry>& CostumeBook::DisplayOrder() {
    static const std::vector<Entry> order = [] {
        std::vector<Entry> entries;
        for (std::string_view piece : SplitText(costumeBookOrder, ',')) {
            const std::string_view text = NumberText::Trim(piece);
            // The empty check must come first, as substr(1) throws on an empty view. "W50" yields
            // 50.
            const auto id = text.empty() ? std::nullopt : NumberText::ParseInt(text.substr(1));
            if (!id) {
                Log::Warning("Costume book: entry \"", text, "\" of the display order is no costume");
                continue;
            }
            // Any first letter other than W counts as a dress. Reading text[0] is fine here
            // because an empty piece never gets an id.
            entries.push_back({text[0] == 'W' ? CostumeType::Weapon : CostumeType::Dress, *id});
        }
        return entries;
    }();
    return order;
}

void CostumeBook::Awake() {
    if (backButton) backButton->onClick = [this] { CloseBook(); };
}

void CostumeBook::BuildCells(int total) {
    // Set before the parent check, so a book without a container is not built again on the next
    // Init.
    built_ = true;
    if (!elementParent) return;
    // Cells already in the container are used first, and the template is cloned only for the rest.
    for (const auto& child : elementParent->Children())
        if (auto* cell = child->GetComponent<CostumeBookElement>()) cells.push_back(cell);
    while (static_cast<int>(cells.size()) < total && elementPrefab) {
        Node& copy = elementParent->AddChild(elementPrefab->Clone());  // keeps the template's scale
        copy.SetActive(true);
        auto* cell = copy.GetComponent<CostumeBookElement>();
        if (!cell) {
            Log::Warning("Costume book: the cell template has no cell");
            break;
        }
        cell->BindParts();
        cells.push_back(cell);
    }
    for (CostumeBookElement* cell : cells) cell->lockLook = settings.lockLook;
}

void CostumeBook::Init() {
    const int total = CostumeIcons::Count(CostumeType::Weapon) + CostumeIcons::Count(CostumeType::Dress);
    if (!built_) BuildCells(total);
    const std::vector<Entry>& order = DisplayOrder();
    int owned = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        Node& node = cells[i]->GetNode();
        // A table larger than the order leaves its extra cells unbound.
        if (i >= order.size()) {
            node.SetActive(false);
            continue;
        }
        const Entry& entry = order[i];
        if (!CostumeIcons::HasRecord(entry.kind, entry.id)) {
            Log::Info("Costume book: no ", KindName(entry.kind), " record ", entry.id, "; its cell stays empty");
            node.SetActive(false);
            continue;
        }
        node.SetActive(true);
        // Init draws the cell and also tells whether the costume is owned.
        if (cells[i]->Init(entry.kind, entry.id)) ++owned;
    }
    if (achieveText) achieveText->text = Concat(owned, "/", total);
    // 30 owned of 120 fill the bar to 0.25. The total includes costumes whose cells stay hidden.
    if (achieveBar) achieveBar->fillAmount = total > 0 ? std::clamp(static_cast<float>(owned) / total, 0.0f, 1.0f) : 0;
}

void CostumeBook::Show() {
    GetNode().SetActive(true);
    if (!elementParent) return;
    elementParent->Transform().anchoredPosition.y = 0;
    // Ends a scroll still running from before, which would carry the list away from the top.
    if (auto* scroll = elementParent->GetComponentInParent<ScrollRect>()) scroll->StopMovement();
}

void CostumeBook::CloseBook() { GetNode().SetActive(false); }

bool CostumeBook::Shows() const { return GetNode().ActiveInHierarchy(); }

}  // namespace tw
