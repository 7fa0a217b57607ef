import QtQuick
import Holdem
import Holdem.Ui

// The tournament start invitation over every screen: the server's text, its
// number of seconds, Join and Decline. The model doubles its scale over the
// login screens.
Item {
    id: root

    required property TournamentMessagePanel panel

    visible: panel.shown

    Rectangle {
        anchors.fill: parent
        color: "#a0000000"
        MouseArea {
            anchors.fill: parent
        }
    }

    NodeItem {
        id: card
        node: root.panel
        anchors.centerIn: parent
        width: 380
        height: Math.max(220, content.implicitHeight + 48)

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "#16261e"
            border.color: "#d4af37"
            border.width: 2
        }

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Tournament starting")
                color: "#d4af37"
                font.pixelSize: 16 * TextScale.factor
                font.bold: true
            }
            TextView {
                model: root.panel.txtTitle
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 20 * TextScale.factor
                defaultColor: "#f4f1e6"
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: 36
                color: "#1c3327"
                border.color: "#f3d36b"
                border.width: 2
                TextView {
                    anchors.fill: parent
                    model: root.panel.txtTimer
                    horizontalAlignment: Text.AlignHCenter
                    defaultColor: "#f3d36b"
                    font.pixelSize: 28 * TextScale.factor
                    font.bold: true
                    Accessible.name: qsTr("Seconds: %1").arg(root.panel.txtTimer.text)
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18
                ButtonView {
                    model: root.panel.btnAffirmativeAction
                    width: 140
                    color: "#2e9a5a"
                    pressedColor: "#257a48"
                    textColor: "white"
                }
                ButtonView {
                    model: root.panel.btnNegativeAction
                    width: 140
                    color: "#8a3a32"
                    pressedColor: "#6e2d27"
                    textColor: "white"
                }
            }
        }
    }
}
