#pragma once

// The characters and scalars of the receive-path JSON parser (JsonParse.cpp):
// white space, literals, strings and numbers, read from a cursor over UTF-8
// text. Internal to the parser; included by JsonParse.cpp alone.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "sio/Json.h"

namespace sio::detail {

class JsonScanner {
protected:
    explicit JsonScanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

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

    const char *p_;
    const char *end_;
};

} // namespace sio::detail
