import QtQuick
import QtQuick.Controls.Basic as C
import Holdem.Ui

// A switch bound to a Toggle node. The player's flip goes to the model, and
// the switch always shows the model's value (a refused flip springs back).
NodeItem {
    id: root
    required property ToggleNode model
    node: model

    property string text: ""

    implicitWidth: control.implicitWidth
    implicitHeight: Math.max(UiStyle.touchTarget, control.implicitHeight)

    C.Switch {
        id: control
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        checked: root.model ? root.model.isOn : false
        text: root.text
        font.pixelSize: UiStyle.fontSize
        onToggled: {
            root.model.userSetIsOn(checked)
            checked = Qt.binding(() => root.model ? root.model.isOn : false)
        }

        indicator: Rectangle {
            implicitWidth: 64
            implicitHeight: 34
            x: control.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            radius: height / 2
            color: control.checked ? UiStyle.positive : UiStyle.disabled
            Behavior on color { ColorAnimation { duration: UiStyle.pressMs } }
            Rectangle {
                width: 28
                height: 28
                radius: 14
                anchors.verticalCenter: parent.verticalCenter
                x: control.checked ? parent.width - width - 3 : 3
                color: UiStyle.text
                Behavior on x { NumberAnimation { duration: UiStyle.pressMs } }
            }
        }
        contentItem: Text {
            text: control.text
            font: control.font
            color: control.enabled ? UiStyle.text : UiStyle.disabledText
            verticalAlignment: Text.AlignVCenter
            leftPadding: control.indicator.width + control.spacing
        }
    }
}
