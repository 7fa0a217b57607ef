import QtQuick
import Holdem
import Holdem.Ui

// One cash-table row: name (with a lock for private tables), type, blinds,
// seats, least buy-in and the join button, on its alternating background.
NodeItem {
    id: root
    required property TableData row
    node: row
    objectName: "cashRow"

    height: Math.round(64 * TextScale.factor)

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.row.BarMain.sprite === "lobby/rowOdd" ? "#112219" : "#18302a"
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 10
        spacing: 0
        Item {
            width: parent.width * 0.34
            height: parent.height
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                LockGlyph {
                    visible: root.row.isPasswordProtected
                    anchors.verticalCenter: parent.verticalCenter
                }
                TextView {
                    objectName: "cashRowName"
                    model: root.row.GameName
                    width: 300
                    font.pixelSize: 24 * TextScale.factor
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        LobbyCell { model: root.row.Type; width: parent.width * 0.13 }
        LobbyCell { objectName: "cashRowBlind"; model: root.row.Blind; width: parent.width * 0.14; defaultColor: "#f3d36b" }
        LobbyCell { model: root.row.Seats; width: parent.width * 0.11 }
        LobbyCell { model: root.row.minBuyin; width: parent.width * 0.13; defaultColor: "#7fe0a0" }
        Item {
            width: parent.width * 0.15
            height: parent.height
            ButtonView {
                objectName: "cashRowJoin"
                model: root.row.GameButton
                width: 130
                height: Math.round(48 * TextScale.factor)
                anchors.centerIn: parent
            }
        }
    }
}
