#include "sio/JsonParse.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sio/JsonScan.h"

namespace sio {

namespace {

using detail::JsonScanner;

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

// Values and containers; the characters and scalars are JsonScanner's.
class Parser : private JsonScanner {
public:
    Parser(std::string_view text, int maxDepth) : JsonScanner(text), maxDepth_(maxDepth) {}

    bool document(Json &out)
    {
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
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
