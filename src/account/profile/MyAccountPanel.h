/*
 * Holds the selected tab as one number that indexes two fixed arrays, and offers it to QML beside
 * the three child panels. QML switches through SelectedOptionButtonTap and hears of the change
 * from selectedTabChanged. The child panels are constant properties because the constructor sets
 * them once.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <array>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"

class ProfileScreenPanel;
class PurchaseHistoryPanel;
class StatisticsPanel;
class UIManager;

// The account screen of the lobby: three tabs (profile, statistics,
// purchase history), one shown at a time.
class MyAccountPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_MOC_INCLUDE("ProfileScreenPanel.h")
    Q_MOC_INCLUDE("cashier/PurchaseHistoryPanel.h")
    Q_MOC_INCLUDE("news/StatisticsPanel.h")
    Q_PROPERTY(ProfileScreenPanel *ProfilePanel READ ProfilePanel CONSTANT)
    Q_PROPERTY(PurchaseHistoryPanel *PanelPurchaseHistory READ PanelPurchaseHistory CONSTANT)
    Q_PROPERTY(StatisticsPanel *PanelStatistics READ PanelStatistics CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)

public:
    // The values are array indices, so they must run from 0 without gaps and TabCount must stay
    // last. A fourth tab would take 3, raise TabCount to 4 and need its own title in TabTitle.
    enum Tab { ProfileTab = 0, StatisticsTab = 1, PurchaseHistoryTab = 2, TabCount = 3 };
    Q_ENUM(Tab)

    MyAccountPanel(UIManager &shell, ui::Node *parent);

    // Hides every highlight and section, then shows those of `tab`.
    Q_INVOKABLE void SelectedOptionButtonTap(int tab);
    Q_INVOKABLE ui::Image *SelectedGame(int tab) const;
    Q_INVOKABLE ui::Node *SelectedGameTableList(int tab) const;
    Q_INVOKABLE QString TabTitle(int tab) const;

    int selectedTab() const { return selectedTab_; }
    ProfileScreenPanel *ProfilePanel() const { return ProfilePanel_; }
    PurchaseHistoryPanel *PanelPurchaseHistory() const { return PanelPurchaseHistory_; }
    StatisticsPanel *PanelStatistics() const { return PanelStatistics_; }

signals:
    void selectedTabChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // Leaves selectedTab_ alone; only SelectedOptionButtonTap changes it.
    void hideAll();

    std::array<ui::Image *, TabCount> SelectedGame_{};
    std::array<ui::Node *, TabCount> SelectedGameTableList_{};
    // Set in the constructor body, after the section nodes, because each panel takes one of those
    // as its parent.
    ProfileScreenPanel *ProfilePanel_;
    StatisticsPanel *PanelStatistics_;
    PurchaseHistoryPanel *PanelPurchaseHistory_;
    int selectedTab_ = ProfileTab;
};
