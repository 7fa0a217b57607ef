import QtQuick
import Holdem.Ui

// The player's avatar drawn from its sprite key ("avatar/N"): a gold ring
// with a coloured face and the avatar's number.
NodeItem {
    id: root
    required property ImageNode model
    node: model

    readonly property int index: model && model.sprite.startsWith("avatar/") ? Number(model.sprite.slice(7)) : 0
    readonly property var faces: ["#3f7cac", "#b5523b", "#4f9d69", "#8e5ea2", "#c49a2c", "#2d8c8c",
                                  "#a24f6d", "#5d6fb0", "#7a8f3a", "#b0703c", "#3c8fbf", "#9c3f3f"]

    implicitWidth: 72
    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.faces[root.index % root.faces.length]
        border.color: "#d4af37"
        border.width: 3
        Text {
            anchors.centerIn: parent
            text: "\u263A"
            color: "#ffffff"
            font.pixelSize: parent.height * 0.55
        }
    }
}
