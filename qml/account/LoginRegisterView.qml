import QtQuick
import Holdem

// The portrait login container: felt background and the logo. Its login,
// registration and recovery screens are drawn inside it.
Item {
    id: root

    required property LoginRegisterPanel panel

    visible: panel.shown

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f5132" }
            GradientStop { position: 0.55; color: "#0a3d26" }
            GradientStop { position: 1.0; color: "#052015" }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 180
        spacing: 18

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            Repeater {
                model: [ { s: "\u2660", c: "#f5f5f5" }, { s: "\u2665", c: "#e53935" },
                         { s: "\u2663", c: "#f5f5f5" }, { s: "\u2666", c: "#e53935" } ]
                delegate: Rectangle {
                    required property var modelData
                    width: 96; height: 132; radius: 12
                    color: "#fbfbf8"
                    border.color: "#d4af37"; border.width: 3
                    rotation: (index - 1.5) * 8
                    required property int index
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData.s
                        color: parent.modelData.c === "#f5f5f5" ? "#1b1b1b" : parent.modelData.c
                        font.pixelSize: 68
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("HOLD'EM")
            color: "#f3d36b"
            font.pixelSize: 96
            font.bold: true
            font.letterSpacing: 6
            style: Text.Raised
            styleColor: "#3b2a00"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Texas Hold'em Poker")
            color: "#d8e8dd"
            font.pixelSize: 34
        }
    }
}
