import QtQuick
import Holdem
import Holdem.Ui

// A message panel over the current screen: the message and its buttons
// (Yes/No, or OK) on a card in the middle of a dimmed screen. The card is laid
// out for the landscape canvas; the model doubles its scale over the portrait
// login screens.
Item {
    id: root

    required property UtilityMessagePanel panel

    visible: panel.shown

    // Dims what is behind and swallows taps.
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
        width: 340
        height: Math.max(190, content.implicitHeight + 44)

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
            width: parent.width - 36
            spacing: 20

            TextView {
                model: root.panel.txtTitle
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 20 * TextScale.factor
                defaultColor: "#f4f1e6"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18

                ButtonView {
                    model: root.panel.btnAffirmativeAction
                    text: root.panel.txtAffirmativeButton.text
                    width: 130
                    color: "#2e9a5a"
                    pressedColor: "#257a48"
                    textColor: "white"
                }
                ButtonView {
                    model: root.panel.btnNegativeAction
                    text: root.panel.txtNegativeButton.text
                    width: 130
                    color: "#8a3a32"
                    pressedColor: "#6e2d27"
                    textColor: "white"
                }
                ButtonView {
                    model: root.panel.btnOK
                    text: root.panel.txtOKButton.text
                    width: 160
                }
            }
        }
    }
}
