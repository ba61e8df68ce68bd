#pragma once
// A label drawn with SDL_ttf. Sizes are in canvas units: a font size of 40
// is 40 units from line to line, whatever the screen. Best fit picks the
// largest size in its range at which the text fits its rectangle.
#include <string>

#include "engine/alignment.h"
#include "engine/component.h"
#include "engine/font_cache.h"
#include "engine/graphic.h"
#include "engine/layout_element.h"
#include "engine/text_layout.h"

namespace tw {

class Text : public CloneableComponent<Text>, public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold };

    // A copy of the glyphs drawn under the text: a shadow at one offset, an
    // outline at the four diagonal offsets.
    struct Effect {
        bool enabled = false;
        Color color{0, 0, 0, 0.5f};
        Vector2 distance{1, -1};  // canvas units, y up
    };

    std::string text;
    std::string font = FontCache::kDefaultFont;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;        // <b>...</b>
    bool wrap = true;            // break lines at the rectangle's width
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Effect outline;
    Effect shadow;

    // Width of the text on one line per paragraph at fontSize.
    float PreferredWidth() const;
    // Height of the text wrapped at the rectangle's current width.
    float PreferredHeight() const;
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

    // The size drawn: the best fit when it is on, else fontSize.
    int FontSizeUsed() const;
    // The lines as drawn in the rectangle's current size, in canvas units.
    const TextLayout& Layout() const;
    // Distance from one line's top to the next one's, and one line's height.
    float LineAdvance(int size) const;
    float LineHeight(int size) const;
    // Height of a block of lines at that size.
    float BlockHeight(const TextLayout& layout, int size) const;

private:
    // Everything a layout depends on, to tell when a cached one is stale.
    struct LayoutInputs {
        std::string text, font;
        bool bold = false, richText = false;
        int size = -1;
        float wrapWidth = -1;
        bool operator==(const LayoutInputs&) const = default;
    };
    struct Cached {
        LayoutInputs inputs;
        TextLayout layout;
    };
    struct BestFitInputs {
        LayoutInputs layout;  // at no particular size
        float height = -1;
        int min = 0, max = 0;
        float lineSpacing = 0;
        bool operator==(const BestFitInputs&) const = default;
    };
    LayoutInputs InputsAt(int size, float wrapWidth) const;
    const TextLayout& LayoutAt(int size, float wrapWidth, Cached& cache) const;
    bool Fits(int size, Vector2 box) const;
    int SearchBestFit(Vector2 box) const;

    mutable Cached drawn_, preferredWidth_, preferredHeight_, probe_;
    // The last best fit and what it was found for.
    struct BestFit {
        BestFitInputs inputs;
        int size = 0;
    };
    mutable BestFit bestFit_;
};

}  // namespace tw
