pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// "My Account": the tab bar (profile, statistics, purchase history) and the
// shown tab's section.
SubScreenCard {
    id: root
    required property MyAccountPanel panel
    node: panel

    Row {
        id: tabs
        spacing: 12
        Repeater {
            model: 3
            delegate: Rectangle {
                id: tab
                required property int index
                readonly property bool selected: root.panel.SelectedGame(tab.index).shown
                width: Math.min(260, (root.width - 72) / 3)
                height: 60
                radius: 14
                color: tab.selected ? "#f3d36b" : "#1c3327"
                border.color: "#d4af37"
                border.width: 2
                Text {
                    anchors.centerIn: parent
                    text: root.panel.TabTitle(tab.index)
                    color: tab.selected ? "#1f1503" : "#f3d36b"
                    font.pixelSize: 22 * TextScale.factor
                    font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.panel.SelectedOptionButtonTap(tab.index)
                }
            }
        }
    }
    Item {
        anchors.top: tabs.bottom
        anchors.topMargin: 24
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        NodeItem {
            anchors.fill: parent
            node: root.panel.SelectedGameTableList(0)
            ProfileView { anchors.fill: parent; panel: root.panel.ProfilePanel }
        }
        NodeItem {
            anchors.fill: parent
            node: root.panel.SelectedGameTableList(1)
            StatisticsView { anchors.fill: parent; panel: root.panel.PanelStatistics }
        }
        NodeItem {
            anchors.fill: parent
            node: root.panel.SelectedGameTableList(2)
            PurchaseHistoryView { anchors.fill: parent; panel: root.panel.PanelPurchaseHistory }
        }
    }
}
