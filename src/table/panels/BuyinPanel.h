#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

class UIManager;
namespace table {
class TableHost;
}

// The modal buy-in panel of a cash table: how many chips to take to a seat
// (buy-in, "JoinRoom") or to add to the seat held (re-buy,
// "PlayerAddChips"). A slider between the table's minimum and maximum snaps
// to multiples of the small blind strictly inside the bounds, so the bounds
// themselves stay reachable; plus and minus move it by one small blind.
//
// The panel is shown only by a successful opening and resets its labels and
// slider whenever it is hidden; the opening kind, the seat index and the
// last confirmed amount survive until the next opening.
class BuyinPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::Text *txtTotalChips READ txtTotalChips CONSTANT)
    Q_PROPERTY(ui::Text *txtSliderSelectedChips READ txtSliderSelectedChips CONSTANT)
    Q_PROPERTY(ui::Slider *buyinSlider READ buyinSlider CONSTANT)
    Q_PROPERTY(ui::Button *btnSelectBuyin READ btnSelectBuyin CONSTANT)
    Q_PROPERTY(ui::Text *txtMinBuyin READ txtMinBuyin CONSTANT)
    Q_PROPERTY(ui::Text *txtMaxBuyin READ txtMaxBuyin CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleBuyin READ toggleBuyin CONSTANT)
    Q_PROPERTY(ui::Button *btnPlusBuyin READ btnPlusBuyin CONSTANT)
    Q_PROPERTY(ui::Button *btnMinusBuyin READ btnMinusBuyin CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)
    Q_PROPERTY(double MinBuyinAmount READ MinBuyinAmount WRITE setMinBuyinAmount NOTIFY amountsChanged)
    Q_PROPERTY(double LastBuyinAmount READ LastBuyinAmount WRITE setLastBuyinAmount NOTIFY amountsChanged)
    Q_PROPERTY(double selectedBuyinAmount READ selectedBuyinAmount NOTIFY amountsChanged)
    Q_PROPERTY(bool isRebuyIn READ isRebuyIn NOTIFY isRebuyInChanged)

public:
    static inline const QString TotalChipsPrefix = QStringLiteral("Total chips  : ");
    static inline const QString MinPrefix = QStringLiteral("MIN\n");
    static inline const QString MaxPrefix = QStringLiteral("MAX\n");
    static inline const QString BuyinRefusedText = QStringLiteral("Something went wrong");
    static inline const QString RebuyRefusedText = QStringLiteral("Can't add more chips");

    // Starts hidden. `host` and `shell` must outlive the panel.
    BuyinPanel(table::TableHost &host, UIManager &shell, ui::Node *parent);

    ui::Text *txtTotalChips() const { return txtTotalChips_; }
    ui::Text *txtSliderSelectedChips() const { return txtSliderSelectedChips_; }
    ui::Slider *buyinSlider() const { return buyinSlider_; }
    ui::Button *btnSelectBuyin() const { return btnSelectBuyin_; }
    ui::Text *txtMinBuyin() const { return txtMinBuyin_; }
    ui::Text *txtMaxBuyin() const { return txtMaxBuyin_; }
    ui::Toggle *toggleBuyin() const { return toggleBuyin_; }
    ui::Button *btnPlusBuyin() const { return btnPlusBuyin_; }
    ui::Button *btnMinusBuyin() const { return btnMinusBuyin_; }
    ui::Button *btnClose() const { return btnClose_; }

    double MinBuyinAmount() const { return minBuyinAmount_; }
    void setMinBuyinAmount(double amount);
    double LastBuyinAmount() const { return lastBuyinAmount_; }
    void setLastBuyinAmount(double amount);
    // Write-only: the seat the next buy-in asks for.
    void SelectedSeatIndex(std::int32_t seatIndex) { selectedSeatIndex_ = seatIndex; }
    double selectedBuyinAmount() const { return selectedBuyinAmount_; }
    bool isRebuyIn() const { return isRebuyIn_; }

    // A free seat was tapped: checks the bounds (both positive, maximum not
    // below minimum), fills and shows the panel. `gameLimit` is not used.
    void OpenBuyinPanel(double minBuyin, double maxBuyin, const QString &gameLimit, std::int32_t seatIndex);
    // The server offers more chips: the same, but a minimum of 0 is allowed.
    void OpenReBuyinPanel(double minBuyin, double maxBuyin, double playerChips);

    void OnBuyinSliderValueChanged();
    void OnPlusBuyinButtonTap();
    void OnMinusBuyinButtonTap();
    void OnSelectBuyinButtonTap();
    void OnCloseButtonTap();

    QString typeName() const override { return QStringLiteral("BuyinPanel"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void amountsChanged();
    void isRebuyInChanged();

protected:
    void OnHidden() override;

private:
    void fill(const QString &totalChips, double minBuyin, double maxBuyin);
    void resetControls();
    void setRebuyIn(bool rebuy);
    void setSelectedBuyinAmount(double amount);
    float smallBlindStep() const;
    void sendJoinRoom();
    void sendPlayerAddChips();

    table::TableHost &host_;
    UIManager &shell_;
    ui::Text *txtTotalChips_;
    ui::Text *txtSliderSelectedChips_;
    ui::Slider *buyinSlider_;
    ui::Button *btnSelectBuyin_;
    ui::Text *txtMinBuyin_;
    ui::Text *txtMaxBuyin_;
    ui::Toggle *toggleBuyin_;
    ui::Button *btnPlusBuyin_;
    ui::Button *btnMinusBuyin_;
    ui::Button *btnClose_;
    double minBuyinAmount_ = 0.0;      // `_minBuyinAmount`
    std::int32_t selectedSeatIndex_ = 0; // `_selectedSeatIndex`
    double lastBuyinAmount_ = 0.0;     // `_lastBuyinAmount`
    double selectedBuyinAmount_ = 0.0;
    bool isRebuyIn_ = false;
};
