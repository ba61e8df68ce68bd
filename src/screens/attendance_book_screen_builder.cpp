/*
 * Builds the attendance popup as one node tree: a card with two text lines, seven day cells and a
 * close button. BuildDay makes one cell and wires its Day component. The public function places
 * the cells, gives AttendanceBook the texts and the cells' parent, and points the screen on the
 * root at that book. The grid's measures and the effect times come from AttendanceLayout. The tree
 * is complete before it is moved into the parent.
 */
#include "screens/attendance_book_screen_builder.h"

#include <array>
#include <string>

#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/attendance_book_screen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// The calendar's scene values in one place.
struct AttendanceLayout {
    // The placing code is written for seven: rows break after four cells, and the last cell has
    // its own size and position.
    static constexpr int kDays = 7;
    // One amount for each day; with fewer entries than kDays the remaining days would silently
    // show 0.
    std::array<int, kDays> gold = {50, 60, 80, 100, 120, 150, 300};
    Vector2 card{940, 1060};
    Vector2 cell{200, 250};
    Vector2 lastCell{420, 250};  // the seventh day, wider, under the others
    float columnStep = 220;
    float rowStep = 280;
    float gridTop = 400;  // centre of the first row below the card's top
    float effectWaitTime = 0.6f;
    float animateTime = 0.4f;
};

void BuildDay(Node& parent, int index, const ui::Place& place, int gold, const AttendanceLayout& layout) {
    const bool last = index == AttendanceLayout::kDays - 1;
    Node& cell = ui::Panel(parent, "Day" + std::to_string(index + 1), place,
                           last ? ui::Palette::Gold : Color::Hex(0xf6e2b8));
    ui::Label(cell, "DayLabel", "DAY " + std::to_string(index + 1), {{0.5f, 1}, {0, -34}, {place.size.x, 56}},
              ui::FontSize::Small, ui::Palette::TextDark);
    const SpriteAtlas* atlas = ImageManager::ScreenSpriteAtlas("Attendance");
    ui::AddCoin(ui::Box(cell, "Coin", {{0.5f, 0.5f}, {0, 4}, {100, 100}}));
    // The amount ends up only as this label's text; Day gets the label, not the number.
    Node& goldLabel = ui::Label(cell, "Gold", std::to_string(gold), {{0.5f, 0}, {0, 40}, {place.size.x, 60}},
                                ui::FontSize::Body, ui::Palette::TextDark);

    Node& check = ui::Box(cell, "Check", {{0.5f, 0.5f}, {0, 4}, {130, 130}});
    Image& stamp = ui::AddImage(check, Color::White(), ImageManager::GetSprite(atlas, "attendance_stamp"));
    stamp.raycastTarget = false;
    // Filled from the bottom edge, so raising fillAmount uncovers the stamp upwards.
    stamp.type = Image::Type::Filled;
    stamp.fillMethod = Image::FillMethod::Vertical;
    stamp.fillOrigin = Image::Bottom;
    check.SetActive(false);

    auto& day = cell.AddComponent<Day>();
    day.checkImage = &stamp;
    day.goldText = goldLabel.GetComponent<Text>();
    day.animateTime = layout.animateTime;
}

}  // namespace

AttendanceBookScreen& BuildAttendanceBookScreen(Node& parent) {
    const AttendanceLayout layout;
    auto tree = ui::ScreenRoot("AttendanceBookScreen");
    Node& root = *tree;
    Node& card = ui::PopupCard(root, layout.card);

    auto& book = card.AddComponent<AttendanceBook>();
    // BonusButton::Settings has its own day count, also 7 by default, and hides the button at that
    // number; change both together.
    book.maxAttendanceNum = AttendanceLayout::kDays;
    book.dailyBonusText = ui::Label(card, "DailyBonusText", "DAILY BONUS", {{0.5f, 1}, {0, -90}, {860, 110}},
                                    ui::FontSize::Heading, ui::Palette::TextDark)
                              .GetComponent<Text>();
    book.remainTimeText = ui::Label(card, "RemainTime", "00:00:00", {{0.5f, 1}, {0, -190}, {600, 70}},
                                    ui::FontSize::Body, ui::Palette::Secondary)
                              .GetComponent<Text>();

    Node& days = ui::Stretch(card, "Days");
    book.daysParent = &days;
    for (int i = 0; i < AttendanceLayout::kDays; ++i) {
        const int row = i / 4;
        const bool last = i == AttendanceLayout::kDays - 1;
        const int inRow = row == 0 ? 4 : 3;
        const int column = i % 4;
        // Four days on the first row, two and the wide seventh on the second.
        float x = (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * layout.columnStep;
        Vector2 size = layout.cell;
        // First row: x is (column - 1.5) * 220, so -330, -110, 110 and 330. Second row: days five
        // and six keep -330 and -110, and the seventh is centred at 110 + 100 = 210, so its width
        // of 420 spans 0 to 420.
        if (row == 1) x = column < 2 ? (static_cast<float>(column) - 1.5f) * layout.columnStep : 0.5f * layout.columnStep + 100;
        if (last) size = layout.lastCell;
        const float y = -layout.gridTop - static_cast<float>(row) * layout.rowStep;
        BuildDay(days, i, {{0.5f, 1}, {x, y}, size}, layout.gold[static_cast<size_t>(i)], layout);
    }

    ui::TextButton(card, "CloseButton", "CLOSE", {{0.5f, 0}, {0, 110}, {460, 140}}, ui::Palette::Secondary,
                   [&book] { book.OnClickBackButton(); });

    auto& screen = root.AddComponent<AttendanceBookScreen>();
    screen.attendanceBook = &book;
    screen.effectWaitTime = layout.effectWaitTime;
    // Moving the owner does not move the nodes, so the references taken above, and the one
    // returned, still hold.
    parent.AddChild(std::move(tree));
    return screen;
}

}  // namespace tw
