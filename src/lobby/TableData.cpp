/*
 * Fills a cash-table row from a room and forwards its two actions to the lobby. A button tap goes
 * to JoinTable with the row itself, while OnViewGameTap goes to EnterTable with the stored room;
 * the password prompt calls the latter after the server has accepted the password.
 */
#include "TableData.h"

#include <cmath>

#include "LobbyFilters.h"
#include "LobbyPanel.h"
#include "shell/format/FieldText.h"

TableData::TableData(ui::Node *container, LobbyPanel *lobby)
    : ui::Node(QStringLiteral("TableData"), container),
      lobby_(lobby),
      gameName_(new ui::Text(QStringLiteral("GameName"), this)),
      seats_(new ui::Text(QStringLiteral("Seats"), this)),
      blind_(new ui::Text(QStringLiteral("Blind"), this)),
      type_(new ui::Text(QStringLiteral("Type"), this)),
      minBuyin_(new ui::Text(QStringLiteral("minBuyin"), this)),
      avgp_(new ui::Text(QStringLiteral("AVGP"), this)),
      barMain_(new ui::Image(QStringLiteral("BarMain"), this)),
      gameButton_(new ui::Button(QStringLiteral("GameButton"), this))
{
    gameButton_->setCaption(QStringLiteral("Join"));
    gameButton_->onClick.AddListener([this] { OnGameButtonTap(); });
}

void TableData::SetData(const RoomsListing::Room &room, int index)
{
    data_ = room;
    gameName_->setText(format::orDashes(room.roomName));
    seats_->setText(QString::number(room.playerCount) + u'/' + QString::number(room.maxPlayers));
    blind_->setText(format::orDashes(room.stake));
    type_->setText(format::orDashes(room.type.toUpper()));
    // A NaN or infinite minimum buy-in shows dashes instead of a number.
    minBuyin_->setText(std::isfinite(room.minBuyIn) ? LobbyFilters::GeneralNumber(room.minBuyIn)
                                                    : QStringLiteral("---"));
    // Parity picks the background: index 4 takes the first key, index 5 the second. value() gives
    // an empty string when the position is out of range.
    barMain_->setSprite(colors_.value(index % 2 == 0 ? 0 : 1));
    SetActive(true);
    emit dataChanged();
}

void TableData::OnGameButtonTap()
{
    if (lobby_)
        lobby_->JoinTable(this);
}

void TableData::OnViewGameTap()
{
    if (lobby_)
        lobby_->EnterTable(data_);
}
