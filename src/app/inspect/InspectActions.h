#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace ui {
class Node;
}

namespace inspect {

// What a finger, a keyboard or a drag could do to a node, done through the
// same calls the views make. Each returns an empty text when it acted, or why
// it did not: a hidden node, one that is not interactable, or one of a kind
// the action does not apply to. A refused action changes nothing.

// Why the player could not operate `node` now (hidden, or not interactable);
// empty when they could.
QString Refusal(const ui::Node *node);
// A tap: a button's click, a toggle's flip.
QString Tap(ui::Node *node);
// Typing into an input field: its whole text becomes `text`, then the edit
// ends, as when the player confirms.
QString Type(ui::Node *node, const QString &text);
// A slider's value (a number), a toggle's state (true/false), a drop-down's
// choice (its index, or the text of one of its options), an input field's text.
QString Set(ui::Node *node, const nlohmann::ordered_json &value);

} // namespace inspect
