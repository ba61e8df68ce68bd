#include "engine/text.h"

#include <cmath>

#include "engine/node.h"

namespace tw {

Text::LayoutInputs Text::InputsAt(int size, float wrapWidth) const {
    return {text, font, fontStyle == FontStyle::Bold, richText, size, wrapWidth};
}

const TextLayout& Text::LayoutAt(int size, float wrapWidth, Cached& c) const {
    const LayoutInputs& in = c.inputs;
    // Compared field by field: building the inputs would copy the strings.
    if (in.size == size && in.wrapWidth == wrapWidth && in.bold == (fontStyle == FontStyle::Bold) &&
        in.richText == richText && in.text == text && in.font == font)
        return c.layout;
    c.inputs = InputsAt(size, wrapWidth);
    const std::string& fontName = font;
    TextLayout::Measure measure = [&fontName, size](std::string_view span, bool spanBold) -> float {
        TTF_Font* f = FontCache::Get(fontName, size, spanBold);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, std::string(span).c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    };
    c.layout = TextLayout::Build(text, {richText, c.inputs.bold, wrapWidth}, measure);
    return c.layout;
}

float Text::LineHeight(int size) const {
    TTF_Font* f = FontCache::Get(font, size, fontStyle == FontStyle::Bold);
    return f ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(size);
}

float Text::LineAdvance(int size) const {
    TTF_Font* f = FontCache::Get(font, size, fontStyle == FontStyle::Bold);
    return (f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size)) * lineSpacing;
}

float Text::BlockHeight(const TextLayout& layout, int size) const {
    if (layout.lines.empty()) return 0;
    return LineHeight(size) + LineAdvance(size) * static_cast<float>(layout.lines.size() - 1);
}

float Text::PreferredWidth() const { return LayoutAt(fontSize, 0, preferredWidth_).Width(); }

float Text::PreferredHeight() const {
    float width = wrap ? Transform().RectSize().x : 0;
    return BlockHeight(LayoutAt(fontSize, width, preferredHeight_), fontSize);
}

bool Text::Fits(int size, Vector2 box) const {
    const TextLayout& l = LayoutAt(size, wrap ? box.x : 0, probe_);
    return l.Width() <= box.x && BlockHeight(l, size) <= box.y;
}

int Text::FontSizeUsed() const {
    if (!resizeTextForBestFit) return fontSize;
    Vector2 box = Transform().RectSize();
    const BestFitInputs& last = bestFit_.inputs;
    if (last.height == box.y && last.min == resizeTextMinSize && last.max == resizeTextMaxSize &&
        last.lineSpacing == lineSpacing && last.layout.wrapWidth == (wrap ? box.x : 0) &&
        last.layout.bold == (fontStyle == FontStyle::Bold) && last.layout.richText == richText &&
        last.layout.text == text && last.layout.font == font)
        return bestFit_.size;
    bestFit_.inputs = {InputsAt(0, wrap ? box.x : 0), box.y, resizeTextMinSize, resizeTextMaxSize, lineSpacing};
    bestFit_.size = SearchBestFit(box);
    return bestFit_.size;
}

int Text::SearchBestFit(Vector2 box) const {
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    if (!Fits(lo, box)) return lo;
    // The largest size that fits: fitting shrinks as the size grows.
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (Fits(mid, box))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

const TextLayout& Text::Layout() const {
    int size = FontSizeUsed();
    return LayoutAt(size, wrap ? Transform().RectSize().x : 0, drawn_);
}

}  // namespace tw
