/*
 * Turns a string into positioned glyphs, icons and lines. The text is decoded into items,
 * LineBuilder fills lines with them from x = 0, and LayoutText then shifts each line by its
 * alignment and baseline. Line filling runs twice, once with the wrap limit and once without,
 * because the preferred width ignores wrapping. Spaces stay in the result but do not count towards
 * a line's width.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

namespace {

enum class ItemKind { Char, Sprite, Space, Break };

struct Item {
    ItemKind kind = ItemKind::Char;
    std::uint32_t codepoint = 0;
    int sprite = 0;
};

constexpr std::uint32_t Replacement = 0xFFFD;

/// One UTF-8 sequence from text at i (advanced past it); malformed bytes give U+FFFD.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) return Replacement;
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; the loop then gives (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that does not fit is left unread and starts the next sequence: C3 41 gives
        // U+FFFD and then "A".
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    return overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? Replacement : cp;
}

/// Length of a well-formed "<sprite=N>" at i (0 if there is none) and its index.
std::size_t SpriteTag(std::string_view text, std::size_t i, int& index) {
    constexpr std::string_view open = "<sprite=";
    // After the opening there must be room for at least one digit and the closing bracket.
    if (text.size() - i < open.size() + 2) return 0;
    for (std::size_t k = 0; k < open.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[i + k])) != open[k]) return 0;
    std::size_t k = i + open.size();
    const std::size_t digitsStart = k;
    long value = 0;
    // Six digits at most keep the value within 999999. A seventh digit then stands where '>' is
    // expected, so the tag is rejected and shown as text.
    while (k < text.size() && k - digitsStart < 6 && std::isdigit(static_cast<unsigned char>(text[k])))
        value = value * 10 + (text[k++] - '0');
    if (k == digitsStart || k >= text.size() || text[k] != '>') return 0;
    index = static_cast<int>(value);
    return k + 1 - i;
}

std::vector<Item> Tokenize(std::string_view text) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < text.size();) {
        int sprite = 0;
        if (text[i] == '<') {
            if (std::size_t n = SpriteTag(text, i, sprite)) {
                items.push_back({ItemKind::Sprite, 0, sprite});
                i += n;
                continue;
            }
        }
        const std::uint32_t cp = DecodeUtf8(text, i);
        // Dropping the carriage return makes "\r\n" a single break.
        if (cp == '\r') continue;
        if (cp == '\n')
            items.push_back({ItemKind::Break, cp, 0});
        else if (cp == ' ' || cp == '\t')
            items.push_back({ItemKind::Space, ' ', 0});
        else
            items.push_back({ItemKind::Char, cp, 0});
    }
    return items;
}

struct Placed {
    Item item;
    float x = 0;
    float advance = 0;
};

/// Greedy line filling over the items; positions are relative to each line's start.
class LineBuilder {
public:
    LineBuilder(const Font& font, float fontSize, float limit) : font_(font), size_(fontSize), limit_(limit) {
        // There is at least one line from the start, which lines_.back() and the line count in
        // LayoutText rely on.
        lines_.emplace_back();
    }

    // Spaces are held back until the next word shows whether they are placed or replaced by a line
    // break. The lines are moved out at the end, so a builder serves for one call.
    std::vector<std::vector<Placed>> Build(const std::vector<Item>& items) {
        for (std::size_t i = 0; i < items.size();) {
            const ItemKind kind = items[i].kind;
            if (kind == ItemKind::Break) {
                FlushSpaces();
                NewLine();
                ++i;
            } else if (kind == ItemKind::Space) {
                pendingSpaces_.push_back(items[i++]);
            } else {
                // Characters and icons without a space between them form one word, so an icon
                // wraps together with the text it touches.
                std::size_t end = i;
                while (end < items.size() &&
                       (items[end].kind == ItemKind::Char || items[end].kind == ItemKind::Sprite))
                    ++end;
                PlaceWord(items, i, end);
                i = end;
            }
        }
        FlushSpaces();
        return std::move(lines_);
    }

private:
    bool Wraps() const { return limit_ > 0; }

    float Advance(const Item& item) const {
        return item.kind == ItemKind::Sprite ? size_ : font_.Advance(item.codepoint, size_);
    }
    float KernBefore(const Item& item) const {
        const auto& line = lines_.back();
        // Kerning applies only between two characters on the same line; icons, spaces and line
        // starts get none.
        if (line.empty() || item.kind != ItemKind::Char || line.back().item.kind != ItemKind::Char) return 0;
        return font_.Kerning(line.back().item.codepoint, item.codepoint, size_);
    }
    void Place(const Item& item) {
        x_ += KernBefore(item);
        const float advance = Advance(item);
        lines_.back().push_back({item, x_, advance});
        x_ += advance;
    }
    void NewLine() {
        lines_.emplace_back();
        x_ = 0;
    }
    void FlushSpaces() {
        for (const Item& s : pendingSpaces_)
            Place(s);
        pendingSpaces_.clear();
    }

    void PlaceWord(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
        float width = 0, spaces = 0;
        for (std::size_t k = begin; k < end; ++k) {
            width += Advance(items[k]);
            if (k > begin && items[k].kind == ItemKind::Char && items[k - 1].kind == ItemKind::Char)
                width += font_.Kerning(items[k - 1].codepoint, items[k].codepoint, size_);
        }
        for (const Item& s : pendingSpaces_)
            spaces += Advance(s);
        constexpr float Slack = 1e-3f;
        // With limit 100, x_ at 60 and spaces of 10, a word of 30 still fits and one of 40 wraps.
        // Slack absorbs rounding when a word fits exactly. On an empty line a break would gain
        // nothing.
        if (Wraps() && !lines_.back().empty() && x_ + spaces + width > limit_ + Slack) {
            pendingSpaces_.clear(); // the break replaces the spaces
            NewLine();
        }
        FlushSpaces();
        // Measured again after the spaces are placed, since x_ may have moved or been reset by the
        // new line.
        const bool split = Wraps() && x_ + width > limit_ + Slack;
        for (std::size_t k = begin; k < end; ++k) {
            // With limit 25 and characters 10 wide, a five-character word splits into 2, 2 and 1.
            // Requiring ink puts at least one character on each line, even when the limit is
            // narrower than that character.
            if (split && HasInk() && x_ + Advance(items[k]) > limit_ + Slack) NewLine();
            Place(items[k]);
        }
    }
    bool HasInk() const {
        return std::any_of(lines_.back().begin(), lines_.back().end(),
                           [](const Placed& p) { return p.item.kind != ItemKind::Space; });
    }

    const Font& font_;
    float size_;
    float limit_;
    float x_ = 0;
    std::vector<std::vector<Placed>> lines_;
    std::vector<Item> pendingSpaces_;
};

float LineWidth(const std::vector<Placed>& line) {
    float width = 0;
    for (const Placed& p : line)
        if (p.item.kind != ItemKind::Space) width = std::max(width, p.x + p.advance);
    return width;
}

float LineStart(const TextSettings& s, float width) {
    switch (s.horizontal) {
    case HorizontalAlignment::Left:
        return s.rect.x;
    case HorizontalAlignment::Center:
        return s.rect.x + (s.rect.width - width) / 2;
    case HorizontalAlignment::Right:
        return s.rect.xMax() - width;
    }
    return s.rect.x;
}

// The block's top lies one ascent above the first baseline. For Middle with centre 0, block height
// 128 and ascent 30, the baseline is 64 - 30 = 34.
float FirstBaseline(const TextSettings& s, const FontVerticalMetrics& vm, float blockHeight) {
    switch (s.vertical) {
    case VerticalAlignment::Top:
        return s.rect.yMax() - vm.ascent;
    case VerticalAlignment::Middle:
        return s.rect.center().y + blockHeight / 2 - vm.ascent;
    case VerticalAlignment::Bottom:
        return s.rect.y + blockHeight - vm.ascent;
    }
    return s.rect.yMax() - vm.ascent;
}

} // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextSettings& settings) {
    TextLayout out;
    // The negated comparison also turns away a NaN size. The result then has no lines and zero
    // preferred sizes.
    if (text.empty() || !(settings.fontSize > 0)) return out;
    const std::vector<Item> items = Tokenize(text);
    const float size = settings.fontSize;
    // A limit of 0 means no wrapping, so a rectangle of zero or negative width also gives
    // unwrapped lines.
    const float limit = settings.wordWrap ? std::max(settings.rect.width, 0.0f) : 0.0f;
    const auto lines = LineBuilder(font, size, limit).Build(items);
    for (const auto& line : LineBuilder(font, size, 0).Build(items))
        out.preferredWidth = std::max(out.preferredWidth, LineWidth(line));

    const FontVerticalMetrics vm = font.VerticalMetrics(size);
    const float lineHeight = vm.LineHeight() * settings.lineSpacing;
    const float glyphBand = vm.ascent - vm.descent;
    // The first line counts only its glyph band, and each further one a full line height: ascent
    // 30, descent -10 and three lines spaced 44 apart give 40 + 88 = 128.
    out.preferredHeight = glyphBand + static_cast<float>(lines.size() - 1) * lineHeight;
    const float firstBaseline = FirstBaseline(settings, vm, out.preferredHeight);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float width = LineWidth(lines[l]);
        const float baseline = firstBaseline - static_cast<float>(l) * lineHeight;
        const float start = LineStart(settings, width);
        out.lines.push_back({width, baseline});
        for (const Placed& p : lines[l]) {
            const Vector2 origin{start + p.x, baseline};
            const int line = static_cast<int>(l);
            if (p.item.kind == ItemKind::Sprite) {
                // With ascent 30, descent -10 and size 40 the band's middle is 10 above the
                // baseline, so the icon reaches from 10 below it to 30 above.
                const float bottom = baseline + (vm.ascent + vm.descent) / 2 - size / 2;
                out.sprites.push_back({p.item.sprite, {origin.x, bottom, size, size}, line});
            } else {
                const Rect ink = font.GlyphBox(p.item.codepoint, size);
                const Rect box{ink.x + origin.x, ink.y + origin.y, ink.width, ink.height};
                out.glyphs.push_back({p.item.codepoint, origin, box, line});
            }
        }
    }
    return out;
}

} // namespace engine::ui
