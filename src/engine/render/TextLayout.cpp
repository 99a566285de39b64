/*
 * Breaks coloured runs into lines and places them in a box. LineBreaker takes the text character
 * by character, holding the current word and the blanks before it as one-colour pieces that are
 * measured only when the word ends. Lay then derives the block's size from the finished lines,
 * aligns the block vertically and each line horizontally, and lets PlaceLine join neighbouring
 * pieces of one colour.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Piece {
    std::string text;
    Color color;
    float width = 0.0f;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
};

float Width(const std::vector<Piece>& pieces) {
    float sum = 0.0f;
    for (const Piece& p : pieces)
        sum += p.width;
    return sum;
}

// Gathers words and the blanks before them, and starts a new line where the box ends.
class LineBreaker {
public:
    LineBreaker(const Rect& box, const TextStyle& style, const TextLayout::Measure& measure)
        : box_(box), style_(style), measure_(measure) {}

    // Moves the lines out, so a breaker serves one call. Blanks after the last word are dropped,
    // while empty text still gives one line.
    std::vector<Line> Break(const std::vector<TextRun>& runs) {
        for (const TextRun& run : runs)
            for (char c : run.text)
                Take(c, run.color);
        FlushWord();
        return std::move(lines_);
    }

private:
    void Take(char c, Color color) {
        if (c == '\n') {
            FlushWord();
            blanks_.clear();
            lines_.emplace_back();
        } else if (c == ' ' || c == '\t') {
            FlushWord();
            Extend(blanks_, c, color);
        } else {
            Extend(word_, c, color);
        }
    }
    static void Extend(std::vector<Piece>& pieces, char c, Color color) {
        // A colour change inside a word starts a new piece but not a new word, so the word still
        // wraps whole.
        if (pieces.empty() || !(pieces.back().color == color)) pieces.push_back({std::string(), color});
        pieces.back().text += c;
    }
    void FlushWord() {
        if (word_.empty()) return;
        for (Piece& p : blanks_)
            p.width = measure_(p.text, style_.size).x;
        for (Piece& p : word_)
            p.width = measure_(p.text, style_.size).x;
        Line& line = lines_.back();
        float needed = Width(blanks_) + Width(word_);
        // With a box 100 wide, a line at 70, a blank of 5 and a word of 30, 105 is too wide: the
        // word opens a new line and the blank is dropped. On an empty line the word stays, however
        // wide.
        if (style_.wrap && !line.pieces.empty() && line.width + needed > box_.w) {
            lines_.emplace_back();
            blanks_.clear();
        }
        Place(blanks_);
        Place(word_);
    }
    void Place(std::vector<Piece>& pieces) {
        // Looked up afresh, because adding a line in FlushWord can move the lines in memory.
        Line& line = lines_.back();
        for (Piece& p : pieces) {
            line.width += p.width;
            line.pieces.push_back(std::move(p));
        }
        pieces.clear();
    }

    const Rect& box_;
    const TextStyle& style_;
    const TextLayout::Measure& measure_;
    // Starts with one line, so back() is valid from the first character.
    std::vector<Line> lines_{1};
    std::vector<Piece> blanks_;
    std::vector<Piece> word_;
};

// A line wider than the box overhangs it: centred, 120 in 100 starts 10 left of the box.
float AlignedX(const Rect& box, float width, TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return box.x;
    case TextAlign::Center:
        return box.x + (box.w - width) * 0.5f;
    case TextAlign::Right:
        return box.x + box.w - width;
    }
    return box.x;
}

float AlignedY(const Rect& box, float height, TextVerticalAlign align) {
    switch (align) {
    case TextVerticalAlign::Top:
        return box.y;
    case TextVerticalAlign::Middle:
        return box.y + (box.h - height) * 0.5f;
    case TextVerticalAlign::Bottom:
        return box.y + box.h - height;
    }
    return box.y;
}

// One placed run per colour change along the line.
void PlaceLine(const Line& line, Vector2 at, std::vector<PlacedRun>& out) {
    bool first = true;
    for (const Piece& p : line.pieces) {
        // Without the check on first, a line could be joined to the last run of the line above.
        if (!first && out.back().color == p.color) {
            out.back().text += p.text;
            out.back().width += p.width;
        } else {
            out.push_back({p.text, p.color, at, p.width});
        }
        at.x += p.width;
        first = false;
    }
}

} // namespace

TextBlock TextLayout::Lay(const std::vector<TextRun>& runs, const Rect& box, const TextStyle& style,
                          const Measure& measure) {
    std::vector<Line> lines = LineBreaker(box, style, measure).Break(runs);
    // Measured once on empty text, so blank lines are as tall as the others.
    float lineHeight = measure("", style.size).y;
    TextBlock block;
    for (const Line& line : lines)
        block.size.x = std::max(block.size.x, line.width);
    block.size.y = lineHeight * static_cast<float>(lines.size());
    float y = AlignedY(box, block.size.y, style.verticalAlign);
    for (const Line& line : lines) {
        PlaceLine(line, {AlignedX(box, line.width, style.align), y}, block.runs);
        y += lineHeight;
    }
    return block;
}

} // namespace engine
