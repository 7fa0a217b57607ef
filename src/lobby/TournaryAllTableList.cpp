/*
 * Fills a tournament row and decides where its button leads. A callback given to setOnSelect takes
 * precedence; otherwise the lobby, if there is one, opens the details of the stored id. SetSngData
 * leaves the callback alone, so a refilled row keeps its old one until setOnSelect is called
 * again.
 */
#include "TournaryAllTableList.h"

#include "LobbyPanel.h"
#include "shell/format/FieldText.h"

TournaryAllTableList::TournaryAllTableList(ui::Node *container, LobbyPanel *lobby)
    : ui::Node(QStringLiteral("TournaryAllTableList"), container),
      lobby_(lobby),
      type_(new ui::Text(QStringLiteral("Type"), this)),
      gameName_(new ui::Text(QStringLiteral("GameName"), this)),
      seats_(new ui::Text(QStringLiteral("Seats"), this)),
      blind_(new ui::Text(QStringLiteral("Blind"), this)),
      minBuyin_(new ui::Text(QStringLiteral("minBuyin"), this)),
      status_(new ui::Text(QStringLiteral("Status"), this)),
      joinButton_(new ui::Button(QStringLiteral("JoinButton"), this))
{
    joinButton_->setCaption(QStringLiteral("View"));
    joinButton_->onClick.AddListener([this] { JoinButtonTap(); });
    // With a null lobby the button starts hidden; setOnSelect can show it later.
    joinButton_->SetActive(lobby_ && lobby_->TournamentDetailsBuilt); // "View" opens the details
}

void TournaryAllTableList::SetSngData(const TournamentRoomObject::TournamentRoom &room)
{
    data_ = room;
    type_->setText(format::orDashes(room.type.toUpper()));
    gameName_->setText(format::orDashes(room.name));
    // Empty seats and blinds stay empty here; MyTournaryPanel puts in its single dash beforehand.
    seats_->setText(room.seat);
    blind_->setText(room.blinds);
    minBuyin_->setText(format::orDashes(room.buyIn));
    status_->setText(format::orDashes(room.status.toUpper()));
    tournamentTableId_ = room.id;
    SetActive(true);
    emit dataChanged();
}

void TournaryAllTableList::setOnSelect(const QString &caption, std::function<void()> onSelect)
{
    onSelect_ = std::move(onSelect);
    joinButton_->setCaption(caption);
    // An empty function converts to false, which hides the button and makes it non-interactable.
    joinButton_->SetActive(bool(onSelect_));
    joinButton_->setInteractable(bool(onSelect_));
}

void TournaryAllTableList::OnTournamentTableSelectButtonTap()
{
    if (onSelect_)
        onSelect_();
    else if (lobby_)
        lobby_->OpenTournamentDetails(tournamentTableId_);
}
