/*
 * Converts between nodes and textual paths in both directions. Going out, PathOf climbs the parent
 * links and joins escaped segments; coming back, ResolvePath parses the whole text before touching
 * the tree, finds a start node anywhere in it, then descends child by child. Both directions count
 * same-named siblings in child order, so an index means the same to each. No state is kept between
 * calls.
 */
#include "app/inspect/InspectPath.h"

#include <QStringList>

#include <optional>

#include "ui/Node.h"

namespace inspect {
namespace {

// The percent sign is escaped too, so the result can be read back unambiguously: "a/b%" becomes
// "a%2Fb%25".
QString escapeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'/' || c == u'[' || c == u']' || c == u'%')
            out += QStringLiteral("%%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

std::optional<QString> unescapeName(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            out += text[i];
            continue;
        }
        bool ok = false;
        // Both hex digits must lie inside the text. For "A%2" they do not, so `ok` stays false and
        // the name is refused.
        const int code = i + 2 < text.size() ? text.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (!ok)
            return std::nullopt;
        out += QChar(code);
        i += 2;
    }
    return out;
}

struct Segment {
    QString name;
    int index = 0;
};

// "Name" or "Name[3]"; nothing for text that is neither.
std::optional<Segment> parseSegment(const QString &text)
{
    Segment segment;
    QString name = text;
    if (text.endsWith(u']')) {
        const qsizetype open = text.lastIndexOf(u'[');
        if (open < 0)
            return std::nullopt;
        bool ok = false;
        // For "Row[12]" `open` is 3 and the size 7, so 7 - 3 - 2 = 2 characters are taken. The
        // digit test below turns away "+3", which toInt would accept.
        const QString digits = text.mid(open + 1, text.size() - open - 2);
        segment.index = digits.toInt(&ok);
        if (!ok || segment.index < 0 || digits.isEmpty() || !digits.front().isDigit())
            return std::nullopt;
        name = text.left(open);
    }
    // Checked before unescaping: a bracket that belongs to the name itself arrives as %5B or %5D
    // and passes.
    if (name.contains(u'[') || name.contains(u']'))
        return std::nullopt;
    const auto unescaped = unescapeName(name);
    if (!unescaped)
        return std::nullopt;
    segment.name = *unescaped;
    return segment;
}

// The index of `node` among its siblings of the same name, and how many share it.
std::pair<int, int> nameIndex(const ui::Node *node)
{
    const ui::Node *parent = node->parentNode();
    if (!parent)
        return {0, 1};
    int index = 0;
    int count = 0;
    for (const ui::Node *sibling : parent->childNodes()) {
        if (sibling->name() != node->name())
            continue;
        if (sibling == node)
            index = count;
        ++count;
    }
    return {index, count};
}

ui::Node *childMatching(const ui::Node *parent, const Segment &segment)
{
    int seen = 0;
    // `seen` advances only on a name match, because && skips the increment otherwise.
    for (ui::Node *child : parent->childNodes())
        if (child->name() == segment.name && seen++ == segment.index)
            return child;
    return nullptr;
}

bool matches(const ui::Node *node, const Segment &segment)
{
    return node->name() == segment.name && nameIndex(node).first == segment.index;
}

// Depth first, a node before its children; this order decides which node wins when several match.
ui::Node *findInTree(ui::Node *node, const Segment &segment)
{
    if (matches(node, segment))
        return node;
    for (ui::Node *child : node->childNodes())
        if (ui::Node *found = findInTree(child, segment))
            return found;
    return nullptr;
}

} // namespace

QString SegmentOf(const ui::Node *node)
{
    const auto [index, count] = nameIndex(node);
    const QString name = escapeName(node->name());
    // A lone "Row" becomes "Row[0]" once a second one joins it. The old path still resolves to the
    // first, since a missing index reads as 0.
    return count > 1 ? QStringLiteral("%1[%2]").arg(name).arg(index) : name;
}

QString PathOf(const ui::Node *node)
{
    if (!node)
        return {};
    QStringList segments;
    for (const ui::Node *n = node; n; n = n->parentNode())
        segments.prepend(SegmentOf(n));
    return segments.join(u'/');
}

Resolved ResolvePath(ui::Node *root, const QString &path)
{
    if (!root)
        return {nullptr, QStringLiteral("there is no screen tree")};
    // Empty parts are dropped, so "/main//content/" reads as "main/content".
    const QStringList texts = path.split(u'/', Qt::SkipEmptyParts);
    if (texts.isEmpty())
        return {nullptr, QStringLiteral("empty path")};
    std::vector<Segment> segments;
    for (const QString &text : texts) {
        const auto segment = parseSegment(text);
        if (!segment)
            return {nullptr, QStringLiteral("bad path segment \"%1\" (expected Name or Name[index])").arg(text)};
        segments.push_back(*segment);
    }
    // The first match is final: when a later segment is missing beneath it, no other node matching
    // the first segment is tried.
    ui::Node *node = findInTree(root, segments.front());
    if (!node)
        return {nullptr, QStringLiteral("no node \"%1\" in the tree").arg(texts.front())};
    for (std::size_t i = 1; i < segments.size(); ++i) {
        ui::Node *next = childMatching(node, segments[i]);
        if (!next)
            return {nullptr, QStringLiteral("no node \"%1\" under %2").arg(texts[qsizetype(i)], PathOf(node))};
        node = next;
    }
    return {node, {}};
}

} // namespace inspect
