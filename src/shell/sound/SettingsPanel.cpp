/*
 * Keeps the settings widgets and the preference store in step. Each tap handler reads the current
 * preference, writes the opposite value and draws the switch from the value it just chose. The
 * text size also lives in textSize_: construction, showing the screen and the two step buttons all
 * go through setTextSize, which brings caption, buttons and the global text scale into agreement.
 * Without a store nothing is saved.
 */
#include "SettingsPanel.h"

#include "PreferenceSwitch.h"
#include "ui/TextScale.h"

#include <algorithm>
#include <cstdlib>

SettingsPanel::SettingsPanel(PreferenceStore *preferences, ui::Node *parent)
    : ui::Node(QStringLiteral("SettingsPanel"), parent, false)
    , preferences_(preferences)
    , spriteOnOff_{QStringLiteral("switch/off"), QStringLiteral("switch/on")}
    , soundButton_(new ui::Image(QStringLiteral("SoundButton"), this))
    , vibrationButton_(new ui::Image(QStringLiteral("VibrationButton"), this))
    , pushNotificationButton_(new ui::Image(QStringLiteral("PushNotificationButton"), this))
    , btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
    , fourColourDeckButton_(new ui::Image(QStringLiteral("FourColourDeckButton"), this))
    , allInHoldButton_(new ui::Image(QStringLiteral("AllInHoldButton"), this))
    , multipleTablesButton_(new ui::Image(QStringLiteral("MultipleTablesButton"), this))
    , goToTableButton_(new ui::Image(QStringLiteral("GoToTableButton"), this))
    , txtTextSize_(new ui::Text(QStringLiteral("txtTextSize"), this))
    , btnTextSmaller_(new ui::Button(QStringLiteral("btnTextSmaller"), this))
    , btnTextLarger_(new ui::Button(QStringLiteral("btnTextLarger"), this))
{
    btnClose_->onClick.AddListener([this] { SetActive(false); });
    btnTextSmaller_->setCaption(QStringLiteral("Smaller text"));
    btnTextLarger_->setCaption(QStringLiteral("Larger text"));
    // Steps by index in TextSizes, not by percent. The lookup finds textSize_ every time because
    // setTextSize is only given members of that list. From 125 (index 1) a step of 1 gives index
    // 2, so 150; one more gives 3, which is clamped back to 2.
    const auto step = [this](int by) {
        const auto at = std::find(TextSizes.begin(), TextSizes.end(), textSize_) - TextSizes.begin();
        // The arithmetic is signed on purpose: stepping down from index 0 gives -1, which an
        // unsigned index would turn into a huge number before the clamp.
        const auto next = std::clamp<std::ptrdiff_t>(at + by, 0, std::ptrdiff_t(TextSizes.size()) - 1);
        setTextSize(TextSizes[std::size_t(next)], true);
    };
    btnTextSmaller_->onClick.AddListener([step] { step(-1); });
    btnTextLarger_->onClick.AddListener([step] { step(1); });
    // The texts of the first screen are already drawn at the player's size.
    setTextSize(StoredTextSize(preferences_), false);
}

int SettingsPanel::StoredTextSize(const PreferenceStore *preferences)
{
    if (!preferences || !preferences->has(PreferenceKeys::TextSize))
        return TextSizes.front();
    const int stored = preferences->getInt(PreferenceKeys::TextSize, TextSizes.front());
    // Picks the size with the smallest distance. A stored 130 is 30, 5 and 20 away from the three
    // sizes and becomes 125; the store itself is left as it is.
    int best = TextSizes.front();
    for (int size : TextSizes)
        if (std::abs(size - stored) < std::abs(best - stored))
            best = size;
    return best;
}

void SettingsPanel::setTextSize(int percent, bool store)
{
    if (store && preferences_)
        preferences_->setInt(PreferenceKeys::TextSize, percent);
    // These updates come before the equality test because the constructor may pass 100, which
    // textSize_ already holds; returning earlier would leave the caption empty and the buttons not
    // yet set.
    txtTextSize_->setText(QStringLiteral("%1 %").arg(percent));
    btnTextSmaller_->setInteractable(percent > TextSizes.front());
    btnTextLarger_->setInteractable(percent < TextSizes.back());
    ui::TextScale::instance()->setFactor(percent / 100.0);
    if (percent == textSize_)
        return;
    textSize_ = percent;
    emit textSizeChanged();
}

void SettingsPanel::OnShown()
{
    showSwitch(soundButton_, PreferenceKeys::Sound);
    showSwitch(vibrationButton_, PreferenceKeys::Vibration);
    showSwitch(pushNotificationButton_, PreferenceKeys::PushNotification);
    // Does not use showSwitch: that goes by PreferenceIsOn, where a missing value means on, while
    // this preference is off until a 1 is stored.
    fourColourDeckButton_->setSprite(spriteOnOff_[fourColourDeck() ? 1 : 0]);
    showSwitch(allInHoldButton_, PreferenceKeys::AllInHold);
    showSwitch(multipleTablesButton_, PreferenceKeys::MultipleTables);
    showSwitch(goToTableButton_, PreferenceKeys::GoToTableThatNeedsMe);
    setTextSize(StoredTextSize(preferences_), false);
}

void SettingsPanel::SoundButtonTap() { flip(soundButton_, PreferenceKeys::Sound); }
void SettingsPanel::VibrationButtonTap() { flip(vibrationButton_, PreferenceKeys::Vibration); }
void SettingsPanel::PushNotificationButtonTap() { flip(pushNotificationButton_, PreferenceKeys::PushNotification); }

void SettingsPanel::AllInHoldButtonTap() { flip(allInHoldButton_, PreferenceKeys::AllInHold); }

void SettingsPanel::MultipleTablesButtonTap()
{
    flip(multipleTablesButton_, PreferenceKeys::MultipleTables);
    emit multipleTablesChanged();
}

void SettingsPanel::GoToTableButtonTap() { flip(goToTableButton_, PreferenceKeys::GoToTableThatNeedsMe); }

void SettingsPanel::FourColourDeckButtonTap()
{
    const int next = fourColourDeck() ? 0 : 1;
    if (preferences_)
        preferences_->setInt(PreferenceKeys::FourColourDeck, next);
    fourColourDeckButton_->setSprite(spriteOnOff_[next]);
    // Sent after the store is written, so a listener that reads fourColourDeck gets the new value.
    emit fourColourDeckChanged();
}

bool SettingsPanel::fourColourDeck() const
{
    return preferences_ && preferences_->getInt(PreferenceKeys::FourColourDeck, 0) == 1;
}

void SettingsPanel::showSwitch(ui::Image *image, const QString &key)
{
    image->setSprite(spriteOnOff_[PreferenceIsOn(preferences_, key) ? 1 : 0]);
}

void SettingsPanel::flip(ui::Image *image, const QString &key)
{
    // Only 1 is on: anything else the store holds flips to 1.
    const int next = PreferenceIsOn(preferences_, key) ? 0 : 1;
    if (preferences_)
        preferences_->setInt(key, next);
    image->setSprite(spriteOnOff_[next]);
}
