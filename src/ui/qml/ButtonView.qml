import QtQuick
import Holdem.Ui

// A rounded, thumb-sized button bound to a Button node: enabled while the
// node is interactable, a tap calls the node's click(). Plain Qt Quick items,
// so a screen of buttons loads no control library.
NodeItem {
    id: root
    required property ButtonNode model
    node: model

    property string text: model ? model.caption : ""
    property color color: UiStyle.accent
    property color pressedColor: UiStyle.accentPressed
    property color textColor: UiStyle.accentText
    property alias font: label.font
    // What a screen reader says: the caption unless the caption is a glyph.
    property string accessibleName: text

    implicitWidth: Math.max(UiStyle.touchTarget * 2.5, label.implicitWidth + 32)
    implicitHeight: UiStyle.touchTarget

    Item {
        id: button
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false

        property alias text: label.text
        readonly property bool down: area.pressed
        signal clicked()
        onClicked: root.model.click()

        Accessible.role: Accessible.Button
        Accessible.name: root.accessibleName
        Accessible.onPressAction: if (button.enabled) button.clicked()

        Rectangle {
            anchors.fill: parent
            radius: Math.min(UiStyle.radius, height / 2)
            color: !button.enabled ? UiStyle.disabled
                                   : button.down ? root.pressedColor : root.color
            scale: button.down ? 0.97 : 1
            Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }
        }
        Text {
            id: label
            objectName: "label"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            text: root.text
            font.pixelSize: UiStyle.fontSize
            font.bold: true
            color: button.enabled ? root.textColor : UiStyle.disabledText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: button.enabled
            onClicked: button.clicked()
        }
    }
}
