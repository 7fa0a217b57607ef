/*
 * Builds a fixed set of card slots once and reuses them for each hand shown. `SetCards` clears the
 * slots, fills them from the codes and then shows the panel. Closing only deactivates the panel;
 * `OnHidden` then hides the slots.
 */
#include "BigcardPanel.h"

#include <algorithm>

#include "CardsLog.h"

BigcardPanel::BigcardPanel(ui::Node *parent, int slotCount)
    : ui::Node(QStringLiteral("BigcardPanel"), parent, false)
{
    for (int i = 0; i < std::max(0, slotCount); ++i)
        cardList_.push_back(new PokerCard(QStringLiteral("Card%1").arg(i), this, false));
}

PokerCard *BigcardPanel::slotAt(int index) const
{
    return index >= 0 && std::size_t(index) < cardList_.size() ? cardList_[std::size_t(index)] : nullptr;
}

void BigcardPanel::hideSlots()
{
    for (PokerCard *slot : cardList_)
        slot->SetActive(false);
}

void BigcardPanel::SetCards(const QStringList &cards)
{
    // Clearing first keeps old cards from staying behind: after four codes, a list of two leaves
    // the last two slots hidden.
    hideSlots();
    if (cards.size() >= 2) {
        if (std::size_t(cards.size()) > cardList_.size())
            qCWarning(lcCards) << "big cards:" << cards.size() << "codes for" << cardList_.size()
                               << "slots; the rest are not drawn";
        // Stops at the shorter of the two, so six codes for four slots draw the first four.
        for (qsizetype i = 0; i < cards.size() && std::size_t(i) < cardList_.size(); ++i) {
            PokerCard *slot = cardList_[std::size_t(i)];
            slot->DisplayCardWithoutAnimation(cards[i]);
            slot->SetActive(true);
        }
    } else if (cards.size() == 1) {
        for (PokerCard *slot : cardList_)
            slot->ResetImage();
    }
    SetActive(true);
}

void BigcardPanel::SetPlayerName(const QString &name)
{
    if (playerName_ == name)
        return;
    playerName_ = name;
    emit playerNameChanged();
}

void BigcardPanel::CloseButtonTap()
{
    SetActive(false);
}

void BigcardPanel::OnHidden()
{
    hideSlots();
}
