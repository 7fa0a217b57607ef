/*
 * Fills one row from a running-game record and, on a tap, hands that record and its room id back
 * to the lobby to rejoin.
 */
#include "RegistredTableData.h"

#include "LobbyPanel.h"

RegistredTableData::RegistredTableData(ui::Node *container, LobbyPanel *lobby)
    : ui::Node(QStringLiteral("RegistredTableData"), container),
      lobby_(lobby),
      tournamentName_(new ui::Text(QStringLiteral("TournamentName"), this)),
      joinButton_(new ui::Button(QStringLiteral("JoinButton"), this))
{
    joinButton_->setCaption(QStringLiteral("Join"));
    joinButton_->onClick.AddListener([this] { JoinButtonTap(); });
}

void RegistredTableData::SetData(const GetCheckRunningGamedata &game)
{
    // The whole record is kept because RejoinRunningGame takes it along with the room id.
    gameData_ = game;
    tournamentName_->setText(game.tableNumber);
    roomid_ = game.roomId;
    type_ = game.type;
    SetActive(true);
    emit dataChanged();
}

void RegistredTableData::JoinButtonTap()
{
    if (lobby_)
        lobby_->RejoinRunningGame(gameData_, roomid_);
}
