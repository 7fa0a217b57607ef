import QtQuick
import Holdem
import Holdem.Ui

// One sit-and-go row: type, name, seats, blinds, buy-in, state and the
// button that opens its details.
NodeItem {
    id: root
    required property TournaryAllTableList row
    property bool odd: false
    // Column shares of the width (they add up to 1 with the button's 0.15).
    property real nameShare: 0.3
    property real blindShare: 0.12
    property real statusShare: 0.13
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
        LobbyCell { model: root.row.Type; width: parent.width * 0.1; defaultColor: "#a9bcb1" }
        Item {
            width: parent.width * root.nameShare
            height: parent.height
            TextView {
                model: root.row.GameName
                anchors.fill: parent
                font.pixelSize: 24 * TextScale.factor
                font.bold: true
            }
        }
        LobbyCell { model: root.row.Seats; width: parent.width * 0.1 }
        LobbyCell { model: root.row.Blind; width: parent.width * root.blindShare; defaultColor: "#f3d36b" }
        LobbyCell { model: root.row.minBuyin; width: parent.width * 0.1; defaultColor: "#7fe0a0" }
        LobbyCell { model: root.row.Status; width: parent.width * root.statusShare }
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
