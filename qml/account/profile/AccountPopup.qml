import QtQuick
import Holdem.Ui

// A small panel over the account screen (the avatar chooser, the change
// panels, the transfer): a dimmed backdrop and a gold-framed card.
NodeItem {
    id: root
    property string title: ""
    property real cardWidth: Math.min(640, width - 40)
    property real cardHeight: Math.min(520, height - 40)
    default property alias content: body.data

    Rectangle {
        anchors.fill: parent
        color: "#b3050b10"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: card
        width: root.cardWidth
        height: root.cardHeight
        anchors.centerIn: parent
        radius: 24
        color: "#13241b"
        border.color: "#d4af37"
        border.width: 3

        Text {
            id: heading
            anchors.top: parent.top
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: "#f3d36b"
            font.pixelSize: 28 * TextScale.factor
            font.bold: true
        }
        Item {
            id: body
            anchors.top: heading.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 24
        }
    }
}
