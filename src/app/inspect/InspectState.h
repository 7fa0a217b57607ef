#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <string_view>

namespace ui {
class Node;
}

namespace inspect {

using OrderedJson = nlohmann::ordered_json;

// True for a key or node name that names a secret: it contains "password",
// "passwd", "secret", "token" or "receipt", in any case.
bool IsSecretName(std::string_view name);

// A node as the channel shows it: the model dump's fields (name, type, shown,
// activeSelf, text, value...), its path, and `interactable` (false for nodes
// the player cannot operate). Secrets never appear: a password field shows
// only whether it is empty (as in the model dump), and a text or input node
// whose name names a secret has its text replaced by "masked": true.
OrderedJson NodeState(const ui::Node *node);
// True when the node's text is kept from the channel.
bool IsMaskedNode(const ui::Node *node);
// The node and its descendants, `depth` levels down (negative: all).
OrderedJson DumpTree(const ui::Node *node, int depth = -1);
// Every node of the tree by path, each without its children: what the change
// stream compares between two looks.
std::map<QString, OrderedJson> FlattenTree(const ui::Node *root);

// A received event's payload with every value under a secret key (see
// IsSecretName), at any depth, replaced by "***".
OrderedJson MaskPayload(const OrderedJson &value);

} // namespace inspect
