#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>

#include "net/Record.h"
#include "net/SocketLink.h"
#include "table/records/TournamentTableRecords.h"
#include "timing/Scheduler.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The payload of "OnTournamentStart" and "OnSngTournamentStart".
struct TournamentStartData {
    QString tournamentId;
    QString roomId; // the sit-and-go's table
    QString type;   // not read
    QString message;
    std::int32_t timer = 0;
    std::int32_t maxTimer = 0; // not read
    HOLDEM_RECORD(tournamentId, roomId, type, message, timer, maxTimer)
};

// The answer of "JoinTournament" (the table the player is seated at) is a
// RegularTournament, the record of a move at the table.

// The invitation panel (node "tournamentMessagePanel"): the server's text, its number of seconds, accept
// and decline. In front of every screen; twice its size over the login.
class TournamentMessagePanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Text *txtTitle READ txtTitle CONSTANT)
    Q_PROPERTY(ui::Text *txtTimer READ txtTimer CONSTANT)
    Q_PROPERTY(ui::Button *btnAffirmativeAction READ btnAffirmativeAction CONSTANT)
    Q_PROPERTY(ui::Button *btnNegativeAction READ btnNegativeAction CONSTANT)

public:
    // loginContainer decides the scale; it may be null.
    TournamentMessagePanel(ui::Node *parent, const ui::Node *loginContainer);

    ui::Text *txtTitle() const { return txtTitle_; }
    ui::Text *txtTimer() const { return txtTimer_; }
    ui::Button *btnAffirmativeAction() const { return btnAffirmativeAction_; }
    ui::Button *btnNegativeAction() const { return btnNegativeAction_; }

    // The close control; the shell wires what closing means.
    Q_INVOKABLE void OnCloseButtonTap();
    std::function<void()> onClose;

protected:
    void OnShown() override;

private:
    const ui::Node *loginContainer_;
    ui::Text *txtTitle_;
    ui::Text *txtTimer_;
    ui::Button *btnAffirmativeAction_;
    ui::Button *btnNegativeAction_;
};

// The shell's handling of tournament start invitations: shows the panel for
// each push (a new one replaces the shown one), accepts or declines, and
// owns the one-shot automatic close of an invitation with a zero timer.
class TournamentInvitation {
public:
    enum Kind { Scheduled = 0, SitAndGo = 1 };
    static constexpr double AutoCloseSeconds = 1.0;
    static inline const QString ScheduledNamespace = QStringLiteral("/cash_regular_texas");

    TournamentInvitation(UIManager &shell, timing::Scheduler *scheduler, TournamentMessagePanel *panel);
    ~TournamentInvitation();
    TournamentInvitation(const TournamentInvitation &) = delete;
    TournamentInvitation &operator=(const TournamentInvitation &) = delete;

    void OnTournamentStart(const net::Json &args) { invite(args, Scheduled); }
    void OnSngTournamentStart(const net::Json &args) { invite(args, SitAndGo); }
    void DisplayTorurnamentConfirmationPanel(const QString &message, std::int32_t timer, std::function<void()> accept,
                                             std::function<void()> decline);
    void HideTournamentRequestPopup();
    void AcceptTournament(const QString &tournamentId, const QString &roomId, int kind);
    void getRejectTournamentCall(const QString &tournamentId);

    bool autoClosePending() const { return autoClose_ != 0; }

private:
    void invite(const net::Json &args, Kind kind);
    void cancelAutoClose();

    UIManager &shell_;
    timing::Scheduler *scheduler_;
    TournamentMessagePanel *panel_;
    timing::Scheduler::Id autoClose_ = 0;
};
