// The seat's two taps: the own folded cards and the big cards.
#include "PokerPlayer.h"

#include <QPointer>

#include "BigcardPanel.h"
#include "SeatLog.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "table/records/CardRecords.h"
#include "table/records/RoomFilter.h"
#include "table/screen/TableHost.h"

namespace {

QStringList toList(const std::vector<QString> &codes)
{
    return QStringList(codes.begin(), codes.end());
}

} // namespace

void PokerPlayer::CallFoldedCardAPI()
{
    // Only the logged-in player's own seat may ask. The empty check matters by itself: an empty
    // seat would otherwise match an empty saved id.
    if (playerId_.isEmpty() || playerId_ != shell_.assetOfGame.SavedLoginData.PlayerId)
        return;
    qCInfo(lcSeat) << "CallFoldedCardAPI()";
    const QString gameId = host_.GameId();
    if (gameId.isEmpty() || !shell_.SocketGameManager)
        return;
    const QPointer<PokerPlayer> self(this);
    // The answer comes back through a callback, by which time the seat may be gone, hence the
    // guarded pointer.
    shell_.SocketGameManager->ShowFoldedPlayerCards(gameId, [self](const net::Json &args) {
        if (self)
            self->showFoldedCards(args);
    });
}

void PokerPlayer::showFoldedCards(const net::Json &args)
{
    const auto answer = net::ReadAnswer<PokerEventResponse<PlayerCards>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcSeat) << "folded cards answer could not be read:" << answer.error;
        return;
    }
    // Visibility is checked on arrival, not on sending, because the seat can be hidden while the
    // request is under way.
    if (answer.outcome != net::AnswerOutcome::Success || !activeInHierarchy())
        return;
    const PlayerCards &result = answer.envelope.result;
    // An answer for another room is dropped, so cards of a table the player has left do not appear
    // here.
    if (!table::IsForRoom(result.roomId, currentRoomId()))
        return;
    OpenShowCards(toList(result.cards), ShowFoldedCardsSeconds);
}

void PokerPlayer::PlayersBigCardsButtonTap()
{
    net::SocketGamemanager *requests = shell_.SocketGameManager.get();
    if (!requests || !requests->HasInternetConnection())
        return;
    // The loader is shown only after the connection check; shown earlier, the return above would
    // leave it up with no answer to hide it.
    shell_.DisplayLoader(QString());
    UIManager *shell = &shell_;
    const QPointer<PokerPlayer> self(this);
    net::AnswerFallbacks fallbacks;
    // The fallbacks capture the shell and not the seat, so hiding the loader and showing a message
    // do not depend on the seat still existing. Only the success handler below needs the seat, and
    // it checks for it.
    fallbacks.always = [shell] { shell->HideLoader(); };
    fallbacks.failure = [shell](const QString &message) { shell->DisplayMessagePanel(message); };
    fallbacks.undecodable = [shell] { shell->DisplayMessagePanel(net::SomethingWentWrong); };
    requests->PlayersCardsBig(net::OnAnswer<PokerEventResponse<BigCardsData>>(
        std::move(fallbacks), [self](const PokerEventResponse<BigCardsData> &answer) {
            if (!self)
                return;
            if (BigcardPanel *panel = self->host_.PanelBigCards()) {
                panel->SetPlayerName(self->fullName());
                panel->SetCards(toList(answer.result.cards));
            }
            else
                qCWarning(lcSeat) << "no big-cards view to show the cards in";
        }));
}
