import QtQuick
import Holdem.Ui

// A round, thumb-sized step button of the buy-in panel (minus, plus, close).
NodeItem {
    id: root
    required property ButtonNode model
    node: model

    property string glyph: model ? model.caption : ""
    property color color: "#24402f"
    property color pressedColor: "#1a3024"
    property color glyphColor: "#f3d36b"
    property int glyphSize: 44
    // What a screen reader says for the glyph ("Less", "More", "Close").
    property string spokenName: ""

    implicitWidth: 76
    implicitHeight: 76

    Rectangle {
        objectName: "control"
        anchors.fill: parent
        radius: width / 2
        enabled: root.model ? root.model.interactable : false
        color: area.pressed ? root.pressedColor : root.color
        border.color: "#d4af37"
        border.width: 3
        scale: area.pressed ? 0.94 : 1
        Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }
        Accessible.role: Accessible.Button
        Accessible.name: root.spokenName.length > 0 ? root.spokenName : root.glyph
        Accessible.onPressAction: if (root.model) root.model.click()

        Text {
            anchors.centerIn: parent
            text: root.glyph
            color: root.glyphColor
            font.pixelSize: root.glyphSize
            font.bold: true
        }
        MouseArea {
            id: area
            anchors.fill: parent
            anchors.margins: -8 // a little beyond the ring, for thumbs
            enabled: parent.enabled
            onClicked: root.model.click()
        }
    }
}
