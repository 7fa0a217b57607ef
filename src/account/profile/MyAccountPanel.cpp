/*
 * Builds one highlight image and one section node per tab and keeps a single pair active. The tab
 * number indexes both arrays, and each child panel hangs under the section of its own tab. Taps
 * and the screen's own showing both end in SelectedOptionButtonTap, which clears all pairs before
 * it activates one.
 */
#include "MyAccountPanel.h"

#include "ProfileScreenPanel.h"
#include "UIManager.h"
#include "cashier/PurchaseHistoryPanel.h"
#include "news/StatisticsPanel.h"

MyAccountPanel::MyAccountPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("MyaccountPanel"), parent, false)
{
    for (int tab = 0; tab < TabCount; ++tab) {
        SelectedGame_[static_cast<std::size_t>(tab)] =
            new ui::Image(QStringLiteral("SelectedGame%1").arg(tab), this, false);
        SelectedGameTableList_[static_cast<std::size_t>(tab)] =
            new ui::Node(QStringLiteral("SelectedGameTableList%1").arg(tab), this, false);
    }
    ProfilePanel_ = new ProfileScreenPanel(shell, SelectedGameTableList_[ProfileTab]);
    // The child itself is left active, so switching its section node is what shows or hides it.
    ProfilePanel_->SetActive(true);
    PanelStatistics_ = new StatisticsPanel(shell, SelectedGameTableList_[StatisticsTab]);
    PanelStatistics_->SetActive(true); // asks for the leaderboard whenever its tab shows
    PanelPurchaseHistory_ = new PurchaseHistoryPanel(shell, SelectedGameTableList_[PurchaseHistoryTab]);
    PanelPurchaseHistory_->SetActive(true);
}

ui::Image *MyAccountPanel::SelectedGame(int tab) const
{
    // A tab of -1 or 3 gives null instead of reading outside the array.
    return tab >= 0 && tab < TabCount ? SelectedGame_[static_cast<std::size_t>(tab)] : nullptr;
}

ui::Node *MyAccountPanel::SelectedGameTableList(int tab) const
{
    return tab >= 0 && tab < TabCount ? SelectedGameTableList_[static_cast<std::size_t>(tab)] : nullptr;
}

QString MyAccountPanel::TabTitle(int tab) const
{
    switch (tab) {
    case ProfileTab:
        return QStringLiteral("Profile");
    case StatisticsTab:
        return QStringLiteral("Statistics");
    case PurchaseHistoryTab:
        return QStringLiteral("Purchase History");
    default:
        return {};
    }
}

void MyAccountPanel::hideAll()
{
    for (int tab = 0; tab < TabCount; ++tab) {
        SelectedGame_[static_cast<std::size_t>(tab)]->SetActive(false);
        SelectedGameTableList_[static_cast<std::size_t>(tab)]->SetActive(false);
    }
}

void MyAccountPanel::SelectedOptionButtonTap(int tab)
{
    // An unknown tab leaves the present selection as it is.
    if (tab < 0 || tab >= TabCount)
        return;
    hideAll();
    selectedTab_ = tab;
    // Handlers connected directly already read the new tab here, but find all highlights and
    // sections still hidden.
    emit selectedTabChanged();
    SelectedGame_[static_cast<std::size_t>(tab)]->SetActive(true);
    SelectedGameTableList_[static_cast<std::size_t>(tab)]->SetActive(true);
}

void MyAccountPanel::OnShown()
{
    // Each showing starts on the profile again, whichever tab was open before.
    SelectedOptionButtonTap(ProfileTab);
}

void MyAccountPanel::OnHidden()
{
    hideAll();
}
