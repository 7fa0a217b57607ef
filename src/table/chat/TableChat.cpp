/*
 * Receives chat and show-cards events for one table and sends the player's own lines and show
 * requests. An event must find the table screen active and be read by ReadTableEvent against the
 * current room before it changes the table. A chat line becomes a child of the chat container,
 * from which the list model takes the lines. A show-cards offer stores the game id and shows a
 * timed button; a tap sends that id back, and a successful answer hides the button.
 */
#include "TableChat.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "ChatLine.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/vocab/Constants.h"
#include "table/records/CardRecords.h"
#include "table/records/RoomFilter.h"
#include "ui/ChildListModel.h"
#include "ui/ScrollView.h"

Q_LOGGING_CATEGORY(lcTableChat, "holdem.table.chat")

namespace {
// A time from the server as the seconds to wait: the default for nonsense,
// never more than the longest the table waits.
double shownSeconds(float seconds, double fallback)
{
    // NaN, infinity and negative times give the fallback, while 0 is kept; 90 becomes 60.
    if (!std::isfinite(seconds) || seconds < 0)
        return fallback;
    return std::min(double(seconds), TableChat::MaxShownSeconds);
}

constexpr double DefaultShownSeconds = 1.5;
} // namespace

TableChat::TableChat(GamePanel &table, UIManager &shell)
    : QObject(&table), table_(table), shell_(shell)
{
    scrollView_ = new ui::ScrollView(QStringLiteral("chatHistoryScrollView"), table_.chatPanel());
    scrollView_->setHorizontal(false);
    // Only ChatLine children count as lines, so other nodes in the container stay out of the list.
    lines_ = new ui::ChildListModel(
        table_.ChatParent(), [](const ui::Node *node) { return qobject_cast<const ChatLine *>(node) != nullptr; },
        this);
    table_.btnChat()->onClick.AddListener([this] { OnChatButtonTap(); });
    table_.btnShowCards()->onClick.AddListener([this] { OnShowCardButtonTap(); });
    table_.inputfieldChat()->setPlaceholder(QStringLiteral("Say something\u2026"));
    table_.inputfieldChat()->setCharacterLimit(MaxEntryLength);
    connect(&table_, &GamePanel::hasJoinChanged, this, &TableChat::followSeat);
}

void TableChat::followSeat()
{
    // Seated, the player may open the chat; watching, or after leaving the
    // seat, the chat area is closed and the button rests.
    table_.btnChat()->setInteractable(table_.HasJoinedRoom());
}

int TableChat::lineCount() const
{
    return lines_->count();
}

// --- receiving -----------------------------------------------------------------------------

void TableChat::OnChatMessageReceived(const net::Json &args)
{
    qCDebug(lcTableChat) << "Chat :" << net::GetPacketString(args);
    shell_.HideLoader();
    if (!table_.activeInHierarchy())
        return;
    auto event = table::ReadTableEvent<Chatdata>(args, table_.currentRoom().roomId);
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcTableChat) << "a chat line could not be read:" << event.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    // Stricter than the other events: the line must name the table the
    // player is at, so one without a room is dropped while a table is set.
    if (!event || event.record.roomId != Constants::Poker::TableId)
        return;
    const Chatdata &line = event.record;
    // A watcher's chat area stays as it is, but the line is still added below.
    if (!table_.chatPanel()->activeSelf() && table_.HasJoinedRoom())
        table_.chatPanel()->SetActive(true);
    // A sender the table cannot name gives an empty name, and the line then reads " : hello".
    const QString sender = table_.GetPlayerNameById(line.playerId).value_or(QString());
    // Without the empty check, a line with no player id would count as own while no login id is
    // set.
    const bool own = !line.playerId.isEmpty() && line.playerId == shell_.assetOfGame.SavedLoginData.PlayerId;
    // Made whole before it joins the container, so the list sees a chat line.
    auto *chatLine = new ChatLine(nullptr, sender, line.message, own);
    chatLine->SetParent(table_.ChatParent());
    // The oldest lines go once the chat holds more than it keeps.
    std::vector<ui::Node *> children = table_.ChatParent()->childNodes();
    // With 203 children, indexes 0 to 2 go and 200 remain. Adding MaxLines to i, instead of
    // subtracting it from the unsigned size, avoids wrapping below zero in a short chat. The
    // vector is a copy, so detaching children does not shift the indexes.
    for (std::size_t i = 0; i + MaxLines < children.size(); ++i) {
        // Detaching takes the line out of the container at once; deleteLater frees it only when
        // control is back in the event loop.
        children[i]->SetParent(nullptr);
        children[i]->deleteLater();
    }
    table_.StartSequence(ForceScrollDownChat(this), ScrollSequence);
}

timing::Sequence TableChat::ForceScrollDownChat(TableChat *self)
{
    // The view lays the new line out within the frame; the bottom is 0.
    co_await timing::EndOfFrame();
    self->scrollView_->setVerticalNormalizedPosition(0.0);
}

// --- sending -------------------------------------------------------------------------------

void TableChat::OnChatButtonEnding()
{
    const QString text = table_.inputfieldChat()->text();
    if (text.isEmpty())
        return;
    // The answer can arrive after this object is gone; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<TableChat> self(this);
    shell_.SocketGameManager->SendChat(text, [self](const net::Json &args) {
        if (self)
            self->onChatAnswer(args);
    });
}

void TableChat::onChatAnswer(const net::Json &args)
{
    qCDebug(lcTableChat) << "Chat answer :" << net::GetPacketString(args);
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    switch (answer.outcome) {
    case net::AnswerOutcome::Success:
        // The entry is cleared only here, so after a refusal or an unreadable answer the player
        // still has the text to send again.
        table_.inputfieldChat()->setText(QString());
        return;
    case net::AnswerOutcome::Failure:
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    case net::AnswerOutcome::Undecodable:
        qCWarning(lcTableChat) << "the chat answer could not be read:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
}

void TableChat::OnChatButtonTap()
{
    ui::Node *area = table_.chatPanel();
    area->SetActive(!area->activeSelf());
}

// --- show cards ----------------------------------------------------------------------------

void TableChat::OnDisplayShowCardButtonReceived(const net::Json &args)
{
    qCDebug(lcTableChat) << "DisplayShowCardButton :" << net::GetPacketString(args);
    if (!table_.activeInHierarchy())
        return;
    auto event = table::ReadTableEvent<DisplayShowCardResult>(args, table_.currentRoom().roomId);
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcTableChat) << "a show-cards offer could not be read:" << event.error;
        return;
    }
    if (!event)
        return;
    const DisplayShowCardResult &offer = event.record;
    const QString &own = shell_.assetOfGame.SavedLoginData.PlayerId;
    // The offer lists the players who may show their cards; for others, or with no player id set,
    // the button is left alone.
    if (own.isEmpty() || std::find(offer.playerIdList.begin(), offer.playerIdList.end(), own) == offer.playerIdList.end())
        return;
    // The tap sends this id and does nothing when it is empty, so it is stored before the button
    // appears.
    table_.setPreviousGameId(offer.gameId);
    table_.btnShowCards()->SetActive(true);
    // An earlier tap may have left the button disabled, since a refused or unreadable answer does
    // not enable it again.
    table_.btnShowCards()->setInteractable(true);
    // An active time of 5 keeps the button for 5 seconds, a negative one for the default 1.5, and
    // 90 for 60.
    table_.StartSequence(HideShowCardAfter(this, shownSeconds(offer.buttonActiveTime, DefaultShownSeconds)),
                         HideShowCardSequence);
}

timing::Sequence TableChat::HideShowCardAfter(TableChat *self, double seconds)
{
    co_await timing::Seconds(seconds);
    self->HideShowCard();
}

void TableChat::HideShowCard()
{
    table_.btnShowCards()->SetActive(false);
}

void TableChat::OnShowCardButtonTap()
{
    const QString gameId = table_.PreviousGameId();
    if (gameId.isEmpty())
        return;
    // Disabled at once: a second tap before the answer sends nothing.
    table_.btnShowCards()->setInteractable(false);
    QPointer<TableChat> self(this);
    shell_.SocketGameManager->ShowMyCards(gameId, [self](const net::Json &args) {
        if (self)
            self->onShowMyCardsAnswer(args);
    });
}

void TableChat::onShowMyCardsAnswer(const net::Json &args)
{
    if (!table_.activeInHierarchy())
        return;
    qCDebug(lcTableChat) << "ShowMyCards :" << net::GetPacketString(args);
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcTableChat) << "the show-cards answer could not be read:" << answer.error;
        return;
    }
    // The server says so in `result`, not in `status`; otherwise the button
    // stays disabled until the offer runs out.
    if (answer.envelope.result != Constants::PokerAPI::KeyStatusSuccess)
        return;
    table_.btnShowCards()->setInteractable(true);
    table_.btnShowCards()->SetActive(false);
}

void TableChat::OnShowCardResultReceived(const net::Json &args)
{
    qCDebug(lcTableChat) << "ShowCardResult :" << net::GetPacketString(args);
    if (!table_.activeInHierarchy())
        return;
    auto event = table::ReadTableEvent<PlayerCards>(args, table_.currentRoom().roomId);
    if (!event)
        return;
    PokerPlayer *seat = table_.GetPlayerById(event.record.playerId);
    // Cards are opened on a seat, so a player with no seat or no id is skipped.
    if (!seat || event.record.playerId.isEmpty())
        return;
    QStringList cards;
    for (const QString &card : event.record.cards)
        cards.append(card);
    // The limits of the offer's button apply here too: at most 60 seconds, and 1.5 for a negative
    // or non-finite time.
    seat->OpenShowCards(cards, shownSeconds(event.record.cardActiveTime, DefaultShownSeconds));
}
