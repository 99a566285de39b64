/*
 * Turns marked-up text into coloured runs, or strips its tags. Both ways cut the text into tokens
 * that view the caller's string, pair closing tags with opening ones, and only then walk the
 * tokens in order. Pairing has to come first, because an opening tag counts as markup only once a
 * later closing tag is found for it.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine {

namespace {

constexpr std::string_view openPrefix = "<color=";
constexpr std::string_view closeTag = "</color>";

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool paired = false;
};

// The size check keeps a lone quote from counting as both the opening and the closing one.
std::optional<Color> TagColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return Color::FromHex(value);
}

// Length of a recognised tag at the start of text (0 when there is none) and its token.
std::size_t ReadTag(std::string_view text, Token& token) {
    if (text.starts_with(closeTag)) {
        token = {Token::Kind::Close, text.substr(0, closeTag.size()), {}};
        return closeTag.size();
    }
    if (!text.starts_with(openPrefix)) return 0;
    std::size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    std::optional<Color> color = TagColor(text.substr(openPrefix.size(), end - openPrefix.size()));
    if (!color) return 0;
    token = {Token::Kind::Open, text.substr(0, end + 1), *color};
    return end + 1;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t upTo) {
        if (upTo > textStart)
            tokens.push_back({Token::Kind::Text, text.substr(textStart, upTo - textStart), {}});
    };
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
        Token tag{};
        std::size_t length = ReadTag(text.substr(i), tag);
        if (length == 0) {
            // Only the '<' is stepped over, so a tag starting right behind it is still found: in
            // "<<color=#FF0000>" the second '<' opens one.
            ++i;
            continue;
        }
        flushText(i);
        tokens.push_back(tag);
        i += length;
        textStart = i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the nearest open one; whatever is left stays literal.
void PairTags(std::vector<Token>& tokens) {
    // Opening tags still waiting, innermost last. In "<color=#FF0000>a<color=#00FF00>b</color>"
    // the closing tag takes the green one, and the red one stays as text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) open.push_back(i);
        if (tokens[i].kind != Token::Kind::Close || open.empty()) continue;
        tokens[open.back()].paired = true;
        tokens[i].paired = true;
        open.pop_back();
    }
}

std::vector<Token> PairedTokens(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    PairTags(tokens);
    return tokens;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    // Text in the last run's colour joins that run, so a pair of tags round nothing does not split
    // it.
    if (runs.empty() || !(runs.back().color == color)) runs.push_back({std::string(), color});
    runs.back().text += text;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: only paired tags push or pop, and a paired closing tag
    // comes after its opening one.
    std::vector<Color> colors{baseColor};
    for (const Token& token : PairedTokens(text)) {
        if (token.kind == Token::Kind::Text || !token.paired)
            Append(runs, token.raw, colors.back());
        else if (token.kind == Token::Kind::Open)
            colors.push_back(token.color);
        else
            colors.pop_back();
    }
    return runs;
}

std::string RichText::Plain(std::string_view text) {
    std::string plain;
    for (const Token& token : PairedTokens(text))
        if (token.kind == Token::Kind::Text || !token.paired) plain += token.raw;
    return plain;
}

} // namespace engine
