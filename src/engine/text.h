#pragma once
// A label drawn with SDL_ttf. Sizes are in canvas units: a font size of 40
// is 40 units from line to line, whatever the screen. Best fit picks the
// largest size in its range at which the text fits its rectangle.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/alignment.h"
#include "engine/component.h"
#include "engine/font_cache.h"
#include "engine/graphic.h"
#include "engine/layout_element.h"
#include "engine/text_layout.h"
#include "engine/ui_mesh.h"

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
    // Where the drawn block sits in the node's rectangle (about its pivot):
    // the top of its first line, and the left edge of one line.
    float BlockTop(const TextLayout& layout, int size) const;
    float LineLeft(const TextLine& line) const;

    // One quad per drawn glyph (top left, top right, bottom right, bottom
    // left; spaces draw none), every line included, in the node's units.
    void PopulateMesh(UIMesh& mesh) const;
    // The glyph quads with the enabled mesh modifiers of the node applied.
    // Rebuilt when what the glyphs depend on changes, when the set of
    // modifiers changes, or after SetVerticesDirty.
    const UIMesh& Mesh() const;
    // How many quads at the start of Mesh() are the text's own glyphs.
    size_t GlyphQuadCount() const { return glyphQuads_; }
    void SetVerticesDirty() override { meshDirty_ = true; }

    // A character of the font at the text's size and style, as a glyph
    // picture of its own: its texture corners in that picture.
    struct CharacterInfo {
        Vector2 uvBottomLeft, uvBottomRight, uvTopRight, uvTopLeft;
    };
    // Makes sure the characters can be drawn at the text's size and style;
    // false when the font or one of them is missing.
    bool RequestCharactersInTexture(std::string_view characters) const;
    std::optional<CharacterInfo> GetCharacterInfo(char32_t character) const;
    // The font opens at the text's size and style.
    bool HasFont() const;

    // Called when the text's material changes (its font or style), so that
    // whoever needs glyphs of it asks for them again. The id unregisters.
    int RegisterDirtyMaterialCallback(std::function<void()> callback);
    void UnregisterDirtyMaterialCallback(int id);
    void SetMaterialDirty();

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

    // Listeners belong to the components of this node: a copy starts without.
    struct Listeners {
        std::vector<std::pair<int, std::function<void()>>> list;
        int next = 1;
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
    };
    Listeners materialListeners_;
    struct MeshInputs {
        LayoutInputs layout;
        Rect rect;
        Alignment alignment = Alignment::UpperLeft;
        float lineSpacing = 0;
        std::vector<const void*> modifiers;
        bool operator==(const MeshInputs&) const = default;
    };
    bool MeshInputsChanged(int size, float wrapWidth) const;
    template <class F>
    void ForEachMeshModifier(F&& f) const;
    mutable MeshInputs meshInputs_;
    mutable UIMesh mesh_;
    mutable size_t glyphQuads_ = 0;
    mutable bool meshDirty_ = true;

    mutable Cached drawn_, preferredWidth_, preferredHeight_, probe_;
    // The last best fit and what it was found for.
    struct BestFit {
        BestFitInputs inputs;
        int size = 0;
    };
    mutable BestFit bestFit_;
};

}  // namespace tw
