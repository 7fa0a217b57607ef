import QtQuick
import QtQuick.Controls.Basic as C
import Holdem.Ui

// A drop-down bound to a Dropdown node: options and the chosen index come
// from the model; the player's choice goes to it.
NodeItem {
    id: root
    required property DropdownNode model
    node: model

    // What a screen reader calls the choice.
    property string accessibleName: ""

    implicitWidth: 280
    implicitHeight: UiStyle.touchTarget

    C.ComboBox {
        id: combo
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        model: root.model ? root.model.options : []
        currentIndex: root.model ? root.model.value : 0
        displayText: root.model ? root.model.captionText : ""
        font.pixelSize: UiStyle.fontSize
        Accessible.name: root.accessibleName
        onActivated: index => {
            root.model.userSelect(index)
            currentIndex = Qt.binding(() => root.model ? root.model.value : 0)
        }

        contentItem: Text {
            leftPadding: 16
            text: combo.displayText
            font: combo.font
            color: combo.enabled ? UiStyle.text : UiStyle.disabledText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: UiStyle.radius
            color: UiStyle.surfaceRaised
            border.width: 1
            border.color: combo.pressed ? UiStyle.accent : UiStyle.outline
        }
    }
}
