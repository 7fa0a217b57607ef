import QtQuick
import QtQuick.Controls.Basic as C
import Holdem.Ui

// A text entry bound to an InputField node. Typing goes to the model (which
// may cut it to its limit); losing focus or confirming ends the edit. A
// password field is masked.
NodeItem {
    id: root
    required property InputFieldNode model
    node: model

    property alias inputMethodHints: field.inputMethodHints
    property alias font: field.font

    implicitWidth: 360
    implicitHeight: UiStyle.touchTarget

    C.TextField {
        id: field
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        text: root.model ? root.model.text : ""
        placeholderText: root.model ? root.model.placeholder : ""
        echoMode: root.model && root.model.password ? TextInput.Password : TextInput.Normal
        maximumLength: root.model && root.model.characterLimit > 0 ? root.model.characterLimit : 32767
        font.pixelSize: UiStyle.fontSize
        color: UiStyle.text
        placeholderTextColor: UiStyle.textMuted
        leftPadding: 16
        rightPadding: 16
        onTextEdited: {
            root.model.userEdit(text)
            text = Qt.binding(() => root.model ? root.model.text : "")
        }
        onEditingFinished: root.model.userEndEdit()

        background: Rectangle {
            radius: UiStyle.radius
            color: UiStyle.surfaceRaised
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? UiStyle.accent : UiStyle.outline
        }
    }
}
