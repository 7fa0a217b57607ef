pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The purchase history tab: the header bar of the account's kind and its rows.
NodeItem {
    id: root
    required property PurchaseHistoryPanel panel
    node: panel

    component HeaderBar: NodeItem {
        id: bar
        property var titles: []
        height: 52
        Rectangle { anchors.fill: parent; radius: 10; color: "#2a4a38" }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16
            Repeater {
                model: bar.titles
                delegate: Text {
                    required property string modelData
                    width: (bar.width - 16) / bar.titles.length
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    color: "#f3d36b"
                    font.pixelSize: 22 * TextScale.factor
                    font.bold: true
                }
            }
        }
    }
    component Cell: TextView {
        width: 100
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font.pixelSize: 22 * TextScale.factor
    }

    HeaderBar {
        id: cashBar
        node: root.panel.CashObjectbar
        width: parent.width
        titles: [qsTr("Order"), qsTr("Date"), qsTr("Type"), qsTr("Amount")]
    }
    HeaderBar {
        node: root.panel.ChipsObjectbar
        width: parent.width
        titles: [qsTr("Date"), qsTr("Type"), qsTr("Coins"), qsTr("Amount")]
    }
    ListView {
        anchors.top: cashBar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 4
        model: root.panel.cashRows
        delegate: NodeItem {
            id: cashRow
            required property CashpurchaseHistory row
            node: row
            width: ListView.view.width
            height: 50
            Rectangle { anchors.fill: parent; radius: 8; color: "#18302a" }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                readonly property real cellWidth: (width - 16) / 4
                Cell { model: cashRow.row ? cashRow.row.orderId : null; width: parent.cellWidth }
                Cell { model: cashRow.row ? cashRow.row.Date : null; width: parent.cellWidth }
                Cell { model: cashRow.row ? cashRow.row.Type : null; width: parent.cellWidth }
                Cell { model: cashRow.row ? cashRow.row.Amount : null; width: parent.cellWidth }
            }
        }
    }
    ListView {
        anchors.top: cashBar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 4
        model: root.panel.coinRows
        delegate: NodeItem {
            id: coinRow
            required property PurchaseDataHistory row
            node: row
            width: ListView.view.width
            height: 50
            Rectangle { anchors.fill: parent; radius: 8; color: "#18302a" }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                readonly property real cellWidth: (width - 16) / 4
                Cell { model: coinRow.row ? coinRow.row.Date : null; width: parent.cellWidth }
                Cell { model: coinRow.row ? coinRow.row.Type : null; width: parent.cellWidth }
                Cell { model: coinRow.row ? coinRow.row.TOtalCoins : null; width: parent.cellWidth }
                Cell { model: coinRow.row ? coinRow.row.Amount : null; width: parent.cellWidth }
            }
        }
    }
}
