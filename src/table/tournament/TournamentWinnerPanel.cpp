/*
 * Presents the finishers of a tournament on a podium and then takes the player back to the lobby.
 * A new result clears the places, fills one per finisher, raises the panel above its siblings and
 * shows it. Being shown starts a sequence that closes the table, then the panel, and opens the
 * lobby. Hiding the panel empties the places again, so a result lasts for one showing.
 */
#include "TournamentWinnerPanel.h"

#include <QLoggingCategory>

#include "GamePanel.h"
#include "LobbyPanel.h"
#include "UIManager.h"
#include "shell/format/MyExtension.h"

Q_LOGGING_CATEGORY(lcTournamentResults, "holdem.table.tournament")

TournamentWinners::TournamentWinners(const QString &name, ui::Node *parent)
    : ui::Node(name, parent, false)
    , winnerName_(new ui::Text(QStringLiteral("WinnerName"), this))
    , winnerPrice_(new ui::Text(QStringLiteral("WinnerPrice"), this))
    , profile_(new ui::Image(QStringLiteral("Profile"), this))
{
}

namespace {

// A number as plain decimal text: no exponent, no thousands separators, no
// trailing zeros (1500, 12.5).
QString plainDecimal(double value)
{
    // Six decimals are written first and the padding is then cut: 1500 goes from "1500.000000" to
    // "1500." to "1500", and 12.5 ends as "12.5".
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // Negative zero, or a negative value that rounds to zero at six decimals, is trimmed to "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

void TournamentWinners::Fill(const RegularTournamentFinishedData &finisher, const QString &avatarSprite)
{
    winnerName_->setText(finisher.username);
    winnerPrice_->setText(PricePrefix + plainDecimal(finisher.winningChips));
    profile_->setSprite(avatarSprite);
    SetActive(true);
}

void TournamentWinners::Clear()
{
    winnerName_->setText(QString());
    winnerPrice_->setText(QString());
    profile_->setSprite(QString());
}

TournamentWinnerPanel::TournamentWinnerPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("TournamentWinnerPanel"), parent, false)
    , shell_(shell)
{
    for (int i = 0; i < SlotCount; ++i)
        winnersList_.push_back(new TournamentWinners(QStringLiteral("Winner%1").arg(i + 1), this));
}

void TournamentWinnerPanel::Reset()
{
    for (TournamentWinners *slot : winnersList_) {
        slot->Clear();
        slot->SetActive(false);
    }
}

// `slot` must be below SlotCount, as the index is not checked here. A missing avatar is only
// logged; the place is still filled, without a picture.
void TournamentWinnerPanel::fill(std::size_t slot, const RegularTournamentFinishedData &finisher)
{
    const QString sprite = shell_.assetOfGame.profileAvatarList.At(finisher.avatar);
    if (sprite.isEmpty())
        qCInfo(lcTournamentResults) << "no avatar" << finisher.avatar << "for" << finisher.username;
    winnersList_[slot]->Fill(finisher, sprite);
}

void TournamentWinnerPanel::RegularTournamentData(const RegularTournamentFinishedData &finisher)
{
    Reset();
    fill(0, finisher);
    SetAsLastSibling();
    SetActive(true);
}

void TournamentWinnerPanel::SNGTournamentData(const std::vector<RegularTournamentFinishedData> &finishers)
{
    Reset();
    if (finishers.size() > winnersList_.size())
        qCInfo(lcTournamentResults) << finishers.size() - winnersList_.size()
                                       << "finishers beyond the podium are not shown";
    // Five finishers fill places 0 to 2; with a single one, the other two places stay hidden as
    // Reset() left them.
    for (std::size_t i = 0; i < finishers.size() && i < winnersList_.size(); ++i)
        fill(i, finishers[i]);
    SetAsLastSibling();
    SetActive(true);
}

void TournamentWinnerPanel::OnShown()
{
    StartSequence(Leave(this), "Leave");
}

timing::Sequence TournamentWinnerPanel::Leave(TournamentWinnerPanel *self)
{
    co_await timing::Seconds(LeaveAfterSeconds);
    // Taken while `self` is still in use, so that the lobby can be opened after the panel has
    // closed.
    UIManager &shell = self->shell_;
    shell.DisplayLoader(QString());
    MyExtension::Close(shell.GameScreeen);
    co_await timing::Seconds(LobbyAfterSeconds);
    // Hiding the panel ends this sequence at its next wait; nothing below
    // touches `self`.
    MyExtension::Close(self);
    MyExtension::Open(shell.LobbyScreeen);
}
