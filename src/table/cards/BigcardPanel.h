#pragma once

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "PokerCard.h"
#include "ui/Node.h"

// The big-cards view: the player's own hole cards drawn large, one PokerCard
// slot per card, closed with its close button or when the hand is reset.
class BigcardPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(QList<PokerCard *> CardList READ cardList CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
    // Whose cards these are, the whole name (there is room for it here).
    Q_PROPERTY(QString playerName READ playerName NOTIFY playerNameChanged)

public:
    // The server sends two or four hole cards, so the layout has four slots.
    static constexpr int DefaultSlots = 4;

    // The panel starts hidden, as every screen does; every slot starts hidden.
    explicit BigcardPanel(ui::Node *parent = nullptr, int slotCount = DefaultSlots);

    const std::vector<PokerCard *> &CardList() const { return cardList_; }
    QList<PokerCard *> cardList() const { return QList<PokerCard *>(cardList_.begin(), cardList_.end()); }
    int slotCount() const { return int(cardList_.size()); }
    // The slot at `index`, or null; views read the slots through it.
    Q_INVOKABLE PokerCard *slotAt(int index) const;

    // Fills and shows the panel: two or more codes are drawn face up, in
    // order, one per slot; a single code leaves every slot closed and hidden.
    // The panel is shown whatever the list holds, also when it is empty.
    Q_INVOKABLE void SetCards(const QStringList &cards);
    // Hides the panel; the table screen runs it on "ResetGame" too.
    Q_INVOKABLE void CloseButtonTap();
    QString playerName() const { return playerName_; }
    void SetPlayerName(const QString &name);

    QString typeName() const override { return QStringLiteral("BigcardPanel"); }

signals:
    void playerNameChanged();

protected:
    void OnHidden() override;

private:
    void hideSlots();

    std::vector<PokerCard *> cardList_;
    QString playerName_;
};
