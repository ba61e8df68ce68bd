#include "engine/text_layout.h"

#include <algorithm>

namespace tw {

namespace {

struct Span {
    std::string text;
    bool bold;
};

// Splits the markup into styled spans. Tags other than <b> and </b> are
// plain text, so a stray '<' shows as it is.
std::vector<Span> Parse(std::string_view text, bool richText, bool baseBold) {
    std::vector<Span> out;
    int depth = 0;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) out.push_back({std::move(current), baseBold || depth > 0});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (richText && text.compare(i, 3, "<b>") == 0) {
            flush();
            ++depth;
            i += 3;
        } else if (richText && text.compare(i, 4, "</b>") == 0) {
            flush();
            depth = std::max(0, depth - 1);
            i += 4;
        } else {
            current += text[i++];
        }
    }
    flush();
    return out;
}

// A word (no spaces) or a gap (spaces) made of styled parts, or a line break.
struct Token {
    enum Kind { Word, Gap, Break } kind;
    std::vector<Span> parts;
};

std::vector<Token> Tokenize(const std::vector<Span>& spans) {
    std::vector<Token> tokens;
    for (const Span& p : spans) {
        for (char ch : p.text) {
            Token::Kind kind = ch == '\n' ? Token::Break : (ch == ' ' ? Token::Gap : Token::Word);
            if (kind == Token::Break) {
                tokens.push_back({Token::Break, {}});
                continue;
            }
            if (tokens.empty() || tokens.back().kind != kind) tokens.push_back({kind, {}});
            auto& parts = tokens.back().parts;
            if (parts.empty() || parts.back().bold != p.bold) parts.push_back({"", p.bold});
            parts.back().text += ch;
        }
    }
    return tokens;
}

// Appends a token's parts to the line, joining runs of one style.
void Append(TextLine& line, const Token& t) {
    for (const Span& p : t.parts) {
        if (!line.runs.empty() && line.runs.back().bold == p.bold)
            line.runs.back().text += p.text;
        else
            line.runs.push_back({p.text, p.bold, 0, 0});
    }
}

void MeasureLine(TextLine& line, const TextLayout::Measure& measure) {
    float x = 0;
    for (TextRun& r : line.runs) {
        r.x = x;
        r.width = measure(r.text, r.bold);
        x += r.width;
    }
    line.width = x;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& settings, const Measure& measure) {
    TextLayout layout;
    if (text.empty()) return layout;
    std::vector<Token> tokens = Tokenize(Parse(text, settings.richText, settings.bold));
    TextLine line;
    std::vector<const Token*> pendingGap;  // spaces kept only if a word follows on the line
    auto endLine = [&] {
        MeasureLine(line, measure);
        layout.lines.push_back(std::move(line));
        line = {};
        pendingGap.clear();
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Break) {
            endLine();
            continue;
        }
        if (t.kind == Token::Gap) {
            pendingGap.push_back(&t);
            continue;
        }
        // The line as it would be with this word, measured as it will be drawn.
        TextLine candidate = line;
        for (const Token* g : pendingGap) Append(candidate, *g);
        Append(candidate, t);
        MeasureLine(candidate, measure);
        pendingGap.clear();
        if (settings.wrapWidth > 0 && !line.runs.empty() && candidate.width > settings.wrapWidth + 0.01f) {
            endLine();
            Append(line, t);
        } else {
            line = std::move(candidate);
        }
    }
    // Leading or only spaces still count on a line of their own.
    if (line.runs.empty())
        for (const Token* g : pendingGap) Append(line, *g);
    endLine();
    return layout;
}

float TextLayout::Width() const {
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

}  // namespace tw
