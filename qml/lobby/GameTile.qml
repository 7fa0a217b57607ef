import QtQuick
import Holdem.Ui

// A big tappable tile of the game-selection screen: the button's tap, with a
// glyph, a title and a line under it drawn over the button.
Item {
    id: root
    required property ButtonNode model
    property string glyph: ""
    property string subtitle: ""
    property color tint: "#1f6b45"

    width: 340
    height: 380

    ButtonView {
        id: tap
        anchors.fill: parent
        model: root.model
        text: ""
        color: root.tint
        pressedColor: Qt.darker(root.tint, 1.3)
    }
    Rectangle {
        z: 100 // over the button, which stacks by its node's sibling order
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.color: "#d4af37"
        border.width: 3
    }
    Column {
        z: 101
        anchors.centerIn: parent
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.glyph
            color: "#f3d36b"
            font.pixelSize: 110
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.model ? root.model.caption : ""
            color: "#f4f6f8"
            font.pixelSize: 38 * TextScale.factor
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.subtitle
            color: "#a9bcb1"
            font.pixelSize: 22 * TextScale.factor
        }
    }
}
