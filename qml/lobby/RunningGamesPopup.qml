import QtQuick
import Holdem
import Holdem.Ui

// The running-game popup: one row per game the player can go back to.
NodeItem {
    id: root
    required property LobbyPanel panel
    node: panel.TournamentListPopup

    Rectangle {
        anchors.fill: parent
        color: "#b3050b10"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: card
        width: 700
        height: 460
        anchors.centerIn: parent
        radius: 26
        color: "#13241b"
        border.color: "#d4af37"
        border.width: 3

        Text {
            id: title
            anchors.top: parent.top
            anchors.topMargin: 26
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Running Games")
            color: "#f3d36b"
            font.pixelSize: 36 * TextScale.factor
            font.bold: true
        }
        ButtonView {
            model: root.panel.btnClosePopup
            text: "\u2715"
            width: 60
            height: 60
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            color: "#2b1d00"
            textColor: "#f3d36b"
        }
        ListView {
            anchors.top: title.bottom
            anchors.topMargin: 24
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 28
            clip: true
            spacing: 10
            model: root.panel.RegistredTableDataList
            delegate: NodeItem {
                id: line
                required property RegistredTableData row
                node: row
                width: ListView.view.width
                height: 72
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "#1c3327"
                }
                TextView {
                    model: line.row.TournamentName
                    anchors.left: parent.left
                    anchors.leftMargin: 22
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 26 * TextScale.factor
                    font.bold: true
                }
                ButtonView {
                    model: line.row.JoinButton
                    width: 150
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
