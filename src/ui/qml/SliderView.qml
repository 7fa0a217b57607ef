import QtQuick
import QtQuick.Controls.Basic as C
import Holdem.Ui

// A slider bound to a Slider node: the range and value come from the model,
// the player's moves go to it and the handle shows the clamped result.
NodeItem {
    id: root
    required property SliderNode model
    node: model

    // What a screen reader calls the slider.
    property string accessibleName: ""

    implicitWidth: 320
    implicitHeight: UiStyle.touchTarget

    C.Slider {
        id: control
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        from: root.model ? root.model.minValue : 0
        to: root.model ? root.model.maxValue : 1
        value: root.model ? root.model.value : 0
        Accessible.name: root.accessibleName
        onMoved: {
            root.model.userSetValue(value)
            value = Qt.binding(() => root.model ? root.model.value : 0)
        }

        background: Rectangle {
            x: control.leftPadding
            y: control.topPadding + control.availableHeight / 2 - height / 2
            width: control.availableWidth
            height: 8
            radius: 4
            color: UiStyle.outline
            Rectangle {
                width: control.visualPosition * parent.width
                height: parent.height
                radius: 4
                color: control.enabled ? UiStyle.accent : UiStyle.disabled
            }
        }
        handle: Rectangle {
            x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
            y: control.topPadding + control.availableHeight / 2 - height / 2
            implicitWidth: 36
            implicitHeight: 36
            radius: 18
            color: control.pressed ? UiStyle.accentPressed : UiStyle.text
            border.color: UiStyle.accent
            border.width: 3
        }
    }
}
