pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The chip store over the lobby: one card per package with its chips and
// the "Buy " price button the store's price fills.
Item {
    id: root

    required property ChipStorePanel panel

    visible: panel.shown

    // Dims what is behind and swallows taps.
    Rectangle {
        anchors.fill: parent
        color: "#b0000000"
        MouseArea { anchors.fill: parent }
    }

    NodeItem {
        id: card
        node: root.panel
        anchors.centerIn: parent
        width: 1040
        height: 560

        Rectangle {
            anchors.fill: parent
            radius: 22
            color: "#16261e"
            border.color: "#d4af37"
            border.width: 2
        }

        TextView {
            id: title
            model: root.panel.txtTitle
            anchors.top: parent.top
            anchors.topMargin: 26
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 38 * TextScale.factor
            font.bold: true
            defaultColor: "#f3d36b"
        }
        ButtonView {
            model: root.panel.btnClose
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 20
            width: 130
            height: 56
            color: "#8a3a32"
            pressedColor: "#6e2d27"
            textColor: "white"
        }

        ListView {
            id: packages
            anchors.top: title.bottom
            anchors.topMargin: 34
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 60, count * 320 - 20)
            height: 340
            orientation: ListView.Horizontal
            spacing: 20
            clip: true
            model: root.panel.rows
            delegate: NodeItem {
                id: tab
                required property IAPTab row
                node: row
                width: 300
                height: packages.height

                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#2b5a40" }
                        GradientStop { position: 1; color: "#173526" }
                    }
                    border.color: "#6f9f7f"
                    border.width: 1
                }
                // A small stack of chips drawn from shapes.
                Item {
                    id: stack
                    anchors.top: parent.top
                    anchors.topMargin: 34
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 100
                    Repeater {
                        model: 4
                        delegate: Rectangle {
                            required property int index
                            width: 110
                            height: 34
                            radius: 17
                            x: 5 + (index % 2) * 4
                            y: 62 - index * 18
                            color: index % 2 ? "#c23b32" : "#f3d36b"
                            border.color: "#fff6d8"
                            border.width: 3
                        }
                    }
                }
                TextView {
                    id: chips
                    model: tab.row ? tab.row.chipsText : null
                    anchors.top: stack.bottom
                    anchors.topMargin: 22
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 40 * TextScale.factor
                    font.bold: true
                    defaultColor: "white"
                }
                Text {
                    anchors.top: chips.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("chips")
                    color: "#cfe3d4"
                    font.pixelSize: 22 * TextScale.factor
                }
                ButtonView {
                    model: tab.row ? tab.row.btnPurchase : null
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 22
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 240
                    height: 64
                    color: "#f3d36b"
                    pressedColor: "#d9b44a"
                    textColor: "#1f1503"
                    font.pixelSize: 26 * TextScale.factor
                    font.bold: true
                }
            }
        }

        ButtonView {
            model: root.panel.btnRestore
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 22
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 52
            color: "#2a4a38"
            pressedColor: "#1f3a2b"
            textColor: "#cfe3d4"
        }
    }
}
