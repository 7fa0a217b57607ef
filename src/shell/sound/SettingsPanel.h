#pragma once

#include <QStringList>
#include <array>
#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class PreferenceStore;

// The settings screen: three switch images, one per preference, drawn from
// the sprite keys of SpriteOnOff (index 0 off, index 1 on). Showing the
// screen reads the preferences; a tap flips one and redraws its switch.
class SettingsPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Image *SoundButton READ SoundButton CONSTANT)
    Q_PROPERTY(ui::Image *VibrationButton READ VibrationButton CONSTANT)
    Q_PROPERTY(ui::Image *PushNotificationButton READ PushNotificationButton CONSTANT)
    Q_PROPERTY(QStringList SpriteOnOff READ SpriteOnOff CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)
    // The card deck drawn with four suit colours; off by default, unlike the
    // three switches above.
    Q_PROPERTY(ui::Image *FourColourDeckButton READ FourColourDeckButton CONSTANT)
    // All-in at the table asks for a held press or a second tap; on by default.
    Q_PROPERTY(ui::Image *AllInHoldButton READ AllInHoldButton CONSTANT)
    Q_PROPERTY(bool fourColourDeck READ fourColourDeck NOTIFY fourColourDeckChanged)
    // Several tables at once, and the move to the table that needs the
    // player; both on by default.
    Q_PROPERTY(ui::Image *MultipleTablesButton READ MultipleTablesButton CONSTANT)
    Q_PROPERTY(ui::Image *GoToTableButton READ GoToTableButton CONSTANT)
    // The size of every text in percent (TextSizes), its caption ("125 %")
    // and the two buttons that step it; kept as the "TextSize" preference
    // and applied to ui::TextScale at once and when the panel is made.
    Q_PROPERTY(int textSize READ textSize NOTIFY textSizeChanged)
    Q_PROPERTY(ui::Text *txtTextSize READ txtTextSize CONSTANT)
    Q_PROPERTY(ui::Button *btnTextSmaller READ btnTextSmaller CONSTANT)
    Q_PROPERTY(ui::Button *btnTextLarger READ btnTextLarger CONSTANT)

public:
    // The panel starts hidden, as every screen does. The store is not owned.
    explicit SettingsPanel(PreferenceStore *preferences, ui::Node *parent = nullptr);

    ui::Image *SoundButton() const { return soundButton_; }
    ui::Image *VibrationButton() const { return vibrationButton_; }
    ui::Image *PushNotificationButton() const { return pushNotificationButton_; }
    QStringList SpriteOnOff() const { return spriteOnOff_; }
    // Closes the screen (back to the one that opened it).
    ui::Button *btnClose() const { return btnClose_; }

    Q_INVOKABLE void SoundButtonTap();
    Q_INVOKABLE void VibrationButtonTap();
    Q_INVOKABLE void PushNotificationButtonTap();
    Q_INVOKABLE void FourColourDeckButtonTap();
    ui::Image *FourColourDeckButton() const { return fourColourDeckButton_; }
    Q_INVOKABLE void AllInHoldButtonTap();
    ui::Image *AllInHoldButton() const { return allInHoldButton_; }
    bool fourColourDeck() const;
    Q_INVOKABLE void MultipleTablesButtonTap();
    Q_INVOKABLE void GoToTableButtonTap();
    ui::Image *MultipleTablesButton() const { return multipleTablesButton_; }
    ui::Image *GoToTableButton() const { return goToTableButton_; }

    static constexpr std::array<int, 3> TextSizes{100, 125, 150};
    int textSize() const { return textSize_; }
    // The stored size, or the nearest of TextSizes for anything else stored.
    static int StoredTextSize(const PreferenceStore *preferences);
    ui::Text *txtTextSize() const { return txtTextSize_; }
    ui::Button *btnTextSmaller() const { return btnTextSmaller_; }
    ui::Button *btnTextLarger() const { return btnTextLarger_; }

signals:
    void fourColourDeckChanged();
    void textSizeChanged();
    void multipleTablesChanged();

protected:
    void OnShown() override;

private:
    void showSwitch(ui::Image *image, const QString &key);
    void flip(ui::Image *image, const QString &key);

    PreferenceStore *preferences_;
    const QStringList spriteOnOff_;
    ui::Image *soundButton_;
    ui::Image *vibrationButton_;
    ui::Image *pushNotificationButton_;
    ui::Button *btnClose_;
    ui::Image *fourColourDeckButton_;
    ui::Image *allInHoldButton_;
    ui::Image *multipleTablesButton_;
    ui::Image *goToTableButton_;
    void setTextSize(int percent, bool store);
    int textSize_ = TextSizes.front();
    ui::Text *txtTextSize_;
    ui::Button *btnTextSmaller_;
    ui::Button *btnTextLarger_;
};
