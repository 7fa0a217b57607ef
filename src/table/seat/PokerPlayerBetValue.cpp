/*
 * Builds a bet marker that owns its amount label as child.
 */
#include "PokerPlayerBetValue.h"

PokerPlayerBetValue::PokerPlayerBetValue(const QString &name, ui::Node *parent, bool active)
    : ui::Node(name, parent, active)
    , txtBet_(new ui::Text(QStringLiteral("txtBet"), this))
{
}
