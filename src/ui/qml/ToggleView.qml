import QtQuick
import Holdem.Ui

// A switch bound to a Toggle node. The player's flip goes to the model, and
// the switch always shows the model's value (a refused flip springs back).
NodeItem {
    id: root
    required property ToggleNode model
    node: model

    property string text: ""

    implicitWidth: indicator.width + (label.text.length > 0 ? 12 + label.implicitWidth : 0)
    implicitHeight: Math.max(UiStyle.touchTarget, indicator.height)

    Item {
        id: control
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false

        property bool checked: root.model ? root.model.isOn : false
        property alias text: label.text
        property alias font: label.font
        signal toggled()

        Accessible.role: Accessible.CheckBox
        Accessible.name: root.text
        Accessible.checkable: true
        Accessible.checked: checked
        Accessible.onToggleAction: if (control.enabled) { control.checked = !control.checked; control.toggled() }
        Accessible.onPressAction: if (control.enabled) { control.checked = !control.checked; control.toggled() }
        onToggled: {
            root.model.userSetIsOn(checked)
            checked = Qt.binding(() => root.model ? root.model.isOn : false)
        }

        Rectangle {
            id: indicator
            width: 64
            height: 34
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
        Text {
            id: label
            anchors.left: indicator.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: UiStyle.fontSize
            color: control.enabled ? UiStyle.text : UiStyle.disabledText
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            enabled: control.enabled
            onClicked: {
                control.checked = !control.checked
                control.toggled()
            }
        }
    }
}
