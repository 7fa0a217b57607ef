#include "sio/JsonParse.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sio {

namespace {

// A value waiting in a buffer for its container to close. It leaves by
// move, which leaves null behind (nothing to release), so a slot's destructor
// does nothing and emptying a buffer costs no call per value; what is still
// in the buffers when a parse fails is destroyed by dropAll().
struct Slot {
    union {
        Json value;
    };
    Slot() { std::construct_at(&value); }
    Slot(Slot &&other) noexcept { std::construct_at(&value, std::move(other.value)); }
    Slot &operator=(Slot &&) = delete;
    ~Slot() {}
};

struct Member {
    std::string_view key; // as it stands in the text, or in escapedKeys
    Slot slot;
};

// Per-depth buffers reused from one parse to the next (the receive path runs
// on one thread; thread_local keeps any other caller safe).
struct Scratch {
    std::vector<std::vector<Slot>> arrays;
    std::vector<std::vector<Member>> objects;
    // Keys with escapes, read out (a deque: its strings never move).
    std::vector<std::deque<std::string>> escapedKeys;

    void dropAll()
    {
        for (auto &level : arrays) {
            for (auto &item : level)
                std::destroy_at(&item.value);
            level.clear();
        }
        for (auto &level : objects) {
            for (auto &member : level)
                std::destroy_at(&member.slot.value);
            level.clear();
        }
        for (auto &level : escapedKeys)
            level.clear();
    }
};

class Parser {
public:
    Parser(std::string_view text, int maxDepth) : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool document(Json &out)
    {
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace()
    {
        // Compact text (what servers send) has none: one test and out.
        while (p_ < end_ && static_cast<unsigned char>(*p_) <= ' '
               && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    // The next significant character, white space skipped (only looked for
    // where there is some); 0 at the end of the text, which no caller
    // accepts (nor a raw NUL, which no JSON has outside strings).
    char next()
    {
        if (p_ < end_ && static_cast<unsigned char>(*p_) > ' ')
            return *p_;
        skipSpace();
        return p_ < end_ ? *p_ : '\0';
    }

    bool literal(const char *word, std::size_t n)
    {
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
            return false;
        p_ += n;
        return true;
    }

    // Every value is read into a null slot (fresh, or emptied first), so it
    // is built right in place: no temporary, nothing to destroy first.
    template <class... Args>
    static Json &become(Json &slot, Args &&...args)
    {
        return *std::construct_at(&slot, std::forward<Args>(args)...);
    }

    template <class T>
    static void become(Json &slot, Json::value_t type, T value)
    {
        become(slot, type).get_ref<T &>() = value;
    }

    bool value(Json &out, int depth)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"':
            return string(become(out, Json::value_t::string).get_ref<Json::string_t &>());
        case 't':
            become(out, Json::value_t::boolean, Json::boolean_t(true));
            return literal("true", 4);
        case 'f':
            become(out, Json::value_t::boolean, Json::boolean_t(false));
            return literal("false", 5);
        case 'n':
            return literal("null", 4);
        default:
            return number(out);
        }
    }

    bool array(Json &out, int depth)
    {
        if (depth > maxDepth_)
            return false;
        ++p_; // [
        skipSpace();
        become(out, Json::value_t::array);
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        // Children gather in a reused per-depth buffer, so the array is
        // allocated once at its final size.
        auto &items = scratch().arrays[std::size_t(depth)];
        const std::size_t base = items.size();
        for (;;) {
            items.emplace_back();
            skipSpace();
            if (!value(items.back().value, depth))
                return false;
            const char c = next();
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c == ']') {
                ++p_;
                auto &list = out.get_ref<Json::array_t &>();
                list.reserve(items.size() - base);
                for (std::size_t i = base; i < items.size(); ++i)
                    list.push_back(std::move(items[i].value));
                items.resize(base);
                return true;
            }
            return false;
        }
    }

    bool object(Json &out, int depth)
    {
        if (depth > maxDepth_)
            return false;
        ++p_; // {
        become(out, Json::value_t::object);
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        Scratch &buffers = scratch();
        auto &members = buffers.objects[std::size_t(depth)];
        const std::size_t base = members.size();
        auto &escaped = buffers.escapedKeys[std::size_t(depth)];
        const std::size_t escapedBase = escaped.size();
        // One bit per key already read (from its length and end letters):
        // only a key whose bit is set can be a repeat worth searching for.
        std::uint64_t seen = 0;
        for (;;) {
            if (next() != '"')
                return false;
            std::string_view key;
            if (!keyText(key, escaped))
                return false;
            if (next() != ':')
                return false;
            ++p_;
            skipSpace();
            // A repeated key keeps its place and takes the new value.
            std::size_t slot = members.size();
            const std::uint64_t bit = keyBit(key);
            if (seen & bit) {
                for (std::size_t i = base; i < members.size(); ++i) {
                    if (members[i].key == key) {
                        slot = i;
                        break;
                    }
                }
            }
            seen |= bit;
            if (slot == members.size())
                members.emplace_back().key = key;
            else
                members[slot].slot.value = nullptr; // the earlier value goes
            if (!value(members[slot].slot.value, depth))
                return false;
            const char c = next();
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c == '}') {
                ++p_;
                auto &map = out.get_ref<Json::object_t &>();
                map.reserve(members.size() - base);
                for (std::size_t i = base; i < members.size(); ++i)
                    map.emplace_back(std::piecewise_construct, std::forward_as_tuple(members[i].key),
                                     std::forward_as_tuple(std::move(members[i].slot.value)));
                members.resize(base);
                escaped.resize(escapedBase);
                return true;
            }
            return false;
        }
    }

    // A key as it stands in the text when it has no escapes (the usual
    // case: no copy), else read out into a new string of `escaped`.
    bool keyText(std::string_view &key, std::deque<std::string> &escaped)
    {
        const char *run = p_ + 1;
        p_ = run;
        skipPlain();
        if (p_ < end_ && *p_ == '"') {
            key = std::string_view(run, std::size_t(p_ - run));
            ++p_;
            return true;
        }
        p_ = run - 1;
        std::string &text = escaped.emplace_back();
        if (!string(text))
            return false;
        key = text;
        return true;
    }

    static std::uint64_t keyBit(std::string_view key)
    {
        const std::size_t n = key.size();
        const unsigned mix = n == 0 ? 0 : unsigned(n) * 7u + static_cast<unsigned char>(key[0]) * 3u
                                                + static_cast<unsigned char>(key[n - 1]);
        return std::uint64_t(1) << (mix & 63u);
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool hex4(std::uint32_t &out)
    {
        if (end_ - p_ < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(p_[i]);
            if (d < 0)
                return false;
            out = (out << 4) | std::uint32_t(d);
        }
        p_ += 4;
        return true;
    }

    // Stands in for an escaped surrogate half that has no partner.
    static constexpr std::uint32_t kReplacement = 0xFFFD;

    static void appendUtf8(std::string &s, std::uint32_t cp)
    {
        if (cp < 0x80) {
            s.push_back(char(cp));
        } else if (cp < 0x800) {
            s.push_back(char(0xC0 | (cp >> 6)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(char(0xE0 | (cp >> 12)));
            s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(char(0xF0 | (cp >> 18)));
            s.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        }
    }

    // Moves past the characters a string holds as they are: up to a quote,
    // a backslash, a control character or the end. Eight at a time.
    void skipPlain()
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        while (std::endian::native == std::endian::little && end_ - p_ >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p_, 8);
            const std::uint64_t quote = x ^ (ones * '"');
            const std::uint64_t slash = x ^ (ones * '\\');
            // A byte's high bit is set where it is zero (quote, slash) or
            // below 0x20; the lowest such byte is exact.
            const std::uint64_t special = ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | ((x - ones * 0x20) & ~x);
            const std::uint64_t hits = special & highs;
            if (hits != 0) {
                p_ += std::countr_zero(hits) / 8;
                return;
            }
            p_ += 8;
        }
        while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
            ++p_;
    }

    bool string(std::string &out)
    {
        ++p_; // opening quote
        for (;;) {
            const char *run = p_;
            skipPlain();
            out.append(run, std::size_t(p_ - run));
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20)
                return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            ++p_; // backslash
            if (p_ == end_)
                return false;
            const char c = *p_++;
            switch (c) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t cp;
                if (!hex4(cp))
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // A high half joins the low half escaped right after it.
                    // Anything else leaves it alone: a lone half (as a
                    // serializer writes it for a string cut in the middle of
                    // a pair) becomes U+FFFD, and what follows is read on
                    // its own.
                    if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                        const char *mark = p_;
                        p_ += 2;
                        std::uint32_t low;
                        if (!hex4(low))
                            return false;
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                            break;
                        }
                        p_ = mark;
                    }
                    cp = kReplacement;
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    cp = kReplacement;
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(Json &out)
    {
        const char *start = p_;
        bool negative = false;
        if (p_ < end_ && *p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_ || !digit(*p_))
            return false;
        const char *digits = p_;
        std::uint64_t magnitude = 0;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && digit(*p_))
                magnitude = magnitude * 10 + std::uint64_t(*p_++ - '0'); // used up to 18 digits
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !digit(*p_))
                return false;
            while (p_ < end_ && digit(*p_))
                ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !digit(*p_))
                return false;
            while (p_ < end_ && digit(*p_))
                ++p_;
        }
        if (integer && p_ - digits <= 18) {
            // Read while scanning; no overflow possible at this length.
            if (negative)
                become(out, Json::value_t::number_integer, -Json::number_integer_t(magnitude));
            else
                become(out, Json::value_t::number_unsigned, Json::number_unsigned_t(magnitude));
            return true;
        }
        if (integer) {
            if (negative) {
                std::int64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v; // rare: 19 digits and more
                    return true;
                }
            } else {
                std::uint64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v; // rare: 19 digits and more
                    return true;
                }
            }
            // Too large for 64 bits: floating point, as nlohmann does.
        }
        double d;
        const auto r = std::from_chars(start, p_, d);
        if (r.ptr != p_ || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
            return false;
        if (r.ec == std::errc::result_out_of_range) {
            // Underflow gives the nearest double (as strtod); overflow is an
            // error, as in nlohmann's parser.
            const std::string copy(start, p_);
            d = std::strtod(copy.c_str(), nullptr);
            if (!std::isfinite(d))
                return false;
        }
        out = d;
        return true;
    }

public:
    Scratch &scratchForReset() { return scratch(); }

private:
    Scratch &scratch()
    {
        thread_local Scratch buffers;
        // Sized once for the deepest level, so no buffer moves while a parse
        // holds a reference into it.
        const auto levels = std::size_t(maxDepth_) + 2;
        if (buffers.arrays.size() < levels) {
            buffers.arrays.resize(levels);
            buffers.objects.resize(levels);
            buffers.escapedKeys.resize(levels);
        }
        return buffers;
    }

    const char *p_;
    const char *end_;
    int maxDepth_;
};

void teardown(Json &j, int depth)
{
    if (depth > 256)
        return; // nlohmann's own destructor copes with whatever is left
    // Only containers are gone into: a string or number goes with clear().
    if (j.is_array()) {
        auto &list = j.get_ref<Json::array_t &>();
        for (auto &child : list)
            if (child.is_structured())
                teardown(child, depth + 1);
        list.clear();
    } else if (j.is_object()) {
        auto &map = j.get_ref<Json::object_t &>();
        for (auto &entry : map)
            if (entry.second.is_structured())
                teardown(entry.second, depth + 1);
        map.clear();
    }
}

} // namespace

std::optional<Json> parseJson(std::string_view text, int maxDepth)
{
    Json out;
    Parser parser(text, maxDepth);
    if (!parser.document(out)) {
        // Buffers of the failed levels are left partly filled: empty them.
        parser.scratchForReset().dropAll();
        return std::nullopt;
    }
    return out;
}

void releaseJson(Json &value)
{
    teardown(value, 0);
    value = nullptr;
}

} // namespace sio
