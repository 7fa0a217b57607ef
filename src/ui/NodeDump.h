#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace ui {

class Node;

// The state the player sees, as JSON: every node with its name, type, shown
// and activeSelf, each control's own fields (text, interactable, value, isOn,
// options...), and its children in sibling order. Golden tests compare it
// whole and the client writes it with `--dump-model FILE`. Secrets (the text
// of a password field) never appear.
nlohmann::ordered_json DumpNode(const Node *node);
// The same, indented by two spaces, with a final newline.
QByteArray DumpNodeText(const Node *node);

} // namespace ui
