/*
 * Turns a scheduled-tournament record into row labels and leads the button to the lobby's details
 * view. SetSngData also stores the tournament id, which a later tap passes to
 * OpenTournamentDetails, so it has to run before a tap can name a tournament.
 */
#include "TournaryRegTableList.h"

#include "LobbyPanel.h"
#include "shell/format/FieldText.h"

TournaryRegTableList::TournaryRegTableList(ui::Node *container, LobbyPanel *lobby)
    : ui::Node(QStringLiteral("TournaryRegTableList"), container),
      lobby_(lobby),
      type_(new ui::Text(QStringLiteral("Type"), this)),
      gameName_(new ui::Text(QStringLiteral("GameName"), this)),
      buyIn_(new ui::Text(QStringLiteral("buyIn"), this)),
      dateTime_(new ui::Text(QStringLiteral("dateTime"), this)),
      players_(new ui::Text(QStringLiteral("players"), this)),
      status_(new ui::Text(QStringLiteral("status"), this)),
      joinButton_(new ui::Button(QStringLiteral("JoinButton"), this))
{
    joinButton_->setCaption(QStringLiteral("View"));
    joinButton_->onClick.AddListener([this] { JoinButtonTap(); });
    // The null test comes first, so a row without a lobby hides its button instead of
    // dereferencing the pointer.
    joinButton_->SetActive(lobby_ && lobby_->TournamentDetailsBuilt); // "View" opens the details
}

void TournaryRegTableList::SetSngData(const NormalTournamentDetails::NormalTournamentData &tournament)
{
    data_ = tournament;
    type_->setText(format::orDashes(tournament.type.toUpper()));
    gameName_->setText(format::orDashes(tournament.name));
    players_->setText(QString::number(tournament.players));
    // Date and buy-in are shown exactly as received, even when empty; type, name and status go
    // through orDashes.
    dateTime_->setText(tournament.dateTime);
    buyIn_->setText(tournament.buyIn);
    status_->setText(format::orDashes(tournament.status.toUpper()));
    tournamentTableId_ = tournament.tournamentId;
    SetActive(true);
    emit dataChanged();
}

void TournaryRegTableList::OnTournamentTableSelectButtonTap()
{
    if (lobby_)
        lobby_->OpenTournamentDetails(tournamentTableId_);
}
