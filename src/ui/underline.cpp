#include "ui/underline.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {

std::vector<UIVertex> Underline::vertexStream;
std::array<UIVertex, 4> Underline::quad;

void Underline::Awake() {
    text = GetComponent<Text>();
    if (!text || !text->HasFont()) {
        Log::Warning("Text.font is null");
        // Out of play for good: removing a component inside its own
        // creation would pull it from under the node's wake-up loop.
        text = nullptr;
        SetEnabled(false);
        return;
    }
    // A rebuilt font texture may have lost the glyph.
    materialCallback_ = text->RegisterDirtyMaterialCallback([this] { RequestUnderlineGlyph(); });
    RequestUnderlineGlyph();
}

void Underline::OnDestroy() {
    if (text && materialCallback_) text->UnregisterDirtyMaterialCallback(materialCallback_);
    materialCallback_ = 0;
}

void Underline::RequestUnderlineGlyph() {
    if (text) text->RequestCharactersInTexture("*");
}

Vector2 Underline::UnderlineGlyphUv() const {
    std::optional<Text::CharacterInfo> info = text ? text->GetCharacterInfo(U'*') : std::nullopt;
    if (!info) {
        Log::Warning("GetCharacterInfo failed");
        return {};
    }
    return (info->uvBottomLeft + info->uvBottomRight + info->uvTopRight + info->uvTopLeft) * 0.25f;
}

void Underline::ModifyMesh(UIMesh& mesh) {
    if (!text || !IsActiveAndEnabled() || mesh.CurrentVertCount() <= 2) return;
    mesh.GetUIVertexStream(vertexStream);
    const size_t c = vertexStream.size();
    if (vertexStream.capacity() < c + 6) vertexStream.reserve(c + 6);
    // The first character's bottom-left corner and the last one's bottom-right.
    const UIVertex& first = mesh.Vertex(3);
    const UIVertex& last = mesh.Vertex(2 * c / 3 - 2);
    const float x1 = first.position.x, x2 = last.position.x;
    const float y = (first.position.y + last.position.y) * 0.5f;
    const float top = y - LineOffset, bottom = y - LineOffset - LineThickness;
    const Vector3 corners[4] = {{x1, top, 0}, {x2, top, 0}, {x2, bottom, 0}, {x1, bottom, 0}};
    const Color32 colour = Color32::From(UnderlineColor);
    const Vector2 uv = UnderlineGlyphUv();
    for (int i = 0; i < 4; ++i) {
        quad[i] = last;  // normal, tangent and second coordinate as the last character's
        quad[i].position = corners[i];
        quad[i].color = colour;
        quad[i].uv0 = uv;
    }
    mesh.AddUIVertexQuad(quad);
}

}  // namespace tw
