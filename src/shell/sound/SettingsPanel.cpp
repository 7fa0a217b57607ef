#include "SettingsPanel.h"

#include "PreferenceSwitch.h"

SettingsPanel::SettingsPanel(PreferenceStore *preferences, ui::Node *parent)
    : ui::Node(QStringLiteral("SettingsPanel"), parent, false)
    , preferences_(preferences)
    , spriteOnOff_{QStringLiteral("switch/off"), QStringLiteral("switch/on")}
    , soundButton_(new ui::Image(QStringLiteral("SoundButton"), this))
    , vibrationButton_(new ui::Image(QStringLiteral("VibrationButton"), this))
    , pushNotificationButton_(new ui::Image(QStringLiteral("PushNotificationButton"), this))
    , btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
    , fourColourDeckButton_(new ui::Image(QStringLiteral("FourColourDeckButton"), this))
{
    btnClose_->onClick.AddListener([this] { SetActive(false); });
}

void SettingsPanel::OnShown()
{
    showSwitch(soundButton_, PreferenceKeys::Sound);
    showSwitch(vibrationButton_, PreferenceKeys::Vibration);
    showSwitch(pushNotificationButton_, PreferenceKeys::PushNotification);
    fourColourDeckButton_->setSprite(spriteOnOff_[fourColourDeck() ? 1 : 0]);
}

void SettingsPanel::SoundButtonTap() { flip(soundButton_, PreferenceKeys::Sound); }
void SettingsPanel::VibrationButtonTap() { flip(vibrationButton_, PreferenceKeys::Vibration); }
void SettingsPanel::PushNotificationButtonTap() { flip(pushNotificationButton_, PreferenceKeys::PushNotification); }

void SettingsPanel::FourColourDeckButtonTap()
{
    const int next = fourColourDeck() ? 0 : 1;
    if (preferences_)
        preferences_->setInt(PreferenceKeys::FourColourDeck, next);
    fourColourDeckButton_->setSprite(spriteOnOff_[next]);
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
