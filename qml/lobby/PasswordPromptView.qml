import QtQuick
import Holdem
import Holdem.Ui

// The private-table password prompt over the dimmed lobby.
NodeItem {
    id: root
    required property PrivateTablePasswordPopup panel
    node: panel

    Rectangle {
        anchors.fill: parent
        color: "#b3050b10"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        width: 720
        height: 380
        anchors.centerIn: parent
        radius: 26
        color: "#13241b"
        border.color: "#d4af37"
        border.width: 3

        Column {
            anchors.centerIn: parent
            width: parent.width - 80
            spacing: 30

            LockGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                scale: 1.6
            }
            TextView {
                model: root.panel.txtTitle
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                defaultColor: "#f3d36b"
                font.pixelSize: 28 * TextScale.factor
                font.bold: true
            }
            InputFieldView {
                model: root.panel.inptPassword
                width: parent.width
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24
                ButtonView {
                    model: root.panel.btnCancel
                    width: 220
                    color: "#3d566b"
                    pressedColor: "#2a3e50"
                    textColor: "#f4f6f8"
                }
                ButtonView {
                    model: root.panel.btnUnlock
                    width: 220
                }
            }
        }
    }
}
