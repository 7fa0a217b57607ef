import QtQuick
import Holdem
import Holdem.Ui

// A message panel over the current screen: the message and its buttons
// (Yes/No, or OK). Laid out for the landscape canvas; the model doubles its
// scale over the portrait login screens.
NodeItem {
    id: root

    required property UtilityMessagePanel panel
    node: panel

    // Dims what is behind and swallows taps.
    Rectangle {
        parent: root.parent
        anchors.fill: parent
        visible: root.visible
        z: root.z - 0.5
        color: "#a0000000"
        MouseArea { anchors.fill: parent }
    }

    width: 400
    height: Math.max(210, content.implicitHeight + 48)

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
        spacing: 22

        TextView {
            model: root.panel.txtTitle
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 20
            defaultColor: "#f4f1e6"
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18

            ButtonView {
                model: root.panel.btnAffirmativeAction
                text: root.panel.txtAffirmativeButton.text
                width: 140
                color: "#2e9a5a"
                pressedColor: "#257a48"
                textColor: "white"
            }
            ButtonView {
                model: root.panel.btnNegativeAction
                text: root.panel.txtNegativeButton.text
                width: 140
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
