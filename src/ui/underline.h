#pragma once
// A line under a UI text, from its first character to its last, added to
// the text's mesh each time it is built and drawn in its own colour. The
// line's texture point is the centre of the font's "*" glyph, a solid spot,
// so it needs no texture of its own.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui_mesh.h"

namespace tw {

class Text;

class Underline : public CloneableComponent<Underline>, public IMeshModifier {
public:
    Underline() = default;
    Underline(const Underline& other)
        : CloneableComponent(other),
          UnderlineColor(other.UnderlineColor),
          LineOffset(other.LineOffset),
          LineThickness(other.LineThickness) {}

    // Scratch shared by every underline: building one allocates nothing once
    // the list has grown to the longest text.
    static std::vector<UIVertex> vertexStream;
    static std::array<UIVertex, 4> quad;

    Text* text = nullptr;
    Color UnderlineColor = Color::Black();
    float LineOffset = 1;     // canvas units between the characters' bottom and the line
    float LineThickness = 2;  // canvas units

    void Awake() override;
    void OnDestroy() override;
    void ModifyMesh(UIMesh& mesh) override;

    void RequestUnderlineGlyph();
    Vector2 UnderlineGlyphUv() const;

private:
    int materialCallback_ = 0;
};

}  // namespace tw
