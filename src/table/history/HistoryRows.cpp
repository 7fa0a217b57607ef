/*
 * Fills the rows of the hand detail from the history records. Each row makes its child nodes once,
 * in its constructor, and SetData writes texts, cards and colours into them. A missing value is
 * written as an empty text, not skipped, so a row filled a second time keeps nothing of the first.
 * The text and the colour of an action rest on the same number parsing.
 */
#include "HistoryRows.h"

#include <optional>

#include "shell/format/Utility.h"

QString HistoryAmountText(double amount)
{
    // Up to 15 significant digits without trailing zeros: 285 gives "285" and 1210.5 gives
    // "1210.5". Whole amounts have no exponent up to 999999999999999.
    return QString::number(amount, 'g', 15);
}

namespace {
std::optional<int> actionNumber(const QString &playerAction)
{
    // toInt returns 0 on failure, and 0 is also an action number, so only the flag tells them
    // apart.
    bool ok = false;
    const int number = playerAction.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}
} // namespace

PlayerNameWithCardsRowObject::PlayerNameWithCardsRowObject(ui::Node *container)
    : ui::Node(QStringLiteral("PlayerNameWithCardsRowObject"), container),
      txtPlayerName_(new ui::Text(QStringLiteral("txtPlayerName"), this)),
      txtChips_(new ui::Text(QStringLiteral("txtChips"), this)),
      cards_(new CardRow(QStringLiteral("transPlayerCardPanel"), this))
{
}

void PlayerNameWithCardsRowObject::SetData(const FullGameHistoryResult::Player &player)
{
    txtPlayerName_->setText(player.playerName);
    // A stack of 0 is shown as "0"; only an absent one leaves the text empty.
    txtChips_->setText(player.chips ? HistoryAmountText(*player.chips) : QString());
    cards_->SetCards(player.cards);
}

PlayerWinnerRowObject::PlayerWinnerRowObject(ui::Node *container)
    : ui::Node(QStringLiteral("PlayerWinnerRowObject"), container),
      txtPlayerName_(new ui::Text(QStringLiteral("txtPlayerName"), this)),
      txtWinningAmount_(new ui::Text(QStringLiteral("txtWinningAmount"), this)),
      cards_(new CardRow(QStringLiteral("transPlayerCardPanel"), this))
{
}

void PlayerWinnerRowObject::SetData(const FullGameHistoryResult::Winner &winner)
{
    winner_ = winner;
    txtPlayerName_->setText(winner.playerName);
    txtWinningAmount_->setText(HistoryAmountText(winner.winningAmount));
    cards_->SetCards(winner.winningHands);
}

HandEventRowObject::HandEventRowObject(ui::Node *container)
    : ui::Node(QStringLiteral("HandEventRowObject"), container),
      imgColorLine_(new ui::Image(QStringLiteral("imgColorLine"), this)),
      txtPlayerName_(new ui::Text(QStringLiteral("txtPlayerName"), this)),
      txtPlayerAction_(new ui::Text(QStringLiteral("txtPlayerAction"), this)),
      txtBetAmount_(new ui::Text(QStringLiteral("txtBetAmount"), this)),
      cards_(new CardRow(QStringLiteral("transCardPanel"), this))
{
}

QString HandEventRowObject::ActionText(const QString &playerAction)
{
    // Tested before the parsing, which would turn "null" into an empty text.
    if (playerAction == NullAction)
        return NullAction;
    const std::optional<int> number = actionNumber(playerAction);
    return number ? Utility::GetActionName(*number) : QString();
}

QColor HandEventRowObject::ActionColor(const QString &playerAction)
{
    // -1 matches no case, so "null" and other text without a number end in the default, as do
    // numbers such as 2 and 6.
    switch (actionNumber(playerAction).value_or(-1)) {
    case 0:
        return colorSmallBlind;
    case 1:
        return colorBigBlind;
    case 3:
        return colorBet;
    case 4:
        return colorCall;
    default:
        return QColor();
    }
}

void HandEventRowObject::SetData(const FullGameHistoryResult::HandsEvent &handEvent, const QColor &streetColor)
{
    handEvent_ = handEvent;
    imgColorLine_->setColor(streetColor);
    txtPlayerName_->setText(handEvent.playerName);
    txtPlayerAction_->setText(ActionText(handEvent.playerAction));
    // Set even when the colour is invalid, which clears the colour of an earlier event.
    txtPlayerAction_->setColor(ActionColor(handEvent.playerAction));
    // An amount of 0 leaves the text empty; 30 shows "30".
    txtBetAmount_->setText(handEvent.betAmount > 0 ? HistoryAmountText(handEvent.betAmount) : QString());
    cards_->SetCards(handEvent.cards);
}
