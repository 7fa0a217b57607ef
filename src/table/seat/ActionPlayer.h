#pragma once

#include <QtQml/qqmlregistration.h>

#include "timing/Sequence.h"
#include "ui/Node.h"
#include "ui/Text.h"

// The action label of a seat ("CHECK", "RAISE", "FOLD"...), drawn where the
// name is for a moment. Whenever it is shown it hides itself again after
// DisplaySeconds, whoever showed it.
class ActionPlayer : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its seat")
    Q_PROPERTY(ui::Text *txtAction READ txtAction CONSTANT)

public:
    static constexpr double DisplaySeconds = 1.5;
    static constexpr const char *HideSequenceName = "HideAction";

    // Starts hidden.
    explicit ActionPlayer(ui::Node *parent = nullptr);

    ui::Text *txtAction() const { return txtAction_; }

    // Clears the label text (the table screen runs it when it clears a seat).
    Q_INVOKABLE void ResetData();

    QString typeName() const override { return QStringLiteral("ActionPlayer"); }

protected:
    void OnShown() override;

private:
    static timing::Sequence hideLater(ActionPlayer *self);

    ui::Text *txtAction_;
};
