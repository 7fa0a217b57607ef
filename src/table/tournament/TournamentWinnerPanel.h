#pragma once

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "table/records/TournamentTableRecords.h"
#include "timing/Sequence.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// One place on the podium: the finisher's name, prize and avatar.
class TournamentWinners : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the results screen")
    Q_PROPERTY(ui::Text *WinnerName READ WinnerName CONSTANT)
    Q_PROPERTY(ui::Text *WinnerPrice READ WinnerPrice CONSTANT)
    Q_PROPERTY(ui::Image *Profile READ Profile CONSTANT)

public:
    static inline const QString PricePrefix = QStringLiteral("$ ");

    TournamentWinners(const QString &name, ui::Node *parent);

    // Fills the place from a finisher; `avatarSprite` may be empty (no picture).
    void Fill(const RegularTournamentFinishedData &finisher, const QString &avatarSprite);
    void Clear();

    ui::Text *WinnerName() const { return winnerName_; }
    ui::Text *WinnerPrice() const { return winnerPrice_; }
    ui::Image *Profile() const { return profile_; }
    QString typeName() const override { return QStringLiteral("TournamentWinners"); }

protected:
    void OnHidden() override { Clear(); }

private:
    ui::Text *winnerName_;
    ui::Text *winnerPrice_;
    ui::Image *profile_;
};

// The results of a finished tournament: a podium of finishers shown over
// the table, which leaves for the lobby by itself after LeaveAfterSeconds.
class TournamentWinnerPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(QList<TournamentWinners *> WinnersList READ winnersList CONSTANT)

public:
    // The podium's places, first place first.
    static constexpr int SlotCount = 3;
    static constexpr double LeaveAfterSeconds = 10.0;
    static constexpr double LobbyAfterSeconds = 1.5;

    TournamentWinnerPanel(UIManager &shell, ui::Node *parent);

    // One finisher in the first place.
    void RegularTournamentData(const RegularTournamentFinishedData &finisher);
    // The finishers in finishing order, one per place; those beyond the
    // podium are left out.
    void SNGTournamentData(const std::vector<RegularTournamentFinishedData> &finishers);
    void Reset();

    const std::vector<TournamentWinners *> &WinnersList() const { return winnersList_; }
    QList<TournamentWinners *> winnersList() const
    {
        return QList<TournamentWinners *>(winnersList_.begin(), winnersList_.end());
    }
    QString typeName() const override { return QStringLiteral("TournamentWinnerPanel"); }

protected:
    void OnShown() override;
    void OnHidden() override { Reset(); }

private:
    void fill(std::size_t slot, const RegularTournamentFinishedData &finisher);
    static timing::Sequence Leave(TournamentWinnerPanel *self);

    UIManager &shell_;
    std::vector<TournamentWinners *> winnersList_;
};
