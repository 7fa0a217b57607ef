#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Node.h"
#include "ui/Text.h"

// The bet marker in front of a seat (a chip with its amount). Copies of it
// are the chips that fly to the pot at the end of a betting street.
class PokerPlayerBetValue : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its seat")
    Q_PROPERTY(ui::Text *txtBet READ txtBet CONSTANT)

public:
    explicit PokerPlayerBetValue(const QString &name = QStringLiteral("Bets"), ui::Node *parent = nullptr,
                                 bool active = true);

    ui::Text *txtBet() const { return txtBet_; }

    QString typeName() const override { return QStringLiteral("PokerPlayerBetValue"); }

private:
    ui::Text *txtBet_;
};
