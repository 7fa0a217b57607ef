#pragma once

#include <QStringList>

#include "ui/Event.h"
#include "ui/Selectable.h"

namespace ui {

// A drop-down list of texts. value is the chosen index, kept within the
// options (0 when there are none); captionText is the chosen option's text.
// A choice made by the player fires onValueChanged; a set from code does not.
class Dropdown : public ui::Selectable {
    Q_OBJECT
    QML_NAMED_ELEMENT(DropdownNode)
    QML_UNCREATABLE("Drop-downs are created by their screen models")
    Q_PROPERTY(QStringList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString captionText READ captionText NOTIFY valueChanged)

public:
    using Selectable::Selectable;

    Event<int> onValueChanged;

    QStringList options() const { return options_; }
    void setOptions(const QStringList &options);
    void ClearOptions() { setOptions({}); }
    void AddOptions(const QStringList &more) { setOptions(options_ + more); }
    int value() const { return value_; }
    void setValue(int index);
    QString captionText() const;

    // The player's choice, from the view: ignored when not interactable or
    // not shown; fires onValueChanged when the index changes.
    Q_INVOKABLE void userSelect(int index);

    QString typeName() const override { return QStringLiteral("Dropdown"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void optionsChanged();
    void valueChanged();

private:
    int clampIndex(int index) const;

    QStringList options_;
    int value_ = 0;
};

} // namespace ui
