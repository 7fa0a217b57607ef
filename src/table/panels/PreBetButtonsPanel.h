#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Node.h"
#include "ui/Toggle.h"

struct DefaultButtons;
class UIManager;
namespace table {
class TableHost;
}

// The pre-action check boxes of a seated player: check, call any, fold to
// any bet, and the two sit-out choices. The choices live on the server: each
// change the player makes is sent at once ("DefaultActionSelection",
// "SitOutNextHand", "SitOutNextBigBlind") and nothing is sent at turn time.
// Boxes set from code (restored from the server, cleared after an action or
// a buy-in) send nothing, because a toggle reports only the player's changes;
// only coming back (ClearSitOuts) tells the server of the sit-outs it clears.
class PreBetButtonsPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::Toggle *toggleFoldToAnyBet READ toggleFoldToAnyBet CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleSitOutNextHand READ toggleSitOutNextHand CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleSitOutNextBigBlind READ toggleSitOutNextBigBlind CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleCheck READ toggleCheck CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleCallAny READ toggleCallAny CONSTANT)

public:
    // The options of "DefaultActionSelection".
    static inline const QString OptionCheck = QStringLiteral("isCheck");
    static inline const QString OptionRemoveCheck = QStringLiteral("removeIsCheck");
    static inline const QString OptionCall = QStringLiteral("isCall");
    static inline const QString OptionRemoveCall = QStringLiteral("removeIsCall");
    static inline const QString OptionFold = QStringLiteral("isFold");
    static inline const QString OptionRemoveFold = QStringLiteral("removeIsFold");

    // Starts hidden, every box off. `host` and `shell` must outlive the panel.
    PreBetButtonsPanel(table::TableHost &host, UIManager &shell, ui::Node *parent);

    ui::Toggle *toggleFoldToAnyBet() const { return toggleFoldToAnyBet_; }
    ui::Toggle *toggleSitOutNextHand() const { return toggleSitOutNextHand_; }
    ui::Toggle *toggleSitOutNextBigBlind() const { return toggleSitOutNextBigBlind_; }
    ui::Toggle *toggleCheck() const { return toggleCheck_; }
    ui::Toggle *toggleCallAny() const { return toggleCallAny_; }

    // The player changed a box: each sends the box's state as it is now.
    void OnPresetCheckButtonTap();
    void OnPresetCallButtonTap();
    void OnPresetFoldButtonTap();
    void DefaultActionEventCall(const QString &key);
    void OnSitOutNextHandButtonTap();
    void OnSitOutNextBigBlind();

    // The boxes as the server holds them (from the table subscription).
    void SetPrebetOptions(const DefaultButtons &defaultButtons);
    // Check, call any and fold off; the sit-out boxes keep their state.
    void ResetToggles();
    // All five boxes off.
    void ResetAllToggles();
    // The player is back at the table: each sit-out box that is on goes off
    // and the server is told, so the boxes show what it holds; a refused
    // change turns the box on again.
    void ClearSitOuts();

    QString typeName() const override { return QStringLiteral("PreBetButtonsPanel"); }

private:
    QString roomId() const;
    static net::PacketHandler logAnswer(const char *prefix);
    // Logs the answer to a sit-out change the panel made; a refusal turns
    // `box` on again.
    net::PacketHandler sitOutClearedAnswer(const char *request, ui::Toggle *box);

    table::TableHost &host_;
    UIManager &shell_;
    ui::Toggle *toggleFoldToAnyBet_;
    ui::Toggle *toggleSitOutNextHand_;
    ui::Toggle *toggleSitOutNextBigBlind_;
    ui::Toggle *toggleCheck_;
    ui::Toggle *toggleCallAny_;
};
