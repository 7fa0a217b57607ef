// The action bar played from the keyboard: the focused button, the typed
// amount, the slider's steps and the keys of the actions.

#include "BetPanel.h"

#include <algorithm>
#include <cmath>

#include "PokerPlayer.h"
#include "UIManager.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "table/screen/TableHost.h"

// Both setters here return early on an unchanged value, so `KeyPressed` can call them for each key
// without a needless change signal.
void BetPanel::setKeyboardInUse(bool inUse)
{
    if (keyboardInUse_ == inUse)
        return;
    keyboardInUse_ = inUse;
    emit keyboardInUseChanged();
}

void BetPanel::setKeyFocus(const QString &name)
{
    if (keyFocus_ == name)
        return;
    keyFocus_ = name;
    emit keyFocusChanged();
}

// The list is rebuilt on every call, so Tab follows the buttons offered at that moment, in this
// fixed order, and skips hidden ones.
QList<ui::Button *> BetPanel::focusableButtons() const
{
    QList<ui::Button *> shown;
    for (ui::Button *b : {btnFold_, btnCheck_, btnCall_, btnBet_, btnRaise_, allInButton_})
        if (b->activeSelf())
            shown.push_back(b);
    return shown;
}

void BetPanel::moveKeyFocus(int by)
{
    const QList<ui::Button *> buttons = focusableButtons();
    if (buttons.isEmpty())
        return;
    // Stays -1 when nothing has the focus or the focused button is no longer offered; Tab then
    // starts at the first button and Shift+Tab at the last.
    qsizetype at = -1;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i]->name() == keyFocus_)
            at = i;
    // C++ keeps the sign in `%`, hence the second modulo: with 3 buttons, going back from 0 gives
    // -1, then 2, the last one.
    const qsizetype n = buttons.size();
    const qsizetype next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
    setKeyFocus(buttons[next]->name());
}

// A null text means "not typing", while any other text is written to the box and leaves the slider
// alone. Null does not touch the box, so whoever ends the typing must refresh it afterwards.
void BetPanel::setTypedAmount(const QString &text)
{
    const bool wasTyping = typingAmount();
    typedAmount_ = text;
    if (!text.isNull())
        txtRaiseSlider_->setText(text);
    if (wasTyping != typingAmount())
        emit typingAmountChanged();
}

// With an own bet of 50 and a raise offered, a typed 200 passes 150 to `setQuickAmount`; for a bet
// the 200 goes through as typed. Text that is no number, such as a lone ".", falls back to the
// slider's amount.
void BetPanel::applyTypedAmount()
{
    bool ok = false;
    const double typed = typedAmount_.toDouble(&ok);
    // Typing ends only after the text has been parsed, since this clears it, and before the amount
    // is set.
    setTypedAmount(QString());
    // The box holds the total of a raise: the slider holds the chips added.
    if (ok && std::isfinite(typed))
        setQuickAmount(btnRaise_->activeSelf() ? typed - ownBetAmount() : typed);
    else
        OnRaiseSliderValueChanged();
}

// A step past an end stops at that end: 90 plus 20 with a maximum of 100 gives 100. `std::clamp`
// needs the slider's minimum not to exceed its maximum.
void BetPanel::moveSlider(double by)
{
    const float value = MyExtension::doubleToFloat(MyExtension::floatToDouble(sliderRaise_->value()) + by);
    sliderRaise_->setValue(std::clamp(value, sliderRaise_->minValue(), sliderRaise_->maxValue()));
    OnRaiseSliderValueChanged();
}

// True means the key is used up, even when the button it stands for is hidden or disabled and
// nothing was tapped.
bool BetPanel::KeyPressed(int key, const QString &text, bool autoRepeat, int modifiers)
{
    if (!activeInHierarchy())
        return false;
    setKeyboardInUse(true);
    const bool options = panelBetOptions_->activeSelf();
    const auto tapShown = [](ui::Button *b) {
        if (b->activeInHierarchy() && b->interactable())
            b->click();
    };
    // Auto-repeat moves the slider on; it never repeats an action.
    if (autoRepeat && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down
        && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return key == Qt::Key_A || key == Qt::Key_F || key == Qt::Key_C || key == Qt::Key_R;
    // Digits are taken before the switch and only while the bet options show. A second "." is
    // refused here and ends up in the default branch as unused.
    if (options && text.size() == 1 && (text[0].isDigit() || (text[0] == u'.' && !typedAmount_.contains(u'.')))) {
        setTypedAmount((typedAmount_.isNull() ? QString() : typedAmount_) + text);
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
        if (!typingAmount())
            return false;
        // Deleting the last character ends the typing instead of leaving an empty text that would
        // still count as typing.
        if (typedAmount_.size() <= 1) {
            setTypedAmount(QString());
            OnRaiseSliderValueChanged();
        } else {
            setTypedAmount(typedAmount_.chopped(1));
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Typed digits come first, then the focused button, then the slider's amount. Enter after
        // typing therefore only sets the amount, and another Enter is needed to act.
        if (typingAmount()) {
            applyTypedAmount();
            return true;
        }
        if (!keyFocus_.isEmpty()) {
            if (keyFocus_ == allInButton_->name())
                OnAllinButtonTap();
            else if (auto *b = findChild<ui::Button *>(keyFocus_, Qt::FindDirectChildrenOnly))
                tapShown(b);
            return true;
        }
        // Enter alone confirms the slider's amount: a bet or raise.
        if (options) {
            tapShown(btnBet_->activeSelf() ? btnBet_ : btnRaise_);
            return true;
        }
        return false;
    case Qt::Key_F:
        tapShown(btnFold_);
        return true;
    case Qt::Key_C:
        // Check and call share this key: call is tried only when check is not offered.
        tapShown(btnCheck_->activeSelf() ? btnCheck_ : btnCall_);
        return true;
    case Qt::Key_R:
        // Typed digits become the amount first; a second R sends it.
        if (typingAmount())
            applyTypedAmount();
        else
            tapShown(btnBet_->activeSelf() ? btnBet_ : btnRaise_);
        return true;
    case Qt::Key_A:
        // Only starts the press; `KeyReleased` finishes it. Repeats of a held A were swallowed
        // above, so they cannot start the hold again.
        AllInPress();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Up:
        if (!options)
            return false;
        moveSlider((key == Qt::Key_Left || key == Qt::Key_Down ? -1.0 : 1.0) * host_.currentRoomData().smallBlind);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!options)
            return false;
        moveSlider((key == Qt::Key_PageDown ? -1.0 : 1.0) * host_.MainPot());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, so both step back.
        moveKeyFocus(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1);
        return true;
    default:
        return false;
    }
}

bool BetPanel::KeyReleased(int key, bool autoRepeat)
{
    if (key != Qt::Key_A || autoRepeat)
        return false;
    // With no hold in progress there is nothing to finish, and the key counts as used only while
    // the bar is visible.
    if (!allInHolding_)
        return activeInHierarchy();
    // A short press is a tap: it arms all-in, or sends it when armed.
    const bool shortPress = IsSequenceRunning(AllInHoldSequence);
    // Comes after the sequence check, so that `shortPress` tells how the hold stood when the key
    // came up. Once the hold has run out, no tap follows.
    AllInRelease();
    if (shortPress)
        OnAllinButtonTap();
    return true;
}
