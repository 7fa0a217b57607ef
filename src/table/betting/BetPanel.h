#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "shell/vocab/Vocab.h"
#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Slider.h"
#include "ui/Text.h"

class UIManager;
namespace table {
class TableHost;
}

// The action bar of the player's own turn. It holds no betting rules: each
// own turn-timer tick of the server says which buttons are offered, the call
// amount, the raise range and the all-in amount, and the bar shows exactly
// that. The player picks an amount with the slider (snapped to the small
// blind strictly inside its bounds, plus and minus step one small blind) or a
// quick amount, and the chosen action goes out as "PlayerAction". The answer
// to any action clears the table's `showBetPanel` flag so that the next own
// tick can open the bar again.
//
// The amount box (`txtRaiseSlider`) shows what the offered bet or raise
// button shows: the bet, or the total a raise reaches. What goes to the
// server stays the chips this action adds.
//
// No misclicks: whenever the bar opens for a turn its action taps are ignored
// for `TapGuardSeconds`, and the buttons whose action or amount differ from
// the last turn's are listed in `flashingButtons` meanwhile. All-in needs a
// press held for `AllInHoldSeconds` or a second tap within
// `AllInSecondTapSeconds`, unless the "AllInHold" preference is off.
//
// Keyboard play goes through `KeyPressed` / `KeyReleased` (fed by the view's
// `BetKeyboard`), which call the same operations as the taps.
//
// Starts hidden, and resets its buttons, slider and labels whenever hidden.
class BetPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::Button *raiseSliderMinusButton READ raiseSliderMinusButton CONSTANT)
    Q_PROPERTY(ui::Button *raiseSliderPlusButton READ raiseSliderPlusButton CONSTANT)
    Q_PROPERTY(ui::Button *btnFold READ btnFold CONSTANT)
    Q_PROPERTY(ui::Button *btnCheck READ btnCheck CONSTANT)
    Q_PROPERTY(ui::Button *btnCall READ btnCall CONSTANT)
    Q_PROPERTY(ui::Button *btnRaise READ btnRaise CONSTANT)
    Q_PROPERTY(ui::Button *btnBet READ btnBet CONSTANT)
    Q_PROPERTY(ui::Button *btnMoreTime READ btnMoreTime CONSTANT)
    Q_PROPERTY(ui::Button *AllInButton READ AllInButton CONSTANT)
    Q_PROPERTY(ui::Button *btnX2 READ btnX2 CONSTANT)
    Q_PROPERTY(ui::Button *btnX3 READ btnX3 CONSTANT)
    Q_PROPERTY(ui::Button *btnX5 READ btnX5 CONSTANT)
    Q_PROPERTY(ui::Button *btn1By2Pot READ btn1By2Pot CONSTANT)
    Q_PROPERTY(ui::Button *btn2By3Pot READ btn2By3Pot CONSTANT)
    Q_PROPERTY(ui::Button *btnPotRaise READ btnPotRaise CONSTANT)
    Q_PROPERTY(ui::Button *btnAllInRaise READ btnAllInRaise CONSTANT)
    Q_PROPERTY(ui::Node *panelBetOptions READ panelBetOptions CONSTANT)
    Q_PROPERTY(ui::Slider *sliderRaise READ sliderRaise CONSTANT)
    Q_PROPERTY(ui::Text *txtCallAmount READ txtCallAmount CONSTANT)
    Q_PROPERTY(ui::Text *txtRaiseSlider READ txtRaiseSlider CONSTANT)
    Q_PROPERTY(ui::Text *txtRaiseValue READ txtRaiseValue CONSTANT)
    Q_PROPERTY(ui::Text *txtBetValue READ txtBetValue CONSTANT)
    Q_PROPERTY(double CallAmount READ CallAmount NOTIFY amountsChanged)
    Q_PROPERTY(double AllinAmount READ AllinAmount NOTIFY amountsChanged)
    Q_PROPERTY(double maxAmount READ maxAmount NOTIFY amountsChanged)
    Q_PROPERTY(double minSliderAmount READ minSliderAmount NOTIFY amountsChanged)
    Q_PROPERTY(bool tapsGuarded READ tapsGuarded NOTIFY guardChanged)
    Q_PROPERTY(QStringList flashingButtons READ flashingButtons NOTIFY guardChanged)
    Q_PROPERTY(bool allInNeedsHold READ allInNeedsHold NOTIFY allInChanged)
    Q_PROPERTY(bool allInArmed READ allInArmed NOTIFY allInChanged)
    Q_PROPERTY(bool allInHolding READ allInHolding NOTIFY allInChanged)
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse WRITE setKeyboardInUse NOTIFY keyboardInUseChanged)
    Q_PROPERTY(QString keyFocus READ keyFocus NOTIFY keyFocusChanged)
    Q_PROPERTY(bool typingAmount READ typingAmount NOTIFY typingAmountChanged)

public:
    static constexpr const char *ExtraTimeSequence = "EnableExtraTime";
    static constexpr const char *TapGuardSequence = "TapGuard";
    static constexpr const char *AllInHoldSequence = "AllInHold";
    static constexpr const char *AllInArmedSequence = "AllInArmed";
    static constexpr double TapGuardSeconds = 0.4;
    static constexpr double AllInHoldSeconds = 0.5;
    static constexpr double AllInSecondTapSeconds = 2.0;

    // Starts hidden. `host` and `shell` must outlive the panel.
    BetPanel(table::TableHost &host, UIManager &shell, ui::Node *parent);

    ui::Button *raiseSliderMinusButton() const { return raiseSliderMinusButton_; }
    ui::Button *raiseSliderPlusButton() const { return raiseSliderPlusButton_; }
    ui::Button *btnFold() const { return btnFold_; }
    ui::Button *btnCheck() const { return btnCheck_; }
    ui::Button *btnCall() const { return btnCall_; }
    ui::Button *btnRaise() const { return btnRaise_; }
    ui::Button *btnBet() const { return btnBet_; }
    ui::Button *btnMoreTime() const { return btnMoreTime_; }
    ui::Button *AllInButton() const { return allInButton_; }
    ui::Button *btnX2() const { return btnX2_; }
    ui::Button *btnX3() const { return btnX3_; }
    ui::Button *btnX5() const { return btnX5_; }
    ui::Button *btn1By2Pot() const { return btn1By2Pot_; }
    ui::Button *btn2By3Pot() const { return btn2By3Pot_; }
    ui::Button *btnPotRaise() const { return btnPotRaise_; }
    ui::Button *btnAllInRaise() const { return btnAllInRaise_; }
    ui::Node *panelBetOptions() const { return panelBetOptions_; }
    ui::Slider *sliderRaise() const { return sliderRaise_; }
    ui::Text *txtCallAmount() const { return txtCallAmount_; }
    ui::Text *txtRaiseSlider() const { return txtRaiseSlider_; }
    ui::Text *txtRaiseValue() const { return txtRaiseValue_; }
    ui::Text *txtBetValue() const { return txtBetValue_; }

    // The amount a call puts in. Writing it fills `txtCallAmount` and shows
    // the call button above 0, the check button otherwise.
    double CallAmount() const { return callAmount_; }
    void setCallAmount(double amount);
    double AllinAmount() const { return allinAmount_; }
    // The top of the all-in quick amount and the base of the x2, x3, x5 ones:
    // the server's raise range of the turn.
    double maxAmount() const { return maxAmount_; }
    double minSliderAmount() const { return minSliderAmount_; }
    // Choices made on the bar ahead of the turn; the table screen clears them
    // when a betting street or the hand ends. The choices the server applies
    // live in the pre-action panel.
    bool IsPreCallSelected = false;
    bool IsPreFoldSelected = false;
    bool IsPreCheckSelected = false;
    bool IsPreCallAnySelected = false;
    double PreCallSelectedAmount = 0.0;
    void ClearPreSelections(bool amountToo)
    {
        IsPreCallSelected = IsPreFoldSelected = IsPreCheckSelected = IsPreCallAnySelected = false;
        if (amountToo)
            PreCallSelectedAmount = 0.0;
    }

    // Write-only labels: the amount formatted, or empty for exactly 0.
    void RaiseButtonValue(double amount);
    void BetButtonValue(double amount);

    // Fills and shows the bar for one own turn (`Timer` is not used).
    void OpenBetPanelTurn(double callamount, double betamount, double minRaise, double maxraise, double allinamount,
                          bool IscallButton, bool IsBetButton, bool IscheckButton, bool IsRaiseButton,
                          bool IsAllButton, float Timer = 0.0f);
    // The turn's display ends: the own turn ring stops, the pre-action panel
    // and the bar hide.
    Q_INVOKABLE void HideBetPanel();

    Q_INVOKABLE void OnFoldButtonTap();
    Q_INVOKABLE void OnCheckButtonTap();
    Q_INVOKABLE void OnCallButtonTap();
    Q_INVOKABLE void OnBetButtonTap();
    Q_INVOKABLE void OnRaiseButtonTap();
    Q_INVOKABLE void OnAllinButtonTap();
    // The all-in button held down and let go: held for AllInHoldSeconds it
    // goes all-in (the tap that ends a shorter press arms it instead).
    Q_INVOKABLE void AllInPress();
    Q_INVOKABLE void AllInRelease();

    // Taps on the action buttons are ignored while true: just after the bar
    // opened for a turn. The names of the buttons that changed meanwhile.
    bool tapsGuarded() const { return tapsGuarded_; }
    QStringList flashingButtons() const { return flashingButtons_; }
    // All-in asks for a hold or a second tap ("AllInHold", on unless set to 0).
    bool allInNeedsHold() const;
    bool allInArmed() const { return allInArmed_; }
    bool allInHolding() const { return allInHolding_; }

    // Keyboard play. A key the bar uses returns true. Only while the bar is
    // shown; the view does not call these while a text field has the focus.
    Q_INVOKABLE bool KeyPressed(int key, const QString &text, bool autoRepeat = false, int modifiers = 0);
    Q_INVOKABLE bool KeyReleased(int key, bool autoRepeat = false);
    // A key was pressed since the last touch or mouse press: the buttons show
    // their keys.
    bool keyboardInUse() const { return keyboardInUse_; }
    void setKeyboardInUse(bool inUse);
    // The action button Tab has moved to (its name), empty for none.
    QString keyFocus() const { return keyFocus_; }
    // Digits typed for the amount box, not yet confirmed with Enter.
    bool typingAmount() const { return !typedAmount_.isNull(); }

    void OnRaiseSliderValueChanged();
    Q_INVOKABLE void OnRaiseSliderPlusButtonTap();
    Q_INVOKABLE void OnRaiseSliderMinusButtonTap();
    Q_INVOKABLE void OnX2ButtonTap();
    Q_INVOKABLE void OnX3ButtonTap();
    Q_INVOKABLE void OnX5ButtonTap();
    Q_INVOKABLE void On1By2PotRaiseButtonTap();
    Q_INVOKABLE void On2By3PotRaiseButtonTap();
    Q_INVOKABLE void OnRaiseToPotValueButtonTap();
    Q_INVOKABLE void OnRaiseToAllInButtonTap();

    // "ExtraTimer": its answer hides `btnMoreTime` for the rest of the hand.
    Q_INVOKABLE void OnMoreTimeButtonTap();
    // Shows `btnMoreTime` after `seconds` (nothing for 0).
    void EnableExtraTimeButton(double seconds);

    QString typeName() const override { return QStringLiteral("BetPanel"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void amountsChanged();
    void guardChanged();
    void allInChanged();
    void keyboardInUseChanged();
    void keyFocusChanged();
    void typingAmountChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void resetControls();
    // The box shows the amount of the offered bet or raise button.
    void showBoxAmount(double amount);
    QHash<QString, QString> actionFaces() const;
    void startTapGuard();
    void sendAllIn();
    void setAllIn(bool armed, bool holding);
    QList<ui::Button *> focusableButtons() const;
    void moveKeyFocus(int by);
    void setKeyFocus(const QString &name);
    void setTypedAmount(const QString &text);
    void applyTypedAmount();
    void moveSlider(double by);
    static timing::Sequence endTapGuard(BetPanel *self);
    static timing::Sequence holdAllIn(BetPanel *self);
    static timing::Sequence disarmAllIn(BetPanel *self);
    void setQuickAmount(double amount);
    // The slider amount as chips, lowered to the own stack when larger.
    double betOrRaiseAmount() const;
    double ownBetAmount() const;
    float smallBlindStep() const;
    void sendAction(double amount, PokerPlayerAction action, bool hasRaised);
    void OnPlayerActionDone(const net::Json &args, bool logged);
    static timing::Sequence showExtraTimeLater(BetPanel *self, double seconds);

    table::TableHost &host_;
    UIManager &shell_;
    ui::Button *raiseSliderMinusButton_;
    ui::Button *raiseSliderPlusButton_;
    ui::Button *btnFold_;
    ui::Button *btnCheck_;
    ui::Button *btnCall_;
    ui::Button *btnRaise_;
    ui::Button *btnBet_;
    ui::Button *btnMoreTime_;
    ui::Button *allInButton_;
    ui::Button *btnX2_;
    ui::Button *btnX3_;
    ui::Button *btnX5_;
    ui::Button *btn1By2Pot_;
    ui::Button *btn2By3Pot_;
    ui::Button *btnPotRaise_;
    ui::Button *btnAllInRaise_;
    ui::Node *panelBetOptions_;
    ui::Slider *sliderRaise_;
    ui::Text *txtCallAmount_;
    ui::Text *txtRaiseSlider_;
    ui::Text *txtRaiseValue_;
    ui::Text *txtBetValue_;
    double callAmount_ = 0.0; // `_callAmount`
    double maxAmount_ = 0.0;
    double minSliderAmount_ = 0.0;
    double allinAmount_ = 0.0;
    // The hand in which extra time was granted: the button stays hidden
    // through the rest of it (the server grants it once a hand).
    QString extraTimeGameId_;
    bool extraTimeUsed_ = false;
    // What each action button showed at the last opening ("" for no amount;
    // absent when hidden).
    QHash<QString, QString> lastFaces_;
    bool tapsGuarded_ = false;
    QStringList flashingButtons_;
    bool allInArmed_ = false;
    bool allInHolding_ = false;
    bool keyboardInUse_ = false;
    QString keyFocus_;
    QString typedAmount_; // null while not typing
};
