// The table screen's tournament events: the blind clock, raised blinds,
// breaks, moves to another table and the finish of the tournament.

#include <QLoggingCategory>
#include <QPointer>

#include <exception>

#include "BreakTIme.h"
#include "GamePanel.h"
#include "TournamentClock.h"
#include "TournamentWinnerPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Packet.h"
#include "net/RecordCodec.h"
#include "net/SocketGamemanager.h"
#include "table/records/TournamentTableRecords.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

namespace tc = table::tournament;

// --- the blind clock --------------------------------------------------------------------------

void GamePanel::OnBlindLevelsReceived(const net::Json &args)
{
    shell_.HideLoader();
    const std::optional<OnBlindLevelsData> event = readEvent<OnBlindLevelsData>("OnBlindLevels", args, true);
    if (!event)
        return;
    txtBlindAmountforTournament_->setText(QString());
    txtBlindAmountforTournamentTimer_->setText(QString());
    txtBlindAmountforTournament_->setText(tc::BlindsText(event->current.smallBlind, event->current.bigBlind));
    txtBlindAmountforTournamentTimer_->setText(tc::NextBlindsText(event->remain));
    setTableBlinds(event->current.smallBlind, event->current.bigBlind);
}

void GamePanel::setTableBlinds(double smallBlind, double bigBlind)
{
    // The table's stakes are the level's from now on, not the room's first.
    if (smallBlind <= 0 && bigBlind <= 0)
        return;
    currentRoomData_.smallBlind = smallBlind;
    currentRoomData_.bigBlind = bigBlind;
    emit stakesChanged();
}

void GamePanel::OnBlindLevelRaised(const net::Json &args)
{
    shell_.HideLoader();
    const std::optional<BlindLevelRaised> event = readEvent<BlindLevelRaised>("OnBlindLevelsRaised", args, true);
    if (!event)
        return;
    // A named restart: the notice of an earlier raise stops, with its hiding,
    // so this one stays up for its full time.
    StartSequence(BLindValueRaised(this, tc::RaisedBlindsText(event->message, event->smallBlind, event->bigBlind)),
                  "BLindValueRaised");
    setTableBlinds(event->smallBlind, event->bigBlind);
}

namespace {

// Takes the notice down however the sequence ends: after its time, or
// stopped with the table screen. A restart for a later raise shows that
// raise's notice after this one has gone.
struct NoticeUp {
    UIManager &shell;
    ~NoticeUp() { shell.HidemessagePanelInfoPopup(); }
};

} // namespace

timing::Sequence GamePanel::BLindValueRaised(GamePanel *self, QString notice)
{
    self->shell_.DisplayMessagePanelOnly(notice);
    NoticeUp up{self->shell_};
    co_await timing::Seconds(BlindsRaisedNoticeSeconds);
}

// --- breaks -------------------------------------------------------------------------------------

void GamePanel::OnBreakReceived(const net::Json &args)
{
    shell_.HideLoader();
    if (!activeInHierarchy())
        return;
    auto event = table::ReadTableEvent<BreakTimerData>(args, currentRoomData_.roomId);
    if (event.outcome == table::EventOutcome::Undecodable) {
        // Hiding the view also stops a pending close.
        breakTimerPanel_->SetActive(false);
        eventFailed("OnBreak", event.error, true);
        return;
    }
    if (!event)
        return;
    breakTimerPanel_->SetActive(false);
    breakTimerPanel_->SetmethodandTime(event.record.timer);
}

// --- moves to another table ------------------------------------------------------------------------

void GamePanel::OnSwitchRoomReceived(const net::Json &args)
{
    shell_.HideLoader();
    if (!activeInHierarchy())
        return;
    // Only tournaments move players between tables; a cash seat stays where
    // the server holds it.
    if (shell_.selectedGameType == GameType::cash) {
        qCWarning(lcTableScreen).noquote() << "OnSwitchRoom dropped at a cash table:"
                                           << net::GetPacketString(args).left(200);
        return;
    }
    // The record's room is where the player goes, not where the event comes
    // from: the room filter does not apply, or no real move could pass it.
    const net::Decoded<net::Json> object = net::PacketObject(args);
    net::Decoded<RegularTournament> record = object ? net::DecodeRecord<RegularTournament>(object.value())
                                                    : net::Decoded<RegularTournament>::failure(object.error());
    if (!record) {
        eventFailed("OnSwitchRoom", record.error(), true);
        return;
    }
    // Where the server names the table left, that is the room filter: a
    // move of another table's player is not this screen's.
    if (!table::IsForRoom(record.value().oldRoomId, currentRoomData_.roomId)) {
        qCInfo(lcTableScreen) << "OnSwitchRoom of another table dropped:" << record.value().oldRoomId;
        return;
    }
    const QString roomId = record.value().roomId.trimmed();
    RemoveAllPlayersFromTable();
    if (roomId.isEmpty()) {
        qCInfo(lcTableScreen) << "OnSwitchRoom without a room: the seats are emptied, the table stays";
        return;
    }
    qCInfo(lcTableScreen) << "the server moves the player to room" << roomId;
    SwitchTable(roomId);
}

// --- the end of the tournament --------------------------------------------------------------------

void GamePanel::OnSngTournamentFinishedReceived(const net::Json &args)
{
    shell_.HideLoader();
    const std::optional<SngTournamentFinishedData> event =
        readEvent<SngTournamentFinishedData>("SngTournamentFinished", args, true);
    if (!event)
        return;
    auto *results = qobject_cast<::TournamentWinnerPanel *>(shell_.TournamentWinnerPanel);
    if (!results) {
        eventFailed("SngTournamentFinished", QStringLiteral("no results screen"), true);
        return;
    }
    results->SNGTournamentData(event->winners);
}

void GamePanel::OnRegularTournamentFinishedReceived(const net::Json &args)
{
    shell_.HideLoader();
    const std::optional<RegularTournamentFinishedData> event =
        readEvent<RegularTournamentFinishedData>("RegularTournamentFinished", args, true);
    if (!event)
        return;
    auto *results = qobject_cast<::TournamentWinnerPanel *>(shell_.TournamentWinnerPanel);
    if (!results) {
        eventFailed("RegularTournamentFinished", QStringLiteral("no results screen"), true);
        return;
    }
    results->RegularTournamentData(*event);
}

// --- chips added without the panel -----------------------------------------------------------------

void GamePanel::PlayerAddChips()
{
    QPointer<GamePanel> self(this);
    shell_.SocketGameManager->PlayerAddChips(PlayerAddChipsAmount, [self](const net::Json &args) {
        if (self)
            self->OnPlayerAddChipsDone(args);
    });
}

void GamePanel::OnPlayerAddChipsDone(const net::Json &args)
{
    qCDebug(lcTableScreen).noquote() << "OnPlayerAddChipsDone:" << net::GetPacketString(args).left(200);
    if (activeInHierarchy())
        shell_.HideLoader();
}
