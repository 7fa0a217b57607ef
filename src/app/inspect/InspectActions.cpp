/*
 * Performs taps, text entry and value changes on ui nodes through the controls' own click and user
 * methods. Each action first checks that the node is of a fitting kind, then asks Refusal whether
 * it is shown and interactable, and acts only after that. The result is a text saying why nothing
 * was done, or empty on success. Nodes are used without a null check, so callers have to pass an
 * existing one.
 */
#include "app/inspect/InspectActions.h"

#include <cmath>

#include "app/inspect/InspectPath.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

namespace inspect {
namespace {

QString wrongKind(const ui::Node *node, const char *action, const char *kinds)
{
    return QStringLiteral("%1 is a %2: %3 applies to %4").arg(PathOf(node), node->typeName(), QLatin1String(action),
                                                              QLatin1String(kinds));
}

} // namespace

QString Refusal(const ui::Node *node)
{
    if (!node->activeInHierarchy()) {
        // The outermost node that is switched off is the one hiding it.
        const ui::Node *hider = nullptr;
        // hider is overwritten on the way up, so the last match wins: for a button in a hidden
        // page of a hidden panel, the panel is reported.
        for (const ui::Node *n = node; n; n = n->parentNode())
            if (!n->activeSelf())
                hider = n;
        // The short text covers a node that is itself the outermost one switched off, and the case
        // where no node on the path is.
        if (hider == node || !hider)
            return QStringLiteral("%1 is hidden").arg(PathOf(node));
        return QStringLiteral("%1 is hidden: %2 is not shown").arg(PathOf(node), PathOf(hider));
    }
    // Nodes that are not Selectable have no interactable state and pass once they are visible.
    const auto *control = qobject_cast<const ui::Selectable *>(node);
    if (control && !control->interactable())
        return QStringLiteral("%1 is not interactable").arg(PathOf(node));
    return {};
}

QString Tap(ui::Node *node)
{
    auto *button = qobject_cast<ui::Button *>(node);
    auto *toggle = qobject_cast<ui::Toggle *>(node);
    // The kind is checked before the state, so a tap on a hidden label reports the wrong kind, not
    // that it is hidden.
    if (!button && !toggle)
        return wrongKind(node, "tap", "buttons and toggles");
    if (QString refused = Refusal(node); !refused.isEmpty())
        return refused;
    if (button)
        button->click();
    else
        toggle->userToggle();
    return {};
}

QString Type(ui::Node *node, const QString &text)
{
    auto *field = qobject_cast<ui::InputField *>(node);
    if (!field)
        return wrongKind(node, "type", "input fields");
    if (QString refused = Refusal(node); !refused.isEmpty())
        return refused;
    // The edit is followed by its end, so one call makes a complete entry.
    field->userEdit(text);
    field->userEndEdit();
    return {};
}

QString Set(ui::Node *node, const nlohmann::ordered_json &value)
{
    auto *slider = qobject_cast<ui::Slider *>(node);
    auto *toggle = qobject_cast<ui::Toggle *>(node);
    auto *dropdown = qobject_cast<ui::Dropdown *>(node);
    auto *field = qobject_cast<ui::InputField *>(node);
    if (!slider && !toggle && !dropdown && !field)
        return wrongKind(node, "set", "sliders, toggles, drop-downs and input fields");
    // Handed to Type, which makes its own Refusal check, so input fields leave here before the one
    // below.
    if (field) {
        if (!value.is_string())
            return QStringLiteral("%1 takes a text").arg(PathOf(node));
        return Type(node, QString::fromStdString(value.get<std::string>()));
    }
    // The value is checked before the node, so a bad value is reported as such
    // whatever the node's state.
    if (slider && !(value.is_number() && std::isfinite(value.get<double>())))
        return QStringLiteral("%1 takes a number").arg(PathOf(node));
    if (toggle && !value.is_boolean())
        return QStringLiteral("%1 takes true or false").arg(PathOf(node));
    // Starts at -1, the value indexOf also returns for an unknown text, so one range check covers
    // both ways of choosing.
    long long index = -1;
    if (dropdown) {
        const QStringList options = dropdown->options();
        // A JSON number is a position and a string is an option's text: 2 picks the third option,
        // "2" the option that reads 2.
        if (value.is_number_integer())
            index = value.get<long long>();
        else if (value.is_string())
            index = options.indexOf(QString::fromStdString(value.get<std::string>()));
        else
            return QStringLiteral("%1 takes an option's index or text").arg(PathOf(node));
        // With three options, 0 to 2 pass and 3 is refused. The bound also keeps the later cast to
        // int from losing anything.
        if (index < 0 || index >= options.size())
            return QStringLiteral("%1 has no such option (it has %2)").arg(PathOf(node)).arg(options.size());
    }
    if (QString refused = Refusal(node); !refused.isEmpty())
        return refused;
    // Input fields have returned and other kinds were refused, so the last branch is left with a
    // drop-down.
    if (slider)
        slider->userSetValue(value.get<double>());
    else if (toggle)
        toggle->userSetIsOn(value.get<bool>());
    else
        dropdown->userSelect(int(index));
    return {};
}

} // namespace inspect
