/*
 * Lays out a text, picks its font size and turns it into one quad per visible glyph, measuring
 * with SDL_ttf. Mesh compares the current inputs with those of its last build and, when they
 * differ or the mesh is marked dirty, runs PopulateMesh and then the node's enabled mesh
 * modifiers. PopulateMesh takes its lines from Layout, which takes its size from FontSizeUsed.
 * Layouts, best-fit size and mesh are kept with the inputs they came from, so a repeated query
 * only compares. Positions are relative to the node's pivot, with y growing upwards.
 */
#include "engine/text.h"

#include <cmath>
#include <string>

#include "engine/component_roles.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

Text::LayoutInputs Text::InputsAt(int size, float wrapWidth) const {
    return {text, font, fontStyle == FontStyle::Bold, richText, size, wrapWidth};
}

// A wrapWidth of 0 stands for no wrapping. Callers pass separate caches, so best-fit probes do not
// push out the layout being drawn; the returned reference shows other lines once the same cache is
// filled for new inputs.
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
        // SDL_ttf needs a terminated string and a string_view need not be one, hence the copy.
        // Without a font the span counts as 0 wide.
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
    // The last line adds no line skip: with a line height of 20 and an advance of 24, three lines
    // take 20 + 2 * 24 = 68.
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
    // Size 0 is a filler: the size is the result here, so the comparison above leaves it out.
    bestFit_.inputs = {InputsAt(0, wrap ? box.x : 0), box.y, resizeTextMinSize, resizeTextMaxSize, lineSpacing};
    bestFit_.size = SearchBestFit(box);
    return bestFit_.size;
}

// Bisects between the two limits, given in either order. From 10 to 40 with 22 the largest that
// fits, it tries 25, 17, 21, 23 and 22. When even the smallest overflows, that one is used anyway.
int Text::SearchBestFit(Vector2 box) const {
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    if (!Fits(lo, box)) return lo;
    // The largest size that fits: fitting shrinks as the size grows.
    while (lo < hi) {
        // Rounds up, so lo = mid always moves on; rounding down would loop forever at lo 10, hi 11
        // when 10 fits.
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

namespace {

// The node's rectangle about its pivot, as the renderer draws it.
Rect PivotRect(const RectTransform& t) {
    Vector2 size = t.RectSize();
    // A pivot of (0.5, 0.5) and a size of 200 by 50 give x -100, y -25, so yMax is 25.
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

// The code point starting at s[i] and the index after it; a broken byte
// stands for itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
    // A sequence cut short by the end of the string is read as a single byte, so the loop below
    // never reads past the end.
    if (extra && i + extra >= s.size()) extra = 0;
    // The shift leaves the lead byte's payload bits: for C3 A9, extra is 1, C3 & 1F is 3, and 3 <<
    // 6 | 29 (hex) gives E9.
    char32_t cp = extra ? b & (0x3f >> extra) : b;
    for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    i += 1 + extra;
    return cp;
}

}  // namespace

float Text::BlockTop(const TextLayout& layout, int size) const {
    Rect box = PivotRect(Transform());
    // The spare height is shared out by the alignment's fraction: a centred box 50 high with a
    // block of 30 and a fraction of 0.5 starts at 25 - 10 = 15. A block taller than the box makes
    // the spare negative and sticks out.
    return box.yMax() - (box.height - BlockHeight(layout, size)) * AlignmentFromTop(alignment);
}

float Text::LineLeft(const TextLine& line) const {
    Rect box = PivotRect(Transform());
    return box.x + (box.width - line.width) * AlignmentX(alignment);
}

void Text::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const TextLayout& layout = Layout();
    const int size = FontSizeUsed();
    const float top = BlockTop(layout, size), advance = LineAdvance(size);
    const Color32 vertexColor = Color32::From(color);
    std::string prefix;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const float lineLeft = LineLeft(line);
        for (const TextRun& run : line.runs) {
            TTF_Font* f = FontCache::Get(font, size, run.bold);
            if (!f) continue;
            // Baselines step down by the line advance, and the ascent comes from the run's own
            // font, bold or not.
            const float baseline = top - advance * static_cast<float>(i) - static_cast<float>(TTF_FontAscent(f));
            for (size_t at = 0; at < run.text.size();) {
                const size_t start = at;
                const char32_t cp = NextCodePoint(run.text, at);
                int minX = 0, maxX = 0, minY = 0, maxY = 0, step = 0;
                // Glyphs without ink, such as spaces, get no quad; NextCodePoint has already moved
                // the index on, so skipping cannot stall the loop.
                if (TTF_GlyphMetrics32(f, cp, &minX, &maxX, &minY, &maxY, &step) != 0 || maxX <= minX || maxY <= minY)
                    continue;
                // Measured from the run's start, so kerning counts as drawn.
                prefix.assign(run.text, 0, start);
                int penX = 0, h = 0;
                if (!prefix.empty()) TTF_SizeUTF8(f, prefix.c_str(), &penX, &h);
                const float x = lineLeft + run.x + static_cast<float>(penX);
                const float l = x + static_cast<float>(minX), r = x + static_cast<float>(maxX);
                const float t = baseline + static_cast<float>(maxY), b = baseline + static_cast<float>(minY);
                std::array<UIVertex, 4> quad;
                // Clockwise from the top left, with v = 1 at the top. Each quad spans the whole
                // unit square of texture coordinates.
                const Vector3 corners[4] = {{l, t, 0}, {r, t, 0}, {r, b, 0}, {l, b, 0}};
                const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                for (int k = 0; k < 4; ++k) {
                    quad[k].position = corners[k];
                    quad[k].color = vertexColor;
                    quad[k].uv0 = uvs[k];
                }
                mesh.AddUIVertexQuad(quad);
            }
        }
    }
}

template <class F>
void Text::ForEachMeshModifier(F&& f) const {
    // The node's combined roles rule out most work early, before any component is visited or cast.
    if (!HasNode() || !(GetNode().Roles() & ComponentRoles::kMeshModifier)) return;
    for (auto& c : GetNode().Components())
        if ((c->Roles() & ComponentRoles::kMeshModifier) && c->Enabled())
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) f(*m);
}

bool Text::MeshInputsChanged(int size, float wrapWidth) const {
    // Compared in place, so a frame with nothing changed allocates nothing.
    const MeshInputs& in = meshInputs_;
    const LayoutInputs& l = in.layout;
    if (l.size != size || l.wrapWidth != wrapWidth || l.bold != (fontStyle == FontStyle::Bold) ||
        l.richText != richText || l.text != text || l.font != font || in.rect != PivotRect(Transform()) ||
        in.alignment != alignment || in.lineSpacing != lineSpacing)
        return true;
    size_t i = 0;
    bool same = true;
    ForEachMeshModifier([&](IMeshModifier& m) {
        // Modifiers are compared by address and order, so one added, removed, enabled, disabled or
        // moved shows up. A change inside a modifier does not, and needs meshDirty_ to cause a
        // rebuild.
        same = same && i < in.modifiers.size() && in.modifiers[i] == &m;
        ++i;
    });
    return !same || i != in.modifiers.size();
}

const UIMesh& Text::Mesh() const {
    const int size = FontSizeUsed();
    const float wrapWidth = wrap ? Transform().RectSize().x : 0;
    if (!meshDirty_ && !MeshInputsChanged(size, wrapWidth)) return mesh_;
    MeshInputs in{InputsAt(size, wrapWidth), PivotRect(Transform()), alignment, lineSpacing, {}};
    ForEachMeshModifier([&](IMeshModifier& m) { in.modifiers.push_back(&m); });
    // Must be worked out before the old inputs are overwritten. A negative size in them keeps
    // listeners from being called.
    const bool materialChanged = meshInputs_.layout.size >= 0 &&
                                 (in.layout.font != meshInputs_.layout.font || in.layout.bold != meshInputs_.layout.bold);
    meshInputs_ = std::move(in);
    // The new inputs are stored by now, so a listener that calls Mesh sees no further material
    // change and cannot set off endless notifications. This call also marks the mesh dirty, which
    // is why the flag is cleared after it.
    if (materialChanged) const_cast<Text*>(this)->SetMaterialDirty();
    meshDirty_ = false;
    PopulateMesh(mesh_);
    // Counted before the modifiers run, as they may add quads of their own.
    glyphQuads_ = mesh_.QuadCount();
    ForEachMeshModifier([&](IMeshModifier& m) { m.ModifyMesh(mesh_); });
    return mesh_;
}

bool Text::HasFont() const { return FontCache::Get(font, FontSizeUsed(), fontStyle == FontStyle::Bold) != nullptr; }

bool Text::RequestCharactersInTexture(std::string_view characters) const {
    TTF_Font* f = FontCache::Get(font, FontSizeUsed(), fontStyle == FontStyle::Bold);
    if (!f) return false;
    for (size_t i = 0; i < characters.size();)
        if (!TTF_GlyphIsProvided32(f, NextCodePoint(characters, i))) return false;
    // Only asks whether the font has the glyphs and draws none; an empty string gives true once
    // the font loads.
    return true;
}

std::optional<Text::CharacterInfo> Text::GetCharacterInfo(char32_t character) const {
    TTF_Font* f = FontCache::Get(font, FontSizeUsed(), fontStyle == FontStyle::Bold);
    if (!f || !TTF_GlyphIsProvided32(f, character)) return std::nullopt;
    // The corners cover the whole unit square, matching the coordinates PopulateMesh gives its
    // quads.
    return CharacterInfo{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

int Text::RegisterDirtyMaterialCallback(std::function<void()> callback) {
    const int id = materialListeners_.next++;
    materialListeners_.list.emplace_back(id, std::move(callback));
    return id;
}

void Text::UnregisterDirtyMaterialCallback(int id) {
    std::erase_if(materialListeners_.list, [id](const auto& l) { return l.first == id; });
}

void Text::SetMaterialDirty() {
    meshDirty_ = true;
    // A listener may unregister itself while called.
    auto listeners = materialListeners_.list;
    // Runs over the copy, so a listener removed during the round may still be called in it, and
    // one added waits for the next.
    for (auto& [id, callback] : listeners) callback();
}

}  // namespace tw
