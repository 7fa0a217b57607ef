import QtQuick
import QtQuick.Controls.Basic as C
import Holdem.Ui

// A rounded, thumb-sized button bound to a Button node: enabled while the
// node is interactable, a tap calls the node's click().
NodeItem {
    id: root
    required property ButtonNode model
    node: model

    property string text: model ? model.caption : ""
    property color color: UiStyle.accent
    property color pressedColor: UiStyle.accentPressed
    property color textColor: UiStyle.accentText
    property alias font: button.font

    implicitWidth: Math.max(UiStyle.touchTarget * 2.5, button.implicitWidth)
    implicitHeight: UiStyle.touchTarget

    C.Button {
        id: button
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        text: root.text
        font.pixelSize: UiStyle.fontSize
        font.bold: true
        onClicked: root.model.click()

        contentItem: Text {
            text: button.text
            font: button.font
            color: button.enabled ? root.textColor : UiStyle.disabledText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: Math.min(UiStyle.radius, height / 2)
            color: !button.enabled ? UiStyle.disabled
                                   : button.down ? root.pressedColor : root.color
            scale: button.down ? 0.97 : 1
            Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }
        }
    }
}
