import QtQuick
import Holdem
import Holdem.Ui

// One scheduled-tournament row: type, name, start, buy-in, players, state
// and the button that opens its details.
NodeItem {
    id: root
    required property TournaryRegTableList row
    property bool odd: false
    node: row

    height: Math.round(64 * TextScale.factor)

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.odd ? "#112219" : "#18302a"
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 10
        LobbyCell { model: root.row.Type; width: parent.width * 0.07; defaultColor: "#a9bcb1" }
        Item {
            width: parent.width * 0.25
            height: parent.height
            TextView {
                model: root.row.GameName
                anchors.fill: parent
                font.pixelSize: 24 * TextScale.factor
                font.bold: true
            }
        }
        LobbyCell { model: root.row.dateTime; width: parent.width * 0.21 }
        LobbyCell { model: root.row.buyIn; width: parent.width * 0.09; defaultColor: "#7fe0a0" }
        LobbyCell { model: root.row.players; width: parent.width * 0.07 }
        LobbyCell { model: root.row.status; width: parent.width * 0.16; defaultColor: "#f3d36b" }
        Item {
            width: parent.width * 0.15
            height: parent.height
            ButtonView {
                model: root.row.JoinButton
                width: 130
                height: Math.round(48 * TextScale.factor)
                anchors.centerIn: parent
            }
        }
    }
}
