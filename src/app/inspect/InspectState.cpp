/*
 * Turns the node tree and received payloads into JSON with secrets taken out. NodeState, DumpTree
 * and FlattenTree differ in how far they walk the tree, but each builds a node's fields through
 * addState, so the masking rule is applied in one place. MaskPayload walks plain JSON instead and
 * shares only the name test, IsSecretName.
 */
#include "app/inspect/InspectState.h"

#include <array>
#include <cctype>

#include "app/inspect/InspectPath.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace inspect {
namespace {

constexpr std::string_view kMasked = "***";

std::string lowered(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so each byte goes through unsigned
    // char first.
    for (char &c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void addState(const ui::Node *node, const QString &path, OrderedJson &out)
{
    node->dumpState(out);
    out["path"] = path.toStdString();
    if (!qobject_cast<const ui::Selectable *>(node))
        out["interactable"] = false;
    // Masking comes after dumpState because it erases what that call wrote; erasing a key that is
    // not there does nothing.
    if (IsMaskedNode(node)) {
        for (const char *key : {"text", "value", "placeholder"})
            out.erase(key);
        out["masked"] = true;
    }
}

void dumpInto(const ui::Node *node, const QString &path, int depth, OrderedJson &out)
{
    addState(node, path, out);
    // A negative depth only moves further from 0, so it never stops the walk. With depth 1 the
    // children are dumped at 0 and return here without a "children" key, just as a leaf does.
    if (depth == 0 || node->childNodes().empty())
        return;
    auto kids = OrderedJson::array();
    for (const ui::Node *child : node->childNodes()) {
        OrderedJson kid = OrderedJson::object();
        dumpInto(child, path + u'/' + SegmentOf(child), depth - 1, kid);
        kids.push_back(std::move(kid));
    }
    out["children"] = std::move(kids);
}

void flattenInto(const ui::Node *node, const QString &path, std::map<QString, OrderedJson> &out)
{
    OrderedJson state = OrderedJson::object();
    addState(node, path, state);
    // emplace keeps the first entry when two nodes share a path.
    out.emplace(path, std::move(state));
    for (const ui::Node *child : node->childNodes())
        flattenInto(child, path + u'/' + SegmentOf(child), out);
}

} // namespace

bool IsSecretName(std::string_view name)
{
    static constexpr std::array<std::string_view, 5> kWords{"password", "passwd", "secret", "token", "receipt"};
    const std::string text = lowered(name);
    for (const std::string_view word : kWords)
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

bool IsMaskedNode(const ui::Node *node)
{
    if (const auto *field = qobject_cast<const ui::InputField *>(node))
        return field->password() || IsSecretName(node->name().toStdString());
    // Labels are named for what they show; buttons carry fixed captions.
    return qobject_cast<const ui::Text *>(node) && IsSecretName(node->name().toStdString());
}

OrderedJson NodeState(const ui::Node *node)
{
    OrderedJson out = OrderedJson::object();
    if (node)
        addState(node, PathOf(node), out);
    return out;
}

OrderedJson DumpTree(const ui::Node *node, int depth)
{
    OrderedJson out = OrderedJson::object();
    if (node)
        dumpInto(node, PathOf(node), depth, out);
    return out;
}

std::map<QString, OrderedJson> FlattenTree(const ui::Node *root)
{
    std::map<QString, OrderedJson> out;
    if (root)
        flattenInto(root, PathOf(root), out);
    return out;
}

OrderedJson MaskPayload(const OrderedJson &value)
{
    if (value.is_object()) {
        OrderedJson out = OrderedJson::object();
        // A secret key hides its whole value, nested or not: {"token":{"id":7}} becomes
        // {"token":"***"}. Array items have no key of their own, so they are only searched for
        // keyed values inside.
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = IsSecretName(it.key()) ? OrderedJson(kMasked) : MaskPayload(it.value());
        return out;
    }
    if (value.is_array()) {
        OrderedJson out = OrderedJson::array();
        for (const auto &item : value)
            out.push_back(MaskPayload(item));
        return out;
    }
    return OrderedJson(value);
}

} // namespace inspect
