#include "sio/JsonParse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sio {

namespace {

// Per-depth buffers reused from one parse to the next (the receive path runs
// on one thread; thread_local keeps any other caller safe).
struct Scratch {
    std::vector<std::vector<Json>> arrays;
    std::vector<std::vector<std::pair<std::string, Json>>> objects;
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
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool literal(const char *word, std::size_t n)
    {
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
            return false;
        p_ += n;
        return true;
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
        case '"': {
            out = Json::string_t();
            return string(out.get_ref<Json::string_t &>());
        }
        case 't':
            out = true;
            return literal("true", 4);
        case 'f':
            out = false;
            return literal("false", 5);
        case 'n':
            out = nullptr;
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
        out = Json::array();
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
            if (!value(items.back(), depth))
                return false;
            skipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                auto &list = out.get_ref<Json::array_t &>();
                list.reserve(items.size() - base);
                for (std::size_t i = base; i < items.size(); ++i)
                    list.push_back(std::move(items[i]));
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
        out = Json::object();
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        auto &members = scratch().objects[std::size_t(depth)];
        const std::size_t base = members.size();
        std::string key;
        for (;;) {
            skipSpace();
            if (p_ == end_ || *p_ != '"')
                return false;
            key.clear();
            if (!string(key))
                return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            skipSpace();
            // A repeated key keeps its place and takes the new value.
            std::size_t slot = members.size();
            for (std::size_t i = base; i < members.size(); ++i) {
                if (members[i].first == key) {
                    slot = i;
                    break;
                }
            }
            if (slot == members.size())
                members.emplace_back(std::move(key), Json());
            if (!value(members[slot].second, depth))
                return false;
            skipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                auto &map = out.get_ref<Json::object_t &>();
                map.reserve(members.size() - base);
                for (std::size_t i = base; i < members.size(); ++i)
                    map.emplace_back(std::move(members[i].first), std::move(members[i].second));
                members.resize(base);
                return true;
            }
            return false;
        }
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

    bool string(std::string &out)
    {
        ++p_; // opening quote
        for (;;) {
            const char *run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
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
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && digit(*p_))
                ++p_;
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
        if (integer) {
            if (negative) {
                std::int64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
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
    if (j.is_array()) {
        auto &list = j.get_ref<Json::array_t &>();
        for (auto &child : list)
            teardown(child, depth + 1);
        list.clear();
    } else if (j.is_object()) {
        auto &map = j.get_ref<Json::object_t &>();
        for (auto &entry : map)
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
        auto &s = parser.scratchForReset();
        for (auto &a : s.arrays)
            a.clear();
        for (auto &o : s.objects)
            o.clear();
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
