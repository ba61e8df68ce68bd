#pragma once
// Breaks a text into lines of runs: parses the simple <b>...</b> markup,
// splits at newlines and, given a width, wraps at spaces. Measuring is
// handed in, so the breaking does not depend on a font being loaded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct TextRun {
    std::string text;
    bool bold = false;
    float x = 0;  // from the line's start
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

class TextLayout {
public:
    // Width of a span of text in the layout's units.
    using Measure = std::function<float(std::string_view text, bool bold)>;

    struct Settings {
        bool richText = true;
        bool bold = false;       // the whole text's style
        float wrapWidth = 0;     // 0 or less: no wrapping
    };

    static TextLayout Build(std::string_view text, const Settings& settings, const Measure& measure);

    std::vector<TextLine> lines;
    float Width() const;  // the widest line
};

}  // namespace tw
