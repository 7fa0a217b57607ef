#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "TournamentDetailRows.h"
#include "net/Answer.h"
#include "shell/vocab/Vocab.h"
#include "timing/Sequence.h"
#include "ui/Node.h"
#include "ui/RowList.h"

class UIManager;
namespace net {
class SocketGamemanager;
}

// One tab of the tournament details screen: loads its list when shown,
// reloads it every 15 seconds while shown, and drops its rows when hidden.
// An answer that arrives after the tab was hidden still fills its rows;
// the next showing destroys them.
class TournamentTabPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the details screen")
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)

public:
    static constexpr double RefreshSeconds = 15.0;
    static inline const QString RefreshSequence = QStringLiteral("RefreshTableOnInterval");

    TournamentTabPanel(const QString &name, UIManager &shell, ui::Node *parent);

    // When displayLoader is true the rows go first; then the list is asked again.
    void RefreshTable(bool displayLoader);
    QString TournamentDetailsId;
    virtual ui::RowListModel *rowModel() const = 0;
    ui::Node *container() const { return container_; }

protected:
    void OnShown() override;
    void OnHidden() override;
    virtual void destroyRows() = 0;
    // Sends the tab's request of the game type; false when it sends nothing.
    virtual bool request(net::SocketGamemanager &gm, GameType type, const QString &id) = 0;
    // Hides the loader, and shows a refusal or an unreadable answer while the tab is shown.
    net::AnswerFallbacks fallbacks();
    void sendRequest();

    UIManager &shell_;
    ui::Node *container_;

private:
    timing::Sequence RefreshTableOnInterval();
};

class PlayerDetailsTorunament : public TournamentTabPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the details screen")
public:
    PlayerDetailsTorunament(UIManager &shell, ui::Node *parent);
    ui::RowList<PlayerDetailsTorunamentObj> *list() const { return rows_; }
    ui::RowListModel *rowModel() const override { return rows_; }
    void apply(const std::vector<getTournamentPlayers> &result);

protected:
    void destroyRows() override;
    bool request(net::SocketGamemanager &gm, GameType type, const QString &id) override;

private:
    ui::RowList<PlayerDetailsTorunamentObj> *rows_;
};

class TableDetails : public TournamentTabPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the details screen")
public:
    TableDetails(UIManager &shell, ui::Node *parent);
    ui::RowList<TableDetailsObj> *list() const { return rows_; }
    ui::RowListModel *rowModel() const override { return rows_; }
    void apply(const std::vector<GetTableDetails> &result);
    // A sit-and-go has one table: a new one replaces every other row.
    void applySingle(const GetTableDetails &table);
    // Sits the player at that tournament table.
    void Join(const QString &tableId);

protected:
    void destroyRows() override;
    bool request(net::SocketGamemanager &gm, GameType type, const QString &id) override;

private:
    ui::RowList<TableDetailsObj> *rows_;
};

class payoutDetails : public TournamentTabPanel {
    Q_OBJECT
    QML_NAMED_ELEMENT(PayoutDetails)
    QML_UNCREATABLE("Made by the details screen")
public:
    payoutDetails(UIManager &shell, ui::Node *parent);
    ui::RowList<PayOutDetailsObj> *list() const { return rows_; }
    ui::RowListModel *rowModel() const override { return rows_; }
    void apply(const std::vector<GetpayoutDetails> &result);

protected:
    void destroyRows() override;
    bool request(net::SocketGamemanager &gm, GameType type, const QString &id) override;

private:
    ui::RowList<PayOutDetailsObj> *rows_;
};

// Blind levels are only added or refreshed, never removed.
class BlindDetails : public TournamentTabPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the details screen")
public:
    BlindDetails(UIManager &shell, ui::Node *parent);
    ui::RowList<BlindDetailsObj> *list() const { return rows_; }
    ui::RowListModel *rowModel() const override { return rows_; }
    void apply(const std::vector<GetBlindDetails> &result);

protected:
    void destroyRows() override;
    bool request(net::SocketGamemanager &gm, GameType type, const QString &id) override;

private:
    ui::RowList<BlindDetailsObj> *rows_;
};
