#pragma once
// The mesh of a UI graphic as quads of four vertices (top left, top right,
// bottom right, bottom left), in the node's own canvas units (y up), and the
// hook through which a component on the same node changes it before it is
// drawn (an underline adds a quad under a text).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace tw {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c) {
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    bool operator==(const Color32&) const = default;
};

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0, uv1;
    Vector3 normal{0, 0, -1};
    std::array<float, 4> tangent{1, 0, 0, -1};
    bool operator==(const UIVertex&) const = default;
};

class UIMesh {
public:
    size_t CurrentVertCount() const { return vertices_.size(); }
    size_t QuadCount() const { return vertices_.size() / 4; }
    const UIVertex& Vertex(size_t i) const { return vertices_[i]; }
    void SetVertex(size_t i, const UIVertex& v) { vertices_[i] = v; }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }

    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) { vertices_.insert(vertices_.end(), quad.begin(), quad.end()); }
    // Six vertices a quad: (0, 1, 2) and (2, 3, 0). The stream is refilled,
    // keeping its capacity.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void Clear() { vertices_.clear(); }

private:
    std::vector<UIVertex> vertices_;
};

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // Called each time the graphic's mesh is rebuilt, in component order.
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

inline void UIMesh::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    for (size_t q = 0; q + 3 < vertices_.size(); q += 4)
        for (size_t i : {0, 1, 2, 2, 3, 0}) stream.push_back(vertices_[q + i]);
}

}  // namespace tw
